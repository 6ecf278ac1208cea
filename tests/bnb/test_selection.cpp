// Node selection and creation: strategies, tags, the side of each son, and the cases the engine
// refuses.
#include <gtest/gtest.h>

#include <string>

#include "common/output.h"
#include "tests/bnb/holva_fixture.h"

namespace kevrog::testing {
namespace {

constexpr Integer kUnit = 42;

void expectBox(const ScriptedHolva& h, std::vector<Real> yl, std::vector<Real> yu, const std::string& label) {
  EXPECT_EQ(h.YL, yl) << label;
  EXPECT_EQ(h.YU, yu) << label;
}

TEST(HolvaSelection, TagsGiveOneSonOnEachSideAndTheWorseEstimateAsTheNewValue) {
  ScriptedHolva h({0.0, 0.0}, {3.0, 3.0});
  h.evaluate({0.5, 2.0}, 0.0, true, 1);
  h.tag(2, 1.0, 10.0, 0);
  EXPECT_EQ(h.nodeReal(1, bnb::kNVALUE), 10.0);  // the root stands for its other son now
  EXPECT_EQ(h.node(1, bnb::kEXDIR), 1);
  expectBox(h, {0.0, 0.0}, {0.0, 3.0}, "root's left son");

  h.evaluate({0.0, 1.5}, 2.0, true, 1);
  h.tag(2, 3.0, 5.0, 1);
  // Chosen at 3.0 (below the root's 10.0): its right son first, its value becomes 5.0, its tag 0.
  EXPECT_EQ(h.ICNODE(), 3);
  EXPECT_EQ(h.ICASE, 1);
  EXPECT_EQ(h.node(2, bnb::kRSON), 3);
  EXPECT_EQ(h.nodeReal(2, bnb::kNVALUE), 5.0);
  EXPECT_EQ(h.node(2, bnb::kEXDIR), 0);
  expectBox(h, {0.0, 2.0}, {0.0, 3.0}, "right son of node 2");

  h.evaluate({0.0, 2.0}, 0.0, false, 1);
  h.tag(2, 0.0, 0.0, 0);
  // Chosen again at 5.0: the left son, in the slot the deleted right son gave back; the tag is 1 again.
  EXPECT_EQ(h.ICNODE(), 3);
  EXPECT_EQ(h.ICASE, 2);
  EXPECT_EQ(h.node(2, bnb::kLSON), 3);
  EXPECT_EQ(h.STATUS(2), 1);
  EXPECT_EQ(h.node(2, bnb::kEXDIR), 1);
  expectBox(h, {0.0, 0.0}, {0.0, 1.0}, "left son of node 2");
}

TEST(HolvaSelection, BestFirstTakesTheHighestIndexAmongEqualValues) {
  ScriptedHolva h({0.0, 0.0}, {3.0, 3.0});
  h.evaluate({0.5, 0.5}, 0.0);
  h.evaluate({0.5, 0.0}, 1.0);  // node 2, open at 1.0; the root (0.0) gets its right son 3
  EXPECT_EQ(h.ICNODE(), 3);
  h.evaluate({0.5, 1.0}, 1.0);  // node 3, open at 1.0 like node 2: node 3 wins the tie
  EXPECT_EQ(h.ICNODE(), 4);
  EXPECT_EQ(h.node(4, bnb::kFATHER), 3);
  EXPECT_EQ(h.ICASE, 1);
}

TEST(HolvaSelection, NodesValuedAtTheStartBoundAreNeverChosen) {
  ScriptedHolva h({0.0}, {3.0});
  h.evaluate({1.5}, 0.0, true, 1);
  h.tag(2, 0.0, 2.0e30, 0);  // the root's other son is worthless
  h.evaluate({1.0}, 0.0, false, 1);
  h.tag(2, 0.0, 0.0, 0);
  EXPECT_EQ(h.NFREE(), 1);
  EXPECT_EQ(h.IFAIL, -1);
}

TEST(HolvaSelection, SelectionEndPutsTheIncumbentInYButLeavesF) {
  // Without LFULL the fathomed root keeps its open slot counted, so the end comes from selection.
  ScriptedHolva h({0.0}, {3.0});
  h.LFULL = kFalse;
  h.evaluate({1.5}, 0.0, true, 1);
  h.tag(2, 0.0, 2.0e30, 0);
  h.evaluate({1.0}, 4.0, true, 1);  // the left son is integral: an incumbent at 4.0
  EXPECT_TRUE(isTrue(h.LBEST));
  h.Y = {0.3};
  h.F = 9.0;
  h.tag(2, 9.0, 0.0, 0);
  EXPECT_EQ(h.IFAIL, 0);
  EXPECT_EQ(h.Y, std::vector<Real>{1.0});
  EXPECT_EQ(h.F, 9.0);
}

TEST(HolvaSelection, FamilyFirstCompletesTheFatherThenGoesDownTheBetterSon) {
  ScriptedHolva h({0.0, 0.0}, {3.0, 3.0});
  h.SK = 2;
  struct Step {
    std::vector<Real> y;
    Real f;
    Integer icase;
    std::vector<Real> yl, yu;
  };
  const Step steps[] = {
      {{0.5, 1.5}, 0.0, 1, {0.0, 0.0}, {3.0, 1.0}},  // root rule: left son 2
      {{1.5, 1.0}, 0.0, 2, {0.0, 2.0}, {3.0, 3.0}},  // its brother 3
      {{0.5, 2.0}, 1.0, 3, {0.0, 0.0}, {1.0, 1.0}},  // both open, node 2 smaller: its left son 4
      {{1.0, 0.5}, 2.0, 2, {2.0, 0.0}, {3.0, 1.0}},  // complete node 2: son 5
      {{2.0, 0.5}, 3.0, 3, {0.0, 0.0}, {1.0, 0.0}},  // node 4 smaller than 5: its left son 6
  };
  int k = 0;
  for (const Step& s : steps) {
    h.evaluate(s.y, s.f);
    const std::string label = "step " + std::to_string(++k);
    EXPECT_EQ(h.IFAIL, 1) << label;
    EXPECT_EQ(h.ICASE, s.icase) << label;
    expectBox(h, s.yl, s.yu, label);
  }
  // Node 6 is integral at 2.0 and fathoms its father 4 (value 2.0, right slot still open) and node 5.
  // The closed father keeps its missing slot closed: the search goes on at node 3, the only free one.
  h.evaluate({1.0, 0.0}, 2.0);
  EXPECT_EQ(h.IFAIL, 1);
  EXPECT_EQ(h.STATUS(4), -1);
  EXPECT_EQ(h.STATUS(5), -1);
  EXPECT_EQ(h.ICASE, 0);
  EXPECT_EQ(h.ICNODE(), 6);
  EXPECT_EQ(h.node(6, bnb::kFATHER), 3);
  EXPECT_EQ(h.node(4, bnb::kRSON), 0);
  EXPECT_EQ(h.NFREE(), 3);
  expectBox(h, {1.0, 2.0}, {3.0, 3.0}, "right son of node 3");
}

TEST(HolvaSelection, DepthFirstDivesWhileTheNodeSurvives) {
  for (Integer ctrl : {0, 3}) {
    ScriptedHolva h({0.0, 0.0}, {3.0, 3.0});
    h.SK = 3;
    const Integer evaluate = ctrl == 0 ? 0 : 1;
    h.evaluate({0.5, 0.5}, 0.0, true, evaluate);
    if (ctrl == 3) h.tag(3, 0.0, 0.0, 0);
    EXPECT_EQ(h.ICNODE(), 2);
    h.evaluate({0.5, 0.0}, 1.0, true, evaluate);
    if (ctrl == 3) h.tag(3, 0.0, 0.0, 1);
    // Into node 2's son: the left one under CTRL 0, the tagged side under CTRL 3.
    EXPECT_EQ(h.ICNODE(), 3) << ctrl;
    EXPECT_EQ(h.ICASE, 1) << ctrl;
    EXPECT_EQ(h.node(2, ctrl == 0 ? bnb::kLSON : bnb::kRSON), 3) << ctrl;
    // An infeasible son sends the search back to the best-first scan: the root, value 0.
    h.evaluate({0.0, 0.0}, 0.0, false, evaluate);
    if (ctrl == 3) h.tag(3, 0.0, 0.0, 0);
    EXPECT_EQ(h.node(3, bnb::kFATHER), 1) << ctrl;
    EXPECT_EQ(h.ICASE, 0) << ctrl;
    expectBox(h, {0.0, 1.0}, {3.0, 3.0}, "right son of the root");
  }
}

TEST(HolvaSelection, ADirectionTagOutsideZeroAndOneEndsTheSearchWithNothingCreated) {
  // At the root rule (son case).
  ScriptedHolva h({0.0}, {3.0});
  h.IOUT = kUnit;
  h.IPRINT = 1;
  h.evaluate({1.5}, 0.0, true, 1);
  openStringUnit(kUnit);
  h.tag(2, 0.0, 1.0, 7);
  EXPECT_EQ(h.IFAIL, 3);
  EXPECT_EQ(h.ICNODE(), 1);
  EXPECT_EQ(h.NNEXT(), 2);
  EXPECT_EQ(h.NFREE(), 2);
  EXPECT_EQ(h.node(1, bnb::kEXDIR), 7);
  EXPECT_EQ(stringUnitText(kUnit),
            renderListDirected({"ERROR IN EXDIR", 7}) +
                renderListDirected({"ERROR IN SUBROUTINE                      SELNODE, DIRECT:", 7}));

  // At a brother: the root was branched under CTRL 0, so its tag was never stored.
  ScriptedHolva b({0.0}, {3.0});
  b.IOUT = kUnit;
  b.IPRINT = 1;
  b.evaluate({1.5}, 0.0);
  b.evaluate({1.0}, 0.0, false, 1);
  openStringUnit(kUnit);
  b.tag(2, 0.0, 0.0, 0);
  EXPECT_EQ(b.IFAIL, 3);
  EXPECT_EQ(b.NNEXT(), 2);
  EXPECT_EQ(stringUnitText(kUnit), renderListDirected({"ERROR IN EXDIR", 1, 777}) +
                                       renderListDirected({"ERROR IN SUBROUTINE SELNODE, DIRECT:", 777}));

  // At another node: the message goes to the standard output as well.
  ScriptedHolva o({0.0, 0.0}, {3.0, 3.0});
  o.IOUT = kUnit;
  o.IPRINT = 1;
  o.evaluate({0.5, 0.5}, 0.0, true, 1);
  o.tag(2, 0.0, 0.0, 0);  // left son 2, the root now tagged 1 at value 0
  o.evaluate({0.5, 0.0}, 1.0, true, 1);
  o.tag(2, 1.0, 1.0, 9);  // node 2 carries a bad tag; the root (0) gets its right son 3
  EXPECT_EQ(o.ICNODE(), 3);
  o.evaluate({0.5, 1.0}, 2.0, true, 1);
  openStringUnit(kUnit);
  ::testing::internal::CaptureStdout();
  o.tag(2, 2.0, 2.0, 0);  // node 2 (1.0) is chosen
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(o.IFAIL, 3);
  EXPECT_EQ(o.NNEXT(), 4);
  EXPECT_EQ(o.node(2, bnb::kLSON), 0);
  EXPECT_EQ(o.node(2, bnb::kRSON), 0);
  const std::string line = renderListDirected({"ERROR IN SELNODE, DIRECT:", 9});
  EXPECT_EQ(stringUnitText(kUnit), renderListDirected({"ERROR IN EXDIR", 2, 9}) + line);
  EXPECT_EQ(out, line);
}

TEST(HolvaSelection, ASonSlotThatIsAlreadyUsedIsRefused) {
  // Negative control codes evaluate as 0 but the best-first side is always the left one.
  ScriptedHolva h({0.0, 0.0}, {3.0, 3.0});
  h.IOUT = kUnit;
  h.IPRINT = 1;
  h.evaluate({0.5, 0.5}, 0.0, true, -1);
  h.evaluate({0.5, 0.0}, -1.0, true, -1);  // node 2, chosen before the root: its left son 3
  EXPECT_EQ(h.node(2, bnb::kLSON), 3);
  openStringUnit(kUnit);
  h.evaluate({0.0, 0.0}, 0.0, false, -1);  // node 3 infeasible: node 2 is chosen again, left again
  EXPECT_EQ(h.IFAIL, 100);
  EXPECT_EQ(h.NNEXT(), 3);
  EXPECT_EQ(stringUnitText(kUnit),
            renderListDirected({"ERROR IN CTRL", -1}) +
                renderListDirected({"ERROR IN SELNODE, SON ALREADY CREATED. NODE:", 2, " DIRECT:", 0}));
}

TEST(HolvaCreation, TheSonsOfAWholeBranchingValueMeetWithoutOverlap) {
  // Under CTRL 2 the caller's F replaces the node value, so the split point is the recorded BRVAL:
  // write whole values into it directly and look at the boxes of both sons.
  struct Case {
    Real u;
    Real leftUpper;
    Real rightLower;
  };
  const Case cases[] = {
      {3.0, 3.0, 4.0}, {0.0, -1.0, 0.0}, {-2.0, -3.0, -2.0}, {2.5, 2.0, 3.0}, {-0.5, -1.0, 0.0}};
  for (const Case& c : cases) {
    ScriptedHolva h({-5.0}, {5.0});
    h.evaluate({0.5}, 0.0, true, 1);
    h.nodeReal(1, bnb::kBRVAL) = c.u;
    h.tag(2, 0.0, 0.0, 0);
    EXPECT_EQ(h.YU[0], c.leftUpper) << c.u;
    h.evaluate({-5.0}, 0.0, false, 1);
    h.tag(2, 0.0, 0.0, 0);
    EXPECT_EQ(h.ICASE, 2);
    EXPECT_EQ(h.YL[0], c.rightLower) << c.u;
    EXPECT_EQ(h.YU[0], 5.0) << c.u;
  }
}

}  // namespace
}  // namespace kevrog::testing
