// Test problems with known optima for the SQP solver: smooth NLPs from W. Hock and K. Schittkowski,
// "Test Examples for Nonlinear Programming Codes", Lecture Notes in Economics and Mathematical Systems
// 187, Springer (1981) (cited as HS with the problem number), and small mixed-integer problems whose
// optima the tests prove by enumeration.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/types.h"
#include "tests/support/kevro_caller.h"

namespace kevrog::test {

// A problem: minimise f(x) s.t. g_j(x) = 0 (j <= me), g_j(x) >= 0 (me < j <= m), xl <= x <= xu, with
// the last nint + nbin variables integer, then binary. Gradients are analytic; dg(j, i, x) is
// d g_j / d x_i (1-based j, i).
struct NlpProblem {
  std::string name;
  Integer n = 0, m = 0, me = 0, nint = 0, nbin = 0;
  std::vector<Real> x0, xl, xu;
  std::function<Real(const std::vector<Real>&)> f;
  std::function<void(const std::vector<Real>&, std::vector<Real>&)> g;   // g(1..m) into g[0..m-1]
  std::function<void(const std::vector<Real>&, std::vector<Real>&)> df;  // gradient into df[0..n-1]
  std::function<void(const std::vector<Real>&, std::vector<Real>&)> dg;  // row-major m x n
  Real fStar = 0.0;
  std::vector<Real> xStar;  // empty: only f is checked
  Real fTolerance = 1e-6;   // absolute
  Real xTolerance = 1e-4;   // absolute, per component

