// The scalar types shared by every solver: one integer width for counts, indices, codes and integer
// work arrays, double precision for reals, and logicals stored in an integer.
#pragma once

#include <cstdint>

namespace kevrog {

// The build's default integer: 64 bits in a 64-bit build, 32 bits in a 32-bit build.
using Integer = std::intptr_t;

using Real = double;

// A flag of the integer's width. True is stored with all bits set; readers test the lowest bit, so any
// odd value reads as true.
using Logical = Integer;

constexpr Logical kTrue = ~Logical{0};
constexpr Logical kFalse = 0;

constexpr bool isTrue(Logical value) {
  return (value & 1) != 0;
}
constexpr Logical toLogical(bool value) {
  return value ? kTrue : kFalse;
}

}  // namespace kevrog
