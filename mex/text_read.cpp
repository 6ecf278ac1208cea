// The characters of a host character array, read whole.
#include "mex/text_read.h"

namespace kevrog::mex::detail {

std::string characters(const platform::Array* handle) {
  if (!platform::mxIsChar(handle)) return {};
  const std::size_t n = platform::mxGetM(handle) * platform::mxGetN(handle);
  // Room for every character and the terminator that the host writes after them.
  std::string buffer(n + 1, '\0');
  if (platform::mxGetString(handle, buffer.data(), buffer.size()) != 0) return {};
  buffer.resize(n);
  return buffer;
}

}  // namespace kevrog::mex::detail
