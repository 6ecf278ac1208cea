// The entry's checks, its first call and the control codes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/output.h"
#include "tests/bnb/holva_fixture.h"

namespace kevrog::testing {
namespace {

constexpr Integer kUnit = 41;

const std::string kParameterMessage =
    " X  PARAMETER ERROR. POSSIBLE CAUSES:\n"
    "       ERROR(S) IN: ACC, BR, SK, MAXNDS, IOUT OR\n"
    "       IPRINT \n";

// Two variables in [0, 3]: a fractional root, ready for its first call.
ScriptedHolva twoVariables(Integer maxnds = 100) {
  ScriptedHolva h({0.0, 0.0}, {3.0, 3.0}, maxnds);
  h.IOUT = kUnit;
  h.ITEX = kUnit;
  h.Y = {1.5, 0.25};
  h.F = 1.0;
  return h;
}

// A failed call changes nothing but IFAIL (and LBEST, LFATH): not even the clamp of Y.
void expectUntouched(const ScriptedHolva& before, const ScriptedHolva& after, const std::string& label) {
  EXPECT_EQ(after.iw, before.iw) << label;
  EXPECT_EQ(after.lw, before.lw) << label;
  for (std::size_t i = 0; i < before.rw.size(); ++i) {
    const bool same = after.rw[i] == before.rw[i] || (std::isnan(after.rw[i]) && std::isnan(before.rw[i]));
    EXPECT_TRUE(same) << label << " RW(" << i + 1 << ")";
  }
  EXPECT_EQ(after.Y, before.Y) << label;
  EXPECT_EQ(after.YL, before.YL) << label;
  EXPECT_EQ(after.ACC, before.ACC) << label;
  EXPECT_FALSE(isTrue(after.LBEST)) << label;
  EXPECT_FALSE(isTrue(after.LFATH)) << label;
}

TEST(HolvaEntry, ParameterErrors) {
  struct Case {
    const char* label;
    void (*spoil)(ScriptedHolva&);
    bool printed;  // at IPRINT 1, or because the bad parameter is IPRINT itself
  };
  const Case cases[] = {
      {"BR 0", [](ScriptedHolva& h) { h.BR = 0; }, true},
      {"BR 4", [](ScriptedHolva& h) { h.BR = 4; }, true},
      {"SK 0", [](ScriptedHolva& h) { h.SK = 0; }, true},
      {"SK 5", [](ScriptedHolva& h) { h.SK = 5; }, true},
      {"ACC negative", [](ScriptedHolva& h) { h.ACC = -1.0e-12; }, true},
      {"ACC 1", [](ScriptedHolva& h) { h.ACC = 1.0; }, true},
      {"MAXNDS 0", [](ScriptedHolva& h) { h.MAXNDS = 0; }, true},
      {"IOUT 0", [](ScriptedHolva& h) { h.IOUT = 0; }, false},
      {"IPRINT 5", [](ScriptedHolva& h) { h.IPRINT = 5; }, true},
      {"IPRINT -1", [](ScriptedHolva& h) { h.IPRINT = -1; }, true},
      {"N negative", [](ScriptedHolva& h) { h.N = -2; }, true},
  };
  for (const Case& c : cases) {
    for (Integer iprint : {0, 1, 4}) {
      ScriptedHolva h = twoVariables();
      h.Y = {9.0, -9.0};  // outside the box: a failed call must not clamp it
      h.IPRINT = iprint;
      h.LBEST = kTrue;
      h.LFATH = kTrue;
      c.spoil(h);
      ScriptedHolva before = h;
      before.LBEST = kFalse;
      before.LFATH = kFalse;
      openStringUnit(kUnit);
      h.call();
      EXPECT_EQ(h.IFAIL, 3) << c.label;
      expectUntouched(before, h, c.label);
      const bool shown = c.printed && (h.IPRINT != 0 && h.IPRINT != 4);
      EXPECT_EQ(stringUnitText(kUnit), shown ? kParameterMessage : "") << c.label << " IPRINT " << h.IPRINT;
    }
  }
}

TEST(HolvaEntry, AnAccThatIsNotANumberPassesTheParameterTest) {
  // The parameter test compares, so it lets the value through; no distance exceeds it afterwards,
  // and the fractional root counts as integral.
  ScriptedHolva h = twoVariables();
  h.ACC = std::numeric_limits<Real>::quiet_NaN();
  h.call();
  EXPECT_EQ(h.IFAIL, 0);
  EXPECT_TRUE(isTrue(h.LBEST));
}

TEST(HolvaEntry, LengthAndDimensionErrors) {
  struct Case {
    const char* label;
    Integer liwShort;
    Integer lrwShort;
    std::string message;
  };
  ScriptedHolva proto = twoVariables(7);
  const Case cases[] = {
      {"IW", 1, 0, " X  LENGTH OF ARRAY IW TOO SHORT. NEEDED AT LEAST:         49\n"},
      {"RW", 0, 1, " X  LENGTH OF ARRAY RW TOO SHORT. NEEDED AT LEAST:         33\n"},
  };
  EXPECT_EQ(proto.LIW, 6 * 7 + 7);
  EXPECT_EQ(proto.LRW, 3 * (7 + 2) + 6);
  for (const Case& c : cases) {
    for (Integer iprint : {0, 2, 4}) {
      ScriptedHolva h = twoVariables(7);
      h.IPRINT = iprint;
      h.LIW -= c.liwShort;
      h.LRW -= c.lrwShort;
      const ScriptedHolva before = h;
      openStringUnit(kUnit);
      h.call();
      EXPECT_EQ(h.IFAIL, 5) << c.label;
      expectUntouched(before, h, c.label);
      EXPECT_EQ(stringUnitText(kUnit), iprint == 2 ? c.message : "") << c.label;
    }
  }
  // LW's message is list-directed and shown at every print level above 0.
  for (Integer iprint : {0, 1, 4}) {
    ScriptedHolva h = twoVariables();
    h.IPRINT = iprint;
    h.LLW = 3 * 2 + 1;
    const ScriptedHolva before = h;
    openStringUnit(kUnit);
    h.call();
    EXPECT_EQ(h.IFAIL, 5);
    expectUntouched(before, h, "LW");
    EXPECT_EQ(stringUnitText(kUnit),
              iprint > 0 ? renderListDirected(
                               {"LOGICAL WORKING ARRAY IN HOLVA TOO SMALL, IS: ", 7, " SHOULD BE: ", 8})
                         : "");
  }
  // N differs from the first call's.
  ScriptedHolva h = twoVariables();
  h.call();
  ASSERT_EQ(h.IFAIL, 1);
  h.IPRINT = 3;
  h.N = 1;
  const ScriptedHolva before = h;
  openStringUnit(kUnit);
  h.call();
  EXPECT_EQ(h.IFAIL, 4);
  expectUntouched(before, h, "dimension");
  EXPECT_EQ(stringUnitText(kUnit), " X  DIMENSION ERROR: SIZE OF Y HAS CHANGED SINCE LAST CALL\n");
}

TEST(HolvaEntry, FirstCallSavesTheProblemAndRaisesTheTolerance) {
  ScriptedHolva h = twoVariables();
  h.ACC = 0.0;
  h.FEAS = kFalse;
  h.call();
  EXPECT_EQ(h.IFAIL, -3);
  EXPECT_EQ(h.ACC, 5.820766076650719e-17);
  EXPECT_EQ(h.TOL(), h.ACC);
  EXPECT_EQ(h.rw[h.at.YL0 - 1], 0.0);
  EXPECT_EQ(h.rw[h.at.YU0], 3.0);
  EXPECT_EQ(h.FBEST(), 1.0e30);
  EXPECT_FALSE(isTrue(h.LBEST));
  EXPECT_EQ(h.ICASE, 0);

  // A larger tolerance is kept; later calls test against the saved one, not the argument.
  ScriptedHolva g = twoVariables();
  g.ACC = 0.3;
  g.Y = {1.5, 0.0};
  g.call();
  EXPECT_EQ(g.IFAIL, 1);
  EXPECT_EQ(g.ACC, 0.3);
  g.ACC = 0.0;
  g.evaluate({1.0, 0.2}, 2.0);  // 0.2 is integral within the saved 0.3
  EXPECT_TRUE(isTrue(g.LINT));
  EXPECT_TRUE(isTrue(g.LBEST));
}

TEST(HolvaEntry, NoVariablesOrAnIntegralRootEndAtTheFirstCall) {
  ScriptedHolva none({}, {});
  none.call();
  EXPECT_EQ(none.IFAIL, 0);
  EXPECT_TRUE(isTrue(none.LBEST));

  ScriptedHolva h = twoVariables();
  h.Y = {2.0, 1.0};
  h.F = 4.0;
  h.call();
  EXPECT_EQ(h.IFAIL, 0);
  EXPECT_TRUE(isTrue(h.LBEST));
  EXPECT_FALSE(h.LFOUND());
  EXPECT_EQ(h.FBEST(), 1.0e30);
  EXPECT_EQ(h.NSUBPR(), 0);
  EXPECT_EQ(h.Y, (std::vector<Real>{2.0, 1.0}));
  EXPECT_EQ(h.F, 4.0);
}

TEST(HolvaEntry, YIsClampedOnEveryCallThatPassesTheChecks) {
  ScriptedHolva h = twoVariables();
  h.Y = {1.5, std::numeric_limits<Real>::quiet_NaN()};
  h.CTRL = 1;
  h.call();
  EXPECT_EQ(h.Y[0], 1.5);
  EXPECT_TRUE(std::isnan(h.Y[1]));  // a value that is not a number stays so (and counts as integral)
  ASSERT_EQ(h.IFAIL, 1);
  for (Integer ctrl : {2, 3}) {
    ScriptedHolva g = twoVariables();
    g.evaluate({1.5, 0.25}, 1.0, true, 1);
    g.Y = {-1.0, 7.0};
    g.tag(ctrl, 1.0, 2.0, 0);
    EXPECT_EQ(g.IFAIL, 1);
    EXPECT_EQ(g.Y[0], 0.0) << ctrl;
    EXPECT_EQ(g.Y[1], 3.0) << ctrl;
  }
}

TEST(HolvaEntry, AFirstCallWithATaggingControlCodeIsRefused) {
  for (Integer ctrl : {2, 3, 4}) {
    ScriptedHolva h = twoVariables();
    h.IPRINT = 1;
    h.CTRL = ctrl;
    h.Y = {9.0, 0.5};
    const ScriptedHolva before = h;
    openStringUnit(kUnit);
    h.call();
    EXPECT_EQ(h.IFAIL, 3) << ctrl;
    expectUntouched(before, h, "first call CTRL " + std::to_string(ctrl));
    EXPECT_EQ(stringUnitText(kUnit), " X  PARAMETER ERROR: THE FIRST CALL OF A SEARCH NEEDS CTRL 0 OR 1\n");
  }
}

TEST(HolvaEntry, ControlCodeOneEvaluatesAndTheTaggingCallCreates) {
  ScriptedHolva h = twoVariables();
  h.evaluate({1.5, 0.25}, 1.0, true, 1);
  EXPECT_EQ(h.IFAIL, 1);
  EXPECT_EQ(h.NHIGH(), 1);
  EXPECT_EQ(h.IBRVAR, 1);
  EXPECT_EQ(h.YU[0], 3.0);  // nothing created yet
  h.tag(2, 1.0, 1.5, 0);
  EXPECT_EQ(h.IFAIL, 1);
  EXPECT_EQ(h.ICNODE(), 2);
  EXPECT_EQ(h.ICASE, 1);
  EXPECT_EQ(h.YU[0], 1.0);
  // The son is integral: the evaluation returns 1 although it deleted the node and found an
  // incumbent; the tagging call then ends the search when no open slot is left.
  h.evaluate({1.0, 0.0}, 1.0, true, 1);
  EXPECT_EQ(h.IFAIL, 1);
  EXPECT_TRUE(isTrue(h.LBEST));
  EXPECT_EQ(h.ICNODE(), h.NHIGH() + 1);
  // The root's value 1.5 (its tag) is above the incumbent's: it is fathomed, nothing stays open.
  EXPECT_EQ(h.NFREE(), 0);
  h.Y = {0.7, 0.7};
  h.F = 8.0;
  h.tag(2, 8.0, 0.0, 0);
  EXPECT_EQ(h.IFAIL, 0);
  EXPECT_EQ(h.Y, (std::vector<Real>{0.7, 0.7}));  // the end test leaves Y and F as passed
  EXPECT_EQ(h.F, 8.0);
}

// Passing back the 1 received is the caller's duty: node creation reads IFAIL after node selection,
// and a 0 found there ends the call as if selection had ended the search.
TEST(HolvaEntry, AStaleFailureCodeFromTheCallerEndsTheCall) {
  ScriptedHolva h = twoVariables();
  h.call();
  ASSERT_EQ(h.IFAIL, 1);
  ASSERT_EQ(h.ICNODE(), 2);
  h.IFAIL = 0;
  h.evaluate({1.5, 0.5}, 1.0);
  EXPECT_EQ(h.IFAIL, 0);
  EXPECT_EQ(h.ICNODE(), 2) << "no node was created";
}

TEST(HolvaEntry, AnInconsistentTreeEndsWithOneHundred) {
  ScriptedHolva h = twoVariables();
  h.IPRINT = 1;
  h.call();
  ASSERT_EQ(h.IFAIL, 1);
  ASSERT_EQ(h.ICNODE(), 2);
  h.node(1, bnb::kLSON) = 5;  // the root no longer knows its son
  openStringUnit(kUnit);
  h.evaluate({1.0, 0.0}, 1.0);
  EXPECT_EQ(h.IFAIL, 100);
  EXPECT_NE(stringUnitText(kUnit).find("ERROR IN MARK,       FATHER SON PROBLEM"), std::string::npos);
}

}  // namespace
}  // namespace kevrog::testing
