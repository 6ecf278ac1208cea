// The failure codes of the mixed-integer QP solver and its message lines, in one table. Every line is
// one list-directed record: its texts, then the number that comes with it, if any.
#pragma once

#include "common/message_table.h"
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
  wrongTolerance,          // IFAIL 6: TOL infinite, or 0.5 or more with integer variables
  wrongAccuracy,           // IFAIL 6: EPS infinite
  qpIterationLimit,        // the node QP's iteration limit, with MAXITQ (written whatever IPRINT)
  improvedValueUnmatched,  // F_IMPROVED equals neither child estimate (written whatever IPRINT)
  count
};

using VeskMessageTable = MessageTable<VeskMessage>;
const VeskMessageTable& messageTable(VeskMessage);

// The codes that come without a line.
constexpr Integer kVeskSuccess = 0;
constexpr Integer kCholkyScratchTooShort = -1;  // cholky: LW below 2N + 1 + N(N+3)/2

}  // namespace kevrog
