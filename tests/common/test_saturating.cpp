// Saturating arithmetic for work-array lengths: results that do not fit stick at the ends of the range.
#include <gtest/gtest.h>

#include <limits>

#include "common/saturating.h"

namespace kevrog {
namespace {

constexpr Integer kHigh = std::numeric_limits<Integer>::max();
constexpr Integer kLow = std::numeric_limits<Integer>::min();

TEST(Saturating, StaysExactInRangeAndSticksOutside) {
  using S = Saturating;
  EXPECT_EQ((S(3) * 4 + 5 - 2).value(), 15);
  EXPECT_EQ((S(7) / 2).value(), 3);
  EXPECT_EQ(max(S(-3), S(2)).value(), 2);
  EXPECT_EQ((S(kHigh) + 1).value(), kHigh);
  EXPECT_EQ((S(kLow) - 1).value(), kLow);
  EXPECT_EQ((S(kHigh / 2) * 3).value(), kHigh);
  EXPECT_EQ((S(kHigh / 2) * -3).value(), kLow);
  EXPECT_EQ(((S(kHigh) * 2) / 2).value(), kHigh) << "a saturated value stays saturated";
  // Once saturated, the small terms of a length formula leave it beyond any array.
  EXPECT_GT((S(kHigh) * 3 / 2 - 1000).value(), kHigh / 2);
}

}  // namespace
}  // namespace kevrog
