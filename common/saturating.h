// Integer arithmetic for the lengths and offsets of work arrays that sticks at the ends of the range
// instead of wrapping around: a size too large to address then fails every length test, rather than
// producing a small required length that a short array would pass.
#pragma once

#include <limits>

#include "common/types.h"

namespace kevrog {

class Saturating {
 public:
  constexpr Saturating(Integer value) : value_(value) {}  // NOLINT: converts like the Integer it holds
  constexpr Integer value() const { return value_; }

  friend constexpr Saturating operator+(Saturating a, Saturating b) {
    Integer r = 0;
    if (__builtin_add_overflow(a.value_, b.value_, &r)) return b.value_ < 0 ? kLowest : kHighest;
    return r;
  }
  friend constexpr Saturating operator-(Saturating a, Saturating b) {
    Integer r = 0;
    if (__builtin_sub_overflow(a.value_, b.value_, &r)) return b.value_ > 0 ? kLowest : kHighest;
    return r;
  }
  friend constexpr Saturating operator*(Saturating a, Saturating b) {
    Integer r = 0;
    if (__builtin_mul_overflow(a.value_, b.value_, &r))
      return (a.value_ < 0) != (b.value_ < 0) ? kLowest : kHighest;
    return r;
  }
  // Truncating division by a positive divisor; a saturated value stays saturated.
  friend constexpr Saturating operator/(Saturating a, Saturating b) {
    if (a.value_ == kHighest || a.value_ == kLowest) return a;
    return a.value_ / b.value_;
  }
  friend constexpr Saturating max(Saturating a, Saturating b) { return a.value_ < b.value_ ? b : a; }

 private:
  static constexpr Integer kHighest = std::numeric_limits<Integer>::max();
  static constexpr Integer kLowest = std::numeric_limits<Integer>::min();
  Integer value_;
};

}  // namespace kevrog
