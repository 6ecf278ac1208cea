// The dense QP method on small fixtures whose outcome follows from the method's rules: the tie rules,
// zero rows, the shared weight cell of a variable's bounds, full active sets, the iteration limit, the
// delay of the objective check, and every INFO code.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qp/dual_active_set.h"
#include "tests/support/dz0002_runner.h"
#include "tests/support/qp_fixtures.h"

namespace kevrog::test {
namespace {

constexpr Real kWide = 1e10;

// 1/2 x'x + D'x over n variables with wide bounds and no constraints.
MethodCase identityCase(Integer n, std::vector<Real> D) {
  MethodCase c;
  c.n = n;
  c.factor.assign(n * n, 0.0);
  for (Integer i = 0; i < n; ++i) c.factor[i + i * n] = 1.0;
  c.D = std::move(D);
  c.XL.assign(n, -kWide);
  c.XU.assign(n, kWide);
  return c;
}

void addRow(MethodCase& c, std::vector<Real> row, Real b) {
  // Rows are kept by columns: rebuild A with one more row.
  std::vector<Real> A((c.m + 1) * c.n);
  for (Integer j = 0; j < c.n; ++j) {
    for (Integer i = 0; i < c.m; ++i) A[i + j * (c.m + 1)] = c.A[i + j * c.m];
    A[c.m + j * (c.m + 1)] = row[j];
  }
  c.A = std::move(A);
  c.B.push_back(b);
  ++c.m;
}

TEST(DzMethod, UnconstrainedMinimum) {
  MethodCase c;
  c.n = 2;
  c.factor = {std::sqrt(2.0), 0.0, 0.0, 2.0};  // G = diag(2, 4)
  c.D = {-2.0, 4.0};
  c.XL = {-kWide, -kWide};
  c.XU = {kWide, kWide};
  const MethodRun r = runMethod(c);
  EXPECT_EQ(r.info, 0);
  EXPECT_EQ(r.nact, 0);
  EXPECT_NEAR(r.x[0], 1.0, 1e-15);
  EXPECT_NEAR(r.x[1], -1.0, 1e-15);
  EXPECT_EQ(r.diag, 0.0);
}

TEST(DzMethod, ZeroRows) {
  struct Case {
    Integer me;
    Real b;
    Integer info;
  };
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const Case cases[] = {
      {1, 0.0, 0},   // equality 0 = 0: ignored
      {0, -1.0, 0},  // inequality 0 >= -1: ignored
      {0, 0.0, 0},   // inequality 0 >= 0: ignored
      {1, 2.0, -2},  // equality 0 = 2: cannot hold
      {0, 1.0, -2},  // inequality 0 >= 1: cannot hold
      {0, nan, -2},  // no number: cannot hold
  };
  for (const Case& k : cases) {
    MethodCase c = identityCase(2, {-1.0, -1.0});
    c.me = k.me;
    addRow(c, {1.0, 0.0}, k.me == 1 ? 0.5 : -5.0);
    addRow(c, {0.0, 0.0}, k.b);
    if (k.me == 1) {
      // Row 2 must then be the equality: put it first.
      c = identityCase(2, {-1.0, -1.0});
      c.me = 1;
      addRow(c, {0.0, 0.0}, k.b);
      addRow(c, {1.0, 0.0}, -5.0);
    }
    const MethodRun r = runMethod(c);
    const Integer zeroRow = k.me == 1 ? 1 : 2;
    if (k.info == 0) {
      EXPECT_EQ(r.info, 0) << "b=" << k.b;
      EXPECT_NEAR(r.x[0], 1.0, 1e-15);
      EXPECT_EQ(r.w[r.layout.KA + zeroRow - 1], 0.0);
      for (Integer p = 0; p < r.nact; ++p) EXPECT_NE(r.iact[p], zeroRow);
    } else {
      EXPECT_EQ(r.info, -zeroRow) << "b=" << k.b;
      EXPECT_EQ(r.nact, 0);
      EXPECT_EQ(r.diag, 0.0);
      EXPECT_EQ(r.x[0], 12345.0) << "X is left untouched";
    }
  }
}

// Equal normalised violations: the constraint met first (general constraints before bounds, lower
// numbers first) is added; a bound displaces a general constraint only when strictly more violated.
TEST(DzMethod, TieRules) {
  struct Case {
    Real boundViolation;  // XL(1) (the point starts at 0)
    Integer firstAdded;
  };
  // Row (2, 0) >= 2 has normalised violation 1 at x = 0; row (0, 1) >= 1 too.
  const Case cases[] = {{1.0, 1}, {1.5, 3}, {0.5, 1}};
  for (const Case& k : cases) {
    MethodCase c = identityCase(2, {0.0, 0.0});
    addRow(c, {2.0, 0.0}, 2.0);
    addRow(c, {0.0, 1.0}, 1.0);
    c.XL[0] = k.boundViolation;
    c.maxitq = 2;  // one addition, then the limit at the next violated constraint
    const MethodRun r = runMethod(c);
    EXPECT_EQ(r.info, 1);
    ASSERT_EQ(r.nact, 1);
    EXPECT_EQ(r.iact[0], k.firstAdded) << "XL(1)=" << k.boundViolation;
  }
}

// MAXITQ = 1: the first violated constraint ends the solve (NITER starts at 1), before it is added.
TEST(DzMethod, IterationLimitOne) {
  MethodCase c = identityCase(2, {-1.0, -1.0});
  addRow(c, {-1.0, -1.0}, -1.0);  // x1 + x2 <= 1, violated at (1, 1)
  c.maxitq = 1;
  const MethodRun r = runMethod(c);
  EXPECT_EQ(r.info, 1);
  EXPECT_EQ(r.nact, 0);
  EXPECT_DOUBLE_EQ(r.x[0], 1.0);
  EXPECT_DOUBLE_EQ(r.x[1], 1.0);
}

// Both bounds of a variable share one weight cell, negated while either bound is active. Bounds that
// cross (XL > XU) are still seen: the upper bound, hidden by the cell of the active lower one, cannot be
// added beside it, and the solve ends as inconsistent instead of at a point above XU.
TEST(DzMethod, BoundsShareOneWeightCell) {
  MethodCase c = identityCase(1, {0.0});
  c.XL = {1.0};
  c.XU = {2.0};
  const MethodRun r = runMethod(c);
  EXPECT_EQ(r.info, 0);
  ASSERT_EQ(r.nact, 1);
  EXPECT_EQ(r.iact[0], 0 + 1);  // lower bound of variable 1 (M = 0)
  EXPECT_DOUBLE_EQ(r.x[0], 1.0);
  EXPECT_LT(r.w[r.layout.KA + 0], 0.0) << "the cell is negated while a bound is active";

  c.XU = {0.0};
  const MethodRun crossed = runMethod(c);
  EXPECT_EQ(crossed.info, -2) << "the upper bound of variable 1 (M + N + 1) cannot be added";
  ASSERT_EQ(crossed.nact, 1);
  EXPECT_EQ(crossed.iact[0], 1);
  EXPECT_DOUBLE_EQ(crossed.x[0], 1.0);
}

// A violated equality with a positive residual is added like any other; its multiplier is negative and
// it stays.
TEST(DzMethod, EqualityWithPositiveResidual) {
  MethodCase c = identityCase(1, {0.0});
  c.me = 1;
  addRow(c, {1.0}, -1.0);  // x = -1, residual +1 at x = 0
  const MethodRun r = runMethod(c);
  EXPECT_EQ(r.info, 0);
  ASSERT_EQ(r.nact, 1);
  EXPECT_EQ(r.iact[0], 1);
  EXPECT_DOUBLE_EQ(r.x[0], -1.0);
  EXPECT_DOUBLE_EQ(r.multiplier(1), -1.0);
}

// With NACT = N the addition goes to the ratio test without a step: a constraint parallel to the
// active bound replaces it; an inconsistent one cannot be added (INFO = -KADD).
TEST(DzMethod, FullActiveSet) {
  {
    MethodCase c = identityCase(1, {0.0});
    c.XL = {1.0};
    addRow(c, {1.0}, 2.0);  // x >= 2 replaces x >= 1
    const MethodRun r = runMethod(c);
    EXPECT_EQ(r.info, 0);
    ASSERT_EQ(r.nact, 1);
    EXPECT_EQ(r.iact[0], 1);
    EXPECT_DOUBLE_EQ(r.x[0], 2.0);
    EXPECT_DOUBLE_EQ(r.multiplier(1), 2.0);
  }
  {
    MethodCase c = identityCase(1, {0.0});
    c.XL = {1.0};
    addRow(c, {-1.0}, -0.5);  // x <= 0.5 against x >= 1
    const MethodRun r = runMethod(c);
    EXPECT_EQ(r.info, -1);
    ASSERT_EQ(r.nact, 1);
    EXPECT_EQ(r.iact[0], 2);  // the lower bound stays
  }
}

// A blocking multiplier that would reach zero only beyond the full step: the step is taken in full and
// nothing is dropped.
TEST(DzMethod, BlockingRatioBeyondFullStep) {
  MethodCase c = identityCase(2, {-1.0, -1.0});
  addRow(c, {-1.0, 0.0}, 0.0);    // x1 <= 0
  addRow(c, {-1.0, -1.0}, -0.5);  // x1 + x2 <= 0.5
  const MethodRun r = runMethod(c);
  EXPECT_EQ(r.info, 0);
  EXPECT_EQ(r.nact, 2);
  EXPECT_NEAR(r.x[0], 0.0, 1e-15);
  EXPECT_NEAR(r.x[1], 0.5, 1e-15);
  for (Integer p = 1; p <= 2; ++p) EXPECT_NEAR(r.multiplier(p), 0.5, 1e-15);
}

// With the Hessian given, the method factorises it with an enlarged diagonal when needed and puts the
// diagonal back on return.
TEST(DzMethod, InternalFactorisationRestoresDiagonal) {
  MethodCase c;
  c.n = 2;
  c.lfact = true;
  c.factor = {4.0, 1.0, 1.0, 3.0};
  c.D = {-1.0, -2.0};
  c.XL = {-kWide, -kWide};
  c.XU = {kWide, kWide};
  const MethodRun r = runMethod(c);
  EXPECT_EQ(r.info, 0);
  EXPECT_EQ(r.diag, 0.0);
  EXPECT_EQ(r.g, c.factor);
  // 4 x1 + x2 = 1, x1 + 3 x2 = 2.
  EXPECT_NEAR(r.x[0], 1.0 / 11.0, 1e-15);
  EXPECT_NEAR(r.x[1], 7.0 / 11.0, 1e-15);

  c.factor = {-1.0, 0.0, 0.0, 4.0};
  const MethodRun shifted = runMethod(c);
  EXPECT_EQ(shifted.info, 0);
  EXPECT_GT(shifted.diag, 2.0);
  EXPECT_EQ(shifted.g, c.factor);
}

struct CheckProbe {
  DasExit exit;
  DasState state;
  std::vector<Real> x;
  std::vector<Real> saved;  // the point saved for the objective check
};

// Runs the method up to the iteration limit `limit`, with W filled with a marker.
CheckProbe probeObjectiveCheck(const MethodCase& c, Integer limit) {
  const DasProblem p{c.n,
                     c.m,
                     c.me,
                     c.m,
                     c.m + c.n,
                     c.n,
                     false,
                     c.A.data(),
                     c.B.data(),
                     c.D.data(),
                     const_cast<Real*>(c.factor.data()),
                     c.XL.data(),
                     c.XU.data(),
                     limit,
                     1e-12};
  CheckProbe probe{};
  probe.x.assign(c.n, 0.0);
  std::vector<Real> w(dzWorkLayout(c.m, c.n).LW, 777.0);
  std::vector<Integer> iact(c.n, 0);
  probe.exit = dasFreshStart(p, probe.state, DasArrays{probe.x.data(), iact.data(), w.data()}, false);
  const auto first = w.begin() + probe.state.layout.KX;
  probe.saved.assign(first, first + c.n);
  return probe;
}

// The point for the objective check is first saved with the max(10, N)-th violated constraint, and the
// check runs three constraints later (and saves the point again when it passes).
TEST(DzMethod, ObjectiveCheckDelay) {
  // N = 4: the delay is 10.
  MethodCase small = identityCase(4, {-4, 4, 0, 2});
  small.m = 14;
  small.A = {-1, -2, -3, 1, -4, 2,  -1, -2, 3,  2,  -4, 2,  -2, -4, -1, 2,  -2, -2, 3,
             4,  -2, 4,  4, 4,  2,  1,  1,  3,  -3, 0,  1,  -4, -2, 1,  -4, 4,  1,  -4,
             4,  -2, 4,  3, -3, -3, 2,  -3, -1, -3, 0,  -2, 0,  0,  4,  1,  1,  3};
  small.B = {3, 2, -2, 2, 0, 2, -4, 4, 4, 1, 1, 1, -3, -1};
  small.XL.assign(4, -10.0);
  small.XU.assign(4, 10.0);
  const CheckProbe before = probeObjectiveCheck(small, 9);
  ASSERT_EQ(before.exit, DasExit::iterationLimit);
  EXPECT_EQ(before.state.NREFIN, 0);
  EXPECT_EQ(before.state.KCHECK, -1);
  EXPECT_EQ(before.saved, std::vector<Real>(4, 777.0));
  const CheckProbe at = probeObjectiveCheck(small, 10);
  ASSERT_EQ(at.exit, DasExit::iterationLimit);
  EXPECT_EQ(at.state.KCHECK, 0);
  EXPECT_EQ(at.saved, at.x);

  // N = 12: the twelve lower bounds one after the other, then four constraints x(2k-1) - x(2k) >= 0.5.
  MethodCase large = identityCase(12, std::vector<Real>(12, 0.0));
  large.XL.assign(12, 1.0);
  for (Integer k = 0; k < 4; ++k) {
    std::vector<Real> row(12, 0.0);
    row[2 * k] = 1.0;
    row[2 * k + 1] = -1.0;
    addRow(large, row, 0.5);
  }
  struct Expect {
    Integer limit;
    Integer kcheck;
    bool saved;
  };
  for (const Expect& e :
       {Expect{11, -1, false}, Expect{12, 0, true}, Expect{14, 2, true}, Expect{15, 0, true}}) {
    const CheckProbe probe = probeObjectiveCheck(large, e.limit);
    ASSERT_EQ(probe.exit, DasExit::iterationLimit) << "limit " << e.limit;
    EXPECT_EQ(probe.state.NREFIN, 0) << "limit " << e.limit;
    EXPECT_EQ(probe.state.KCHECK, e.kcheck) << "limit " << e.limit;
    if (!e.saved) {
      EXPECT_EQ(probe.saved, std::vector<Real>(12, 777.0));
    }
    if (e.limit == 12 || e.limit == 15) {
      EXPECT_EQ(probe.saved, probe.x) << "limit " << e.limit;
    }
  }
  EXPECT_EQ(runMethod(large).info, 0);
}

TEST(DzMethod, ObjectiveCheckFails) {
  EXPECT_EQ(runMethod(objectiveCheckFan()).info, 2);
}

TEST(DzMethod, ZeroPivot) {
  EXPECT_EQ(runMethod(zeroPivotCase()).info, 3);
}

}  // namespace
}  // namespace kevrog::test
