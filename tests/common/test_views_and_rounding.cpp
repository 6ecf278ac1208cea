// The 1-based views and the rounding helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/nearest.h"
#include "common/types.h"
#include "common/views.h"

namespace kevrog {
namespace {

// Subscript 1 is the first cell, and a const view still writes through to the cells, so v(2) =
// 25.0 lands in cells[1].
TEST(Views, VectorCountsFromOne) {
  Real cells[] = {10.0, 20.0, 30.0, 40.0};
  const Vec1<Real> v(cells, 4);
  EXPECT_EQ(v(1), 10.0);
  EXPECT_EQ(v(4), 40.0);
  v(2) = 25.0;
  EXPECT_EQ(cells[1], 25.0);
  EXPECT_EQ(v.at(3), &cells[2]);
  EXPECT_EQ(v.at(5), cells + 4);  // one past the end, for an empty tail

  const Vec1<Real> tail = v.from(3);
  EXPECT_EQ(tail(1), 30.0);
  EXPECT_EQ(tail(2), 40.0);
  EXPECT_EQ(tail.extent(), 2);
  // A tail that starts one past the end has extent 4 - 5 + 1 = 0.
  EXPECT_EQ(v.from(5).extent(), 0);
  // A view built without an extent reports -1, and its tail must keep that mark instead of
  // counting down to -2.
  EXPECT_EQ(Vec1<Real>(cells).from(2).extent(), -1);
}

TEST(Views, MatrixIsColumnMajorWithLeadingDimension) {
  // Three rows in use of a leading dimension of 4, three columns.
  Integer cells[12];
  for (int k = 0; k < 12; ++k) cells[k] = k;
  const Mat1<Integer> a(cells, 4, 3);
  EXPECT_EQ(a(1, 1), 0);
  EXPECT_EQ(a(2, 1), 1);
  EXPECT_EQ(a(1, 2), 4);
  EXPECT_EQ(a(4, 3), 11);
  a(3, 2) = -1;
  // Offset (3 - 1) + (2 - 1) * 4 = 6: the step between columns is the leading dimension, not the
  // rows in use.
  EXPECT_EQ(cells[6], -1);
  const Vec1<Integer> column = a.column(3);
  // A column spans the leading dimension, so its extent is 4 although three rows are in use.
  EXPECT_EQ(column.extent(), 4);
  EXPECT_EQ(column(1), 8);
  EXPECT_EQ(a.ld(), 4);
}

#ifndef NDEBUG
using ViewsDeathTest = ::testing::Test;

TEST_F(ViewsDeathTest, BoundsAreCheckedInDebugBuilds) {
  Real cells[3] = {};
  const Vec1<Real> v(cells, 3);
  // The empty pattern accepts whatever text the dying process prints; the test asks just that the
  // access ends it.
  EXPECT_DEATH(v(0), "");
  EXPECT_DEATH(v(4), "");
  const Mat1<Real> a(cells, 3, 1);
  EXPECT_DEATH(a(4, 1), "");
  EXPECT_DEATH(a(1, 2), "");
}
#endif

TEST(Logicals, TrueHasAllBitsAndReadersTestTheLowest) {
  EXPECT_EQ(kTrue, Logical{-1});
  EXPECT_TRUE(isTrue(kTrue));
  EXPECT_FALSE(isTrue(kFalse));
  EXPECT_TRUE(isTrue(1));
  // 2 is nonzero but its lowest bit is 0, so it reads as false; -1 and 1 both have that bit set.
  EXPECT_FALSE(isTrue(2));
  EXPECT_EQ(toLogical(true), kTrue);
  EXPECT_EQ(toLogical(false), kFalse);
  EXPECT_EQ(sizeof(Integer), sizeof(void*));
}

TEST(Rounding, NearestWholeTakesHalvesAwayFromZero) {
  struct Case {
    Real x, expected;
  };
  const Case cases[] = {{2.5, 3.0},
                        {-2.5, -3.0},
                        {0.5, 1.0},
                        {-0.5, -1.0},
                        {1.49999999999999978, 1.0},
                        {3.0, 3.0},
                        {-7.0, -7.0},
                        {0.0, 0.0},
                        {2.4, 2.0},
                        {-2.6, -3.0},
                        {4503599627370497.0, 4503599627370497.0},
                        {1e300, 1e300}};
  // For 4503599627370497, which is 2^52 + 1, adding 0.5 and truncating would give ...498, because
  // the tie rounds to the even neighbour.
  for (const Case& c : cases) EXPECT_EQ(nearestWhole(c.x), c.expected) << c.x;
  EXPECT_TRUE(std::isnan(nearestWhole(std::numeric_limits<Real>::quiet_NaN())));
}

TEST(Rounding, TruncateWholeGoesTowardZero) {
  struct Case {
    Real x, expected;
  };
  // Values such as 1e20 exceed a 64-bit integer, so a detour through one would fail here. The
  // comparison treats -0.0 and 0.0 as equal for -0.5.
  const Case cases[] = {{2.7, 2.0},     {-2.7, -2.0},     {-0.5, 0.0},
                        {-3.0, -3.0},   {1e20, 1e20},     {-1e20, -1e20},
                        {1e300, 1e300}, {9.5e15, 9.5e15}, {-8.9e15 - 0.5, -8.9e15}};
  for (const Case& c : cases) EXPECT_EQ(truncateWhole(c.x), c.expected) << c.x;
  EXPECT_EQ(truncateWhole(std::numeric_limits<Real>::infinity()), std::numeric_limits<Real>::infinity());
  // NaN compares unequal to itself, hence isnan instead of a row in the table.
  EXPECT_TRUE(std::isnan(truncateWhole(std::numeric_limits<Real>::quiet_NaN())));
}

}  // namespace
}  // namespace kevrog
