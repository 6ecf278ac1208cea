// The engine's report at each print level, line by line, through string units.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/output.h"
#include "tests/bnb/holva_fixture.h"

namespace kevrog::testing {
namespace {

// Builds the expected report as lines tagged with the lowest print level that shows them, and
// compares it with what the engine writes during scripted searches. One full search is described
// once and then filtered for each level, while shorter searches cover the other ways to end at
// level 1. Report and table cell go to separate string units, so text on the wrong one shows up.
// The helpers mirror the blocks of the report and have to be called in the order in which the
// engine writes them.
constexpr Integer kOut = 43;
constexpr Integer kTex = 44;

std::string I(Integer w, Integer v) {
  const std::string digits = std::to_string(v);
  return std::string(static_cast<std::size_t>(w) - digits.size(), ' ') + digits;
}

// A G field as the shared writer renders it (its rendering of reals is the writer's own choice).
std::string G(int w, int d, Real v) {
  std::string s = RecordFormat("(G" + std::to_string(w) + "." + std::to_string(d) + ")").render({v});
  // A rendered record ends with its line end. It is dropped here because fields are joined within
  // a line and atLevel adds the line end itself.
  s.pop_back();
  return s;
}

const std::string kEq55(55, '=');
const std::string kEq53(53, '=');
const std::string kDash(55, '-');

using Lines = std::vector<std::pair<int, std::string>>;  // lowest print level that shows the line

void add(Lines& lines, int level, std::vector<std::string> texts) {
  for (std::string& t : texts) lines.emplace_back(level, std::move(t));
}

std::string atLevel(const Lines& lines, int level) {
  std::string text;
  for (const auto& [low, line] : lines) {
    // Levels are cumulative from 0 to 3, so level 3 also shows what is tagged 1 and 2. Level 4
    // does not continue this scale and is handled by the caller.
    if (low <= level) text += line + "\n";
  }
  return text;
}

void addIteration(Lines& l, Integer nsubpr, Integer node, Integer father) {
  add(l, 2,
      {kEq55, "ITERATION: " + I(9, nsubpr) + "     [CURRENT NODE: " + I(9, node) + "]",
       "(FATHER: " + I(9, father) + ")", kEq55});
}
void addFree(Lines& l, Integer nfree) {
  add(l, 3, {"FREE NODES: " + I(16, nfree)});
}
// The level is a parameter because the same two lines appear at level 3 within an iteration and at
// level 1 as the final solution.
void addPoint(Lines& l, int level, Real f, Real y) {
  add(l, level, {"F(Y)   = " + G(20, 12, f), "   Y(" + I(4, 1) + ") = " + G(16, 8, y)});
}
void addBox(Lines& l, Real yl, Real yu, Integer sk) {
  add(l, 2,
      {"YL(" + I(4, 1) + ") = " + G(16, 8, yl) + "    YU(" + I(4, 1) + ") = " + G(16, 8, yu), kDash,
       "BR: " + I(2, 1) + "  SK: " + I(2, sk)});
}
void addCreation(Lines& l, Integer sel, Integer node, bool left, Real bound) {
  add(l, 3,
      {"SEL. NODE: " + I(9, sel) + " --> CREATE NODE: " + I(9, node) + " " + (left ? "[LSON]" : "[RSON]"),
       "SELECTED VARIABLE: " + I(3, 1)});
  // A left son gets a new upper bound and a right son a new lower bound. This line already appears
  // at level 2, while the selection lines above it need level 3.
  add(l, 2, {std::string("NEW CONSTRAINT: ") + (left ? "YU(" : "YL(") + I(3, 1) + ") = " + G(16, 8, bound)});
}
void addBlock(Lines& l, std::vector<std::string> texts, Integer nsubpr) {
  add(l, 1, {"", kEq53, kEq55});
  add(l, 1, std::move(texts));
  add(l, 1, {kEq55, kEq55, "NUMBER OF SUBPROBLEMS :" + I(9, nsubpr)});
}
void addHeading(Lines& l) {
  add(l, 1, {"HOLVA - A BRANCH-AND-BOUND BLACKBOX", kEq55, kDash});
}

// One variable in [0, 5]: the root at 2.5; its left son [0, 2] stays open at 1.5; the root's right
// son [3, 5] is infeasible; node 2's right son [2, 2] is integral at value 1, which fathoms node 2.
void runSmallSearch(ScriptedHolva& h) {
  // Each call supplies the relaxed solution for the node handed out before it, so the order is
  // fixed by the engine's choices. After the second call the root, with value 0, is selected ahead
  // of node 2, with value 1, which is why the third point lies in [3, 5].
  h.evaluate({2.5}, 0.0);
  h.evaluate({1.5}, 1.0);
  h.evaluate({4.0}, 0.0, false);
  h.evaluate({2.0}, 1.0);
}

// SK changes only the field printed in the box lines; the search itself runs alike for the two
// strategies tested.
Lines smallSearchReport(Integer sk) {
  Lines l;
  addHeading(l);
  for (const char* step :
       {"INITIALISING...", "CALCULATING MACHINE PRECISION...", "SAVING PARAMETERS AND CONSTANTS...",
        "SETTING CONSTANTS...", "CREATING ROOT NODE...", "CHECKING SOLUTION..."}) {
    // Each step is followed by an empty line, also at level 3.
    add(l, 3, {step, ""});
  }
  addIteration(l, 1, 1, 1);
  addFree(l, 2);
  add(l, 3, {kDash});
  addPoint(l, 3, 0.0, 2.5);
  addBox(l, 0.0, 5.0, sk);
  addFree(l, 2);
  add(l, 3, {kDash});
  addCreation(l, 1, 2, true, 2.0);

  addIteration(l, 2, 2, 1);
  addFree(l, 3);
  add(l, 3, {kDash});
  addPoint(l, 3, 1.0, 1.5);
  addBox(l, 0.0, 2.0, sk);
  addFree(l, 3);
  add(l, 3, {kDash});
  addCreation(l, 1, 3, false, 3.0);

  addIteration(l, 3, 3, 1);
  addFree(l, 4);
  // The infeasible node is marked at once, and the count of free nodes drops from 4 to 2. Its slot
  // 3 is then given out again, so the next iteration also shows node 3, but with father 2.
  add(l, 3, {kDash, "XXX  NODE HAS NO FEASIBLE SOLUTION", "-X-  NODE MARKED", kDash});
  addFree(l, 2);
  add(l, 3, {kDash});
  addCreation(l, 2, 3, false, 2.0);

  addIteration(l, 4, 3, 2);
  addFree(l, 3);
  add(l, 3, {kDash});
  addPoint(l, 3, 1.0, 2.0);
  addBox(l, 2.0, 2.0, sk);
  // The new best value 1.0 equals the value of open node 2. A node that can only tie is fathomed
  // as well, which leaves no free node and ends the search.
  add(l, 3,
      {"OOO  SOLUTION INTEGRAL", "!!!  NEW BEST SOLUTION", "-X-  NODE MARKED", "...  FATHOMING",
       "           -X-  MARKED NODE " + I(9, 2) + G(20, 12, 1.0), kDash});
  addFree(l, 0);
  add(l, 3, {kDash});
  addBlock(l, {"OPTIMAL SOLUTION:"}, 4);
  // Node 3 was marked after each of its two evaluations, so the highest entry reads 2 at the end
  // although four subproblems were counted.
  add(l, 1, {"HIGHEST USED NODE ENTRY IN ARRAY: " + I(9, 2)});
  addPoint(l, 1, 1.0, 2.0);
  return l;
}

TEST(HolvaReport, ASmallSearchAtEveryPrintLevel) {
  for (Integer level = 0; level <= 4; ++level) {
    for (Integer sk : {1, 4}) {
      const Lines expected = smallSearchReport(sk);
      ScriptedHolva h({0.0}, {5.0});
      h.IPRINT = level;
      h.SK = sk;
      h.IOUT = kOut;
      h.ITEX = kTex;
      openStringUnit(kOut);
      openStringUnit(kTex);
      runSmallSearch(h);
      ASSERT_EQ(h.IFAIL, 0);
      // Level 4 silences the report altogether, and the table cell below takes its place.
      EXPECT_EQ(stringUnitText(kOut), level == 4 ? "" : atLevel(expected, static_cast<int>(level)))
          << "IPRINT " << level;
      // With SK 1 the cell starts a table row and carries the branching rule in front; with SK 4
      // it holds only the count of four subproblems.
      const std::string cell = sk == 1 ? "BR = " + I(2, 1) + " & " + I(9, 4) + " & \n" : I(9, 4) + " & \n";
      EXPECT_EQ(stringUnitText(kTex), level == 4 ? cell : "") << "IPRINT " << level << " SK " << sk;
    }
  }
}

// The run is a plain function pointer, so the lambdas passed in must not capture anything. They
// work on the search through their parameter alone.
std::string endReport(ScriptedHolva& h, void (*run)(ScriptedHolva&)) {
  h.IPRINT = 1;
  h.IOUT = kOut;
  h.ITEX = kTex;
  openStringUnit(kOut);
  run(h);
  return stringUnitText(kOut);
}

TEST(HolvaReport, EndBlocks) {
  Lines l;
  ScriptedHolva infeasibleRoot({0.0}, {5.0});
  addHeading(l);
  add(l, 1, {" X  RELAXED ORIGINAL PROBLEM HAS NO FEASIBLE SOLUTION"});
  EXPECT_EQ(endReport(infeasibleRoot, [](ScriptedHolva& h) { h.evaluate({2.5}, 0.0, false); }),
            atLevel(l, 1));
  EXPECT_EQ(infeasibleRoot.IFAIL, -3);

  l.clear();
  ScriptedHolva integralRoot({0.0}, {5.0});
  addHeading(l);
  // No son was created, so the count of subproblems is 0 although the root itself was evaluated.
  addBlock(l, {"RELAXED ORIGINAL PROBLEM HAS INTEGRAL SOLUTION", "SOLUTION MIGHT NOT BE OPTIMAL"}, 0);
  addPoint(l, 1, 3.5, 2.0);
  EXPECT_EQ(endReport(integralRoot, [](ScriptedHolva& h) { h.evaluate({2.0}, 3.5); }), atLevel(l, 1));

  l.clear();
  ScriptedHolva none({0.0}, {5.0});
  addHeading(l);
  // The root and its two infeasible sons make the three subproblems. With both sides closed there
  // is nothing left to select.
  addBlock(l, {"NO FEASIBLE SOLUTION EXISTS"}, 3);
  EXPECT_EQ(endReport(none,
                      [](ScriptedHolva& h) {
                        h.evaluate({2.5}, 0.0);
                        h.evaluate({2.0}, 0.0, false);
                        h.evaluate({3.0}, 0.0, false);
                      }),
            atLevel(l, 1));
  EXPECT_EQ(none.IFAIL, -1);

  l.clear();
  // With room for two nodes, the integral son in slot 2 becomes the incumbent and gives up its
  // slot. The third evaluation fills the slot with a node that stays open, so the next creation
  // finds the tree full.
  ScriptedHolva full({0.0, 0.0}, {3.0, 3.0}, 2);
  addHeading(l);
  addBlock(l, {"FEASIBLE SOLUTION FOUND, BUT 'MAXNDS' REACHED", "SOLUTION MIGHT NOT BE OPTIMAL"}, 3);
  add(l, 1,
      {"F(Y)   = " + G(20, 12, 1.0), "   Y(" + I(4, 1) + ") = " + G(16, 8, 1.0),
       "   Y(" + I(4, 2) + ") = " + G(16, 8, 0.0)});
  EXPECT_EQ(endReport(full,
                      [](ScriptedHolva& h) {
                        h.evaluate({0.5, 0.5}, 0.0);
                        h.evaluate({1.0, 0.0}, 1.0);
                        h.evaluate({0.5, 1.0}, 0.5);
                      }),
            atLevel(l, 1));
  EXPECT_EQ(full.IFAIL, 2);
  // The last point evaluated was (0.5, 1.0) with value 0.5. What comes back is the stored
  // incumbent, copied into the caller's Y and F.
  EXPECT_EQ(full.Y, (std::vector<Real>{1.0, 0.0}));
  EXPECT_EQ(full.F, 1.0);

  l.clear();
  // The same capacity, but the first son is fractional and keeps its slot, so the search ends
  // after two subproblems without an incumbent.
  ScriptedHolva empty({0.0, 0.0}, {3.0, 3.0}, 2);
  addHeading(l);
  addBlock(l,
           {"NO FEASIBLE SOLUTION FOUND IN 'MAXNDS' ITERATIONS", "OPTIMAL SOLUTION MIGHT EXIST",
            "INCREASE 'MAXNDS'"},
           2);
  EXPECT_EQ(endReport(empty,
                      [](ScriptedHolva& h) {
                        h.evaluate({0.5, 0.5}, 0.0);
                        h.evaluate({0.5, 0.0}, 1.0);
                      }),
            atLevel(l, 1));
  EXPECT_EQ(empty.IFAIL, -2);
}

TEST(HolvaReport, TheTableCellComesOnlyWithFinalEndsOfASearch) {
  struct Case {
    const char* label;
    void (*run)(ScriptedHolva&);
    Integer maxnds;
    bool cell;
  };
  // Of these four ends only the one at full capacity writes a cell. With MAXNDS 1 the root takes
  // the only slot, and its count of 1 is what the cell shows.
  const Case cases[] = {
      {"root infeasible", [](ScriptedHolva& h) { h.evaluate({2.5}, 0.0, false); }, 1, false},
      {"root integral", [](ScriptedHolva& h) { h.evaluate({2.0}, 0.0); }, 1, false},
      {"no solution",
       [](ScriptedHolva& h) {
         h.evaluate({2.5}, 0.0);
         h.evaluate({2.0}, 0.0, false);
         h.evaluate({3.0}, 0.0, false);
       },
       100, false},
      {"capacity", [](ScriptedHolva& h) { h.evaluate({2.5}, 0.0); }, 1, true},
  };
  for (const Case& c : cases) {
    ScriptedHolva h({0.0}, {5.0}, c.maxnds);
    h.IPRINT = 4;
    h.IOUT = kOut;
    h.ITEX = kTex;
    openStringUnit(kOut);
    openStringUnit(kTex);
    c.run(h);
    EXPECT_EQ(stringUnitText(kOut), "") << c.label;
    EXPECT_EQ(stringUnitText(kTex), c.cell ? "BR = " + I(2, 1) + " & " + I(9, 1) + " & \n" : "") << c.label;
  }
  // A table unit that is not open receives nothing and the search goes on unaffected.
  ScriptedHolva h({0.0}, {5.0}, 1);
  h.IPRINT = 4;
  h.IOUT = kOut;
  h.ITEX = 99;
  // Closed explicitly, so that the case does not depend on what an earlier test did with this
  // unit.
  closeUnit(99);
  h.evaluate({2.5}, 0.0);
  EXPECT_EQ(h.IFAIL, -2);
}

}  // namespace
}  // namespace kevrog::testing
