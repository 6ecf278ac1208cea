// The node QP of the branch-and-bound driver: the dense QP method resumed from node to node, with the
// end-of-QP work that reports a relaxation to the driver.
#include <algorithm>
#include <cmath>

#include "bnb/holva.h"
#include "common/saturating.h"
#include "miqp/search_driver.h"
#include "miqp/vesk_messages.h"
#include "qp/work_layout.h"

namespace kevrog {
namespace {

// U from the active set, the objective, FMIN and (for a node, not a child estimate) the integer
// variables' values and bounds.
void endOfQpWork(SearchDriver& d, bool estimating) {
  d.F = objectiveThroughFactor(d);
  d.FMIN = d.FMIN < d.F ? d.FMIN : d.F;
  if (!estimating) {
    for (Integer i = 1; i <= d.NI; ++i) {
      d.Y(i) = d.X(d.IND(i));
      d.YL(i) = d.XL(d.IND(i));
      d.YU(i) = d.XU(d.IND(i));
    }
  }
  // The multipliers of the active constraints stand by position in the first NACT cells of W.
  const Vec1<const Real> w(d.W, d.qs.NACT);
  for (Integer i = 1; i <= d.MNN; ++i) d.U(i) = 0.0;
  for (Integer p = 1; p <= d.qs.NACT; ++p) d.U(d.IACT(p)) = w(p);
}

void performDrops(SearchDriver& d) {
  // Last listed first: a drop shifts the later positions down and leaves the earlier ones valid.
  const Vec1<Integer> list = d.dropList();
  for (Integer k = d.dropCount; k >= 1; --k) dasDropPosition(d.qp, d.qs, d.qa, list(k));
  d.dropCount = 0;
  d.dropsPending = false;
}

// Runs one entry of the QP method and adds the iterations that it took to the search's work and to the
// node QP's own count. A fresh start and the resumption after the limit begin their count at 1.
template <typename Entry>
DasExit counted(SearchDriver& d, Integer& used, bool countRestarts, Entry entry) {
  const Integer before = countRestarts ? 1 : d.qs.NITER;
  const DasExit exit = entry();
  d.qpIterations += d.qs.NITER - before;
  used += d.qs.NITER - before;
  return exit;
}

}  // namespace

NodeQpEnd runNodeQp(SearchDriver& d, NodeQpStart start, bool estimating) {
  // From the third cycle after a fresh start on, the search's iteration limit only starts its count
  // over, so a node QP that never ends (rounding can keep a nearly dependent constraint from ever
  // entering) would hold the call for ever. There every node QP is held to the dense QP solver's own
  // limit for a whole solve, counted from the node's start, retry included; a node that reaches it
  // failed. The engine stops at whichever of the two limits comes first.
  const bool heldToNodeLimit = d.cycle >= 2;
  const Integer nodeLimit = dzIterationLimit(d.M, d.N);
  Integer used = 0;
  const auto setLimit = [&d, &used, heldToNodeLimit, nodeLimit](bool restarting) {
    d.qp.MAXITQ = d.MAXITQ;
    if (!heldToNodeLimit) return;
    const Integer base = restarting ? 1 : d.qs.NITER;
    d.qp.MAXITQ = std::min(d.MAXITQ, (Saturating(base) + (nodeLimit - used)).value());
  };
  const auto fresh = [&d, &setLimit, estimating] {
    setLimit(true);
    return dasFreshStart(d.qp, d.qs, d.qa, estimating);
  };
  // A child estimate continues the node's QP; a node continues with a QP of its own.
  const auto warm = [&d, &setLimit, estimating] {
    setLimit(false);
    return estimating ? dasContinue(d.qp, d.qs, d.qa, true) : dasContinueNewQp(d.qp, d.qs, d.qa);
  };
  const auto resume = [&d, &setLimit] {
    setLimit(true);
    return dasResumeAfterLimit(d.qp, d.qs, d.qa);
  };
  DasExit exit;
  switch (start) {
    case NodeQpStart::fresh:
      exit = counted(d, used, true, fresh);
      break;
    case NodeQpStart::dropThenWarm:
      performDrops(d);
      exit = counted(d, used, false, warm);
      break;
    case NodeQpStart::warm:
    default:
      exit = counted(d, used, false, warm);
      break;
  }
  for (;;) {
    bool failed = false;
    switch (exit) {
      case DasExit::rejected:
        return NodeQpEnd::stop;
      case DasExit::iterationLimit:
        // The search's limit binds in the first two cycles after a fresh start; later, the count starts
        // over, and only the node's own limit ends the node QP, as a failure.
        if (d.cycle <= 1) {
          writeMessage(d.IOUT, VeskMessage::qpIterationLimit, {d.MAXITQ});
          return NodeQpEnd::stop;
        }
        if (used < nodeLimit) {
          exit = counted(d, used, true, resume);
          continue;
        }
        failed = true;
        break;
      case DasExit::firstStep:
        return NodeQpEnd::firstStep;
      case DasExit::finished:
        // A point whose objective overflows cannot be compared with any other: the relaxation failed.
        failed = d.qs.INFO != 0 || !std::isfinite(objectiveThroughFactor(d));
        break;
    }
    d.NQP += 1;
    if (!failed) {
      d.FEAS = kTrue;
    } else {
      d.FEAS = kFalse;
      if (!d.retried) {
        // One retry from a fresh start on the same bounds between two answers of the engine.
        d.retried = true;
        exit = counted(d, used, true, fresh);
        continue;
      }
    }
    endOfQpWork(d, estimating);
    return NodeQpEnd::done;
  }
}

Real objectiveThroughFactor(const SearchDriver& d) {
  const Mat1<const Real>& r = d.R;
  const Vec1<Real>& rx = d.RX;
  const Vec1<Real>& x = d.X;
  // RX(i) = sum_{l>=i} R(i,l) X(l), accumulated by columns in the order of the row sums.
  for (Integer i = 1; i <= d.N; ++i) rx(i) = 0.0;
  for (Integer l = 1; l <= d.N; ++l)
    for (Integer i = 1; i <= l; ++i) rx(i) += r(i, l) * x(l);
  Real f = 0.0;
  for (Integer i = 1; i <= d.N; ++i) f += 0.5 * rx(i) * rx(i) + d.D(i) * x(i);
  return f;
}

void saveActiveSet(SearchDriver& d, bool intoA) {
  const Vec1<Integer> set = intoA ? d.savedA() : d.savedB();
  for (Integer p = 1; p <= d.qs.NACT; ++p) set(p) = d.IACT(p);
  (intoA ? d.lengthA : d.lengthB) = d.qs.NACT;
}

// Positions of the active set whose constraint is not in `set`, in ascending order.
void listDropsNotIn(SearchDriver& d, const Vec1<Integer>& set, Integer length) {
  const Vec1<Integer> list = d.dropList();
  d.dropCount = 0;
  for (Integer p = 1; p <= d.qs.NACT; ++p) {
    bool kept = false;
    for (Integer k = 1; k <= length && !kept; ++k) kept = set(k) == d.IACT(p);
    if (!kept) list(++d.dropCount) = p;
  }
  d.dropsPending = d.dropCount > 0;
}

void takeIncumbent(SearchDriver& d) {
  for (Integer i = 1; i <= d.N; ++i) d.XBEST(i) = d.X(i);
  for (Integer i = 1; i <= d.MNN; ++i) d.UBEST(i) = d.U(i);
  d.FBEST = d.F;
  d.haveIncumbent = true;
}

void callHolva(SearchDriver& d) {
  // The engine's report stays off; the caller sees its print switch at 0 after the search.
  d.IPRINT = 0;
  holva(d.NI, d.Y.data(), d.F, d.FEAS, d.YL.data(), d.YU.data(), d.TOL, d.BR, d.SK, d.PRIOR, d.MAXNDS,
        d.IFAIL, d.IOUT, d.IPRINT, d.RWT.data(), d.RWT.extent(), d.IWT.data(), d.IWT.extent(), d.LWT.data(),
        d.LWT.extent(), d.ITEX, d.LBEST, d.ICASE, d.CTRL, d.IBRVAR, d.LINT, d.LFATH, d.FTAG, d.EXDIR,
        d.LFULL);
  d.retried = false;
}

}  // namespace kevrog
