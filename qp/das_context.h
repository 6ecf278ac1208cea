// The views through which the steps of the dual active-set method read its data and work array.
// Private to the QP library.
#pragma once

#include <cmath>

#include "common/views.h"
#include "qp/dual_active_set.h"

namespace kevrog {
namespace das {

struct Context {
  Context(const DasProblem& problem, DasState& state, const DasArrays& arrays)
      : p(problem),
        s(state),
        N(problem.N),
        M(problem.M),
        ME(problem.ME),
        MN(problem.MN),
        A(problem.A, problem.MMAX > 0 ? problem.MMAX : 1),
        B(problem.B, problem.M),
        D(problem.D, problem.N),
        G(problem.G, problem.NMAX),
        XL(problem.XL, problem.N),
        XU(problem.XU, problem.N),
        X(arrays.X, problem.N),
        IACT(arrays.IACT, problem.N),
        W(arrays.W, state.layout.KA + problem.M + problem.N),
        L(state.layout) {}

  const DasProblem& p;
  DasState& s;
  const Integer N, M, ME, MN;
  Mat1<const Real> A;
  Vec1<const Real> B, D;
  Mat1<Real> G;
  Vec1<const Real> XL, XU;
  Vec1<Real> X;
  Vec1<Integer> IACT;
  Vec1<Real> W;
  const DzWorkLayout& L;

  // Z(i,j): the inverse factor, columns of length N.
  Real& Z(Integer i, Integer j) const { return W(L.KZ + (j - 1) * N + i); }
  Real* Zcolumn(Integer j) const { return W.at(L.KZ + (j - 1) * N + 1); }
  // R(i,j), i <= j: the packed triangle of the active set (and the pending column).
  Real& R(Integer i, Integer j) const { return W(L.KR + packedIndex(i, j)); }
  Real& V(Integer i) const { return W(L.KV + i); }
  Real& SP(Integer i) const { return W(s.KS + i); }
  // Product scratch (factor form) or the saved diagonal of G (internal factorisation).
  Real& scratch(Integer i) const { return W(L.KD + i); }
  Real& X0(Integer i) const { return W(L.KX + i); }
  Real& multiplier(Integer position) const { return W(position); }

  // The weight cell of constraint c; both bounds of variable k share cell KA + M + k.
  Real& weight(Integer c) const { return W(L.KA + (c > MN ? c - N : c)); }

  bool isGeneral(Integer c) const { return c <= M; }
  bool isLowerBound(Integer c) const { return c > M && c <= MN; }
  bool isUpperBound(Integer c) const { return c > MN; }
  Integer boundVariable(Integer c) const { return c > MN ? c - MN : c - M; }

  // Component i of the normal of constraint c.
  Real normal(Integer c, Integer i) const {
    if (isGeneral(c)) return A(c, i);
    if (boundVariable(c) != i) return 0.0;
    return isLowerBound(c) ? 1.0 : -1.0;
  }

  // Minus the residual of constraint c at X: B(c) - A_c X, XL(k) - X(k) or X(k) - XU(k).
  Real minusResidual(Integer c) const {
    if (isGeneral(c)) {
      Real sum = 0.0;
      for (Integer j = 1; j <= N; ++j) sum += A(c, j) * X(j);
      return B(c) - sum;
    }
    const Integer k = boundVariable(c);
    return isLowerBound(c) ? XL(k) - X(k) : X(k) - XU(k);
  }
};

// q is significant against s: it still changes s in the first decimals.
inline bool significant(Real q, Real s) {
  const Real aq = std::fabs(q);
  return s < s + 0.1 * aq && s + 0.1 * aq < s + 0.2 * aq;
}

// The violation r counts against the scale t: it is not lost in the rounding of t.
inline bool countsAgainst(Real r, Real t) {
  const Real ar = std::fabs(r);
  return t < t + ar && t + ar < t + 1.5 * ar;
}

// Z = the inverse of the upper-triangular factor R, packed by columns (R(i,j) in R[j*(j-1)/2 + i - 1],
// i <= j); Z is N x N by columns with column length N, zero below its diagonal.
void formInverseFactor(Integer N, const Real* R, Real* Z);

// Linear algebra of the method (das_algebra.cpp).
void shiftOntoActiveSet(const Context& c);
void setGradientResidual(const Context& c);
void solveTransposedInPlace(const Context& c);
void solveMultipliers(const Context& c);
void rotationSweep(const Context& c, Integer NU);
void dropPosition(const Context& c, Integer JDROP, Integer NU);
void movePendingColumn(const Context& c);
Real magnitudeUpdate(const Context& c);
bool objectiveIncreased(const Context& c);
void coordinatesInZ(const Context& c);

}  // namespace das
}  // namespace kevrog
