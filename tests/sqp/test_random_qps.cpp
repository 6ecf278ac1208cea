// Random strictly convex QPs posed to the SQP solver as nonlinear programs: the solver must end with
// IFAIL 0 at the optimum that the brute-force enumeration of active sets finds, and the multipliers it
// returns must have the signs of the KKT conditions. Neither oracle shares code with the solver.
#include <gtest/gtest.h>

#include <random>

#include "tests/support/kevro_caller.h"
#include "tests/support/qp_oracle.h"

namespace kevrog::test {
namespace {

MinlpProblem asNonlinearProgram(const QpData& q) {
  MinlpProblem p;
  p.name = "random QP";
  p.n = q.n;
  p.m = q.m;
  p.me = q.me;
  p.x0.assign(q.n, 0.0);
  p.xl = q.XL;
  p.xu = q.XU;
  p.f = [q](const std::vector<Real>& x) { return q.objective(x.data()); };
  p.df = [q](const std::vector<Real>& x, std::vector<Real>& d) {
    for (Integer i = 1; i <= q.n; ++i) {
      Real s = q.D[i - 1];
      for (Integer j = 1; j <= q.n; ++j) s += q.g(i, j) * x[j - 1];
      d[i - 1] = s;
    }
  };
  p.g = [q](const std::vector<Real>& x, std::vector<Real>& g) {
    for (Integer i = 1; i <= q.m; ++i) g[i - 1] = q.constraint(i, x.data());
  };
  p.dg = [q](const std::vector<Real>&, std::vector<std::vector<Real>>& d) {
    for (Integer i = 1; i <= q.m; ++i)
      for (Integer j = 1; j <= q.n; ++j) d[i - 1][j - 1] = q.a(i, j);
  };
  return p;
}

TEST(RandomQps, SolvedToTheEnumeratedOptimumWithKktMultipliers) {
  std::mt19937 rng(20261229);
  const QpShape shapes[] = {{2, 0, 2, true}, {3, 1, 2, true}, {4, 1, 3, true}, {3, 0, 4, true}};
  Integer solved = 0;
  for (const QpShape& shape : shapes) {
    for (int k = 0; k < 6; ++k) {
      const QpData q = randomQp(rng, shape);
      const BruteForceResult best = bruteForceQp(q);
      ASSERT_TRUE(best.feasible);
      KevroOptions o;
      o.acc = 1e-10;
      KevroCaller c(asNonlinearProgram(q), o);
      SCOPED_TRACE("n=" + std::to_string(shape.n) + " me=" + std::to_string(shape.me) +
                   " mi=" + std::to_string(shape.mi) + " instance " + std::to_string(k));
      ASSERT_EQ(c.run(), 0);
      EXPECT_TRUE(c.faults.empty());
      const std::vector<Real> x = c.point();
      EXPECT_NEAR(c.F, best.objective, 1e-7 * std::max(1.0, std::fabs(best.objective)));
      for (Integer i = 0; i < q.n; ++i) EXPECT_NEAR(x[i], best.x[i], 1e-5);
      EXPECT_EQ(violation(q, x.data(), 1e-8), "");
      // The multipliers returned are those of the subproblem whose step reached the best point (taken
      // with the point), so they solve the KKT conditions of that subproblem, not exactly those at the
      // point; their signs are right all the same.
      const KktReport kkt = kktResiduals(q, x.data(), c.U.data());
      EXPECT_LT(kkt.wrongSign, 1e-9);
      EXPECT_LT(kkt.infeasibility, 1e-9);
      ++solved;
    }
  }
  EXPECT_EQ(solved, 24);
}

}  // namespace
}  // namespace kevrog::test
