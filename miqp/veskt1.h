// The branch-and-bound driver of the mixed-integer QP solver. Private to the mixed-integer library;
// `veskhv` is its only caller.
#pragma once

#include "common/types.h"

namespace kevrog {

// The work of one search, for measurements: iterations of the QP method summed over every node
// relaxation and child estimate.
struct SearchWork {
  Integer qpIterations = 0;
};

// veskt1: solves the convex MIQP with Hessian R'R (R upper triangular, (NMAX, N)), linear term D,
// constraints A_i x + B(i) = 0 / >= 0 given by MB = -B, bounds XL <= x <= XU and whole values for
// X(IND(1..NI)), by branch-and-bound: the engine `holva` keeps the tree in IWT, RWT, LWT; the driver
// solves every node relaxation with the dense QP method resumed from node to node (W, IACT), estimates
// children (strategy SK with the states IOTPNS5, IOTPNS6) and keeps the incumbent (FBEST, XBEST,
// UBEST).
//   X, U, F   out     the incumbent on a normal end (IFAIL 0 or 2); without an incumbent the last
//                     relaxation's point, multipliers and value
//   FMIN      in/out  the least relaxation value met (the caller starts it at 0)
//   NQP       out     relaxations solved; NSTAT out: the largest next free node index of the engine
//   IPRINT    out     set to 0 before the engine is called
//   IFAIL     out     the engine's final code (0, 2, -1, -2, -3, or its failure codes 3, 4, 5, 100), or
//                     1 when a zero row of A cannot hold or the QP's iteration limit ended the search
//   XL, XU    in/out  the integer entries hold the last node's bounds on return
void veskt1(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N, const Integer& NMAX,
            const Integer& MNN, const Real* R, const Real* D, const Real* A, const Real* MB, Real* XL,
            Real* XU, Real* X, Real* U, Real& F, Real& FMIN, const Real& EPS, const Integer* PRIOR,
            const Integer& MODE, const Integer* IND, const Integer& NI, Real& TOL, const Integer& BR,
            const Integer& SK, const Integer& MAXNDS, Integer& NQP, Integer& NSTAT, const Integer& IOUT,
            Integer& IPRINT, Integer& IFAIL, Integer* IWT, const Integer& LIWT, Real* RWT,
            const Integer& LRWT, Logical* LWT, const Integer& LLWT, const Integer& ITEX, Real* Y, Real* YL,
            Real* YU, Integer* IACT, const Integer& LIACT, Real* W, Integer& NW, Real& FBEST, Real* XBEST,
            Real* UBEST, Real* RX, Integer* IASAVE, const Integer& IOTPNS4, Integer& IOTPNS5,
            Integer& IOTPNS6, SearchWork* work = nullptr);

// veskhv, which also adds the work of its search to `work` (tests and benchmarks measure it).
void veskhvMeasured(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N,
                    const Integer& NMAX, const Integer& MNN, const Integer& NI, const Integer* IND, Real* G,
                    const Real* D, const Real* A, const Real* B, Real* XL, Real* XU, Real* X, Real* U,
                    Real& F, Real& TOL, Real& EPS, Integer* IOTPNS, const Integer& IOUT, Integer& IFAIL,
                    Integer& IPRINT, Real* RW, const Integer& LRW, Integer* IW, const Integer& LIW,
                    Logical* LW, const Integer& LLW, SearchWork* work);

}  // namespace kevrog
