// The partition of KEVRO's work arrays RW, IW and LW, computed once from the sizes of the problem.
//
// Every cell and block is named by its first (1-based) index; each RW block starts right after the one
// before it, so the offsets below are one chain and the required length is where the chain ends. The
// lengths saturate instead of wrapping, so that absurd sizes (a huge NONMON) fail the length test.
#pragma once

#include "common/saturating.h"
#include "common/types.h"

namespace kevrog {

struct KevroLayout {
  // Derived sizes.
  Integer MME;    // M + ME, the constraint rows of the elastic subproblem
  Integer N1;     // N + 1, its variables (the last is the elastic variable ETA)
  Integer NI;     // NINT + NBIN
  Integer NCONT;  // N - NI
  Integer LQPU;   // MME + 2*N1, the length of a QP multiplier vector
  Integer MP;     // max(M, 1)
  Integer NMP;    // max(NONMON, 1)
  Integer NCP;    // max(NCONT, 1)
  Integer NIP;    // max(NI, 1)
  Integer MMAX;   // M + ME + 1
  Integer NMAX;   // N + 1

  // RW: first cell of every block, in storage order.
  Integer SIGMA;     // penalty parameter
  Integer DELTA;     // scaling parameter of the penalty test
  Integer TRSTC;     // trust-region radius of the continuous variables
  Integer TRSTI;     // of the integer variables
  Integer TRSTB;     // of the binary variables
  Integer QPU;       // (LQPU) multipliers of the latest subproblem
  Integer D;         // (N1) the step, D(N+1) = ETA
  Integer DLB;       // (N1) lower bounds of the step
  Integer DUB;       // (N1) upper bounds of the step
  Integer DSAVE;     // (N1) step saved during a second-order correction
  Integer BD;        // (N1) B*D
  Integer DBD;       // D'BD
  Integer QD;        // DF'D + D'BD/2
  Integer GLNEW;     // (N1) Lagrangian gradient at the new point
  Integer GL;        // (N1) Lagrangian gradient at the iterate
  Integer DNORM;     // (3) step norms over continuous, integer, binary variables
  Integer YK;        // (N1) difference of Lagrangian gradients
  Integer FIT;       // objective at the iterate
  Integer GIT;       // (MP) constraints at the iterate
  Integer GSOC;      // (MMAX) constants of the correction subproblem
  Integer KKT;       // KKT residual
  Integer PHITR;     // saved merit value of the trial point
  Integer PHIIT;     // merit value of the iterate
  Integer PRED;      // predicted reduction
  Integer R;         // ratio of actual to predicted reduction
  Integer SOCR;      // that ratio after a second-order correction
  Integer MCVTR;     // constraint violation of the point under test
  Integer MCVSAV;    // saved constraint violation of the trial point
  Integer MCVIT;     // constraint violation of the iterate
  Integer QPU0;      // (LQPU) multipliers of the iterate
  Integer QPU1;      // (LQPU) multipliers saved during a correction
  Integer XIT;       // (N) the iterate
  Integer P0;        // (25) the constants P0 .. P24; P(k) = P0 + k
  Integer EPS;       // the machine precision, right after P24
  Integer HIST1;     // (NMP) past objective values
  Integer HIST2;     // (NMP) past constraint violations
  Integer XOPT;      // (N) best point, scaled
  Integer FOPT;      // its objective
  Integer GOPT;      // (MP) its constraints
  Integer MCVOPT;    // its constraint violation
  Integer QPUOPT;    // (LQPU) its multipliers
  Integer XRST;      // (N) iterate of the last restart
  Integer DRST;      // (N) step of the last restart
  Integer SX;        // (NCP) scale factors of the continuous variables
  Integer SCALE;     // the power of ten of the scaled range
  Integer HD;        // (NIP) curvature estimates of integer and binary variables
  Integer RESERVED;  // (MMAX + NMAX) never read or written
  // Only with integer or binary variables (NI > 0): the derivative phase's values. Without them
  // these offsets point past LRWREQ and must not be used.
  Integer G0;  // (MP) constraints at the centre point
  Integer F0;
  Integer GP;  // (MP) at x + e_K
  Integer FP;
  Integer GM;  // (MP) at x - e_K
  Integer FM;
  Integer L0;  // Lagrangian values at x, x + e_K, x - e_K
  Integer LP;
  Integer LM;
  Integer LRWREQ;  // last RW cell used

  // IW.
  Integer IND;     // (NI) indices NCONT+1..N of the integer and binary variables
  Integer NF_2D;   // value requests for integer derivatives
  Integer IFAILS;  // IFAIL of the gradient arrival that started the derivative phase
  Integer KINT;    // variable whose differences are being formed
  Integer NF_TR;   // value evaluations of the trust-region method
  Integer NGRAD;   // gradient evaluations
  Integer IT;      // iteration counter
  Integer NDZ;     // quadratic subproblems solved
  Integer NDZ2;    // of them second-order corrections
  Integer NODES;   // relaxations that VESK reports
  Integer NUNS;    // consecutive unsuccessful steps
  Integer NPEN;    // penalty-parameter increases
  Integer IRST;    // restart state
  Integer NRESC;   // rescalings of B in the current iteration
  Integer LIWREQ;

