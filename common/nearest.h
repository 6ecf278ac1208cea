// Rounding helpers shared by the solvers.
#pragma once

#include <cmath>

#include "common/types.h"

namespace kevrog {

// The nearest whole number, halves going away from zero (2.5 -> 3, -2.5 -> -3). A value that is not a
// number stays so.
inline Real nearestWhole(Real x) {
  return std::round(x);
}

// Truncation toward zero through the Integer type, as a Real. Values beyond the Integer range (and values
// that are not numbers), which that conversion cannot hold, are truncated in floating point instead.
inline Real truncateWhole(Real x) {
  constexpr Real kLimit = 9.0e15;  // well inside the range of a 64-bit (and exact in a double)
  if (!(std::fabs(x) < kLimit)) return std::trunc(x);
  return static_cast<Real>(static_cast<long long>(x));
}

}  // namespace kevrog
