// How an iteration leaves the trust-region loop: the restart step (with integer variables, a failure
// or a stall is replaced by a step of the continuous relaxation whose integer components are rounded,
// small nonzero ones to -1 or +1), the final update and final test that end the solve, and the
// gradient request after every accepted point.
#include <algorithm>
#include <cmath>

#include "common/nearest.h"
#include "sqp/iteration_context.h"

namespace kevrog::sqp {
namespace {

// The unit box around the current point for the variables j = first..last whose radius is below 1.
void setUnitBox(const IterationContext& c, Integer first, Integer last) {
  for (Integer j = first; j <= last; ++j) {
    const Real x = c.X(j);
    c.DLB(j) = std::min(0.0, std::max(-1.0, c.XL(j) - x));
    c.DUB(j) = std::max(0.0, std::min(1.0, c.XU(j) - x));
  }
}

// Largest |u(j) - v(j)| over the integer and binary variables.
Real largestIntegerDifference(const IterationContext& c, const Vec1<Real>& u, const Vec1<Real>& v) {
  Real largest = 0.0;
  for (Integer j = c.NCONT + 1; j <= c.N; ++j) {
    const Real size = std::fabs(u(j) - v(j));
    if (std::isnan(size)) return size;
    largest = std::max(largest, size);
  }
  return largest;
}

}  // namespace

IterationStep restartStep(IterationContext& c) {
  if (!c.RESOPT || (isTrue(c.LRST) && c.IRST == 1)) return IterationStep::finalUpdate;
  if (c.NINT > 0 && c.TRSTI < 1.0) {
    c.TRSTI = 1.0;
    setUnitBox(c, c.NCONT + 1, c.NCONT + c.NINT);
  }
  if (c.NBIN > 0 && c.TRSTB < 1.0) {
    c.TRSTB = 1.0;
    setUnitBox(c, c.NCONT + c.NINT + 1, c.N);
  }
  for (Integer j = 1; j <= c.N; ++j) c.D(j) = 0.0;
  c.D(c.N1) = c.MCVIT;
  c.NDZ += 1;
  solveSubproblem(c, Subproblem::restart);
  if (c.qpFailure != 0) return IterationStep::finalUpdate;
  for (Integer j = 1; j <= c.N; ++j) c.D(j) = std::min(c.DUB(j), std::max(c.DLB(j), c.D(j)));
  c.DNORM2 = largestMagnitude(c.D, c.NCONT + 1, c.N);
  if (!(c.DNORM2 >= c.EPS)) return IterationStep::finalUpdate;
  c.DBD = curvatureOfStep(c, nullptr);
  c.QD = modelChange(c, c.DBD);
  c.PRED = c.SIGMA * (c.MCVIT - c.D(c.N1)) - c.QD;
  if (!(c.PRED >= c.ACC)) return IterationStep::finalUpdate;
  for (Integer j = c.NCONT + 1; j <= c.N; ++j) {
    const Real d = c.D(j);
    const Real size = std::fabs(d);
    if (c.EPS < size && size < 0.5) {
      c.D(j) = d < -c.EPS ? nearestWhole(d - 0.5) : nearestWhole(d + 0.5);
    } else {
      c.D(j) = nearestWhole(d);
    }
  }
  if (isTrue(c.LRST) && largestIntegerDifference(c, c.XRST, c.X) <= c.EPS &&
      largestIntegerDifference(c, c.DRST, c.D) <= c.EPS)
    return IterationStep::finalUpdate;
  for (Integer j = 1; j <= c.N; ++j) {
    c.XRST(j) = c.X(j);
    c.DRST(j) = c.D(j);
  }
  reportRestart(c);
  c.NPEN = 0;
  c.LRST = kTrue;
  c.LRSTEP = kTrue;
  c.IRST = 1;
  return IterationStep::trialRequest;
}

IterationStep finalUpdate(IterationContext& c) {
  const Real gmax = lagrangianGradient(c, c.QPU, c.GL);
  const Real kktNew = c.MCVIT + gmax;
  if (kktNew < c.KKT) {
    for (Integer j = 1; j <= c.LQPU; ++j) c.QPU0(j) = c.QPU(j);
    reportImproved(c, kktNew);
  }
  c.KKT = kktNew;
  return IterationStep::finalTest;
}

// A best point that violates a constraint by more than ACC (or whose violation is not a number), or
// derivatives at the last iterate that are not numbers, end the solve as infeasible, never as a success.
// Whether the best point lies within its bounds the step driver judges, which holds the point.
IterationStep finalTest(IterationContext& c) {
  const bool infeasible = !(c.MCVOPT <= c.ACC) || std::isnan(c.KKT);
  if (infeasible) {
    failWithLine(c, KevroMessage::infeasibleEnd);
  } else {
    c.IFAIL = kRegularEnd;
  }
  return IterationStep::returnToCaller;
}

IterationStep gradientRequest(IterationContext& c) {
  c.NGRAD += 1;
  c.IFAIL = kGradientsWanted;
  // Both bound multipliers of an integer variable whose step stopped on a bound of its box go to that
  // bound; the lower bound wins when the box is narrower than EPS.
  for (Integer j = c.NCONT + 1; j <= c.N; ++j) {
    if (!(c.D(j) >= c.DUB(j) || c.D(j) <= c.DLB(j))) continue;
    Real& lower = c.QPU(c.MME + j);
    Real& upper = c.QPU(c.MME + c.N1 + j);
    if (c.D(j) <= c.DLB(j) + c.EPS) {
      lower = std::max(lower, upper);
      upper = 0.0;
    } else if (c.D(j) >= c.DUB(j) - c.EPS) {
      upper = std::max(lower, upper);
      lower = 0.0;
    }
  }
  return IterationStep::returnToCaller;
}

}  // namespace kevrog::sqp
