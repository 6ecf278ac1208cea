// The caller loop solves published test problems and small mixed-integer problems to their known
// optima. The mixed-integer optima are proven here by enumeration, independent of the solver.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/sqp/published_problems.h"
#include "tests/support/kevro_caller.h"

namespace kevrog::test {
namespace {

// The analytic gradients of a fixture agree with central differences (a wrong fixture would make
// every later check meaningless).
void expectGradientsMatch(const NlpProblem& p) {
  std::vector<Real> x = p.x0;
  for (Integer i = 0; i < p.n; ++i) x[i] = std::min(std::max(x[i] + 0.3, p.xl[i]), p.xu[i]);
  std::vector<Real> df(p.n), dg(std::max<Integer>(p.m * p.n, 1)), gp(std::max<Integer>(p.m, 1)),
      gm(std::max<Integer>(p.m, 1));
  p.df(x, df);
  p.dg(x, dg);
  const Real h = 1e-6;
  for (Integer i = 0; i < p.n; ++i) {
    std::vector<Real> xp = x, xm = x;
    xp[i] += h;
    xm[i] -= h;
    const Real scale = std::max(1.0, std::fabs(df[i]));
    EXPECT_NEAR(df[i], (p.f(xp) - p.f(xm)) / (2 * h), 1e-5 * scale) << p.name << " df " << i;
    if (p.m == 0) continue;
    p.g(xp, gp);
    p.g(xm, gm);
    for (Integer j = 0; j < p.m; ++j)
      EXPECT_NEAR(dg[j * p.n + i], (gp[j] - gm[j]) / (2 * h),
                  1e-5 * std::max(1.0, std::fabs(dg[j * p.n + i])))
          << p.name << " dg " << j << "," << i;
  }
}

struct Solved {
  Integer ifail;
  Real f;
  std::vector<Real> x;
  std::vector<std::string> faults;
  Integer calls;
};

Solved solve(const NlpProblem& p, KevroOptions o = {}) {
  KevroCaller caller(p.minlp(), o);
  const Integer ifail = caller.run();
  return {ifail, caller.F, caller.point(), caller.faults, caller.calls};
}

TEST(PublishedProblems, ContinuousProblemsReachTheirOptima) {
  Integer solved = 0;
  for (const NlpProblem& p : continuousProblems()) {
    if (p.name == "HS13 degenerate") continue;  // recorded in its own test below
    SCOPED_TRACE(p.name);
    ++solved;
    expectGradientsMatch(p);
    // Monotone, and against the largest of the last three merit values.
    for (const Integer nonmon : {0, 3}) {
      SCOPED_TRACE(nonmon);
      KevroOptions o;
      o.nonmon = nonmon;
      const Solved s = solve(p, o);
      EXPECT_EQ(s.ifail, 0);
      EXPECT_TRUE(s.faults.empty());
      EXPECT_NEAR(s.f, p.fStar, p.fTolerance);
      for (Integer i = 0; i < p.n; ++i) EXPECT_NEAR(s.x[i], p.xStar[i], p.xTolerance) << "x" << i + 1;
    }
  }
  EXPECT_EQ(solved, 8);
}

// HS13's solution (1, 0) satisfies no KKT conditions: the gradient of the active constraint vanishes
// there, so no multiplier balances the objective's gradient. The KKT residual never falls below ACC,
// the steps near the cusp stop improving the merit function, and the method ends with ERROR 2 close
// to the solution instead of IFAIL 0. This records that outcome.
TEST(PublishedProblems, DegenerateHs13EndsWithUnsuccessfulStepsNearItsSolution) {
  Integer recorded = 0;
  for (const NlpProblem& p : continuousProblems()) {
    if (p.name != "HS13 degenerate") continue;
    ++recorded;
    expectGradientsMatch(p);
    const Solved s = solve(p);
    EXPECT_EQ(s.ifail, 2);
    EXPECT_TRUE(s.faults.empty());
    EXPECT_NEAR(s.f, p.fStar, p.fTolerance);
    EXPECT_NEAR(s.x[0], p.xStar[0], p.xTolerance);
    EXPECT_NEAR(s.x[1], p.xStar[1], p.xTolerance);
  }
  EXPECT_EQ(recorded, 1);
}

// Enumeration: every integer assignment within the bounds, the continuous variables (at most one in
// these problems) by a fine grid refined by golden-section search on the feasible part.
struct Enumerated {
  Real f = std::numeric_limits<Real>::infinity();
  std::vector<Real> x;
};

bool feasible(const NlpProblem& p, const std::vector<Real>& x) {
  std::vector<Real> g(std::max<Integer>(p.m, 1));
  if (p.m > 0) p.g(x, g);
  for (Integer j = 0; j < p.m; ++j)
    if (j < p.me ? std::fabs(g[j]) > 1e-12 : g[j] < -1e-12) return false;
  return true;
}

Enumerated enumerate(const NlpProblem& p) {
  const Integer ncont = p.n - p.nint - p.nbin;
  Enumerated best;
  std::vector<Real> x(p.n, 0.0);
  auto consider = [&](const std::vector<Real>& y) {
    if (!feasible(p, y)) return;
    const Real v = p.f(y);
    if (v < best.f) {
      best.f = v;
      best.x = y;
    }
  };
  auto continuousPart = [&]() {
    if (ncont == 0) {
      consider(x);
      return;
    }
    const Integer steps = 20000;
    const Real lo = p.xl[0], hi = p.xu[0];
    Real bestT = lo, bestV = std::numeric_limits<Real>::infinity();
    for (Integer k = 0; k <= steps; ++k) {
      x[0] = lo + (hi - lo) * static_cast<Real>(k) / steps;
      if (feasible(p, x) && p.f(x) < bestV) {
        bestV = p.f(x);
        bestT = x[0];
      }
    }
    if (!std::isfinite(bestV)) return;
    Real a = std::max(lo, bestT - (hi - lo) / steps), b = std::min(hi, bestT + (hi - lo) / steps);
    auto value = [&](Real t) {
      x[0] = t;
      return feasible(p, x) ? p.f(x) : std::numeric_limits<Real>::infinity();
    };
    for (int it = 0; it < 100; ++it) {
      const Real c = b - (b - a) * 0.6180339887498949, d = a + (b - a) * 0.6180339887498949;
      if (value(c) < value(d))
        b = d;
      else
        a = c;
    }
    x[0] = value(a) <= bestV ? a : bestT;
    consider(x);
  };
  std::function<void(Integer)> next = [&](Integer i) {
    if (i == p.n) {
      continuousPart();
      return;
    }
    for (Real v = std::ceil(p.xl[i]); v <= std::floor(p.xu[i]); v += 1.0) {
      x[i] = v;
      next(i + 1);
    }
  };
  next(ncont);
  return best;
}

TEST(PublishedProblems, MixedIntegerProblemsReachTheEnumeratedOptimum) {
  Integer solved = 0;
  for (const NlpProblem& p : mixedIntegerProblems()) {
    SCOPED_TRACE(p.name);
    ++solved;
    expectGradientsMatch(p);
    const Enumerated e = enumerate(p);
    ASSERT_FALSE(e.x.empty());
    // The stated optimum is the enumerated one.
    EXPECT_NEAR(e.f, p.fStar, 1e-9);
    for (Integer i = 0; i < p.n; ++i) EXPECT_NEAR(e.x[i], p.xStar[i], 1e-6);
    for (const Real fill : {std::numeric_limits<Real>::quiet_NaN(), 1.0e30}) {
      KevroOptions o;
      o.integerColumnFill = fill;
      const Solved s = solve(p, o);
      EXPECT_EQ(s.ifail, 0);
      EXPECT_TRUE(s.faults.empty());
      EXPECT_NEAR(s.f, e.f, p.fTolerance);
      for (Integer i = 0; i < p.n; ++i) EXPECT_NEAR(s.x[i], e.x[i], p.xTolerance) << "x" << i + 1;
    }
  }
  EXPECT_EQ(solved, 3);
}

}  // namespace
}  // namespace kevrog::test
