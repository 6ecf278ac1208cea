// The problems that the Octave tests solve through kevrog.mex, written once more for a C++ caller loop of
// kevro. Each expression is written as its .m twin in tests/octave/test_problem.m writes it (the same
// operations in the same order), so that both loops evaluate bit for bit the same numbers and the
// request logs of the two loops can be compared exactly.
//
// Sources of the known optima:
//   HS6, HS35, HS71: W. Hock and K. Schittkowski, "Test Examples for Nonlinear Programming Codes",
//     Lecture Notes in Economics and Mathematical Systems 187, Springer (1981).
//   kg88: G. R. Kocis and I. E. Grossmann, "Global optimization of nonconvex mixed-integer nonlinear
//     programming (MINLP) problems in process synthesis", Ind. Eng. Chem. Res. 27 (1988) 1407-1421,
//     example 1 (also in C. A. Floudas, "Nonlinear and Mixed-Integer Optimization", Oxford University
//     Press (1995)): f* = 2 at x = 0.5, y = 1.
//   ex1221: G. R. Kocis and I. E. Grossmann, "A modelling and decomposition strategy for the MINLP
//     optimization of process flowsheets", Comput. Chem. Eng. 13 (1989) 797-819, example 1 (in the
//     MINLP test library as ex1221): f* = 7.6671800 at y = (0, 1, 1).
//   quadint: a convex quadratic over three integer variables; its optimum is found by enumerating the
//     343 points of its box (the Octave test does so).
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/types.h"