  // The problem as the caller loop takes it.
  MinlpProblem minlp() const {
    MinlpProblem q;
    q.name = name;
    q.n = n;
    q.m = m;
    q.me = me;
    q.nint = nint;
    q.nbin = nbin;
    q.x0 = x0;
    q.xl = xl;
    q.xu = xu;
    q.f = f;
    q.g = g;
    q.df = df;
    const auto rows = dg;
    const Integer columns = n, count = m;
    q.dg = [rows, columns, count](const std::vector<Real>& x, std::vector<std::vector<Real>>& d) {
      std::vector<Real> flat(count * columns, 0.0);
      rows(x, flat);
      for (Integer j = 0; j < count; ++j)
        for (Integer i = 0; i < columns; ++i) d[j][i] = flat[j * columns + i];
    };
    return q;
  }
};

constexpr Real kFree = 1.0e20;  // a bound that never binds

// Rosenbrock's function and its gradient, the objective of two of the problems below.
inline Real rosenbrock(const std::vector<Real>& x) {
  return 100.0 * std::pow(x[1] - x[0] * x[0], 2) + std::pow(1.0 - x[0], 2);
}
inline void rosenbrockGradient(const std::vector<Real>& x, std::vector<Real>& d) {
  d[0] = -400.0 * x[0] * (x[1] - x[0] * x[0]) - 2.0 * (1.0 - x[0]);
  d[1] = 200.0 * (x[1] - x[0] * x[0]);
}

inline std::vector<NlpProblem> continuousProblems() {
  std::vector<NlpProblem> list;
  auto none = [](const std::vector<Real>&, std::vector<Real>&) {};

  {  // Rosenbrock's function without bounds (HS1 without its bound).
    NlpProblem p;
    p.name = "Rosenbrock unconstrained";
    p.n = 2;
    p.x0 = {-1.2, 1.0};
    p.xl = {-kFree, -kFree};
    p.xu = {kFree, kFree};
    p.f = rosenbrock;
    p.g = none;
    p.df = rosenbrockGradient;
    p.dg = none;
    p.fStar = 0.0;
    p.xStar = {1.0, 1.0};
    p.fTolerance = 1e-8;
    p.xTolerance = 1e-3;
    list.push_back(p);
  }
  {  // HS2: Rosenbrock with the bound x2 >= 1.5, which is active at the solution.
    NlpProblem p;
    p.name = "HS2 bounds";
    p.n = 2;
    p.x0 = {-2.0, 1.0};  // moved onto the bound by the start call
    p.xl = {-kFree, 1.5};
    p.xu = {kFree, kFree};
    p.f = rosenbrock;
    p.g = none;
    p.df = rosenbrockGradient;
    p.dg = none;
    p.fStar = 0.0504261879;
    p.xStar = {1.224370749, 1.5};
    p.fTolerance = 1e-8;
    p.xTolerance = 1e-5;
    list.push_back(p);
  }
  {  // HS6: one equality constraint.
    NlpProblem p;
    p.name = "HS6 equality";
    p.n = 2;
    p.m = 1;
    p.me = 1;
    p.x0 = {-1.2, 1.0};
    p.xl = {-kFree, -kFree};
    p.xu = {kFree, kFree};
    p.f = [](const std::vector<Real>& x) { return std::pow(1.0 - x[0], 2); };
    p.g = [](const std::vector<Real>& x, std::vector<Real>& g) { g[0] = 10.0 * (x[1] - x[0] * x[0]); };
    p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
      d[0] = -2.0 * (1.0 - x[0]);
      d[1] = 0.0;
    };
    p.dg = [](const std::vector<Real>& x, std::vector<Real>& d) {
      d[0] = -20.0 * x[0];
      d[1] = 10.0;
    };
    p.fStar = 0.0;
    p.xStar = {1.0, 1.0};
    p.fTolerance = 1e-8;
    p.xTolerance = 1e-4;
    list.push_back(p);
  }
  {  // HS21: a linear inequality and bounds; the start point lies outside the bounds.
    NlpProblem p;
    p.name = "HS21 inequality";
    p.n = 2;
    p.m = 1;
    p.x0 = {-1.0, -1.0};
    p.xl = {2.0, -50.0};
    p.xu = {50.0, 50.0};
    p.f = [](const std::vector<Real>& x) { return 0.01 * x[0] * x[0] + x[1] * x[1] - 100.0; };
    p.g = [](const std::vector<Real>& x, std::vector<Real>& g) { g[0] = 10.0 * x[0] - x[1] - 10.0; };
    p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
      d[0] = 0.02 * x[0];
      d[1] = 2.0 * x[1];
    };
    p.dg = [](const std::vector<Real>&, std::vector<Real>& d) {
      d[0] = 10.0;
      d[1] = -1.0;
    };
    p.fStar = -99.96;
    p.xStar = {2.0, 0.0};
    list.push_back(p);
  }
  {  // HS35 (Beale's problem): a convex quadratic with one linear inequality and x >= 0.
    NlpProblem p;
    p.name = "HS35 inequality";
    p.n = 3;
    p.m = 1;
    p.x0 = {0.5, 0.5, 0.5};
    p.xl = {0.0, 0.0, 0.0};
    p.xu = {kFree, kFree, kFree};
    p.f = [](const std::vector<Real>& x) {
      return 9.0 - 8.0 * x[0] - 6.0 * x[1] - 4.0 * x[2] + 2.0 * x[0] * x[0] + 2.0 * x[1] * x[1] +
             x[2] * x[2] + 2.0 * x[0] * x[1] + 2.0 * x[0] * x[2];
    };
    p.g = [](const std::vector<Real>& x, std::vector<Real>& g) { g[0] = 3.0 - x[0] - x[1] - 2.0 * x[2]; };
    p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
      d[0] = -8.0 + 4.0 * x[0] + 2.0 * x[1] + 2.0 * x[2];
      d[1] = -6.0 + 4.0 * x[1] + 2.0 * x[0];
      d[2] = -4.0 + 2.0 * x[2] + 2.0 * x[0];
    };
    p.dg = [](const std::vector<Real>&, std::vector<Real>& d) {
      d[0] = -1.0;
      d[1] = -1.0;
      d[2] = -2.0;
    };
    p.fStar = 1.0 / 9.0;
    p.xStar = {4.0 / 3.0, 7.0 / 9.0, 4.0 / 9.0};
    list.push_back(p);
  }
  {  // HS43 (Rosen-Suzuki): three nonlinear inequalities.
    NlpProblem p;
    p.name = "HS43 nonlinear inequalities";
    p.n = 4;
    p.m = 3;
    p.x0 = {0.0, 0.0, 0.0, 0.0};
    p.xl = {-kFree, -kFree, -kFree, -kFree};
    p.xu = {kFree, kFree, kFree, kFree};
    p.f = [](const std::vector<Real>& x) {
      return x[0] * x[0] + x[1] * x[1] + 2.0 * x[2] * x[2] + x[3] * x[3] - 5.0 * x[0] - 5.0 * x[1] -
             21.0 * x[2] + 7.0 * x[3];
    };
    p.g = [](const std::vector<Real>& x, std::vector<Real>& g) {
      g[0] = 8.0 - x[0] * x[0] - x[1] * x[1] - x[2] * x[2] - x[3] * x[3] - x[0] + x[1] - x[2] + x[3];
      g[1] = 10.0 - x[0] * x[0] - 2.0 * x[1] * x[1] - x[2] * x[2] - 2.0 * x[3] * x[3] + x[0] + x[3];
      g[2] = 5.0 - 2.0 * x[0] * x[0] - x[1] * x[1] - x[2] * x[2] - 2.0 * x[0] + x[1] + x[3];
    };
    p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
      d[0] = 2.0 * x[0] - 5.0;
      d[1] = 2.0 * x[1] - 5.0;
      d[2] = 4.0 * x[2] - 21.0;
      d[3] = 2.0 * x[3] + 7.0;
    };
    p.dg = [](const std::vector<Real>& x, std::vector<Real>& d) {
      const Real r[12] = {-2.0 * x[0] - 1.0, -2.0 * x[1] + 1.0, -2.0 * x[2] - 1.0, -2.0 * x[3] + 1.0,
                          -2.0 * x[0] + 1.0, -4.0 * x[1],       -2.0 * x[2],       -4.0 * x[3] + 1.0,
                          -4.0 * x[0] - 2.0, -2.0 * x[1] + 1.0, -2.0 * x[2],       1.0};
      for (int k = 0; k < 12; ++k) d[k] = r[k];
    };
    p.fStar = -44.0;
    p.xStar = {0.0, 1.0, 2.0, -1.0};
    p.xTolerance = 1e-3;
    list.push_back(p);
  }
  {  // HS71: an equality, an inequality and bounds, mixed.
    NlpProblem p;
    p.name = "HS71 mixed";
    p.n = 4;
    p.m = 2;
    p.me = 1;
    p.x0 = {1.0, 5.0, 5.0, 1.0};
    p.xl = {1.0, 1.0, 1.0, 1.0};
    p.xu = {5.0, 5.0, 5.0, 5.0};
    p.f = [](const std::vector<Real>& x) { return x[0] * x[3] * (x[0] + x[1] + x[2]) + x[2]; };
    p.g = [](const std::vector<Real>& x, std::vector<Real>& g) {
      g[0] = x[0] * x[0] + x[1] * x[1] + x[2] * x[2] + x[3] * x[3] - 40.0;
      g[1] = x[0] * x[1] * x[2] * x[3] - 25.0;
    };
    p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
      d[0] = x[3] * (x[0] + x[1] + x[2]) + x[0] * x[3];
      d[1] = x[0] * x[3];
      d[2] = x[0] * x[3] + 1.0;
      d[3] = x[0] * (x[0] + x[1] + x[2]);
    };
    p.dg = [](const std::vector<Real>& x, std::vector<Real>& d) {
      const Real r[8] = {2.0 * x[0],         2.0 * x[1],         2.0 * x[2],         2.0 * x[3],
                         x[1] * x[2] * x[3], x[0] * x[2] * x[3], x[0] * x[1] * x[3], x[0] * x[1] * x[2]};
      for (int k = 0; k < 8; ++k) d[k] = r[k];
    };
    p.fStar = 17.0140173;
    p.xStar = {1.0, 4.7429994, 3.8211503, 1.3794082};
    p.fTolerance = 1e-6;
    p.xTolerance = 1e-5;
    list.push_back(p);
  }
  {  // HS1 with its first variable measured in thousandths (x1 = 1000*y1): badly scaled.
    NlpProblem p;
    p.name = "HS1 badly scaled";
    p.n = 2;
    p.x0 = {-2000.0, 1.0};
    p.xl = {-kFree, -1.5};
    p.xu = {kFree, kFree};
    p.f = [](const std::vector<Real>& x) {
      const Real y = x[0] / 1000.0;
      return 100.0 * std::pow(x[1] - y * y, 2) + std::pow(1.0 - y, 2);
    };
    p.g = none;
    p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
      const Real y = x[0] / 1000.0;
      d[0] = (-400.0 * y * (x[1] - y * y) - 2.0 * (1.0 - y)) / 1000.0;
      d[1] = 200.0 * (x[1] - y * y);
    };
    p.dg = none;
    p.fStar = 0.0;
    p.xStar = {1000.0, 1.0};
    p.fTolerance = 1e-6;
    p.xTolerance = 1.0;  // x1 is a thousand times larger than in HS1
    list.push_back(p);
  }
  {  // HS13: the solution (1, 0) is degenerate; the constraint qualification fails there.
    NlpProblem p;
    p.name = "HS13 degenerate";
    p.n = 2;
    p.m = 1;
    p.x0 = {-2.0, -2.0};
    p.xl = {0.0, 0.0};
    p.xu = {kFree, kFree};
    p.f = [](const std::vector<Real>& x) { return std::pow(x[0] - 2.0, 2) + x[1] * x[1]; };
    p.g = [](const std::vector<Real>& x, std::vector<Real>& g) { g[0] = std::pow(1.0 - x[0], 3) - x[1]; };
    p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
      d[0] = 2.0 * (x[0] - 2.0);
      d[1] = 2.0 * x[1];
    };
    p.dg = [](const std::vector<Real>& x, std::vector<Real>& d) {
      d[0] = -3.0 * std::pow(1.0 - x[0], 2);
      d[1] = -1.0;
    };
    p.fStar = 1.0;
    p.xStar = {1.0, 0.0};
    // Within a violation of ACC = 1e-9 the cusp lets x1 reach 1 + ACC^(1/3) = 1.001.
    p.fTolerance = 2.5e-3;
    p.xTolerance = 1.5e-3;
    list.push_back(p);
  }
  return list;
}

