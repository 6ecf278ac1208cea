// The dense QP solver on random strictly convex QPs: the KKT conditions at the returned point and
// multipliers, and the optimum of a brute-force enumeration of active sets.
#include <gtest/gtest.h>

#include <random>

#include "tests/support/dz_runner.h"

namespace kevrog::test {
namespace {

TEST(DzRandom, SatisfiesKktConditions) {
  std::mt19937 rng(20261221);
  // Sizes run 1 to 10 one by one, then 17, 24 and so on up to 59.
  for (Integer n = 1; n <= 60; n += (n < 10 ? 1 : 7)) {
    for (int trial = 0; trial < 4; ++trial) {
      // At most n - 1 equalities, so they cannot use up all the freedom in x; n = 1 gets none.
      const Integer me = std::min<Integer>(n - 1, trial);
      // Trial 3 swaps the finite box for bounds of +-1e10, which the complementarity residual
      // skips.
      const QpShape shape{n, me, n / 2 + trial, trial != 3};
      const QpData q = randomQp(rng, shape);
      // The same QP is solved from its Cholesky factor (0) and from the Hessian itself (1).
      for (Integer mode : {0, 1}) {
        DzOptions options;
        options.mode = mode;
        const DzRun run = runDz(q, options);
        ASSERT_EQ(run.ifail, 0) << "n=" << n << " trial=" << trial << " mode=" << mode;
        const KktReport kkt = kktResiduals(q, run.x.data(), run.u.data());
        EXPECT_LT(kkt.stationarity, 1e-10) << "n=" << n << " trial=" << trial;
        EXPECT_LT(kkt.infeasibility, 1e-10) << "n=" << n << " trial=" << trial;
        EXPECT_LT(kkt.wrongSign, 1e-12) << "n=" << n << " trial=" << trial;
        EXPECT_LT(kkt.complementarity, 1e-10) << "n=" << n << " trial=" << trial;
      }
    }
  }
}

TEST(DzRandom, MatchesBruteForceOptimum) {
  std::mt19937 rng(7);
  int solved = 0;
  for (int trial = 0; trial < 60; ++trial) {
    // Small sizes keep the enumeration cheap: n = 4 with 3 inequalities gives 3 + 8 = 11
    // candidates, hence 2048 subsets.
    const Integer n = 1 + trial % 4;
    const QpShape shape{n, std::min<Integer>(trial % 2, n - 1), 1 + trial % 3, true};
    const QpData q = randomQp(rng, shape);
    const BruteForceResult oracle = bruteForceQp(q);
    ASSERT_TRUE(oracle.feasible);
    const DzRun run = runDz(q);
    ASSERT_EQ(run.ifail, 0) << "trial " << trial;
    const Real f = q.objective(run.x.data());
    EXPECT_NEAR(f, oracle.objective, 1e-9 * (1.0 + std::fabs(oracle.objective))) << "trial " << trial;
    // Strict convexity makes the minimiser unique, so the points can be compared as well as the
    // objectives.
    for (Integer i = 0; i < n; ++i) EXPECT_NEAR(run.x[i], oracle.x[i], 1e-7) << "trial " << trial;
    ++solved;
  }
  EXPECT_EQ(solved, 60);
}

}  // namespace
}  // namespace kevrog::test
