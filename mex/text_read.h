// Reading the characters of a host character array whole, whatever the host does with a buffer that is
// too small for them.
#pragma once

#include <string>

#include "mex/platform.h"

namespace kevrog::mex::detail {

// The characters of a character array, in storage order; empty for any other array or when the host
// delivers none.
std::string characters(const platform::Array* handle);

}  // namespace kevrog::mex::detail
