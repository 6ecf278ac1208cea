// The SQP iteration's view of its arguments, and the steps of the iteration as a state machine.
//
// One call of `kevro1` runs named steps one after the other until a step hands a request or a final
// code back to the caller. Between calls the iteration keeps nothing of its own: where to resume is
// read from IFAIL and the flags LSOC and LRSTEP, which live in the caller's arrays.
#pragma once

#include "common/output.h"
#include "common/types.h"
#include "common/views.h"
#include "sqp/iteration_args.h"
#include "sqp/kevro_messages.h"

namespace kevrog::sqp {

// The steps of one iteration. Each step function returns the step that follows it.
enum class IterationStep {
  startOfSolve,              // counters, flags and histories set for a new solve
  quasiNewtonUpdate,         // damped update of B with the gradients of the accepted point
  newIterate,                // the accepted point becomes the iterate
  startOfIteration,          // penalty parameters of this iteration, report, end tests
  mainSubproblem,            // step bounds and the elastic subproblem in the trust region
  predictedReduction,        // model change of the step and the test that follows it
  penaltyUpdate,             // SIGMA and DELTA, now and for the next iteration
  trialRequest,              // values wanted at X + D
  stepEvaluation,            // values at the trial point have come in
  restartPointEvaluated,     // values at the restart point have come in
  correctionSubproblem,      // second-order correction at the iterate
  correctionPointEvaluated,  // values at the correction point have come in
  enlarge,                   // radii grow, then acceptance
  shrink,                    // radii shrink, then acceptance
  acceptance,                // accept the step or restore the iterate
  unsuccessfulStep,          // count it; next iteration or ERROR 2
  restartStep,               // a rounded step from the continuous relaxation
  finalUpdate,               // Lagrangian gradient with the last multipliers, then the final test
  finalTest,                 // IFAIL 0 or 4
  gradientRequest,           // gradients wanted at the accepted point
  returnToCaller,            // IFAIL holds the request or the final code
};

// Where a call of the iteration picks up the solve: read from IFAIL and from the flags LSOC and LRSTEP
// of LW, which the step that handed out the last request has set.
enum class IterationResume {
  newSolve,                  // any IFAIL but -1, -2, -3
  trialPointEvaluated,       // IFAIL -1: values at X = XIT + D
  correctionPointEvaluated,  // IFAIL -1 with LSOC: values at the second-order correction point
  restartPointEvaluated,     // IFAIL -1 with LRSTEP: values at the restart point
  gradientsArrived,          // IFAIL -2: gradients at the accepted point
  acceptWithoutEvaluation    // IFAIL -3 (only a caller passes it)
};

// The protocol codes of the iteration's entry and exit.
constexpr Integer kValuesWanted = -1;
constexpr Integer kGradientsWanted = -2;
constexpr Integer kAcceptWithoutEvaluation = -3;

// Final codes without a line of their own (the others come with their lines from KEVRO's message table).
constexpr Integer kRegularEnd = 0;
constexpr Integer kSubproblemFailureBase = 100;  // 100 + VESK's code

// Which of the three subproblems is handed to VESK.
enum class Subproblem { main, correction, restart };

struct IterationContext {
  explicit IterationContext(const IterationArgs& a);

  // Sizes and options (read only).
  Integer M, ME, MME, MMAX, N, N1, NMAX, LQPU, NCONT, NINT, NBIN, NI;
  Integer MAXIT, MAXPEN, MAXUND, IPRINT, IOUT, NONMON;
  bool LSCALE, RESOPT;
  Real SCALE, MCVOPT;

  // The caller's arrays.
  Vec1<Real> X, G, DF, XL, XU;
  Mat1<Real> DG, B;
  Vec1<Integer> IND;
  Real& F;

  // Penalty, radii, multipliers.
  Real &SIGMA, &DELTA, &TRSTC, &TRSTI, &TRSTB;
  Vec1<Real> QPU, QPU0, QPU1;

  // Accuracies; ACCQP is the one cell that VESK may raise.
  Real& ACC;
  Real& ACCQP;

  // Counters and the protocol code.
  Integer &IFAIL, &NODES, &NF_TR, &NGRAD, &IT, &NDZ, &NDZ2, &NUNS, &NPEN, &IRST, &NRESC;

