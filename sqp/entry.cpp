// The entry of KEVRO: the derived sizes, the print file, and one step of the step driver.
#include "common/output.h"
#include "common/saturating.h"
#include "sqp/kevro.h"
#include "sqp/method_constants.h"
#include "sqp/step_driver.h"
#include "sqp/step_layout.h"

namespace kevrog {

void kevro(const Integer& M, const Integer& ME, const Integer& N, const Integer& NINT, const Integer& NBIN,
           Real* X, Real& F, Real* G, Real* DF, Real* DG, Real* U, Real* XL, Real* XU, Real* B, Real& ACC,
           Real& ACCQP, const Integer& MAXIT, const Integer& MAXPEN, const Integer& MAXUND,
           const Logical& RESOPT, const Integer& NONMON, const Integer& IPRINT, const Integer& MODE,
           Integer& IFAIL, Real* RW, const Integer& LRW, Integer* IW, const Integer& LIW, Logical* LW,
           const Integer& LLW) {
  // A start call with printing opens the print file afresh, also over the file of an unfinished
  // solve. A file that cannot be opened leaves the unit closed, and the solve goes on without report.
  if (IFAIL == kStartSolve && IPRINT > 0) openFileUnit(kPrintUnit, kPrintFileName);

  // The sizes saturate, so that absurd counts reach the dimension check instead of wrapping.
  using S = Saturating;
  const Integer MMAX = (S(M) + S(ME) + 1).value();
  const Integer NMAX = (S(N) + 1).value();
  const Integer MNN = (S(M) + 2 * S(N)).value();
  const Integer MAXNDS = kMaxNodes;
  const Integer IOUT = kPrintUnit;

  kevro0(M, ME, MMAX, N, NINT, NBIN, NMAX, MNN, X, F, G, DF, DG, U, XL, XU, B, ACC, ACCQP, MAXIT, MAXPEN,
         MAXUND, RESOPT, NONMON, MAXNDS, IPRINT, MODE, IOUT, IFAIL, RW, LRW, IW, LIW, LW, LLW);

  if (IFAIL >= 0 && IPRINT > 0) closeUnit(kPrintUnit);
}

Integer kevroRealWorkLength(Integer M, Integer ME, Integer N, Integer NINT, Integer NBIN, Integer NONMON) {
  return kevroLayout(M, ME, N, NINT, NBIN, NONMON).LRWREQ;
}

Integer kevroIntegerWorkLength(Integer NINT, Integer NBIN) {
  return kevroLayout(0, 0, 0, NINT, NBIN, 0).LIWREQ;
}

Integer kevroLogicalWorkLength() {
  return kevroLayout(0, 0, 0, 0, 0, 0).LLWREQ;
}

}  // namespace kevrog
