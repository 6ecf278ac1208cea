#include "qp/diagonal_enlargement.h"

#include <algorithm>
#include <cmath>

#include "qp/work_layout.h"

namespace kevrog {
namespace {

constexpr Real kDivisorFloor = 1e-30;
constexpr Real kShiftGrowth = 2.0;

// The shift that makes every diagonal element reach the bound and every 2 x 2 principal minor safely
// positive.
Real initialShift(Integer N, Mat1<Real> A, Real pivotBound, Vec1<Real> saved) {
  Real shift = 0.0;
  for (Integer i = 1; i <= N; ++i) {
    saved(i) = A(i, i);
    shift = std::max(shift, pivotBound - A(i, i));
    for (Integer j = i + 1; j <= N; ++j) {
      Real t = -std::min(A(i, i), A(j, j));
      const Real d = std::fabs(A(i, i) - A(j, j)) + std::fabs(A(i, j));
      if (d > 0.0) t += A(i, j) * A(i, j) / d;
      shift = std::max(shift, t);
    }
  }
  return shift;
}

// Doubles a positive shift and puts it on the saved diagonal; a shift that is not positive leaves A as it
// is.
void applyShift(Integer N, Mat1<Real> A, Vec1<Real> saved, Real& shift) {
  if (!(shift > 0.0)) return;
  shift = kShiftGrowth * shift;
  for (Integer i = 1; i <= N; ++i) A(i, i) = saved(i) + shift;
}

// The amount by which the failed pivot t of column j falls short, seen along v with v_j = 1 and
// R(1..j-1, 1..j-1) v(1..j-1) = -R(1..j-1, j).
Real missingPivot(Integer j, Real t, Real pivotBound, bool floorDivisors, const EnlargementStorage& s) {
  s.v(j) = 1.0;
  for (Integer k = j - 1; k >= 1; --k) {
    Real sum = 0.0;
    for (Integer l = k + 1; l <= j; ++l) sum += s.packed(packedIndex(k, l)) * s.v(l);
    Real divisor = s.packed(packedIndex(k, k));
    if (floorDivisors) divisor = std::max(divisor, kDivisorFloor);
    s.v(k) = -sum / divisor;
  }
  Real norm2 = 1.0;
  for (Integer k = 1; k < j; ++k) norm2 += s.v(k) * s.v(k);
  const Real missing = pivotBound - t / norm2;
  // With a pivot bound that is not positive, or a vector that overflowed, the measure above can fail to
  // be positive; the plain shortfall of the pivot then keeps the shift growing.
  return missing > 0.0 ? missing : pivotBound - t;
}

}  // namespace

EnlargementResult factorWithDiagonalEnlargement(Integer N, Mat1<Real> A, Real pivotBound, bool floorDivisors,
                                                const EnlargementStorage& storage) {
  EnlargementResult result{initialShift(N, A, pivotBound, storage.saved), 0};
  applyShift(N, A, storage.saved, result.shift);

  Integer j = 1;
  while (j <= N) {
    Real t = 0.0;
    for (Integer i = 1; i <= j; ++i) {
      Real sum = 0.0;
      for (Integer k = 1; k < i; ++k)
        sum += storage.packed(packedIndex(k, i)) * storage.packed(packedIndex(k, j));
      t = A(i, j) - sum;
      if (i < j) storage.packed(packedIndex(i, j)) = t / storage.packed(packedIndex(i, i));
    }
    // A pivot that is not a number passes: enlarging cannot mend it, and the factor shows it.
    if (t < pivotBound) {
      ++result.failures;
      result.shift = result.shift + missingPivot(j, t, pivotBound, floorDivisors, storage);
      applyShift(N, A, storage.saved, result.shift);
      j = 1;
      continue;
    }
    storage.packed(packedIndex(j, j)) = std::sqrt(t);
    ++j;
  }
  return result;
}

}  // namespace kevrog
