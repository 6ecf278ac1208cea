// Small problems for the step driver's tests, with their gradients written out by hand.
#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/kevro_caller.h"

namespace kevrog::test {

constexpr Real kInf = std::numeric_limits<Real>::infinity();

// min (x1 - 1)^2 + (x2 - 2)^2  s.t.  2.5 - x1 - x2 >= 0,  0 <= x <= 10. The constraint is active at
// the optimum (0.75, 1.75), f = 0.125.
inline MinlpProblem continuousProblem() {
  MinlpProblem p;
  p.name = "continuous";
  p.n = 2;
  p.m = 1;
  p.x0 = {5.0, 5.0};
  p.xl = {0.0, 0.0};
  p.xu = {10.0, 10.0};
  p.f = [](const std::vector<Real>& x) { return (x[0] - 1) * (x[0] - 1) + (x[1] - 2) * (x[1] - 2); };
  p.g = [](const std::vector<Real>& x, std::vector<Real>& g) { g[0] = 2.5 - x[0] - x[1]; };
  p.df = [](const std::vector<Real>& x, std::vector<Real>& df) {
    df[0] = 2 * (x[0] - 1);
    df[1] = 2 * (x[1] - 2);
  };
  p.dg = [](const std::vector<Real>&, std::vector<std::vector<Real>>& dg) {
    dg[0][0] = -1;
    dg[0][1] = -1;
  };
  return p;
}

// A mixed problem: x1 continuous in [0, 20000], x2 integer in [-5, 5], x3 binary; one equality and
// one inequality:  min (x1/1000 - 3)^2 + (x2 - 1.3)^2 + 2*x3 + x2*x3
//   g1 = x1/1000 + x2 - 4 = 0,  g2 = 10 - x1/1000 - x2^2 - x3 >= 0.
inline MinlpProblem mixedProblem() {
  MinlpProblem p;
  p.name = "mixed";
  p.n = 3;
  p.m = 2;
  p.me = 1;
  p.nint = 1;
  p.nbin = 1;
  p.x0 = {2000.0, 2.0, 0.0};
  p.xl = {0.0, -5.0, 0.0};
  p.xu = {20000.0, 5.0, 1.0};
  p.f = [](const std::vector<Real>& x) {
    const Real y = x[0] / 1000 - 3, z = x[1] - 1.3;
    return y * y + z * z + 2 * x[2] + x[1] * x[2];
  };
  p.g = [](const std::vector<Real>& x, std::vector<Real>& g) {
    g[0] = x[0] / 1000 + x[1] - 4;
    g[1] = 10 - x[0] / 1000 - x[1] * x[1] - x[2];
  };
  p.df = [](const std::vector<Real>& x, std::vector<Real>& df) {
    df[0] = 2 * (x[0] / 1000 - 3) / 1000;
    df[1] = 2 * (x[1] - 1.3) + x[2];
    df[2] = 2 + x[1];
  };
  p.dg = [](const std::vector<Real>& x, std::vector<std::vector<Real>>& dg) {
    dg[0][0] = 1.0 / 1000;
    dg[0][1] = 1;
    dg[0][2] = 0;
    dg[1][0] = -1.0 / 1000;
    dg[1][1] = -2 * x[1];
    dg[1][2] = -1;
  };
  return p;
}

// Integer and binary variables only: min (x1 - 2.4)^2 + (x2 + 0.6)^2 + 3*x3*(x1 - 2), unconstrained.
inline MinlpProblem integerProblem() {
  MinlpProblem p;
  p.name = "integer";
  p.n = 3;
  p.nint = 2;
  p.nbin = 1;
  p.x0 = {0.0, 0.0, 1.0};
  p.xl = {-4.0, -4.0, 0.0};
  p.xu = {4.0, 4.0, 1.0};
  p.f = [](const std::vector<Real>& x) {
    return (x[0] - 2.4) * (x[0] - 2.4) + (x[1] + 0.6) * (x[1] + 0.6) + 3 * x[2] * (x[0] - 2);
  };
  return p;
}

}  // namespace kevrog::test
