// The front end of the dense QP solver: length checks, the partition of WAR, one solve, and the
// translation of the method's outcome into IFAIL, U and messages.
#include "qp/dz.h"

#include <cmath>
#include <limits>

#include "common/views.h"
#include "qp/dz_messages.h"
#include "qp/work_layout.h"

namespace kevrog {
namespace {

constexpr Integer kLengthFailure = 5;
constexpr Integer kInconsistentBase = 100;
constexpr Real kLargestReportedShift = 1000.0;

// Counts and dimensions that the partition and the method index with: the argument failure, without a
// message of its own, before any length is computed from them. An accuracy that is not a finite number
// fails the same way (one that is too small is raised by the method).
bool dimensionsPass(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N,
                    const Integer& NMAX, const Real& EPS, Integer& IFAIL) {
  if (M >= 0 && ME >= 0 && ME <= M && MMAX >= M && N >= 0 && NMAX >= N && !std::isnan(EPS) &&
      EPS != std::numeric_limits<Real>::infinity())
    return true;
  IFAIL = kLengthFailure;
  return false;
}

// The first length that fails, with its message; true when all pass.
bool lengthsPass(const Integer& M, const Integer& N, const Integer& MNN, const Integer& LWAR,
                 const Integer& LIWAR, Integer LWARMIN, const Integer& IOUT, Integer& IFAIL,
                 const Integer& IPRINT) {
  DzMessage failure;
  FormatValues values;
  if (LWAR < LWARMIN) {
    failure = DzMessage::lwarTooSmall;
    values = {LWARMIN, LWAR};
  } else if (LIWAR < N) {
    failure = DzMessage::liwarTooSmall;
  } else if (MNN < M + 2 * N) {
    failure = DzMessage::mnnTooSmall;
  } else {
    return true;
  }
  IFAIL = kLengthFailure;
  if (IPRINT > 0) writeDzMessage(IOUT, failure, values);
  return false;
}

}  // namespace

void dz(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N, const Integer& NMAX,
        const Integer& MNN, Real* G, const Real* D, const Real* A, const Real* B, const Real* XL,
        const Real* XU, Real* X, Real* U, const Real& EPS, const Integer& MODE, const Integer& IOUT,
        Integer& IFAIL, const Integer& IPRINT, Real* WAR, const Integer& LWAR, Integer* IWAR,
        const Integer& LIWAR) {
  if (!dimensionsPass(M, ME, MMAX, N, NMAX, EPS, IFAIL)) return;
  const DzFrontLayout layout = dzFrontLayout(M, MMAX, NMAX);
  if (!lengthsPass(M, N, MNN, LWAR, LIWAR, layout.LWARMIN, IOUT, IFAIL, IPRINT)) return;

  const Vec1<Real> war(WAR, LWAR);
  for (Integer i = 1; i <= M; ++i) war(i) = -B[i - 1];

  const Integer MN = M + N;
  const Logical LFACT = toLogical(MODE == 1);
  const Integer MAXITQ = dzIterationLimit(M, N);
  const Real VSMALL = EPS;
  Integer NACT = 0;
  Integer INFO = 0;
  Real DIAG = 0.0;
  dz0002(N, M, ME, MMAX, MN, NMAX, LFACT, A, war.at(1), D, G, XL, XU, X, NACT, IWAR, MAXITQ, VSMALL, INFO,
         DIAG, war.at(layout.W), layout.LW);

  if (INFO >= 1 && INFO <= 3) {
    IFAIL = INFO;
    if (IPRINT > 0) {
      if (INFO == 1) writeDzMessage(IOUT, DzMessage::tooManyIterations, {MAXITQ});
      if (INFO == 2) writeDzMessage(IOUT, DzMessage::accuracyInsufficient);
      if (INFO == 3) writeDzMessage(IOUT, DzMessage::divisionByZero);
    }
    return;
  }

  IFAIL = 0;
  const Integer J = (DIAG > 0.0 && DIAG < kLargestReportedShift) ? static_cast<Integer>(DIAG) : 0;
  if (IPRINT > 0 && J > 0) writeDzMessage(IOUT, DzMessage::enlarged, {J});

  const Vec1<Integer> iwar(IWAR, LIWAR);
  if (INFO < 0) {
    const Integer k = -INFO;
    IFAIL = kInconsistentBase + k;
    if (IPRINT > 0 && NACT > 0) {
      FormatValues values{k};
      appendValues(values, IWAR, NACT);
      writeDzMessage(IOUT, DzMessage::inconsistent, values);
    }
    return;
  }
  const Vec1<Real> u(U, MNN);
  for (Integer j = 1; j <= MNN; ++j) u(j) = 0.0;
  for (Integer p = 1; p <= NACT; ++p) u(iwar(p)) = war(MMAX + p);
}

}  // namespace kevrog
