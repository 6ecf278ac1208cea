// The second-order correction: when a trial point of a constrained problem gives a ratio of at most
// P15, the subproblem is solved again at the iterate with the constraint values of the trial point
// minus their linearised change, which counters the curvature of the constraints. With a good ratio
// the correction only decides whether the radii may grow; with a poor one it may offer a correction
// point, which is evaluated before the step is judged again.
#include <algorithm>
#include <cmath>

#include "common/nearest.h"
#include "sqp/iteration_context.h"

namespace kevrog::sqp {
namespace {

void restoreMainStep(IterationContext& c) {
  for (Integer j = 1; j <= c.N; ++j) c.D(j) = c.DSAVE(j);
  for (Integer j = 1; j <= c.LQPU; ++j) c.QPU(j) = c.QPU1(j);
}

}  // namespace

IterationStep correctionSubproblem(IterationContext& c) {
  for (Integer j = 1; j <= c.N; ++j) c.DSAVE(j) = c.D(j);
  for (Integer j = 1; j <= c.LQPU; ++j) c.QPU1(j) = c.QPU(j);
  for (Integer j = 1; j <= c.M; ++j) {
    Real change = 0.0;
    for (Integer k = 1; k <= c.N; ++k) change += c.DG(j, k) * c.D(k);
    c.GSOC(j) = c.G(j) - change;
  }
  for (Integer j = 1; j <= c.ME; ++j) c.GSOC(c.M + j) = -c.GSOC(j);
  // The step bounds stay those of the main subproblem: the correction is measured from the iterate.
  c.D(c.N1) = c.MCV;
  c.NDZ += 1;
  c.NDZ2 += 1;
  solveSubproblem(c, Subproblem::correction);
  if (c.qpFailure != 0) {
    if (c.NI > 0) return IterationStep::restartStep;
    for (Integer j = 1; j <= c.N; ++j) c.X(j) = c.XIT(j);
    failWithSubproblemCode(c);
    return IterationStep::returnToCaller;
  }
  for (Integer j = c.NCONT + 1; j <= c.N; ++j) c.D(j) = nearestWhole(c.D(j));
  const Real mainModelChange = c.QD;
  c.DBD = curvatureOfStep(c, &c.BD);
  c.QD = modelChange(c, c.DBD);
  c.SOCR = c.R + (c.SIGMA * (c.MCVTR - c.D(c.N1)) + mainModelChange - c.QD) / c.PRED;
  reportCorrection(c);

  if (!(c.R < c.P16)) {
    if (c.P17 <= c.SOCR && c.SOCR <= c.P18) {
      if (c.NCONT > 0) c.TRSTC = c.P7 * c.TRSTC;
      if (c.NINT > 0) c.TRSTI = std::max(1.0, c.P10 * c.TRSTI);
      if (c.NBIN > 0) c.TRSTB = 1.0;
    }
    restoreMainStep(c);
    return IterationStep::acceptance;
  }
  if (c.NBIN > 0) {
    // A binary variable that flips makes the correction point always worth a try.
    c.DNORM3 = largestMagnitude(c.D, c.NCONT + c.NINT + 1, c.N);
    if (1.0 - c.EPS <= c.DNORM3 && c.DNORM3 <= 1.0 + c.EPS) c.SOCR = std::max(c.SOCR, c.P19);
  }
  if (c.SOCR < c.P19) {
    restoreMainStep(c);
    return IterationStep::shrink;
  }
  c.MCVSAV = c.MCVTR;
  c.PHITR = c.PHI;
  if (c.R > c.P24) {
    c.FIT = c.F;
    for (Integer j = 1; j <= c.M; ++j) c.GIT(j) = c.G(j);
  }
  for (Integer j = 1; j <= c.N; ++j) c.X(j) = c.XIT(j) + c.D(j);
  c.IFAIL = kValuesWanted;
  c.NF_TR += 1;
  c.LSOC = kTrue;
  return IterationStep::returnToCaller;
}

IterationStep correctionPointEvaluated(IterationContext& c) {
  c.LSOC = kFalse;
  const Real correctionRatio = (c.PHIIT - c.PHI) / c.PRED;
  // A trial point that the ratio test accepted has its values in FIT and GIT, so the iterate's are
  // gone: a correction point that the acceptance test would reject (its merit not a number, or a
  // negative predicted reduction) counts as worse than that trial point, which is taken instead.
  const bool rejectedAfterAcceptableTrial = c.R > c.P24 && !(correctionRatio > c.P24);
  if (c.PHI > c.PHITR || rejectedAfterAcceptableTrial) {
    // Worse than the trial point: back to X + D, and the radii shrink on the main step.
    c.MCVTR = c.MCVSAV;
    if (c.R > c.P24) {
      c.F = c.FIT;
      for (Integer j = 1; j <= c.M; ++j) c.G(j) = c.GIT(j);
    }
    for (Integer j = 1; j <= c.N; ++j) {
      c.D(j) = c.DSAVE(j);
      c.X(j) = c.XIT(j) + c.DSAVE(j);
    }
    for (Integer j = 1; j <= c.LQPU; ++j) c.QPU(j) = c.QPU1(j);
    return IterationStep::shrink;
  }
  c.R = correctionRatio;
  c.MCVTR = c.MCV;
  reportRatio(c);
  if (c.R >= c.P20) return IterationStep::enlarge;
  if (c.R >= c.P21) return IterationStep::acceptance;
  return IterationStep::shrink;
}

}  // namespace kevrog::sqp
