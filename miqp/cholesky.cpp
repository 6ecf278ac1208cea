// Cholesky factorisation with diagonal enlargement, and the solve with its factor.
#include <functional>

#include "common/views.h"
#include "miqp/vesk.h"
#include "miqp/vesk_messages.h"
#include "qp/diagonal_enlargement.h"
#include "qp/work_layout.h"

namespace kevrog {

void cholky(const Integer& N, const Integer& LDA, Real* A, Real* R, const Real& EPS, Integer& IFAIL, Real* W,
            const Integer& LW) {
  const EnlargementScratchLayout at = enlargementScratchLayout(N);
  if (LW < at.LWC) {
    IFAIL = kCholkyScratchTooShort;
    return;
  }
  const Vec1<Real> w(W, LW);
  // R is written only at the end, so its first N rows serve the factorisation as scratch, unless R shares
  // cells with A (a call in place), which the factorisation reads to the end.
  const std::less_equal<const Real*> notAfter;
  const bool apart = N <= 0 || notAfter(R + LDA * N, A) || notAfter(A + LDA * N, R);
  const EnlargementStorage storage{w.from(at.PACKED), w.from(at.SAVED), w.from(at.V),
                                   Mat1<Real>(apart ? R : nullptr, LDA, N)};
  const Mat1<Real> a(A, LDA, N);
  IFAIL = factorWithDiagonalEnlargement(N, a, EPS, true, storage).failures;

  const Mat1<Real> r(R, LDA, N);
  for (Integer j = 1; j <= N; ++j) {
    for (Integer i = 1; i <= j; ++i) r(i, j) = storage.packed(packedIndex(i, j));
    for (Integer i = j + 1; i <= N; ++i) r(i, j) = a(j, i);
  }
}

// The diagonal of R must hold no zero, since both passes divide by it. With rows (2, 1) and (0, 3)
// in R and B = (4, 11), Y becomes (2, 3) and X becomes (0.5, 1).
void trilin(const Integer& N, const Integer& LDA, const Real* R, const Real* B, Real* X, Real* Y) {
  if (N <= 0) return;
  const Mat1<const Real> r(R, LDA, N);
  const Vec1<const Real> b(B, N);
  const Vec1<Real> x(X, N);
  const Vec1<Real> y(Y, N);
  y(1) = b(1) / r(1, 1);
  for (Integer i = 2; i <= N; ++i) {
    Real sum = 0.0;
    // Entry (i,k) of R' is r(k,i), which keeps this pass in the upper triangle; cholky leaves
    // entries of A below the diagonal.
    for (Integer k = 1; k < i; ++k) sum += r(k, i) * y(k);
    y(i) = (b(i) - sum) / r(i, i);
  }
  x(N) = y(N) / r(N, N);
  for (Integer i = N - 1; i >= 1; --i) {
    Real sum = 0.0;
    for (Integer k = i + 1; k <= N; ++k) sum += r(i, k) * x(k);
    x(i) = (y(i) - sum) / r(i, i);
  }
}

}  // namespace kevrog
