// Calls that the engine's protocol forbids, found from what the work arrays hold: each is answered with
// a failure code and its line, and changes nothing, so that the arrays stay a sound tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bnb/layout.h"
#include "common/output.h"
#include "tests/bnb/holva_fixture.h"

namespace kevrog::testing {
namespace {

constexpr Integer kOut = 47;

// Everything a refused call must leave as it was.
struct Snapshot {
  std::vector<Integer> iw;
  std::vector<Real> rw;
  std::vector<Logical> lw;
  std::vector<Real> Y, YL, YU;
  explicit Snapshot(const ScriptedHolva& h) : iw(h.iw), rw(h.rw), lw(h.lw), Y(h.Y), YL(h.YL), YU(h.YU) {}
  bool operator==(const Snapshot& o) const {
    // NaN cells compare by their bits.
    if (rw.size() != o.rw.size()) return false;
    for (std::size_t i = 0; i < rw.size(); ++i) {
      if (!(rw[i] == o.rw[i]) && !(rw[i] != rw[i] && o.rw[i] != o.rw[i])) return false;
    }
    return iw == o.iw && lw == o.lw && Y == o.Y && YL == o.YL && YU == o.YU;
  }
};

// Calls `h` once more as the test sets it up and expects the refusal with `code` and `line`.
void expectRefused(ScriptedHolva& h, Integer code, const std::string& line, const std::string& label) {
  const Snapshot before(h);
  h.IFAIL = 1;
  h.IPRINT = 1;
  h.IOUT = kOut;
  openStringUnit(kOut);
  h.call();
  closeUnit(kOut);
  EXPECT_EQ(h.IFAIL, code) << label;
  EXPECT_EQ(stringUnitText(kOut), line) << label;
  EXPECT_TRUE(Snapshot(h) == before) << label << ": the refused call changed the arrays";
  h.IPRINT = 0;
}

const char* const kSelectionLine =
    " X  PARAMETER ERROR: THE NODE HANDED OUT NEEDS ITS EVALUATION, CTRL 0 OR 1\n";
const char* const kEvaluationLine =
    " X  PARAMETER ERROR: THE NODE EVALUATED LAST NEEDS A CALL WITH CTRL 2 OR MORE\n";

// A node is created and handed out; the caller selects again instead of solving it. The new node's
// branching variable is unwritten (the fixture fills IW with 777), so selecting it would index the
// bounds with garbage.
TEST(HolvaProtocol, SelectingBeforeTheNodeHandedOutIsEvaluatedIsRefused) {
  for (Integer ctrl : {2, 3, 4, 9}) {
    ScriptedHolva h({0.0, 0.0}, {3.0, 3.0});
    h.evaluate({1.5, 0.5}, 1.0, true, 0);
    ASSERT_EQ(h.IFAIL, 1);
    ASSERT_EQ(h.ICNODE(), 2);
    h.Y = {9.0, -9.0};  // not clamped by a refused call
    h.CTRL = ctrl;
    h.FTAG = 2.0;
    h.EXDIR = 1;
    expectRefused(h, 3, kSelectionLine, "CTRL " + std::to_string(ctrl));
    // The caller that mends its ways goes on: the node handed out is evaluated as if nothing happened.
    h.IFAIL = 1;
    h.evaluate({1.0, 0.5}, 2.0, true, 0);
    EXPECT_EQ(h.IFAIL, 1);
    EXPECT_EQ(h.NSUBPR(), 2);
  }
}

// After an evaluation with CTRL 1 the next call must tag or create. Evaluating again either evaluates
// the node twice or, when the evaluation deleted it, evaluates a freed slot; the father links then
// form a cycle once that slot is reused.
TEST(HolvaProtocol, EvaluatingAgainAfterAnEvaluationIsRefused) {
  struct Case {
    const char* label;
    bool deleteTheNode;
    Integer ctrl;
  };
  const Case cases[] = {
      {"deleted node, CTRL 1", true, 1},
      {"deleted node, CTRL 0", true, 0},
      {"kept node, CTRL 1", false, 1},
      {"kept node, CTRL -1", false, -1},
  };
  for (const Case& c : cases) {
    ScriptedHolva h({0.0}, {3.0});
    h.evaluate({1.5}, 1.0, true, 1);
    h.tag(2, 1.0, 2.0, 0);
    ASSERT_EQ(h.IFAIL, 1);
    ASSERT_EQ(h.ICNODE(), 2);
    h.evaluate({0.5}, 3.0, !c.deleteTheNode, 1);  // infeasible: node 2 is deleted
    ASSERT_EQ(h.IFAIL, 1);
    ASSERT_EQ(h.NHIGH(), c.deleteTheNode ? 1 : 2);
    h.Y = {0.5};
    h.F = 1.5;
    h.FEAS = kTrue;
    h.CTRL = c.ctrl;
    expectRefused(h, 3, kEvaluationLine, c.label);
    // The call that the protocol asks for goes on with the search.
    h.IFAIL = 1;
    h.tag(2, 3.0, 4.0, 1);
    EXPECT_EQ(h.IFAIL, 1) << c.label;
  }
}

TEST(HolvaProtocol, ACallAfterTheSearchHasEndedIsRefused) {
  ScriptedHolva h({0.0}, {3.0});
  h.evaluate({1.5}, 2.0e30, true, 0);  // the root is worse than the start bound: the search is over
  ASSERT_EQ(h.IFAIL, -1);
  h.Y = {1.5};
  h.F = 1.0;
  h.CTRL = 0;
  expectRefused(h, 3, " X  PARAMETER ERROR: THE SEARCH HAS ENDED; A NEW ONE STARTS WITH IW(1) = 0\n",
                "ended");
  // A new search in the same arrays starts over.
  h.cell(1) = 0;
  h.IFAIL = 0;
  h.evaluate({2.0}, 1.0, true, 0);
  EXPECT_EQ(h.IFAIL, 0);
  EXPECT_TRUE(isTrue(h.LBEST));
}

// Header cells that no call leaves so: the tree cannot be trusted, and nothing is read through them.
TEST(HolvaProtocol, HeaderCellsThatNoCallWroteAreATreeError) {
  struct Case {
    const char* label;
    Integer cell;  // in the fixture's layout, below
    Integer value;
  };
  ScriptedHolva probe({0.0}, {3.0});
  const bnb::HolvaLayout& at = probe.at;
  const Case cases[] = {
      {"ICNODE beyond MAXNDS", at.ICNODE, 101}, {"ICNODE negative", at.ICNODE, -4},
      {"NHIGH beyond MAXNDS", at.NHIGH, 500},   {"NNEXT not NHIGH + 1", at.NNEXT, 7},
      {"NFREE negative", at.NFREE, -1},         {"call state unknown", at.CALLSTATE, 777},
  };
  for (const Case& c : cases) {
    ScriptedHolva h({0.0}, {3.0});
    h.evaluate({1.5}, 1.0, true, 0);
    ASSERT_EQ(h.IFAIL, 1);
    h.cell(c.cell) = c.value;
    h.CTRL = 0;
    expectRefused(h, 100, " X  TREE ERROR: THE WORK ARRAYS DO NOT HOLD WHAT THE LAST CALL RETURNED\n",
                  c.label);
  }
}

}  // namespace
}  // namespace kevrog::testing
