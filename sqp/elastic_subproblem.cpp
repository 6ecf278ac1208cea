// The elastic QP subproblem of every step: the constraint rows in elastic form, the step bounds of the
// main subproblem, the three bindings of VESK (main, correction, restart), the rounding of integer
// steps, the rescaling of B that makes integer steps more attractive, and the predicted reduction.
//
// The subproblem minimises 1/2 D'BD + DF'D over the step D(1..N) and the elastic variable
// ETA = D(N+1), with DF(N+1) = SIGMA, subject to DG(i,.)*D + ETA + CONST(i) >= 0 for i = 1..MME (each
// equality once as it stands and once negated), DLB <= D <= DUB and 0 <= ETA <= 1.0E30.
#include <algorithm>
#include <cmath>

#include "common/nearest.h"
#include "miqp/vesk.h"
#include "miqp/vesk_options.h"
#include "sqp/iteration_context.h"

namespace kevrog::sqp {

void prepareElasticRows(const IterationContext& c) {
  if (c.M == 0) return;
  for (Integer j = 1; j <= c.MME; ++j) c.DG(j, c.N1) = 1.0;
  for (Integer j = 1; j <= c.ME; ++j) {
    for (Integer k = 1; k <= c.N; ++k) c.DG(c.M + j, k) = -c.DG(j, k);
    c.G(c.M + j) = -c.G(j);
  }
}

void solveSubproblem(IterationContext& c, Subproblem which) {
  const Integer noEqualities = 0;
  const Integer noIntegers = 0;
  const Integer& ni = which == Subproblem::restart ? noIntegers : c.NI;
  const Real* constants = which == Subproblem::correction ? c.GSOC.data() : c.G.data();
  // A call that fails VESK's checks leaves the count of relaxations untouched; it must not add a
  // count left over from an earlier call.
  vesk::relaxationsSolvedCell(c.IWVESK) = 0;
  c.FQP = 0.0;
  c.qpFailure = 0;
  veskhv(c.MME, noEqualities, c.MMAX, c.N1, c.NMAX, c.LQPU, ni, c.IND.data(), c.B.data(), c.DF.data(),
         c.DG.data(), constants, c.DLB.data(), c.DUB.data(), c.D.data(), c.QPU.data(), c.FQP, c.ACCQP,
         c.ACCQP, c.IOPTNS, c.IOUT, c.qpFailure, c.printSwitch, c.RWVESK, c.LRWVESK, c.IWVESK, c.LIWVESK,
         c.LWVESK, c.LLWVESK);
  c.NODES += vesk::relaxationsSolved(c.IWVESK);
}

namespace {

// Bounds of the step: the trust region of each kind of variable cut by the distances to its bounds (to
// 0 and SCALE for scaled continuous variables).
void setStepBounds(const IterationContext& c) {
  for (Integer j = 1; j <= c.NCONT; ++j) {
    const Real x = c.X(j);
    const Real lower = c.LSCALE ? -x : c.XL(j) - x;
    const Real upper = c.LSCALE ? c.SCALE - x : c.XU(j) - x;
    c.DLB(j) = std::max(-c.TRSTC, lower);
    c.DUB(j) = std::min(c.TRSTC, upper);
  }
  for (Integer j = c.NCONT + 1; j <= c.N; ++j) {
    const Real radius = j <= c.NCONT + c.NINT ? c.TRSTI : c.TRSTB;
    const Real x = c.X(j);
    c.DLB(j) = std::max(-radius, c.XL(j) - x);
    c.DUB(j) = std::min(radius, c.XU(j) - x);
  }
}

void roundIntegerSteps(const IterationContext& c) {
  for (Integer j = c.NCONT + 1; j <= c.N; ++j) c.D(j) = nearestWhole(c.D(j));
}

enum class Rescaling { solveAgain, keepStep };

// When the integer step promises nothing while the relaxation promises a reduction, B is scaled down so
// that one diagonal element of an integer or binary variable meets its curvature estimate HD. The
// candidate is the one whose diagonal exceeds its estimate least.
Rescaling rescaleHessian(IterationContext& c) {
  const Real eta = c.D(c.N1);
  const Real integerStepGain = c.SIGMA * c.MCVIT - c.FQP;
  const Real relaxationGain = c.SIGMA * c.MCVIT - vesk::leastRelaxationValue(c.RWVESK);
  if (!(0.5 * c.B(c.N1, c.N1) * eta * eta + c.ACC >= integerStepGain && relaxationGain > c.ACCQP))
    return Rescaling::keepStep;
  c.NRESC += 1;
  if (c.NRESC > c.NI) return Rescaling::keepStep;
  Integer chosen = 0;
  Real best = 0.0;
  for (Integer j = c.NCONT + 1; j <= c.N; ++j) {
    const Real hd = c.HD(j - c.NCONT);
    if (!(c.B(j, j) > hd)) continue;
    const Real difference = hd - c.B(j, j);
    if (chosen == 0 || difference > best) {
      chosen = j;
      best = difference;
    }
  }
  if (chosen == 0) return Rescaling::keepStep;
  const Real ratio = c.HD(chosen - c.NCONT) / c.B(chosen, chosen);
  if (ratio <= c.EPS) return Rescaling::keepStep;
  for (Integer k = 1; k <= c.N; ++k) {
    for (Integer i = 1; i <= k; ++i) {
      c.B(i, k) = c.B(i, k) * ratio;
      c.B(k, i) = c.B(i, k);
    }
  }
  c.B(c.N1, c.N1) = c.B(c.N1, c.N1) * ratio;
  bool room = false;
  if (c.NINT == 0) {
    room = c.TRSTB > 0.0;
  } else if (c.NBIN == 0) {
    room = c.TRSTI > 0.0;
  } else {
    room = std::max(c.TRSTI, c.TRSTB) > 0.0;
  }
  return room ? Rescaling::solveAgain : Rescaling::keepStep;
}

// Where the iteration goes when no useful step is left: the final update without integer variables,
// a restart with them.
IterationStep noFurtherProgress(const IterationContext& c) {
  return c.NI == 0 ? IterationStep::finalUpdate : IterationStep::restartStep;
}

}  // namespace

IterationStep mainSubproblem(IterationContext& c) {
  c.NRESC = 0;
  for (;;) {
    const Real largestRadius = std::max({c.TRSTC, c.TRSTI, c.TRSTB});
    if (largestRadius <= c.ACCQP) return noFurtherProgress(c);
    setStepBounds(c);
    for (Integer j = 1; j <= c.N; ++j) c.D(j) = 0.0;
    c.D(c.N1) = c.MCVIT;
    c.NDZ += 1;
    solveSubproblem(c, Subproblem::main);
    if (c.qpFailure != 0) {
      if (c.NI > 0) return IterationStep::restartStep;
      failWithSubproblemCode(c);
      return IterationStep::returnToCaller;
    }
    roundIntegerSteps(c);
    if (c.NI == 0 || rescaleHessian(c) == Rescaling::keepStep) break;
  }
  return IterationStep::predictedReduction;
}

IterationStep predictedReduction(IterationContext& c) {
  c.DBD = curvatureOfStep(c, &c.BD);
  c.QD = modelChange(c, c.DBD);
  c.PRED = c.SIGMA * (c.MCVIT - c.D(c.N1)) - c.QD;
  reportSubproblem(c);
  if (c.PRED <= c.ACC && c.MCVIT <= c.ACC) return noFurtherProgress(c);
  return IterationStep::penaltyUpdate;
}

}  // namespace kevrog::sqp
