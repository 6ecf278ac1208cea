// The front end of the dense QP solver: the length checks in their order, the failure codes, the
// multiplier vector, and every message line as written to a unit.
#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>

#include "common/output.h"
#include "qp/dz.h"
#include "qp/dz_messages.h"
#include "qp/work_layout.h"
#include "tests/support/dz_runner.h"
#include "tests/support/qp_fixtures.h"

namespace kevrog::test {
namespace {

constexpr Integer kUnit = 61;

class DzFrontEnd : public ::testing::Test {
 protected:
  void SetUp() override { openStringUnit(kUnit); }
  void TearDown() override { closeUnit(kUnit); }
  static std::string printed() { return stringUnitText(kUnit); }
};

// min 1/2 |x|^2 - x1 - x2 with x1 + x2 <= 1 and 0 <= x <= 10: x = (1/2, 1/2), U(1) = 1/2.
struct TinyQp {
  Integer M = 1, ME = 0, MMAX = 2, N = 2, NMAX = 3, MNN = 1 + 4 + 2;
  std::vector<Real> G{1, 0, 0, 0, 1, 0};
  std::vector<Real> D{-1, -1};
  std::vector<Real> A{-1, 0, -1, 0};
  std::vector<Real> B{1};
  std::vector<Real> XL{0, 0}, XU{10, 10};
  std::vector<Real> X{-5, -5}, U = std::vector<Real>(7, -5.0);
  Integer LWAR = dzFrontLayout(1, 2, 3).LWARMIN;
  std::vector<Real> WAR = std::vector<Real>(LWAR + 5, 0.0);
  Integer LIWAR = 2;
  std::vector<Integer> IWAR{-3, -3};
  Integer IFAIL = -99;

