// Node selection: the root rule, the family and depth-first steps, the best-first scan and the side
// rule that take the next node and the side of its son; the end of a search when nothing is left.
#include "bnb/engine.h"
#include "bnb/holva.h"
#include "bnb/messages.h"
#include "bnb/report.h"

namespace kevrog::bnb {

namespace {

// Takes the direction from node n's tag and turns the tag to the other side, so that a node chosen
// twice gets one son on each side. A tag other than 0 or 1 stays; the creation then refuses it.
Integer takeTag(const Engine& e, Integer n, bool root) {
  const NodeStore& s = e.store;
  const Integer tag = s.EXDIR(n);
  if (tag == kDown || tag == kUp) {
    s.EXDIR(n) = tag == kDown ? kUp : kDown;
  } else if (root) {
    writeMessage(messageUnit(HolvaMessage::exdirRoot, e.IPRINT, e.IOUT), HolvaMessage::exdirRoot, {tag});
  } else {
    writeMessage(messageUnit(HolvaMessage::exdirNode, e.IPRINT, e.IOUT), HolvaMessage::exdirNode, {n, tag});
  }
  return tag;
}

// A son of the family step's father counts as closed when it was deleted or, with LFULL, is marked
// (without LFULL, only when marked full). A missing son counts as closed only for a closed father.
bool sonClosed(const Engine& e, Integer son) {
  const NodeStore& s = e.store;
  if (son == kOpenSlot) return true;
  if (son == kDeletedSon) return true;
  return isTrue(e.LFULL) ? s.STATUS(son) < 0 : s.STATUS(son) == kMarkedFull;
}

// Family first: complete the father of the node handed out last, else go on with one of its sons.
// Returns false when the step falls back to the best-first scan.
bool familyStep(Engine& e, Selection& choice) {
  const NodeStore& s = e.store;
  e.ICASE = kFamilyNode;
  const Integer w = father(s, s.ICNODE());
  // A father closed by fathoming keeps its missing slot closed: creating a son there would reopen a
  // node whose open slots are no longer counted.
  if (s.STATUS(w) != kMarkedFull) {
    if (s.RSON(w) == kOpenSlot) {
      choice.SEL = w;
      choice.DIRECT = kUp;
      return true;
    }
    if (s.LSON(w) == kOpenSlot) {
      choice.SEL = w;
      choice.DIRECT = kDown;
      return true;
    }
  }
  const Integer left = s.LSON(w);
  const Integer right = s.RSON(w);
  const bool leftClosed = sonClosed(e, left);
  const bool rightClosed = sonClosed(e, right);
  if (leftClosed && rightClosed) {
    e.ICASE = kOtherNode;
    return false;
  }
  choice.byFamily = true;
  if (leftClosed) {
    choice.SEL = right;
  } else if (rightClosed) {
    choice.SEL = left;
  } else {
    choice.SEL = s.NVALUE(right) >= s.NVALUE(left) ? left : right;
  }
  return true;
}

// Depth first: go on below the node just evaluated while it survives.
bool depthStep(const Engine& e, Selection& choice) {
  const NodeStore& s = e.store;
  const Integer n = s.ICNODE();
  if (!isTrue(e.FEAS) || isTrue(e.LINT) || ismark(s, n)) return false;
  choice.SEL = n;
  if (e.CTRL == kStoreSideAndCreate) choice.DIRECT = takeTag(e, n, false);
  return true;
}

// Best first: the free node of least value, the highest index among equal values. The walk stops
// once the open slots seen reach NFREE, since then every free node has been seen.
void bestFirstScan(const Engine& e, Selection& choice) {
  const NodeStore& s = e.store;
  if (!isTrue(e.LFULL)) return;
  Real best = s.BIG();
  Integer k = s.NFREE();
  for (Integer j = s.NHIGH(); j >= 1 && k >= 1; --j) {
    if (!isfrnm(s, j) && !isfree(s, j)) continue;
    if (s.NVALUE(j) < best) {
      best = s.NVALUE(j);
      choice.SEL = j;
    }
    k -= openSlots(s, j);
  }
}

// The side of the son of a node chosen by the best-first scan.
void sideRule(const Engine& e, Selection& choice) {
  const NodeStore& s = e.store;
  if (e.CTRL == kEvaluateAndCreate) {
    // Both slots open: the right son comes first.
    choice.DIRECT = s.RSON(choice.SEL) == kOpenSlot ? kUp : kDown;
  } else if (e.CTRL < kEvaluateAndCreate) {
    writeMessage(messageUnit(HolvaMessage::ctrlNegative, e.IPRINT, e.IOUT), HolvaMessage::ctrlNegative,
                 {e.CTRL});
    choice.DIRECT = kDown;
  } else {
    // The node now stands for its other son, whose value the caller gave as the tag.
    if (e.CTRL == kStoreTagsAndCreate) s.NVALUE(choice.SEL) = s.FTAG(choice.SEL);
    choice.DIRECT = takeTag(e, choice.SEL, false);
  }
}

}  // namespace

bool seln(Engine& e, Selection& choice) {
  const NodeStore& s = e.store;
  choice = Selection{};

  // The root has just been evaluated or tagged: its son comes next, whatever the strategy.
  if (s.ICNODE() == 1) {
    choice.SEL = 1;
    if (e.CTRL > kEvaluateAndCreate) {
      if (e.CTRL == kStoreTagsAndCreate) s.NVALUE(1) = s.FTAG(1);
      choice.DIRECT = takeTag(e, 1, true);
    }
    return true;
  }

  if (e.SK == kFamilyFirst && familyStep(e, choice)) return true;
  if (e.SK == kDepthFirst && depthStep(e, choice)) return true;

  bestFirstScan(e, choice);
  if (choice.SEL == 0) {
    e.IFAIL = isTrue(s.LFOUND) ? kOptimal : kNoIntegralPoint;
    reportEnd(e);
    return false;
  }
  sideRule(e, choice);
  return true;
}

}  // namespace kevrog::bnb