namespace kevrog::test {

struct ReferenceProblem {
  std::string name;
  Integer m = 0, me = 0, n = 0, nint = 0, nbin = 0;
  std::vector<Real> x0, xl, xu;
  // f and g(1..m) at x; df(1..n) and dg(1..m, 1..n) (dg column-major, m rows) at x.
  void (*values)(const Real* x, Real& f, Real* g) = nullptr;
  void (*gradients)(const Real* x, Real* df, Real* dg) = nullptr;
};

// A problem by name: its sizes, start point and bounds.
inline ReferenceProblem problem(std::string name, Integer m, Integer me, Integer n, Integer nint,
                                Integer nbin, std::vector<Real> x0, std::vector<Real> xl,
                                std::vector<Real> xu) {
  ReferenceProblem p;
  p.name = std::move(name);
  p.m = m;
  p.me = me;
  p.n = n;
  p.nint = nint;
  p.nbin = nbin;
  p.x0 = std::move(x0);
  p.xl = std::move(xl);
  p.xu = std::move(xu);
  return p;
}

inline std::vector<ReferenceProblem> referenceProblems() {
  std::vector<ReferenceProblem> list;

  ReferenceProblem hs071 = problem("hs071", /*m=*/2, /*me=*/1, /*n=*/4, /*nint=*/0, /*nbin=*/0,
                                   {1.0, 5.0, 5.0, 1.0}, {1.0, 1.0, 1.0, 1.0}, {5.0, 5.0, 5.0, 5.0});
  hs071.values = [](const Real* x, Real& f, Real* g) {
    f = x[0] * x[3] * (x[0] + x[1] + x[2]) + x[2];
    g[0] = x[0] * x[0] + x[1] * x[1] + x[2] * x[2] + x[3] * x[3] - 40.0;
    g[1] = x[0] * x[1] * x[2] * x[3] - 25.0;
  };
  hs071.gradients = [](const Real* x, Real* df, Real* dg) {
    df[0] = x[3] * (x[0] + x[1] + x[2]) + x[0] * x[3];
    df[1] = x[0] * x[3];
    df[2] = x[0] * x[3] + 1.0;
    df[3] = x[0] * (x[0] + x[1] + x[2]);
    dg[0] = 2.0 * x[0];
    dg[1] = x[1] * x[2] * x[3];
    dg[2] = 2.0 * x[1];
    dg[3] = x[0] * x[2] * x[3];
    dg[4] = 2.0 * x[2];
    dg[5] = x[0] * x[1] * x[3];
    dg[6] = 2.0 * x[3];
    dg[7] = x[0] * x[1] * x[2];
  };
  list.push_back(hs071);

  ReferenceProblem hs035 =
      problem("hs035", 1, 0, 3, 0, 0, {0.5, 0.5, 0.5}, {0.0, 0.0, 0.0}, {1.0e5, 1.0e5, 1.0e5});
  hs035.values = [](const Real* x, Real& f, Real* g) {
    f = 9.0 - 8.0 * x[0] - 6.0 * x[1] - 4.0 * x[2] + 2.0 * x[0] * x[0] + 2.0 * x[1] * x[1] + x[2] * x[2] +
        2.0 * x[0] * x[1] + 2.0 * x[0] * x[2];
    g[0] = 3.0 - x[0] - x[1] - 2.0 * x[2];
  };
  hs035.gradients = [](const Real* x, Real* df, Real* dg) {
    df[0] = -8.0 + 4.0 * x[0] + 2.0 * x[1] + 2.0 * x[2];
    df[1] = -6.0 + 4.0 * x[1] + 2.0 * x[0];
    df[2] = -4.0 + 2.0 * x[2] + 2.0 * x[0];
    dg[0] = -1.0;
    dg[1] = -1.0;
    dg[2] = -2.0;
  };
  list.push_back(hs035);

  ReferenceProblem hs006 = problem("hs006", 1, 1, 2, 0, 0, {-1.2, 1.0}, {-1.0e5, -1.0e5}, {1.0e5, 1.0e5});
  hs006.values = [](const Real* x, Real& f, Real* g) {
    f = (1.0 - x[0]) * (1.0 - x[0]);
    g[0] = 10.0 * (x[1] - x[0] * x[0]);
  };
  hs006.gradients = [](const Real* x, Real* df, Real* dg) {
    df[0] = -2.0 * (1.0 - x[0]);
    df[1] = 0.0;
    dg[0] = -20.0 * x[0];
    dg[1] = 10.0;
  };
  list.push_back(hs006);

  // From y = 0 the method ends at the local optimum x = sqrt(1.25), y = 0; this start reaches y = 1.
  ReferenceProblem kg88 = problem("kg88", 2, 0, 2, 0, 1, {0.8, 1.0}, {0.0, 0.0}, {1.6, 1.0});
  kg88.values = [](const Real* x, Real& f, Real* g) {
    f = 2.0 * x[0] + x[1];
    g[0] = x[0] * x[0] + x[1] - 1.25;
    g[1] = 1.6 - x[0] - x[1];
  };
  kg88.gradients = [](const Real* x, Real* df, Real* dg) {
    df[0] = 2.0;
    df[1] = 1.0;
    dg[0] = 2.0 * x[0];
    dg[1] = -1.0;
    dg[2] = 1.0;
    dg[3] = -1.0;
  };
  list.push_back(kg88);

  ReferenceProblem ex1221 = problem("ex1221", 5, 2, 5, 0, 3, {1.0, 1.0, 0.0, 0.0, 0.0},
                                    {0.0, 0.0, 0.0, 0.0, 0.0}, {10.0, 10.0, 1.0, 1.0, 1.0});
  ex1221.values = [](const Real* x, Real& f, Real* g) {
    f = 2.0 * x[0] + 3.0 * x[1] + 1.5 * x[2] + 2.0 * x[3] - 0.5 * x[4];
    g[0] = x[0] * x[0] + x[2] - 1.25;
    g[1] = x[1] * std::sqrt(x[1]) + 1.5 * x[3] - 3.0;
    g[2] = 1.6 - x[0] - x[2];
    g[3] = 3.0 - 1.333 * x[1] - x[3];
    g[4] = x[2] + x[3] - x[4];
  };
  ex1221.gradients = [](const Real* x, Real* df, Real* dg) {
    df[0] = 2.0;
    df[1] = 3.0;
    df[2] = 1.5;
    df[3] = 2.0;
    df[4] = -0.5;
    const Real rows[5][5] = {{2.0 * x[0], 0.0, 1.0, 0.0, 0.0},
                             {0.0, 1.5 * std::sqrt(x[1]), 0.0, 1.5, 0.0},
                             {-1.0, 0.0, -1.0, 0.0, 0.0},
                             {0.0, -1.333, 0.0, -1.0, 0.0},
                             {0.0, 0.0, 1.0, 1.0, -1.0}};
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 5; ++i) dg[j + 5 * i] = rows[j][i];
  };
  list.push_back(ex1221);

  ReferenceProblem quadint =
      problem("quadint", 1, 0, 3, 3, 0, {3.0, -3.0, 0.0}, {-3.0, -3.0, -3.0}, {3.0, 3.0, 3.0});
  quadint.values = [](const Real* x, Real& f, Real* g) {
    f = (x[0] - 1.3) * (x[0] - 1.3) + (x[1] + 0.6) * (x[1] + 0.6) + (x[2] - 2.2) * (x[2] - 2.2) + x[0] * x[1];
    g[0] = 3.5 - x[0] - x[1] - x[2];
  };
  quadint.gradients = [](const Real* x, Real* df, Real* dg) {
    df[0] = 2.0 * (x[0] - 1.3) + x[1];
    df[1] = 2.0 * (x[1] + 0.6) + x[0];
    df[2] = 2.0 * (x[2] - 2.2);
    dg[0] = -1.0;
    dg[1] = -1.0;
    dg[2] = -1.0;
  };
  list.push_back(quadint);
  return list;
}

}  // namespace kevrog::test
