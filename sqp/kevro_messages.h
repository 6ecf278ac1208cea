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
  infeasibleEnd,      // IFAIL 4: the best point violates a constraint or its bounds by more than ACC
  iterationLimit,     // IFAIL 1, with MAXIT
  unsuccessfulLimit,  // IFAIL 2, with MAXUND
  penaltyLimit,       // IFAIL 3, with MAXPEN
  subproblemCode,     // "IFAIL(MIQP)=" and VESK's code k, before the failure line of IFAIL 100 + k
  subproblemFailure,  // the failure line of IFAIL 100 + k
  restart,            // a restart step is taken
  // The iteration's report.
  tableLine,            // IT, F, MCVIT, SIGMA, the radii of the kinds present, KKT
  iterationHead,        // IT, F, X(1..N)
  multipliers,          // QPU(1..LQPU)
  constraints,          // G(1..M)
  violation,            // MCVIT
  radius,               // the one radius of the kind present
  realRadius,           // TRSTC
  integerRadius,        // TRSTI
  binaryRadius,         // TRSTB
  kkt,                  // KKT
  prediction,           // PRED
  penalty,              // SIGMA, DELTA
  step,                 // D(1..N)
  ratio,                // R
  correction,           // SOCR
  improvedMultipliers,  // QPU(1..LQPU) after a final update that lowered KKT
  improvedKkt,          // the lowered KKT
  count
};

using KevroMessageTable = MessageTable<KevroMessage>;
const KevroMessageTable& messageTable(KevroMessage);

}  // namespace kevrog
