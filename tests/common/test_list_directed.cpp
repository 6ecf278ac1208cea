// List-directed records: the leading blank, joined texts and the spacing of numbers, with the messages
// that the solvers write this way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "common/output.h"

namespace kevrog {
namespace {

TEST(ListDirected, MessagesOfTheSolvers) {
  struct Case {
    FormatValues values;
    const char* expected;
  };
  // The first case starts with two blanks, one from the record and one from the text itself.
  // "IFAIL(MIQP)=" gets a blank before 105, while "IS: " already ends in one and gets no second.
  const Case cases[] = {
      {{" *** ERROR 8 (VESKHV): Lower bound greater than upper ", "bound!"},
       "  *** ERROR 8 (VESKHV): Lower bound greater than upper bound!\n"},
      {{" *** ERROR 4 (VESKHV): Wrong dimension of real ", "working array!",
        "                       Should be at least ", Integer{1234}},
       "  *** ERROR 4 (VESKHV): Wrong dimension of real working array!                       Should be at "
       "least 1234\n"},
      {{"LOGICAL WORKING ARRAY IN HOLVA TOO SMALL, IS: ", Integer{7}, " SHOULD BE: ", Integer{11}},
       " LOGICAL WORKING ARRAY IN HOLVA TOO SMALL, IS: 7 SHOULD BE: 11\n"},
      {{"IFAIL(MIQP)=", Integer{105}}, " IFAIL(MIQP)= 105\n"},
      {{"ERROR IN EXDIR", Integer{3}, Integer{-2}}, " ERROR IN EXDIR 3 -2\n"},
      {{"NODE ", Integer{12}, " HAS NO PROPER FREE/MARKED STATUS:", Integer{0}},
       " NODE 12 HAS NO PROPER FREE/MARKED STATUS: 0\n"},
      {{"MAXIMUM NUMBER OF QP-ITERATIONS\t\t\t     REACHED, RETURN", Integer{400}},
       " MAXIMUM NUMBER OF QP-ITERATIONS\t\t\t     REACHED, RETURN 400\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(renderListDirected(c.values), c.expected);
}

// Numbers are set apart by one blank, and an empty text adds neither characters nor a blank of its
// own, so 1, "", 2 reads " 1 2". An empty list writes only the line end, without the leading
// blank.
TEST(ListDirected, SpacingOfItems) {
  EXPECT_EQ(renderListDirected({}), "\n");
  EXPECT_EQ(renderListDirected({Integer{1}, Integer{-2}, Integer{0}}), " 1 -2 0\n");
  EXPECT_EQ(renderListDirected({"a", Integer{1}, "b"}), " a 1 b\n");
  EXPECT_EQ(renderListDirected({Integer{1}, "", Integer{2}}), " 1 2\n");
  EXPECT_EQ(renderListDirected({Integer{1}, "", "x"}), " 1 x\n");
  EXPECT_EQ(renderListDirected({"T is ", FormatValue::logical(kTrue), FormatValue::logical(kFalse)}),
            " T is T F\n");
  // The smallest integer has no positive counterpart, so a rendering that negates first and then
  // writes digits would overflow here.
  EXPECT_EQ(renderListDirected({Integer{std::numeric_limits<Integer>::min()}}),
            " " + std::to_string(std::numeric_limits<Integer>::min()) + "\n");
}

// The pairs 0.0001 and 0.00001, and 1e15 and 1e16, stand on either side of the change between
// plain and exponent form. Both forms keep a digit after the point, so 100 reads "100.0", and the
// exponent has at least two digits. The sign of a negative zero is kept.
TEST(ListDirected, RealsAreShortAndExact) {
  struct Case {
    Real value;
    const char* expected;
  };
  const Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {100.0, "100.0"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.0001, "0.0001"},
      {0.00001, "1.0E-05"},
      {1e15, "1000000000000000.0"},
      {1e16, "1.0E+16"},
      {1.5e300, "1.5E+300"},
      {-1e-300, "-1.0E-300"},
      {std::numeric_limits<Real>::infinity(), "Infinity"},
      {-std::numeric_limits<Real>::infinity(), "-Infinity"},
      {std::numeric_limits<Real>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(renderListDirected({c.value}), std::string(" ") + c.expected + "\n");
}

// The comparison is exact on purpose: the text must carry enough digits to give the same double
// again. The values include subnormals (1e-310 and 5e-324, the smallest), the largest finite
// double, and 4503599627370497, which is 2^52 + 1 and needs all of its 16 digits. strtod skips the
// leading blank and stops at the line end.
TEST(ListDirected, RealsReadBackExactly) {
  const Real values[] = {0.1,
                         2.0 / 3.0,
                         1e-310,
                         5e-324,
                         1.7976931348623157e308,
                         123456.78901234567,
                         -9.87654321e-5,
                         4503599627370497.0};
  for (Real value : values) {
    const std::string line = renderListDirected({value});
    EXPECT_EQ(std::strtod(line.c_str(), nullptr), value) << line;
  }
}

}  // namespace
}  // namespace kevrog
