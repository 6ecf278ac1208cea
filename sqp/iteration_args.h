// The arguments of the SQP iteration `kevro1`: one record of references (pointers to the caller's cells),
// in the order and with the meaning of its 122-argument list.
//
// The step driver builds the record by name from its work-array layout, member by member, so that no
// argument can slide into a neighbour's place. Every member refers to a cell that lives outside the
// iteration: a cell of RW, IW or LW, an array of `kevro`'s caller, a value that the step driver derives
// on each call, or one of its fixed VESK arrays. Nothing is copied: a member written by the iteration
// writes the caller's cell.
//
// ACCQP is one variable in two argument positions (28 and 29): VESK receives it as its TOL and as its
// EPS and may raise it in place, and later tests of the same call must see the raised value. Both
// members therefore point at the same cell; none of the pointers may be treated as unaliased.
#pragma once

#include "common/types.h"

namespace kevrog {

struct IterationArgs {
  // 1-8: sizes. MMAX = M+ME+1 and NMAX = N+1 are the leading dimensions of DG and B.
  const Integer* M = nullptr;     // number of constraints, the first ME equalities
  const Integer* ME = nullptr;    // number of equality constraints
  const Integer* MME = nullptr;   // M + ME, the constraint rows of the elastic subproblem
  const Integer* MMAX = nullptr;  // M + ME + 1
  const Integer* N = nullptr;     // number of variables
  const Integer* N1 = nullptr;    // N + 1, the variables of the subproblem (the last is ETA)
  const Integer* NMAX = nullptr;  // N + 1
  const Integer* LQPU = nullptr;  // MME + 2*N1, the length of a multiplier vector of the subproblem

  // 9-13: the arrays of `kevro`'s caller.
  Real* X = nullptr;   // (NMAX) the point: the iterate, or the point handed out for evaluation
  Real* F = nullptr;   // f at X
  Real* G = nullptr;   // (MMAX) g at X in 1..M; rows M+1..MME the negated equalities
  Real* DF = nullptr;  // (NMAX) gradient of f; DF(N+1) = SIGMA, the linear term of ETA
  Real* DG = nullptr;  // (MMAX, NMAX) Jacobian; rows M+1..MME negated equalities, column N+1 ones

  // 14-19: penalty, radii, multipliers of the last subproblem.
  Real* SIGMA = nullptr;  // penalty parameter
  Real* DELTA = nullptr;  // scaling parameter of the penalty test
  Real* TRSTC = nullptr;  // trust-region radius of the continuous variables
  Real* TRSTI = nullptr;  // trust-region radius of the integer variables
  Real* TRSTB = nullptr;  // trust-region radius of the binary variables
  Real* QPU = nullptr;    // (LQPU) multipliers of the last subproblem, in VESK's order

  // 20-26: bounds, kinds of variables, the Hessian approximation.
  Real* XL = nullptr;              // (NMAX) lower bounds, rounded by the start call
  Real* XU = nullptr;              // (NMAX) upper bounds, rounded by the start call
  const Integer* NCONT = nullptr;  // continuous variables, positions 1..NCONT
  const Integer* NINT = nullptr;   // integer variables, positions NCONT+1..NCONT+NINT
  const Integer* NBIN = nullptr;   // binary variables, the last NBIN positions
  Integer* IND = nullptr;          // (NI) indices NCONT+1..N of the integer and binary variables
  Real* B = nullptr;               // (NMAX, NMAX) quasi-Newton matrix with the row and column of ETA

  // 27-29: accuracies. ACCQP and ACCQP_EPS are the same cell.
  Real* ACC = nullptr;        // final accuracy
  Real* ACCQP = nullptr;      // accuracy of the subproblems, passed to VESK as TOL
  Real* ACCQP_EPS = nullptr;  // the same variable again, passed to VESK as EPS

  // 30-36: limits, counters, output, protocol code.
  const Integer* MAXIT = nullptr;   // iteration limit
  const Integer* MAXPEN = nullptr;  // limit on penalty increases
  const Integer* MAXUND = nullptr;  // limit on consecutive unsuccessful steps
  Integer* NODES = nullptr;         // relaxations solved by VESK, summed
  const Integer* IPRINT = nullptr;  // print level
  const Integer* IOUT = nullptr;    // print unit
  Integer* IFAIL = nullptr;         // protocol and failure code

