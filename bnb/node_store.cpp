// The node store's small routines: father and son queries, the status tests and toggles, and the
// detaching of a deleted node from its father.
#include "bnb/node_store.h"

#include "bnb/messages.h"

namespace kevrog::bnb {

// The root's FATHER cell holds nothing usable, so node 1 is answered without reading it and a walk
// upwards stays at 1. The index is not checked.
Integer father(const NodeStore& s, Integer n) {
  return n == 1 ? 1 : s.FATHER(n);
}

Integer lson(const NodeStore& s, Integer n) {
  return s.LSON(n);
}

Integer rson(const NodeStore& s, Integer n) {
  return s.RSON(n);
}

// Index 0 must be caught before father() is asked: with records starting at cell 7, FATHER(0)
// would be cell 7 - 6 + 1 = 2, which is NSUBPR.
bool islson(const NodeStore& s, Integer n) {
  if (n == 0) return false;
  return lson(s, father(s, n)) == n;
}

bool isrson(const NodeStore& s, Integer n) {
  if (n == 0) return true;
  return rson(s, father(s, n)) == n;
}

bool ismark(const NodeStore& s, Integer n) {
  return s.STATUS(n) < 0;
}

bool isfree(const NodeStore& s, Integer n) {
  const Integer status = s.STATUS(n);
  if (status != kFree && status != kFull && status != kMarkedFull && status != kMarkedFree) {
    writeMessage(messageUnit(HolvaMessage::isfreeStatus, s.IPRINT, s.IOUT), HolvaMessage::isfreeStatus,
                 {n, status});
  }
  // An undefined status has been reported by now and simply counts as not free; the caller gets no
  // other sign of it.
  return status == kFree || status == kMarkedFree;
}

bool isfrnm(const NodeStore& s, Integer n) {
  return s.STATUS(n) == kFree;
}

void tgfree(const NodeStore& s, Integer n) {
  Integer& status = s.STATUS(n);
  switch (status) {
    case kFree:
      status = kFull;
      break;
    case kFull:
      status = kFree;
      break;
    case kMarkedFree:
      status = kMarkedFull;
      break;
    case kMarkedFull:
      status = kMarkedFree;
      break;
    default:
      writeMessage(messageUnit(HolvaMessage::tgfreeStatus, s.IPRINT, s.IOUT), HolvaMessage::tgfreeStatus,
                   {n, status});
      break;
  }
}

// Only STATUS changes here. The father's link and NFREE stay as they are, so any recount is left
// to the caller.
void markfa(const NodeStore& s, Integer n) {
  Integer& status = s.STATUS(n);
  if (status < 0) {
    writeMessage(messageUnit(HolvaMessage::markfaMarked, s.IPRINT, s.IOUT), HolvaMessage::markfaMarked, {n});
    return;
  }
  status = status == 0 ? kMarkedFree : -status;
}

void mark(const NodeStore& s, Integer n, Integer& IFAIL) {
  // The root has no father to be detached from; it stays free.
  if (n == 1) return;
  const Integer f = father(s, n);
  if (s.LSON(f) == n) {
    // The link becomes -1 and not 0, because openSlots would count a 0 as room for another son.
    s.LSON(f) = kDeletedSon;
  } else if (s.RSON(f) == n) {
    s.RSON(f) = kDeletedSon;
  } else {
    failWith(IFAIL, messageUnit(HolvaMessage::markFatherSon, s.IPRINT, s.IOUT), HolvaMessage::markFatherSon);
    return;
  }
  // Reached only after a father's link was changed, so a failed call leaves the node's status
  // alone.
  s.STATUS(n) = kMarkedFull;
}

Integer openSlots(const NodeStore& s, Integer n) {
  return (s.LSON(n) == kOpenSlot ? 1 : 0) + (s.RSON(n) == kOpenSlot ? 1 : 0);
}

}  // namespace kevrog::bnb
