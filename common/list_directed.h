// The free layout of one list-directed item.
#pragma once

#include <string>

#include "common/output.h"

namespace kevrog {

// An Integer without leading zeros, a Logical as T or F, a text as it stands, and a Real in the shortest
// form that reads back to the same double: fixed notation for magnitudes from 1e-4 to below 1e16, else
// d.dddE+xx, always with a point (1.0, 0.25, 1.0E+100, -2.5E-07).
std::string renderFreeItem(const FormatValue& value);

}  // namespace kevrog
