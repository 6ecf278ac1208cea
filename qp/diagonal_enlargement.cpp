// The factorisation with diagonal enlargement: the initial shift, its doubling, the measure of a failed
// pivot, and the factorisation by groups of columns that restarts after each failure.
#include "qp/diagonal_enlargement.h"

#include <algorithm>
#include <cmath>

#include "qp/lanes.h"
#include "qp/work_layout.h"

namespace kevrog {
namespace {

constexpr Real kDivisorFloor = 1e-30;
constexpr Real kShiftGrowth = 2.0;

// The shift that makes every diagonal element reach the bound and every 2 x 2 principal minor safely
// positive. It is the largest of values that do not depend on one another, and a value that is not a
// number never wins, so the order of the visits does not matter: the pairs (i, j), i < j, are visited
// down the columns of A with the diagonal read from its saved copy, two pairs to a register with paired
// lanes. Each value is formed exactly as t = -min(A(i,i), A(j,j)), plus A(i,j)^2/d when
// d = |A(i,i) - A(j,j)| + |A(i,j)| is positive.
Real initialShift(Integer N, Mat1<Real> A, Real pivotBound, Vec1<Real> saved) {
  Real shift = 0.0;
  for (Integer i = 1; i <= N; ++i) {
    saved(i) = A(i, i);
    shift = std::max(shift, pivotBound - A(i, i));
  }
  for (Integer j = 2; j <= N; ++j) {
    const Real* diagonal = saved.at(1);  // diagonal[i - 1] = A(i,i)
    const Real* column = &A(1, j);       // column[i - 1] = A(i,j)
    const Real ajj = diagonal[j - 1];
    Integer i = 1;
#if KEVROG_QP_SSE2
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d zero = _mm_setzero_pd();
    const __m128d Ajj = _mm_set1_pd(ajj);
    __m128d best = _mm_set1_pd(shift);
    for (; i + 1 < j; i += 2) {
      const __m128d aii = _mm_loadu_pd(diagonal + i - 1);
      const __m128d aij = _mm_loadu_pd(column + i - 1);
      // _mm_min_pd(x, y) is x < y ? x : y, as std::min(y, x) is; negation flips the sign bit.
      const __m128d t = _mm_xor_pd(_mm_min_pd(Ajj, aii), sign);
      const __m128d d = _mm_add_pd(_mm_andnot_pd(sign, _mm_sub_pd(aii, Ajj)), _mm_andnot_pd(sign, aij));
      const __m128d enlarged = _mm_add_pd(t, _mm_div_pd(_mm_mul_pd(aij, aij), d));
      const __m128d positive = _mm_cmpgt_pd(d, zero);
      const __m128d value = _mm_or_pd(_mm_and_pd(positive, enlarged), _mm_andnot_pd(positive, t));
      // _mm_max_pd(x, y) is x > y ? x : y, as std::max(y, x) is.
      best = _mm_max_pd(value, best);
    }
    Real lanes[2];
    _mm_storeu_pd(lanes, best);
    shift = std::max(shift, lanes[0]);
    shift = std::max(shift, lanes[1]);
#endif
    for (; i < j; ++i) {
      const Real aii = diagonal[i - 1];
      const Real aij = column[i - 1];
      Real t = -std::min(aii, ajj);
      const Real d = std::fabs(aii - ajj) + std::fabs(aij);
      if (d > 0.0) t += aij * aij / d;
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

// Element (i,j) of the factor from t = A(i,j) - sum_{k<i} R(k,i) R(k,j): t / R(i,i) above the diagonal,
// sqrt(t) on it. False, with the pivot t, when a pivot falls below the bound; a pivot that is not a number
// passes: enlarging cannot mend it, and the factor shows it. R(i,i) is read only above the diagonal.
bool setFactorElement(Real t, bool onDiagonal, const Real& rii, Real pivotBound, Real& rij, Real& pivot) {
  if (!onDiagonal) {
    rij = t / rii;
    return true;
  }
  if (t < pivotBound) {
    pivot = t;
    return false;
  }
  rij = std::sqrt(t);
  return true;
}

// Columns j0 .. j0+width-1 of the factor, formed together row by row: element (i,j) is
// (A(i,j) - sum_{k<i} R(k,i) R(k,j)) / R(i,i), each sum with its terms in the order k = 1, 2, .., i-1, as
// in the plain column-by-column form; a pivot (i = j) becomes sqrt(t). The columns share each read of
// column i of R, and two rows are formed at once where both lie above the group, so that up to eight
// independent sums run together. Returns the first column whose pivot t falls below the bound (with t),
// or 0; the columns after it are then left partly formed, and the restart forms them again.
Integer factorColumnGroup(Mat1<Real> A, Integer j0, Integer width, Real pivotBound, Real* packed,
                          Real& pivot) {
  const auto column = [packed](Integer j) {
    return packed + packedColumnOffset(j);
  };  // column(j)[i - 1] = R(i,j)
  constexpr Integer kMaxGroup = 4;
  Real* rj[kMaxGroup];
  const Real* aj[kMaxGroup];
  for (Integer q = 0; q < width; ++q) {
    rj[q] = column(j0 + q);
    aj[q] = &A(1, j0 + q);
  }
  Integer i = 1;
  if (width == kMaxGroup) {
    Real* const r0 = rj[0];
    Real* const r1 = rj[1];
    Real* const r2 = rj[2];
    Real* const r3 = rj[3];
    for (; i + 1 < j0; i += 2) {
      const Real* ri = column(i);
      const Real* rn = column(i + 1);
      Real s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;  // row i
      Real t0 = 0.0, t1 = 0.0, t2 = 0.0, t3 = 0.0;  // row i+1
      for (Integer k = 0; k < i - 1; ++k) {
        const Real a = ri[k];
        const Real b = rn[k];
        s0 += a * r0[k];
        s1 += a * r1[k];
        s2 += a * r2[k];
        s3 += a * r3[k];
        t0 += b * r0[k];
        t1 += b * r1[k];
        t2 += b * r2[k];
        t3 += b * r3[k];
      }
      const Real di = ri[i - 1];
      r0[i - 1] = (aj[0][i - 1] - s0) / di;
      r1[i - 1] = (aj[1][i - 1] - s1) / di;
      r2[i - 1] = (aj[2][i - 1] - s2) / di;
      r3[i - 1] = (aj[3][i - 1] - s3) / di;
      const Real b = rn[i - 1];
      t0 += b * r0[i - 1];
      t1 += b * r1[i - 1];
      t2 += b * r2[i - 1];
      t3 += b * r3[i - 1];
      const Real dn = rn[i];
      r0[i] = (aj[0][i] - t0) / dn;
      r1[i] = (aj[1][i] - t1) / dn;
      r2[i] = (aj[2][i] - t2) / dn;
      r3[i] = (aj[3][i] - t3) / dn;
    }
  }
  for (; i < j0 + width; ++i) {
    const Real* ri = column(i);
    // Row i reaches the columns of the group from column i on.
    for (Integer q = std::max<Integer>(0, i - j0); q < width; ++q) {
      const Real* r = rj[q];
      Real sum = 0.0;
      for (Integer k = 0; k < i - 1; ++k) sum += ri[k] * r[k];
      if (!setFactorElement(aj[q][i - 1] - sum, j0 + q == i, ri[i - 1], pivotBound, rj[q][i - 1], pivot)) {
        return i;
      }
    }
  }
  return 0;
}

// Eight columns j0 .. j0+7 side by side: row k of the group, R(k, j0..j0+7), in eight adjacent cells of
// the scratch, as many rows to a scratch column as fit.
class GroupRows {
 public:
  static constexpr Integer kWidth = 8;
  GroupRows(Mat1<Real> scratch, Integer N)
      : base_(scratch.data()), ld_(scratch.ld()), perColumn_(N / kWidth) {}
  Real* row(Integer k) const {
    const Integer index = k - 1;
    return base_ + (index / perColumn_) * ld_ + (index % perColumn_) * kWidth;
  }
  // The last row from k on that lies in the same scratch column as row k.
  Integer lastInColumn(Integer k) const { return k + perColumn_ - 1 - (k - 1) % perColumn_; }

 private:
  Real* base_;
  Integer ld_;
  Integer perColumn_;
};

// Adds the terms k = first..last of one or two rows to their eight sums: s(q) += a(k) R(k, j0+q), then
// t(q) += b(k) R(k, j0+q), with the rows of the group read from the scratch. Each sum takes its terms one
// after another; the eight (or sixteen) sums advance side by side, two to a register where the machine
// has them.
template <bool kTwoRows>
void addGroupTerms(const GroupRows& group, const Real* a, const Real* b, Integer first, Integer last, Real* s,
                   Real* t) {
  Integer k = first;
#if KEVROG_QP_SSE2
  __m128d s0, s1, s2, s3;
  loadEight(s, s0, s1, s2, s3);
  __m128d t0 = s0, t1 = s0, t2 = s0, t3 = s0;
  if (kTwoRows) loadEight(t, t0, t1, t2, t3);
  while (k <= last) {
    const Integer end = std::min(last, group.lastInColumn(k));
    const Real* g = group.row(k);
    for (; k <= end; ++k, g += GroupRows::kWidth) {
      __m128d g0, g1, g2, g3;
      loadEight(g, g0, g1, g2, g3);
      const __m128d ak = _mm_set1_pd(a[k - 1]);
      s0 = _mm_add_pd(s0, _mm_mul_pd(ak, g0));
      s1 = _mm_add_pd(s1, _mm_mul_pd(ak, g1));
      s2 = _mm_add_pd(s2, _mm_mul_pd(ak, g2));
      s3 = _mm_add_pd(s3, _mm_mul_pd(ak, g3));
      if (kTwoRows) {
        const __m128d bk = _mm_set1_pd(b[k - 1]);
        t0 = _mm_add_pd(t0, _mm_mul_pd(bk, g0));
        t1 = _mm_add_pd(t1, _mm_mul_pd(bk, g1));
        t2 = _mm_add_pd(t2, _mm_mul_pd(bk, g2));
        t3 = _mm_add_pd(t3, _mm_mul_pd(bk, g3));
      }
    }
  }
  storeEight(s, s0, s1, s2, s3);
  if (kTwoRows) storeEight(t, t0, t1, t2, t3);
#else
  while (k <= last) {
    const Integer end = std::min(last, group.lastInColumn(k));
    const Real* g = group.row(k);
    for (; k <= end; ++k, g += GroupRows::kWidth) {
      const Real ak = a[k - 1];
      for (Integer q = 0; q < GroupRows::kWidth; ++q) s[q] += ak * g[q];
      if (kTwoRows) {
        const Real bk = b[k - 1];
        for (Integer q = 0; q < GroupRows::kWidth; ++q) t[q] += bk * g[q];
      }
    }
  }
#endif
}

// Columns j0 .. j0+7 of the factor as factorColumnGroup forms them (the same sums, terms in the same
// order), with the rows of the group kept side by side so that the eight sums of a row, and those of the
// row below it, run in one pass down the factor's columns.
Integer factorEightColumns(Mat1<Real> A, Integer j0, Real pivotBound, Real* packed, const GroupRows& group,
                           Real& pivot) {
  constexpr Integer W = GroupRows::kWidth;
  const auto column = [packed](Integer j) {
    return packed + packedColumnOffset(j);
  };  // column(j)[i - 1] = R(i,j)
  Real* rj[W];
  const Real* aj[W];
  for (Integer q = 0; q < W; ++q) {
    rj[q] = column(j0 + q);
    aj[q] = &A(1, j0 + q);
  }
  // Row i of the group: R(i, j0+q) = (A(i, j0+q) - sums(q)) / divisor, into the factor and the scratch.
  const auto finish = [&](Integer i, const Real* sums, Real divisor) {
    Real* g = group.row(i);
#if KEVROG_QP_SSE2
    const __m128d d = _mm_set1_pd(divisor);
    for (Integer q = 0; q < W; q += 2) {
      const __m128d a = _mm_set_pd(aj[q + 1][i - 1], aj[q][i - 1]);
      _mm_storeu_pd(g + q, _mm_div_pd(_mm_sub_pd(a, _mm_loadu_pd(sums + q)), d));
    }
    for (Integer q = 0; q < W; ++q) rj[q][i - 1] = g[q];
#else
    for (Integer q = 0; q < W; ++q) {
      const Real x = (aj[q][i - 1] - sums[q]) / divisor;
      rj[q][i - 1] = x;
      g[q] = x;
    }
#endif
  };
  Integer i = 1;
  for (; i + 1 < j0; i += 2) {
    const Real* ri = column(i);
    const Real* rn = column(i + 1);
    Real s[W] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    Real t[W] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    addGroupTerms<true>(group, ri, rn, 1, i - 1, s, t);
    finish(i, s, ri[i - 1]);
    addGroupTerms<false>(group, rn, nullptr, i, i, t, nullptr);
    finish(i + 1, t, rn[i]);
  }
  if (i < j0) {
    const Real* ri = column(i);
    Real s[W] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    addGroupTerms<false>(group, ri, nullptr, 1, i - 1, s, nullptr);
    finish(i, s, ri[i - 1]);
    ++i;
  }
  // The triangle of the group: row i = j0 + p reaches columns p..7; the terms of the rows above the group
  // run for all eight (those left of p are not used), the rest one column at a time.
  for (Integer p = 0; p < W; ++p, ++i) {
    Real* ri = rj[p];
    Real s[W] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    addGroupTerms<false>(group, ri, nullptr, 1, j0 - 1, s, nullptr);
    for (Integer q = p; q < W; ++q) {
      Real sum = s[q];
      for (Integer k = j0; k < i; ++k) sum += ri[k - 1] * rj[q][k - 1];
      if (!setFactorElement(aj[q][i - 1] - sum, q == p, ri[i - 1], pivotBound, rj[q][i - 1], pivot)) return i;
    }
  }
  return 0;
}

}  // namespace

EnlargementResult factorWithDiagonalEnlargement(Integer N, Mat1<Real> A, Real pivotBound, bool floorDivisors,
                                                const EnlargementStorage& storage) {
  EnlargementResult result{initialShift(N, A, pivotBound, storage.saved), 0};
  applyShift(N, A, storage.saved, result.shift);

  constexpr Integer kGroup = 4;
  const GroupRows group(storage.scratch, N);
  Integer j0 = 1;
  while (j0 <= N) {
    Real t = 0.0;
    Integer width = std::min(kGroup, N - j0 + 1);
    Integer failed;
    if (storage.scratch.data() != nullptr && N - j0 + 1 >= GroupRows::kWidth) {
      width = GroupRows::kWidth;
      failed = factorEightColumns(A, j0, pivotBound, storage.packed.at(1), group, t);
    } else {
      failed = factorColumnGroup(A, j0, width, pivotBound, storage.packed.at(1), t);
    }
    if (failed != 0) {
      ++result.failures;
      result.shift = result.shift + missingPivot(failed, t, pivotBound, floorDivisors, storage);
      applyShift(N, A, storage.saved, result.shift);
      j0 = 1;
      continue;
    }
    j0 += width;
  }
  return result;
}

}  // namespace kevrog
