// The dense QP method's own entry: one solve from a fresh start, with the accuracy raised where it
// would not work, and the Hessian's diagonal put back afterwards.
#include "common/views.h"
#include "qp/dual_active_set.h"
#include "qp/dz.h"

namespace kevrog {

Real leastDzAccuracy() {
  volatile Real e = 1e-3;
  while (1.0 + e > 1.0) e = 0.5 * e;
  return 2.0 * e;
}

void dz0002(const Integer& N, const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& MN,
            const Integer& NMAX, const Logical& LFACT, const Real* A, const Real* B, const Real* D, Real* G,
            const Real* XL, const Real* XU, Real* X, Integer& NACT, Integer* IACT, const Integer& MAXITQ,
            const Real& VSMALL, Integer& INFO, Real& DIAG, Real* W, const Integer& /*LW*/) {
  const Real accuracy = VSMALL > leastDzAccuracy() ? VSMALL : leastDzAccuracy();
  const DasProblem problem{N, M, ME, MMAX, MN, NMAX, isTrue(LFACT), A, B, D, G, XL, XU, MAXITQ, accuracy};
  DasState state{};
  const DasArrays arrays{X, IACT, W};
  const DasExit exit = dasFreshStart(problem, state, arrays, false);

  // The Hessian gets its own diagonal back on every return after the factorisation but a zero pivot.
  if (problem.LFACT && exit != DasExit::rejected && state.INFO != 3) {
    const Mat1<Real> g(G, NMAX);
    const Vec1<Real> w(W);
    for (Integer i = 1; i <= N; ++i) g(i, i) = w(state.layout.KD + i);
  }
  NACT = state.NACT;
  INFO = state.INFO;
  DIAG = state.DIAG;
}

}  // namespace kevrog
