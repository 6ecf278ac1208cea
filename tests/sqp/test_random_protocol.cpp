// The protocol over many small random problems: every kind of variable, equalities and inequalities,
// infinite, fixed and crossed bounds, start points outside the bounds, objectives that are not a number
// on part of the space, every print level. The caller loop checks every request; each solve must end
// within its iteration limit, and a success must be a point with numbers inside its (rounded) bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/sqp/driver_problems.h"
#include "tests/support/kevro_caller.h"

namespace kevrog {
namespace {

using test::KevroCaller;
using test::KevroOptions;
using test::MinlpProblem;

// Everything random comes from the one generator, so adding, removing or reordering a draw changes
// this problem and all later trials. Nothing guarantees a feasible point, so a solve may
// legitimately end with a nonzero code.
MinlpProblem randomProblem(std::mt19937_64& rng) {
  std::uniform_real_distribution<Real> u(-1.0, 1.0);
  MinlpProblem p;
  p.name = "random";
  p.n = 1 + static_cast<Integer>(rng() % 5);
  // The integer count is drawn from 0..n and the binary count from what is left: with n = 5 and
  // nint = 3, nbin is 0, 1 or 2.
  p.nint = static_cast<Integer>(rng() % (p.n + 1));
  p.nbin = static_cast<Integer>(rng() % (p.n - p.nint + 1));
  p.m = static_cast<Integer>(rng() % 3);
  p.me = p.m > 0 ? static_cast<Integer>(rng() % (p.m + 1)) : 0;
  const Integer n = p.n, m = p.m;
  std::vector<Real> c(n), q(n), b(m);
  std::vector<std::vector<Real>> a(m, std::vector<Real>(n));
  for (Real& v : c) v = 3 * u(rng);
  for (Real& v : q) v = 0.5 + std::fabs(u(rng));
  for (auto& row : a)
    for (Real& v : row) v = u(rng);
  for (Real& v : b) v = u(rng);
  for (Integer i = 0; i < n; ++i) {
    Real lo = -5 * std::fabs(u(rng)), hi = 5 * std::fabs(u(rng));
    switch (rng() % 10) {
      case 0:
        hi = test::kInf;
        break;
      case 1:
        lo = -test::kInf;
        break;
      case 2:
        hi = lo;
        break;
      case 3:
        // Crosses the bounds by at least 1, since lo <= 0 <= hi before the swap: -2 and 3 become
        // lo = 3, hi = -3.
        std::swap(lo, hi), hi -= 1;
        break;
      default:
        break;
    }
    p.xl.push_back(lo);
    p.xu.push_back(hi);
    p.x0.push_back(6 * u(rng));
  }
  const bool nanSomewhere = rng() % 15 == 0;
  // The lambdas capture by copy because they outlive the local coefficient vectors.
  p.f = [=](const std::vector<Real>& x) {
    if (nanSomewhere && x[0] > 0) return std::nan("");
    Real s = 0;
    for (Integer i = 0; i < n; ++i) s += q[i] * (x[i] - c[i]) * (x[i] - c[i]) + 0.1 * x[i] * x[(i + 1) % n];
    return s;
  };
  p.g = [=](const std::vector<Real>& x, std::vector<Real>& g) {
    for (Integer j = 0; j < m; ++j) {
      Real s = b[j];
      for (Integer i = 0; i < n; ++i) s += a[j][i] * x[i] + 0.05 * x[i] * x[i];
      g[j] = s;
    }
  };
  p.df = [=](const std::vector<Real>& x, std::vector<Real>& d) {
    // Component i occurs in two cyclic products, with its successor and its predecessor. For n = 1
    // both are x[0] itself, and the terms add up to 0.2 * x[0], the derivative of 0.1 * x[0]^2.
    for (Integer i = 0; i < n; ++i)
      d[i] = 2 * q[i] * (x[i] - c[i]) + 0.1 * x[(i + 1) % n] + 0.1 * x[(i + n - 1) % n];
  };
  p.dg = [=](const std::vector<Real>& x, std::vector<std::vector<Real>>& d) {
    for (Integer j = 0; j < m; ++j)
      for (Integer i = 0; i < n; ++i) d[j][i] = a[j][i] + 0.1 * x[i];
  };
  return p;
}

TEST(RandomProtocol, EverySolveKeepsTheProtocolAndEnds) {
  // The fixed seed lets a failing trial number be reproduced with the same standard library.
  std::mt19937_64 rng(7);
  Integer solves = 0, successes = 0;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    const MinlpProblem p = randomProblem(rng);
    KevroOptions o;
    o.maxit = 50;
    o.nonmon = static_cast<Integer>(rng() % 3);
    o.resopt = rng() % 2 == 0;
    o.maxund = 1 + static_cast<Integer>(rng() % 5);
    o.iprint = static_cast<Integer>(rng() % 5);
    test::PrintDirectory dir;
    KevroCaller k(p, o);
    const Integer ifail = k.run();
    ++solves;
    ASSERT_TRUE(k.finished);
    EXPECT_LT(k.calls, o.maxCalls);
    EXPECT_GE(ifail, 0);
    bool consistent = true;
    // Crossed bounds admit no point, so for them the recorded faults are not checked; termination
    // still is.
    for (Integer i = 0; i < p.n; ++i) consistent = consistent && p.xl[i] <= p.xu[i];
    if (consistent) {
      EXPECT_TRUE(k.faults.empty()) << k.faults.front();
    }
    // A nonzero code is an accepted ending.
    if (ifail != 0) continue;
    ++successes;
    EXPECT_TRUE(std::isfinite(k.F));
    for (Integer i = 0; i < p.n; ++i) {
      EXPECT_TRUE(std::isfinite(k.X[i]));
      // Compared with the caller's XL and XU, which the start call rounds for integer variables,
      // not with p.xl and p.xu. The slack is relative: 5e-9 at a bound of -4.
      EXPECT_GE(k.X[i], k.XL[i] - 1e-9 * (1 + std::fabs(k.XL[i])));
      EXPECT_LE(k.X[i], k.XU[i] + 1e-9 * (1 + std::fabs(k.XU[i])));
    }
  }
  EXPECT_EQ(solves, 300);
  // Keeps the checks on successful points from passing vacuously.
  EXPECT_GT(successes, 100);
}

}  // namespace
}  // namespace kevrog
