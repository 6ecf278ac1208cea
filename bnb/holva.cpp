// The engine's entry: the checks in their order with their failure codes, the control codes of a call,
// and what a driver may do with a tree without knowing its cells.
#include "bnb/holva.h"

#include "bnb/engine.h"
#include "bnb/layout.h"
#include "bnb/messages.h"
#include "bnb/report.h"

namespace kevrog {

void holva(const Integer& N, Real* Y, Real& F, const Logical& FEAS, Real* YL, Real* YU, Real& ACC,
           const Integer& BR, const Integer& SK, const Integer* PRIOR, const Integer& MAXNDS, Integer& IFAIL,
           const Integer& IOUT, const Integer& IPRINT, Real* RW, const Integer& LRW, Integer* IW,
           const Integer& LIW, Logical* LW, const Integer& LLW, const Integer& ITEX, Logical& LBEST,
           Integer& ICASE, const Integer& CTRL, Integer& IBRVAR, Logical& LINT, Logical& LFATH,
           const Real& FTAG, const Integer& EXDIR, const Logical& LFULL) {
  using namespace bnb;
  const Integer llwNeeded = requiredLlw(N);
  if (LLW < llwNeeded) {
    failWith(IFAIL, messageUnit(HolvaMessage::lwTooSmall, IPRINT, IOUT), HolvaMessage::lwTooSmall,
             {LLW, llwNeeded});
    return;
  }
  // A negative N would place the blocks of RW before its start: refuse it with the other parameters.
  if (N < 0) {
    LBEST = kFalse;
    LFATH = kFalse;
    failWith(IFAIL, messageUnit(HolvaMessage::parameterError, IPRINT, IOUT), HolvaMessage::parameterError);
    return;
  }
  const HolvaLayout at = holvaLayout(N, 1);
  Vec1<Logical> lw(LW, LLW);
  hvmod1(N, Y, F, FEAS, YL, YU, ACC, BR, SK, PRIOR, MAXNDS, IFAIL, IOUT, IPRINT, RW, LRW, IW, LIW, ITEX,
         lw.at(at.LINTV), lw.at(at.LUSET), lw.at(at.LLSET), *lw.at(at.LFOUND), *lw.at(at.LLEFT), LBEST, ICASE,
         CTRL, IBRVAR, LINT, LFATH, FTAG, EXDIR, LFULL);
}

namespace bnb {

namespace {

bool parametersValid(Integer N, Real ACC, Integer BR, Integer SK, Integer MAXNDS, Integer IOUT,
                     Integer IPRINT) {
  // Comparisons only, so an ACC that is not a number passes.
  const bool accBad = ACC < 0.0 || ACC >= 1.0;
  return N >= 0 && BR >= kMostFractional && BR <= kHighestPriority && SK >= kBestFirst &&
         SK <= kBestFirstToo && !accBad && MAXNDS >= 1 && IOUT >= 1 && IPRINT >= 0 &&
         IPRINT <= kPrintTableCell;
}

// A continuing call that its protocol forbids, found from what the arrays hold: the header cells that
// every call leaves consistent, and the cell that says what the next call must do. HolvaMessage::count
// when the call may go on.
HolvaMessage protocolBreach(const Engine& e) {
  const NodeStore& s = e.store;
  const Integer icnode = s.ICNODE();
  const Integer nhigh = s.NHIGH();
  const bool headerSound = icnode >= 1 && icnode <= e.MAXNDS && nhigh >= 0 && nhigh <= e.MAXNDS &&
                           s.NNEXT() == nhigh + 1 && (icnode == nhigh || icnode == nhigh + 1) &&
                           s.NFREE() >= 0 && s.NFREE() <= 2 * nhigh;
  if (!headerSound) return HolvaMessage::treeNotAsReturned;
  const bool evaluation = e.CTRL <= kEvaluateOnly;
  switch (s.CALLSTATE()) {
    case kAwaitingEvaluation:
      // The node handed out is always the newest; creating its sons would read its branching
      // variable, which only its evaluation writes.
      if (icnode != nhigh) return HolvaMessage::treeNotAsReturned;
      return evaluation ? HolvaMessage::count : HolvaMessage::selectionBeforeEvaluation;
    case kAwaitingCreation:
      // Evaluating again would evaluate the node a second time, or, after its deletion, a slot that
      // a live node may take over.
      return evaluation ? HolvaMessage::evaluationOutOfTurn : HolvaMessage::count;
    case kSearchOver:
      return HolvaMessage::callAfterTheEnd;
    default:
      return HolvaMessage::treeNotAsReturned;
  }
}

// The end test: no open slot is left anywhere in the tree.
void endSearch(Engine& e) {
  e.IFAIL = isTrue(e.store.LFOUND) ? kOptimal : kNoIntegralPoint;
  reportEnd(e);
}

}  // namespace

// Every member is bound by its own name, so that a member moved in the record cannot take another's
// argument.
Engine::Engine(const EngineArguments& a, const NodeStore& tree)
    : N(*a.N),
      Y(a.Y, *a.N),
      F(*a.F),
      FEAS(*a.FEAS),
      YL(a.YL, *a.N),
      YU(a.YU, *a.N),
      ACC(*a.ACC),
      BR(*a.BR),
      SK(*a.SK),
      PRIOR(a.PRIOR, *a.N),
      MAXNDS(*a.MAXNDS),
      IFAIL(*a.IFAIL),
      IOUT(*a.IOUT),
      IPRINT(*a.IPRINT),
      ITEX(*a.ITEX),
      LBEST(*a.LBEST),
      ICASE(*a.ICASE),
      CTRL(*a.CTRL),
      IBRVAR(*a.IBRVAR),
      LINT(*a.LINT),
      LFATH(*a.LFATH),
      FTAG(*a.FTAG),
      EXDIR(*a.EXDIR),
      LFULL(*a.LFULL),
      store(tree) {}

void hvmod1(const Integer& N, Real* Y, Real& F, const Logical& FEAS, Real* YL, Real* YU, Real& ACC,
            const Integer& BR, const Integer& SK, const Integer* PRIOR, const Integer& MAXNDS, Integer& IFAIL,
            const Integer& IOUT, const Integer& IPRINT, Real* RW, const Integer& LRW, Integer* IW,
            const Integer& LIW, const Integer& ITEX, Logical* LINTV, Logical* LUSET, Logical* LLSET,
            Logical& LFOUND, Logical& LLEFT, Logical& LBEST, Integer& ICASE, const Integer& CTRL,
            Integer& IBRVAR, Logical& LINT, Logical& LFATH, const Real& FTAG, const Integer& EXDIR,
            const Logical& LFULL) {
  LBEST = kFalse;
  LFATH = kFalse;

  if (!parametersValid(N, ACC, BR, SK, MAXNDS, IOUT, IPRINT)) {
    failWith(IFAIL, messageUnit(HolvaMessage::parameterError, IPRINT, IOUT), HolvaMessage::parameterError);
    return;
  }
  // The header cells lie where they lie for every MAXNDS; they are read only where IW has them, and a
  // shorter IW fails its length test below.
  const HolvaLayout at = holvaLayout(N, MAXNDS);
  const Vec1<const Integer> header(IW, LIW);
  if (LIW >= at.NDIM && header(at.ICNODE) != 0 && N != header(at.NDIM)) {
    failWith(IFAIL, messageUnit(HolvaMessage::dimensionChanged, IPRINT, IOUT),
             HolvaMessage::dimensionChanged);
    return;
  }
  if (LIW < at.liwNeeded) {
    failWith(IFAIL, messageUnit(HolvaMessage::iwTooShort, IPRINT, IOUT), HolvaMessage::iwTooShort,
             {at.liwNeeded});
    return;
  }
  if (LRW < at.lrwNeeded) {
    failWith(IFAIL, messageUnit(HolvaMessage::rwTooShort, IPRINT, IOUT), HolvaMessage::rwTooShort,
             {at.lrwNeeded});
    return;
  }

  EngineArguments args;
  args.N = &N;
  args.Y = Y;
  args.F = &F;
  args.FEAS = &FEAS;
  args.YL = YL;
  args.YU = YU;
  args.ACC = &ACC;
  args.BR = &BR;
  args.SK = &SK;
  args.PRIOR = PRIOR;
  args.MAXNDS = &MAXNDS;
  args.IFAIL = &IFAIL;
  args.IOUT = &IOUT;
  args.IPRINT = &IPRINT;
  args.ITEX = &ITEX;
  args.LBEST = &LBEST;
  args.ICASE = &ICASE;
  args.CTRL = &CTRL;
  args.IBRVAR = &IBRVAR;
  args.LINT = &LINT;
  args.LFATH = &LFATH;
  args.FTAG = &FTAG;
  args.EXDIR = &EXDIR;
  args.LFULL = &LFULL;
  Engine e(args,
           NodeStore{Vec1<Integer>(IW, LIW), Vec1<Real>(RW, LRW), Vec1<Logical>(LINTV, N),
                     Vec1<Logical>(LUSET, N), Vec1<Logical>(LLSET, N), LFOUND, LLEFT, at, IPRINT, IOUT});
  NodeStore& s = e.store;

  // A new search has no node yet whose tags a call could store or whose sons it could create.
  const bool firstCall = s.ICNODE() == 0;
  if (firstCall && CTRL >= kStoreTagsAndCreate) {
    failWith(IFAIL, messageUnit(HolvaMessage::firstCallControl, IPRINT, IOUT),
             HolvaMessage::firstCallControl);
    return;
  }
  if (!firstCall) {
    const HolvaMessage breach = protocolBreach(e);
    if (breach != HolvaMessage::count) {
      failWith(IFAIL, messageUnit(breach, IPRINT, IOUT), breach);
      return;
    }
  }

  // Clamp Y into the box; a Y(i) that is not a number stays so.
  for (Integer i = 1; i <= N; ++i) {
    if (e.Y(i) < e.YL(i)) e.Y(i) = e.YL(i);
    if (e.Y(i) > e.YU(i)) e.Y(i) = e.YU(i);
  }

  if (CTRL <= kEvaluateOnly) {
    if (firstCall) {
      iter1(e);
      if (IFAIL != kContinue) {
        s.CALLSTATE() = kSearchOver;
        return;
      }
    }
    s.NSUBPR() += 1;
    ndeval(e);
    if (CTRL == kEvaluateOnly) {
      s.CALLSTATE() = kAwaitingCreation;
      if (e.treeInconsistent) IFAIL = messageRow(HolvaMessage::markFatherSon).code;
      return;
    }
  } else if (CTRL == kStoreTagsAndCreate) {
    s.NVALUE(s.ICNODE()) = F;
    s.FTAG(s.ICNODE()) = FTAG;
    s.EXDIR(s.ICNODE()) = EXDIR;
  } else if (CTRL == kStoreSideAndCreate) {
    s.EXDIR(s.ICNODE()) = EXDIR;
  }

  bool created = false;
  if (s.NFREE() == 0) {
    endSearch(e);
  } else {
    created = nodecr(e);
  }
  s.CALLSTATE() = created ? kAwaitingEvaluation : kSearchOver;
  if (e.treeInconsistent) IFAIL = messageRow(HolvaMessage::markFatherSon).code;
}

void startSearch(Integer* IW, Integer LIW, Real* RW, Integer LRW) {
  // The header cells do not depend on N or MAXNDS.
  const HolvaLayout kHeader = holvaLayout(0, 1);
  const Vec1<Integer> iw(IW, LIW);
  if (LIW >= kHeader.NSUBPR) {
    iw(kHeader.ICNODE) = 0;
    iw(kHeader.NSUBPR) = 0;
  }
  if (LIW >= kHeader.NNEXT) iw(kHeader.NNEXT) = 0;
  if (LRW >= kHeader.FBEST) {
    const Vec1<Real> rw(RW, LRW);
    rw(kHeader.BIG) = 0.0;
    rw(kHeader.FBEST) = 0.0;
  }
}

Integer evaluatedCount(const Integer* IW, Integer LIW) {
  // The header cells do not depend on N or MAXNDS.
  const HolvaLayout kHeader = holvaLayout(0, 1);
  return LIW >= kHeader.NSUBPR ? Vec1<const Integer>(IW, LIW)(kHeader.NSUBPR) : 0;
}

bool onlyRootEvaluated(const Integer* IW, Integer LIW) {
  return evaluatedCount(IW, LIW) == 1;
}

Integer nextNodeIndex(const Integer* IW, Integer LIW) {
  // The header cells do not depend on N or MAXNDS.
  const HolvaLayout kHeader = holvaLayout(0, 1);
  return LIW >= kHeader.NNEXT ? Vec1<const Integer>(IW, LIW)(kHeader.NNEXT) : 0;
}

}  // namespace bnb

}  // namespace kevrog
