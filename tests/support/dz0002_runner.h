// Test support: calling the dense QP method directly on small fixtures (constraint i reads
// A_i x = B(i) for i <= ME, A_i x >= B(i) otherwise).
#pragma once

#include <vector>

#include "qp/dz.h"
#include "qp/work_layout.h"

namespace kevrog::test {

struct MethodCase {
  Integer n = 0, m = 0, me = 0;
  std::vector<Real> factor;  // upper-triangular factor (or Hessian with lfact), n x n by columns
  std::vector<Real> A;       // m x n by columns
  std::vector<Real> B, D, XL, XU;
  bool lfact = false;
  Integer maxitq = 1000;
  Real vsmall = 1e-12;
};

struct MethodRun {
  Integer info = -999, nact = -1;
  Real diag = -1.0;
  std::vector<Real> x, w, g;
  std::vector<Integer> iact;
  DzWorkLayout layout{};
  Real multiplier(Integer p) const { return w[p - 1]; }
  Real savedPoint(Integer i) const { return w[layout.KX + i - 1]; }
};

inline MethodRun runMethod(const MethodCase& c, Real sentinel = 12345.0) {
  MethodRun r;
  const Integer n = c.n, m = c.m;
  const Integer MMAX = std::max<Integer>(m, 1), NMAX = std::max<Integer>(n, 1);
  r.layout = dzWorkLayout(m, NMAX);
  r.w.assign(r.layout.LW, sentinel);
  r.x.assign(NMAX, sentinel);
  r.iact.assign(NMAX, 0);
  r.g = c.factor;
  if (r.g.empty()) r.g.assign(1, 0.0);
  std::vector<Real> A = c.A;
  if (A.empty()) A.assign(1, 0.0);
  std::vector<Real> B = c.B;
  if (B.empty()) B.assign(1, 0.0);
  const Logical lfact = toLogical(c.lfact);
  dz0002(n, m, c.me, MMAX, m + n, NMAX, lfact, A.data(), B.data(), c.D.data(), r.g.data(), c.XL.data(),
         c.XU.data(), r.x.data(), r.nact, r.iact.data(), c.maxitq, c.vsmall, r.info, r.diag, r.w.data(),
         r.layout.LW);
  return r;
}

}  // namespace kevrog::test
