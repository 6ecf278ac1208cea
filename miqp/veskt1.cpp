// The branch-and-bound driver: the engine keeps the tree and names the nodes; the driver solves their
// relaxations, reports them, estimates children and keeps the incumbent.
//
// One cycle is one node's turn: its relaxation (warm or fresh), its report to the engine (CTRL 1, or 0
// without estimates), with strategy 1 the child estimates and their report (CTRL 2), and the answer that
// names the next node.
#include "miqp/veskt1.h"

#include <algorithm>

#include "bnb/holva.h"
#include "miqp/search_driver.h"
#include "qp/work_layout.h"

namespace kevrog {
namespace {

using namespace vesk;

// The search's limit on the QP iterations between two fresh starts is never below this, however small
// the problem: a long chain of warm starts adds up the iterations of many nodes.
constexpr Integer kLeastIterationLimit = 10000000;

// What the report of a solved node carries, by strategy: with both children to be estimated, the
// node's final active set is kept (the right child's estimate returns to it) and the node is only
// evaluated (CTRL 1); strategy 2 keeps active sets for the warm starts of brothers; strategy 3 only
// evaluates while its child order is on.
void prepareReport(SearchDriver& d, bool isRoot) {
  if (d.IOTPNS5 == kEstimatesOn) {
    saveActiveSet(d, true);
    d.CTRL = bnb::kEvaluateOnly;
  } else if (d.SK == kSearchWarmFromSavedSets) {
    if (!isRoot) saveForWarmStart(d);
  } else if (d.SK == kSearchChildOrderByRounding && d.IOTPNS6 == kChildOrderOn) {
    d.CTRL = bnb::kEvaluateOnly;
  }
}

// Reports the node and handles the answers that do not yet name the next node: after an evaluation
// alone, the estimates (or the child order) follow and a second call selects the next node. False when
// the driver must return at once.
bool reportNode(SearchDriver& d) {
  callHolva(d);
  if (d.IOTPNS5 == kEstimatesOn) {
    if (d.IFAIL != bnb::kContinue) return true;
    if (isTrue(d.FEAS) && isTrue(d.LBEST)) {
      takeIncumbent(d);
    } else if (isTrue(d.FEAS) && !isTrue(d.LINT) && !isTrue(d.LFATH)) {
      if (!estimateBothChildren(d)) return false;
    }
    d.CTRL = bnb::kStoreTagsAndCreate;
    d.IOTPNS5 = kEstimatesReported;
    callHolva(d);
  }
  if (d.IOTPNS5 == kEstimatesReported) {
    d.CTRL = bnb::kEvaluateAndCreate;
    d.IOTPNS5 = kEstimatesOn;
    return true;
  }
  if (d.IOTPNS6 == kChildOrderOn && d.IFAIL == bnb::kContinue) {
    // A closed node or a new incumbent is reported with a call that only creates: nothing is stored, so no
    // node value is ever replaced by a tag that this strategy never sets.
    if (isTrue(d.LBEST)) {
      takeIncumbent(d);
      d.CTRL = bnb::kCreateOnly;
    } else if (!isTrue(d.FEAS) || isTrue(d.LINT) || isTrue(d.LFATH)) {
      d.CTRL = bnb::kCreateOnly;
    } else {
      estimateChildOrder(d);
    }
    d.IOTPNS6 = kChildOrderReported;
    callHolva(d);
  }
  if (d.IOTPNS6 == kChildOrderReported) {
    d.CTRL = bnb::kEvaluateAndCreate;
    d.IOTPNS6 = kChildOrderOn;
  }
  return true;
}

// The start of a cycle, on the engine's answer that names the next node (or ends the search): the
// root's active set seeds the saved sets, the incumbent is taken, the node's integer bounds go into XL
// and XU, and the way its QP starts is chosen. Returns that way, or false in `go` when the search is
// over.
NodeQpStart startCycle(SearchDriver& d, bool& go) {
  if (bnb::onlyRootEvaluated(d.IWT.data(), d.IWT.extent())) {
    // Only the root has been evaluated: its active set seeds the saved sets.
    saveActiveSet(d, true);
    saveActiveSet(d, false);
    for (Integer p = 1; p <= d.qs.NACT; ++p) d.rootSet()(p) = d.IACT(p);
  }
  d.NSTAT = std::max(d.NSTAT, bnb::nextNodeIndex(d.IWT.data(), d.IWT.extent()));
  if (isTrue(d.LBEST)) takeIncumbent(d);
  for (Integer i = 1; i <= d.NI; ++i) {
    d.XL(d.IND(i)) = d.YL(i);
    d.XU(d.IND(i)) = d.YU(i);
  }
  d.cycle += 1;
  go = d.IFAIL == bnb::kContinue;
  if (!go) return NodeQpStart::fresh;

  NodeQpStart start = NodeQpStart::fresh;
  if (d.cycle == d.IOTPNS4) {
    // The periodic fresh start bounds the drift that rounding errors of a long warm chain accumulate.
    d.cycle = 0;
  } else if (d.ICASE == bnb::kSon) {
    // A son of the node just solved: its new bound is simply the next violated constraint.
    start = NodeQpStart::warm;
  } else if (d.SK == kSearchWarmFromSavedSets && (d.ICASE == bnb::kBrother || d.ICASE == bnb::kFamilyNode) &&
             d.previousIcase != bnb::kOtherNode) {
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

// The end of the search: the incumbent becomes the result. Without one, X, U and F keep the last
// relaxation's.
void finishSearch(SearchDriver& d) {
  if (!d.haveIncumbent) return;
  for (Integer i = 1; i <= d.N; ++i) d.X(i) = d.XBEST(i);
  for (Integer i = 1; i <= d.MNN; ++i) d.U(i) = d.UBEST(i);
  d.F = d.FBEST;
}

// One search: the strategies' states, a new tree, the QP method's limits, the root relaxation, then
// cycles until the engine ends the search.
void search(SearchDriver& d, Integer& NW) {
  // Only the strategy selected keeps its state; the other one is switched off.
  if (d.SK == kSearchBothChildrenEstimated) {
    d.IOTPNS6 = kChildOrderOff;
  } else if (d.SK == kSearchChildOrderByRounding) {
    d.IOTPNS5 = kEstimatesOff;
  } else {
    d.IOTPNS5 = kEstimatesOff;
    d.IOTPNS6 = kChildOrderOff;
  }
  d.NSTAT = 0;
  d.NQP = 0;
  bnb::startSearch(d.IWT.data(), d.IWT.extent(), d.RWT.data(), d.RWT.extent());
  d.IFAIL = bnb::kContinue;  // a search that returns before the engine answers keeps it
  NW = dzWorkLayout(d.M, d.NMAX).LW;

  d.qp.N = d.N;
  d.qp.M = d.M;
  d.qp.ME = d.ME;
  d.qp.MMAX = d.MMAX;
  d.qp.MN = d.M + d.N;
  d.qp.NMAX = d.NMAX;
  d.qp.LFACT = false;  // G holds the factor; the method never factorises
  d.qp.A = d.A.data();
  d.qp.B = d.MB.data();
  d.qp.D = d.D.data();
  d.qp.G = const_cast<Real*>(d.R.data());  // read only when LFACT is false
  d.qp.XL = d.XL.data();
  d.qp.XU = d.XU.data();
  d.MAXITQ = std::max(dzIterationLimit(d.M, d.N), kLeastIterationLimit);
  d.qp.MAXITQ = d.MAXITQ;
  d.qp.VSMALL = d.EPS;
  d.qa.X = d.X.data();
  d.qa.IACT = d.IACT.data();
  d.qa.W = d.W;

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
            Integer& IOTPNS6, SearchWork* work) {
  SearchDriver d;
  d.M = M;
  d.ME = ME;
  d.MMAX = MMAX;
  d.N = N;
  d.NMAX = NMAX;
  d.MNN = MNN;
  d.NI = NI;
  d.R = Mat1<const Real>(R, NMAX, N);
  d.D = Vec1<const Real>(D, N);
  d.A = Mat1<const Real>(A, MMAX, N);
  d.MB = Vec1<const Real>(MB, M);
  d.XL = Vec1<Real>(XL, N);
  d.XU = Vec1<Real>(XU, N);
  d.IND = Vec1<const Integer>(IND, NI);
  d.EPS = EPS;
  d.X = Vec1<Real>(X, N);
  d.U = Vec1<Real>(U, MNN);
  d.F = F;
  d.FMIN = FMIN;
  d.PRIOR = PRIOR;
  d.TOL = TOL;
  d.BR = BR;
  d.SK = SK;
  d.MAXNDS = MAXNDS;
  d.IOUT = IOUT;
  d.IPRINT = IPRINT;
  d.IWT = Vec1<Integer>(IWT, LIWT);
  d.RWT = Vec1<Real>(RWT, LRWT);
  d.LWT = Vec1<Logical>(LWT, LLWT);
  d.ITEX = ITEX;
  d.Y = Vec1<Real>(Y, NI);
  d.YL = Vec1<Real>(YL, NI);
  d.YU = Vec1<Real>(YU, NI);
  d.IACT = Vec1<Integer>(IACT, NMAX);
  d.W = W;
  d.FBEST = FBEST;
  d.XBEST = Vec1<Real>(XBEST, N);
  d.UBEST = Vec1<Real>(UBEST, MNN);
  d.RX = Vec1<Real>(RX, NMAX);
  d.IASAVE = Vec1<Integer>(IASAVE, 4 * NMAX);
  d.IOTPNS4 = IOTPNS4;
  d.IOTPNS5 = IOTPNS5;
  d.IOTPNS6 = IOTPNS6;

  search(d, NW);

  F = d.F;
  FMIN = d.FMIN;
  NQP = d.NQP;
  NSTAT = d.NSTAT;
  IFAIL = d.IFAIL;
  TOL = d.TOL;
  IPRINT = d.IPRINT;
  FBEST = d.FBEST;
  IOTPNS5 = d.IOTPNS5;
  IOTPNS6 = d.IOTPNS6;
  if (work != nullptr) work->qpIterations += d.qpIterations;
}

}  // namespace kevrog
