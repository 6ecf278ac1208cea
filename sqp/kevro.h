// KEVRO: a trust-region SQP method for mixed-integer nonlinear programs, driven by reverse
// communication.
//
//   minimise f(x)  subject to  g_j(x) = 0 (j <= ME),  g_j(x) >= 0 (ME < j <= M),  XL <= x <= XU,
//
// with x ordered continuous (NCONT = N - NINT - NBIN of them), then NINT integer, then NBIN binary.
// The solver never calls the user's functions: each call of `kevro` runs until it needs values or
// gradients and returns a request in IFAIL.
#pragma once

#include "common/types.h"

namespace kevrog {

// kevro: one reverse-communication step. Every argument by reference; arrays count from 1.
//   M, ME, N, NINT, NBIN  in      sizes; the same on every call of a solve
//   X (N+1)               in/out  the point: on a request the point to evaluate, on the final return the
//                                 best point (in the caller's units); never changed by the caller
//   F                     in/out  f at X; on the final return f at the best point
//   G (M+ME+1)            in/out  G(1..M) = g at X; the rest internal
//   DF (N+1)              in/out  DF(1..N) = gradient of f at X; DF(N+1) internal
//   DG (M+ME+1, N+1)      in/out  DG(j,i) = dg_j/dx_i for j <= M, i <= N, leading dimension M+ME+1;
//                                 rows M+1.. and column N+1 internal
//   U (M+2N)              in/out  multipliers (constraints, lower, upper bounds); read by the start call
//                                 of a warm start, written by the final return
//   XL, XU (N+1)          in/out  bounds; the start call rounds integer bounds and sets binary ones to 0, 1
//   B (N+1, N+1)          in/out  quasi-Newton matrix, internal (the caller's used by a warm start only)
//   ACC, ACCQP            in/out  final accuracy and accuracy of the subproblems; a start call raises
//                                 values not above the machine precision to 10000 times it, in place
//   MAXIT, MAXPEN, MAXUND in      limits on iterations, penalty increases, consecutive failed steps
//   RESOPT                in      restart option
//   NONMON                in      past merit values of the non-monotone test (0: monotone)
//   IPRINT                in      0 silent, 1 banner, errors and final analysis, 2 one line per
//                                 iteration, 3 and above detailed blocks; on "kevro_print.txt"
//   MODE                  in      start mode (start call only): 0 cold; 1, 4, 5, < 0 the caller's radii
//                                 and penalty in RW(1..5); 2, 3, >= 6 also the caller's B, U and QPU0
//   IFAIL                 in/out  protocol and failure code (below)
//   RW (LRW), IW (LIW), LW (LLW)  work arrays, internal; LW holds Logicals
//
// Protocol. IFAIL on entry: 0 starts a solve (F, G, DF, DG at X supplied); -1 continues after a value
// request; -2 after a gradient request; -3 asks again for the gradients at X (the solver never returns
// -3). Between calls the caller passes every argument back as returned, except what it was asked for.
//
//   IFAIL on return | the caller's duty
//   ----------------+---------------------------------------------------------------------------------
//   -1              | evaluate f and g_1..g_M at X into F and G(1..M); call again with IFAIL = -1.
//                   | DF and DG go back exactly as returned (they hold internal, transformed values)
//   -2              | evaluate the gradient of f and the Jacobian of g at X into DF(1..N) and
//                   | DG(1..M, 1..N); call again with IFAIL = -2. The columns of integer and binary
//                   | variables need not be filled: the solver forms differences of its own
//   0               | stop: optimal within ACC (or no further progress) at a feasible best point
//   1               | stop: more than MAXIT iterations
//   2               | stop: MAXUND consecutive unsuccessful steps (only without integer variables)
//   3               | stop: more than MAXPEN penalty increases (only without integer variables)
//   4               | stop: the best point violates a constraint by more than ACC
//   6               | stop: LIW, LLW or LRW too short (start call; nothing else changed)
//   7               | stop: wrong dimensions: a negative count, ME > M or NINT + NBIN > N (start call;
//                   | nothing else changed)
//   100+k           | stop: the QP solver failed with code k (only without integer variables)
//
// Every point returned with a request is integral in its integer and binary components; the start
// point and the neighbour points of the integer differences lie within XL and XU. On a final return
// other than 6 and 7, X, F, G(1..M) and U hold the best point found, its values and its multipliers.
// The protocol values of IFAIL.
constexpr Integer kStartSolve = 0;          // on entry: a new solve
constexpr Integer kValueRequest = -1;       // values wanted at X / values have come in
constexpr Integer kGradientRequest = -2;    // gradients wanted at X / gradients have come in
constexpr Integer kAskGradientsAgain = -3;  // on entry only: request the gradients at X again

void kevro(const Integer& M, const Integer& ME, const Integer& N, const Integer& NINT, const Integer& NBIN,
           Real* X, Real& F, Real* G, Real* DF, Real* DG, Real* U, Real* XL, Real* XU, Real* B, Real& ACC,
           Real& ACCQP, const Integer& MAXIT, const Integer& MAXPEN, const Integer& MAXUND,
           const Logical& RESOPT, const Integer& NONMON, const Integer& IPRINT, const Integer& MODE,
           Integer& IFAIL, Real* RW, const Integer& LRW, Integer* IW, const Integer& LIW, Logical* LW,
           const Integer& LLW);

// Whether a call that continues a solve (IFAIL not 0) stays within the arrays that it is given, which
// the solver tests on a start call only. A solve started with these sizes and lengths keeps every one
// of these true from call to call; a caller who changes the sizes, shortens a work array or hands in
// an IW of another solve breaks them, and the solver would then index outside its arrays.
enum class KevroContinuation {
  sound,
  wrongDimensions,      // the sizes fail the start call's dimension test
  integerWorkTooShort,  // LIW below the length these sizes need
  logicalWorkTooShort,  // LLW below it
  realWorkTooShort,     // LRW below it
  foreignIntegerState,  // the cells of IW that name variables name none of this problem
};
KevroContinuation kevroContinuation(Integer M, Integer ME, Integer N, Integer NINT, Integer NBIN,
                                    Integer NONMON, Integer LRW, const Integer* IW, Integer LIW, Integer LLW);

// The length of RW that a solve of these sizes needs (saturating: absurd sizes give a length that no
// array has).
Integer kevroRealWorkLength(Integer M, Integer ME, Integer N, Integer NINT, Integer NBIN, Integer NONMON);
// The lengths of IW and LW.
Integer kevroIntegerWorkLength(Integer NINT, Integer NBIN);
Integer kevroLogicalWorkLength();

}  // namespace kevrog
