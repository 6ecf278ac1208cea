// Linear algebra of the dual active-set method: products with the Hessian, the triangular solves with
// the active-set triangle, the plane rotations of additions and drops, and the two running tests.
#include <algorithm>
#include <cmath>

#include "qp/das_context.h"
#include "qp/lanes.h"

namespace kevrog {
namespace das {
namespace {

// y = RG x for the factor RG in the upper triangle of G, by columns; y(i) = sum_{j>=i} G(i,j) x(j) is
// accumulated from j = i upwards, the order of the row sums.
template <typename Source>
void upperTimes(const Context& c, Source x, Vec1<Real> y) {
  for (Integer i = 1; i <= c.N; ++i) y(i) = 0.0;
  for (Integer j = 1; j <= c.N; ++j) {
    const Real xj = x(j);
    const Real* g = &c.G(1, j);
    for (Integer i = 1; i <= j; ++i) y(i) += g[i - 1] * xj;
  }
}

// sum_{j<=i} G(j,i) y(j): component i of RG' y.
Real upperTransposedRow(const Context& c, Vec1<Real> y, Integer i) {
  const Real* g = &c.G(1, i);
  Real sum = 0.0;
  for (Integer j = 1; j <= i; ++j) sum += g[j - 1] * y(j);
  return sum;
}

Vec1<Real> scratchVector(const Context& c) {
  return c.W.from(c.L.KD + 1);
}
Vec1<Real> spVector(const Context& c) {
  return c.W.from(c.s.KS + 1);
}

void rotate(Real* u, Real* v, Integer n, Real gc, Real gs) {
  for (Integer i = 0; i < n; ++i) {
    const Real x = u[i];
    const Real y = v[i];
    u[i] = gc * x + gs * y;
    v[i] = gc * y - gs * x;
  }
}

}  // namespace

// The shift onto the active constraints: R'y = SP(1..NACT) in place, then s = sum_p y_p Z(:,p),
// X += s and V += H s. In factor form s is kept in the product scratch and RG s in the cells of SP,
// which the shift no longer needs; with the Hessian in G each component of s is used as it is formed.
void shiftOntoActiveSet(const Context& c) {
  solveTransposedInPlace(c);
  const Integer NACT = c.s.NACT;
  if (c.p.LFACT) {
    for (Integer i = 1; i <= c.N; ++i) {
      Real si = 0.0;
      for (Integer p = 1; p <= NACT; ++p) si += c.SP(p) * c.Z(i, p);
      c.X(i) += si;
      for (Integer j = 1; j <= c.N; ++j) c.V(j) += si * c.G(i, j);
    }
    return;
  }
  const Vec1<Real> shift = scratchVector(c);
  for (Integer i = 1; i <= c.N; ++i) shift(i) = 0.0;
  for (Integer p = 1; p <= NACT; ++p) {
    const Real yp = c.SP(p);
    const Real* z = c.Zcolumn(p);
    for (Integer i = 1; i <= c.N; ++i) shift(i) += yp * z[i - 1];
  }
  for (Integer i = 1; i <= c.N; ++i) c.X(i) += shift(i);
  const Vec1<Real> y = spVector(c);
  upperTimes(c, shift, y);
  for (Integer i = 1; i <= c.N; ++i) c.V(i) += upperTransposedRow(c, y, i);
}

// The gradient residual at X: V = D + H X minus the multiplier-weighted normals of the active set, and
// SP(p) = minus the residual of the active constraint at position p.
void setGradientResidual(const Context& c) {
  if (c.p.LFACT) {
    for (Integer i = 1; i <= c.N; ++i) {
      Real sum = 0.0;
      for (Integer j = 1; j <= c.N; ++j) sum += c.G(i, j) * c.X(j);
      c.V(i) = c.D(i) + sum;
    }
  } else {
    const Vec1<Real> y = scratchVector(c);
    upperTimes(c, c.X, y);
    for (Integer i = 1; i <= c.N; ++i) c.V(i) = c.D(i) + upperTransposedRow(c, y, i);
  }
  for (Integer p = 1; p <= c.s.NACT; ++p) {
    const Integer ic = c.IACT(p);
    const Real u = c.multiplier(p);
    if (c.isGeneral(ic)) {
      for (Integer i = 1; i <= c.N; ++i) c.V(i) -= u * c.A(ic, i);
    } else if (c.isLowerBound(ic)) {
      c.V(c.boundVariable(ic)) -= u;
    } else {
      c.V(c.boundVariable(ic)) += u;
    }
  }
  c.s.KS = c.L.KV - c.N;
  for (Integer p = 1; p <= c.s.NACT; ++p) c.SP(p) = c.minusResidual(c.IACT(p));
}

// R' y = SP(1..NACT) by forward substitution, y replacing SP.
void solveTransposedInPlace(const Context& c) {
  for (Integer p = 1; p <= c.s.NACT; ++p) {
    Real sum = 0.0;
    for (Integer q = 1; q < p; ++q) sum += c.R(q, p) * c.SP(q);
    c.SP(p) = (c.SP(p) - sum) / c.R(p, p);
  }
}

// The multiplier solve: R w = SP(1..NACT) by back substitution, w into V(1..NACT).
void solveMultipliers(const Context& c) {
  for (Integer p = c.s.NACT; p >= 1; --p) {
    Real sum = 0.0;
    for (Integer q = p + 1; q <= c.s.NACT; ++q) sum += c.R(p, q) * c.V(q);
    c.V(p) = (c.SP(p) - sum) / c.R(p, p);
  }
}

// Rotations from the bottom of SP upwards that gather SP(NACT+1..NU) into SP(NACT+1), applied to the
// columns NACT+1..NU of Z.
void rotationSweep(const Context& c, Integer NU) {
  for (Integer j = NU; j >= c.s.NACT + 2; --j) {
    if (c.SP(j) == 0.0) continue;
    const Real a = c.SP(j - 1);
    const Real b = c.SP(j);
    const Real t = std::max(std::fabs(a), std::fabs(b));
    const Real rho = t * std::sqrt((a / t) * (a / t) + (b / t) * (b / t));
    c.SP(j - 1) = rho;
    rotate(c.Zcolumn(j - 1), c.Zcolumn(j), c.N, a / rho, b / rho);
  }
}

// Removes the active constraint at position JDROP: the triangle is made upper triangular again by
// rotations of neighbouring rows, reaching the columns up to NU (the pending column during a step), and
// Z follows them.
void dropPosition(const Context& c, Integer JDROP, Integer NU) {
  Real& cell = c.weight(c.IACT(JDROP));
  cell = -cell;
  for (Integer p = JDROP; p < c.s.NACT; ++p) {
    const Real a = c.R(p, p + 1);
    const Real b = c.R(p + 1, p + 1);
    const Real t = std::max(std::fabs(a), std::fabs(b));
    const Real rho = t > c.p.VSMALL ? t * std::sqrt((a / t) * (a / t) + (b / t) * (b / t)) : c.p.VSMALL;
    const Real gc = a / rho;
    const Real gs = b / rho;
    for (Integer i = 1; i <= p; ++i) std::swap(c.R(i, p), c.R(i, p + 1));
    c.R(p, p) = rho;
    c.R(p + 1, p + 1) = 0.0;
    for (Integer q = p + 1; q <= NU; ++q) {
      const Real x = c.R(p, q);
      const Real y = c.R(p + 1, q);
      c.R(p, q) = gc * x + gs * y;
      c.R(p + 1, q) = gc * y - gs * x;
    }
    rotate(c.Zcolumn(p), c.Zcolumn(p + 1), c.N, gc, gs);
    c.IACT(p) = c.IACT(p + 1);
    c.multiplier(p) = c.multiplier(p + 1);
  }
  c.s.NACT -= 1;
}

// After a drop during a step: the pending column moves down to follow the shortened triangle, and a
// rotation gathers its lowest entries again.
void movePendingColumn(const Context& c) {
  DasState& s = c.s;
  s.KS = s.KS - s.NACT - 1;
  s.NU = std::min(c.N, s.NU);
  for (Integer i = 1; i <= s.NU; ++i) c.SP(i) = c.W(s.KS + s.NACT + 1 + i);
  rotationSweep(c, s.NU);
}

// The running magnitude of X behind the restart test. In factor form the sum is kept small by scaling
// it, its scale and the recorded magnitude together.
Real magnitudeUpdate(const Context& c) {
  DasState& s = c.s;
  Real sum = 0.0;
  for (Integer i = 1; i <= c.N; ++i) {
    sum += std::fabs(c.X(i)) * s.XSCALE * (std::fabs(c.D(i)) + std::fabs(c.G(i, i) * c.X(i)));
    if (!c.p.LFACT && sum >= 1e-30) {
      sum *= 1e-5;
      s.XSCALE *= 1e-5;
      s.XSIZE *= 1e-5;
    }
  }
  s.XSIZE = std::max(s.XSIZE, sum);
  return sum;
}

// The objective check: twice the increase of the objective since the saved point X0,
// F1 = (2D + H(X + X0))'(X - X0), must stand out against F2, the same sum taken in absolute values.
bool objectiveIncreased(const Context& c) {
  Real F1 = 0.0;
  Real F2 = 0.0;
  // Component i of the product's terms gives g_i = 2D(i) + sum, h_i = |2D(i)| + sum of |terms|.
  const auto add = [&c, &F1, &F2](Integer i, Real sum, Real sumOfMagnitudes) {
    const Real g = 2.0 * c.D(i) + sum;
    const Real h = std::fabs(2.0 * c.D(i)) + sumOfMagnitudes;
    F1 += g * (c.X(i) - c.X0(i));
    F2 += h * std::fabs(c.X(i) - c.X0(i));
  };
  const Vec1<Real> y = scratchVector(c);
  if (!c.p.LFACT)
    upperTimes(
        c, [&c](Integer l) { return c.X(l) + c.X0(l); }, y);
  for (Integer i = 1; i <= c.N; ++i) {
    Real sum = 0.0;
    Real sumOfMagnitudes = 0.0;
    if (c.p.LFACT) {
      for (Integer j = 1; j <= c.N; ++j) {
        const Real term = c.G(i, j) * (c.X(j) + c.X0(j));
        sum += term;
        sumOfMagnitudes += std::fabs(term);
      }
    } else {
      const Real* gcol = &c.G(1, i);
      for (Integer j = 1; j <= i; ++j) {
        const Real term = gcol[j - 1] * y(j);
        sum += term;
        sumOfMagnitudes += std::fabs(term);
      }
    }
    add(i, sum, sumOfMagnitudes);
  }
  return F2 < F2 + F1 && F2 + F1 < F2 + 1.5 * F1;
}

// SP(i) = sum_j Z(j,i) V(j): the coordinates of V in the columns of Z. Eight (then four) columns are
// summed together down their length, each sum with its terms in the order j = 1..N, so that independent
// sums share each read of V; with paired lanes two columns share a register, fed two rows at a time.
void coordinatesInZ(const Context& c) {
  const Integer N = c.N;
  if (N <= 0) return;
  const Real* v = c.W.at(c.L.KV + 1);
  Integer i = 1;
#if KEVROG_QP_SSE2
  for (; i + 7 <= N; i += 8) {
    const Real* z[8];
    for (Integer q = 0; q < 8; ++q) z[q] = c.Zcolumn(i + q);
    __m128d s01 = _mm_setzero_pd(), s23 = s01, s45 = s01, s67 = s01;
    Integer j = 0;
    for (; j + 1 < N; j += 2) {
      const __m128d vv = _mm_loadu_pd(v + j);
      const __m128d vj = _mm_unpacklo_pd(vv, vv);
      const __m128d vn = _mm_unpackhi_pd(vv, vv);
      const __m128d z0 = _mm_loadu_pd(z[0] + j), z1 = _mm_loadu_pd(z[1] + j);
      const __m128d z2 = _mm_loadu_pd(z[2] + j), z3 = _mm_loadu_pd(z[3] + j);
      const __m128d z4 = _mm_loadu_pd(z[4] + j), z5 = _mm_loadu_pd(z[5] + j);
      const __m128d z6 = _mm_loadu_pd(z[6] + j), z7 = _mm_loadu_pd(z[7] + j);
      s01 = _mm_add_pd(s01, _mm_mul_pd(_mm_unpacklo_pd(z0, z1), vj));
      s23 = _mm_add_pd(s23, _mm_mul_pd(_mm_unpacklo_pd(z2, z3), vj));
      s45 = _mm_add_pd(s45, _mm_mul_pd(_mm_unpacklo_pd(z4, z5), vj));
      s67 = _mm_add_pd(s67, _mm_mul_pd(_mm_unpacklo_pd(z6, z7), vj));
      s01 = _mm_add_pd(s01, _mm_mul_pd(_mm_unpackhi_pd(z0, z1), vn));
      s23 = _mm_add_pd(s23, _mm_mul_pd(_mm_unpackhi_pd(z2, z3), vn));
      s45 = _mm_add_pd(s45, _mm_mul_pd(_mm_unpackhi_pd(z4, z5), vn));
      s67 = _mm_add_pd(s67, _mm_mul_pd(_mm_unpackhi_pd(z6, z7), vn));
    }
    Real sum[8];
    storeEight(sum, s01, s23, s45, s67);
    if (j < N)
      for (Integer q = 0; q < 8; ++q) sum[q] += z[q][j] * v[j];
    for (Integer q = 0; q < 8; ++q) c.SP(i + q) = sum[q];
  }
#endif
  for (; i + 3 <= N; i += 4) {
    const Real* z0 = c.Zcolumn(i);
    const Real* z1 = c.Zcolumn(i + 1);
    const Real* z2 = c.Zcolumn(i + 2);
    const Real* z3 = c.Zcolumn(i + 3);
    Real s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    for (Integer j = 0; j < N; ++j) {
      const Real vj = v[j];
      s0 += z0[j] * vj;
      s1 += z1[j] * vj;
      s2 += z2[j] * vj;
      s3 += z3[j] * vj;
    }
    c.SP(i) = s0;
    c.SP(i + 1) = s1;
    c.SP(i + 2) = s2;
    c.SP(i + 3) = s3;
  }
  for (; i <= N; ++i) {
    const Real* z = c.Zcolumn(i);
    Real sum = 0.0;
    for (Integer j = 0; j < N; ++j) sum += z[j] * v[j];
    c.SP(i) = sum;
  }
}

}  // namespace das
}  // namespace kevrog
