// The partition of VESK's work arrays, computed once from the sizes.
#pragma once

#include <algorithm>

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
  Integer NI1;      // max(NI, 1)
  Integer LWDZ;     // cells of the QP work area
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
  Integer LRWT;     // the engine's real area
  Integer LRWMIN;

  Integer P_IASAVE;
  Integer P_IWDZ;
  Integer P_HIW;
  Integer LIWT;     // the engine's integer area
  Integer LIWMIN;

  Integer LLWT;     // the engine's logical area
  Integer LLWMIN;

  Integer LCHOLKY;  // scratch of the factorisation
};

constexpr VeskLayout veskLayout(Integer M, Integer MMAX, Integer N, Integer NMAX, Integer MNN, Integer NI,
                                Integer MAXNDS) {
  VeskLayout l{};
  l.NI1 = std::max(NI, Integer{1});
  l.LWDZ = (3 * NMAX * NMAX) / 2 + 2 * MMAX + 10 * NMAX + 2;
  l.LCHOLKY = 2 * N + 1 + N * (N + 3) / 2;

  l.P_XLSAVE = 1;
  l.P_XUSAVE = l.NI1 + 1;
  l.P_WDZ = 2 * l.NI1 + 1;
  l.P_R = l.P_WDZ + l.LWDZ;
  l.P_Y = l.P_R + NMAX * NMAX;
  l.P_YL = l.P_Y + l.NI1;
  l.P_YU = l.P_YL + l.NI1;
  l.P_FBEST = l.P_YU + N;
  l.P_XBEST = l.P_FBEST + 1;
  l.P_UBEST = l.P_XBEST + N;
  l.P_MB = l.P_UBEST + MNN;
  l.P_RX = l.P_MB + M;
  l.P_NODE = l.P_RX + NMAX;
  l.LRWT = 3 * (MAXNDS + NI) + 6;
  l.LRWMIN = l.P_NODE - 1 + std::max(3 * (MAXNDS + NI) + 8, l.LCHOLKY);

  l.P_IASAVE = l.NI1 + 1;
  l.P_IWDZ = l.NI1 + 4 * NMAX + 1;
  l.P_HIW = l.NI1 + 5 * NMAX + 1;
  l.LIWT = 6 * MAXNDS + 7;
  l.LIWMIN = 6 * MAXNDS + 5 * NMAX + l.NI1 + 9;

  l.LLWT = 3 * NI + 2;
  l.LLWMIN = 3 * NI + 2;
  return l;
}

}  // namespace kevrog
