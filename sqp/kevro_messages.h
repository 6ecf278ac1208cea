// KEVRO's lines and the failure codes that come with them, in one table of record formats. The report
// writers and the failure exits use the rows by id only.
#pragma once

#include "common/message_table.h"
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
  count
};

using KevroMessageTable = MessageTable<KevroMessage>;
const KevroMessageTable& messageTable(KevroMessage);

}  // namespace kevrog
