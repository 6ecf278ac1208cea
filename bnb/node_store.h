// The search tree as it lies in the caller's arrays, and the small routines through which the engine
// reads and changes node records.
//
// Node indices form a stack: a creation takes index NNEXT, a node deleted at its evaluation is always
// the newest and gives its index back. Between calls NNEXT = NHIGH + 1, and NFREE counts the open son
// slots (links equal to 0) of the free nodes, STATUS 2 or -2.
#pragma once

#include "bnb/layout.h"
#include "common/types.h"
#include "common/views.h"

namespace kevrog::bnb {

struct NodeStore {
  Vec1<Integer> iw;
  Vec1<Real> rw;
  Vec1<Logical> LINTV;
  Vec1<Logical> LUSET;
  Vec1<Logical> LLSET;
  Logical& LFOUND;
  Logical& LLEFT;
  HolvaLayout at;
  // The status routines report an inconsistent tree on IOUT when IPRINT > 0.
  Integer IPRINT;
  Integer IOUT;

  Integer& ICNODE() const { return iw(at.ICNODE); }
  Integer& NSUBPR() const { return iw(at.NSUBPR); }
  Integer& NDIM() const { return iw(at.NDIM); }
  Integer& NFREE() const { return iw(at.NFREE); }
  Integer& NHIGH() const { return iw(at.NHIGH); }
  Integer& NNEXT() const { return iw(at.NNEXT); }
  Integer& CALLSTATE() const { return iw(at.CALLSTATE); }

  Integer& BRVAR(Integer n) const { return iw(at.iwCell(n, kBRVAR)); }
  Integer& FATHER(Integer n) const { return iw(at.iwCell(n, kFATHER)); }
  Integer& LSON(Integer n) const { return iw(at.iwCell(n, kLSON)); }
  Integer& RSON(Integer n) const { return iw(at.iwCell(n, kRSON)); }
  Integer& EXDIR(Integer n) const { return iw(at.iwCell(n, kEXDIR)); }
  Integer& STATUS(Integer n) const { return iw(at.iwCell(n, kSTATUS)); }

  Real& TOL() const { return rw(at.TOL); }
  Real& BIG() const { return rw(at.BIG); }
  Real& FBEST() const { return rw(at.FBEST); }
  Real& SAVYL() const { return rw(at.SAVYL); }
  Real& SAVYU() const { return rw(at.SAVYU); }
  Real& YL0(Integer i) const { return rw(at.YL0 + i - 1); }
  Real& YU0(Integer i) const { return rw(at.YU0 + i - 1); }
  Real& YBEST(Integer i) const { return rw(at.YBEST + i - 1); }

  Real& NVALUE(Integer n) const { return rw(at.rwCell(n, kNVALUE)); }
  Real& BRVAL(Integer n) const { return rw(at.rwCell(n, kBRVAL)); }
  Real& FTAG(Integer n) const { return rw(at.rwCell(n, kFTAG)); }
};

// 1 for the root, otherwise FATHER(n).
Integer father(const NodeStore& s, Integer n);
Integer lson(const NodeStore& s, Integer n);
Integer rson(const NodeStore& s, Integer n);
// n is its father's left son (false for n = 0).
bool islson(const NodeStore& s, Integer n);
// n is its father's right son (true for n = 0).
bool isrson(const NodeStore& s, Integer n);
// STATUS(n) < 0.
bool ismark(const NodeStore& s, Integer n);
// |STATUS(n)| = 2; a status outside the defined values is reported first.
bool isfree(const NodeStore& s, Integer n);
// STATUS(n) = 2.
bool isfrnm(const NodeStore& s, Integer n);
// Toggles free and full: 2 <-> 1, -2 <-> -1; any other status is reported and left.
void tgfree(const NodeStore& s, Integer n);
// Marks node n fathomed: STATUS s >= 1 becomes -s, 0 becomes -2; a marked node is reported and left.
void markfa(const NodeStore& s, Integer n);
// Detaches node n from its father and marks it full. A node that its father does not know is reported,
// left unchanged, and IFAIL becomes 100. The root is never detached.
void mark(const NodeStore& s, Integer n, Integer& IFAIL);

// Open son slots of node n (links equal to 0).
Integer openSlots(const NodeStore& s, Integer n);

}  // namespace kevrog::bnb
