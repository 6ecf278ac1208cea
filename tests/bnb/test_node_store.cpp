// The layout of the work arrays, the node-store routines and the rounding rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "bnb/engine.h"
#include "bnb/holva.h"
#include "bnb/layout.h"
#include "bnb/node_store.h"
#include "common/output.h"

namespace kevrog::bnb {
namespace {

// Pins the cell numbers of the work arrays and the behaviour of the routines that work on the tree
// stored in them. The layout tests come first, because the hand-built trees take their array
// lengths from the same layout. Those trees live in a fixture whose node store works on the
// fixture's own vectors, with messages going to a string unit. The later tests cover the splitting
// of a branching value into two bounds, the integrality check and the computed machine precision,
// none of which needs a tree.
TEST(HolvaLayout, CellsFollowOneAnotherAndFillTheRequiredLengths) {
  for (Integer n : {0, 1, 5}) {
    for (Integer maxnds : {1, 7, 250000}) {
      const HolvaLayout at = holvaLayout(n, maxnds);
      EXPECT_EQ(at.ICNODE, 1);
      EXPECT_EQ(at.NSUBPR, 2);
      EXPECT_EQ(at.NDIM, 3);
      EXPECT_EQ(at.NFREE, 4);
      EXPECT_EQ(at.NHIGH, 5);
      EXPECT_EQ(at.NNEXT, 6);
      // The last cell of the last node record is the last required cell.
      EXPECT_EQ(at.iwCell(1, kBRVAR), 7);
      // Six header cells come before records of six integers each. With maxnds 7 the last STATUS
      // cell is 48, and the call state takes cell 49, which is also the required length.
      EXPECT_EQ(at.iwCell(maxnds, kSTATUS), 6 * maxnds + 6);
      EXPECT_EQ(at.liwNeeded, 6 * maxnds + 7);
      EXPECT_EQ(at.CALLSTATE, 6 * maxnds + 7);

      EXPECT_EQ(at.TOL, 1);
      EXPECT_EQ(at.BIG, 2);
      EXPECT_EQ(at.FBEST, 3);
      EXPECT_EQ(at.SAVYL, 4);
      EXPECT_EQ(at.SAVYU, 5);
      EXPECT_EQ(at.YL0, 6);
      EXPECT_EQ(at.YU0, n + 6);
      EXPECT_EQ(at.YBEST, 2 * n + 6);
      // Five single cells and three vectors of length n come before the node records of three
      // reals. With n = 1 and maxnds = 7 the records run from cell 9 to cell 29, and the required
      // length is 30.
      EXPECT_EQ(at.rwCell(1, kNVALUE), 3 * n + 6);
      EXPECT_EQ(at.rwCell(maxnds, kFTAG), 3 * (maxnds + n) + 5);
      EXPECT_EQ(at.lrwNeeded, 3 * (maxnds + n) + 6);

      // Three vectors of length n are followed by two single flags. With n = 5 they start at 1, 6
      // and 11, and the flags sit at 16 and 17. With n = 0 the vectors are empty and share their
      // start with the first flag.
      EXPECT_EQ(at.LINTV, 1);
      EXPECT_EQ(at.LUSET, n + 1);
      EXPECT_EQ(at.LLSET, 2 * n + 1);
      EXPECT_EQ(at.LFOUND, 3 * n + 1);
      EXPECT_EQ(at.LLEFT, 3 * n + 2);
      EXPECT_EQ(at.llwNeeded, 3 * n + 2);
    }
  }
}

TEST(HolvaLayout, RequiredLengthsSaturateInsteadOfWrapping) {
  constexpr Integer kMax = std::numeric_limits<Integer>::max();
  // Six cells a node for half the largest integer is about three times what an Integer holds. The
  // result has to stick at the maximum, since a wrapped, small length would let a short array pass
  // the check.
  EXPECT_EQ(requiredLiw(kMax / 2), kMax);
  EXPECT_EQ(requiredLrw(kMax, kMax), kMax);
  EXPECT_EQ(requiredLlw(kMax / 2), kMax);
  // Only the upper end saturates: 3 * -1 + 2 gives -1, which is passed on unchanged.
  EXPECT_EQ(requiredLlw(-1), -1);
}

// A tree of a few nodes laid out by hand in arrays of its own.
struct StoreFixture {
  // Declared first because the vectors below take their lengths from it, and members are
  // initialised in order of declaration. Two variables and ten nodes give 67 integers, 42 reals
  // and 8 logicals.
  HolvaLayout at = holvaLayout(2, 10);
  std::vector<Integer> iw = std::vector<Integer>(at.liwNeeded, 0);
  std::vector<Real> rw = std::vector<Real>(at.lrwNeeded, 0.0);
  std::vector<Logical> lw = std::vector<Logical>(at.llwNeeded, kFalse);
  // Built on pointers into the vectors above, so these must exist first and must not be resized
  // afterwards. The logical slices at offsets 0, 2 and 4 and the elements 6 and 7 match layout
  // cells 1, 3, 5, 7 and 8 for n = 2. The closing 1 and 31 are the print level and the message
  // unit.
  NodeStore s{Vec1<Integer>(iw.data(), at.liwNeeded),
              Vec1<Real>(rw.data(), at.lrwNeeded),
              Vec1<Logical>(lw.data(), 2),
              Vec1<Logical>(lw.data() + 2, 2),
              Vec1<Logical>(lw.data() + 4, 2),
              lw[6],
              lw[7],
              at,
              1,
              31};
  StoreFixture() { openStringUnit(31); }
  std::string messages() const { return stringUnitText(31); }
  // Root 1 with left son 2 and right son 3.
  void linkRootAndSons() {
    s.LSON(1) = 2;
    s.RSON(1) = 3;
    s.FATHER(2) = 1;
    s.FATHER(3) = 1;
  }
};

TEST(HolvaNodeStore, FatherAndSonQueries) {
  StoreFixture t;
  t.linkRootAndSons();
  t.s.FATHER(1) = 9;  // never read: the root is its own father
  EXPECT_EQ(father(t.s, 1), 1);
  EXPECT_EQ(father(t.s, 3), 1);
  EXPECT_EQ(lson(t.s, 1), 2);
  EXPECT_EQ(rson(t.s, 1), 3);
  EXPECT_TRUE(islson(t.s, 2));
  EXPECT_FALSE(islson(t.s, 3));
  EXPECT_TRUE(isrson(t.s, 3));
  EXPECT_FALSE(isrson(t.s, 2));
  EXPECT_FALSE(islson(t.s, 1));
  // Number 0 gets different answers from the two queries: it is not a left son, but it does count
  // as a right son.
  EXPECT_FALSE(islson(t.s, 0));
  EXPECT_TRUE(isrson(t.s, 0));
}

TEST(HolvaNodeStore, StatusRoutines) {
  StoreFixture t;
  struct Case {
    Integer status;
    bool mark;
    bool free;
    bool freeUnmarked;
    Integer toggled;
    Integer fathomed;
  };
  // The size of a status tells free (2) from not free (1), and a minus sign means marked. Toggling
  // swaps the sizes and keeps the sign, so -1 becomes -2, while fathoming makes the sign negative
  // and keeps the size.
  const Case cases[] = {
      {2, false, true, true, 1, -2},
      {1, false, false, false, 2, -1},
      {-1, true, false, false, -2, -1},
      {-2, true, true, false, -1, -2},
  };
  for (const Case& c : cases) {
    t.s.STATUS(4) = c.status;
    EXPECT_EQ(ismark(t.s, 4), c.mark) << c.status;
    EXPECT_EQ(isfree(t.s, 4), c.free) << c.status;
    EXPECT_EQ(isfrnm(t.s, 4), c.freeUnmarked) << c.status;
    tgfree(t.s, 4);
    EXPECT_EQ(t.s.STATUS(4), c.toggled) << c.status;
    tgfree(t.s, 4);
    EXPECT_EQ(t.s.STATUS(4), c.status) << "toggling twice gives back " << c.status;
    markfa(t.s, 4);
    EXPECT_EQ(t.s.STATUS(4), c.fathomed) << c.status;
  }
  // Only the rows that start at -1 and -2 reach markfa already marked, hence two reports. The
  // status stays as it was in both.
  EXPECT_EQ(t.messages(), renderListDirected({"NODE ", 4, " ALREADY MARKED"}) +
                              renderListDirected({"NODE ", 4, " ALREADY MARKED"}));
}

TEST(HolvaNodeStore, StatusesOutsideTheDefinedValuesAreReported) {
  StoreFixture t;
  t.s.STATUS(5) = 0;
  tgfree(t.s, 5);
  EXPECT_EQ(t.s.STATUS(5), 0);
  EXPECT_FALSE(isfree(t.s, 5));
  markfa(t.s, 5);
  // Fathoming does not reject the undefined status 0 but replaces it by -2, and writes no line
  // about it.
  EXPECT_EQ(t.s.STATUS(5), -2);
  t.s.STATUS(6) = 7;
  EXPECT_FALSE(isfree(t.s, 6));
  EXPECT_EQ(t.messages(), renderListDirected({"NODE ", 5, " HAS NO PROPER FREE/MARKED STATUS:", 0}) +
                              renderListDirected({"NODE ", 5, " HAS NO PROPER MARKED/     FREE STATUS:", 0}) +
                              renderListDirected({"NODE ", 6, " HAS NO PROPER MARKED/     FREE STATUS:", 7}));
  // Without printing the same routines stay silent.
  openStringUnit(31);
  // The unit has just been reopened and is empty, and node 6 still holds the improper status 7.
  // Any text would therefore come from the toggle below.
  t.s.IPRINT = 0;
  tgfree(t.s, 6);
  EXPECT_EQ(t.messages(), "");
}

TEST(HolvaNodeStore, MarkDetachesASonOrReportsAnInconsistentTree) {
  StoreFixture t;
  t.linkRootAndSons();
  // Node 4 names the root as its father, but neither son slot of the root names node 4. That
  // one-sided link is the inconsistency that mark has to find.
  t.s.FATHER(4) = 1;
  t.s.STATUS(1) = 1;
  t.s.STATUS(2) = 2;
  t.s.STATUS(3) = 2;
  t.s.STATUS(4) = 2;
  Integer ifail = 1;
  // Detaching changes both ends of the link: the father's slot becomes -1 and the son's status
  // goes from 2 to -1.
  mark(t.s, 3, ifail);
  EXPECT_EQ(t.s.RSON(1), -1);
  EXPECT_EQ(t.s.STATUS(3), -1);
  mark(t.s, 2, ifail);
  EXPECT_EQ(t.s.LSON(1), -1);
  EXPECT_EQ(ifail, 1);
  mark(t.s, 4, ifail);  // its father knows no son 4
  EXPECT_EQ(ifail, 100);
  EXPECT_EQ(t.s.STATUS(4), 2);
  EXPECT_EQ(t.messages(), renderListDirected({"ERROR IN MARK,       FATHER SON PROBLEM"}));
  // Reset after the failure, so that the 1 expected below shows that marking the root does not
  // touch the code.
  ifail = 1;
  mark(t.s, 1, ifail);  // the root is never detached
  EXPECT_EQ(t.s.STATUS(1), 1);
  EXPECT_EQ(ifail, 1);
}

TEST(HolvaRounding, DownAndUpSplitTheWholeNumbers) {
  struct Case {
    Real u;
    Real down;
    Real up;
  };
  // A positive whole number goes to the lower side and any other whole number to the upper: 3
  // splits into 3 and 4, but 0 into -1 and 0, and -2 into -3 and -2.
  const Case cases[] = {
      {2.5, 2.0, 3.0},  {-2.5, -3.0, -2.0}, {0.5, 0.0, 1.0},     {-0.5, -1.0, 0.0},     {3.0, 3.0, 4.0},
      {0.0, -1.0, 0.0}, {-2.0, -3.0, -2.0}, {1.0e-20, 0.0, 1.0}, {-1.0e-20, -1.0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DOWN(c.u), c.down) << c.u;
    EXPECT_EQ(UP(c.u), c.up) << c.u;
    // The two bounds are neighbouring whole numbers, so the split loses no integer point and puts
    // none in both sons.
    EXPECT_EQ(UP(c.u), DOWN(c.u) + 1.0) << c.u;
  }
}

TEST(HolvaRounding, FloorIsOneBelowTruncationForEveryNegativeValue) {
  // The row for -2.0 sets this function apart from the standard one: it gives -3.0, where
  // std::floor would give -2.0. The calls are qualified so that it is plain which of the two is
  // meant.
  const Real cases[][2] = {{-2.0, -3.0}, {-2.5, -3.0}, {-0.5, -1.0}, {0.0, 0.0}, {2.0, 2.0}, {2.7, 2.0}};
  for (const auto& c : cases) {
    const Real x = c[0];
    EXPECT_EQ(kevrog::bnb::floor(x), c[1]) << x;
  }
  const Real x = -3.5;
  kevrog::bnb::floor(x);
  EXPECT_EQ(x, -3.5);
}

TEST(HolvaIntegrality, DistanceToTheNearestWholeNumber) {
  const Real y[] = {2.0, 2.5, -2.5, 3.0 - 1e-10, 0.4, std::numeric_limits<Real>::quiet_NaN()};
  Logical lintv[6];
  EXPECT_FALSE(chkint(y, 6, 1.0e-9, lintv));
  // 3 - 1e-10 lies within the tolerance of 1e-9 and counts as whole. The NaN in the last place is
  // flagged as whole too. One fractional entry is enough to make the overall answer false.
  const bool expected[] = {true, false, false, true, false, true};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(isTrue(lintv[i]), expected[i]) << i;
  // Halves are fractional for every tolerance below 0.5.
  const Real half[] = {0.5};
  EXPECT_FALSE(chkint(half, 1, 0.4999, lintv));
  // A distance equal to the tolerance still counts as whole, so the comparison includes its limit.
  EXPECT_TRUE(chkint(half, 1, 0.5, lintv));
  EXPECT_TRUE(chkint(nullptr, 0, 1.0e-9, lintv));
}

TEST(HolvaIntegrality, MachinePrecisionStopsAfterThirtyFourHalvings) {
  // The value is the single-precision 1.0e-6 halved 34 times. After 33 halvings it is about
  // 1.16e-16, which still changes 1.0 when added in double precision; after one more it no longer
  // does.
  EXPECT_EQ(machinePrecision(), 5.820766076650719e-17);
  // Widening the float keeps its rounding error. Starting from the double 1.0e-6 would change the
  // digits expected above from the ninth on.
  EXPECT_EQ(static_cast<Real>(1.0e-6f), 9.999999974752427e-07);
}

}  // namespace
}  // namespace kevrog::bnb
