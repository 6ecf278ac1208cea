// KEVRO's lines and the failure codes that come with them: one table, in the order of the ids, each
// row a record format. The report writers and the failure exits use the rows by id only.
#pragma once

#include "common/output.h"
#include "common/types.h"

namespace kevrog {

enum class KevroMessage {
  // Start call.
  banner,               // MODE, ACC, ACCQP, MAXIT, MAXPEN, MAXUND, RESOPT, NONMON, MAXNDS, IPRINT,
                        // NCONT, NINT, NBIN, M, ME
  legendContinuous,     // legend and table header, no integer or binary variables
  legendInteger,        // only integer and binary variables
  legendMixed,          // continuous and integer or binary variables
  startPointWarning,    // the start point was moved into the bounds or rounded
  wrongDimensions,      // IFAIL 7
  integerWorkTooShort,  // IFAIL 6, with the required length of IW
  logicalWorkTooShort,  // IFAIL 6, with the required length of LW
  realWorkTooShort,     // IFAIL 6, with the required length of RW
  // Final convergence analysis, in the order written.
  analysisPoint,          // F and X(1..N) of the best point
  analysisMultipliers,    // U(1..M+2N)
  analysisConstraints,    // G(1..M), only when M > 0
  analysisLowerDistance,  // XL - X
  analysisUpperDistance,  // XU - X
  analysisFunctionCalls,  // NFUNC
  analysisCallSplit,      // NF_TR and NF_2D, only with integer or binary variables
  analysisGradientCalls,  // NGRAD
  analysisSubproblems,    // NDZ
  analysisCorrections,    // NDZ2
  analysisNodes,          // NODES
  analysisReason,         // the final IFAIL
  // Ends of the iteration.
  infeasibleEnd,  // IFAIL 4: the best point violates a constraint or its bounds by more than ACC
};

constexpr Integer kNoFailureCode = -1000;  // a row that is a report line, not a failure

struct KevroMessageRow {
  KevroMessage id;
  Integer code;        // the IFAIL that the line reports, or kNoFailureCode
  const char* format;  // record format
};

// Every row, in id order.
extern const KevroMessageRow* const kKevroMessages;
extern const Integer kKevroMessageCount;

const KevroMessageRow& kevroMessageRow(KevroMessage id);

// The row's format, parsed once.
const RecordFormat& kevroFormat(KevroMessage id);

// Writes the row's lines on `unit` (nothing when the unit is not open).
void writeKevroMessage(Integer unit, KevroMessage id, const FormatValues& values = {});

// Ends with the row's code: IFAIL := code, and the row's line.
void failWith(Integer& IFAIL, Integer unit, KevroMessage id, const FormatValues& values = {});

}  // namespace kevrog