// Small mixed-integer problems. Their optima are proven by the enumeration oracle of the tests, which
// tries every integer assignment and solves the continuous rest in closed form.
inline std::vector<NlpProblem> mixedIntegerProblems() {
  std::vector<NlpProblem> list;
  {  // Two integer variables and one linear inequality: (2, -1) with f = 0.32.
    NlpProblem p;
    p.name = "integer with inequality";
    p.n = 2;
    p.m = 1;
    p.nint = 2;
    p.x0 = {0.0, 0.0};
    p.xl = {-3.0, -3.0};
    p.xu = {3.0, 3.0};
    p.f = [](const std::vector<Real>& x) {
      return std::pow(x[0] - 1.4, 2) + std::pow(x[1] + 0.6, 2) + 0.1 * x[0] * x[1];
    };
    p.g = [](const std::vector<Real>& x, std::vector<Real>& g) { g[0] = x[0] + x[1] - 1.0; };
    p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
      d[0] = 2.0 * (x[0] - 1.4) + 0.1 * x[1];
      d[1] = 2.0 * (x[1] + 0.6) + 0.1 * x[0];
    };
    p.dg = [](const std::vector<Real>&, std::vector<Real>& d) {
      d[0] = 1.0;
      d[1] = 1.0;
    };
    p.fStar = 0.32;
    p.xStar = {2.0, -1.0};
    list.push_back(p);
  }
  {  // Three binary variables and a covering inequality b1 + b2 >= 1: (1, 0, 1) with f = 0.66.
    NlpProblem p;
    p.name = "binary with inequality";
    p.n = 3;
    p.m = 1;
    p.nbin = 3;
    p.x0 = {0.0, 0.0, 0.0};
    p.xl = {0.0, 0.0, 0.0};
    p.xu = {1.0, 1.0, 1.0};
    p.f = [](const std::vector<Real>& x) {
      return std::pow(x[0] + 2.0 * x[1] + 3.0 * x[2] - 3.6, 2) + 0.5 * x[0] + 0.2 * x[1] * x[2];
    };
    p.g = [](const std::vector<Real>& x, std::vector<Real>& g) { g[0] = x[0] + x[1] - 1.0; };
    p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
      const Real s = 2.0 * (x[0] + 2.0 * x[1] + 3.0 * x[2] - 3.6);
      d[0] = s + 0.5;
      d[1] = 2.0 * s + 0.2 * x[2];
      d[2] = 3.0 * s + 0.2 * x[1];
    };
    p.dg = [](const std::vector<Real>&, std::vector<Real>& d) {
      d[0] = 1.0;
      d[1] = 1.0;
      d[2] = 0.0;
    };
    p.fStar = 0.66;
    p.xStar = {1.0, 0.0, 1.0};
    list.push_back(p);
  }
  {  // One continuous, one integer and one binary variable with a shared linear inequality:
     // x = 1.5, y = 2, b = 1 with f = -0.85 (the inequality is active).
    NlpProblem p;
    p.name = "continuous, integer and binary";
    p.n = 3;
    p.m = 1;
    p.nint = 1;
    p.nbin = 1;
    p.x0 = {0.5, 0.0, 0.0};
    p.xl = {0.0, 0.0, 0.0};
    p.xu = {5.0, 4.0, 1.0};
    p.f = [](const std::vector<Real>& x) {
      return std::pow(x[0] - 1.7, 2) + std::pow(x[1] - 2.4, 2) - 1.5 * x[2] + 0.3 * x[0] * x[2];
    };
    p.g = [](const std::vector<Real>& x, std::vector<Real>& g) { g[0] = 4.5 - x[0] - x[1] - x[2]; };
    p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
      d[0] = 2.0 * (x[0] - 1.7) + 0.3 * x[2];
      d[1] = 2.0 * (x[1] - 2.4);
      d[2] = -1.5 + 0.3 * x[0];
    };
    p.dg = [](const std::vector<Real>&, std::vector<Real>& d) {
      d[0] = -1.0;
      d[1] = -1.0;
      d[2] = -1.0;
    };
    p.fStar = -0.85;
    p.xStar = {1.5, 2.0, 1.0};
    list.push_back(p);
  }
  return list;
}

}  // namespace kevrog::test
