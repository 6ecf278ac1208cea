// Node evaluation: what becomes of the node whose relaxation the caller has just solved (deleted as
// infeasible, as worse than the incumbent, or as the new incumbent, or kept and branched), the
// integrality test, the choice of the branching variable and the fathoming of open nodes by bound.
#include <cmath>

#include "bnb/engine.h"
#include "bnb/holva.h"
#include "bnb/messages.h"
#include "bnb/report.h"
#include "common/nearest.h"

namespace kevrog::bnb {

namespace {

Real distanceToWhole(Real y) {
  return std::fabs(y - nearestWhole(y));
}

// The node being evaluated is always the newest: deleting it gives its index back to the stack.
void deleteNode(Engine& e, Integer n) {
  NodeStore& s = e.store;
  // Only a failure that mark itself finds counts, not a code that the caller passed in.
  Integer code = 0;
  mark(s, n, code);
  if (code == messageRow(HolvaMessage::markFatherSon).code) e.treeInconsistent = true;
  s.NNEXT() -= 1;
  s.NHIGH() -= 1;
  s.NFREE() -= 2;
}

}  // namespace

bool chkint(const Real* Y, Integer N, Real EPS, Logical* LINTV) {
  bool integral = true;
  for (Integer i = 0; i < N; ++i) {
    // A distance that is not a number is not greater than EPS: such a Y(i) counts as integral.
    if (distanceToWhole(Y[i]) > EPS) {
      LINTV[i] = kFalse;
      integral = false;
    } else {
      LINTV[i] = kTrue;
    }
  }
  return integral;
}

void selvar(Engine& e, Integer n) {
  NodeStore& s = e.store;
  // Every comparison admits equality, so ties fall to the highest index. Integral variables are never
  // chosen, under the priority rule too: a split at a whole value can leave one son with its father's
  // box, and the search would repeat that box until the tree is full.
  Integer best = 0;
  Real dmax = 0.0;
  Real dmin = s.BIG();
  for (Integer i = 1; i <= e.N; ++i) {
    if (isTrue(s.LINTV(i))) continue;
    if (e.BR == kMostFractional) {
      const Real d = distanceToWhole(e.Y(i));
      if (d >= dmax) {
        best = i;
        dmax = d;
      }
    } else if (e.BR == kLeastFractional) {
      const Real d = distanceToWhole(e.Y(i));
      if (dmin >= d) {
        best = i;
        dmin = d;
      }
    } else if (best == 0 || e.PRIOR(i) >= e.PRIOR(best)) {
      best = i;
    }
  }
  if (best == 0) best = 1;
  s.BRVAR(n) = best;
  s.BRVAL(n) = e.Y(best);
}

void fathom(Engine& e, Real F) {
  NodeStore& s = e.store;
  for (Integer j = 1; j <= s.NHIGH(); ++j) {
    // Not strict, unlike the test of a new relaxation: a node that cannot do better than F is closed.
    if (s.BRVAR(j) == 0 || !isfrnm(s, j) || !(s.NVALUE(j) >= F)) continue;
    markfa(s, j);
    reportMarked(e, j, s.NVALUE(j));
    if (isTrue(e.LFULL)) {
      tgfree(s, j);
      s.NFREE() -= (s.LSON(j) == kOpenSlot && s.RSON(j) == kOpenSlot) ? 2 : 1;
    }
  }
}

void ndeval(Engine& e) {
  NodeStore& s = e.store;
  const Integer n = s.ICNODE();
  reportEvaluation(e);
  const bool integral = chkint(e.Y.data(), e.N, s.TOL(), s.LINTV.data());
  e.LINT = toLogical(integral);

  if (!isTrue(e.FEAS)) {
    deleteNode(e, n);
    reportNote(e, kNoteInfeasible);
    reportNote(e, kNoteMarked);
    reportFreeNodes(e, true);
  } else if (!(e.F <= s.FBEST())) {
    // Also when either value is not a number. An integral point closed here is no incumbent.
    e.LFATH = kTrue;
    deleteNode(e, n);
    if (integral) reportNote(e, kNoteIntegral);
    reportNote(e, kNoteMarked);
    reportFreeNodes(e, true);
  } else if (integral) {
    // A new incumbent; a value equal to the old one replaces it.
    s.LFOUND = kTrue;
    for (Integer i = 1; i <= e.N; ++i) s.YBEST(i) = e.Y(i);
    s.FBEST() = e.F;
    e.LBEST = kTrue;
    s.NVALUE(n) = e.F;
    deleteNode(e, n);
    reportNote(e, kNoteIntegral);
    reportNote(e, kNoteNewBest);
    reportNote(e, kNoteMarked);
    reportFathoming(e);
    fathom(e, e.F);
    reportFreeNodes(e, true);
  } else {
    s.NVALUE(n) = e.F;
    selvar(e, n);
    reportFreeNodes(e, false);
  }
  e.IBRVAR = s.BRVAR(n);
}

}  // namespace kevrog::bnb
