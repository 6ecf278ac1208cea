// The step driver kevro0: one reverse-communication step of KEVRO.
//
// A start call checks the sizes and lengths, sets the constants and the machine precision, raises too
// small tolerances, decides on the scaling of the continuous variables, records the start point as the
// best point, applies the start mode, rounds the integer bounds and moves the start point into the
// bounds. Every call then works in scaled coordinates: it keeps the best point, runs the derivative
// phase of the integer variables and the iteration, and returns X in the caller's units. When the
// iteration ends it hands back the best point with its values and multipliers.
#include "sqp/step_driver.h"

#include <cmath>

#include "common/machine_precision.h"
#include "common/nearest.h"
#include "common/saturating.h"
#include "common/views.h"
#include "miqp/vesk_options.h"
#include "sqp/kevro.h"
#include "sqp/kevro_messages.h"
#include "sqp/method_constants.h"

namespace kevrog {
namespace {

// The QP solver's options as this solver always sets them.
void setVeskOptions(Integer NI, Integer MAXNDS) {
  vesk::OptionArray options(veskFixedArrays().IOPTNS);
  options.branchingRule() = vesk::kBranchMostFractional;
  options.searchStrategy() = vesk::kSearchBothChildrenEstimated;
  options.nodeCapacity() = NI > 0 ? MAXNDS : 0;
  options.freshStartPeriod() = 1000;
  options.childEstimateState() = vesk::kEstimatesOn;
  options.childOrderState() = vesk::kChildOrderOff;
}

// Counts that cannot describe a problem: checked before any of them is combined, and with sums that
// cannot wrap.
bool dimensionsValid(Integer M, Integer ME, Integer MMAX, Integer N, Integer NINT, Integer NBIN, Integer NMAX,
                     Integer MNN) {
  if (M < 0 || ME < 0 || N < 0 || NINT < 0 || NBIN < 0 || ME > M) return false;
  using S = Saturating;
  if ((S(NINT) + S(NBIN)).value() > N) return false;
  if (NMAX < (S(N) + 1).value() || MMAX < (S(M) + S(ME)).value()) return false;
  return MNN == (S(M) + 2 * S(N)).value();
}

// A maximum that a value which is not a number wins, so that a NaN constraint value shows as a
// violation that no test passes.
Real violationMax(Real current, Real value) {
  return (value > current || value != value) && current == current ? value : current;
}

// The state of one call: the layout and views of the caller's arrays.
struct Driver {
  Driver(const KevroLayout& layout, Integer m, Integer me, Integer n, Real* X, Real& f, Real* G, Real* df,
         Real* DG, Real* XL, Real* XU, Real* RW, Integer LRW, Integer* IW, Integer LIW, Logical* LW,
         Integer LLW)
      : l(layout),
        M(m),
        ME(me),
        N(n),
        NCONT(layout.NCONT),
        NI(layout.NI),
        rw(RW, LRW),
        iw(IW, LIW),
        lw(LW, LLW),
        x(X, layout.NMAX),
        g(G, layout.MMAX),
        xl(XL, layout.NMAX),
        xu(XU, layout.NMAX),
        dg(DG, layout.MMAX, layout.NMAX),
        DF(df),
        F(f) {}

  const KevroLayout& l;
  Integer M, ME, N, NCONT, NI;
  Vec1<Real> rw;
  Vec1<Integer> iw;
  Vec1<Logical> lw;
  Vec1<Real> x, g, xl, xu;
  Mat1<Real> dg;
  Real* DF;
  Real& F;

  Real& cell(Integer at) const { return rw(at); }
  Vec1<Real> block(Integer at) const { return rw.from(at); }
  bool flag(Integer at) const { return isTrue(lw(at)); }
  void setFlag(Integer at, bool value) const { lw(at) = toLogical(value); }

