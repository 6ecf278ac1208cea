// Cholesky factorisation with diagonal enlargement, shared by the QP method's internal factorisation and
// by the Cholesky routine of the mixed-integer solver.
//
// The upper-triangular factor R with A + SHIFT*I = R'R is formed column by column. SHIFT starts at a
// value that already covers every diagonal element below the pivot bound and every 2 x 2 principal
// minor that could fail; it is doubled before use. When a pivot still falls below the bound, SHIFT is
// raised by the amount that this pivot lacks, measured along the vector that spans the failing minor,
// doubled again, and the factorisation restarts from the first column. Every failure raises SHIFT by a
// positive amount before the doubling, so the loop ends.
#pragma once

#include "common/types.h"
#include "common/views.h"

namespace kevrog {

// Where the factorisation keeps its pieces; the callers lay them out in their own work arrays.
struct EnlargementStorage {
  Vec1<Real> packed;  // the factor, packed by columns: packed(packedIndex(i, j)) = R(i,j), i <= j
  Vec1<Real> saved;   // saved(i): the diagonal of A as passed
  Vec1<Real> v;       // v(1..j): the back-substitution vector of a failed pivot
  // N columns of at least N cells (the leading dimension may be larger), free while the factorisation
  // runs: the rows of eight factor columns side by side, so that eight sums can run in one pass. Without
  // it (a null pointer) the columns are formed four at a time.
  Mat1<Real> scratch;
};

struct EnlargementResult {
  Real shift;        // the final (doubled) shift, 0 when no enlargement was needed
  Integer failures;  // how often a failed pivot raised the shift
};

// Factorises the symmetric N x N matrix A (diagonal and upper triangle read) with pivot bound
// `pivotBound`. A's diagonal is left holding A(i,i) + shift when a shift was needed (the caller restores
// it from `saved` if it wants); its off-diagonal elements are never written. With `floorDivisors` the
// divisors of the back substitution are kept at 1e-30 or above.
EnlargementResult factorWithDiagonalEnlargement(Integer N, Mat1<Real> A, Real pivotBound, bool floorDivisors,
                                                const EnlargementStorage& storage);

}  // namespace kevrog
