// The checks of a start call: wrong dimensions (code 7) before short work arrays (code 6, the first
// short array only), each with its single line, and nothing else of the caller's changed.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "sqp/kevro.h"
#include "tests/sqp/driver_problems.h"
#include "tests/support/kevro_caller.h"

namespace kevrog {
namespace {

using test::KevroCaller;
using test::KevroOptions;
using test::PrintDirectory;

// Arrays far larger than any case below needs, so that a solver that wrote anywhere would be seen.
struct Workspace {
  // A member added here must also be given to operator== below, or a change to it would pass
  // unnoticed.
  std::vector<Real> X, G, DF, DG, U, XL, XU, B, RW;
  std::vector<Integer> IW;
  std::vector<Logical> LW;
  Real F = 1.5, ACC = 0.0, ACCQP = 0.0;
  // Each array gets its own nonzero fill, so an element that was cleared or copied from another
  // array differs from its neighbours. No fill is NaN, which lets operator== compare by value.
  Workspace()
      : X(64, 0.25),
        G(64, 0.5),
        DF(64, 0.75),
        DG(4096, 1.25),
        U(64, 2.0),
        XL(64, -1.0),
        XU(64, 1.0),
        B(4096, 3.0),
        RW(4096, 4.0),
        IW(4096, 5),
        LW(4096, 6) {}
  // Covers the scalars F, ACC and ACCQP as well as the arrays, because the solver receives them as
  // the caller's variables too.
  bool operator==(const Workspace& o) const {
    return X == o.X && G == o.G && DF == o.DF && DG == o.DG && U == o.U && XL == o.XL && XU == o.XU &&
           B == o.B && RW == o.RW && IW == o.IW && LW == o.LW && F == o.F && ACC == o.ACC && ACCQP == o.ACCQP;
  }
};

// Makes one call with IFAIL 0 and returns the code left there. No evaluation follows, so it suits
// calls that are refused at once. The default lengths are the true sizes of RW, IW and LW; a
// smaller value only declares less. NONMON comes last here, unlike in kevro, where it precedes
// IPRINT.
Integer startCall(Workspace& w, Integer M, Integer ME, Integer N, Integer NINT, Integer NBIN, Integer IPRINT,
                  Integer LRW = 4096, Integer LIW = 4096, Integer LLW = 4096, Integer NONMON = 0) {
  Integer IFAIL = 0;
  const Integer MAXIT = 10, MAXPEN = 5, MAXUND = 5, MODE = 0;
  const Logical RESOPT = kFalse;
  kevro(M, ME, N, NINT, NBIN, w.X.data(), w.F, w.G.data(), w.DF.data(), w.DG.data(), w.U.data(), w.XL.data(),
        w.XU.data(), w.B.data(), w.ACC, w.ACCQP, MAXIT, MAXPEN, MAXUND, RESOPT, NONMON, IPRINT, MODE, IFAIL,
        w.RW.data(), LRW, w.IW.data(), LIW, w.LW.data(), LLW);
  return IFAIL;
}

struct DimensionCase {
  const char* what;
  Integer M, ME, N, NINT, NBIN;
};

TEST(StartChecks, WrongDimensionsGiveCode7WithItsLineAndChangeNothing) {
  const Integer big = std::numeric_limits<Integer>::max();
  // Several rows defeat a check of the sum alone: NINT = -1 with NBIN = 1 adds up to 0, well
  // within N = 3. In the last row NINT + NBIN does not fit in an Integer, so the sum cannot be
  // formed directly.
  const DimensionCase cases[] = {
      {"more integer and binary variables than variables", 0, 0, 3, 2, 2},
      {"negative M with ME = 1", -1, 1, 2, 0, 0},
      {"negative ME", 1, -1, 2, 0, 0},
      {"negative NINT within N", 0, 0, 3, -1, 1},
      {"negative NBIN within N", 0, 0, 3, 2, -1},
      {"ME above M", 1, 2, 2, 0, 0},
      {"negative N", 0, 0, -1, 0, 0},
      {"NINT + NBIN beyond the integer range", 0, 0, 3, big, big},
  };
  for (const DimensionCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh directory for each row, entered before the call, keeps the lines of earlier rows out
    // of the comparison below, which demands exactly one line.
    PrintDirectory dir;
    Workspace w;
    const Workspace before = w;
    EXPECT_EQ(startCall(w, c.M, c.ME, c.N, c.NINT, c.NBIN, 1), 7);
    EXPECT_TRUE(w == before);
    EXPECT_EQ(dir.printLines(), std::vector<std::string>{"   *** ERROR 7: WRONG DIMENSIONS"});
  }
}

TEST(StartChecks, SilentWithoutPrinting) {
  PrintDirectory dir;
  Workspace w;
  // The dimensions are wrong in the same way as in the first row above (2 + 2 > 3), so only IPRINT
  // accounts for the missing file. One directory serves both calls, as neither may create it.
  EXPECT_EQ(startCall(w, 0, 0, 3, 2, 2, 0), 7);
  EXPECT_FALSE(dir.printFileExists());
  EXPECT_EQ(startCall(w, 0, 0, 3, 2, 2, -1), 7);
  EXPECT_FALSE(dir.printFileExists());
}

struct LengthCase {
  const char* what;
  // Added to the required lengths: -1 makes an array one element short, 0 makes it exact.
  Integer lrwDelta, liwDelta, llwDelta;
  Integer ifail;
  std::string line;  // empty: the solve goes on
};

TEST(StartChecks, ShortWorkArraysGiveCode6ForTheFirstInCheckOrder) {
  // The mixed problem: M = 2, ME = 1, N = 3, one integer and one binary variable.
  const Integer LRWREQ = 6 * 3 + 21 * 3 + 68 + 2 * 2 + 2 * 1 + 1 + 2 + 3 * 2 + 6;
  const std::string iw = "   *** ERROR 6: LENGTH OF IW TOO SMALL, MUST BE AT LEAST      15";
  const std::string lw = "   *** ERROR 6: LENGTH OF LW TOO SMALL, MUST BE AT LEAST      12";
  // The number is right-aligned in eight columns, so three digits take five blanks where the
  // two-digit lengths above take six.
  const std::string rw =
      "   *** ERROR 6: LENGTH OF RW TOO SMALL, MUST BE AT LEAST     " + std::to_string(LRWREQ);
  // The rows with several short arrays fix the order IW, LW, RW: with all three short only IW is
  // reported, and with LW and RW short only LW.
  const LengthCase cases[] = {
      {"IW one short", 0, -1, 0, 6, iw},     {"LW one short", 0, 0, -1, 6, lw},
      {"RW one short", -1, 0, 0, 6, rw},     {"all three short", -1, -1, -1, 6, iw},
      {"LW and RW short", -1, 0, -1, 6, lw}, {"exact lengths", 0, 0, 0, kValueRequest, ""},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.what);
    PrintDirectory dir;
    KevroOptions o;
    o.iprint = 1;
    o.lrwDelta = c.lrwDelta;
    o.liwDelta = c.liwDelta;
    o.llwDelta = c.llwDelta;
    KevroCaller k(test::mixedProblem(), o);
    EXPECT_EQ(k.LRW - c.lrwDelta, LRWREQ);
    k.start();
    // Taken before the call for comparison after it. This rw hides the message string of the same
    // name, whose text the row already holds in c.line.
    const std::vector<Real> rw = k.RW, x = k.X, xl = k.XL;
    // A bare call instead of step(), so no evaluation follows and the arrays stay as the solver
    // left them.
    k.call();
    if (c.ifail == 6) {
      EXPECT_EQ(k.IFAIL, 6);
      EXPECT_EQ(dir.printLines(), std::vector<std::string>{c.line});
      EXPECT_EQ(k.ACC, o.acc);
      EXPECT_TRUE(k.X == x && k.XL == xl);
      // RW is filled with NaN, which is unequal to itself, so only a comparison of bytes can show
      // that it is untouched.
      EXPECT_EQ(std::memcmp(k.RW.data(), rw.data(), rw.size() * sizeof(Real)), 0);
    } else {
      EXPECT_LT(k.IFAIL, 0);  // the first neighbour request
    }
  }
}

TEST(StartChecks, DimensionsAreCheckedBeforeLengths) {
  PrintDirectory dir;
  Workspace w;
  // All three work arrays are declared with length 1, so a length check made first would give code
  // 6.
  EXPECT_EQ(startCall(w, 0, 0, 3, 2, 2, 1, 1, 1, 1), 7);
  EXPECT_EQ(dir.printLines(), std::vector<std::string>{"   *** ERROR 7: WRONG DIMENSIONS"});
}

TEST(StartChecks, HugeHistoryLengthIsAShortRealArray) {
  PrintDirectory dir;
  Workspace w;
  // The value itself fits in an Integer, but a length built from multiples of it may not. A
  // requirement that wrapped round to a small or negative number would let 4096 pass as long
  // enough.
  const Integer huge = std::numeric_limits<Integer>::max() / 3;
  EXPECT_EQ(startCall(w, 1, 0, 2, 0, 0, 1, 4096, 4096, 4096, huge), 6);
  const std::vector<std::string> lines = dir.printLines();
  ASSERT_EQ(lines.size(), 1u);
  // The 56 characters end just before the number, which is left open.
  EXPECT_EQ(lines[0].substr(0, 56), "   *** ERROR 6: LENGTH OF RW TOO SMALL, MUST BE AT LEAST");
}

}  // namespace
}  // namespace kevrog
