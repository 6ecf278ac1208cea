// Step acceptance: the penalty update after the main subproblem, the request of the trial point, the
// ratio of the actual to the predicted reduction of the merit function F + SIGMA*MCV (against a
// non-monotone reference when asked for), the enlargement and shrinking of the trust-region radii, and
// the acceptance or rejection of the step.
#include <algorithm>
#include <cmath>

#include "common/nearest.h"
#include "sqp/iteration_context.h"

namespace kevrog::sqp {
namespace {

// The largest radius among the kinds of variables that the problem has.
Real largestPresentRadius(const IterationContext& c) {
  if (c.NI == 0) return c.TRSTC;
  Real largest = 0.0;
  bool any = false;
  auto consider = [&](Integer count, Real radius) {
    if (count == 0) return;
    largest = any ? std::max(largest, radius) : radius;
    any = true;
  };
  consider(c.NCONT, c.TRSTC);
  consider(c.NINT, c.TRSTI);
  consider(c.NBIN, c.TRSTB);
  return largest;
}

// The largest merit value among the remembered iterates, with the current SIGMA.
Real nonMonotoneReference(const IterationContext& c) {
  const Integer length = std::max<Integer>(1, c.NONMON);
  Real reference = c.HIST1(1) + c.SIGMA * c.HIST2(1);
  for (Integer i = 2; i <= length; ++i) reference = std::max(reference, c.HIST1(i) + c.SIGMA * c.HIST2(i));
  return reference;
}

bool finiteConstraintValues(const IterationContext& c) {
  for (Integer j = 1; j <= c.M; ++j)
    if (!std::isfinite(c.G(j))) return false;
  return true;
}

// Back to the iterate: its values and its point.
void restoreIterate(IterationContext& c) {
  c.F = c.FIT;
  for (Integer j = 1; j <= c.M; ++j) c.G(j) = c.GIT(j);
  for (Integer j = 1; j <= c.N; ++j) c.X(j) = c.XIT(j);
}

void rejectStep(IterationContext& c) {
  restoreIterate(c);
  for (Integer j = 1; j <= c.LQPU; ++j) c.QPU(j) = c.QPU0(j);
}

}  // namespace

IterationStep penaltyUpdate(IterationContext& c) {
  const Real eta = c.D(c.N1);
  // The linearised violation stays almost where it was: raise SIGMA at once.
  if (c.ACC > c.MCVIT - eta && eta > c.ACC) {
    c.SIGMA = c.SIGMA * c.P3;
    c.DELTA = c.DELTA / c.P5;
    c.NPEN += 1;
    c.DF(c.N1) = c.SIGMA;
    c.PHIIT = c.F + c.SIGMA * c.MCVIT;
  }
  // The predicted reduction is small against the violation that a step could remove: raise SIGMA for
  // the next iteration.
  if (c.SIGMA * c.DELTA * std::min(largestPresentRadius(c), c.MCVIT) > c.PRED) {
    c.NPEN += 1;
    c.P0 = c.SIGMA * c.P4;
    c.P1 = c.DELTA / c.P6;
  } else {
    c.P0 = c.SIGMA;
    c.P1 = c.DELTA;
  }
  if (c.NPEN > c.MAXPEN) {
    failWithLine(c, KevroMessage::penaltyLimit, c.MAXPEN);
    if (c.NI == 0) return IterationStep::returnToCaller;
    c.NPEN = 0;
    return IterationStep::restartStep;
  }
  return IterationStep::trialRequest;
}

IterationStep trialRequest(IterationContext& c) {
  c.IFAIL = kValuesWanted;
  if (std::fabs(c.PRED) >= c.EPS || isTrue(c.LRST)) {
    for (Integer j = 1; j <= c.N; ++j) c.X(j) = c.X(j) + c.D(j);
    c.NF_TR += 1;
    return IterationStep::returnToCaller;
  }
  return IterationStep::unsuccessfulStep;
}

// A restart point is accepted without any test.
IterationStep restartPointEvaluated(IterationContext& c) {
  c.MCVTR = c.MCV;
  c.LRSTEP = kFalse;
  return IterationStep::gradientRequest;
}

IterationStep stepEvaluation(IterationContext& c) {
  c.MCVTR = c.MCV;
  if (c.NONMON != 0 && (c.M > 0 || c.NI > 0)) {
    const Real pm = std::max(c.PHIIT, nonMonotoneReference(c));
    if ((pm - c.PHI) / c.PRED > c.P16) c.PHIIT = pm;
  }
  c.R = (c.PHIIT - c.PHI) / c.PRED;
  reportRatio(c);
  if (c.M > 0 && !(std::isfinite(c.F) && finiteConstraintValues(c))) {
    // The caller's evaluation failed at the trial point. Its values give no ratio to judge the step
    // by, and a correction subproblem built from them has constants that are not numbers. Without
    // integer variables the step fails like a poor one: the radii shrink on the main step and the
    // iterate is restored. With integer variables a correction from such constants would fail and
    // lead to the restart, which then starts from the iterate, whose values are numbers.
    if (c.NI == 0) {
      shrink(c);
      rejectStep(c);
      return IterationStep::unsuccessfulStep;
    }
    if (!(c.R > c.P15) && !finiteConstraintValues(c)) {
      restoreIterate(c);
      return IterationStep::restartStep;
    }
  }
  if (c.M == 0 && std::isnan(c.F)) {
    // Without constraints the failed evaluation shows as an objective that is not a number. Its ratio
    // passes no comparison, so the radii would stay and the same point would be asked for again: the
    // step fails like a poor one instead.
    shrink(c);
    rejectStep(c);
    return IterationStep::unsuccessfulStep;
  }
  if (c.R > c.P15) return IterationStep::enlarge;
  if (c.M == 0) return c.R < c.P16 ? IterationStep::shrink : IterationStep::acceptance;
  return IterationStep::correctionSubproblem;
}

// A radius that the step reached (within EPS) grows; the binary radius is 1 again.
IterationStep enlarge(IterationContext& c) {
  if (c.NCONT > 0) {
    c.DNORM1 = largestMagnitude(c.D, 1, c.NCONT);
    if (c.DNORM1 >= c.TRSTC - c.EPS) c.TRSTC = (c.R > c.P22 ? c.P8 : c.P9) * c.TRSTC;
  }
  if (c.NINT > 0) {
    // Integer and binary steps together.
    c.DNORM2 = largestMagnitude(c.D, c.NCONT + 1, c.N);
    if (c.DNORM2 >= c.TRSTI - c.EPS) c.TRSTI = std::max(1.0, (c.R > c.P23 ? c.P11 : c.P12) * c.TRSTI);
  }
  if (c.NBIN > 0) c.TRSTB = 1.0;
  return IterationStep::acceptance;
}

// The radii shrink to a fraction of the step taken; a binary radius of 0 fixes the binary variables.
IterationStep shrink(IterationContext& c) {
  if (c.NCONT > 0) {
    c.DNORM1 = largestMagnitude(c.D, 1, c.NCONT);
    if (c.DNORM1 > c.EPS) c.TRSTC = c.DNORM1 / c.P13;
  }
  if (c.NINT > 0) {
    // Integer steps only.
    c.DNORM2 = largestMagnitude(c.D, c.NCONT + 1, c.NCONT + c.NINT);
    c.TRSTI = truncateWhole(c.DNORM2 / c.P14);
  }
  if (c.NBIN > 0) c.TRSTB = 0.0;
  return IterationStep::acceptance;
}

IterationStep acceptance(IterationContext& c) {
  if (c.R > c.P24) return IterationStep::gradientRequest;
  rejectStep(c);
  return IterationStep::unsuccessfulStep;
}

IterationStep unsuccessfulStep(IterationContext& c) {
  c.NUNS += 1;
  if (c.NUNS != c.MAXUND) return IterationStep::startOfIteration;
  failWithLine(c, KevroMessage::unsuccessfulLimit, c.MAXUND);
  if (c.NI == 0) return IterationStep::returnToCaller;
  c.NUNS = 0;
  return IterationStep::restartStep;
}

}  // namespace kevrog::sqp
