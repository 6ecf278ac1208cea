// The partition of the mixed-integer QP solver's work arrays, computed once from the sizes.
//
// Every block starts where the previous one ends, and each required length is the end of the last
// block of its chain. Offsets are the blocks' first cells, 1-based.
#pragma once

#include "bnb/layout.h"
#include "common/saturating.h"
#include "common/types.h"
#include "qp/work_layout.h"

namespace kevrog {

struct VeskLayout {
  Integer NI1;      // max(NI, 1): the blocks that hold one cell per integer variable have at least one
  Integer LWDZ;     // cells of the QP work area
  Integer LCHOLKY;  // scratch of the factorisation

  // RW, in this order:
  Integer P_XLSAVE;  // NI1 cells: the caller's XL(IND(i)); RW(1) receives the result at the end
  Integer P_XUSAVE;  // NI1 cells: the caller's XU(IND(i))
  Integer P_WDZ;     // LWDZ cells: without integer variables the work array of the dense QP solver;
                     // with them FMIN, then the work array of the node QP
  Integer P_R;       // NMAX*NMAX cells: the Cholesky factor of G, (NMAX, N) by columns
  Integer P_Y;       // NI1 cells: the integer variables' values in the last relaxation
  Integer P_YL;      // NI1 cells: their lower bounds in the current node
  Integer P_YU;      // N cells: their upper bounds in the current node (N >= NI1 whenever NI > 0)
  Integer P_FBEST;   // 1 cell: the incumbent's objective
  Integer P_XBEST;   // N cells: the incumbent
  Integer P_UBEST;   // MNN cells: its multipliers
  Integer P_MB;      // M cells: -B, the constants in the node QP's form
  Integer P_RX;      // NMAX cells: R times X, scratch of the objective
  Integer P_NODE;    // the rest: the factorisation's scratch (LCHOLKY cells), and afterwards the engine's
                     // real node area (LRWT cells, two spare cells behind it)
  Integer LRWT;      // the engine's real area
  Integer LRWMIN;    // P_NODE - 1 + the larger of the two uses of the rest

  // IW, in this order:
  Integer P_PRIOR;   // NI1 cells, never read by the engine (its priorities, unused by the branching
                     // rules offered here); after the search IW(1) = relaxations solved and IW(2) = the
                     // largest next free node index (with NI1 = 1, IW(2) is the first cell of IASAVE,
                     // whose content is dead by then)
  Integer P_IASAVE;  // 4*NMAX cells: the root's active set, saved sets A and B, the drop list
  Integer P_IWDZ;    // NMAX cells: the active-set list of the QP method
  Integer P_HIW;     // LIWT cells and two spare cells: the engine's integer node area
  Integer LIWT;      // the engine's integer area
  Integer LIWMIN;

  // LW: the engine's logical area from cell 1.
  Integer LLWT;
  Integer LLWMIN;
};

// The engine's areas are sized for at least no nodes, so that a negative node capacity still leaves
// room for the engine's header cells (the engine itself refuses such a capacity). The lengths saturate
// instead of wrapping around.
inline VeskLayout veskLayout(Integer M, Integer MMAX, Integer N, Integer NMAX, Integer MNN, Integer NI,
                             Integer MAXNDS) {
  using S = Saturating;
  const Integer nodes = MAXNDS > 0 ? MAXNDS : 0;
  const S nmax = NMAX, n = N, ni1 = NI > 1 ? NI : 1;
  // The dense QP solver's front end with MMAX rows (-B, then the method's work array), and one cell
  // more: FMIN before the node QP's work array. Both uses fit with any M <= MMAX.
  const S lwdz = S(dzFrontLayout(MMAX, MMAX, NMAX).LWARMIN) + 1;
  const S lcholky = enlargementScratchLayout(N).LWC;
  const S lrwt = bnb::requiredLrw(nodes, NI);
  const S liwt = bnb::requiredLiw(nodes);
  // The documented required lengths keep two cells behind each of the engine's areas.
  constexpr Integer kSpareBehindEngine = 2;

  VeskLayout l{};
  l.NI1 = ni1.value();
  l.LWDZ = lwdz.value();
  l.LCHOLKY = lcholky.value();
  l.LRWT = lrwt.value();
  l.LIWT = liwt.value();

  // Cells used so far by the chain; a block starts behind them.
  S used = 0;
  const auto block = [&used](Integer& first, S cells) {
    first = (used + 1).value();
    used = used + cells;
  };
  block(l.P_XLSAVE, ni1);
  block(l.P_XUSAVE, ni1);
  block(l.P_WDZ, lwdz);
  block(l.P_R, nmax * nmax);
  block(l.P_Y, ni1);
  block(l.P_YL, ni1);
  block(l.P_YU, n);
  block(l.P_FBEST, 1);
  block(l.P_XBEST, n);
  block(l.P_UBEST, MNN);
  block(l.P_MB, M);
  block(l.P_RX, nmax);
  block(l.P_NODE, max(lrwt + kSpareBehindEngine, lcholky));
  l.LRWMIN = used.value();

  used = 0;
  block(l.P_PRIOR, ni1);
  block(l.P_IASAVE, 4 * nmax);
  block(l.P_IWDZ, nmax);
  block(l.P_HIW, liwt + kSpareBehindEngine);
  l.LIWMIN = used.value();

  l.LLWT = bnb::requiredLlw(NI);
  l.LLWMIN = l.LLWT;
  return l;
}

}  // namespace kevrog