  // Maximum constraint violation of the values in G.
  Real violation() const {
    Real mcv = 0.0;
    for (Integer j = 1; j <= M; ++j) mcv = violationMax(mcv, j <= ME ? std::fabs(g(j)) : -g(j));
    return mcv;
  }
  Real merit(Real mcv) const { return M == 0 ? F : F + cell(l.SIGMA) * mcv; }

  // Continuous variables in scaled coordinates z = (x - XL)/SX, and back. A fixed variable (SX = 0)
  // has z = 0 and stays at its bound.
  void scaleIn(bool derivatives) const {
    if (!flag(l.LSCALE)) return;
    const Vec1<Real> sx = block(l.SX);
    for (Integer i = 1; i <= NCONT; ++i) x(i) = sx(i) != 0.0 ? (x(i) - xl(i)) / sx(i) : 0.0;
    if (!derivatives) return;
    for (Integer i = 1; i <= NCONT; ++i) {
      DF[i - 1] *= sx(i);
      for (Integer j = 1; j <= M; ++j) dg(j, i) *= sx(i);
    }
  }
  // X in the caller's units, from the scaled coordinates z. A coordinate in [0, SCALE] maps into
  // [XL, XU], and a step to a bound lands on it, but the rounding of SX*z + XL or of x + (XL - x) may
  // leave a continuous component an ulp beyond its bound, which a point handed to the caller must not.
  void toCallersUnits(Vec1<Real> z) const {
    const bool scaled = flag(l.LSCALE);
    const Vec1<Real> sx = block(l.SX);
    for (Integer i = 1; i <= NCONT; ++i) {
      Real v = scaled ? sx(i) * z(i) + xl(i) : z(i);
      if (xl(i) <= xu(i)) {
        if (v < xl(i)) v = xl(i);
        if (v > xu(i)) v = xu(i);
      }
      x(i) = v;
    }
  }

