// The SQP iteration `kevro1`: its entry dispatch, the start of a solve, the new iterate, the start of
// every iteration, and the loop that runs the named steps of the other files until a request or a final
// code goes back to the caller.
#include <cmath>

#include "sqp/iteration_context.h"

namespace kevrog::sqp {

IterationContext::IterationContext(const IterationArgs& a)
    : M(*a.M),
      ME(*a.ME),
      MME(*a.MME),
      MMAX(*a.MMAX),
      N(*a.N),
      N1(*a.N1),
      NMAX(*a.NMAX),
      LQPU(*a.LQPU),
      NCONT(*a.NCONT),
      NINT(*a.NINT),
      NBIN(*a.NBIN),
      NI(*a.NI),
      MAXIT(*a.MAXIT),
      MAXPEN(*a.MAXPEN),
      MAXUND(*a.MAXUND),
      IPRINT(*a.IPRINT),
      IOUT(*a.IOUT),
      NONMON(*a.NONMON),
      LSCALE(isTrue(*a.LSCALE)),
      RESOPT(isTrue(*a.RESOPT)),
      SCALE(*a.SCALE),
      MCVOPT(*a.MCVOPT),
      X(a.X, *a.NMAX),
      G(a.G, *a.MMAX),
      DF(a.DF, *a.NMAX),
      XL(a.XL, *a.NMAX),
      XU(a.XU, *a.NMAX),
      DG(a.DG, *a.MMAX, *a.NMAX),
      B(a.B, *a.NMAX, *a.NMAX),
      IND(a.IND, *a.NI),
      F(*a.F),
      SIGMA(*a.SIGMA),
      DELTA(*a.DELTA),
      TRSTC(*a.TRSTC),
      TRSTI(*a.TRSTI),
      TRSTB(*a.TRSTB),
      QPU(a.QPU, *a.LQPU),
      QPU0(a.QPU0, *a.LQPU),
      QPU1(a.QPU1, *a.LQPU),
      ACC(*a.ACC),
      ACCQP(*a.ACCQP),
      IFAIL(*a.IFAIL),
      NODES(*a.NODES),
      NF_TR(*a.NF_TR),
      NGRAD(*a.NGRAD),
      IT(*a.IT),
      NDZ(*a.NDZ),
      NDZ2(*a.NDZ2),
      NUNS(*a.NUNS),
      NPEN(*a.NPEN),
      IRST(*a.IRST),
      NRESC(*a.NRESC),
      D(a.D, *a.N1),
      DLB(a.DLB, *a.N1),
      DUB(a.DUB, *a.N1),
      DSAVE(a.DSAVE, *a.N),
      BD(a.BD, *a.N),
      GLNEW(a.GLNEW, *a.N),
      GL(a.GL, *a.N),
      YK(a.YK, *a.N),
      GIT(a.GIT, *a.M),
      GSOC(a.GSOC, *a.MME),
      XIT(a.XIT, *a.N),
      HIST1(a.HIST1, *a.NONMON > 1 ? *a.NONMON : 1),
      HIST2(a.HIST2, *a.NONMON > 1 ? *a.NONMON : 1),
      XRST(a.XRST, *a.N),
      DRST(a.DRST, *a.N),
      HD(a.HD, *a.NI > 1 ? *a.NI : 1),
      DBD(*a.DBD),
      QD(*a.QD),
      DNORM1(*a.DNORM1),
      DNORM2(*a.DNORM2),
      DNORM3(*a.DNORM3),
      FIT(*a.FIT),
      KKT(*a.KKT),
      PHITR(*a.PHITR),
      PHIIT(*a.PHIIT),
      PRED(*a.PRED),
      R(*a.R),
      SOCR(*a.SOCR),
      MCVTR(*a.MCVTR),
      MCVSAV(*a.MCVSAV),
      MCVIT(*a.MCVIT),
      EPS(*a.EPS),
      P0(*a.P0),
      P1(*a.P1),
      P2(*a.P2),
      P3(*a.P3),
      P4(*a.P4),
      P5(*a.P5),
      P6(*a.P6),
      P7(*a.P7),
      P8(*a.P8),
      P9(*a.P9),
      P10(*a.P10),
      P11(*a.P11),
      P12(*a.P12),
      P13(*a.P13),
      P14(*a.P14),
      P15(*a.P15),
      P16(*a.P16),
      P17(*a.P17),
      P18(*a.P18),
      P19(*a.P19),
      P20(*a.P20),
      P21(*a.P21),
      P22(*a.P22),
      P23(*a.P23),
      P24(*a.P24),
      PHI(*a.PHI),
      MCV(*a.MCV),
      LSOC(*a.LSOC),
      LRST(*a.LRST),
      LRSTEP(*a.LRSTEP),
      RWVESK(a.RWVESK),
      LRWVESK(*a.LRWVESK),
      IWVESK(a.IWVESK),
      LIWVESK(*a.LIWVESK),
      LWVESK(a.LWVESK),
      LLWVESK(*a.LLWVESK),
      IOPTNS(a.IOPTNS) {}

Real largestMagnitude(const Vec1<Real>& v, Integer first, Integer last) {
  Real largest = 0.0;
  for (Integer j = first; j <= last; ++j) {
    const Real size = std::fabs(v(j));
    if (std::isnan(size)) return size;
    if (size > largest) largest = size;
  }
  return largest;
}

Real lagrangianGradient(const IterationContext& c, const Vec1<Real>& u, const Vec1<Real>& gl) {
  for (Integer j = 1; j <= c.N; ++j) {
    Real sum = 0.0;
    for (Integer i = 1; i <= c.MME; ++i) sum += c.DG(i, j) * u(i);
    gl(j) = c.DF(j) - sum - u(c.MME + j) + u(c.MME + c.N1 + j);
  }
  return largestMagnitude(gl, 1, c.N);
}

Real curvatureOfStep(const IterationContext& c, const Vec1<Real>* bd) {
  Real dbd = 0.0;
  for (Integer k = 1; k <= c.N; ++k) {
    Real sum = 0.0;
    for (Integer i = 1; i <= c.N; ++i) sum += c.B(i, k) * c.D(i);
    if (bd != nullptr) (*bd)(k) = sum;
    dbd += c.D(k) * sum;
  }
  return dbd;
}

Real modelChange(const IterationContext& c, Real dbd) {
  Real sum = 0.0;
  for (Integer k = 1; k <= c.N; ++k) sum += c.DF(k) * c.D(k);
  return sum + dbd / 2.0;
}

namespace {

IterationResume resumePoint(Integer ifail, Logical lsoc, Logical lrstep) {
  switch (ifail) {
    case kValuesWanted:
      if (isTrue(lsoc)) return IterationResume::correctionPointEvaluated;
      if (isTrue(lrstep)) return IterationResume::restartPointEvaluated;
      return IterationResume::trialPointEvaluated;
    case kGradientsWanted:
      return IterationResume::gradientsArrived;
    case kAcceptWithoutEvaluation:
      return IterationResume::acceptWithoutEvaluation;
    default:
      return IterationResume::newSolve;
  }
}

// Counters, flags and histories of a new solve; the radius of a kind of variable that the problem
// lacks is 0 from here on.
IterationStep startOfSolve(IterationContext& c) {
  c.MCVTR = c.MCV;
  if (c.NCONT == 0) c.TRSTC = 0.0;
  if (c.NINT == 0) c.TRSTI = 0.0;
  if (c.NBIN == 0) c.TRSTB = 0.0;
  c.FIT = c.F;
  c.MCVIT = c.MCV;
  for (Integer i = 1; i <= c.NONMON; ++i) {
    c.HIST1(i) = c.F;
    c.HIST2(i) = c.MCV;
  }
  c.IT = 0;
  c.NDZ = 0;
  c.NDZ2 = 0;
  c.NPEN = 0;
  c.NUNS = 0;
  c.NODES = 0;
  c.R = 0.0;
  c.SOCR = 0.0;
  c.LSOC = kFalse;
  c.LRST = kFalse;
  c.LRSTEP = kFalse;
  c.P0 = c.SIGMA;
  c.P1 = c.DELTA;
  // Until a main subproblem sets the step bounds, they are the box of radius 0: a restart that comes
  // first (every radius at or below ACCQP) keeps the bounds of the continuous variables from it, and
  // must not take them from whatever the work array held before the solve.
  for (Integer j = 1; j <= c.N; ++j) c.DLB(j) = c.DUB(j) = 0.0;
  c.DLB(c.N1) = 0.0;
  c.DUB(c.N1) = 1.0e30;
  c.newViolation = c.MCV;
  return IterationStep::newIterate;
}

// The point in X with F, G, DF and DG becomes the iterate; its Lagrangian gradient uses the
// multipliers of the subproblem that produced it.
IterationStep newIterate(IterationContext& c) {
  for (Integer j = 1; j <= c.LQPU; ++j) c.QPU0(j) = c.QPU(j);
  for (Integer j = 1; j <= c.N; ++j) c.XIT(j) = c.X(j);
  const Real gmax = lagrangianGradient(c, c.QPU0, c.GL);
  if (c.NONMON != 0) {
    for (Integer i = c.NONMON; i >= 2; --i) {
      c.HIST1(i) = c.HIST1(i - 1);
      c.HIST2(i) = c.HIST2(i - 1);
    }
    c.HIST1(1) = c.FIT;
    c.HIST2(1) = c.MCVIT;
  }
  c.MCVIT = c.newViolation;
  c.KKT = c.newViolation + gmax;
  c.FIT = c.F;
  for (Integer j = 1; j <= c.M; ++j) c.GIT(j) = c.G(j);
  return IterationStep::startOfIteration;
}

// Also the continuation after an unsuccessful step: IT counts every start.
IterationStep startOfIteration(IterationContext& c) {
  c.SIGMA = c.P0;
  c.DELTA = c.P1;
  c.DF(c.N1) = c.SIGMA;
  c.IT += 1;
  c.PHIIT = c.F + c.SIGMA * c.MCVIT;
  reportIterationStart(c);
  if (c.NI == 0 && c.KKT < c.ACC) return IterationStep::finalTest;
  if (c.IT > c.MAXIT) {
    failWithLine(c, KevroMessage::iterationLimit, c.MAXIT);
    return IterationStep::returnToCaller;
  }
  return IterationStep::mainSubproblem;
}

void run(IterationContext& c, IterationStep step) {
  for (;;) {
    switch (step) {
      case IterationStep::startOfSolve:
        step = startOfSolve(c);
        break;
      case IterationStep::quasiNewtonUpdate:
        step = quasiNewtonUpdate(c);
        break;
      case IterationStep::newIterate:
        step = newIterate(c);
        break;
      case IterationStep::startOfIteration:
        step = startOfIteration(c);
        break;
      case IterationStep::mainSubproblem:
        step = mainSubproblem(c);
        break;
      case IterationStep::predictedReduction:
        step = predictedReduction(c);
        break;
      case IterationStep::penaltyUpdate:
        step = penaltyUpdate(c);
        break;
      case IterationStep::trialRequest:
        step = trialRequest(c);
        break;
      case IterationStep::stepEvaluation:
        step = stepEvaluation(c);
        break;
      case IterationStep::restartPointEvaluated:
        step = restartPointEvaluated(c);
        break;
      case IterationStep::correctionSubproblem:
        step = correctionSubproblem(c);
        break;
      case IterationStep::correctionPointEvaluated:
        step = correctionPointEvaluated(c);
        break;
      case IterationStep::enlarge:
        step = enlarge(c);
        break;
      case IterationStep::shrink:
        step = shrink(c);
        break;
      case IterationStep::acceptance:
        step = acceptance(c);
        break;
      case IterationStep::unsuccessfulStep:
        step = unsuccessfulStep(c);
        break;
      case IterationStep::restartStep:
        step = restartStep(c);
        break;
      case IterationStep::finalUpdate:
        step = finalUpdate(c);
        break;
      case IterationStep::finalTest:
        step = finalTest(c);
        break;
      case IterationStep::gradientRequest:
        step = gradientRequest(c);
        break;
      case IterationStep::returnToCaller:
        return;
    }
  }
}

}  // namespace
}  // namespace kevrog::sqp

namespace kevrog {

void kevro1(const IterationArgs& args) {
  using namespace sqp;
  IterationContext c(args);
  switch (resumePoint(c.IFAIL, c.LSOC, c.LRSTEP)) {
    case IterationResume::acceptWithoutEvaluation:
      // The step is accepted as it stands, also a correction or a restart point that was out: that
      // request is over, and the next values that come in belong to a new trial point.
      c.LSOC = kFalse;
      c.LRSTEP = kFalse;
      run(c, IterationStep::gradientRequest);
      return;
    case IterationResume::trialPointEvaluated:
      run(c, IterationStep::stepEvaluation);
      return;
    case IterationResume::correctionPointEvaluated:
      run(c, IterationStep::correctionPointEvaluated);
      return;
    case IterationResume::restartPointEvaluated:
      run(c, IterationStep::restartPointEvaluated);
      return;
    case IterationResume::gradientsArrived:
      prepareElasticRows(c);
      run(c, IterationStep::quasiNewtonUpdate);
      return;
    case IterationResume::newSolve:
      prepareElasticRows(c);
      run(c, IterationStep::startOfSolve);
      return;
  }
}

}  // namespace kevrog
