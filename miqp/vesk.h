// The mixed-integer QP solver VESK: convex QPs in which listed variables must take whole-number values.
#pragma once

#include "common/types.h"

namespace kevrog {

// cholky: the upper-triangular Cholesky factor R of the symmetric N x N matrix A (diagonal and upper
// triangle read), after adding one multiple SHIFT of the unit matrix when A is not safely positive
// definite, so that A + SHIFT*I = R'R with every pivot at least EPS.
//   A (LDA,N)  in/out  when a shift was needed its diagonal is left holding A(i,i) + SHIFT
//   R (LDA,N)  out     upper triangle: the factor; strict lower triangle: A's strict upper mirrored
//   IFAIL      out     -1: LW too small (nothing else done); otherwise the number of times the shift
//                      had to be raised after a failed pivot
//   W (LW)     scratch LW >= 2N + 1 + N(N+3)/2
void cholky(const Integer& N, const Integer& LDA, Real* A, Real* R, const Real& EPS, Integer& IFAIL, Real* W,
            const Integer& LW);

// trilin: X solving R'R X = B for an upper-triangular factor R (LDA,N), with Y solving R'Y = B.
void trilin(const Integer& N, const Integer& LDA, const Real* R, const Real* B, Real* X, Real* Y);

}  // namespace kevrog
