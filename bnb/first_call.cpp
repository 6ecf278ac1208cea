// The first call of a search: the machine precision, the saved bounds and constants, and the root node.
#include "bnb/engine.h"
#include "bnb/holva.h"
#include "bnb/report.h"
#include "common/machine_precision.h"

namespace kevrog::bnb {

namespace {
// The start value of every minimum search and the incumbent value until one is found.
constexpr Real kBig = 1.0e30;
}  // namespace

Real machinePrecision() {
  // The start value is the single-precision constant 1.0E-6, widened to double.
  return halvedUntilAbsorbed(static_cast<Real>(1.0e-6f));
}

void iter1(Engine& e) {
  NodeStore& s = e.store;
  reportHeading(e);
  e.ICASE = kOtherNode;
  s.NFREE() = 0;

  reportStep(e, "INITIALISING...");
  reportStep(e, "CALCULATING MACHINE PRECISION...");
  const Real eps = machinePrecision();
  if (eps > e.ACC) e.ACC = eps;
  reportStep(e, "SAVING PARAMETERS AND CONSTANTS...");

  // Later calls test integrality against this saved tolerance and rebuild boxes from these bounds.
  s.NDIM() = e.N;
  for (Integer i = 1; i <= e.N; ++i) {
    s.YL0(i) = e.YL(i);
    s.YU0(i) = e.YU(i);
  }
  s.TOL() = e.ACC;
  reportStep(e, "SETTING CONSTANTS...");

  s.BIG() = kBig;
  s.FBEST() = kBig;
  s.LFOUND = kFalse;
  for (Integer i = 1; i <= e.N; ++i) {
    s.LINTV(i) = kFalse;
    s.LUSET(i) = kFalse;
    s.LLSET(i) = kFalse;
  }
  reportStep(e, "CREATING ROOT NODE...");
  reportStep(e, "CHECKING SOLUTION...");

  if (!isTrue(e.FEAS)) {
    e.IFAIL = kRootInfeasible;
    reportRootInfeasible(e);
    return;
  }
  if (chkint(e.Y.data(), e.N, s.TOL(), s.LINTV.data())) {
    // The caller holds the point in Y and F; no incumbent is stored.
    e.LBEST = kTrue;
    e.IFAIL = kOptimal;
    reportRootIntegral(e);
    return;
  }

  s.LLEFT = kFalse;
  s.NVALUE(1) = e.F;
  if (e.CTRL == kEvaluateOnly) {
    s.FTAG(1) = e.FTAG;
    s.EXDIR(1) = e.EXDIR;
  }
  s.ICNODE() = 1;
  s.NHIGH() = 1;
  s.NNEXT() = 2;
  s.NFREE() = 2;
  s.LSON(1) = kOpenSlot;
  s.RSON(1) = kOpenSlot;
  s.STATUS(1) = kFree;
  e.IFAIL = kContinue;
}

}  // namespace kevrog::bnb
