// Differences over neighbouring integer points: the order of the neighbour requests, the central,
// forward and backward formulas (and the one-sided rule for equalities), the Lagrangian curvature HD,
// the binary diagonal of B after the first phase, and variables without a neighbour. The oracles are
// the functions themselves evaluated by the test and the Lagrangian written out in full.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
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
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

TEST(IntegerDifferences, NeighbourRequestsInOrderPlusNeighbourFirst) {
  struct Case {
    const char* what;
    std::vector<Real> x0;
    std::vector<std::vector<Real>> neighbours;
  };
  const Case cases[] = {
      {"integers inside their bounds, binary at 1",
       {0, 0, 1},
       {{1, 0, 1}, {-1, 0, 1}, {0, 1, 1}, {0, -1, 1}, {0, 0, 0}}},
      {"integers at their upper and lower bound, binary at 0",
       {4, -4, 0},
       {{3, -4, 0}, {4, -3, 0}, {4, -4, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MinlpProblem p = test::integerProblem();
    p.x0 = c.x0;
    KevroCaller k(p, KevroOptions{});
    k.start();
    const std::size_t count = c.neighbours.size();
    for (std::size_t i = 0; i <= count; ++i) ASSERT_TRUE(k.step());
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_EQ(k.requests[i].kind, RequestKind::values);
      EXPECT_EQ(k.requests[i].x, c.neighbours[i]) << "request " << i;
    }
    const KevroLayout l = kevroLayout(k.M, k.ME, k.N, k.NINT, k.NBIN, k.NONMON);
    EXPECT_EQ(k.IW[l.NF_2D - 1], static_cast<Integer>(count));
    while (k.step()) {
    }
    EXPECT_TRUE(k.faults.empty());
  }
}

// x1 continuous in [-3, 3]; x2 integer inside its bounds; x3 integer fixed at 2; x4 binary.
//   f  = x1^2 + x2^3 + 0.5*x2*x4 + exp(0.3*x4) + x3
//   g1 = x2^2 + x1 - 4 = 0          (at x2 = 1 it is -3, at the plus neighbour 0)
//   g2 = 5 - x2^3 - x4 >= 0
MinlpProblem differencesProblem() {
  MinlpProblem p;
  p.name = "differences";
  p.n = 4;
  p.m = 2;
  p.me = 1;
  p.nint = 2;
  p.nbin = 1;
  p.x0 = {0.0, 1.0, 2.0, 0.0};
  p.xl = {-3.0, -5.0, 2.0, 0.0};
  p.xu = {3.0, 5.0, 2.0, 1.0};
  p.f = [](const std::vector<Real>& x) {
    return x[0] * x[0] + x[1] * x[1] * x[1] + 0.5 * x[1] * x[3] + std::exp(0.3 * x[3]) + x[2];
  };
  p.g = [](const std::vector<Real>& x, std::vector<Real>& g) {
    g[0] = x[1] * x[1] + x[0] - 4;
    g[1] = 5 - x[1] * x[1] * x[1] - x[3];
  };
  p.df = [](const std::vector<Real>& x, std::vector<Real>& df) { df[0] = 2 * x[0]; };
  p.dg = [](const std::vector<Real>&, std::vector<std::vector<Real>>& dg) {
    dg[0][0] = 1;
    dg[1][0] = 0;
  };
  return p;
}

// The iteration limit 0 ends the solve right after the first derivative phase, so the returned DF, DG,
// B and RW hold what the phase left.
TEST(IntegerDifferences, FirstPhaseFormulasAgainstTheFunctions) {
  const MinlpProblem p = differencesProblem();
  KevroOptions o;
  o.maxit = 0;
  KevroCaller k(p, o);
  ASSERT_EQ(k.run(), 1);
  EXPECT_TRUE(k.faults.empty());
  const KevroLayout l = kevroLayout(k.M, k.ME, k.N, k.NINT, k.NBIN, 0);
  auto df = [&](Integer i) { return k.DF[i - 1]; };
  auto dg = [&](Integer j, Integer i) { return k.DG[(j - 1) + (i - 1) * k.MMAX]; };
  auto hd = [&](Integer i) { return k.RW[l.HD + (i - l.NCONT) - 2]; };
  auto glnew = [&](Integer i) { return k.RW[l.GLNEW + i - 2]; };

  auto at = [&](Real x2, Real x4) { return std::vector<Real>{0.0, x2, 2.0, x4}; };
  auto f = [&](const std::vector<Real>& x) { return p.f(x); };
  auto g = [&](const std::vector<Real>& x, Integer j) {
    std::vector<Real> v(2);
    p.g(x, v);
    return v[j - 1];
  };
  const std::vector<Real> c = at(1, 0), plus = at(2, 0), minus = at(0, 0), up = at(1, 1);

  // x2: both neighbours, central differences; the equality holds at the plus neighbour only, so it
  // is differenced toward it.
  EXPECT_EQ(df(2), (f(plus) - f(minus)) / 2);
  EXPECT_EQ(dg(1, 2), g(plus, 1) - g(c, 1));
  EXPECT_EQ(dg(2, 2), (g(plus, 2) - g(minus, 2)) / 2);
  // With the start's zero multipliers the Lagrangian is f.
  EXPECT_NEAR(hd(2), f(plus) + f(minus) - 2 * f(c), 1e-12);
  EXPECT_EQ(glnew(2), df(2));
  // x3 is fixed: no neighbour, zero differences, curvature ACC, nothing left from the NaN fill.
  EXPECT_EQ(df(3), 0.0);
  EXPECT_EQ(dg(1, 3), 0.0);
  EXPECT_EQ(dg(2, 3), 0.0);
  EXPECT_EQ(hd(3), k.ACC);
  EXPECT_EQ(glnew(3), 0.0);
  // x4 binary at 0: forward differences; one-sided differences measure no curvature.
  EXPECT_EQ(df(4), f(up) - f(c));
  EXPECT_EQ(dg(1, 4), g(up, 1) - g(c, 1));
  EXPECT_EQ(dg(2, 4), g(up, 2) - g(c, 2));
  EXPECT_EQ(hd(4), k.ACC);
  // The first phase puts HD on B's diagonal for the binary variable.
  EXPECT_EQ(k.B[(4 - 1) + (4 - 1) * k.NMAX], hd(4));
  EXPECT_EQ(k.countRequests(RequestKind::values), k.IW[l.NF_2D - 1]);
  EXPECT_EQ(k.IW[l.NF_2D - 1], 3);
}

TEST(IntegerDifferences, CallersIntegerColumnsAreNeverRead) {
  for (const MinlpProblem& p : {differencesProblem(), test::mixedProblem(), test::integerProblem()}) {
    SCOPED_TRACE(p.name);
    KevroOptions nanFill, hugeFill;
    hugeFill.integerColumnFill = 1.0e30;
    KevroCaller a(p, nanFill), b(p, hugeFill);
    a.run();
    b.run();
    EXPECT_EQ(a.IFAIL, b.IFAIL);
    ASSERT_EQ(a.requests.size(), b.requests.size());
    for (std::size_t i = 0; i < a.requests.size(); ++i) EXPECT_EQ(a.requests[i].x, b.requests[i].x) << i;
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.F, b.F);
    EXPECT_TRUE(a.faults.empty());
    for (Real v : a.B) EXPECT_FALSE(std::isnan(v));
  }
}

// kevro2 driven by a scripted caller: the phase with given multipliers, against the Lagrangian
// L = F - sum u_j G_j - sum ul_i (X_i - XL_i) + sum uu_i (XU_i - X_i) written out in full.
struct PhaseRun {
  Integer M = 2, ME = 1, N = 3, NCONT = 1, NINT = 1;
  Integer MME = 3, N1 = 4, MMAX = 4, NMAX = 4, LQPU = 3 + 8;
  std::vector<Real> X{0.5, 2.0, 1.0, 0.0},
      G = std::vector<Real>(4, 0.0), DF = std::vector<Real>(4, kNaN), DG = std::vector<Real>(16, kNaN),
      XL{0.0, -10.0, 0.0}, XU{1.0, 10.0, 1.0}, B = std::vector<Real>(16, 0.0), G0 = std::vector<Real>(2),
      GP = std::vector<Real>(2), GM = std::vector<Real>(2), QPU0 = std::vector<Real>(11, 0.0),
      HD = std::vector<Real>(2, kNaN), GLNEW = std::vector<Real>(4, kNaN);
  Real F = 0, F0 = 0, FP = 0, FM = 0, L0 = 0, LP = 0, LM = 0, EPS = 1.164153218269348e-16, ACC = 1e-9;
  Integer KINT = 2;
  Logical LDIFF = kTrue, LDNEW = kTrue, LW5 = kTrue, LPLUS = kFalse, LNOPLS = kFalse, LHDB = kTrue;
  std::vector<std::vector<Real>> requests;

  // f = x1^2 + x2^2 x3 + 2 x2^3 / 10 + 3 x3;  g1 = x2 + x3 - 2.5 (equality);  g2 = 4 - x2 x3 - x1.
  Real f(const std::vector<Real>& x) const {
    return x[0] * x[0] + x[1] * x[1] * x[2] + 2 * x[1] * x[1] * x[1] / 10 + 3 * x[2];
  }
  void g(const std::vector<Real>& x, Real* out) const {
    out[0] = x[1] + x[2] - 2.5;
    out[1] = 4 - x[1] * x[2] - x[0];
  }
  void evaluate() {
    F = f(X);
    g(X, G.data());
  }
  Real u(Integer j) const { return j <= ME ? QPU0[j - 1] - QPU0[M + j - 1] : QPU0[j - 1]; }
  Real ul(Integer i) const { return QPU0[MME + i - 1]; }
  Real uu(Integer i) const { return QPU0[MME + N1 + i - 1]; }
  Real lagrangian(const std::vector<Real>& x) const {
    std::vector<Real> gv(2);
    g(x, gv.data());
    Real l = f(x);
    for (Integer j = 1; j <= M; ++j) l -= u(j) * gv[j - 1];
    for (Integer i = 1; i <= N; ++i) l += -ul(i) * (x[i - 1] - XL[i - 1]) + uu(i) * (XU[i - 1] - x[i - 1]);
    return l;
  }

  void run() {
    evaluate();
    for (int calls = 0; calls < 20; ++calls) {
      kevro2(M, ME, MME, MMAX, N, N1, NMAX, X.data(), F, G.data(), DF.data(), DG.data(), XL.data(), XU.data(),
             B.data(), EPS, KINT, G0.data(), F0, GP.data(), FP, GM.data(), FM, LDIFF, LDNEW, LW5, LPLUS,
             LNOPLS, ACC, LHDB, NCONT, QPU0.data(), L0, LP, LM, HD.data(), NINT, GLNEW.data());
      if (!isTrue(LDIFF)) return;
      requests.push_back(std::vector<Real>(X.begin(), X.begin() + N));
      evaluate();
    }
  }
};

TEST(IntegerDifferences, LagrangianCurvatureWithMultipliers) {
  PhaseRun r;
  // Multipliers of the equality (both rows), the inequality, and bound multipliers of every variable.
  r.QPU0 = {0.7, 0.4, 0.2, 0.3, 0.25, 0.5, 0.0, 0.1, 0.6, 0.15, 0.0};
  const std::vector<Real> centre(r.X.begin(), r.X.begin() + r.N);
  r.run();
  ASSERT_FALSE(isTrue(r.LDIFF));
  // x2 has both neighbours, x3 (binary at 1) only the minus one.
  const std::vector<std::vector<Real>> expected = {{0.5, 3, 1}, {0.5, 1, 1}, {0.5, 2, 0}};
  EXPECT_EQ(r.requests, expected);
  EXPECT_EQ(std::vector<Real>(r.X.begin(), r.X.begin() + r.N), centre);
  EXPECT_EQ(r.F, r.f(centre));
  EXPECT_FALSE(isTrue(r.LW5));

  const Real L0 = r.lagrangian(centre), LP = r.lagrangian(expected[0]), LM = r.lagrangian(expected[1]);
  const Real LB = r.lagrangian(expected[2]);
  EXPECT_NEAR(r.HD[0], std::max(r.ACC, LP + LM - 2 * L0), 1e-12);
  auto dg = [&](Integer j, Integer i) { return r.DG[(j - 1) + (i - 1) * r.MMAX]; };
  for (Integer K : {2, 3}) {
    Real expectedGlnew = r.DF[K - 1] - r.ul(K) + r.uu(K);
    for (Integer j = 1; j <= r.M; ++j) expectedGlnew -= r.u(j) * dg(j, K);
    EXPECT_NEAR(r.GLNEW[K - 1], expectedGlnew, 1e-14);
  }
  // Backward formulas for the binary variable: 2*(g + LM - L0), with g the Lagrangian derivative.
  EXPECT_NEAR(r.HD[1], std::max(r.ACC, 2 * (r.GLNEW[2] + LB - L0)), 1e-12);
  // In exact arithmetic that is max(ACC, 4*uu) for a one-sided difference.
  EXPECT_NEAR(r.HD[1], std::max(r.ACC, 4 * r.uu(3)), 1e-12);
  EXPECT_EQ(r.B[2 + 2 * r.NMAX], r.HD[1]);
  EXPECT_FALSE(isTrue(r.LHDB));
}

TEST(IntegerDifferences, InfiniteInactiveBoundsLeaveTheCurvatureFinite) {
  PhaseRun r;
  r.XL = {-test::kInf, -test::kInf, 0.0};
  r.XU = {test::kInf, test::kInf, 1.0};
  r.QPU0 = {0.7, 0.4, 0.2, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0, 0.15, 0.0};
  r.run();
  ASSERT_FALSE(isTrue(r.LDIFF));
  EXPECT_TRUE(std::isfinite(r.HD[0]));
  EXPECT_TRUE(std::isfinite(r.HD[1]));
  EXPECT_TRUE(std::isfinite(r.GLNEW[1]));
  // Only x2's own terms differ between its three points: the same as with finite bounds.
  PhaseRun finite;
  finite.QPU0 = r.QPU0;
  finite.run();
  EXPECT_NEAR(r.HD[0], finite.HD[0], 1e-12);
  EXPECT_NEAR(r.HD[1], finite.HD[1], 1e-12);
}

TEST(IntegerDifferences, LaterPhasesLeaveBAlone) {
  PhaseRun r;
  r.LHDB = kFalse;
  r.B[2 + 2 * r.NMAX] = 42.0;
  r.run();
  EXPECT_EQ(r.B[2 + 2 * r.NMAX], 42.0);
}

TEST(IntegerDifferences, NoNeighbourInsideTheBoundsGivesZeroDifferences) {
  PhaseRun r;
  r.XL = {0.0, 2.0, 1.0};  // x2 fixed at 2, x3 fixed at 1 (its neighbours 0 and 2 lie outside)
  r.XU = {1.0, 2.0, 1.0};
  r.QPU0 = {0.7, 0.4, 0.2, 0.3, 0.25, 0.5, 0.0, 0.1, 0.6, 0.15, 0.0};
  r.run();
  EXPECT_TRUE(r.requests.empty());
  for (Integer K : {2, 3}) {
    EXPECT_EQ(r.DF[K - 1], 0.0);
    EXPECT_EQ(r.DG[0 + (K - 1) * r.MMAX], 0.0);
    EXPECT_EQ(r.DG[1 + (K - 1) * r.MMAX], 0.0);
    EXPECT_EQ(r.HD[K - 2], r.ACC);
    EXPECT_EQ(r.GLNEW[K - 1], -r.ul(K) + r.uu(K));
  }
}

}  // namespace
}  // namespace kevrog