  // Blocks and cells of RW.
  Vec1<Real> D, DLB, DUB, DSAVE, BD, GLNEW, GL, YK, GIT, GSOC, XIT, HIST1, HIST2, XRST, DRST, HD;
  Real &DBD, &QD, &DNORM1, &DNORM2, &DNORM3, &FIT, &KKT, &PHITR, &PHIIT, &PRED, &R, &SOCR, &MCVTR, &MCVSAV,
      &MCVIT, &EPS;
  Real &P0, &P1;
  Real P2, P3, P4, P5, P6, P7, P8, P9, P10, P11, P12, P13, P14, P15, P16, P17, P18, P19, P20, P21, P22, P23,
      P24;

  // The values of the point with which the caller called.
  Real PHI, MCV;

  // Flags of LW.
  Logical &LSOC, &LRST, &LRSTEP;

  // VESK's fixed arrays and options.
  Real* RWVESK;
  Integer LRWVESK;
  Integer* IWVESK;
  Integer LIWVESK;
  Logical* LWVESK;
  Integer LLWVESK;
  Integer* IOPTNS;

  // The iteration's own variables within one call.
  Integer printSwitch = 1;  // VESK's print switch; VESK's search clears it
  Real FQP = 0.0;           // VESK's objective of the main subproblem's integer solution
  Real newViolation = 0.0;  // the constraint violation that the new iterate takes
  Integer qpFailure = 0;    // VESK's code of the last subproblem
};

// Largest |v(j)| for j = first..last (0 for an empty range); a value that is not a number wins.
Real largestMagnitude(const Vec1<Real>& v, Integer first, Integer last);

// GL(j) = DF(j) - sum_i DG(i,j) u(i) - u(MME+j) + u(MME+N1+j), j = 1..N, into `gl`; returns the
// largest |GL(j)|.
Real lagrangianGradient(const IterationContext& c, const Vec1<Real>& u, const Vec1<Real>& gl);

// B times the step D over variables 1..N into `bd` (when given), and D'BD.
Real curvatureOfStep(const IterationContext& c, const Vec1<Real>* bd);

// DF'D + DBD/2 over variables 1..N.
Real modelChange(const IterationContext& c, Real dbd);

// elastic_subproblem.cpp
void prepareElasticRows(const IterationContext& c);
IterationStep mainSubproblem(IterationContext& c);
IterationStep predictedReduction(IterationContext& c);
void solveSubproblem(IterationContext& c, Subproblem which);

// quasi_newton.cpp
IterationStep quasiNewtonUpdate(IterationContext& c);

// step_acceptance.cpp
IterationStep penaltyUpdate(IterationContext& c);
IterationStep trialRequest(IterationContext& c);
IterationStep stepEvaluation(IterationContext& c);
IterationStep restartPointEvaluated(IterationContext& c);
IterationStep enlarge(IterationContext& c);
IterationStep shrink(IterationContext& c);
IterationStep acceptance(IterationContext& c);
IterationStep unsuccessfulStep(IterationContext& c);

// second_order_correction.cpp
IterationStep correctionSubproblem(IterationContext& c);
IterationStep correctionPointEvaluated(IterationContext& c);

// restart_and_termination.cpp
IterationStep restartStep(IterationContext& c);
IterationStep finalUpdate(IterationContext& c);
IterationStep finalTest(IterationContext& c);
IterationStep gradientRequest(IterationContext& c);

// iteration_report.cpp
void reportIterationStart(const IterationContext& c);
void reportSubproblem(const IterationContext& c);
void reportRatio(const IterationContext& c);
void reportCorrection(const IterationContext& c);
void reportImproved(const IterationContext& c, Real kkt);
void reportRestart(const IterationContext& c);
// IFAIL = 100 + VESK's code, with the two failure lines at every print level but 0.
void failWithSubproblemCode(IterationContext& c);
// IFAIL from the row of `line`, and the line (with the limit `value`, when it has one) when IPRINT > 0.
// The values of the line are formed only when it is written.
constexpr Integer kNoLimit = -1;
void failWithLine(IterationContext& c, KevroMessage line, Integer value = kNoLimit);

}  // namespace kevrog::sqp