  // LW.
  Integer LSTART;  // the start call moved or rounded the start point
  Integer LSOC;    // a second-order-correction point is out
  Integer LDIFF;   // a derivative phase is running
  Integer LDNEW;   // the next gradient arrival starts a derivative phase
  Integer LW5;     // reserved, cleared at each phase start
  Integer LPLUS;   // the evaluation in hand is at x + e_K
  Integer LNOPLS;  // x + e_K lies outside the bounds
  Integer LRST;    // a restart step has been made
  Integer LHDB;    // the next phase copies HD into B's binary diagonal
  Integer LRSTEP;  // the trial point now out is a restart step
  Integer LSCALE;  // continuous variables are scaled
  Integer LW12;    // reserved
  Integer LLWREQ;

  constexpr Integer P(Integer k) const { return P0 + k; }
};

// The layout for M constraints (ME equalities), N variables of which NINT integer and NBIN binary, and
// NONMON past merit values. Defined for every input; the step driver checks the counts before it
// trusts a layout.
constexpr KevroLayout kevroLayout(Integer M, Integer ME, Integer N, Integer NINT, Integer NBIN,
                                  Integer NONMON) {
  using S = Saturating;
  KevroLayout l{};
  const S mme = S(M) + S(ME);
  const S n1 = S(N) + 1;
  const S ni = S(NINT) + S(NBIN);
  const S ncont = S(N) - ni;
  const S lqpu = mme + 2 * n1;
  const S mp = max(S(M), 1);
  const S nmp = max(S(NONMON), 1);
  const S ncp = max(ncont, 1);
  const S nip = max(ni, 1);
  const S mmax = mme + 1;
  const S nmax = n1;
  l.MME = mme.value();
  l.N1 = n1.value();
  l.NI = ni.value();
  l.NCONT = ncont.value();
  l.LQPU = lqpu.value();
  l.MP = mp.value();
  l.NMP = nmp.value();
  l.NCP = ncp.value();
  l.NIP = nip.value();
  l.MMAX = mmax.value();
  l.NMAX = nmax.value();

  // One chain: each block begins where the one before it ends.
  S next = 1;
  auto block = [&next](S length) {
    const S first = next;
    next = next + length;
    return first.value();
  };
  l.SIGMA = block(1);
  l.DELTA = block(1);
  l.TRSTC = block(1);
  l.TRSTI = block(1);
  l.TRSTB = block(1);
  l.QPU = block(lqpu);
  l.D = block(n1);
  l.DLB = block(n1);
  l.DUB = block(n1);
  l.DSAVE = block(n1);
  l.BD = block(n1);
  l.DBD = block(1);
  l.QD = block(1);
  l.GLNEW = block(n1);
  l.GL = block(n1);
  l.DNORM = block(3);
  l.YK = block(n1);
  l.FIT = block(1);
  l.GIT = block(mp);
  l.GSOC = block(mmax);
  l.KKT = block(1);
  l.PHITR = block(1);
  l.PHIIT = block(1);
  l.PRED = block(1);
  l.R = block(1);
  l.SOCR = block(1);
  l.MCVTR = block(1);
  l.MCVSAV = block(1);
  l.MCVIT = block(1);
  l.QPU0 = block(lqpu);
  l.QPU1 = block(lqpu);
  l.XIT = block(S(N));
  l.P0 = block(25);
  l.EPS = block(1);
  l.HIST1 = block(nmp);
  l.HIST2 = block(nmp);
  l.XOPT = block(S(N));
  l.FOPT = block(1);
  l.GOPT = block(mp);
  l.MCVOPT = block(1);
  l.QPUOPT = block(lqpu);
  l.XRST = block(S(N));
  l.DRST = block(S(N));
  l.SX = block(ncp);
  l.SCALE = block(1);
  l.HD = block(nip);
  l.RESERVED = block(mmax + nmax);
  const S differencesEnd = next;
  l.G0 = block(mp);
  l.F0 = block(1);
  l.GP = block(mp);
  l.FP = block(1);
  l.GM = block(mp);
  l.FM = block(1);
  l.L0 = block(1);
  l.LP = block(1);
  l.LM = block(1);
  l.LRWREQ = ((ni.value() > 0 ? next : differencesEnd) - 1).value();

  l.IND = 1;
  S iw = ni + 1;
  auto cell = [](S& at) {
    const S first = at;
    at = at + 1;
    return first.value();
  };
  l.NF_2D = cell(iw);
  l.IFAILS = cell(iw);
  l.KINT = cell(iw);
  l.NF_TR = cell(iw);
  l.NGRAD = cell(iw);
  l.IT = cell(iw);
  l.NDZ = cell(iw);
  l.NDZ2 = cell(iw);
  l.NODES = cell(iw);
  l.NUNS = cell(iw);
  l.NPEN = cell(iw);
  l.IRST = cell(iw);
  l.NRESC = cell(iw);
  l.LIWREQ = (iw - 1).value();

  S lw = 1;
  l.LSTART = cell(lw);
  l.LSOC = cell(lw);
  l.LDIFF = cell(lw);
  l.LDNEW = cell(lw);
  l.LW5 = cell(lw);
  l.LPLUS = cell(lw);
  l.LNOPLS = cell(lw);
  l.LRST = cell(lw);
  l.LHDB = cell(lw);
  l.LRSTEP = cell(lw);
  l.LSCALE = cell(lw);
  l.LW12 = cell(lw);
  l.LLWREQ = (lw - 1).value();
  return l;
}

}  // namespace kevrog