  // The best point so far is replaced by the point in X, F, G when the start point was corrected (it
  // is always taken), when it lowers a violation above ACC, or when both are feasible within ACC and
  // it lowers F. A point whose F or violation is not a number is never taken, and a best point with
  // such values gives way to any point that has numbers.
  void keepBestPoint(Real mcv, Real ACC) const {
    Real& FOPT = cell(l.FOPT);
    Real& MCVOPT = cell(l.MCVOPT);
    const bool numbers = F == F && mcv == mcv;
    const bool bestHasNumbers = FOPT == FOPT && MCVOPT == MCVOPT;
    const bool lowerViolation = MCVOPT > ACC && mcv < MCVOPT;
    const bool bothFeasible = MCVOPT <= ACC && mcv <= ACC;
    const bool take =
        flag(l.LSTART) || (numbers && (!bestHasNumbers || lowerViolation || (bothFeasible && F < FOPT)));
    if (!take) return;
    if (flag(l.LRST) && numbers && (!bestHasNumbers || lowerViolation || (bothFeasible && FOPT - F > ACC)))
      iw(l.IRST) = 0;
    FOPT = F;
    MCVOPT = mcv;
    for (Integer j = 1; j <= M; ++j) block(l.GOPT)(j) = g(j);
    for (Integer i = 1; i <= N; ++i) block(l.XOPT)(i) = x(i);
    for (Integer k = 1; k <= l.LQPU; ++k) block(l.QPUOPT)(k) = block(l.QPU)(k);
  }
};

// Decides whether the continuous variables are scaled, and sets SCALE and SX. Scaling needs
// continuous and integer variables and a largest continuous range above EPS; a range that is infinite
// or not a number switches it off, because no power of ten brings it to the scaled box.
void decideScaling(const Driver& d, Real EPS) {
  Real R = 0.0;
  bool finite = true;
  for (Integer i = 1; i <= d.NCONT; ++i) {
    const Real range = d.xu(i) - d.xl(i);
    if (!std::isfinite(range))
      finite = false;
    else if (range > R)
      R = range;
  }
  const bool scaled = d.NCONT > 0 && d.NI > 0 && finite && R > EPS;
  Real SCALE = 1.0;
  if (scaled) {
    // The smallest 10^k, k >= 1, with R/10^k <= 1000; R is finite, so k stays below 310.
    Integer k = 1;
    SCALE = 10.0;
    while (!(R / SCALE <= 1000.0)) SCALE = std::pow(10.0, static_cast<Real>(++k));
  }
  d.setFlag(d.l.LSCALE, scaled);
  d.cell(d.l.SCALE) = SCALE;
  const Vec1<Real> sx = d.block(d.l.SX);
  for (Integer i = 1; i <= d.l.NCP; ++i) sx(i) = 1.0;
  if (scaled)
    for (Integer i = 1; i <= d.NCONT; ++i) sx(i) = (d.xu(i) - d.xl(i)) / SCALE;
}

// A start component that is not a number becomes the point of [XL, XU] nearest to 0; an infinite one
// is moved onto its bound like any other, and onto that point when the bound is infinite too.
Real finiteStart(Real x, Real lower, Real upper) {
  auto clamped = [lower, upper](Real v) {
    if (lower > v) v = lower;
    if (v > upper) v = upper;
    return v;
  };
  Real v = clamped(x != x ? 0.0 : x);
  if (!std::isfinite(v)) v = clamped(0.0);
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace

Real machinePrecision() {
  return 2 * halvedUntilAbsorbed(1.0e-6);
}

void kevro0(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N, const Integer& NINT,
            const Integer& NBIN, const Integer& NMAX, const Integer& MNN, Real* X, Real& F, Real* G, Real* DF,
            Real* DG, Real* U, Real* XL, Real* XU, Real* B, Real& ACC, Real& ACCQP, const Integer& MAXIT,
            const Integer& MAXPEN, const Integer& MAXUND, const Logical& RESOPT, const Integer& NONMON,
            const Integer& MAXNDS, const Integer& IPRINT, const Integer& MODE, const Integer& IOUT,
            Integer& IFAIL, Real* RW, const Integer& LRW, Integer* IW, const Integer& LIW, Logical* LW,
            const Integer& LLW) {
  const Integer NIall = (Saturating(NINT) + Saturating(NBIN)).value();
  setVeskOptions(NIall, MAXNDS);
  const bool startCall = IFAIL == kStartSolve;

  // Dimension and length checks of a start call, each ending it with its line.
  if (startCall && !dimensionsValid(M, ME, MMAX, N, NINT, NBIN, NMAX, MNN)) {
    failWith(IFAIL, IPRINT != 0 ? IOUT : kNoUnit, KevroMessage::wrongDimensions);
    return;
  }
  const KevroLayout l = kevroLayout(M, ME, N, NINT, NBIN, NONMON);
  if (startCall) {
    auto lengthFails = [&](Integer length, Integer required, KevroMessage id) {
      if (length >= required) return false;
      failWith(IFAIL, IPRINT != 0 ? IOUT : kNoUnit, id, {required});
      return true;
    };
    if (lengthFails(LIW, l.LIWREQ, KevroMessage::integerWorkTooShort)) return;
    if (lengthFails(LLW, l.LLWREQ, KevroMessage::logicalWorkTooShort)) return;
    if (lengthFails(LRW, l.LRWREQ, KevroMessage::realWorkTooShort)) return;
  }

  const Integer NI = l.NI, NCONT = l.NCONT, MME = l.MME, N1 = l.N1, LQPU = l.LQPU;
  const Driver d(l, M, ME, N, X, F, G, DF, DG, XL, XU, RW, LRW, IW, LIW, LW, LLW);
  Real& EPS = d.cell(l.EPS);

  if (startCall) {
    for (const MethodConstant& c : kMethodConstants) d.cell(l.P(c.index)) = c.value;
    EPS = machinePrecision();
    // Tolerances not above the machine precision are raised; one that is not a number is raised too.
    if (!(ACC > EPS)) ACC = kToleranceFactor * EPS;
    if (!(ACCQP > EPS)) ACCQP = kToleranceFactor * EPS;
    if (IPRINT != 0)
      writeBanner(IOUT, MODE, ACC, ACCQP, MAXIT, MAXPEN, MAXUND, RESOPT, NONMON, NI > 0 ? MAXNDS : 0, IPRINT,
                  NCONT, NINT, NBIN, M, ME);
    if (IPRINT == 2) writeLegend(IOUT, N, NI);
    d.setFlag(l.LHDB, true);
    d.setFlag(l.LRST, false);
    d.iw(l.IRST) = 0;

    decideScaling(d, EPS);

    // The start point is the first best point.
    d.cell(l.FOPT) = F;
    d.cell(l.MCVOPT) = d.violation();
    for (Integer j = 1; j <= M; ++j) d.block(l.GOPT)(j) = d.g(j);
    const Vec1<Real> xopt = d.block(l.XOPT), sx = d.block(l.SX);
    for (Integer i = 1; i <= N; ++i) xopt(i) = d.x(i);
    if (d.flag(l.LSCALE))
      for (Integer i = 1; i <= NCONT; ++i) xopt(i) = sx(i) != 0.0 ? (d.x(i) - d.xl(i)) / sx(i) : 0.0;
    for (Integer k = 1; k <= LQPU; ++k) d.block(l.QPUOPT)(k) = 0.0;

    // Start mode: the matrix B, the multipliers and RW(1..5).
    const Vec1<Real> qpu = d.block(l.QPU), qpu0 = d.block(l.QPU0);
    const bool warm = MODE == 2 || MODE == 3 || MODE >= 6;
    if (!warm) {
      Mat1<Real> b(B, NMAX, N1);
      for (Integer k = 1; k <= N1; ++k)
        for (Integer i = 1; i <= N1; ++i) b(i, k) = i == k ? 1.0 : 0.0;
      b(N1, N1) = ACC;
      for (Integer k = 1; k <= LQPU; ++k) qpu(k) = qpu0(k) = 0.0;
    } else {
      const Vec1<const Real> u(U, M + 2 * N);
      Integer k = 0;
      for (Integer j = 1; j <= M; ++j) qpu(++k) = u(j);
      for (Integer j = 1; j <= ME; ++j) qpu(++k) = 0.0;
      for (Integer i = 1; i <= N; ++i) qpu(++k) = u(M + i);
      qpu(++k) = 0.0;
      for (Integer i = 1; i <= N; ++i) qpu(++k) = u(M + N + i);
      qpu(++k) = 0.0;
    }
    if (MODE == 0) {
      d.cell(l.SIGMA) = kDefaultSigma;
      d.cell(l.DELTA) = kDefaultDelta;
      d.cell(l.TRSTC) = kDefaultTrustContinuous;
      d.cell(l.TRSTI) = kDefaultTrustInteger;
      d.cell(l.TRSTB) = kDefaultTrustBinary;
    }
    d.iw(l.NF_TR) = 1;
    d.iw(l.NGRAD) = 1;

    // Integer bounds rounded, binary bounds 0 and 1.
    for (Integer i = NCONT + 1; i <= NCONT + NINT; ++i) {
      d.xl(i) = nearestWhole(d.xl(i));
      d.xu(i) = nearestWhole(d.xu(i));
    }
    for (Integer i = NCONT + NINT + 1; i <= N; ++i) {
      d.xl(i) = 0.0;
      d.xu(i) = 1.0;
    }

    // The start point moved into the bounds and rounded.
    bool changed = false;
    for (Integer i = 1; i <= N; ++i) {
      const Real start = d.x(i);
      Real v = finiteStart(start, d.xl(i), d.xu(i));
      if (d.xl(i) > v) v = d.xl(i);
      if (v > d.xu(i)) v = d.xu(i);
      if (!(v == start)) changed = true;
      d.x(i) = v;
    }
    d.iw(l.NF_2D) = 0;
    d.setFlag(l.LDIFF, false);
    d.setFlag(l.LDNEW, NI > 0);
    d.iw(l.KINT) = NCONT + 1;
    for (Integer k = NCONT + 1; k <= N; ++k) {
      const Real r = nearestWhole(d.x(k));
      if (std::fabs(r - d.x(k)) > EPS) changed = true;
      d.x(k) = r > d.xu(k) + EPS ? r - 1 : r < d.xl(k) - EPS ? r + 1 : r;
      d.iw(l.IND + (k - NCONT) - 1) = k;
    }
    d.setFlag(l.LSTART, changed);
    if (changed) {
      writeMessage(IPRINT != 0 ? IOUT : kNoUnit, KevroMessage::startPointWarning);
      IFAIL = kValueRequest;
      d.iw(l.NF_TR) = 2;
      return;
    }
  }

  // Every call: scaled coordinates, the values of this point, the best point.
  const bool freshDerivatives = IFAIL == kStartSolve || IFAIL == kGradientRequest;
  const bool freshValues = IFAIL == kStartSolve || IFAIL == kValueRequest;
  d.scaleIn(freshDerivatives);
  DriverLocals locals{};
  locals.MME = MME;
  locals.N1 = N1;
  locals.LQPU = LQPU;
  locals.NCONT = NCONT;
  locals.NI = NI;
  locals.MCV = d.violation();
  locals.PHI = d.merit(locals.MCV);
  if (freshValues) d.keepBestPoint(locals.MCV, ACC);

  if (d.flag(l.LSTART)) {
    if (IFAIL == kValueRequest) {
      // The values at the corrected start point are in; its gradients come next.
      IFAIL = kGradientRequest;
      d.iw(l.NGRAD) = 2;
      d.toCallersUnits(d.x);
      return;
    }
    d.setFlag(l.LSTART, false);
    IFAIL = kStartSolve;
  }

  if (NI > 0) {
    if (!d.flag(l.LDIFF) && (IFAIL == kStartSolve || IFAIL == kGradientRequest)) {
      d.setFlag(l.LDIFF, true);
      d.iw(l.IFAILS) = IFAIL;
    }
    if (d.flag(l.LDIFF)) {
      kevro2(M, ME, MME, MMAX, N, N1, NMAX, X, F, G, DF, DG, XL, XU, B, EPS, d.iw(l.KINT),
             d.block(l.G0).data(), d.cell(l.F0), d.block(l.GP).data(), d.cell(l.FP), d.block(l.GM).data(),
             d.cell(l.FM), d.lw(l.LDIFF), d.lw(l.LDNEW), d.lw(l.LW5), d.lw(l.LPLUS), d.lw(l.LNOPLS), ACC,
             d.lw(l.LHDB), NCONT, d.block(l.QPU0).data(), d.cell(l.L0), d.cell(l.LP), d.cell(l.LM),
             d.block(l.HD).data(), NINT, d.block(l.GLNEW).data());
      if (d.flag(l.LDIFF)) {
        IFAIL = kValueRequest;
        d.iw(l.NF_2D) += 1;
        d.toCallersUnits(d.x);
        return;
      }
      IFAIL = d.iw(l.IFAILS);
      d.iw(l.KINT) = NCONT + 1;
      d.setFlag(l.LDNEW, true);
      d.setFlag(l.LHDB, false);
      locals.MCV = d.violation();
      locals.PHI = d.merit(locals.MCV);
    }
  }

  DriverArguments args{};
  args.M = &M;
  args.ME = &ME;
  args.MMAX = &MMAX;
  args.N = &N;
  args.NINT = &NINT;
  args.NBIN = &NBIN;
  args.NMAX = &NMAX;
  args.X = X;
  args.F = &F;
  args.G = G;
  args.DF = DF;
  args.DG = DG;
  args.XL = XL;
  args.XU = XU;
  args.B = B;
  args.ACC = &ACC;
  args.ACCQP = &ACCQP;
  args.MAXIT = &MAXIT;
  args.MAXPEN = &MAXPEN;
  args.MAXUND = &MAXUND;
  args.RESOPT = &RESOPT;
  args.NONMON = &NONMON;
  args.IPRINT = &IPRINT;
  args.IOUT = &IOUT;
  args.IFAIL = &IFAIL;
  kevro1(bindIteration(l, args, locals, RW, IW, LW));
  if (IFAIL < 0) {
    d.toCallersUnits(d.x);
    return;
  }

  // The solve has ended: the best point, its values and its multipliers.
  const Vec1<Real> xopt = d.block(l.XOPT), qpuopt = d.block(l.QPUOPT);
  for (Integer i = 1; i <= N; ++i) d.x(i) = xopt(i);
  d.toCallersUnits(xopt);
  F = d.cell(l.FOPT);
  for (Integer j = 1; j <= M; ++j) d.g(j) = d.block(l.GOPT)(j);
  const Vec1<Real> u(U, M + 2 * N);
  for (Integer j = 1; j <= M; ++j) u(j) = j <= ME ? qpuopt(j) - qpuopt(M + j) : qpuopt(j);
  for (Integer i = 1; i <= N; ++i) {
    u(M + i) = qpuopt(MME + i);
    u(M + N + i) = qpuopt(MME + N1 + i);
  }

  // A regular end is a success only at a best point with numbers that lies within its bounds
  // (inconsistent bounds, or values that are not numbers, leave none).
  if (IFAIL == 0) {
    bool sound = std::isfinite(F) && std::isfinite(d.cell(l.MCVOPT));
    for (Integer i = 1; i <= N && sound; ++i) {
      const Real lower = d.xl(i), upper = d.xu(i);
      const Real tl = ACC * (1.0 + std::fabs(lower)), tu = ACC * (1.0 + std::fabs(upper));
      sound = d.x(i) >= lower - tl && d.x(i) <= upper + tu;
    }
    if (!sound) failWith(IFAIL, IPRINT > 0 ? IOUT : kNoUnit, KevroMessage::infeasibleEnd);
  }
  if (IPRINT != 0) writeFinalAnalysis(IOUT, l, M, N, X, F, G, U, XL, XU, IW, IFAIL);
}

KevroContinuation kevroContinuation(Integer M, Integer ME, Integer N, Integer NINT, Integer NBIN,
                                    Integer NONMON, Integer LRW, const Integer* IW, Integer LIW,
                                    Integer LLW) {
  using S = Saturating;
  const Integer MMAX = (S(M) + S(ME) + 1).value();
  const Integer NMAX = (S(N) + 1).value();
  const Integer MNN = (S(M) + 2 * S(N)).value();
  if (!dimensionsValid(M, ME, MMAX, N, NINT, NBIN, NMAX, MNN)) return KevroContinuation::wrongDimensions;
  const KevroLayout l = kevroLayout(M, ME, N, NINT, NBIN, NONMON);
  if (LIW < l.LIWREQ) return KevroContinuation::integerWorkTooShort;
  if (LLW < l.LLWREQ) return KevroContinuation::logicalWorkTooShort;
  if (LRW < l.LRWREQ) return KevroContinuation::realWorkTooShort;
  if (l.NI == 0) return KevroContinuation::sound;
  // The list of integer variables, written once by the start call, and the variable of the derivative
  // phase, which lies among them between calls, are the cells of IW that are read as indices.
  const Vec1<const Integer> iw(IW, LIW);
  for (Integer i = 1; i <= l.NI; ++i)
    if (iw(l.IND + i - 1) != l.NCONT + i) return KevroContinuation::foreignIntegerState;
  if (iw(l.KINT) <= l.NCONT || iw(l.KINT) > N) return KevroContinuation::foreignIntegerState;
  return KevroContinuation::sound;
}

}  // namespace kevrog