  void solve(Integer iprint, Integer mode = 0) {
    dz(M, ME, MMAX, N, NMAX, MNN, G.data(), D.data(), A.data(), B.data(), XL.data(), XU.data(), X.data(),
       U.data(), 1e-12, mode, kUnit, IFAIL, iprint, WAR.data(), LWAR, IWAR.data(), LIWAR);
  }
};

TEST_F(DzFrontEnd, SolvesAndPlacesMultipliersByConstraintNumber) {
  TinyQp q;
  q.solve(1);
  EXPECT_EQ(q.IFAIL, 0);
  EXPECT_DOUBLE_EQ(q.X[0], 0.5);
  EXPECT_DOUBLE_EQ(q.X[1], 0.5);
  EXPECT_EQ(q.IWAR[0], 1);
  EXPECT_DOUBLE_EQ(q.U[0], 0.5);
  for (Integer j = 1; j < 7; ++j) EXPECT_EQ(q.U[j], 0.0) << "U(" << j + 1 << "), also beyond M+2N";
  EXPECT_EQ(printed(), "");
}

TEST_F(DzFrontEnd, LengthChecksInOrder) {
  struct Case {
    Integer lwarDelta, liwar, mnn;
    const char* message;
  };
  const Integer need = dzFrontLayout(1, 2, 3).LWARMIN;
  const std::string lwar = "\n        *** ERROR (DZ): LWAR too small! Should be at least " +
                           std::string(8 - std::to_string(need).size(), ' ') + std::to_string(need) +
                           ", but only " + std::string(8 - std::to_string(need - 1).size(), ' ') +
                           std::to_string(need - 1) + " is available.\n";
  const Case cases[] = {
      {-1, 2, 5, nullptr},  // all three fail: only the first is reported
      {0, 1, 5, "\n        *** ERROR (DZ): LIWAR too small!\n"},
      {0, 2, 4, "\n        *** ERROR (DZ): MNN too small!\n"},
  };
  for (const Case& c : cases) {
    openStringUnit(kUnit);
    TinyQp q;
    q.LWAR = need + c.lwarDelta;
    q.LIWAR = c.liwar;
    q.MNN = c.mnn;
    if (c.lwarDelta < 0) q.LIWAR = 1;
    q.solve(1);
    EXPECT_EQ(q.IFAIL, 5);
    EXPECT_EQ(printed(), c.message ? std::string(c.message) : lwar);
    EXPECT_EQ(q.X[0], -5.0) << "X untouched";
    EXPECT_EQ(q.U[0], -5.0) << "U untouched";
    EXPECT_EQ(q.IWAR[0], -3) << "IWAR untouched";
  }
  // At the limits every check passes.
  openStringUnit(kUnit);
  TinyQp q;
  q.LWAR = need;
  q.LIWAR = q.N;
  q.MNN = q.M + 2 * q.N;
  q.solve(1);
  EXPECT_EQ(q.IFAIL, 0);
  EXPECT_EQ(printed(), "");
}

// A leading dimension too large to address makes the required length saturate, so any real array is
// too short.
TEST_F(DzFrontEnd, AbsurdLeadingDimensionFailsTheLengthTest) {
  EXPECT_EQ(dzFrontLayout(1, 2, Integer{1} << 40).LWARMIN, std::numeric_limits<Integer>::max());
  TinyQp q;
  q.NMAX = Integer{1} << 40;
  q.solve(0);
  EXPECT_EQ(q.IFAIL, 5);
  EXPECT_EQ(q.X[0], -5.0);
}

TEST_F(DzFrontEnd, NoRecordWithoutPrinting) {
  TinyQp q;
  q.LWAR -= 100;
  q.solve(0);
  EXPECT_EQ(q.IFAIL, 5);
  TinyQp inconsistent;
  inconsistent.XL = {1, 1};  // x1 + x2 <= 1 against x >= 1
  inconsistent.solve(0);
  EXPECT_EQ(inconsistent.IFAIL, 103);
  EXPECT_EQ(printed(), "");
}

TEST_F(DzFrontEnd, InconsistentConstraintListsTheActiveSet) {
  TinyQp q;
  q.XL = {1, 1};  // x1 + x2 <= 1 is added first, then x1 >= 1; x2 >= 1 cannot join them
  q.solve(1);
  EXPECT_EQ(q.IFAIL, 103);
  EXPECT_EQ(q.U[0], -5.0) << "U not written";
  EXPECT_EQ(printed(),
            "\n        *** ERROR (DZ): Constraint     3 not consistent to \n"
            "              1    2\n");
}

// A zero row whose constraint cannot hold: IFAIL 100+k, and no message since the active set is empty.
TEST_F(DzFrontEnd, InfeasibleZeroRow) {
  TinyQp q;
  q.A = {0, 0, 0, 0};
  q.B = {-1};  // 0 x - 1 >= 0
  q.solve(1);
  EXPECT_EQ(q.IFAIL, 101);
  EXPECT_EQ(q.X[0], -5.0);
  EXPECT_EQ(printed(), "");
}

// The note on an enlarged Hessian reports the shift truncated to a whole number below 1000.
TEST_F(DzFrontEnd, EnlargementNote) {
  struct Case {
    Real shift;
    const char* note;
  };
  const Case cases[] = {
      {2.7, "\n        *** ERROR (DZ): Matrix G was enlarged  2-times by unit matrix!\n"},
      {0.4, ""},
      {1000.0, ""},
  };
  for (const Case& c : cases) {
    openStringUnit(kUnit);
    TinyQp q;
    // One diagonal element -s/2 + EPS asks for the initial shift s/2, doubled to s.
    q.G = {1e-12 - c.shift / 2, 0, 0, 0, 1000, 0};
    q.solve(1, 1);
    EXPECT_EQ(q.IFAIL, 0) << c.shift;
    EXPECT_EQ(printed(), c.note) << c.shift;
    EXPECT_EQ(q.G[0], 1e-12 - c.shift / 2) << "the diagonal is restored";
    EXPECT_EQ(q.G[4], 1000.0);
  }
}

TEST_F(DzFrontEnd, FailureMessages) {
  std::vector<Real> u;
  EXPECT_EQ(runDzOnFixture(zeroPivotCase(), 1, kUnit, &u), 3);
  EXPECT_EQ(u[0], -5.0) << "U not written";
  EXPECT_EQ(printed(), "\n        *** ERROR (DZ): Internal error, division by zero!\n");
  openStringUnit(kUnit);
  EXPECT_EQ(runDzOnFixture(objectiveCheckFan(), 1, kUnit), 2);
  EXPECT_EQ(printed(), "\n        *** ERROR (DZ): Accuracy insufficient to attain convergence!\n");
}

// Every line of the table as a user sees it on the print unit, written through the table.
TEST_F(DzFrontEnd, EveryMessageAsWritten) {
  struct Line {
    DzMessage id;
    FormatValues values;
    const char* text;
  };
  const Line lines[] = {
      {DzMessage::lwarTooSmall,
       {Integer{10}, Integer{9}},
       "\n        *** ERROR (DZ): LWAR too small! Should be at least       10, but only        9 is "
       "available.\n"},
      {DzMessage::liwarTooSmall, {}, "\n        *** ERROR (DZ): LIWAR too small!\n"},
      {DzMessage::mnnTooSmall, {}, "\n        *** ERROR (DZ): MNN too small!\n"},
      {DzMessage::tooManyIterations,
       {Integer{120}},
       "\n        *** ERROR (DZ): Too many iterations (more than   120)\n"},
      {DzMessage::accuracyInsufficient,
       {},
       "\n        *** ERROR (DZ): Accuracy insufficient to attain convergence!\n"},
      {DzMessage::divisionByZero, {}, "\n        *** ERROR (DZ): Internal error, division by zero!\n"},
      {DzMessage::inconsistent,
       {Integer{12}, Integer{1}, Integer{2}, Integer{3}, Integer{4}, Integer{5}, Integer{6}, Integer{7},
        Integer{8}, Integer{9}, Integer{10}, Integer{11}},
       "\n        *** ERROR (DZ): Constraint    12 not consistent to \n"
       "              1    2    3    4    5    6    7    8    9   10\n"
       "             11\n"},
      {DzMessage::enlarged,
       {Integer{999}},
       "\n        *** ERROR (DZ): Matrix G was enlarged999-times by unit matrix!\n"},
  };
  ASSERT_EQ(std::size(lines), static_cast<std::size_t>(DzMessage::count));
  for (const Line& line : lines) {
    openStringUnit(kUnit);
    writeMessage(kUnit, line.id, line.values);
    EXPECT_EQ(printed(), line.text);
  }
}

}  // namespace
}  // namespace kevrog::test
