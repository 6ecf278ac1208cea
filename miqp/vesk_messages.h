// The failure codes of the mixed-integer QP solver and the texts of its messages. Every message is one
// list-directed record: its texts, then the number that comes with it, if any.
#pragma once

#include "common/types.h"

namespace kevrog {

enum class VeskMessage {
  wrongConstraintCounts,   // IFAIL 5: M < 0, M < ME or MMAX < M
  wrongVariableCounts,     // IFAIL 5: N < 0 or NMAX < N
  wrongIntegerCount,       // IFAIL 5: NI
  wrongMultiplierLength,   // IFAIL 5: MNN
  wrongBranchingRule,      // IFAIL 6: IOTPNS(1)
  wrongSearchStrategy,     // IFAIL 6: IOTPNS(2)
  wrongOutput,             // IFAIL 7: IOUT or IPRINT
  wrongIntegerIndex,       // IFAIL 9: IND
  lowerAboveUpper,         // IFAIL 8
  realWorkTooShort,        // IFAIL 4, with LRWMIN
  integerWorkTooShort,     // IFAIL 4, with LIWMIN
  logicalWorkTooShort,     // IFAIL 4, with LLWMIN
  qpIterationLimit,        // the node QP's iteration limit, with MAXITQ (written whatever IPRINT)
  improvedValueUnmatched,  // F_IMPROVED equals neither child estimate (written whatever IPRINT)
};

struct VeskMessageEntry {
  VeskMessage message;
  Integer ifail;         // the code that comes with the message; 1 for the driver's two lines
  const char* texts[3];  // the text items, unused ones null
  bool withNumber;       // a number follows the texts
};

extern const VeskMessageEntry kVeskMessages[14];

// Writes the message list-directed on `unit`; `number` is written when the message carries one.
void writeVeskMessage(Integer unit, VeskMessage message, Integer number = 0);

}  // namespace kevrog
