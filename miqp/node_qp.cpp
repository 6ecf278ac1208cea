// The node QP of the branch-and-bound driver: the dense QP method resumed from node to node, with the
// end-of-QP work that reports a relaxation to the driver.
#include <algorithm>

#include "bnb/holva.h"
#include "miqp/search_driver.h"
#include "miqp/vesk_messages.h"

namespace kevrog {
namespace {

// U from the active set, the objective, FMIN and (for a node, not a child estimate) the integer
// variables' values and bounds.
void endOfQpWork(SearchDriver& d, bool estimating) {
  d.F = objectiveThroughFactor(d);
  d.FMIN = d.FMIN < d.F ? d.FMIN : d.F;
  if (!estimating) {
    const Vec1<const Integer> ind(d.IND, d.NI);
    for (Integer i = 1; i <= d.NI; ++i) {
      d.Y[i - 1] = d.X[ind(i) - 1];
      d.YL[i - 1] = d.XL[ind(i) - 1];
      d.YU[i - 1] = d.XU[ind(i) - 1];
    }
  }
  std::fill(d.U, d.U + d.MNN, 0.0);
  for (Integer p = 1; p <= d.qs.NACT; ++p) d.U[d.IACT[p - 1] - 1] = d.W[p - 1];
}

void performDrops(SearchDriver& d) {
  const Vec1<Integer> list(d.dropList(), d.N);
  for (Integer k = d.dropCount; k >= 1; --k) dasDropPosition(d.qp, d.qs, d.qa, list(k));
  d.dropCount = 0;
  d.dropsPending = false;
}

}  // namespace

NodeQpEnd runNodeQp(SearchDriver& d, NodeQpStart start, bool estimating) {
  DasExit exit;
  switch (start) {
    case NodeQpStart::fresh:
      exit = dasFreshStart(d.qp, d.qs, d.qa, estimating);
      break;
    case NodeQpStart::dropThenWarm:
      performDrops(d);
      exit = estimating ? dasContinue(d.qp, d.qs, d.qa, true) : dasContinueNewQp(d.qp, d.qs, d.qa);
      break;
    case NodeQpStart::warm:
    default:
      exit = estimating ? dasContinue(d.qp, d.qs, d.qa, true) : dasContinueNewQp(d.qp, d.qs, d.qa);
      break;
  }
  for (;;) {
    switch (exit) {
      case DasExit::zeroRow:
        return NodeQpEnd::stop;
      case DasExit::iterationLimit:
        // The limit binds in the first two cycles after a fresh start; later, the count starts over.
        if (d.cycle <= 1) {
          writeVeskMessage(d.IOUT, VeskMessage::qpIterationLimit, d.qp.MAXITQ);
          return NodeQpEnd::stop;
        }
        exit = dasResumeAfterLimit(d.qp, d.qs, d.qa);
        continue;
      case DasExit::firstStep:
        return NodeQpEnd::firstStep;
      case DasExit::finished:
        break;
    }
    d.NQP += 1;
    if (d.qs.INFO == 0) {
      d.FEAS = kTrue;
    } else {
      d.FEAS = kFalse;
      if (!d.retried) {
        // One retry from a fresh start on the same bounds between two answers of the engine.
        d.retried = true;
        exit = dasFreshStart(d.qp, d.qs, d.qa, estimating);
        continue;
      }
    }
    endOfQpWork(d, estimating);
    return NodeQpEnd::done;
  }
}

Real objectiveThroughFactor(const SearchDriver& d) {
  const Mat1<const Real> r(d.R, d.NMAX);
  const Vec1<Real> rx(d.RX, d.NMAX);
  const Vec1<const Real> x(d.X, d.N);
  // RX(i) = sum_{l>=i} R(i,l) X(l), accumulated by columns in the order of the row sums.
  for (Integer i = 1; i <= d.N; ++i) rx(i) = 0.0;
  for (Integer l = 1; l <= d.N; ++l)
    for (Integer i = 1; i <= l; ++i) rx(i) += r(i, l) * x(l);
  Real f = 0.0;
  for (Integer i = 1; i <= d.N; ++i) f += 0.5 * rx(i) * rx(i) + d.D[i - 1] * x(i);
  return f;
}

void saveActiveSet(SearchDriver& d, bool intoA) {
  Integer* set = intoA ? d.savedA() : d.savedB();
  std::copy(d.IACT, d.IACT + d.qs.NACT, set);
  (intoA ? d.lengthA : d.lengthB) = d.qs.NACT;
}

// Positions of the active set whose constraint is not in `set`, in ascending order.
void listDropsNotIn(SearchDriver& d, const Integer* set, Integer length) {
  d.dropCount = 0;
  for (Integer p = 1; p <= d.qs.NACT; ++p) {
    const Integer c = d.IACT[p - 1];
    if (std::find(set, set + length, c) == set + length) d.dropList()[d.dropCount++] = p;
  }
  d.dropsPending = d.dropCount > 0;
}

void takeIncumbent(SearchDriver& d) {
  std::copy(d.X, d.X + d.N, d.XBEST);
  std::copy(d.U, d.U + d.MNN, d.UBEST);
  d.FBEST = d.F;
  d.haveIncumbent = true;
}

void callHolva(SearchDriver& d) {
  d.IPRINT = 0;
  holva(d.NI, d.Y, d.F, d.FEAS, d.YL, d.YU, d.TOL, d.BR, d.SK, d.PRIOR, d.MAXNDS, d.IFAIL, d.IOUT, d.IPRINT,
        d.RWT, d.LRWT, d.IWT, d.LIWT, d.LWT, d.LLWT, d.ITEX, d.LBEST, d.ICASE, d.CTRL, d.IBRVAR, d.LINT,
        d.LFATH, d.FTAG, d.EXDIR, d.LFULL);
  d.retried = false;
}

}  // namespace kevrog
