// Derivatives with respect to integer and binary variables by differences over neighbouring integer
// points, and their curvature estimates HD.
//
// For each such variable K in ascending order the phase asks for the values at x + e_K (when it lies
// within the bounds), then at x - e_K (likewise), and forms central, forward or backward differences
// of F, of every G(j), and of the Lagrangian. The caller's derivative columns of these variables are
// never read.
#include <cmath>

#include "common/views.h"
#include "sqp/step_driver.h"

namespace kevrog {
namespace {

// The curvature estimate, never below ACC; a value that is not a number counts as no curvature.
Real curvature(Real value, Real ACC) {
  return value > ACC ? value : ACC;
}

struct Phase {
  Integer M, ME, MME, N, N1, NCONT;
  Vec1<Real> x, g, df, glnew, hd, g0, gp, gm;
  Vec1<const Real> xl, xu, qpu0;
  Mat1<Real> dg;

  // Constraint multiplier u_j: the equality rows entered twice with opposite signs give the
  // difference of their two multipliers.
  Real u(Integer j) const { return j <= ME ? qpu0(j) - qpu0(M + j) : qpu0(j); }
  Real lowerMultiplier(Integer i) const { return qpu0(MME + i); }
  Real upperMultiplier(Integer i) const { return qpu0(MME + N1 + i); }

  // F - sum of u_j*G(j). A zero multiplier contributes nothing, also beside an infinite value.
  Real constraintPart(Real f, Vec1<Real> values) const {
    Real l = f;
    for (Integer j = 1; j <= M; ++j)
      if (u(j) != 0.0) l -= u(j) * values(j);
    return l;
  }

  // The Lagrangian of a point that differs from the centre by `shift` in component K, relative to the
  // centre: the bound terms of the other variables are equal at the three points and left out, and
  // those of K change by -(ul_K + uu_K)*shift (the upper-bound term enters with the sign it has).
  Real lagrangian(Integer K, Real f, Vec1<Real> values, Real shift) const {
    const Real bounds = lowerMultiplier(K) + upperMultiplier(K);
    return constraintPart(f, values) - (bounds != 0.0 ? bounds * shift : 0.0);
  }

