// The step driver of KEVRO and the routines it calls: the integer differences and the report frame.
// Internal to the solver; callers use sqp/kevro.h.
#pragma once

#include "common/types.h"
#include "sqp/iteration_args.h"
#include "sqp/step_layout.h"

namespace kevrog {

// kevro0: one reverse-communication step: the arguments of `kevro` with the derived sizes MMAX (after
// ME), NMAX and MNN (after NBIN), MAXNDS (after NONMON) and IOUT (after MODE), which it only reads.
void kevro0(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N, const Integer& NINT,
            const Integer& NBIN, const Integer& NMAX, const Integer& MNN, Real* X, Real& F, Real* G, Real* DF,
            Real* DG, Real* U, Real* XL, Real* XU, Real* B, Real& ACC, Real& ACCQP, const Integer& MAXIT,
            const Integer& MAXPEN, const Integer& MAXUND, const Logical& RESOPT, const Integer& NONMON,
            const Integer& MAXNDS, const Integer& IPRINT, const Integer& MODE, const Integer& IOUT,
            Integer& IFAIL, Real* RW, const Integer& LRW, Integer* IW, const Integer& LIW, Logical* LW,
            const Integer& LLW);

// kevro2: one call of the derivative phase for the integer and binary variables NCONT+1..N. Either it
// puts a neighbour point X + e_K or X - e_K (K = KINT) into X and leaves LDIFF set (a value request),
// or it completes the phase: every integer and binary column of DF and DG holds its differences, GLNEW
// and HD their Lagrangian derivative and curvature, X, F and G(1..M) the centre point again, and LDIFF
// is cleared. L0, LP and LM are kept relative to the centre point's bound terms, which cancel in every
// difference.
void kevro2(const Integer& M, const Integer& ME, const Integer& MME, const Integer& MMAX, const Integer& N,
            const Integer& N1, const Integer& NMAX, Real* X, Real& F, Real* G, Real* DF, Real* DG,
            const Real* XL, const Real* XU, Real* B, const Real& EPS, Integer& KINT, Real* G0, Real& F0,
            Real* GP, Real& FP, Real* GM, Real& FM, Logical& LDIFF, Logical& LDNEW, Logical& LW5,
            Logical& LPLUS, Logical& LNOPLS, const Real& ACC, Logical& LHDB, const Integer& NCONT,
            const Real* QPU0, Real& L0, Real& LP, Real& LM, Real* HD, const Integer& NINT, Real* GLNEW);

// The machine precision: e = 1.0E-6 halved until 1 + e = 1 in double arithmetic, then 2e.
Real machinePrecision();

// The arguments of `kevro0` that the iteration receives, by name.
struct DriverArguments {
  const Integer* M;
  const Integer* ME;
  const Integer* MMAX;
  const Integer* N;
  const Integer* NINT;
  const Integer* NBIN;
  const Integer* NMAX;
  Real* X;
  Real* F;
  Real* G;
  Real* DF;
  Real* DG;
  Real* XL;
  Real* XU;
  Real* B;
  Real* ACC;
  Real* ACCQP;
  const Integer* MAXIT;
  const Integer* MAXPEN;
  const Integer* MAXUND;
  const Logical* RESOPT;
  const Integer* NONMON;
  const Integer* IPRINT;
  const Integer* IOUT;
  Integer* IFAIL;
};

// Values that the step driver derives on every call and hands to the iteration by reference.
struct DriverLocals {
  Integer MME;
  Integer N1;
  Integer LQPU;
  Integer NCONT;
  Integer NI;
  Real PHI;  // merit value of the point in X
  Real MCV;  // its constraint violation
};

// The iteration's arguments, every one bound by name to its cell of the layout, to the driver's
// arguments and locals, or to the fixed arrays handed to the QP solver.
IterationArgs bindIteration(const KevroLayout& layout, const DriverArguments& args, DriverLocals& locals,
                            Real* RW, Integer* IW, Logical* LW);

// The fixed arrays handed to the QP solver, and the option array.
struct VeskFixedArrays {
  Real* RW;
  Integer* IW;
  Logical* LW;
  Integer* IOPTNS;
  const Integer* LRW;
  const Integer* LIW;
  const Integer* LLW;
};
VeskFixedArrays veskFixedArrays();

// The report frame (written only while the print unit is open).
void writeBanner(Integer unit, Integer MODE, Real ACC, Real ACCQP, Integer MAXIT, Integer MAXPEN,
                 Integer MAXUND, Logical RESOPT, Integer NONMON, Integer MAXNDS, Integer IPRINT,
                 Integer NCONT, Integer NINT, Integer NBIN, Integer M, Integer ME);
void writeLegend(Integer unit, Integer N, Integer NI);
void writeFinalAnalysis(Integer unit, const KevroLayout& layout, Integer M, Integer N, const Real* X, Real F,
                        const Real* G, const Real* U, const Real* XL, const Real* XU, const Integer* IW,
                        Integer IFAIL);

}  // namespace kevrog
