// Evaluation of a solved node: integrality, the incumbent, fathoming and the branching variable.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/output.h"
#include "tests/bnb/holva_fixture.h"

namespace kevrog::testing {
namespace {

TEST(HolvaEvaluation, BranchingRulesAndTheirTies) {
  struct Case {
    Integer BR;
    std::vector<Real> y;
    std::vector<Integer> prior;
    Integer expected;
  };
  const Case cases[] = {
      {1, {0.5, 1.5, 2.25}, {1, 1, 1}, 2},  // equal distance: the higher index
      {1, {0.25, 0.75, 2.0}, {1, 1, 1}, 2},
      {1, {0.3, 2.0, 1.6}, {1, 1, 1}, 3},
      {2, {0.25, 1.75, 2.5}, {1, 1, 1}, 2},  // equal least distance: the higher index
      {2, {0.5, 2.0, 1.5}, {1, 1, 1}, 3},
      {3, {0.5, 1.0, 2.5}, {1, 1, 1}, 3},  // equal priorities: the highest fractional index
      {3, {0.5, 0.5, 0.5}, {1, 3, 2}, 2},
      {3, {1.0, 0.5, 0.5}, {5, 1, 2}, 3},  // an integral variable is never chosen
  };
  for (const Case& c : cases) {
    ScriptedHolva h({0.0, 0.0, 0.0}, {3.0, 3.0, 3.0});
    h.BR = c.BR;
    h.PRIOR = c.prior;
    h.evaluate(c.y, 1.0, true, 1);
    EXPECT_EQ(h.IFAIL, 1);
    EXPECT_EQ(h.IBRVAR, c.expected) << "BR " << c.BR << " y " << c.y[0] << " " << c.y[1] << " " << c.y[2];
    EXPECT_EQ(h.nodeReal(1, bnb::kBRVAL), c.y[c.expected - 1]);
  }
}

// Root (0.5, 0.5) at value 0 branched on variable 2; its left son (1, 0) becomes the incumbent at
// value 1 and the right son is created next in the slot the left son gave back.
ScriptedHolva withIncumbent() {
  ScriptedHolva h({0.0, 0.0}, {3.0, 3.0});
  h.evaluate({0.5, 0.5}, 0.0);
  h.evaluate({1.0, 0.0}, 1.0);
  return h;
}

TEST(HolvaEvaluation, ABrotherReusesTheIndexOfADeletedSon) {
  ScriptedHolva h = withIncumbent();
  EXPECT_EQ(h.IFAIL, 1);
  EXPECT_EQ(h.FBEST(), 1.0);
  EXPECT_EQ(h.ICNODE(), 2);
  EXPECT_EQ(h.ICASE, 2);
  EXPECT_EQ(h.STATUS(1), 1);  // both of the root's slots are used
  EXPECT_EQ(h.node(1, bnb::kLSON), -1);
  EXPECT_EQ(h.node(1, bnb::kRSON), 2);
  EXPECT_EQ(h.YL, (std::vector<Real>{0.0, 1.0}));
  EXPECT_EQ(h.YU, (std::vector<Real>{3.0, 3.0}));
}

TEST(HolvaEvaluation, OutcomesOfTheRightSonAgainstTheIncumbent) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  struct Case {
    const char* label;
    std::vector<Real> y;
    Real f;
    bool feasible;
    bool lint, lbest, lfath, kept;
    Real fbest;
  };
  const Case cases[] = {
      {"infeasible and integral", {1.0, 1.0}, 0.0, false, true, false, false, false, 1.0},
      {"worse and integral", {1.0, 1.0}, 1.5, true, true, false, true, false, 1.0},
      {"value not a number", {0.5, 1.5}, nan, true, false, false, true, false, 1.0},
      {"equal and integral: new incumbent", {2.0, 1.0}, 1.0, true, true, true, false, false, 1.0},
      {"better and integral", {0.0, 1.0}, 0.5, true, true, true, false, false, 0.5},
      {"equal and fractional stays open", {0.5, 1.0}, 1.0, true, false, false, false, true, 1.0},
  };
  for (const Case& c : cases) {
    ScriptedHolva h = withIncumbent();
    h.evaluate(c.y, c.f, c.feasible, 1);
    EXPECT_EQ(h.IFAIL, 1) << c.label;
    EXPECT_EQ(isTrue(h.LINT), c.lint) << c.label;
    EXPECT_EQ(isTrue(h.LBEST), c.lbest) << c.label;
    EXPECT_EQ(isTrue(h.LFATH), c.lfath) << c.label;
    EXPECT_EQ(h.FBEST(), c.fbest) << c.label;
    EXPECT_EQ(h.NSUBPR(), 3) << c.label;
    if (c.kept) {
      EXPECT_EQ(h.ICNODE(), h.NHIGH()) << c.label;
      EXPECT_EQ(h.IBRVAR, 1) << c.label;
      EXPECT_EQ(h.NFREE(), 2) << c.label;
    } else {
      EXPECT_EQ(h.ICNODE(), h.NHIGH() + 1) << c.label;
      EXPECT_EQ(h.node(1, bnb::kRSON), -1) << c.label;
      EXPECT_EQ(h.NFREE(), 0) << c.label;
    }
    if (c.lbest) {
      EXPECT_EQ(h.rw[h.at.YBEST - 1], c.y[0]) << c.label;
      EXPECT_EQ(h.rw[h.at.YBEST], c.y[1]) << c.label;
    } else {
      EXPECT_EQ(h.rw[h.at.YBEST - 1], 1.0) << c.label;
    }
  }
}

TEST(HolvaEvaluation, ARootAboveTheStartBoundIsDeletedAndTheSearchEnds) {
  ScriptedHolva h({0.0}, {3.0});
  h.evaluate({0.5}, 2.0e30);
  EXPECT_EQ(h.IFAIL, -1);
  EXPECT_TRUE(isTrue(h.LFATH));
  EXPECT_EQ(h.STATUS(1), 2);
  EXPECT_EQ(h.NHIGH(), 0);
  EXPECT_EQ(h.NNEXT(), 1);
  EXPECT_EQ(h.NFREE(), 0);

  ScriptedHolva g({0.0}, {3.0});
  g.evaluate({0.5}, 2.0e30, true, 1);
  EXPECT_EQ(g.IFAIL, 1);
  g.tag(2, 2.0e30, 0.0, 0);
  EXPECT_EQ(g.IFAIL, -1);
}

TEST(HolvaEvaluation, FathomingClosesFreeNodesThatCannotImprove) {
  // Root 0 -> left son 2 (value 1, open) -> right son 3 of the root (value 0.5, open) -> its right
  // son 4, integral at 0.5: node 2 (no son yet) and node 3 (its only son just deleted) are fathomed.
  ScriptedHolva h({0.0, 0.0}, {3.0, 3.0});
  h.evaluate({0.5, 0.5}, 0.0);
  h.evaluate({0.5, 0.0}, 1.0);
  EXPECT_EQ(h.ICNODE(), 3);
  EXPECT_EQ(h.ICASE, 2);
  h.evaluate({0.5, 1.0}, 0.5);
  EXPECT_EQ(h.ICNODE(), 4);
  EXPECT_EQ(h.ICASE, 1);
  EXPECT_EQ(h.node(3, bnb::kRSON), 4);  // both slots open: the right son comes first
  EXPECT_EQ(h.NFREE(), 5);
  h.evaluate({1.0, 1.0}, 0.5, true, 1);
  EXPECT_TRUE(isTrue(h.LBEST));
  EXPECT_EQ(h.STATUS(2), -1);
  EXPECT_EQ(h.STATUS(3), -1);
  EXPECT_EQ(h.NFREE(), 0);  // 5 - 2 (deletion) - 2 (node 2) - 1 (node 3)

  // Without LFULL the fathomed nodes stay marked free and keep their slots counted.
  ScriptedHolva g({0.0, 0.0}, {3.0, 3.0});
  g.LFULL = kFalse;
  g.evaluate({0.5, 0.5}, 0.0);
  g.SK = 3;  // keep the search going without the best-first scan
  g.evaluate({0.5, 0.0}, 1.0);
  EXPECT_EQ(g.ICNODE(), 3);
  g.evaluate({1.0, 0.0}, 1.0, true, 1);
  EXPECT_TRUE(isTrue(g.LBEST));
  EXPECT_EQ(g.STATUS(1), 2);  // value 0 is below the incumbent's
  EXPECT_EQ(g.STATUS(2), -2);
  EXPECT_EQ(g.NFREE(), 2);
}

}  // namespace
}  // namespace kevrog::testing
