// The partition of the mixed-integer QP solver's work arrays: every block in its order, each with the
// documented number of cells, no two overlapping, all inside the required lengths; and two sizes worked
// out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "miqp/vesk_layout.h"

namespace kevrog {
namespace {

struct Block {
  const char* name;
  Integer first;
  Integer cells;  // as documented, written out here independently of the layout's own arithmetic
};

// The blocks follow one another from cell 1 without gaps or overlaps, and the last one ends at
// `required` less `spare` cells.
void expectChain(const std::vector<Block>& blocks, Integer required, Integer spare,
                 const std::string& where) {
  Integer next = 1;
  for (const Block& b : blocks) {
    EXPECT_EQ(b.first, next) << where << ": " << b.name;
    EXPECT_GE(b.cells, 0) << where << ": " << b.name;
    next = b.first + b.cells;
  }
  EXPECT_EQ(next - 1 + spare, required) << where << ": the required length";
}

TEST(VeskLayout, BlocksInOrderDisjointAndInsideTheRequiredLengths) {
  int sizes = 0;
  for (Integer m : {0, 1, 4}) {
    for (Integer extraRows : {0, 3}) {
      for (Integer n : {0, 1, 3, 7}) {
        for (Integer extraCols : {0, 2}) {
          for (Integer ni : {0, 1, 3}) {
            if (ni > n) continue;
            for (Integer maxnds : {0, 1, 250000}) {
              const Integer mmax = m + extraRows, nmax = n + extraCols, mnn = m + 2 * n + extraRows;
              const VeskLayout l = veskLayout(m, mmax, n, nmax, mnn, ni, maxnds);
              const std::string where = "m " + std::to_string(m) + " mmax " + std::to_string(mmax) + " n " +
                                        std::to_string(n) + " nmax " + std::to_string(nmax) + " ni " +
                                        std::to_string(ni) + " maxnds " + std::to_string(maxnds);
              const Integer ni1 = std::max<Integer>(ni, 1);
              const Integer lwdz = (3 * nmax * nmax) / 2 + 2 * mmax + 10 * nmax + 2;
              const Integer lcholky = 2 * n + 1 + n * (n + 3) / 2;
              const Integer engineReal = 3 * (maxnds + ni) + 6;
              const Integer engineInteger = 6 * maxnds + 7;
              EXPECT_EQ(l.NI1, ni1) << where;
              EXPECT_EQ(l.LWDZ, lwdz) << where;
              EXPECT_EQ(l.LCHOLKY, lcholky) << where;
              EXPECT_EQ(l.LRWT, engineReal) << where;
              EXPECT_EQ(l.LIWT, engineInteger) << where;

              // The rest of RW serves the factorisation first and the engine afterwards.
              const Integer rest = std::max(engineReal + 2, lcholky);
              expectChain({{"saved XL", l.P_XLSAVE, ni1},
                           {"saved XU", l.P_XUSAVE, ni1},
                           {"QP work area", l.P_WDZ, lwdz},
                           {"factor", l.P_R, nmax * nmax},
                           {"Y", l.P_Y, ni1},
                           {"YL", l.P_YL, ni1},
                           {"YU", l.P_YU, n},
                           {"FBEST", l.P_FBEST, 1},
                           {"XBEST", l.P_XBEST, n},
                           {"UBEST", l.P_UBEST, mnn},
                           {"-B", l.P_MB, m},
                           {"RX", l.P_RX, nmax},
                           {"node area", l.P_NODE, rest}},
                          l.LRWMIN, 0, where + " (RW)");
              EXPECT_EQ(l.LRWMIN, l.P_NODE - 1 + std::max(3 * (maxnds + ni) + 8, lcholky)) << where;
              // The node QP's work array behind FMIN holds what the dense QP method needs for M rows.
              EXPECT_GE(l.LWDZ - 1, m + (3 * nmax * nmax) / 2 + 10 * nmax) << where;

              expectChain({{"priorities and results", l.P_PRIOR, ni1},
                           {"saved active sets", l.P_IASAVE, 4 * nmax},
                           {"active-set list", l.P_IWDZ, nmax},
                           {"engine area", l.P_HIW, engineInteger}},
                          l.LIWMIN, 2, where + " (IW)");
              EXPECT_EQ(l.LIWMIN, 6 * maxnds + 5 * nmax + ni1 + 9) << where;
              EXPECT_GE(l.LIWMIN, 2) << where << ": room for the two results";

              EXPECT_EQ(l.LLWT, 3 * ni + 2) << where;
              EXPECT_EQ(l.LLWMIN, 3 * ni + 2) << where;
              ++sizes;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(sizes, 300);
}

TEST(VeskLayout, TwoSizesByHand) {
  // M 1, MMAX 2, N 2, NMAX 3, MNN 5, NI 1, MAXNDS 10.
  const VeskLayout a = veskLayout(1, 2, 2, 3, 5, 1, 10);
  EXPECT_EQ(a.LWDZ, 49);
  const Integer rwA[] = {a.P_XLSAVE, a.P_XUSAVE, a.P_WDZ,   a.P_R,  a.P_Y,  a.P_YL,  a.P_YU,
                         a.P_FBEST,  a.P_XBEST,  a.P_UBEST, a.P_MB, a.P_RX, a.P_NODE};
  const std::vector<Integer> rwAExpected = {1, 2, 3, 52, 61, 62, 63, 65, 66, 68, 73, 74, 77};
  EXPECT_EQ(std::vector<Integer>(std::begin(rwA), std::end(rwA)), rwAExpected);
  EXPECT_EQ(a.LRWMIN, 117);
  EXPECT_EQ(a.P_PRIOR, 1);
  EXPECT_EQ(a.P_IASAVE, 2);
  EXPECT_EQ(a.P_IWDZ, 14);
  EXPECT_EQ(a.P_HIW, 17);
  EXPECT_EQ(a.LIWT, 67);
  EXPECT_EQ(a.LIWMIN, 85);
  EXPECT_EQ(a.LLWMIN, 5);

  // An elastic subproblem as the SQP solver poses it: M 0, MMAX 1, N 3, NMAX 4, MNN 6, NI 2, 250000 nodes.
  const VeskLayout b = veskLayout(0, 1, 3, 4, 6, 2, 250000);
  EXPECT_EQ(b.LWDZ, 68);
  const Integer rwB[] = {b.P_XLSAVE, b.P_XUSAVE, b.P_WDZ,   b.P_R,  b.P_Y,  b.P_YL,  b.P_YU,
                         b.P_FBEST,  b.P_XBEST,  b.P_UBEST, b.P_MB, b.P_RX, b.P_NODE};
  const std::vector<Integer> rwBExpected = {1, 3, 5, 73, 89, 91, 93, 96, 97, 100, 106, 106, 110};
  EXPECT_EQ(std::vector<Integer>(std::begin(rwB), std::end(rwB)), rwBExpected);
  EXPECT_EQ(b.LRWT, 750012);
  EXPECT_EQ(b.LRWMIN, 750123);
  EXPECT_EQ(b.P_IASAVE, 3);
  EXPECT_EQ(b.P_IWDZ, 19);
  EXPECT_EQ(b.P_HIW, 23);
  EXPECT_EQ(b.LIWMIN, 1500031);
  EXPECT_EQ(b.LLWMIN, 8);
}

}  // namespace
}  // namespace kevrog
