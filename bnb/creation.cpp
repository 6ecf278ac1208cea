// Node creation: the son, brother or general creator that links the next node to the node selection
// chose and writes its box into the caller's bounds; the end of a search at the node capacity; and the
// engine's rounding routines DOWN, UP and floor.
#include "bnb/engine.h"
#include "bnb/holva.h"
#include "bnb/messages.h"
#include "bnb/report.h"
#include "common/nearest.h"

namespace kevrog::bnb {

Real floor(const Real& X) {
  return X >= 0.0 ? truncateWhole(X) : truncateWhole(X) - 1.0;
}

Real DOWN(Real u) {
  return u > 0.0 ? truncateWhole(u) : truncateWhole(u) - 1.0;
}

Real UP(Real u) {
  return u > 0.0 ? truncateWhole(u) + 1.0 : truncateWhole(u);
}

namespace {

enum class Relation { son, brother, other };

// What every creator does first: link the new node ICNODE to SEL on its side, give it two open slots,
// and turn SEL full when its other slot is used already.
void linkNewNode(Engine& e, Integer sel, bool left) {
  NodeStore& s = e.store;
  const Integer n = s.ICNODE();
  (left ? s.LSON(sel) : s.RSON(sel)) = n;
  s.LLEFT = toLogical(left);
  s.FATHER(n) = sel;
  s.LSON(n) = kOpenSlot;
  s.RSON(n) = kOpenSlot;
  s.STATUS(n) = kFree;
  if ((left ? s.RSON(sel) : s.LSON(sel)) != kOpenSlot) tgfree(s, sel);
  // Two new open slots, one of SEL's used.
  s.NFREE() += 1;
}

// SEL's bounds on v, before the new node's own constraint, for a brother created next.
void saveBounds(Engine& e, Integer v) {
  e.store.SAVYL() = e.YL(v);
  e.store.SAVYU() = e.YU(v);
}

void applyConstraint(Engine& e, Integer v, Real u, bool left) {
  if (left) {
    e.YU(v) = DOWN(u);
  } else {
    e.YL(v) = UP(u);
  }
}

// The box of SEL from the saved bounds and the constraints on its path, the deepest winning.
void rebuildBox(Engine& e, Integer sel) {
  NodeStore& s = e.store;
  for (Integer i = 1; i <= e.N; ++i) {
    e.YL(i) = s.YL0(i);
    e.YU(i) = s.YU0(i);
    s.LUSET(i) = kFalse;
    s.LLSET(i) = kFalse;
  }
  Integer unset = 2 * e.N;
  // A path is never longer than the tree has nodes; a longer walk, or a link outside the tree, means
  // arrays that no call of the engine left so.
  Integer steps = 0;
  for (Integer x = sel; x > 1 && unset > 0; ++steps) {
    const Integer f = father(s, x);
    const Integer w = f >= 1 && f <= s.NHIGH() ? s.BRVAR(f) : 0;
    if (steps >= s.NHIGH() || w < 1 || w > e.N) {
      writeMessage(messageUnit(HolvaMessage::treeNotAsReturned, e.IPRINT, e.IOUT),
                   HolvaMessage::treeNotAsReturned);
      e.treeInconsistent = true;
      return;
    }
    const Real b = s.BRVAL(f);
    if (islson(s, x)) {
      if (!isTrue(s.LUSET(w))) {
        e.YU(w) = DOWN(b);
        s.LUSET(w) = kTrue;
        --unset;
      }
    } else if (!isTrue(s.LLSET(w))) {
      e.YL(w) = UP(b);
      s.LLSET(w) = kTrue;
      --unset;
    }
    x = f;
  }
}

// A son of SEL on variable v. YL, YU hold the box of the node handed out last: SEL's own box for a
// son, the box of SEL's other son for a brother, whose constraint is removed first.
void createSon(Engine& e, Integer sel, Integer v, bool left, bool brother) {
  linkNewNode(e, sel, left);
  if (brother) {
    if (left) {
      e.YL(v) = e.store.SAVYL();
    } else {
      e.YU(v) = e.store.SAVYU();
    }
  }
  saveBounds(e, v);
  applyConstraint(e, v, e.store.BRVAL(sel), left);
}

void refuseDirection(Engine& e, Relation relation, Integer direct) {
  const HolvaMessage id = relation == Relation::son       ? HolvaMessage::directionSon
                          : relation == Relation::brother ? HolvaMessage::directionBrother
                                                          : HolvaMessage::directionOther;
  failWith(e.IFAIL, messageUnit(id, e.IPRINT, e.IOUT), id, {direct});
  // The record of the general creator goes to the standard output as well, at the same print levels.
  if (id == HolvaMessage::directionOther && e.IPRINT > 0) writeMessage(kStandardOutput, id, {direct});
}

void endAtCapacity(Engine& e) {
  NodeStore& s = e.store;
  if (isTrue(s.LFOUND)) {
    e.IFAIL = kCapacityWithIncumbent;
    for (Integer i = 1; i <= e.N; ++i) e.Y(i) = s.YBEST(i);
    e.F = s.FBEST();
  } else {
    e.IFAIL = kCapacityWithoutIncumbent;
  }
  reportEnd(e);
}

}  // namespace

void crlson(Engine& e, Integer sel, Integer v) {
  createSon(e, sel, v, true, false);
}

void crrson(Engine& e, Integer sel, Integer v) {
  createSon(e, sel, v, false, false);
}

void crlbro(Engine& e, Integer sel) {
  createSon(e, sel, e.store.BRVAR(sel), true, true);
}

void crrbro(Engine& e, Integer sel) {
  createSon(e, sel, e.store.BRVAR(sel), false, true);
}

void crarbi(Engine& e, const Selection& choice, Integer v) {
  const bool left = choice.DIRECT == kDown;
  e.ICASE = choice.byFamily ? kFamilyNode : kOtherNode;
  linkNewNode(e, choice.SEL, left);
  rebuildBox(e, choice.SEL);
  saveBounds(e, v);
  // The new node's own constraint overrides whatever the path set on v.
  applyConstraint(e, v, e.store.BRVAL(choice.SEL), left);
}

bool nodecr(Engine& e) {
  NodeStore& s = e.store;
  Selection choice;
  const bool chosen = seln(e, choice);
  // The search is over when IFAIL reads 0 or -1 after selection: set there, or (against the
  // protocol) passed in by the caller instead of the 1 it received.
  if (e.IFAIL == kNoIntegralPoint) return false;
  if (e.IFAIL == kOptimal) {
    for (Integer i = 1; i <= e.N; ++i) e.Y(i) = s.YBEST(i);
    return false;
  }
  if (!chosen) return false;
  // The tree holds at most MAXNDS nodes: index MAXNDS is still created, the next creation ends it.
  if (s.NNEXT() > e.MAXNDS) {
    endAtCapacity(e);
    return false;
  }

  const Integer sel = choice.SEL;
  const Integer last = s.ICNODE();
  // The root is its own father, so choosing it right after its evaluation is a son creation.
  const Relation relation = sel == last              ? Relation::son
                            : father(s, last) == sel ? Relation::brother
                                                     : Relation::other;
  if (choice.DIRECT != kDown && choice.DIRECT != kUp) {
    refuseDirection(e, relation, choice.DIRECT);
    return false;
  }
  const bool left = choice.DIRECT == kDown;
  if ((left ? s.LSON(sel) : s.RSON(sel)) != kOpenSlot) {
    // Tags or control codes that left the protocol name a son that exists already: creating it
    // again would cut that son's subtree off the tree.
    failWith(e.IFAIL, messageUnit(HolvaMessage::sonSlotUsed, e.IPRINT, e.IOUT), HolvaMessage::sonSlotUsed,
             {sel, choice.DIRECT});
    e.treeInconsistent = true;
    return false;
  }

  const Integer v = s.BRVAR(sel);
  if (v < 1 || v > e.N) {
    // Only an evaluation writes a branching variable; a node that has none was never evaluated.
    failWith(e.IFAIL, messageUnit(HolvaMessage::treeNotAsReturned, e.IPRINT, e.IOUT),
             HolvaMessage::treeNotAsReturned);
    return false;
  }
  const Integer n = s.NNEXT();
  s.ICNODE() = n;
  s.NNEXT() += 1;
  s.NHIGH() += 1;
  switch (relation) {
    case Relation::son:
      e.ICASE = kSon;
      left ? crlson(e, sel, v) : crrson(e, sel, v);
      break;
    case Relation::brother:
      e.ICASE = kBrother;
      left ? crlbro(e, sel) : crrbro(e, sel);
      break;
    case Relation::other:
      crarbi(e, choice, v);
      break;
  }
  reportCreation(e, sel, n, left, v);
  return true;
}

}  // namespace kevrog::bnb
