// The work-array layout: one chain of blocks whose end is the required length, checked against the
// length formula written out independently, and the fixed cells of IW and LW.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "sqp/kevro.h"
#include "sqp/step_layout.h"

namespace kevrog {
namespace {

// Computes the length of RW from the problem sizes alone, without touching the layout. For M = 0,
// ME = 0, N = 3, one integer and one binary variable and NONMON = 0 it gives 63 + 68 + 2 + 2 + 1 +
// 2 = 138, and the difference blocks add 3 + 6 for a total of 147.
Integer lengthFormula(Integer M, Integer ME, Integer N, Integer NINT, Integer NBIN, Integer NONMON) {
  const Integer NI = NINT + NBIN, NCONT = N - NI;
  // Blocks sized by these counts keep one cell when the count is 0, and a negative NONMON also
  // counts as 1.
  const Integer MP = std::max<Integer>(M, 1), NMP = std::max<Integer>(NONMON, 1);
  const Integer NCP = std::max<Integer>(NCONT, 1), NIP = std::max<Integer>(NI, 1);
  Integer l = 6 * (M + ME) + 21 * N + 68 + 2 * MP + 2 * NMP + NCP + NIP;
  if (NI > 0) l += 3 * MP + 6;
  return l;
}

struct Block {
  const char* name;
  Integer first;
  Integer length;
};

// Lists the blocks in the order they must have in RW, so a new block has to be entered at its
// place in the chain. Several lengths are the layout's own fields, such as N1 and LQPU, so a wrong
// field can pass the walk over the blocks; the comparison with lengthFormula covers that.
std::vector<Block> blocksOf(const KevroLayout& l, Integer N, Integer NI) {
  const Integer n1 = l.N1, lq = l.LQPU, mp = l.MP;
  std::vector<Block> b = {{"SIGMA", l.SIGMA, 1},
                          {"DELTA", l.DELTA, 1},
                          {"TRSTC", l.TRSTC, 1},
                          {"TRSTI", l.TRSTI, 1},
                          {"TRSTB", l.TRSTB, 1},
                          {"QPU", l.QPU, lq},
                          {"D", l.D, n1},
                          {"DLB", l.DLB, n1},
                          {"DUB", l.DUB, n1},
                          {"DSAVE", l.DSAVE, n1},
                          {"BD", l.BD, n1},
                          {"DBD", l.DBD, 1},
                          {"QD", l.QD, 1},
                          {"GLNEW", l.GLNEW, n1},
                          {"GL", l.GL, n1},
                          {"DNORM", l.DNORM, 3},
                          {"YK", l.YK, n1},
                          {"FIT", l.FIT, 1},
                          {"GIT", l.GIT, mp},
                          {"GSOC", l.GSOC, l.MMAX},
                          {"KKT", l.KKT, 1},
                          {"PHITR", l.PHITR, 1},
                          {"PHIIT", l.PHIIT, 1},
                          {"PRED", l.PRED, 1},
                          {"R", l.R, 1},
                          {"SOCR", l.SOCR, 1},
                          {"MCVTR", l.MCVTR, 1},
                          {"MCVSAV", l.MCVSAV, 1},
                          {"MCVIT", l.MCVIT, 1},
                          {"QPU0", l.QPU0, lq},
                          {"QPU1", l.QPU1, lq},
                          {"XIT", l.XIT, N},
                          {"P0..P24", l.P0, 25},
                          {"EPS", l.EPS, 1},
                          {"HIST1", l.HIST1, l.NMP},
                          {"HIST2", l.HIST2, l.NMP},
                          {"XOPT", l.XOPT, N},
                          {"FOPT", l.FOPT, 1},
                          {"GOPT", l.GOPT, mp},
                          {"MCVOPT", l.MCVOPT, 1},
                          {"QPUOPT", l.QPUOPT, lq},
                          {"XRST", l.XRST, N},
                          {"DRST", l.DRST, N},
                          {"SX", l.SX, l.NCP},
                          {"SCALE", l.SCALE, 1},
                          {"HD", l.HD, l.NIP},
                          {"reserved", l.RESERVED, l.MMAX + l.NMAX}};
  // Three blocks of MP cells and six single cells, which is the 3 * MP + 6 of the formula. They
  // exist only with integer or binary variables.
  if (NI > 0) {
    const std::vector<Block> differences = {{"G0", l.G0, mp}, {"F0", l.F0, 1},  {"GP", l.GP, mp},
                                            {"FP", l.FP, 1},  {"GM", l.GM, mp}, {"FM", l.FM, 1},
                                            {"L0", l.L0, 1},  {"LP", l.LP, 1},  {"LM", l.LM, 1}};
    b.insert(b.end(), differences.begin(), differences.end());
  }
  return b;
}

TEST(KevroLayout, BlocksFollowOneAnotherAndEndAtTheRequiredLength) {
  Integer checked = 0;
  for (Integer M : {0, 1, 4})
    for (Integer ME : {0, 1})
      for (Integer N : {1, 3, 8})
        for (Integer NINT : {0, 1})
          for (Integer NBIN : {0, 2})
            for (Integer NONMON : {-3, 0, 1, 5}) {
              // Skips sizes that no problem can have. Five pairs of M and ME, ten combinations of
              // variables and four values of NONMON remain, so 200 layouts are checked.
              if (ME > M || NINT + NBIN > N) continue;
              const KevroLayout l = kevroLayout(M, ME, N, NINT, NBIN, NONMON);
              const std::vector<Block> blocks = blocksOf(l, N, NINT + NBIN);
              // The first cell that is still free, counted from 1. After the last block it is one
              // past the end, hence the next - 1 below.
              Integer next = 1;
              for (const Block& b : blocks) {
                // Stops at the first block out of place, because every later one would be compared
                // with a shifted position.
                ASSERT_EQ(b.first, next) << b.name << " M=" << M << " N=" << N << " NONMON=" << NONMON;
                next += b.length;
              }
              EXPECT_EQ(l.LRWREQ, next - 1);
              EXPECT_EQ(l.LRWREQ, lengthFormula(M, ME, N, NINT, NBIN, NONMON));
              // P0 to P24 enter the chain as one block of 25 cells, so this also checks that P(24)
              // is its last cell.
              EXPECT_EQ(l.EPS, l.P(24) + 1);
              ++checked;
            }
  EXPECT_GT(checked, 100);
}

TEST(KevroLayout, DifferenceBlockCountsAlsoWithoutConstraints) {
  // M = 0 with integer variables: 3*max(M, 1) + 6 = 9 cells for the values of the derivative phase.
  const KevroLayout l = kevroLayout(0, 0, 3, 1, 1, 0);
  // The bracket is the last cell of the reserved block, so the difference is what follows it.
  EXPECT_EQ(l.LRWREQ - (l.RESERVED + l.MMAX + l.NMAX - 1), 9);
  EXPECT_EQ(kevroRealWorkLength(0, 0, 3, 1, 1, 0), lengthFormula(0, 0, 3, 1, 1, 0));
}

TEST(KevroLayout, IntegerAndLogicalCells) {
  const Integer NI = 3;
  const KevroLayout l = kevroLayout(2, 1, 5, 2, 1, 0);
  // IND takes the first NI cells, here 1 to 3, and the single cells follow from NI + 1 = 4. The
  // last one, NRESC at NI + 13 = 16, is also the required length.
  const std::vector<std::pair<Integer, Integer>> iw = {
      {l.IND, 1},        {l.NF_2D, NI + 1}, {l.IFAILS, NI + 2}, {l.KINT, NI + 3},   {l.NF_TR, NI + 4},
      {l.NGRAD, NI + 5}, {l.IT, NI + 6},    {l.NDZ, NI + 7},    {l.NDZ2, NI + 8},   {l.NODES, NI + 9},
      {l.NUNS, NI + 10}, {l.NPEN, NI + 11}, {l.IRST, NI + 12},  {l.NRESC, NI + 13}, {l.LIWREQ, NI + 13}};
  for (const auto& [cell, index] : iw) EXPECT_EQ(cell, index);
  // The order of this list is the check: the entry at index k must be cell k + 1, which also rules
  // out two flags sharing a cell.
  const std::vector<Integer> lw = {l.LSTART, l.LSOC, l.LDIFF, l.LDNEW,  l.LW5,    l.LPLUS,
                                   l.LNOPLS, l.LRST, l.LHDB,  l.LRSTEP, l.LSCALE, l.LW12};
  for (Integer k = 0; k < static_cast<Integer>(lw.size()); ++k) EXPECT_EQ(lw[k], k + 1);
  EXPECT_EQ(l.LLWREQ, 12);
  EXPECT_EQ(kevroIntegerWorkLength(2, 1), NI + 13);
  EXPECT_EQ(kevroLogicalWorkLength(), 12);
}

TEST(KevroLayout, HugeHistoryLengthSaturatesInsteadOfWrapping) {
  // The two history blocks need twice this length, and twice (max / 2 + 7) is already 13 above the
  // largest Integer, before the other blocks are added. A length that wrapped round would not
  // exceed the history length.
  const Integer huge = std::numeric_limits<Integer>::max() / 2 + 7;
  const KevroLayout l = kevroLayout(1, 0, 2, 0, 0, huge);
  EXPECT_GT(l.LRWREQ, huge);
  EXPECT_GT(kevroLayout(1, 0, 2, 0, 0, std::numeric_limits<Integer>::max()).LRWREQ, huge);
}

}  // namespace
}  // namespace kevrog