  // The Lagrangian derivative with respect to x_K once DF(K) and DG(1..M, K) hold their differences.
  Real lagrangianDerivative(Integer K) const {
    Real d = df(K);
    for (Integer j = 1; j <= M; ++j)
      if (u(j) != 0.0) d -= u(j) * dg(j, K);
    return d - lowerMultiplier(K) + upperMultiplier(K);
  }
};

}  // namespace

void kevro2(const Integer& M, const Integer& ME, const Integer& MME, const Integer& MMAX, const Integer& N,
            const Integer& N1, const Integer& NMAX, Real* X, Real& F, Real* G, Real* DF, Real* DG,
            const Real* XL, const Real* XU, Real* B, const Real& EPS, Integer& KINT, Real* G0, Real& F0,
            Real* GP, Real& FP, Real* GM, Real& FM, Logical& LDIFF, Logical& LDNEW, Logical& LW5,
            Logical& LPLUS, Logical& LNOPLS, const Real& ACC, Logical& LHDB, const Integer& NCONT,
            const Real* QPU0, Real& L0, Real& LP, Real& LM, Real* HD, const Integer& NINT, Real* GLNEW) {
  Phase p{M,
          ME,
          MME,
          N,
          N1,
          NCONT,
          Vec1<Real>(X, N),
          Vec1<Real>(G, M),
          Vec1<Real>(DF, N),
          Vec1<Real>(GLNEW, N),
          Vec1<Real>(HD, N - NCONT),
          Vec1<Real>(G0, M),
          Vec1<Real>(GP, M),
          Vec1<Real>(GM, M),
          Vec1<const Real>(XL, N),
          Vec1<const Real>(XU, N),
          Vec1<const Real>(QPU0, MME + 2 * N1),
          Mat1<Real>(DG, MMAX, N1)};
  Mat1<Real> b(B, NMAX, N1);
  const Real t = EPS + ACC;

  auto dfCentral = [&](Integer K) {
    p.df(K) = (FP - FM) / 2;
    for (Integer j = 1; j <= M; ++j) {
      Real d = (p.gp(j) - p.gm(j)) / 2;
      // An equality that holds at a neighbour but not at the centre is differenced toward that
      // neighbour, so that the linearisation meets the feasible point.
      if (j <= ME && !(std::fabs(p.g0(j)) <= t)) {
        if (std::fabs(p.gp(j)) <= t)
          d = p.gp(j) - p.g0(j);
        else if (std::fabs(p.gm(j)) <= t)
          d = p.g0(j) - p.gm(j);
      }
      p.dg(j, K) = d;
    }
    const Real gk = p.lagrangianDerivative(K);
    p.glnew(K) = gk;
    p.hd(K - NCONT) = curvature((gk + LM - L0) + (LP - gk - L0), ACC);
  };
  auto dfForward = [&](Integer K) {
    p.df(K) = FP - F0;
    for (Integer j = 1; j <= M; ++j) p.dg(j, K) = p.gp(j) - p.g0(j);
    const Real gk = p.lagrangianDerivative(K);
    p.glnew(K) = gk;
    p.hd(K - NCONT) = curvature(2 * (LP - gk - L0), ACC);
  };
  auto dfBackward = [&](Integer K) {
    p.df(K) = F0 - FM;
    for (Integer j = 1; j <= M; ++j) p.dg(j, K) = p.g0(j) - p.gm(j);
    const Real gk = p.lagrangianDerivative(K);
    p.glnew(K) = gk;
    p.hd(K - NCONT) = curvature(2 * (gk + LM - L0), ACC);
  };
  // No neighbour lies within the bounds: the differences are zero and the curvature is ACC, so that
  // nothing of another variable or of an earlier phase remains in the variable's cells.
  auto noNeighbour = [&](Integer K) {
    p.df(K) = 0.0;
    for (Integer j = 1; j <= M; ++j) p.dg(j, K) = 0.0;
    p.glnew(K) = p.lagrangianDerivative(K);
    p.hd(K - NCONT) = ACC;
  };
  // Start variable K: true when a neighbour has been put into X.
  auto startVariable = [&](Integer K) {
    LPLUS = kTrue;
    if (p.x(K) + 1 <= p.xu(K)) {
      p.x(K) = p.x(K) + 1;
      LNOPLS = kFalse;
      return true;
    }
    LNOPLS = kTrue;
    if (p.xl(K) <= p.x(K) - 1) {
      p.x(K) = p.x(K) - 1;
      LPLUS = kFalse;
      return true;
    }
    noNeighbour(K);
    return false;
  };

  Integer K = KINT;
  if (isTrue(LDNEW)) {
    LDNEW = kFalse;
    LW5 = kFalse;
    LPLUS = kTrue;
    LNOPLS = kTrue;
    L0 = p.constraintPart(F, p.g);
    for (Integer j = 1; j <= M; ++j) p.g0(j) = p.g(j);
    F0 = F;
  } else if (isTrue(LPLUS)) {
    // The values at x + e_K have come in.
    FP = F;
    for (Integer j = 1; j <= M; ++j) p.gp(j) = p.g(j);
    LP = p.lagrangian(K, F, p.g, 1.0);
    const Real centre = p.x(K) - 1;
    if (p.xl(K) <= centre - 1) {
      p.x(K) = centre - 1;
      LPLUS = kFalse;
      return;
    }
    p.x(K) = centre;
    dfForward(K);
    K = K + 1;
  } else {
    // The values at x - e_K have come in.
    FM = F;
    for (Integer j = 1; j <= M; ++j) p.gm(j) = p.g(j);
    LM = p.lagrangian(K, F, p.g, -1.0);
    p.x(K) = p.x(K) + 1;
    if (!isTrue(LNOPLS))
      dfCentral(K);
    else
      dfBackward(K);
    K = K + 1;
  }

  for (; K <= N; ++K) {
    KINT = K;
    if (startVariable(K)) return;
  }
  KINT = K;

  // The phase is complete.
  if (isTrue(LHDB)) {
    for (Integer i = NCONT + NINT + 1; i <= N; ++i) b(i, i) = p.hd(i - NCONT);
    LHDB = kFalse;
  }
  F = F0;
  for (Integer j = 1; j <= M; ++j) p.g(j) = p.g0(j);
  LDIFF = kFalse;
}

}  // namespace kevrog