  // 37-43: counters of IW.
  Integer* NF_TR = nullptr;  // value evaluations of the trust-region method
  Integer* NGRAD = nullptr;  // gradient evaluations
  Integer* IT = nullptr;     // iteration counter
  Integer* NDZ = nullptr;    // quadratic subproblems solved
  Integer* NDZ2 = nullptr;   // of them, second-order corrections
  Integer* NUNS = nullptr;   // consecutive unsuccessful steps
  Integer* NPEN = nullptr;   // penalty-parameter increases

  // 44-71: blocks and cells of RW.
  Real* D = nullptr;       // (N1) the step; D(N+1) is ETA
  Real* DLB = nullptr;     // (N1) lower bounds of the step
  Real* DUB = nullptr;     // (N1) upper bounds of the step
  Real* DSAVE = nullptr;   // (N) the main step, saved while a correction is tried
  Real* BD = nullptr;      // (N) B times the step
  Real* DBD = nullptr;     // D'BD
  Real* QD = nullptr;      // DF'D + DBD/2, the model change
  Real* GLNEW = nullptr;   // (N) gradient of the Lagrangian at the new point
  Real* GL = nullptr;      // (N) gradient of the Lagrangian at the iterate
  Real* DNORM1 = nullptr;  // DNORM(1): largest |D| over the continuous variables
  Real* DNORM2 = nullptr;  // DNORM(2): largest |D| over integer (and binary) variables
  Real* DNORM3 = nullptr;  // DNORM(3): largest |D| over the binary variables
  Real* YK = nullptr;      // (N) difference of Lagrangian gradients
  Real* FIT = nullptr;     // f at the iterate
  Real* GIT = nullptr;     // (M) g at the iterate
  Real* GSOC = nullptr;    // (MME) constants of the correction subproblem
  Real* KKT = nullptr;     // constraint violation plus largest |GL|
  Real* PHITR = nullptr;   // merit value of the trial point, saved during a correction trial
  Real* PHIIT = nullptr;   // merit value of the iterate, the reference of the ratio test
  Real* PRED = nullptr;    // predicted reduction of the last subproblem
  Real* R = nullptr;       // ratio of actual to predicted reduction
  Real* SOCR = nullptr;    // the ratio predicted after a correction
  Real* MCVTR = nullptr;   // constraint violation of the point under test
  Real* MCVSAV = nullptr;  // constraint violation of the trial point, saved during a correction trial
  Real* MCVIT = nullptr;   // constraint violation of the iterate
  Real* QPU0 = nullptr;    // (LQPU) multipliers of the iterate
  Real* QPU1 = nullptr;    // (LQPU) multipliers saved while a correction is tried
  Real* XIT = nullptr;     // (N) the iterate

  // 72-97: the machine precision, then the constants of the method.
  Real* EPS = nullptr;
  Real* P0 = nullptr;  // SIGMA of the next iteration
  Real* P1 = nullptr;  // DELTA of the next iteration
  Real* P2 = nullptr;
  Real* P3 = nullptr;
  Real* P4 = nullptr;
  Real* P5 = nullptr;
  Real* P6 = nullptr;
  Real* P7 = nullptr;
  Real* P8 = nullptr;
  Real* P9 = nullptr;
  Real* P10 = nullptr;
  Real* P11 = nullptr;
  Real* P12 = nullptr;
  Real* P13 = nullptr;
  Real* P14 = nullptr;
  Real* P15 = nullptr;
  Real* P16 = nullptr;
  Real* P17 = nullptr;
  Real* P18 = nullptr;
  Real* P19 = nullptr;
  Real* P20 = nullptr;
  Real* P21 = nullptr;
  Real* P22 = nullptr;
  Real* P23 = nullptr;
  Real* P24 = nullptr;

  // 98
  Logical* LSOC = nullptr;  // a correction point is out for evaluation

  // 99-104: VESK's fixed work arrays and their lengths.
  Real* RWVESK = nullptr;
  const Integer* LRWVESK = nullptr;
  Integer* IWVESK = nullptr;
  const Integer* LIWVESK = nullptr;
  Logical* LWVESK = nullptr;
  const Integer* LLWVESK = nullptr;

  // 105-108: non-monotone history, the values of the current point.
  Real* HIST1 = nullptr;  // (max(NONMON,1)) objective values of earlier iterates, newest first
  Real* HIST2 = nullptr;  // (max(NONMON,1)) their constraint violations
  Real* PHI = nullptr;    // merit value F + SIGMA*MCV of the point with which the caller called
  Real* MCV = nullptr;    // its constraint violation

