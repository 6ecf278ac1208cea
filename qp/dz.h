// The dense QP solver DZ.
//
// Minimises 1/2 x'Gx + D'x subject to A_i x + B(i) = 0 (i = 1..ME), A_i x + B(i) >= 0 (i = ME+1..M) and
// XL <= x <= XU for a convex G, by a dual active-set method on a Cholesky factor of G. Constraint numbers
// (in IWAR and in the positions of U): 1..M the general constraints, M+k the lower and M+N+k the upper
// bound of variable k.
#pragma once

#include "common/types.h"

namespace kevrog {

// dz: the solver's front end. Every argument by reference (arrays by their first cell).
//   M, ME, MMAX   in   constraints, equalities among them (the first ME), leading dimension of A
//   N, NMAX       in   variables, leading dimension of G (NMAX >= N)
//   MNN           in   length of U, at least M + 2N
//   G    (NMAX,N) in/out MODE = 1: the Hessian, its diagonal enlarged during the solve and restored on
//                      every outcome but IFAIL 3; otherwise its upper-triangular factor RG, G = RG'RG
//   D (N), A (MMAX,N), B (M), XL (N), XU (N)   in   the problem data
//   X    (N)      out  the solution; on IFAIL 1, 2, 3 and 100+k the method's last iterate
//   U    (MNN)    out  multipliers: constraints, lower bounds, upper bounds; 0 beyond M+2N; written
//                      only on success
//   EPS           in   accuracy of the method; below twice the machine precision it works as that
//   MODE          in   1: factorise G inside the method; otherwise G holds the factor
//   IOUT          in   output unit of the messages
//   IFAIL         out  0 solved; 1 more than 40(M+N) iterations; 2 accuracy insufficient (also a
//                      linear term that is not finite, or a point the method cannot trust); 3 zero
//                      pivot (also a G that is not finite, or a factor with a zero on its diagonal);
//                      5 LWAR, LIWAR or MNN too small, a negative or inconsistent count or dimension, or
//                      an EPS that is NaN or +infinity (nothing else written); 100+k constraint k
//                      cannot be added consistently to the active set, or cannot hold at all (a zero
//                      or non-finite row of A, a constant or a bound that is NaN or at the wrong
//                      infinity; then X is untouched)
//   IPRINT        in   messages are written only when IPRINT > 0
//   WAR  (LWAR)   in/out work array, LWAR >= (3*NMAX*NMAX)/2 + 10*NMAX + M + MMAX + 1
//   IWAR (LIWAR)  out  IWAR(1..NACT): the final active set; LIWAR >= N
void dz(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N, const Integer& NMAX,
        const Integer& MNN, Real* G, const Real* D, const Real* A, const Real* B, const Real* XL,
        const Real* XU, Real* X, Real* U, const Real& EPS, const Integer& MODE, const Integer& IOUT,
        Integer& IFAIL, const Integer& IPRINT, Real* WAR, const Integer& LWAR, Integer* IWAR,
        const Integer& LIWAR);

// The least accuracy of the method, twice the machine precision (e halved from 1e-3 while 1 + e > 1):
// a smaller accuracy, one that is not positive, or one that is not a number is raised to it.
Real leastDzAccuracy();

// dz0002: the method itself, one solve from scratch. Constraint i reads A_i x = B(i) (i <= ME) or
// A_i x >= B(i); MN = M + N. With LFACT, G holds the Hessian and is factorised with diagonal enlargement
// (DIAG the shift; the diagonal restored on return except with INFO 3); otherwise G holds the factor.
// VSMALL below leastDzAccuracy() (or NaN) is raised to it.
//   INFO out: 0 solved; 1 NITER exceeded MAXITQ; 2 the objective check found no measurable increase,
//   or the point cannot be trusted, or D is not finite; 3 the pivot ZN was exactly zero, or the factor
//   cannot be inverted; -i row i of A cannot hold (zero or not finite) or B(i) cannot hold, -(M+k) and
//   -(M+N+k) the lower or upper bound of variable k is NaN or at the wrong infinity (in these cases and
//   for D and G X is untouched and NACT = 0); -KADD constraint KADD depends on the active constraints
//   and no active inequality can make room.
//   W (LW): W(1..NACT) the multipliers of IACT(1..NACT) on return.
void dz0002(const Integer& N, const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& MN,
            const Integer& NMAX, const Logical& LFACT, const Real* A, const Real* B, const Real* D, Real* G,
            const Real* XL, const Real* XU, Real* X, Integer& NACT, Integer* IACT, const Integer& MAXITQ,
            const Real& VSMALL, Integer& INFO, Real& DIAG, Real* W, const Integer& LW);

}  // namespace kevrog
