// The mixed-integer QP solver VESK: convex QPs in which listed variables must take whole-number values.
#pragma once

#include "common/types.h"
#include "miqp/vesk_options.h"

namespace kevrog {

// veskhv: minimises 1/2 x'Gx + D'x subject to A_i x + B(i) = 0 (i <= ME), A_i x + B(i) >= 0
// (ME < i <= M), XL <= x <= XU, with X(IND(1..NI)) whole numbers. Every argument by reference.
//   M, ME, MMAX, N, NMAX   in   sizes and leading dimensions of A (MMAX, N) and G (NMAX, N)
//   MNN                    in   length of U, at least M + 2N
//   NI, IND (NI)           in   the integer variables (indices 1..N); binaries have bounds 0 and 1
//   G (NMAX, N)            in/out the Hessian; its diagonal keeps any shift that the factorisation adds
//   D (N), A, B (M)        in   the linear term and the constraints
//   XL, XU (N)             in/out bounds; the integer entries are rewritten during the search and
//                          restored on return
//   X (N), U (MNN)         out  solution and multipliers (constraints, lower bounds, upper bounds)
//   F                      in/out with NI > 0 the objective of the best integer solution
//   TOL, EPS               in/out pivot bound and integrality tolerance; accuracy of the QP method;
//                          both raised to twice the machine precision (1.1368683772161603e-16) when
//                          smaller or not a number
//   IOTPNS (6)             in/out branching rule (1, 2), search strategy (1, 2, 3), node capacity,
//                          period of the fresh start of the node QP, states of the child estimates;
//                          set and read through vesk::OptionArray (miqp/vesk_options.h)
//   IOUT, IPRINT           in, in/out messages on unit IOUT when IPRINT > 0 (0..3); with NI > 0 the
//                          caller's IPRINT is 0 afterwards
//   IFAIL                  out  4 a work array too short; 5 sizes; 6 IOTPNS(1) or (2), an infinite
//                          TOL or EPS, or with integer variables TOL >= 0.5; 7 IOUT or IPRINT; 8 XL(i)
//                          > XU(i) or a bound that is not a number; 9 IND; without integer variables
//                          the code of the dense QP solver (0, 1, 2, 3, 100+k); with them the search's
//                          (0 optimal, 2 node capacity reached with a solution, -1 no integer solution,
//                          also at once when an integer range holds no whole number, -2 node capacity
//                          reached without one, -3 root relaxation not solved, 1 data that the QP
//                          method refuses (a row that cannot hold, a value that is not a number) or the
//                          QP iteration limit, 3, 4, 5, 100 the engine's failures)
//   RW (LRW), IW (LIW), LW (LLW)  work arrays; on return RW(1) holds the least relaxation value (NI > 0)
//                          or F as passed, IW(1) the number of relaxations solved, IW(2) the largest
//                          node index used plus one; read them through vesk::leastRelaxationValue,
//                          vesk::relaxationsSolved and vesk::largestNextNodeIndex
void veskhv(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N, const Integer& NMAX,
            const Integer& MNN, const Integer& NI, const Integer* IND, Real* G, const Real* D, const Real* A,
            const Real* B, Real* XL, Real* XU, Real* X, Real* U, Real& F, Real& TOL, Real& EPS,
            Integer* IOTPNS, const Integer& IOUT, Integer& IFAIL, Integer& IPRINT, Real* RW,
            const Integer& LRW, Integer* IW, const Integer& LIW, Logical* LW, const Integer& LLW);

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