  // 109-112: restart state.
  Logical* LRST = nullptr;          // a restart has been taken in this solve
  Logical* LRSTEP = nullptr;        // the point out for evaluation is a restart point
  const Logical* LSCALE = nullptr;  // continuous variables are scaled (set by the step driver only)
  Integer* IRST = nullptr;          // 1 after a restart, 0 again once the best point improves

  // 113-122.
  Real* XRST = nullptr;             // (N) iterate of the last restart
  Real* DRST = nullptr;             // (N) step of the last restart
  const Real* SCALE = nullptr;      // upper bound of the scaled continuous variables
  const Real* MCVOPT = nullptr;     // constraint violation of the best point
  const Integer* NI = nullptr;      // NINT + NBIN
  Real* HD = nullptr;               // (max(NI,1)) curvature estimates, HD(j-NCONT) for variable j
  Integer* NRESC = nullptr;         // rescalings of B in the current iteration
  const Integer* NONMON = nullptr;  // length of the non-monotone history; 0 is monotone
  const Logical* RESOPT = nullptr;  // restarts are allowed
  Integer* IOPTNS = nullptr;        // (20) VESK's options, its first six entries
};

// Whether every member refers to a cell (for checks in tests and debug builds).
inline bool allBound(const IterationArgs& a) {
  const void* const members[] = {
      a.M,      a.ME,      a.MME,    a.MMAX,    a.N,      a.N1,     a.NMAX,   a.LQPU,  a.X,         a.F,
      a.G,      a.DF,      a.DG,     a.SIGMA,   a.DELTA,  a.TRSTC,  a.TRSTI,  a.TRSTB, a.QPU,       a.XL,
      a.XU,     a.NCONT,   a.NINT,   a.NBIN,    a.IND,    a.B,      a.ACC,    a.ACCQP, a.ACCQP_EPS, a.MAXIT,
      a.MAXPEN, a.MAXUND,  a.NODES,  a.IPRINT,  a.IOUT,   a.IFAIL,  a.NF_TR,  a.NGRAD, a.IT,        a.NDZ,
      a.NDZ2,   a.NUNS,    a.NPEN,   a.D,       a.DLB,    a.DUB,    a.DSAVE,  a.BD,    a.DBD,       a.QD,
      a.GLNEW,  a.GL,      a.DNORM1, a.DNORM2,  a.DNORM3, a.YK,     a.FIT,    a.GIT,   a.GSOC,      a.KKT,
      a.PHITR,  a.PHIIT,   a.PRED,   a.R,       a.SOCR,   a.MCVTR,  a.MCVSAV, a.MCVIT, a.QPU0,      a.QPU1,
      a.XIT,    a.EPS,     a.P0,     a.P1,      a.P2,     a.P3,     a.P4,     a.P5,    a.P6,        a.P7,
      a.P8,     a.P9,      a.P10,    a.P11,     a.P12,    a.P13,    a.P14,    a.P15,   a.P16,       a.P17,
      a.P18,    a.P19,     a.P20,    a.P21,     a.P22,    a.P23,    a.P24,    a.LSOC,  a.RWVESK,    a.LRWVESK,
      a.IWVESK, a.LIWVESK, a.LWVESK, a.LLWVESK, a.HIST1,  a.HIST2,  a.PHI,    a.MCV,   a.LRST,      a.LRSTEP,
      a.LSCALE, a.IRST,    a.XRST,   a.DRST,    a.SCALE,  a.MCVOPT, a.NI,     a.HD,    a.NRESC,     a.NONMON,
      a.RESOPT, a.IOPTNS};
  static_assert(sizeof(members) / sizeof(members[0]) == 122, "kevro1 takes 122 arguments");
  for (const void* m : members)
    if (m == nullptr) return false;
  return true;
}

// One step of the SQP iteration (the entry is chosen by IFAIL: -1 values at X are new, -2 gradients at X
// are new, -3 accept the step without evaluation, anything else starts a solve at the point in X).
// On return IFAIL is -1 (values wanted at X), -2 (gradients wanted at X) or a final code: 0 regular end,
// 1 iteration limit, 2 MAXUND unsuccessful steps, 3 MAXPEN penalty increases, 4 regular end at an
// infeasible best point, 100+k VESK failed with code k (2, 3 and 100+k only without integer variables).
void kevro1(const IterationArgs& args);

}  // namespace kevrog
