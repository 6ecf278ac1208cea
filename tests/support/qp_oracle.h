// Test support: random convex QPs in the solver's data convention (A_i x + B(i) = 0 for i <= ME,
// A_i x + B(i) >= 0 otherwise, XL <= x <= XU), and oracles that do not share code with the solver: a
// KKT residual check and a brute-force enumeration of active sets.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/types.h"

namespace kevrog::test {

struct QpData {
  Integer n = 0;
  Integer m = 0;
  Integer me = 0;
  std::vector<Real> G;  // n x n, column-major, leading dimension n
  std::vector<Real> D;
  std::vector<Real> A;  // m x n, column-major, leading dimension max(m, 1)
  std::vector<Real> B;
  std::vector<Real> XL;
  std::vector<Real> XU;

  Integer lda() const { return std::max<Integer>(m, 1); }
  Real g(Integer i, Integer j) const { return G[(i - 1) + (j - 1) * n]; }
  Real a(Integer i, Integer j) const { return A[(i - 1) + (j - 1) * lda()]; }

  Real objective(const Real* x) const {
    Real f = 0.0;
    for (Integer i = 1; i <= n; ++i) {
      Real gx = 0.0;
      for (Integer j = 1; j <= n; ++j) gx += g(i, j) * x[j - 1];
      f += 0.5 * x[i - 1] * gx + D[i - 1] * x[i - 1];
    }
    return f;
  }
  // Value of constraint i (1..m) at x: A_i x + B(i).
  Real constraint(Integer i, const Real* x) const {
    Real s = B[i - 1];
    for (Integer j = 1; j <= n; ++j) s += a(i, j) * x[j - 1];
    return s;
  }
};

struct QpShape {
  Integer n;
  Integer me;   // equalities
  Integer mi;   // inequalities
  bool bounds;  // finite bounds on every variable (else +-1e10)
};

// A strictly convex QP that has a feasible point: the constants are set from a point x0 inside the box,
// equalities through x0, inequalities with a random slack at x0 (some zero), and a linear term that
// pulls the unconstrained minimum well outside.
inline QpData randomQp(std::mt19937& rng, const QpShape& shape) {
  std::uniform_real_distribution<Real> u(-1.0, 1.0);
  QpData q;
  q.n = shape.n;
  q.me = shape.me;
  q.m = shape.me + shape.mi;
  const Integer n = q.n;
  std::vector<Real> f(n * n);
  for (Real& v : f) v = u(rng);
  q.G.assign(n * n, 0.0);
  for (Integer i = 0; i < n; ++i)
    for (Integer j = 0; j < n; ++j) {
      Real s = 0.0;
      for (Integer k = 0; k < n; ++k) s += f[k + i * n] * f[k + j * n];
      q.G[i + j * n] = s + (i == j ? 0.5 : 0.0);
    }
  std::vector<Real> x0(n);
  for (Real& v : x0) v = u(rng);
  q.XL.resize(n);
  q.XU.resize(n);
  for (Integer k = 0; k < n; ++k) {
    if (shape.bounds) {
      q.XL[k] = x0[k] - 0.1 - std::fabs(u(rng));
      q.XU[k] = x0[k] + 0.1 + std::fabs(u(rng));
    } else {
      q.XL[k] = -1e10;
      q.XU[k] = 1e10;
    }
  }
  const Integer lda = q.lda();
  q.A.assign(lda * n, 0.0);
  q.B.assign(q.m, 0.0);
  for (Integer i = 0; i < q.m; ++i) {
    Real ax = 0.0;
    for (Integer j = 0; j < n; ++j) {
      q.A[i + j * lda] = u(rng);
      ax += q.A[i + j * lda] * x0[j];
    }
    const Real slack = (i < q.me || u(rng) < -0.6) ? 0.0 : 0.5 * std::fabs(u(rng));
    q.B[i] = slack - ax;
  }
  q.D.resize(n);
  for (Integer i = 0; i < n; ++i) {
    Real gx = 0.0;
    for (Integer j = 0; j < n; ++j) gx += q.G[i + j * n] * 3.0 * u(rng);
    q.D[i] = gx;
  }
  return q;
}

// Upper-triangular Cholesky factor R (ld n) with G = R'R, for a positive definite G.
inline std::vector<Real> choleskyFactor(const QpData& q) {
  const Integer n = q.n;
  std::vector<Real> r(std::max<Integer>(n * n, 1), 0.0);
  for (Integer j = 0; j < n; ++j) {
    for (Integer i = 0; i <= j; ++i) {
      Real s = q.G[i + j * n];
      for (Integer k = 0; k < i; ++k) s -= r[k + i * n] * r[k + j * n];
      r[i + j * n] = (i == j) ? std::sqrt(s) : s / r[i + i * n];
    }
  }
  return r;
}

struct KktReport {
  Real stationarity = 0.0;     // relative
  Real infeasibility = 0.0;    // relative
  Real wrongSign = 0.0;        // relative
  Real complementarity = 0.0;  // relative
  Real worst() const { return std::max({stationarity, infeasibility, wrongSign, complementarity}); }
};

// KKT residuals of x with multipliers U (constraints, lower bounds, upper bounds), each relative to the
// size of the terms it is made of.
inline KktReport kktResiduals(const QpData& q, const Real* x, const Real* U) {
  const Integer n = q.n;
  const Integer m = q.m;
  KktReport rep;
  Real scale = 1.0;
  std::vector<Real> r(n), size(n);
  for (Integer i = 1; i <= n; ++i) {
    Real s = q.D[i - 1];
    Real t = std::fabs(q.D[i - 1]);
    for (Integer j = 1; j <= n; ++j) {
      s += q.g(i, j) * x[j - 1];
      t += std::fabs(q.g(i, j) * x[j - 1]);
    }
    for (Integer c = 1; c <= m; ++c) {
      s -= U[c - 1] * q.a(c, i);
      t += std::fabs(U[c - 1] * q.a(c, i));
    }
    s -= U[m + i - 1];
    s += U[m + n + i - 1];
    t += std::fabs(U[m + i - 1]) + std::fabs(U[m + n + i - 1]);
    r[i - 1] = s;
    size[i - 1] = t;
    scale = std::max(scale, t);
  }
  for (Integer i = 0; i < n; ++i) rep.stationarity = std::max(rep.stationarity, std::fabs(r[i]) / scale);
  for (Integer c = 1; c <= m; ++c) {
    const Real v = q.constraint(c, x);
    Real t = std::fabs(q.B[c - 1]);
    for (Integer j = 1; j <= n; ++j) t += std::fabs(q.a(c, j) * x[j - 1]);
    t = std::max(t, 1.0);
    const Real viol = (c <= q.me) ? std::fabs(v) : std::max(0.0, -v);
    rep.infeasibility = std::max(rep.infeasibility, viol / t);
    if (c > q.me) rep.wrongSign = std::max(rep.wrongSign, std::max(0.0, -U[c - 1]) / scale);
    rep.complementarity = std::max(rep.complementarity, std::fabs(U[c - 1] * v) / (scale * t));
  }
  for (Integer k = 1; k <= n; ++k) {
    const Real lo = x[k - 1] - q.XL[k - 1];
    const Real up = q.XU[k - 1] - x[k - 1];
    const Real t = std::max({1.0, std::fabs(x[k - 1]), std::fabs(q.XL[k - 1]), std::fabs(q.XU[k - 1])});
    rep.infeasibility = std::max(rep.infeasibility, std::max({0.0, -lo, -up}) / t);
    const Real ul = U[m + k - 1];
    const Real uu = U[m + n + k - 1];
    rep.wrongSign = std::max(rep.wrongSign, std::max({0.0, -ul, -uu}) / scale);
    if (std::fabs(q.XL[k - 1]) < 1e9)
      rep.complementarity = std::max(rep.complementarity, std::fabs(ul * lo) / (scale * t));
    if (std::fabs(q.XU[k - 1]) < 1e9)
      rep.complementarity = std::max(rep.complementarity, std::fabs(uu * up) / (scale * t));
  }
  return rep;
}

// What a point claimed feasible violates, judged independently of the solver: an entry that is not a
// finite number, a bound missed by more than eps (absolute), or a general constraint whose violation,
// divided by the length of its row, exceeds eps and is more than rounding (1e-9 of the size of its
// terms). An inequality whose value is +infinity holds. Empty when nothing is violated.
inline std::string violation(const QpData& q, const Real* x, Real eps) {
  for (Integer k = 0; k < q.n; ++k) {
    if (!std::isfinite(x[k])) return "x" + std::to_string(k + 1) + " is not a finite number";
    if (!(q.XL[k] - x[k] <= eps)) return "lower bound " + std::to_string(k + 1) + " violated";
    if (!(x[k] - q.XU[k] <= eps)) return "upper bound " + std::to_string(k + 1) + " violated";
  }
  for (Integer i = 1; i <= q.m; ++i) {
    const Real v = q.constraint(i, x);
    if (i > q.me && v == std::numeric_limits<Real>::infinity()) continue;
    Real size = std::fabs(q.B[i - 1]);
    Real length2 = 0.0;
    for (Integer j = 1; j <= q.n; ++j) {
      size += std::fabs(q.a(i, j) * x[j - 1]);
      length2 += q.a(i, j) * q.a(i, j);
    }
    const Real miss = i <= q.me ? std::fabs(v) : -v;
    const Real length = std::sqrt(length2);
    if (!(miss <= eps * length || miss <= 1e-9 * size))
      return "constraint " + std::to_string(i) + " violated";
  }
  return "";
}

// Solves the dense system M y = rhs (k x k, column-major) by Gaussian elimination with partial
// pivoting; false when a pivot is negligible.
inline bool solveDense(std::vector<Real> M, std::vector<Real>& rhs, Integer k) {
  for (Integer col = 0; col < k; ++col) {
    Integer piv = col;
    for (Integer r = col + 1; r < k; ++r)
      if (std::fabs(M[r + col * k]) > std::fabs(M[piv + col * k])) piv = r;
    Real norm = 0.0;
    for (Integer r = 0; r < k; ++r) norm = std::max(norm, std::fabs(M[r + col * k]));
    if (std::fabs(M[piv + col * k]) <= 1e-11 * std::max(norm, 1.0)) return false;
    if (piv != col) {
      for (Integer c = 0; c < k; ++c) std::swap(M[piv + c * k], M[col + c * k]);
      std::swap(rhs[piv], rhs[col]);
    }
    for (Integer r = col + 1; r < k; ++r) {
      const Real f = M[r + col * k] / M[col + col * k];
      if (f == 0.0) continue;
      for (Integer c = col; c < k; ++c) M[r + c * k] -= f * M[col + c * k];
      rhs[r] -= f * rhs[col];
    }
  }
  for (Integer r = k - 1; r >= 0; --r) {
    Real s = rhs[r];
    for (Integer c = r + 1; c < k; ++c) s -= M[r + c * k] * rhs[c];
    rhs[r] = s / M[r + r * k];
  }
  return true;
}

struct BruteForceResult {
  bool feasible = false;
  Real objective = std::numeric_limits<Real>::infinity();
  std::vector<Real> x;
};

// The optimum of a strictly convex QP as the best primal-feasible minimiser over all active sets that
// contain every equality (constraint numbers as in the solver: 1..m, m+k lower, m+n+k upper bounds).
inline BruteForceResult bruteForceQp(const QpData& q, Real feasTol = 1e-9) {
  const Integer n = q.n;
  const Integer m = q.m;
  const Integer total = m + 2 * n;
  std::vector<Integer> candidates;
  for (Integer c = q.me + 1; c <= total; ++c) candidates.push_back(c);
  BruteForceResult best;
  const Integer nc = static_cast<Integer>(candidates.size());
  auto normal = [&](Integer c, Integer j) -> Real {
    if (c <= m) return q.a(c, j);
    if (c <= m + n) return (c - m == j) ? 1.0 : 0.0;
    return (c - m - n == j) ? -1.0 : 0.0;
  };
  auto constant = [&](Integer c) -> Real {
    if (c <= m) return q.B[c - 1];
    if (c <= m + n) return -q.XL[c - m - 1];
    return q.XU[c - m - n - 1];
  };
  for (Integer mask = 0; mask < (Integer{1} << nc); ++mask) {
    std::vector<Integer> active;
    for (Integer c = 1; c <= q.me; ++c) active.push_back(c);
    for (Integer b = 0; b < nc; ++b)
      if (mask & (Integer{1} << b)) active.push_back(candidates[b]);
    const Integer k = static_cast<Integer>(active.size());
    if (k > n) continue;
    const Integer dim = n + k;
    std::vector<Real> M(dim * dim, 0.0), rhs(dim, 0.0);
    for (Integer i = 1; i <= n; ++i) {
      for (Integer j = 1; j <= n; ++j) M[(i - 1) + (j - 1) * dim] = q.g(i, j);
      rhs[i - 1] = -q.D[i - 1];
    }
    for (Integer r = 0; r < k; ++r) {
      for (Integer j = 1; j <= n; ++j) {
        M[(n + r) + (j - 1) * dim] = normal(active[r], j);
        M[(j - 1) + (n + r) * dim] = -normal(active[r], j);
      }
      rhs[n + r] = -constant(active[r]);
    }
    if (!solveDense(M, rhs, dim)) continue;
    std::vector<Real> x(rhs.begin(), rhs.begin() + n);
    bool ok = true;
    for (Integer c = 1; c <= total && ok; ++c) {
      Real v = constant(c);
      for (Integer j = 1; j <= n; ++j) v += normal(c, j) * x[j - 1];
      if (c <= q.me ? std::fabs(v) > feasTol : v < -feasTol) ok = false;
    }
    if (!ok) continue;
    const Real f = q.objective(x.data());
    if (f < best.objective) {
      best.feasible = true;
      best.objective = f;
      best.x = x;
    }
  }
  return best;
}

}  // namespace kevrog::test
