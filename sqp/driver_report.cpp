// The frame of KEVRO's report: the banner with the parameters of the solve, the legend of the
// iteration table, and the final convergence analysis of the best point.
#include <vector>

#include "common/output.h"
#include "common/views.h"
#include "sqp/kevro_messages.h"
#include "sqp/step_driver.h"

namespace kevrog {

void writeBanner(Integer unit, Integer MODE, Real ACC, Real ACCQP, Integer MAXIT, Integer MAXPEN,
                 Integer MAXUND, Logical RESOPT, Integer NONMON, Integer MAXNDS, Integer IPRINT,
                 Integer NCONT, Integer NINT, Integer NBIN, Integer M, Integer ME) {
  writeMessage(unit, KevroMessage::banner,
               {MODE, ACC, ACCQP, MAXIT, MAXPEN, MAXUND, FormatValue::logical(RESOPT), NONMON, MAXNDS, IPRINT,
                NCONT, NINT, NBIN, M, ME});
}

// The legend follows the kinds of variables: continuous only, integer and binary only, or both.
void writeLegend(Integer unit, Integer N, Integer NI) {
  // NI == 0 is tested first, so an empty problem with N == 0 counts as continuous. With N = 5, NI
  // = 2 gives the mixed legend.
  const KevroMessage legend = NI == 0   ? KevroMessage::legendContinuous
                              : NI == N ? KevroMessage::legendInteger
                                        : KevroMessage::legendMixed;
  writeMessage(unit, legend);
}

// One value list serves the point, multipliers, constraints and distances in turn; it must be
// cleared before each refill, or the earlier values would be printed again.
void writeFinalAnalysis(Integer unit, const KevroLayout& l, Integer M, Integer N, const Real* X, Real F,
                        const Real* G, const Real* U, const Real* XL, const Real* XU, const Integer* IW,
                        Integer IFAIL) {
  // The print file may have failed to open, and the solve then goes on without a report; leaving
  // here also spares building the lists.
  if (!isUnitOpen(unit)) return;
  const Vec1<const Integer> iw(IW);
  FormatValues values{F};
  appendValues(values, X, N);
  writeMessage(unit, KevroMessage::analysisPoint, values);

  values.clear();
  // U must hold M + 2N cells: eight for M = 2, N = 3.
  appendValues(values, U, M + 2 * N);
  writeMessage(unit, KevroMessage::analysisMultipliers, values);

  // Without constraints G is not read and the record is left out.
  if (M > 0) {
    values.clear();
    appendValues(values, G, M);
    writeMessage(unit, KevroMessage::analysisConstraints, values);
  }

  std::vector<Real> distance(static_cast<std::size_t>(N));
  // Both distances are bound minus point, so inside the bounds the lower one is zero or negative
  // and the upper one zero or positive: x = 0.3 between 0 and 0.7 gives -0.3 and 0.4.
  for (Integer i = 0; i < N; ++i) distance[i] = XL[i] - X[i];
  values.clear();
  appendValues(values, distance.data(), N);
  writeMessage(unit, KevroMessage::analysisLowerDistance, values);
  // The lower distances are already written, so their buffer can be overwritten.
  for (Integer i = 0; i < N; ++i) distance[i] = XU[i] - X[i];
  values.clear();
  appendValues(values, distance.data(), N);
  writeMessage(unit, KevroMessage::analysisUpperDistance, values);

  const Integer NF_TR = iw(l.NF_TR), NF_2D = iw(l.NF_2D);
  // NF_2D counts only when there are integer or binary variables: 40 and 12 calls print as 52, and
  // the next record splits them. Otherwise NF_TR stands alone and no split follows.
  writeMessage(unit, KevroMessage::analysisFunctionCalls, {l.NI == 0 ? NF_TR : NF_TR + NF_2D});
  if (l.NI > 0) writeMessage(unit, KevroMessage::analysisCallSplit, {NF_TR, NF_2D});
  writeMessage(unit, KevroMessage::analysisGradientCalls, {iw(l.NGRAD)});
  writeMessage(unit, KevroMessage::analysisSubproblems, {iw(l.NDZ)});
  writeMessage(unit, KevroMessage::analysisCorrections, {iw(l.NDZ2)});
  writeMessage(unit, KevroMessage::analysisNodes, {iw(l.NODES)});
  writeMessage(unit, KevroMessage::analysisReason, {IFAIL});
}

}  // namespace kevrog
