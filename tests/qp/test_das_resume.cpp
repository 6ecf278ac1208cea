// The dense QP method resumed: a solve continued after its bounds changed, after drops, and after a
// stop at its first step reaches the optimum that a fresh start on the same data reaches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "qp/dual_active_set.h"
#include "tests/support/qp_oracle.h"

namespace kevrog::test {
namespace {

// One QP in the method's form (A_i x >= B(i)) with its own arrays, so that a solve can be resumed.
struct Resumable {
  explicit Resumable(const QpData& data) : q(data), factor(choleskyFactor(data)) {
    B.resize(q.m);
    for (Integer i = 0; i < q.m; ++i) B[i] = -q.B[i];
    x.assign(q.n, 0.0);
    iact.assign(q.n, 0);
    w.assign(dzWorkLayout(q.m, q.n).LW, 0.0);
    problem =
        DasProblem{q.n,      q.m,        q.me,          q.lda(),     q.m + q.n,   q.n,    false, q.A.data(),
                   B.data(), q.D.data(), factor.data(), q.XL.data(), q.XU.data(), 100000, 1e-12};
  }
  DasArrays arrays() { return DasArrays{x.data(), iact.data(), w.data()}; }
  // The method's entries on this QP's own arrays.
  DasExit freshStart() { return dasFreshStart(problem, state, arrays(), false); }
  DasExit continueNewQp() { return dasContinueNewQp(problem, state, arrays()); }

  QpData q;
  std::vector<Real> factor, B, x, w;
  std::vector<Integer> iact;
  DasProblem problem{};
  DasState state{};
};

void expectSameOptimum(Resumable& warm, const QpData& box, const char* what) {
  Resumable fresh(box);
  ASSERT_EQ(fresh.freshStart(), DasExit::finished);
  ASSERT_EQ(fresh.state.INFO, 0) << what;
  ASSERT_EQ(warm.state.INFO, 0) << what;
  EXPECT_NEAR(box.objective(warm.x.data()), box.objective(fresh.x.data()),
              1e-10 * (1 + std::fabs(box.objective(fresh.x.data()))))
      << what;
  for (Integer i = 0; i < box.n; ++i) EXPECT_NEAR(warm.x[i], fresh.x[i], 1e-8) << what;
}

TEST(DasResume, SonContinuedWarmMatchesFreshStart) {
  std::mt19937 rng(11);
  int compared = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const Integer n = 2 + trial % 9;
    Resumable r(randomQp(rng, {n, trial % 2, n / 2 + 1, true}));
    ASSERT_EQ(r.freshStart(), DasExit::finished);
    if (r.state.INFO != 0) continue;
    // The son's box: one variable's upper bound cut below its value (or its lower bound above).
    const Integer k = trial % n;
    const Real value = r.x[k];
    if (trial % 2 == 0) {
      r.q.XU[k] = std::max(r.q.XL[k], value - 0.3);
    } else {
      r.q.XL[k] = std::min(r.q.XU[k], value + 0.3);
    }
    const Integer itersBefore = r.state.NITER;
    ASSERT_EQ(r.continueNewQp(), DasExit::finished);
    EXPECT_GE(r.state.NITER, itersBefore) << "NITER counts on";
    if (r.state.INFO != 0) continue;
    expectSameOptimum(r, r.q, "son");
    ++compared;
  }
  EXPECT_GE(compared, 35) << "too few sons reached an optimum to compare";
}

TEST(DasResume, DropsThenContinueReturnToTheOptimum) {
  std::mt19937 rng(12);
  int compared = 0;
  for (int trial = 0; trial < 30; ++trial) {
    const Integer n = 3 + trial % 6;
    Resumable r(randomQp(rng, {n, 0, n, true}));
    ASSERT_EQ(r.freshStart(), DasExit::finished);
    if (r.state.INFO != 0 || r.state.NACT < 2) continue;
    // Drop every second position, from the last to the first, as the driver does with its list.
    for (Integer p = r.state.NACT; p >= 1; --p)
      if (p % 2 == 0) dasDropPosition(r.problem, r.state, r.arrays(), p);
    ASSERT_EQ(r.continueNewQp(), DasExit::finished);
    expectSameOptimum(r, r.q, "after drops");
    ++compared;
  }
  EXPECT_GE(compared, 25) << "too few solves had two active constraints to drop from";
}

// The caller resets nothing: a new QP on a continued state runs its own refinement pass (the two end
// events leave NREFIN at 2), a continuation of the same QP ends at its first end event, and an outcome
// left from the last run never survives into the next.
TEST(DasResume, NewQpEntryRunsItsOwnRefinementPass) {
  std::mt19937 rng(14);
  int compared = 0;
  for (int trial = 0; trial < 20; ++trial) {
    const Integer n = 2 + trial % 5;
    const QpData data = randomQp(rng, {n, 0, n / 2 + 1, true});
    Resumable newQp(data), sameQp(data);
    ASSERT_EQ(newQp.freshStart(), DasExit::finished);
    ASSERT_EQ(sameQp.freshStart(), DasExit::finished);
    if (newQp.state.INFO != 0) continue;
    ASSERT_EQ(newQp.state.NREFIN, 2);
    newQp.state.INFO = -7;
    sameQp.state.INFO = -7;
    ASSERT_EQ(newQp.continueNewQp(), DasExit::finished);
    ASSERT_EQ(dasContinue(sameQp.problem, sameQp.state, sameQp.arrays(), false), DasExit::finished);
    EXPECT_EQ(newQp.state.NREFIN, 2) << "trial " << trial;
    EXPECT_EQ(sameQp.state.NREFIN, 3) << "trial " << trial;
    EXPECT_EQ(newQp.state.INFO, 0) << "trial " << trial;
    EXPECT_EQ(sameQp.state.INFO, 0) << "trial " << trial;
    ++compared;
  }
  EXPECT_GE(compared, 15);
}

// A continued solve whose bounds change so that they cross on a variable with an active bound: the bound
// that the shared weight cell hides is examined all the same, and the QP ends as inconsistent rather
// than at a point outside it.
TEST(DasResume, BoundsCrossedOnAnActiveVariableEndAsInconsistent) {
  std::mt19937 rng(15);
  int crossed = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const Integer n = 2 + trial % 6;
    Resumable r(randomQp(rng, {n, 0, n / 2, true}));
    ASSERT_EQ(r.freshStart(), DasExit::finished);
    if (r.state.INFO != 0) continue;
    Integer k = 0;  // a variable whose lower bound is active
    for (Integer p = 0; p < r.state.NACT && k == 0; ++p) {
      const Integer c = r.iact[p];
      if (c > r.q.m && c <= r.q.m + n) k = c - r.q.m;
    }
    if (k == 0) continue;
    r.q.XU[k - 1] = r.q.XL[k - 1] - 0.5;
    ASSERT_EQ(r.continueNewQp(), DasExit::finished);
    // Which constraint is found inconsistent depends on the drops on the way; it is one of them.
    EXPECT_LT(r.state.INFO, 0) << "trial " << trial;
    EXPECT_GE(r.state.INFO, -(r.q.m + 2 * n)) << "trial " << trial;
    ++crossed;
  }
  EXPECT_GE(crossed, 15);
}

