// The entry of the mixed-integer QP solver: input and work-length checks, the partition of the work
// arrays, the tolerances raised to the machine precision, one factorisation of the Hessian, then the
// dense QP solver (no integer variables) or the branch-and-bound driver.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "bnb/holva.h"
#include "common/machine_precision.h"
#include "common/saturating.h"
#include "common/views.h"
#include "miqp/vesk.h"
#include "miqp/vesk_layout.h"
#include "miqp/vesk_messages.h"
#include "miqp/veskt1.h"
#include "qp/dz.h"

namespace kevrog {
namespace {

// The first input check that fails, if any.
bool inputFails(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N,
                const Integer& NMAX, const Integer& MNN, const Integer& NI, const Integer* IND,
                const Real* XL, const Real* XU, const vesk::OptionArray& options, const Integer& IOUT,
                const Integer& IPRINT, VeskMessage& failure) {
  if (M < 0 || ME < 0 || M < ME || MMAX < M) {
    failure = VeskMessage::wrongConstraintCounts;
  } else if (N < 0 || NMAX < N) {
    failure = VeskMessage::wrongVariableCounts;
  } else if (NI < 0 || NI > NMAX || NI > N) {
    failure = VeskMessage::wrongIntegerCount;
  } else if (MNN <= 0 || MNN < (Saturating(M) + Saturating(2) * N).value()) {
    failure = VeskMessage::wrongMultiplierLength;
  } else if (options.branchingRule() != vesk::kBranchMostFractional &&
             options.branchingRule() != vesk::kBranchLeastFractional) {
    failure = VeskMessage::wrongBranchingRule;
  } else if (options.searchStrategy() < vesk::kSearchBothChildrenEstimated ||
             options.searchStrategy() > vesk::kSearchChildOrderByRounding) {
    failure = VeskMessage::wrongSearchStrategy;
  } else if (IOUT < 1 || IPRINT < 0 || IPRINT > 3) {
    failure = VeskMessage::wrongOutput;
  } else if (std::any_of(IND, IND + NI, [&N](Integer k) { return k < 1 || k > N; })) {
    failure = VeskMessage::wrongIntegerIndex;
  } else {
    const Vec1<const Real> xl(XL, N), xu(XU, N);
    for (Integer i = 1; i <= N; ++i) {
      // A bound that is not a number orders with nothing: it fails this check as well.
      if (!(xl(i) <= xu(i))) {
        failure = VeskMessage::lowerAboveUpper;
        return true;
      }
    }
    return false;
  }
  return true;
}

// A tolerance that no raising can make sensible: an infinite TOL or EPS, and with integer variables an
// integrality tolerance of 0.5 or more, under which every value would count as whole.
bool toleranceFails(const Integer& NI, const Real& TOL, const Real& EPS, VeskMessage& failure) {
  constexpr Real kInfinity = std::numeric_limits<Real>::infinity();
  constexpr Real kWidestIntegralityTolerance = 0.5;
  if (TOL == kInfinity || (NI > 0 && TOL >= kWidestIntegralityTolerance)) {
    failure = VeskMessage::wrongTolerance;
  } else if (EPS == kInfinity) {
    failure = VeskMessage::wrongAccuracy;
  } else {
    return false;
  }
  return true;
}

// Some integer variable has no whole number within TOL of its range, so that no relaxation point in its
// bounds can ever pass the engine's integrality test.
bool integerRangeEmpty(const Vec1<const Integer>& ind, const Vec1<Real>& xl, const Vec1<Real>& xu, Real TOL) {
  constexpr Real kInfinity = std::numeric_limits<Real>::infinity();
  for (Integer i = 1; i <= ind.extent(); ++i) {
    const Real lo = xl(ind(i)), hi = xu(ind(i));
    if (lo == kInfinity || hi == -kInfinity) return true;
    if (lo == -kInfinity || hi == kInfinity) continue;
    if (!(std::ceil(lo - TOL) <= hi + TOL)) return true;
  }
  return false;
}

// The machine precision: e halved from 1e-3 while 1 + e > 1; 2e is the least tolerance.
Real leastTolerance() {
  return 2.0 * halvedUntilAbsorbed(1e-3);
}

}  // namespace

void veskhv(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N, const Integer& NMAX,
            const Integer& MNN, const Integer& NI, const Integer* IND, Real* G, const Real* D, const Real* A,
            const Real* B, Real* XL, Real* XU, Real* X, Real* U, Real& F, Real& TOL, Real& EPS,
            Integer* IOTPNS, const Integer& IOUT, Integer& IFAIL, Integer& IPRINT, Real* RW,
            const Integer& LRW, Integer* IW, const Integer& LIW, Logical* LW, const Integer& LLW) {
  veskhvMeasured(M, ME, MMAX, N, NMAX, MNN, NI, IND, G, D, A, B, XL, XU, X, U, F, TOL, EPS, IOTPNS, IOUT,
                 IFAIL, IPRINT, RW, LRW, IW, LIW, LW, LLW, nullptr);
}

void veskhvMeasured(const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N,
                    const Integer& NMAX, const Integer& MNN, const Integer& NI, const Integer* IND, Real* G,
                    const Real* D, const Real* A, const Real* B, Real* XL, Real* XU, Real* X, Real* U,
                    Real& F, Real& TOL, Real& EPS, Integer* IOTPNS, const Integer& IOUT, Integer& IFAIL,
                    Integer& IPRINT, Real* RW, const Integer& LRW, Integer* IW, const Integer& LIW,
                    Logical* LW, const Integer& LLW, SearchWork* work) {
  // The driver works on copies; they go back to the caller only after the checks have passed.
  std::array<Integer, vesk::kOptionCount> copies{};
  std::copy(IOTPNS, IOTPNS + vesk::kOptionCount, copies.begin());
  const vesk::OptionArray options(copies.data());

  // The checks' lines are written only when the caller prints.
  const Integer messageUnit = IPRINT > 0 ? IOUT : kNoUnit;
  VeskMessage failure = VeskMessage::wrongConstraintCounts;
  if (inputFails(M, ME, MMAX, N, NMAX, MNN, NI, IND, XL, XU, options, IOUT, IPRINT, failure)) {
    failWith(IFAIL, messageUnit, failure);
    return;
  }
  const VeskLayout l = veskLayout(M, MMAX, N, NMAX, MNN, NI, options.nodeCapacity());
  const Integer lengths[3] = {LRW, LIW, LLW};
  const Integer needed[3] = {l.LRWMIN, l.LIWMIN, l.LLWMIN};
  const VeskMessage shortArray[3] = {VeskMessage::realWorkTooShort, VeskMessage::integerWorkTooShort,
                                     VeskMessage::logicalWorkTooShort};
  for (int k = 0; k < 3; ++k) {
    if (lengths[k] < needed[k]) {
      failWith(IFAIL, messageUnit, shortArray[k], {needed[k]});
      return;
    }
  }
  if (toleranceFails(NI, TOL, EPS, failure)) {
    failWith(IFAIL, messageUnit, failure);
    return;
  }

  const Vec1<Real> rw(RW, LRW);
  const Vec1<Integer> iw(IW, LIW);
  const Vec1<const Integer> ind(IND, NI);
  const Vec1<Real> xl(XL, N), xu(XU, N);
  const Vec1<Real> xlSaved = rw.from(l.P_XLSAVE), xuSaved = rw.from(l.P_XUSAVE);
  for (Integer i = 1; i <= NI; ++i) {
    xlSaved(i) = xl(ind(i));
    xuSaved(i) = xu(ind(i));
  }

  IFAIL = kVeskSuccess;
  const Real EPSM = leastTolerance();
  // A tolerance that is not a number is raised like one that is too small.
  if (!(TOL > EPSM)) TOL = EPSM;
  if (!(EPS > EPSM)) EPS = EPSM;

  if (integerRangeEmpty(ind, xl, xu, TOL)) {
    // No search can find an integral point: "no integral feasible point" at once, with the results of
    // a search that solved nothing.
    IFAIL = bnb::kNoIntegralPoint;
    vesk::relaxationsSolvedCell(IW) = 0;
    vesk::largestNextNodeIndexCell(IW) = 0;
    vesk::leastRelaxationValueCell(RW) = 0.0;
    std::copy(copies.begin(), copies.end(), IOTPNS);
    return;
  }

  // The scratch is handed over with the length that its block really has, which always passes the
  // factorisation's length test.
  cholky(N, NMAX, G, rw.at(l.P_R), TOL, IFAIL, rw.at(l.P_NODE), l.LCHOLKY);

  Real kept = F;
  if (NI == 0) {
    const Integer MODE = 0;
    dz(M, ME, MMAX, N, NMAX, MNN, rw.at(l.P_R), D, A, B, XL, XU, X, U, EPS, MODE, IOUT, IFAIL, IPRINT,
       rw.at(l.P_WDZ), l.LWDZ, iw.at(l.P_IWDZ), NMAX);
    vesk::relaxationsSolvedCell(IW) = 0;
    vesk::largestNextNodeIndexCell(IW) = 0;
  } else {
    rw(l.P_WDZ) = 0.0;
    const Vec1<const Real> b(B, M);
    const Vec1<Real> mb = rw.from(l.P_MB);
    for (Integer i = 1; i <= M; ++i) mb(i) = -b(i);
    const Integer MODE = 0;
    const Integer ITEX = IOUT;
    const Integer LIACT = NMAX;
    Integer NQP = 0;
    Integer NSTAT = 0;
    Integer NW = 0;
    veskt1(M, ME, MMAX, N, NMAX, MNN, rw.at(l.P_R), D, A, rw.at(l.P_MB), XL, XU, X, U, F, rw(l.P_WDZ), EPS,
           iw.at(l.P_PRIOR), MODE, IND, NI, TOL, options.branchingRule(), options.searchStrategy(),
           options.nodeCapacity(), NQP, NSTAT, IOUT, IPRINT, IFAIL, iw.at(l.P_HIW), l.LIWT, rw.at(l.P_NODE),
           l.LRWT, LW, l.LLWT, ITEX, rw.at(l.P_Y), rw.at(l.P_YL), rw.at(l.P_YU), iw.at(l.P_IWDZ), LIACT,
           rw.at(l.P_WDZ + 1), NW, rw(l.P_FBEST), rw.at(l.P_XBEST), rw.at(l.P_UBEST), rw.at(l.P_RX),
           iw.at(l.P_IASAVE), options.freshStartPeriod(), options.childEstimateState(),
           options.childOrderState(), work);
    kept = rw(l.P_WDZ);
    vesk::relaxationsSolvedCell(IW) = NQP;
    vesk::largestNextNodeIndexCell(IW) = NSTAT;
  }

  for (Integer i = 1; i <= NI; ++i) {
    xl(ind(i)) = xlSaved(i);
    xu(ind(i)) = xuSaved(i);
  }
  vesk::leastRelaxationValueCell(RW) = kept;
  std::copy(copies.begin(), copies.end(), IOTPNS);
}

}  // namespace kevrog
