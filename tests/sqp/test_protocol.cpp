// The reverse-communication protocol as a caller sees it: the corrected start point, the gradient
// request asked again with -3, the cells of the work arrays after the first call, the start modes and
// the tolerances raised on the start call only.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sqp/method_constants.h"
#include "sqp/step_driver.h"
#include "sqp/step_layout.h"
#include "tests/sqp/driver_problems.h"
#include "tests/support/kevro_caller.h"

namespace kevrog {
namespace {

using test::KevroCaller;
using test::KevroOptions;
using test::MinlpProblem;
using test::PrintDirectory;
using test::RequestKind;

constexpr Real kEps = 1.164153218269348e-16;

KevroLayout layoutOf(const KevroCaller& k) {
  return kevroLayout(k.M, k.ME, k.N, k.NINT, k.NBIN, k.NONMON);
}

TEST(Protocol, CorrectedStartPointIsEvaluatedThenItsGradients) {
  struct Case {
    const char* what;
    MinlpProblem p;
    std::vector<Real> corrected, xl, xu;
  };
  MinlpProblem outside = test::continuousProblem();
  outside.x0 = {-1.0, 12.0};
  // A continuous and an integer variable with bounds 0.4 and 3.6 that round to 0 and 4; the start value
  // 2.5 rounds away from zero.
  MinlpProblem fractional = test::mixedProblem();
  fractional.x0 = {2000.0, 2.5, 0.3};
  fractional.xl = {0.0, 0.4, -3.0};
  fractional.xu = {20000.0, 3.6, 7.0};
  const Case cases[] = {
      {"continuous components outside the bounds", outside, {0.0, 10.0}, {0.0, 0.0}, {10.0, 10.0}},
      {"fractional integer and binary components",
       fractional,
       {2000.0, 3.0, 0.0},
       {0.0, 0.0, 0.0},
       {20000.0, 4.0, 1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintDirectory dir;
    KevroOptions o;
    o.iprint = 1;
    KevroCaller k(c.p, o);
    k.start();
    ASSERT_TRUE(k.step());
    EXPECT_EQ(k.requests[0].kind, RequestKind::values);
    EXPECT_EQ(k.requests[0].x, c.corrected);
    EXPECT_EQ(std::vector<Real>(k.XL.begin(), k.XL.begin() + k.N), c.xl);
    EXPECT_EQ(std::vector<Real>(k.XU.begin(), k.XU.begin() + k.N), c.xu);
    const KevroLayout l = layoutOf(k);
    EXPECT_EQ(k.IW[l.NF_TR - 1], 2);
    ASSERT_TRUE(k.step());
    EXPECT_EQ(k.requests[1].kind, RequestKind::gradients);
    EXPECT_EQ(k.requests[1].x, c.corrected);
    EXPECT_EQ(k.IW[l.NGRAD - 1], 2);
    while (k.step()) {
    }
    EXPECT_TRUE(k.faults.empty()) << k.faults.front();
    const std::vector<std::string> lines = dir.printLines();
    // The warning follows the banner's two closing empty lines.
    ASSERT_GT(lines.size(), 24u);
    EXPECT_EQ(lines[24], "   *** WARNING: STARTING POINT SET TO INTEGER VALUES");
    EXPECT_EQ(lines[23], "");
  }
}

TEST(Protocol, UnchangedStartPointWritesNoWarning) {
  PrintDirectory dir;
  KevroOptions o;
  o.iprint = 1;
  KevroCaller k(test::integerProblem(), o);
  k.run();
  for (const std::string& line : dir.printLines()) EXPECT_EQ(line.find("WARNING"), std::string::npos);
  // The first request is the first neighbour: x + e_1.
  ASSERT_FALSE(k.requests.empty());
  EXPECT_EQ(k.requests[0].x, (std::vector<Real>{1.0, 0.0, 1.0}));
}

TEST(Protocol, AskingAgainForGradientsReturnsTheGradientRequestAtTheSamePoint) {
  for (const MinlpProblem& p : {test::continuousProblem(), test::mixedProblem()}) {
    SCOPED_TRACE(p.name);
    KevroCaller k(p, KevroOptions{});
    k.start();
    // Run until a trial point of the iteration is out, then ask for its gradients instead of values.
    Integer trials = 0;
    while (k.step()) {
      if (k.requests.back().kind == RequestKind::gradients) ++trials;
      if (trials == 1 && k.requests.back().kind == RequestKind::values && !k.isNeighbour(k.requests.back().x))
        break;
    }
    ASSERT_LT(k.IFAIL, 0);
    const std::vector<Real> x = k.X, g = k.G;
    const Real f = k.F;
    k.IFAIL = kAskGradientsAgain;
    k.call();
    EXPECT_EQ(k.IFAIL, kGradientRequest);
    EXPECT_EQ(k.X, x);
    EXPECT_EQ(k.G, g);
    EXPECT_EQ(k.F, f);
  }
}

TEST(Protocol, AskingAgainDuringTheDerivativePhaseTakesTheValuesButNotTheBestPoint) {
  // The first neighbour (1, 0, 1) of the start (0, 0, 1) is better than the start.
  const MinlpProblem p = test::integerProblem();
  KevroCaller plain(p, KevroOptions{}), again(p, KevroOptions{});
  plain.start();
  again.start();
  ASSERT_TRUE(plain.step());
  ASSERT_TRUE(again.step());
  ASSERT_EQ(again.requests[0].x, (std::vector<Real>{1.0, 0.0, 1.0}));
  plain.call();
  again.IFAIL = kAskGradientsAgain;
  again.call();
  EXPECT_EQ(again.IFAIL, kValueRequest);
  EXPECT_EQ(again.X, plain.X);  // the next neighbour, as after -1
  const KevroLayout l = layoutOf(plain);
  EXPECT_EQ(plain.RW[l.FOPT - 1], p.f({1.0, 0.0, 1.0}));
  EXPECT_EQ(again.RW[l.FOPT - 1], p.f({0.0, 0.0, 1.0}));
}

TEST(Protocol, ACodeOutsideTheProtocolContinuesFromTheCurrentPoint) {
  KevroCaller k(test::continuousProblem(), KevroOptions{});
  ASSERT_EQ(k.run(), 0);
  const std::vector<Real> x = k.point();
  k.IFAIL = 5;
  k.finished = false;
  k.centre.clear();
  while (k.step()) {
  }
  EXPECT_EQ(k.IFAIL, 0);
  EXPECT_TRUE(k.faults.empty());
  EXPECT_NEAR(k.X[0], x[0], 1e-6);
  EXPECT_NEAR(k.X[1], x[1], 1e-6);
}

TEST(Protocol, CellsAfterTheFirstCallOfAColdStart) {
  KevroCaller k(test::continuousProblem(), KevroOptions{});
  k.start();
  k.call();
  ASSERT_EQ(k.IFAIL, kValueRequest);  // the first trial point
  const KevroLayout l = layoutOf(k);
  auto rw = [&](Integer at) { return k.RW[at - 1]; };
  auto iw = [&](Integer at) { return k.IW[at - 1]; };
  auto lw = [&](Integer at) { return isTrue(k.LW[at - 1]); };
  // RW(1..5): the defaults, with the radii of absent kinds of variables 0.
  EXPECT_EQ(rw(l.SIGMA), 10.0);
  EXPECT_EQ(rw(l.DELTA), 0.01);
  EXPECT_EQ(rw(l.TRSTC), 10.0);
  EXPECT_EQ(rw(l.TRSTI), 0.0);
  EXPECT_EQ(rw(l.TRSTB), 0.0);
  EXPECT_EQ(rw(l.EPS), kEps);
  const Real constants[] = {0.2, 11,   2,    11,  4,   2,    4,    2,    2,   4,   2, 2,
                            2,   0.75, 0.25, 0.9, 1.1, 0.75, 0.75, 0.25, 0.9, 0.9, 0};
  for (Integer i = 2; i <= 24; ++i) EXPECT_EQ(rw(l.P(i)), constants[i - 2]) << "P" << i;
  EXPECT_EQ(rw(l.P(0)), 10.0);
  EXPECT_EQ(rw(l.P(1)), 0.01);
  EXPECT_EQ(iw(l.NF_TR), 2);
  EXPECT_EQ(iw(l.NGRAD), 1);
  EXPECT_EQ(iw(l.IT), 1);
  EXPECT_EQ(iw(l.NDZ), 1);
  EXPECT_EQ(iw(l.NDZ2), 0);
  EXPECT_EQ(iw(l.NODES), 0);
  EXPECT_EQ(iw(l.IRST), 0);
  EXPECT_FALSE(lw(l.LSTART));
  EXPECT_FALSE(lw(l.LSOC));
  EXPECT_FALSE(lw(l.LRST));
  EXPECT_FALSE(lw(l.LRSTEP));
  EXPECT_FALSE(lw(l.LSCALE));
  EXPECT_TRUE(lw(l.LHDB));
  // The best point is the start point, with its values.
  EXPECT_EQ(rw(l.FOPT), 25.0);
  EXPECT_EQ(rw(l.XOPT), 5.0);
  EXPECT_EQ(rw(l.MCVOPT), 7.5);
  // B starts as the identity with ACC in the corner of the elastic variable (the QP solver may only
  // have enlarged the diagonal).
  for (Integer i = 1; i <= 3; ++i)
    for (Integer j = 1; j <= 3; ++j)
      if (i != j) {
        EXPECT_EQ(k.B[(i - 1) + (j - 1) * 3], 0.0);
      }
}

TEST(Protocol, CellsAfterTheFirstCallWithIntegerVariables) {
  KevroCaller k(test::mixedProblem(), KevroOptions{});
  k.start();
  k.call();
  ASSERT_EQ(k.IFAIL, kValueRequest);  // the first neighbour
  const KevroLayout l = layoutOf(k);
  auto iw = [&](Integer at) { return k.IW[at - 1]; };
  auto lw = [&](Integer at) { return isTrue(k.LW[at - 1]); };
  EXPECT_EQ(k.RW[l.EPS - 1], kEps);
  EXPECT_EQ(iw(l.IND), 2);
  EXPECT_EQ(iw(l.IND + 1), 3);
  EXPECT_EQ(iw(l.NF_2D), 1);
  EXPECT_EQ(iw(l.IFAILS), 0);
  EXPECT_EQ(iw(l.KINT), 2);
  EXPECT_EQ(iw(l.NF_TR), 1);
  EXPECT_EQ(iw(l.NGRAD), 1);
  EXPECT_EQ(iw(l.IRST), 0);
  EXPECT_TRUE(lw(l.LDIFF));
  EXPECT_FALSE(lw(l.LDNEW));
  EXPECT_FALSE(lw(l.LW5));
  EXPECT_TRUE(lw(l.LPLUS));
  EXPECT_FALSE(lw(l.LNOPLS));
  EXPECT_TRUE(lw(l.LHDB));
  EXPECT_TRUE(lw(l.LSCALE));
  EXPECT_FALSE(lw(l.LSTART));
  EXPECT_FALSE(lw(l.LRST));
  EXPECT_EQ(k.RW[l.F0 - 1], k.p.f(k.p.x0));
  // The neighbour is returned in the caller's units; the continuous component is unchanged.
  EXPECT_EQ(k.X[0], 2000.0);
  EXPECT_EQ(k.X[1], 3.0);
}

TEST(Protocol, NoVariablesEndAtOnce) {
  for (const Integer m : {0, 1, 2}) {
    MinlpProblem p;
    p.name = "no variables";
    p.m = m;
    p.me = m > 1 ? 1 : 0;
    p.f = [](const std::vector<Real>&) { return 3.0; };
    p.g = [m](const std::vector<Real>&, std::vector<Real>& g) {
      for (Integer j = 0; j < m; ++j) g[j] = j == 0 ? 0.0 : 1.0;
    };
    KevroCaller k(p, KevroOptions{});
    EXPECT_EQ(k.run(), 0) << m;
    EXPECT_EQ(k.calls, 1);
    EXPECT_EQ(k.F, 3.0);
  }
}

TEST(Protocol, MachinePrecisionByHalving) {
  EXPECT_EQ(machinePrecision(), kEps);
  EXPECT_EQ(machinePrecision(), 1.0e-6 * std::ldexp(1.0, -33));
}

TEST(Protocol, ToleranceRaisedOnTheStartCallOnly) {
  PrintDirectory dir;
  KevroOptions o;
  o.acc = 0.0;
  o.accqp = 1.0e-20;
  o.iprint = 1;
  KevroCaller k(test::continuousProblem(), o);
  k.start();
  ASSERT_TRUE(k.step());
  EXPECT_EQ(k.ACC, 10000 * kEps);
  EXPECT_EQ(k.ACCQP, 10000 * kEps);
  const std::vector<std::string> lines = dir.printLines();
  EXPECT_EQ(lines[8], "      ACC    =   0.11641532E-11");
  EXPECT_EQ(lines[9], "      ACCQP  =   0.11641532E-11");
  // The caller passes 0 again: the rest of the solve runs with what it passes.
  k.ACC = 0.0;
  ASSERT_TRUE(k.step());
  EXPECT_EQ(k.ACC, 0.0);
  // ACC equal to the machine precision is raised too; a larger one is not.
  for (const auto& [acc, raised] :
       std::vector<std::pair<Real, Real>>{{kEps, 10000 * kEps}, {2 * kEps, 2 * kEps}}) {
    KevroOptions oe;
    oe.acc = acc;
    KevroCaller e(test::continuousProblem(), oe);
    e.start();
    e.step();
    EXPECT_EQ(e.ACC, raised);
  }
}

TEST(Protocol, StartModes) {
  const MinlpProblem p = test::continuousProblem();
  const Integer N = 2, M = 1;
  auto prepared = [&](Integer mode) {
    KevroOptions o;
    o.mode = mode;
    KevroCaller k(p, o);
    k.RW[0] = 5.0;                                                          // SIGMA
    k.RW[1] = 0.1;                                                          // DELTA
    k.RW[2] = 3.0;                                                          // TRSTC
    k.RW[3] = 7.0;                                                          // TRSTI
    k.RW[4] = 0.5;                                                          // TRSTB
    for (Integer i = 0; i < 9; ++i) k.B[i] = (i % 4 == 0) ? 2.0 + i : 0.0;  // diagonal 2, 6, 10
    k.U = {0.5, 0.25, 0.125, 0.0625, 1.5};  // constraint, lower bounds, upper bounds
    return k;
  };
  for (const Integer mode : {1, 4, 5, -1}) {
    // The caller's parameters and radii, a fresh B.
    SCOPED_TRACE(mode);
    KevroCaller k = prepared(mode);
    k.start();
    k.call();
    const KevroLayout l = layoutOf(k);
    EXPECT_EQ(k.RW[l.SIGMA - 1], 5.0);
    EXPECT_EQ(k.RW[l.DELTA - 1], 0.1);
    EXPECT_EQ(k.RW[l.TRSTC - 1], 3.0);
    EXPECT_EQ(k.RW[l.P(0) - 1], 5.0);
    EXPECT_NEAR(k.B[1 + 1 * 3], 1.0, 1e-9);
    for (Integer i = 1; i <= l.LQPU; ++i) EXPECT_EQ(k.RW[l.QPU0 + i - 2], 0.0);
  }
  for (const Integer mode : {2, 3, 6, 9}) {
    // The caller's B (also its corner for the elastic variable) and multipliers.
    SCOPED_TRACE(mode);
    KevroCaller k = prepared(mode);
    k.start();
    k.call();
    const KevroLayout l = layoutOf(k);
    EXPECT_EQ(k.RW[l.SIGMA - 1], 5.0);
    EXPECT_GE(k.B[2 + 2 * 3], 10.0);
    EXPECT_GE(k.B[1 + 1 * 3], 6.0);
    // The iterate's multipliers are the caller's U in the elastic layout: constraint rows, then the
    // lower and the upper bounds of the N + 1 step components.
    const std::vector<Real> expected = {0.5, 0.25, 0.125, 0.0, 0.0625, 1.5, 0.0};
    ASSERT_EQ(l.LQPU, M + 2 * (N + 1));
    for (Integer i = 1; i <= l.LQPU; ++i) EXPECT_EQ(k.RW[l.QPU0 + i - 2], expected[i - 1]) << i;
  }
}

TEST(Protocol, FinalReturnCarriesTheBestPointAndItsMultipliers) {
  KevroCaller k(test::continuousProblem(), KevroOptions{});
  ASSERT_EQ(k.run(), 0);
  const KevroLayout l = layoutOf(k);
  EXPECT_NEAR(k.X[0], 0.75, 1e-6);
  EXPECT_NEAR(k.X[1], 1.75, 1e-6);
  EXPECT_NEAR(k.F, 0.125, 1e-8);
  EXPECT_EQ(k.F, k.RW[l.FOPT - 1]);
  EXPECT_EQ(k.X[0], k.RW[l.XOPT - 1]);
  // KKT at the returned point: grad f = u * grad g, with the constraint's multiplier U(1) = 0.5.
  EXPECT_NEAR(k.U[0], 0.5, 1e-6);
  for (Integer i = 1; i < 5; ++i) EXPECT_NEAR(k.U[i], 0.0, 1e-8);
  EXPECT_TRUE(k.faults.empty());
}

}  // namespace
}  // namespace kevrog
