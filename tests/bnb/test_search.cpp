// Complete searches by the scripted caller, compared with enumeration of the integer points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/bnb/search_harness.h"

namespace kevrog::testing {
namespace {

// Runs whole searches on small random problems and uses the enumeration of all integer points as
// the oracle. Each strategy is paired with the calling protocols listed below, and every pair goes
// through the same harness, which returns the result along with any violations it noticed. One
// shared check first decides from the relaxation and the enumeration how a search has to end, then
// compares code, value and point. The capacity test reuses that check for searches that finish
// before the tree is full, and the last tests fix special roots by hand.
struct Combination {
  Integer SK;
  Protocol protocol;
};

// Every strategy with every protocol that it allows: depth first takes its side from a tag only under
// CTRL 3, so it runs with CTRL 0 or with CTRL 3 after every evaluation.
const Combination kCombinations[] = {
    {1, Protocol::ctrl0},       {1, Protocol::estimates}, {1, Protocol::parentValue},
    {1, Protocol::tagOnly},     {2, Protocol::ctrl0},     {2, Protocol::estimates},
    {2, Protocol::parentValue}, {2, Protocol::tagOnly},   {3, Protocol::ctrl0},
    {3, Protocol::tagOnly},     {4, Protocol::ctrl0},     {4, Protocol::estimates},
    {4, Protocol::parentValue}, {4, Protocol::tagOnly},
};

const char* protocolName(Protocol p) {
  switch (p) {
    case Protocol::ctrl0:
      return "ctrl0";
    case Protocol::estimates:
      return "estimates";
    case Protocol::parentValue:
      return "parentValue";
    case Protocol::tagOnly:
      return "tagOnly";
  }
  // Reached only by a value outside the enumerators. Leaving out a default label lets the compiler
  // warn when a new protocol has no name.
  return "?";
}

bool isIntegerPointOf(const Problem& p, const std::vector<Real>& y, Real tol) {
  Real sum = 0.0;
  for (Integer i = 0; i < p.n(); ++i) {
    const Real r = std::round(y[i]);
    // The distance is measured on the raw value, but bounds and sum use the rounded one. A value
    // of 2.9999999999 with upper bound 3 is thus judged as exactly 3.
    if (std::fabs(y[i] - r) > tol || r < p.lower[i] || r > p.upper[i]) return false;
    sum += r;
  }
  return p.sumLow <= sum && sum <= p.sumHigh;
}

// What a finished search must show, with the enumeration as the oracle.
enum class Outcome { rootInfeasible, rootIntegral, optimal, noSolution };

Outcome expectSolved(const Problem& p, const SearchResult& r, const std::string& label) {
  EXPECT_TRUE(r.violations.empty()) << label << ": " << (r.violations.empty() ? "" : r.violations.front());
  const Relaxation root = solveRelaxation(p, p.lower.data(), p.upper.data());
  const Enumeration all = enumerate(p);
  // Tested before the enumeration, because an infeasible relaxation leaves no integer points
  // either. Both tests would then hold, but the engine reports -3 for the root and -1 only for a
  // search that found nothing.
  if (!root.feasible) {
    EXPECT_EQ(r.ifail, -3) << label;
    EXPECT_FALSE(r.incumbent) << label;
    return Outcome::rootInfeasible;
  }
  if (!all.feasible) {
    EXPECT_EQ(r.ifail, -1) << label;
    EXPECT_FALSE(r.incumbent) << label;
    return Outcome::noSolution;
  }
  EXPECT_EQ(r.ifail, 0) << label;
  EXPECT_TRUE(r.incumbent) << label;
  // EXPECT does not stop the function, so this return keeps the checks below from reading a point
  // that was never stored.
  if (!r.incumbent) return Outcome::optimal;
  // The tolerance grows with the value: for a minimum of 99 it is 1e-7, and near zero it stays at
  // 1e-9.
  EXPECT_NEAR(r.incumbentF, all.fmin, 1e-9 * (1.0 + std::fabs(all.fmin))) << label;
  EXPECT_TRUE(isIntegerPointOf(p, r.incumbentY, 1e-9)) << label;
  EXPECT_NEAR(p.objective(r.incumbentY.data()), r.incumbentF, 1e-9 * (1.0 + std::fabs(r.incumbentF)))
      << label;
  // An integral root ends the search in its first call without an incumbent being stored in the
  // work arrays, so the comparisons with FBEST and YBEST below do not apply.
  if (r.calls == 1) return Outcome::rootIntegral;
  // Compared exactly, since the stored value has to be the very one that was handed in and not a
  // recomputed one.
  EXPECT_EQ(r.FBEST, r.incumbentF) << label;
  EXPECT_EQ(r.YBEST, r.incumbentY) << label;
  EXPECT_EQ(r.NSUBPR, r.evaluations) << label;
  // Only a search that ends while selecting has to hand the best point back in Y; after other ends
  // Y is not checked.
  if (r.endedInSelection) {
    EXPECT_EQ(r.Y, r.YBEST) << label;
  }
  return Outcome::optimal;
}

TEST(HolvaSearch, EveryRuleStrategyAndProtocolFindsTheEnumeratedOptimum) {
  int outcomes[4] = {0, 0, 0, 0};
  for (Integer br = 1; br <= 3; ++br) {
    for (const Combination& c : kCombinations) {
      // Three rules, 14 combinations and 80 seeds make 3360 searches. The seed fixes the problem,
      // so every rule and strategy meets the same 80 problems.
      for (std::uint32_t seed = 1; seed <= 80; ++seed) {
        const Problem p = randomProblem(seed);
        SearchOptions o;
        o.BR = br;
        o.SK = c.SK;
        o.protocol = c.protocol;
        o.seed = seed;
        const SearchResult r = runSearch(p, o);
        const std::string label = "BR " + std::to_string(br) + " SK " + std::to_string(c.SK) + " " +
                                  protocolName(c.protocol) + " seed " + std::to_string(seed);
        // The enumerator serves as the index, so the array needs one place for each outcome.
        ++outcomes[static_cast<int>(expectSolved(p, r, label))];
        // Stops at the first failing search, whose label names the rule, strategy, protocol and
        // seed needed to repeat it.
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
  // The problems cover every way a search can end.
  for (int count : outcomes) EXPECT_GT(count, 0);
}

TEST(HolvaSearch, CapacityEndsWithAndWithoutAnIncumbent) {
  int withIncumbent = 0;
  int without = 0;
  for (Integer maxnds : {1, 2, 3, 5, 8}) {
    for (const Combination& c : kCombinations) {
      for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const Problem p = randomProblem(seed);
        SearchOptions o;
        o.SK = c.SK;
        o.protocol = c.protocol;
        o.MAXNDS = maxnds;
        o.seed = seed;
        const SearchResult r = runSearch(p, o);
        const std::string label = "MAXNDS " + std::to_string(maxnds) + " SK " + std::to_string(c.SK) + " " +
                                  protocolName(c.protocol) + " seed " + std::to_string(seed);
        // Holds however the search ends: no node number may pass the capacity, or records would be
        // written beyond the arrays.
        EXPECT_LE(r.maxHigh, maxnds) << label;
        if (r.ifail == 2) {
          ++withIncumbent;
          EXPECT_TRUE(r.violations.empty()) << label;
          EXPECT_TRUE(r.incumbent) << label;
          EXPECT_EQ(r.Y, r.YBEST) << label;
          EXPECT_EQ(r.F, r.FBEST) << label;
          EXPECT_EQ(r.FBEST, r.incumbentF) << label;
          // The next node to be given out lies one past the capacity, which is the sign of a full
          // tree.
          EXPECT_EQ(r.NNEXT, maxnds + 1) << label;
          // A stopped search may miss the optimum, so its value is only bounded from below: an
          // integer point cannot beat the enumerated minimum.
          EXPECT_GE(r.F, enumerate(p).fmin - 1e-9) << label;
          EXPECT_TRUE(isIntegerPointOf(p, r.Y, 1e-9)) << label;
        } else if (r.ifail == -2) {
          ++without;
          EXPECT_TRUE(r.violations.empty()) << label;
          EXPECT_FALSE(r.incumbent) << label;
          EXPECT_EQ(r.NNEXT, maxnds + 1) << label;
        } else {
          // Some problems finish even in a small tree, and these have to meet the same demands as
          // a search with ample room.
          expectSolved(p, r, label);
        }
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
  // Both counters must have moved; otherwise the branches above could pass without a single case.
  EXPECT_GT(withIncumbent, 0);
  EXPECT_GT(without, 0);
}

// One variable with a fractional relaxation in [0, 4]: the root is branched at 1.6.
Problem fractionalRoot() {
  Problem p;
  p.weight = {1.0};
  p.centre = {1.6};
  p.lower = {0.0};
  p.upper = {4.0};
  p.prior = {1};
  return p;
}

TEST(HolvaSearch, SpecialRoots) {
  for (Protocol protocol : {Protocol::ctrl0, Protocol::estimates}) {
    SearchOptions o;
    o.protocol = protocol;

    Problem infeasible = fractionalRoot();
    // The variable lies in [0, 4], so no sum can be at most -1 and the relaxation itself fails.
    infeasible.sumHigh = -1.0;
    SearchResult r = runSearch(infeasible, o);
    EXPECT_EQ(r.ifail, -3);
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.incumbent);

    Problem integral = fractionalRoot();
    // The minimiser moves to a whole number within the bounds, so the first evaluation is already
    // integral.
    integral.centre = {3.0};
    r = runSearch(integral, o);
    EXPECT_EQ(r.ifail, 0);
    EXPECT_EQ(r.calls, 1);
    EXPECT_TRUE(r.incumbent);
    EXPECT_EQ(r.incumbentY, std::vector<Real>{3.0});
    EXPECT_EQ(r.FBEST, 1.0e30);  // no incumbent is stored for an integral root
    EXPECT_EQ(r.NSUBPR, 0);

    // MAXNDS = 1: the root stays open and the first creation finds the tree full.
    o.MAXNDS = 1;
    r = runSearch(fractionalRoot(), o);
    EXPECT_EQ(r.ifail, -2);
    EXPECT_EQ(r.NSUBPR, 1);
    // With CTRL 0 the evaluating call goes on to the creation and finds the tree full itself. With
    // estimates the creation waits for a second call.
    EXPECT_EQ(r.calls, protocol == Protocol::ctrl0 ? 1 : 2);
  }
}

TEST(HolvaSearch, WithoutFullSearchBestFirstEndsAfterTheRootsFirstSon) {
  for (Integer sk : {1, 4}) {
    SearchOptions o;
    o.SK = sk;
    o.LFULL = false;
    const SearchResult r = runSearch(fractionalRoot(), o);
    // The root and its left son are the only subproblems. The right son, which would start at 2,
    // is not created.
    EXPECT_EQ(r.NSUBPR, 2);
    EXPECT_TRUE(r.violations.empty());
    // The root's left son [0, 1] has its integral minimiser 1: an incumbent, so IFAIL 0.
    EXPECT_EQ(r.ifail, 0);
    EXPECT_EQ(r.incumbentY, std::vector<Real>{1.0});
  }
}

}  // namespace
}  // namespace kevrog::testing
