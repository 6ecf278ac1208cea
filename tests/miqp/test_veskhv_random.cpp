// The mixed-integer QP solver against brute-force enumeration of the integer assignments, with every
// branching rule and search strategy and several restart periods.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/support/vesk_runner.h"

namespace kevrog::test {
namespace {

// One option set that is run on every trial's QP. The name only labels failure messages, and
// iotpns goes to the solver unchanged.
struct Setting {
  const char* name;
  std::array<Integer, 6> iotpns;
};

const Setting kSettings[] = {
    {"estimates (the SQP solver's setting)", {1, 1, 2000, 1000, 1, 0}},
    {"estimates, fresh start every cycle", {1, 1, 2000, 1, 1, 0}},
    {"estimates, fresh start every third cycle", {1, 1, 2000, 3, 1, 0}},
    {"estimates, never a periodic fresh start", {1, 1, 2000, 0, 1, 0}},
    {"best first without estimates", {1, 1, 2000, 1000, 0, 0}},
    {"least fractional with estimates", {2, 1, 2000, 1000, 1, 0}},
    {"family first with saved active sets", {1, 2, 2000, 1000, 0, 0}},
    {"family first, least fractional", {2, 2, 2000, 7, 0, 0}},
    {"depth first with the child order estimate", {1, 3, 2000, 1000, 0, 1}},
    {"depth first without it", {1, 3, 2000, 1000, 0, 0}},
};

// A random convex MIQP: up to 8 variables, of which 1 to 4 integer with ranges of a few whole values.
QpData randomMiqp(std::mt19937& rng, Integer trial, std::vector<Integer>& ind) {
  const Integer n = 2 + trial % 7;
  // Trial 0 gives n = 2 and ni = 1, trial 3 gives n = 5 and ni = 4. Taking the minimum with n
  // keeps ni from exceeding the variables there are.
  const Integer ni = 1 + trial % std::min<Integer>(4, n);
  QpData q = randomQp(rng, {n, trial % 3 == 0 ? 1 : 0, 1 + trial % 3, true});
  ind.clear();
  std::vector<Integer> order(n);
  for (Integer i = 0; i < n; ++i) order[i] = i + 1;
  std::shuffle(order.begin(), order.end(), rng);
  for (Integer i = 0; i < ni; ++i) {
    // Entries of ind are 1-based, so array accesses subtract 1.
    const Integer k = order[i];
    ind.push_back(k);
    // Both bounds become whole numbers 2 to 4 apart, so a variable has at most 5 values and the
    // enumeration at most 625 assignments. With XL = -0.4 and trial 1 the range is -2 to 1.
    q.XL[k - 1] = std::floor(q.XL[k - 1]) - 1.0;
    q.XU[k - 1] = q.XL[k - 1] + 2.0 + static_cast<Real>(trial % 3);
  }
  for (Real& d : q.D) d *= 2.0;
  return q;
}

TEST(VeskhvRandom, MatchesBruteForce) {
  std::mt19937 rng(424242);
  int feasible = 0, infeasible = 0;
  Integer relaxations = 0;
  for (Integer trial = 0; trial < 200; ++trial) {
    std::vector<Integer> ind;
    const QpData q = randomMiqp(rng, trial, ind);
    const IntegerOptimum oracle = bruteForceMiqp(q, ind);
    (oracle.feasible ? feasible : infeasible)++;
    // Without an integer solution: -3 when already the relaxation has no solution, else -1.
    const Integer noSolution = runDz(q).ifail == 0 ? -1 : -3;
    for (const Setting& s : kSettings) {
      VeskOptions o;
      o.iotpns = s.iotpns;
      const VeskRun r = runVeskhv(q, ind, o);
      if (!oracle.feasible) {
        EXPECT_EQ(r.ifail, noSolution) << s.name << ", trial " << trial;
        continue;
      }
      // A fatal check, because the comparisons below need a solution.
      ASSERT_EQ(r.ifail, 0) << s.name << ", trial " << trial;
      EXPECT_NEAR(r.f, oracle.objective, 1e-8 * (1.0 + std::fabs(oracle.objective)))
          << s.name << ", trial " << trial;
      // Recomputing the objective at the returned x shows that x and F belong together.
      EXPECT_NEAR(q.objective(r.x.data()), r.f, 1e-8 * (1.0 + std::fabs(r.f))) << s.name;
      for (Integer k : ind)
        EXPECT_NEAR(r.x[k - 1], std::round(r.x[k - 1]), 1e-9) << s.name << ", trial " << trial;
      // Only feasibility is tested, since an integer optimum need not be stationary for the QP
      // with its original bounds.
      EXPECT_LT(kktResiduals(q, r.x.data(), r.u.data()).infeasibility, 1e-9) << s.name << ", trial " << trial;
      EXPECT_GE(r.iw[0], 1) << "relaxations solved";
      relaxations += r.iw[0];
      EXPECT_LE(r.rw[0], r.f + 1e-12) << "the least relaxation value bounds the optimum";
      // With relaxation values 3.2 and 4.1 the minimum stays 0, still a valid lower bound.
      EXPECT_LE(r.rw[0], 0.0) << "FMIN starts at 0";
      EXPECT_EQ(r.iprint, 0) << "the driver silences the caller's print switch";
    }
  }
  EXPECT_GT(feasible, 50);
  EXPECT_GT(infeasible, 0);
  // Only feasible trials add to the sum, once per setting, so this asks for more than 5
  // relaxations per run on average. The 10 must match the number of rows in kSettings.
  EXPECT_GT(relaxations, 5 * feasible * 10) << "the searches branch";
}

}  // namespace
}  // namespace kevrog::test
