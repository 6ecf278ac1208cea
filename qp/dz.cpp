// The front end of the dense QP solver: length checks, the partition of WAR, one solve, and the
// translation of the method's outcome into IFAIL, U and messages.
#include "qp/dz.h"

#include <cmath>
#include <limits>

#include "common/saturating.h"
#include "common/views.h"
#include "qp/dz_messages.h"
#include "qp/work_layout.h"

namespace kevrog {
namespace {

// Keeps the number printed by the enlargement message within its three-digit field I3: the
// truncated shift is at most 999.
constexpr Real kLargestReportedShift = 1000.0;

// Counts and dimensions that the partition and the method index with: the argument failure, without a
// message of its own, before any length is computed from them. An accuracy that is not a finite number
// fails the same way (one that is too small is raised by the method).
bool dimensionsPass(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N,
                    const Integer& NMAX, const Real& EPS, Integer& IFAIL) {
  if (M >= 0 && ME >= 0 && ME <= M && MMAX >= M && N >= 0 && NMAX >= N && !std::isnan(EPS) &&
      EPS != std::numeric_limits<Real>::infinity())
    return true;
  IFAIL = kDzArgumentFailure;
  return false;
}

// The first length that fails, with its message; true when all pass.
bool lengthsPass(const Integer& M, const Integer& N, const Integer& MNN, const Integer& LWAR,
                 const Integer& LIWAR, Integer LWARMIN, const Integer& IOUT, Integer& IFAIL,
                 const Integer& IPRINT) {
  const Integer unit = IPRINT > 0 ? IOUT : kNoUnit;
  if (LWAR < LWARMIN) {
    failWith(IFAIL, unit, DzMessage::lwarTooSmall, {LWARMIN, LWAR});
  } else if (LIWAR < N) {
    failWith(IFAIL, unit, DzMessage::liwarTooSmall);
  } else if (MNN < (Saturating(M) + Saturating(2) * N).value()) {
    failWith(IFAIL, unit, DzMessage::mnnTooSmall);
  } else {
    return true;
  }
  return false;
}

// The message of a return of the method that leaves U unwritten: the iteration limit, the objective
// check, the zero pivot.
DzMessage methodFailure(Integer INFO) {
  if (INFO == 1) return DzMessage::tooManyIterations;
  if (INFO == 2) return DzMessage::accuracyInsufficient;
  return DzMessage::divisionByZero;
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

  const Integer unit = IPRINT > 0 ? IOUT : kNoUnit;
  if (INFO >= 1 && INFO <= 3) {
    const DzMessage failure = methodFailure(INFO);
    failWith(IFAIL, unit, failure,
             failure == DzMessage::tooManyIterations ? FormatValues{MAXITQ} : FormatValues{});
    return;
  }

  IFAIL = kDzSuccess;
  const Integer J = (DIAG > 0.0 && DIAG < kLargestReportedShift) ? static_cast<Integer>(DIAG) : 0;
  if (J > 0) writeMessage(unit, DzMessage::enlarged, {J});

  const Vec1<Integer> iwar(IWAR, LIWAR);
  if (INFO < 0) {
    // The row holds the base of the codes 100+k; with an empty active set (a zero row) there is
    // nothing to list, and no line.
    const Integer k = -INFO;
    IFAIL = messageRow(DzMessage::inconsistent).code + k;
    if (NACT > 0) {
      FormatValues values{k};
      appendValues(values, IWAR, NACT);
      writeMessage(unit, DzMessage::inconsistent, values);
    }
    return;
  }
  const Vec1<Real> u(U, MNN);
  for (Integer j = 1; j <= MNN; ++j) u(j) = 0.0;
  for (Integer p = 1; p <= NACT; ++p) u(iwar(p)) = war(MMAX + p);
}

}  // namespace kevrog