// A continued solve meets a bound that is not a number (the fresh start's checks do not run again): it
// never ends as solved.
TEST(DasResume, BoundThatIsNotANumberInAContinuedSolve) {
  std::mt19937 rng(16);
  int tried = 0;
  for (int trial = 0; trial < 20; ++trial) {
    const Integer n = 2 + trial % 5;
    Resumable r(randomQp(rng, {n, 0, n / 2, true}));
    ASSERT_EQ(r.freshStart(), DasExit::finished);
    if (r.state.INFO != 0) continue;
    const Integer k = trial % n;
    (trial % 2 == 0 ? r.q.XL : r.q.XU)[k] = std::numeric_limits<Real>::quiet_NaN();
    const DasExit exit = r.continueNewQp();
    EXPECT_FALSE(exit == DasExit::finished && r.state.INFO == 0) << "trial " << trial;
    ++tried;
  }
  EXPECT_GE(tried, 15);
}

// A child estimate: the continuation stops at its first step, which does not lower the objective; the
// step is taken back, and the other child continues from there.
TEST(DasResume, FirstStepStopAndStepBack) {
  std::mt19937 rng(13);
  int stopped = 0;
  for (int trial = 0; trial < 80; ++trial) {
    const Integer n = 2 + trial % 6;
    Resumable r(randomQp(rng, {n, 0, n / 2, true}));
    ASSERT_EQ(r.freshStart(), DasExit::finished);
    if (r.state.INFO != 0) continue;
    const std::vector<Real> solution = r.x;
    const Real value = r.q.objective(solution.data());
    const Integer k = trial % n;
    const Real saved = r.q.XU[k];
    r.q.XU[k] = std::max(r.q.XL[k], solution[k] - 0.25);
    const DasExit exit = dasContinue(r.problem, r.state, r.arrays(), true);
    if (exit != DasExit::firstStep) continue;
    ++stopped;
    EXPECT_GE(r.q.objective(r.x.data()), value - 1e-10) << "the dual method's objective only grows";
    dasStepBack(r.problem, r.state, r.arrays());
    for (Integer i = 0; i < n; ++i) EXPECT_NEAR(r.x[i], solution[i], 1e-12);
    r.q.XU[k] = saved;
    r.q.XL[k] = std::min(saved, solution[k] + 0.25);
    ASSERT_EQ(r.continueNewQp(), DasExit::finished);
    if (r.state.INFO == 0) expectSameOptimum(r, r.q, "other child");
  }
  EXPECT_GT(stopped, 20);
}

}  // namespace
}  // namespace kevrog::test
