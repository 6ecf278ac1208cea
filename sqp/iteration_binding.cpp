// The arguments of the iteration, bound by name to the cells of the step driver's layout, and the fixed
// arrays that the iteration hands to the QP solver.
#include "sqp/iteration_args.h"
#include "sqp/step_driver.h"
#include "sqp/step_layout.h"

namespace kevrog {
namespace {

// The QP solver's work arrays and the option array: static storage, allocated once for the life of
// the program and rewritten on every use, so that they carry nothing from one call to the next.
constexpr Integer kLengthRWVESK = 3300000;
constexpr Integer kLengthIWVESK = 1510000;
constexpr Integer kLengthLWVESK = 3100;
constexpr Integer kLengthIOPTNS = 20;
// The records take the lengths by address, and these objects live as long as the program, so the
// pointers stay valid after the functions below have returned.
const Integer LRWVESK = kLengthRWVESK;
const Integer LIWVESK = kLengthIWVESK;
const Integer LLWVESK = kLengthLWVESK;
// There is one set for the whole program: every record built below points at these same arrays, so
// only one iteration may work in them at a time.
Real RWVESK[kLengthRWVESK];
Integer IWVESK[kLengthIWVESK];
Logical LWVESK[kLengthLWVESK];
Integer IOPTNS[kLengthIOPTNS];

}  // namespace

VeskFixedArrays veskFixedArrays() {
  VeskFixedArrays v{};
  v.RW = RWVESK;
  v.IW = IWVESK;
  v.LW = LWVESK;
  v.IOPTNS = IOPTNS;
  v.LRW = &LRWVESK;
  v.LIW = &LIWVESK;
  v.LLW = &LLWVESK;
  return v;
}

// Only addresses are collected here and no cell is read. The values behind them must be in place
// before kevro1 runs, because its context dereferences the members on entry, and d, RW, IW and LW
// must outlive the use of the returned record.
IterationArgs bindIteration(const KevroLayout& l, const DriverArguments& p, DriverLocals& d, Real* RW,
                            Integer* IW, Logical* LW) {
  // Layout positions count from 1, as in the 1-based vectors: position 1 is RW itself and position
  // 11 is RW + 10.
  auto rw = [RW](Integer at) { return RW + (at - 1); };
  auto iw = [IW](Integer at) { return IW + (at - 1); };
  auto lw = [LW](Integer at) { return LW + (at - 1); };
  // Every member starts as null, so one that is not assigned below stays null and allBound returns
  // false for the record.
  IterationArgs a;
  a.M = p.M;
  a.ME = p.ME;
  a.MME = &d.MME;
  a.MMAX = p.MMAX;
  a.N = p.N;
  a.N1 = &d.N1;
  a.NMAX = p.NMAX;
  a.LQPU = &d.LQPU;
  a.X = p.X;
  a.F = p.F;
  a.G = p.G;
  a.DF = p.DF;
  a.DG = p.DG;
  a.SIGMA = rw(l.SIGMA);
  a.DELTA = rw(l.DELTA);
  a.TRSTC = rw(l.TRSTC);
  a.TRSTI = rw(l.TRSTI);
  a.TRSTB = rw(l.TRSTB);
  a.QPU = rw(l.QPU);
  a.XL = p.XL;
  a.XU = p.XU;
  a.NCONT = &d.NCONT;
  a.NINT = p.NINT;
  a.NBIN = p.NBIN;
  a.IND = iw(l.IND);
  a.B = p.B;
  a.ACC = p.ACC;
  a.ACCQP = p.ACCQP;
  a.ACCQP_EPS = p.ACCQP;
  a.MAXIT = p.MAXIT;
  a.MAXPEN = p.MAXPEN;
  a.MAXUND = p.MAXUND;
  a.NODES = iw(l.NODES);
  a.IPRINT = p.IPRINT;
  a.IOUT = p.IOUT;
  a.IFAIL = p.IFAIL;
  a.NF_TR = iw(l.NF_TR);
  a.NGRAD = iw(l.NGRAD);
  a.IT = iw(l.IT);
  a.NDZ = iw(l.NDZ);
  a.NDZ2 = iw(l.NDZ2);
  a.NUNS = iw(l.NUNS);
  a.NPEN = iw(l.NPEN);
  a.D = rw(l.D);
  a.DLB = rw(l.DLB);
  a.DUB = rw(l.DUB);
  a.DSAVE = rw(l.DSAVE);
  a.BD = rw(l.BD);
  a.DBD = rw(l.DBD);
  a.QD = rw(l.QD);
  a.GLNEW = rw(l.GLNEW);
  a.GL = rw(l.GL);
  // The three norms are neighbouring cells: with l.DNORM = 40 they are RW + 39, RW + 40 and RW +
  // 41.
  a.DNORM1 = rw(l.DNORM);
  a.DNORM2 = rw(l.DNORM + 1);
  a.DNORM3 = rw(l.DNORM + 2);
  a.YK = rw(l.YK);
  a.FIT = rw(l.FIT);
  a.GIT = rw(l.GIT);
  a.GSOC = rw(l.GSOC);
  a.KKT = rw(l.KKT);
  a.PHITR = rw(l.PHITR);
  a.PHIIT = rw(l.PHIIT);
  a.PRED = rw(l.PRED);
  a.R = rw(l.R);
  a.SOCR = rw(l.SOCR);
  a.MCVTR = rw(l.MCVTR);
  a.MCVSAV = rw(l.MCVSAV);
  a.MCVIT = rw(l.MCVIT);
  a.QPU0 = rw(l.QPU0);
  a.QPU1 = rw(l.QPU1);
  a.XIT = rw(l.XIT);
  a.EPS = rw(l.EPS);
  // P0 and P1 change during a solve: startOfSolve stores SIGMA and DELTA in them and
  // startOfIteration reads them back, possibly in a later call, so RW must be kept between calls.
  a.P0 = rw(l.P(0));
  a.P1 = rw(l.P(1));
  a.P2 = rw(l.P(2));
  a.P3 = rw(l.P(3));
  a.P4 = rw(l.P(4));
  a.P5 = rw(l.P(5));
  a.P6 = rw(l.P(6));
  a.P7 = rw(l.P(7));
  a.P8 = rw(l.P(8));
  a.P9 = rw(l.P(9));
  a.P10 = rw(l.P(10));
  a.P11 = rw(l.P(11));
  a.P12 = rw(l.P(12));
  a.P13 = rw(l.P(13));
  a.P14 = rw(l.P(14));
  a.P15 = rw(l.P(15));
  a.P16 = rw(l.P(16));
  a.P17 = rw(l.P(17));
  a.P18 = rw(l.P(18));
  a.P19 = rw(l.P(19));
  a.P20 = rw(l.P(20));
  a.P21 = rw(l.P(21));
  a.P22 = rw(l.P(22));
  a.P23 = rw(l.P(23));
  a.P24 = rw(l.P(24));
  a.LSOC = lw(l.LSOC);
  // These are the objects that veskFixedArrays hands out too, so each length belongs to its array
  // on both routes.
  a.RWVESK = RWVESK;
  a.LRWVESK = &LRWVESK;
  a.IWVESK = IWVESK;
  a.LIWVESK = &LIWVESK;
  a.LWVESK = LWVESK;
  a.LLWVESK = &LLWVESK;
  a.HIST1 = rw(l.HIST1);
  a.HIST2 = rw(l.HIST2);
  // PHI and MCV are cells of d, not of RW; what has to last is copied, as startOfSolve does with
  // MCV into MCVTR and MCVIT.
  a.PHI = &d.PHI;
  a.MCV = &d.MCV;
  a.LRST = lw(l.LRST);
  a.LRSTEP = lw(l.LRSTEP);
  a.LSCALE = lw(l.LSCALE);
  a.IRST = iw(l.IRST);
  a.XRST = rw(l.XRST);
  a.DRST = rw(l.DRST);
  a.SCALE = rw(l.SCALE);
  a.MCVOPT = rw(l.MCVOPT);
  a.NI = &d.NI;
  a.HD = rw(l.HD);
  a.NRESC = iw(l.NRESC);
  a.NONMON = p.NONMON;
  a.RESOPT = p.RESOPT;
  a.IOPTNS = IOPTNS;
  return a;
}

}  // namespace kevrog
