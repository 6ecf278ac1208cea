// The branch-and-bound driver: the engine keeps the tree and names the nodes; the driver solves their
// relaxations, reports them, estimates children and keeps the incumbent.
//
// One cycle is one node's turn: its relaxation (warm or fresh), its report to the engine (CTRL 1, or 0
// without estimates), with strategy 1 the child estimates and their report (CTRL 2), and the answer that
// names the next node.
#include "miqp/veskt1.h"

#include <algorithm>
#include <cmath>

#include "miqp/search_driver.h"
#include "qp/work_layout.h"

namespace kevrog {
namespace {

constexpr Integer kLeastIterationLimit = 10000000;

// Step 2: what the report of a solved node carries, by strategy.
void prepareReport(SearchDriver& d, bool isRoot) {
  if (d.IOTPNS5 == 1) {
    saveActiveSet(d, true);
    d.CTRL = 1;
  } else if (d.SK == 2) {
    if (!isRoot) saveForWarmStart(d);
  } else if (d.SK == 3 && d.IOTPNS6 == 1) {
    d.CTRL = 1;
  }
}

// Steps 3 and 4: report the node and handle the answers that do not yet name the next node. False when
// the driver must return at once.
bool reportNode(SearchDriver& d) {
  callHolva(d);
  if (d.IOTPNS5 == 1) {
    if (d.IFAIL != 1) return true;
    if (isTrue(d.FEAS) && isTrue(d.LBEST)) {
      takeIncumbent(d);
    } else if (isTrue(d.FEAS) && !isTrue(d.LINT) && !isTrue(d.LFATH)) {
      if (!estimateBothChildren(d)) return false;
    }
    d.CTRL = 2;
    d.IOTPNS5 = 4;
    callHolva(d);
  }
  if (d.IOTPNS5 == 4) {
    d.CTRL = 0;
    d.IOTPNS5 = 1;
    return true;
  }
  if (d.IOTPNS6 == 1 && d.IFAIL == 1) {
    // A closed node or a new incumbent is reported with CTRL 4: nothing is stored, so no node value is
    // ever replaced by a tag that this strategy never sets.
    if (isTrue(d.LBEST)) {
      takeIncumbent(d);
      d.CTRL = 4;
    } else if (!isTrue(d.FEAS) || isTrue(d.LINT) || isTrue(d.LFATH)) {
      d.CTRL = 4;
    } else {
      estimateChildOrder(d);
    }
    d.IOTPNS6 = 2;
    callHolva(d);
  }
  if (d.IOTPNS6 == 2) {
    d.CTRL = 0;
    d.IOTPNS6 = 1;
  }
  return true;
}

// Step 5: the start of a cycle. Returns how the next node's QP starts, or false in `go` when the
// search is over.
NodeQpStart startCycle(SearchDriver& d, bool& go) {
  if (d.IWT[1] == 1) {
    // Only the root has been evaluated: its active set seeds the saved sets.
    saveActiveSet(d, true);
    saveActiveSet(d, false);
    std::copy(d.IACT, d.IACT + d.qs.NACT, d.rootSet());
  }
  d.NSTAT = std::max(d.NSTAT, d.IWT[5]);
  if (isTrue(d.LBEST)) takeIncumbent(d);
  for (Integer i = 1; i <= d.NI; ++i) {
    d.XL[d.IND[i - 1] - 1] = d.YL[i - 1];
    d.XU[d.IND[i - 1] - 1] = d.YU[i - 1];
  }
  d.cycle += 1;
  go = d.IFAIL == 1;
  if (!go) return NodeQpStart::fresh;

  NodeQpStart start = NodeQpStart::fresh;
  if (d.cycle == d.IOTPNS4) {
    d.cycle = 0;
  } else if (d.ICASE == 1) {
    start = NodeQpStart::warm;
  } else if (d.SK == 2 && (d.ICASE == 2 || d.ICASE == 3) && d.previousIcase != 0) {
    // A brother, or a node of the family step: back to the father's active set, then warm.
    if (d.aWrittenLast) {
      listDropsNotIn(d, d.savedB(), d.lengthB);
    } else {
      listDropsNotIn(d, d.savedA(), d.lengthA);
    }
    start = d.dropsPending ? NodeQpStart::dropThenWarm : NodeQpStart::warm;
  }
  d.previousIcase = d.ICASE;
  return start;
}

// Step 6: the incumbent becomes the result. Without one, X, U and F keep the last relaxation's.
void finishSearch(SearchDriver& d) {
  if (!d.haveIncumbent) return;
  std::copy(d.XBEST, d.XBEST + d.N, d.X);
  std::copy(d.UBEST, d.UBEST + d.MNN, d.U);
  d.F = d.FBEST;
}

}  // namespace

void veskt1(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N, const Integer& NMAX,
            const Integer& MNN, const Real* R, const Real* D, const Real* A, const Real* MB, Real* XL,
            Real* XU, Real* X, Real* U, Real& F, Real& FMIN, const Real& EPS, const Integer* PRIOR,
            const Integer& /*MODE*/, const Integer* IND, const Integer& NI, Real& TOL, const Integer& BR,
            const Integer& SK, const Integer& MAXNDS, Integer& NQP, Integer& NSTAT, const Integer& IOUT,
            Integer& IPRINT, Integer& IFAIL, Integer* IWT, const Integer& LIWT, Real* RWT,
            const Integer& LRWT, Logical* LWT, const Integer& LLWT, const Integer& ITEX, Real* Y, Real* YL,
            Real* YU, Integer* IACT, const Integer& /*LIACT*/, Real* W, Integer& NW, Real& FBEST, Real* XBEST,
            Real* UBEST, Real* RX, Integer* IASAVE, const Integer& IOTPNS4, Integer& IOTPNS5,
            Integer& IOTPNS6) {
  SearchDriver d{M,      ME,   MMAX,   N,     NMAX,  MNN,  NI,     R,       D,       A,      MB,  XL, XU,
                 IND,    EPS,  X,      U,     F,     FMIN, NQP,    NSTAT,   IFAIL,   PRIOR,  TOL, BR, SK,
                 MAXNDS, IOUT, IPRINT, IWT,   LIWT,  RWT,  LRWT,   LWT,     LLWT,    ITEX,   Y,   YL, YU,
                 IACT,   W,    FBEST,  XBEST, UBEST, RX,   IASAVE, IOTPNS4, IOTPNS5, IOTPNS6};

  // Step 1: the strategies' states, a new tree, the QP method's limits.
  if (SK == 1) {
    IOTPNS6 = 0;
  } else if (SK == 3) {
    IOTPNS5 = 0;
  } else {
    IOTPNS5 = 0;
    IOTPNS6 = 0;
  }
  NSTAT = 0;
  NQP = 0;
  IWT[0] = IWT[1] = IWT[5] = 0;
  RWT[1] = RWT[2] = 0.0;
  IFAIL = 1;
  const Integer MAXITQ = std::max(dzIterationLimit(M, N), kLeastIterationLimit);
  NW = M + (3 * NMAX * NMAX) / 2 + 10 * NMAX;
  d.qp = DasProblem{N, M, ME, MMAX, M + N, NMAX, false, A, MB, D, const_cast<Real*>(R), XL, XU, MAXITQ, EPS};
  d.qa = DasArrays{X, IACT, W};

  // The root relaxation on the bounds as passed.
  if (runNodeQp(d, NodeQpStart::fresh, false) == NodeQpEnd::stop) return;
  bool isRoot = true;
  for (;;) {
    prepareReport(d, isRoot);
    isRoot = false;
    if (!reportNode(d)) return;
    bool go = false;
    const NodeQpStart start = startCycle(d, go);
    if (!go) break;
    if (runNodeQp(d, start, false) == NodeQpEnd::stop) return;
  }
  finishSearch(d);
}

}  // namespace kevrog
