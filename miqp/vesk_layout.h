// The partition of VESK's work arrays, computed once from the sizes.
#pragma once

#include "common/saturating.h"
#include "common/types.h"

namespace kevrog {

// First cells (1-based) of the blocks of RW, IW and LW, and the required lengths.
//   RW: saved XL(IND), saved XU(IND), the QP work area (dz's WAR, or FMIN and the node QP's W), the
//       factor R, Y, YL, YU, FBEST, XBEST, UBEST, -B, RX, then from P_NODE the scratch of the
//       factorisation and, with integer variables, the engine's real node area.
//   IW: the results NQP and NSTAT, the saved active sets, the QP's active-set list, the engine's
//       integer node area.
//   LW: the engine's logical area.
struct VeskLayout {
  Integer NI1;   // max(NI, 1)
  Integer LWDZ;  // cells of the QP work area
  Integer P_XLSAVE;
  Integer P_XUSAVE;
  Integer P_WDZ;
  Integer P_R;
  Integer P_Y;
  Integer P_YL;
  Integer P_YU;
  Integer P_FBEST;
  Integer P_XBEST;
  Integer P_UBEST;
  Integer P_MB;
  Integer P_RX;
  Integer P_NODE;
  Integer LRWT;  // the engine's real area
  Integer LRWMIN;

  Integer P_IASAVE;
  Integer P_IWDZ;
  Integer P_HIW;
  Integer LIWT;  // the engine's integer area
  Integer LIWMIN;

  Integer LLWT;  // the engine's logical area
  Integer LLWMIN;

  Integer LCHOLKY;  // scratch of the factorisation
};

// A negative node capacity counts as none for the engine's areas, so that they always hold the
// engine's header cells. The formulas saturate instead of wrapping around.
constexpr VeskLayout veskLayout(Integer M, Integer MMAX, Integer N, Integer NMAX, Integer MNN, Integer NI,
                                Integer MAXNDS) {
  using S = Saturating;
  const S nmax = NMAX, n = N, ni = NI, nodes = MAXNDS > 0 ? MAXNDS : 0;
  const S NI1 = NI > 1 ? NI : 1;
  const S LWDZ = (3 * nmax * nmax) / 2 + 2 * S(MMAX) + 10 * nmax + 2;
  const S LCHOLKY = 2 * n + 1 + n * (n + 3) / 2;
  const S P_WDZ = 2 * NI1 + 1;
  const S P_R = P_WDZ + LWDZ;
  const S P_Y = P_R + nmax * nmax;
  const S P_YL = P_Y + NI1;
  const S P_YU = P_YL + NI1;
  const S P_FBEST = P_YU + n;
  const S P_XBEST = P_FBEST + 1;
  const S P_UBEST = P_XBEST + n;
  const S P_MB = P_UBEST + MNN;
  const S P_RX = P_MB + M;
  const S P_NODE = P_RX + nmax;
  const S LRWT = 3 * (nodes + ni) + 6;
  const S LRWMIN = P_NODE - 1 + max(3 * (nodes + ni) + 8, LCHOLKY);
  const S P_IWDZ = NI1 + 4 * nmax + 1;
  const S P_HIW = NI1 + 5 * nmax + 1;
  const S LIWT = 6 * nodes + 7;
  const S LIWMIN = 6 * nodes + 5 * nmax + NI1 + 9;
  const S LLWT = 3 * ni + 2;

  VeskLayout l{};
  l.NI1 = NI1.value();
  l.LWDZ = LWDZ.value();
  l.LCHOLKY = LCHOLKY.value();
  l.P_XLSAVE = 1;
  l.P_XUSAVE = (NI1 + 1).value();
  l.P_WDZ = P_WDZ.value();
  l.P_R = P_R.value();
  l.P_Y = P_Y.value();
  l.P_YL = P_YL.value();
  l.P_YU = P_YU.value();
  l.P_FBEST = P_FBEST.value();
  l.P_XBEST = P_XBEST.value();
  l.P_UBEST = P_UBEST.value();
  l.P_MB = P_MB.value();
  l.P_RX = P_RX.value();
  l.P_NODE = P_NODE.value();
  l.LRWT = LRWT.value();
  l.LRWMIN = LRWMIN.value();
  l.P_IASAVE = (NI1 + 1).value();
  l.P_IWDZ = P_IWDZ.value();
  l.P_HIW = P_HIW.value();
  l.LIWT = LIWT.value();
  l.LIWMIN = LIWMIN.value();
  l.LLWT = LLWT.value();
  l.LLWMIN = LLWT.value();
  return l;
}

}  // namespace kevrog
