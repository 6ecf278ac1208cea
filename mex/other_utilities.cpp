// Reading a dimension from a host global variable, calling a host function, destroying arrays.
#include <algorithm>
#include <string>

#include "mex/error_report.h"
#include "mex/integer_range.h"
#include "mex/utility.h"

namespace kevrog::mex {

namespace {

// A dimension can be read only from a numeric array with an element, and only when its truncation is an
// Integer; a host may raise its own error when asked for the value of anything else.
bool holdsDimension(const Array* handle) {
  if (handle == nullptr || !platform::mxIsNumeric(handle)) return false;
  if (platform::mxGetM(handle) == 0 || platform::mxGetN(handle) == 0) return false;
  return detail::truncationFitsInteger(platform::mxGetScalar(handle));
}

}  // namespace

Integer zidset(std::string_view fname, std::string_view VNAME) {
  detail::Echo echo;
  // Declare the global, so that the workspace look-up sees it; the command is the declaration and the
  // whole name, as far as the buffer holds it.
  echo.assign({gatewayText(GatewayText::declareGlobal), VNAME});
  const std::size_t length = std::min(gatewayText(GatewayText::declareGlobal).size() + VNAME.size(),
                                      static_cast<std::size_t>(kEchoLength));
  platform::mexEvalString(std::string(echo.text().substr(0, length)).c_str());

  // The host looks names up without the blanks that pad a text of fixed length.
  const std::string name(VNAME.substr(0, VNAME.find_last_not_of(' ') + 1));
  const Array* handle = platform::mexGetVariablePtr("global", name.c_str());
  if (holdsDimension(handle)) return static_cast<Integer>(platform::mxGetScalar(handle));

  echo.assign({gatewayText(GatewayText::errorHeader), fname});
  echo.display();
  detail::displayEmptyLine();
  const std::size_t underscore = VNAME.find('_');
  const std::string_view array =
      underscore == std::string_view::npos ? std::string_view() : VNAME.substr(0, underscore);
  echo.assign({gatewayText(GatewayText::undefinedDimension), "\"", array, "\""});
  echo.display();
  echo.assign({gatewayText(GatewayText::globalPrefix), "\"", VNAME, "\"", gatewayText(GatewayText::notSet)});
  echo.display();
  detail::displayEmptyLine();
  echo.assign({gatewayText(GatewayText::furtherInformation)});
  echo.raise();
}

int zmatfcn(int nlhs, Array* plhs[], int nrhs, Array* prhs[], std::string_view name) {
  const std::string terminated(name);
  return platform::mexCallMATLAB(nlhs, plhs, nrhs, prhs, terminated.c_str());
}

void zfree(Array* const* list1, Integer count1, Array* const* list2, Integer count2) {
  for (Integer i = 0; i < count1; ++i) platform::mxDestroyArray(list1[i]);
  for (Integer i = 0; i < count2; ++i) platform::mxDestroyArray(list2[i]);
}

}  // namespace kevrog::mex
