// The characters of a host character array, read whole.
#include "mex/text_read.h"

namespace kevrog::mex::detail {

std::string_view characters(const platform::Array* handle) {
  if (!platform::mxIsChar(handle)) return {};
  const std::size_t n = platform::mxGetM(handle) * platform::mxGetN(handle);
  // Room for every character and the terminator that the host writes after them.
  char* buffer = static_cast<char*>(platform::mxCalloc(n + 1, 1));
  if (platform::mxGetString(handle, buffer, n + 1) != 0) return {};
  return {buffer, n};
}

}  // namespace kevrog::mex::detail
