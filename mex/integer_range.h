// Which Reals have a truncation in the Integer range: converting any other value to an Integer is
// undefined, so every conversion tests first.
#pragma once

#include <limits>

#include "common/types.h"

namespace kevrog::mex::detail {

// True when value truncated toward zero is an Integer. The range of truncations is [-2^(w-1), 2^(w-1))
// for w-bit Integers; both bounds are exact doubles, and a NaN lies outside every range.
constexpr bool truncationFitsInteger(Real value) {
  constexpr Real lowest = static_cast<Real>(std::numeric_limits<Integer>::min());
  return value >= lowest && value < -lowest;
}

}  // namespace kevrog::mex::detail
