// Reading the characters of a host character array whole, whatever the host does with a buffer that is
// too small for them.
#pragma once

#include <string_view>

#include "mex/platform.h"

namespace kevrog::mex::detail {

// The characters of a character array, in storage order; empty for any other array or when the host
// delivers none. The copy lives in the call's own storage (mxCalloc), which the host reclaims when the
// call ends, so that a copy the host cannot make ends the call with the host's error: no exception of
// this library's own may reach the host.
std::string_view characters(const platform::Array* handle);

}  // namespace kevrog::mex::detail
