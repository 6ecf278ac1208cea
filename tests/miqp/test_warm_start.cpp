// The warm start of the node QPs saves work: a search whose sons continue from their father's final
// QP state needs clearly fewer QP iterations than the same search with a fresh start in every cycle,
// and finds the same optimum.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/support/vesk_runner.h"

namespace kevrog::test {
namespace {

// A convex MIQP with many integer variables over ranges of several whole values, so that the trees
// are deep and most nodes are sons of the node solved just before them.
QpData branchyMiqp(std::mt19937& rng, Integer trial, std::vector<Integer>& ind) {
  const Integer n = 12 + trial % 5;
  QpData q = randomQp(rng, {n, 0, 4 + trial % 4, true});
  ind.clear();
  for (Integer k = 1; k <= n; ++k) {
    if (k % 3 == 0) continue;
    ind.push_back(k);
    q.XL[k - 1] = -4.0;
    q.XU[k - 1] = 4.0;
  }
  for (Real& d : q.D) d *= 5.0;
  return q;
}

TEST(VeskWarmStart, SavesQpIterationsAgainstAFreshStartEveryCycle) {
  // The same search with the fresh-start period at 1000 (warm) and at 1 (fresh every cycle). Best
  // first hands out a son of the node just solved only part of the time, and its child estimates run
  // warm in both searches, so the saving is smaller there than where sons follow one another.
  struct Pair {
    const char* name;
    std::array<Integer, 6> warm, fresh;
    double mostWarmPerFresh;
  };
  const Pair pairs[] = {
      {"both children estimated", {1, 1, 20000, 1000, 1, 0}, {1, 1, 20000, 1, 1, 0}, 0.9},
      {"warm from saved active sets", {1, 2, 20000, 1000, 0, 0}, {1, 2, 20000, 1, 0, 0}, 0.6},
      {"depth first", {1, 3, 20000, 1000, 0, 0}, {1, 3, 20000, 1, 0, 0}, 0.6},
      {"depth first, child order", {1, 3, 20000, 1000, 0, 1}, {1, 3, 20000, 1, 0, 1}, 0.6},
  };
  for (const Pair& p : pairs) {
    std::mt19937 rng(2024);
    SearchWork warm, fresh;
    Integer solved = 0;
    for (Integer trial = 0; trial < 30; ++trial) {
      std::vector<Integer> ind;
      const QpData q = branchyMiqp(rng, trial, ind);
      VeskOptions o;
      o.iotpns = p.warm;
      const VeskRun w = runVeskhv(q, ind, o, &warm);
      o.iotpns = p.fresh;
      const VeskRun f = runVeskhv(q, ind, o, &fresh);
      ASSERT_EQ(w.ifail, f.ifail) << p.name << ", trial " << trial;
      if (w.ifail != 0) continue;
      EXPECT_NEAR(w.f, f.f, 1e-8 * (1.0 + std::fabs(f.f))) << p.name << ", trial " << trial;
      ++solved;
    }
    EXPECT_GE(solved, 20) << p.name;
    EXPECT_GT(fresh.qpIterations, 1000) << p.name << ": the searches branch";
    EXPECT_LT(warm.qpIterations, p.mostWarmPerFresh * fresh.qpIterations)
        << p.name << ": warm " << warm.qpIterations << ", fresh " << fresh.qpIterations;
  }
}

}  // namespace
}  // namespace kevrog::test
