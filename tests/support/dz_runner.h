// Test support: calling the dense QP solver on a QpData, with leading dimensions larger than the sizes
// so that strides are exercised.
#pragma once

#include <vector>

#include "qp/dz.h"
#include "qp/work_layout.h"
#include "tests/support/qp_oracle.h"

namespace kevrog::test {

struct DzRun {
  Integer ifail = -999;
  std::vector<Real> x;
  std::vector<Real> u;
  std::vector<Integer> iwar;
  std::vector<Real> g;  // G as the solver left it (NMAX x N)
};

struct DzOptions {
  Integer mode = 0;  // 0: pass the factor; 1: pass the Hessian
  Real eps = 1e-12;
  Integer iprint = 0;
  Integer iout = 6;
  Integer extraRows = 1;  // MMAX = m + extraRows
  Integer extraCols = 2;  // NMAX = n + extraCols
  // The n x n matrix (by columns) passed in G as it is, in place of the factor or the Hessian of q.
  const std::vector<Real>* g = nullptr;
  Real xStart = 0.0;  // what X holds before the call
};

inline DzRun runDz(const QpData& q, const DzOptions& o = {}) {
  const Integer n = q.n, m = q.m;
  const Integer MMAX = m + o.extraRows;
  const Integer NMAX = n + o.extraCols;
  const Integer MNN = m + 2 * n;
  std::vector<Real> A(MMAX * std::max<Integer>(n, 1), 0.0);
  for (Integer j = 1; j <= n; ++j)
    for (Integer i = 1; i <= m; ++i) A[(i - 1) + (j - 1) * MMAX] = q.a(i, j);
  DzRun run;
  run.g.assign(NMAX * std::max<Integer>(n, 1), 0.0);
  const std::vector<Real> source = o.g ? *o.g : (o.mode == 1) ? q.G : choleskyFactor(q);
  for (Integer j = 0; j < n; ++j)
    for (Integer i = 0; i < n; ++i) run.g[i + j * NMAX] = source[i + j * n];
  run.x.assign(std::max<Integer>(n, 1), o.xStart);
  run.u.assign(std::max<Integer>(MNN, 1), -7.0);
  run.iwar.assign(std::max<Integer>(n, 1), 0);
  const Integer LWAR = dzFrontLayout(m, MMAX, NMAX).LWARMIN;
  std::vector<Real> war(LWAR, 0.0);
  const Integer LIWAR = std::max<Integer>(n, 1);
  dz(m, q.me, MMAX, n, NMAX, MNN, run.g.data(), q.D.data(), A.data(), q.B.data(), q.XL.data(), q.XU.data(),
     run.x.data(), run.u.data(), o.eps, o.mode, o.iout, run.ifail, o.iprint, war.data(), LWAR,
     run.iwar.data(), LIWAR);
  return run;
}

}  // namespace kevrog::test
