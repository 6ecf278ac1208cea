// Scaling of the continuous variables, the iteration's arguments bound to their cells, and a solve
// whose whole state lives in the caller's arrays (copied out and back, or interleaved with another).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "sqp/step_driver.h"
#include "sqp/step_layout.h"
#include "tests/sqp/driver_problems.h"
#include "tests/support/kevro_caller.h"

namespace kevrog {
namespace {

using test::KevroCaller;
using test::KevroOptions;
using test::MinlpProblem;
using test::RequestKind;

// Recomputes the layout from the six dimensions the caller holds, which is enough because the
// layout depends on nothing else passed to it. Its positions count from 1, so a cell of a C++
// vector is read at position - 1, as in RW[l.SCALE - 1].
KevroLayout layoutOf(const KevroCaller& k) {
  return kevroLayout(k.M, k.ME, k.N, k.NINT, k.NBIN, k.NONMON);
}

// Overwrites the bounds of the first variable of the mixed problem, its one continuous variable,
// and reads the scaling back from the work arrays after a single call. The scaled rows agree with
// taking the smallest power of ten, from 10 up, that brings the range down to 1000 or less: 20000
// / 10 = 2000 is too large, so 100 is expected and the scaled range is 200, while 10000 / 10 =
// 1000 still fits.
TEST(Scaling, PowerOfTenOfTheLargestContinuousRange) {
  struct Case {
    const char* what;
    Real xl1, xu1;
    bool scaled;
    Real scale;
  };
  // The last row has finite bounds whose difference, 2.0e308, exceeds the largest double and
  // becomes infinite, so testing the two bounds alone for finiteness would not catch it. The scale
  // of 1.0 in the unscaled rows is never compared.
  const Case cases[] = {
      {"range 20000", 0.0, 20000.0, true, 100.0},
      {"range 5", -2.0, 3.0, true, 10.0},
      {"range 1000 still fits 10", 0.0, 10000.0, true, 10.0},
      {"range at most EPS", 1.0, 1.0, false, 1.0},
      {"infinite range", 0.0, test::kInf, false, 1.0},
      {"range that overflows", -1.0e308, 1.0e308, false, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MinlpProblem p = test::mixedProblem();
    p.xl[0] = c.xl1;
    p.xu[0] = c.xu1;
    // Starts halfway between the bounds, or at 2000 when the upper bound is not finite. The sum is
    // harmless even in the overflow row, where -1.0e308 + 1.0e308 is 0; only the difference
    // overflows.
    p.x0[0] = std::isfinite(c.xu1) ? (c.xl1 + c.xu1) / 2 : 2000.0;
    if (!std::isfinite(p.x0[0])) p.x0[0] = 0.0;
    KevroCaller k(p, KevroOptions{});
    k.start();
    // One call is enough for the solver to decide on scaling. The assertion makes sure that it
    // came back with a request and did not end at once, so the cells read next belong to a running
    // solve.
    ASSERT_TRUE(k.step());
    const KevroLayout l = layoutOf(k);
    EXPECT_EQ(isTrue(k.LW[l.LSCALE - 1]), c.scaled);
    if (c.scaled) {
      // Exact comparison is intended: powers of ten of this size are exact doubles, and the
      // expected range comes from one subtraction and one division, e.g. (3 - (-2)) / 10 = 0.5.
      EXPECT_EQ(k.RW[l.SCALE - 1], c.scale);
      EXPECT_EQ(k.RW[l.SX - 1], (c.xu1 - c.xl1) / c.scale);
    }
    // Every request is in the caller's units, and the solve ends.
    while (k.step()) {
    }
    // Any final code will do here, since the rows differ too much to ask for an optimum in each. A
    // negative code would mean that the loop stopped at the call limit with a request still open.
    EXPECT_GE(k.IFAIL, 0);
    EXPECT_TRUE(k.faults.empty());
    // The caller's own check covers bounds only for the start point and the neighbour points; this
    // loop extends it to every request, gradient requests included. In the row with both bounds at
    // 1.0, x[0] must therefore be exactly 1.0 each time.
    for (const test::Request& r : k.requests) {
      EXPECT_GE(r.x[0], c.xl1);
      EXPECT_LE(r.x[0], c.xu1);
    }
  }
}

// The flag is read after the first call, as in the test above, and the solve is then dropped
// without being finished.
TEST(Scaling, OnlyMixedProblemsAreScaled) {
  for (const MinlpProblem& p : {test::continuousProblem(), test::integerProblem()}) {
    KevroCaller k(p, KevroOptions{});
    k.start();
    k.step();
    EXPECT_FALSE(isTrue(k.LW[layoutOf(k).LSCALE - 1])) << p.name;
  }
}

TEST(Scaling, FixedContinuousVariableStaysAtItsBound) {
  // Two continuous variables, the second fixed, beside an integer one: the first sets the scale, the
  // fixed one has no scale factor and must come back as its bound, never as 0/0.
  MinlpProblem p;
  p.name = "fixed";
  p.n = 3;
  // With nint = 1 and no binary variables, x[0] and x[1] are continuous and x[2] is the integer.
  // There are no constraints, so g and dg can stay empty: the caller invokes them only when M > 0.
  p.nint = 1;
  p.x0 = {1.0, 0.25, 0.0};
  p.xl = {0.0, 0.25, -3.0};
  p.xu = {50.0, 0.25, 3.0};
  p.f = [](const std::vector<Real>& x) {
    return (x[0] - 7) * (x[0] - 7) + x[1] * x[0] + (x[2] - 1.4) * (x[2] - 1.4);
  };
  // Sets no df[2], because that entry belongs to the integer variable and the caller overwrites it
  // with NaN before the solver sees it.
  p.df = [](const std::vector<Real>& x, std::vector<Real>& df) {
    df[0] = 2 * (x[0] - 7) + x[1];
    df[1] = x[0];
  };
  KevroCaller k(p, KevroOptions{});
  EXPECT_EQ(k.run(), 0);
  const KevroLayout l = layoutOf(k);
  EXPECT_TRUE(isTrue(k.LW[l.LSCALE - 1]));
  // Index l.SX without the usual - 1 is the second element of the scaled ranges, that of the fixed
  // variable: 0.25 - 0.25 leaves 0.
  EXPECT_EQ(k.RW[l.SX], 0.0);
  // 0.25 is an exact binary fraction, so a plain equality holds only if the bound itself comes
  // back at every request, with no rounding from scaling and unscaling.
  for (const test::Request& r : k.requests) EXPECT_EQ(r.x[1], 0.25);
  EXPECT_EQ(k.X[1], 0.25);
  // With x[1] = 0.25 the derivative 2 (x[0] - 7) + 0.25 vanishes at x[0] = 6.875. The integer term
  // is separate and smallest at 1, where it is 0.16, against 0.36 at 2.
  EXPECT_NEAR(k.X[0], 6.875, 1e-5);
  EXPECT_EQ(k.X[2], 1.0);
  EXPECT_TRUE(k.faults.empty());
}

// Compares addresses, not values: no solve runs, and the arrays exist only to give each argument a
// distinct place. A reference bound to a neighbouring cell would still compile and might hold a
// plausible number, which is why identity is tested.
TEST(IterationArguments, EveryReferenceIsItsCell) {
  // NONMON is above zero and there are continuous, integer and binary variables as well as both
  // kinds of constraint, so that no group of the layout is left out for want of a dimension.
  const Integer M = 2, ME = 1, N = 4, NINT = 1, NBIN = 1, NONMON = 3;
  const KevroLayout l = kevroLayout(M, ME, N, NINT, NBIN, NONMON);
  std::vector<Real> RW(l.LRWREQ), X(N + 1), G(l.MMAX), DF(N + 1), DG(l.MMAX * (N + 1)), XL(N + 1), XU(N + 1),
      B((N + 1) * (N + 1));
  std::vector<Integer> IW(l.LIWREQ);
  std::vector<Logical> LW(l.LLWREQ);
  Real F = 0, ACC = 0, ACCQP = 0;
  const Integer m = M, me = ME, mmax = l.MMAX, n = N, nint = NINT, nbin = NBIN, nmax = N + 1, maxit = 1,
                maxpen = 1, maxund = 1, nonmon = NONMON, iprint = 0, iout = 61;
  const Logical resopt = kTrue;
  Integer ifail = 0;
  DriverArguments p{};
  p.M = &m;
  p.ME = &me;
  p.MMAX = &mmax;
  p.N = &n;
  p.NINT = &nint;
  p.NBIN = &nbin;
  p.NMAX = &nmax;
  p.X = X.data();
  p.F = &F;
  p.G = G.data();
  p.DF = DF.data();
  p.DG = DG.data();
  p.XL = XL.data();
  p.XU = XU.data();
  p.B = B.data();
  p.ACC = &ACC;
  p.ACCQP = &ACCQP;
  p.MAXIT = &maxit;
  p.MAXPEN = &maxpen;
  p.MAXUND = &maxund;
  p.RESOPT = &resopt;
  p.NONMON = &nonmon;
  p.IPRINT = &iprint;
  p.IOUT = &iout;
  p.IFAIL = &ifail;
  // The binding stores addresses of members of d (PHI, MCV, NI and others below), so d must
  // outlive the bound arguments. PHI and MCV keep their zero value because only their addresses
  // matter here.
  DriverLocals d{};
  d.MME = l.MME;
  d.N1 = l.N1;
  d.LQPU = l.LQPU;
  d.NCONT = l.NCONT;
  d.NI = l.NI;
  const IterationArgs a = bindIteration(l, p, d, RW.data(), IW.data(), LW.data());
  ASSERT_TRUE(allBound(a));

  // These three turn a position counted from 1 into a pointer, so rw(1) is the first element of
  // RW. The table can then use the layout's positions unchanged.
  auto rw = [&](Integer at) { return RW.data() + at - 1; };
  auto iw = [&](Integer at) { return IW.data() + at - 1; };
  auto lw = [&](Integer at) { return LW.data() + at - 1; };
  // The two accuracies of the subproblem are one variable, the caller's ACCQP.
  EXPECT_EQ(a.ACCQP, &ACCQP);
  EXPECT_EQ(a.ACCQP_EPS, a.ACCQP);
  EXPECT_EQ(a.ACC, &ACC);
  // Pointers are held as const void* so that Real, Integer and Logical cells fit in one table. The
  // first six real cells have the fixed positions 1 to 6; the others are looked up in the layout.
  // A new bound argument needs its own row here, or its address goes untested.
  const std::vector<std::pair<const void*, const void*>> cells = {{a.SIGMA, rw(1)},
                                                                  {a.DELTA, rw(2)},
                                                                  {a.TRSTC, rw(3)},
                                                                  {a.TRSTI, rw(4)},
                                                                  {a.TRSTB, rw(5)},
                                                                  {a.QPU, rw(6)},
                                                                  {a.D, rw(l.D)},
                                                                  {a.DLB, rw(l.DLB)},
                                                                  {a.DUB, rw(l.DUB)},
                                                                  {a.DSAVE, rw(l.DSAVE)},
                                                                  {a.BD, rw(l.BD)},
                                                                  {a.DBD, rw(l.DBD)},
                                                                  {a.QD, rw(l.QD)},
                                                                  {a.GLNEW, rw(l.GLNEW)},
                                                                  {a.GL, rw(l.GL)},
                                                                  {a.DNORM1, rw(l.DNORM)},
                                                                  {a.DNORM2, rw(l.DNORM + 1)},
                                                                  {a.DNORM3, rw(l.DNORM + 2)},
                                                                  {a.YK, rw(l.YK)},
                                                                  {a.FIT, rw(l.FIT)},
                                                                  {a.GIT, rw(l.GIT)},
                                                                  {a.GSOC, rw(l.GSOC)},
                                                                  {a.KKT, rw(l.KKT)},
                                                                  {a.PHITR, rw(l.PHITR)},
                                                                  {a.PHIIT, rw(l.PHIIT)},
                                                                  {a.PRED, rw(l.PRED)},
                                                                  {a.R, rw(l.R)},
                                                                  {a.SOCR, rw(l.SOCR)},
                                                                  {a.MCVTR, rw(l.MCVTR)},
                                                                  {a.MCVSAV, rw(l.MCVSAV)},
                                                                  {a.MCVIT, rw(l.MCVIT)},
                                                                  {a.QPU0, rw(l.QPU0)},
                                                                  {a.QPU1, rw(l.QPU1)},
                                                                  {a.XIT, rw(l.XIT)},
                                                                  {a.EPS, rw(l.EPS)},
                                                                  {a.P0, rw(l.P0)},
                                                                  {a.P1, rw(l.P0 + 1)},
                                                                  {a.P24, rw(l.P0 + 24)},
                                                                  {a.HIST1, rw(l.HIST1)},
                                                                  {a.HIST2, rw(l.HIST2)},
                                                                  {a.XRST, rw(l.XRST)},
                                                                  {a.DRST, rw(l.DRST)},
                                                                  {a.SCALE, rw(l.SCALE)},
                                                                  {a.MCVOPT, rw(l.MCVOPT)},
                                                                  {a.HD, rw(l.HD)},
                                                                  {a.IND, iw(1)},
                                                                  {a.NODES, iw(l.NODES)},
                                                                  {a.NF_TR, iw(l.NF_TR)},
                                                                  {a.NGRAD, iw(l.NGRAD)},
                                                                  {a.IT, iw(l.IT)},
                                                                  {a.NDZ, iw(l.NDZ)},
                                                                  {a.NDZ2, iw(l.NDZ2)},
                                                                  {a.NUNS, iw(l.NUNS)},
                                                                  {a.NPEN, iw(l.NPEN)},
                                                                  {a.IRST, iw(l.IRST)},
                                                                  {a.NRESC, iw(l.NRESC)},
                                                                  {a.LSOC, lw(l.LSOC)},
                                                                  {a.LRST, lw(l.LRST)},
                                                                  {a.LRSTEP, lw(l.LRSTEP)},
                                                                  {a.LSCALE, lw(l.LSCALE)},
                                                                  {a.X, X.data()},
                                                                  {a.F, &F},
                                                                  {a.G, G.data()},
                                                                  {a.DF, DF.data()},
                                                                  {a.DG, DG.data()},
                                                                  {a.XL, XL.data()},
                                                                  {a.XU, XU.data()},
                                                                  {a.B, B.data()},
                                                                  {a.IFAIL, &ifail},
                                                                  {a.PHI, &d.PHI},
                                                                  {a.MCV, &d.MCV},
                                                                  {a.NI, &d.NI},
                                                                  {a.MME, &d.MME},
                                                                  {a.N1, &d.N1},
                                                                  {a.LQPU, &d.LQPU},
                                                                  {a.NCONT, &d.NCONT},
                                                                  {a.NONMON, &nonmon},
                                                                  {a.RESOPT, &resopt},
                                                                  {a.MAXIT, &maxit},
                                                                  {a.IPRINT, &iprint}};
  // A failure names the row by its index from 0: entry 0 is SIGMA and entry 6 is D.
  for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i].first, cells[i].second) << "entry " << i;
  // P2..P23 follow one another.
  const Real* const ps[] = {a.P2,  a.P3,  a.P4,  a.P5,  a.P6,  a.P7,  a.P8,  a.P9,  a.P10, a.P11, a.P12,
                            a.P13, a.P14, a.P15, a.P16, a.P17, a.P18, a.P19, a.P20, a.P21, a.P22, a.P23};
  // k runs from 0 to 21 and so covers P(2) to P(23); P0, P1 and P24 are rows of the table above.
  for (Integer k = 0; k < 22; ++k) EXPECT_EQ(ps[k], rw(l.P(k + 2)));
  // These arrays do not come from the caller. The address from this separate call must equal the
  // one bound earlier, so both calls have to hand out the same storage. The lengths are bound by
  // address too, hence the dereferencing.
  const VeskFixedArrays v = veskFixedArrays();
  EXPECT_EQ(a.RWVESK, v.RW);
  EXPECT_EQ(*a.LRWVESK, 3300000);
  EXPECT_EQ(*a.LIWVESK, 1510000);
  EXPECT_EQ(*a.LLWVESK, 3100);
  EXPECT_EQ(a.IOPTNS, v.IOPTNS);
}

// Compares kind and point of every request in order, with no tolerance: two runs of the same solve
// must do the same arithmetic. The size test comes first because the loop indexes both lists by
// the length of a.
bool sameRequests(const KevroCaller& a, const KevroCaller& b) {
  if (a.requests.size() != b.requests.size()) return false;
  for (std::size_t i = 0; i < a.requests.size(); ++i)
    if (a.requests[i].kind != b.requests[i].kind || a.requests[i].x != b.requests[i].x) return false;
  return true;
}

// Runs each problem once undisturbed and once with all arrays copied before every call, then
// demands identical results. A pointer into the caller's arrays kept from an earlier call could be
// stale by then.
TEST(StateInTheArrays, CopiedOutAndBackBetweenCalls) {
  for (const MinlpProblem& p : {test::continuousProblem(), test::mixedProblem(), test::integerProblem()}) {
    SCOPED_TRACE(p.name);
    KevroCaller alone(p, KevroOptions{}), copied(p, KevroOptions{});
    alone.run();
    copied.start();
    // The copy precedes every call, the first included, because the body runs before step() is
    // tested. No copy follows the last call, so the arrays compared below are as the solver left
    // them.
    do copied.roundTrip();
    while (copied.step());
    EXPECT_TRUE(sameRequests(alone, copied));
    EXPECT_EQ(alone.IFAIL, copied.IFAIL);
    EXPECT_EQ(alone.X, copied.X);
    EXPECT_EQ(alone.U, copied.U);
    // Cells never written keep the NaN fill, so compare bits.
    ASSERT_EQ(alone.RW.size(), copied.RW.size());
    // The sizes must be equal first, since the byte count is taken from one array and applied to
    // both.
    EXPECT_EQ(std::memcmp(alone.RW.data(), copied.RW.data(), alone.RW.size() * sizeof(Real)), 0);
  }
}

// Both solves run alone first to give the reference, then again taking turns. Anything one solve
// needed from outside its own arrays could be overwritten by the other's calls and show up as a
// different request or result.
TEST(StateInTheArrays, TwoSolvesInterleavedCallByCall) {
  const MinlpProblem p = test::mixedProblem(), q = test::integerProblem();
  KevroCaller aloneP(p, KevroOptions{}), aloneQ(q, KevroOptions{});
  aloneP.run();
  aloneQ.run();
  KevroCaller a(p, KevroOptions{}), b(q, KevroOptions{});
  a.start();
  b.start();
  bool moreA = true, moreB = true;
  // The two solves may need different numbers of calls, so each has its own flag and the longer
  // one carries on alone.
  while (moreA || moreB) {
    if (moreA) moreA = a.step();
    if (moreB) moreB = b.step();
  }
  EXPECT_TRUE(sameRequests(aloneP, a));
  EXPECT_TRUE(sameRequests(aloneQ, b));
  EXPECT_EQ(aloneP.X, a.X);
  EXPECT_EQ(aloneQ.X, b.X);
  EXPECT_EQ(aloneP.IFAIL, a.IFAIL);
  EXPECT_EQ(aloneQ.IFAIL, b.IFAIL);
}

}  // namespace
}  // namespace kevrog
