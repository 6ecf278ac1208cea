// The partitions of the dense QP solver's work arrays: every block in its order, no two overlapping,
// all inside the required length, over a grid of sizes; the moving vector SP inside the R block wherever
// its base stands; literal cells for two sizes; lengths that saturate.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "qp/work_layout.h"

namespace kevrog::test {
namespace {

struct Block {
  const char* name;
  Integer first;  // first cell
  Integer cells;
};

// The blocks lie one after the other in the order given (empty blocks take no room), the first one
// starts at cell `start` or later, and the last ends within `length`.
void expectInOrderWithin(const std::vector<Block>& blocks, Integer start, Integer length,
                         const std::string& where) {
  Integer end = start - 1;  // last cell taken so far
  for (const Block& b : blocks) {
    if (b.cells == 0) continue;
    EXPECT_GT(b.first, end) << b.name << " overlaps the block before it, " << where;
    end = b.first + b.cells - 1;
  }
  EXPECT_LE(end, length) << "the last block ends beyond the required length, " << where;
}

TEST(DzLayout, MethodBlocksInOrderDisjointAndWithinTheLength) {
  for (Integer M : {0, 1, 4, 25}) {
    for (Integer NMAX : {1, 2, 3, 8, 40}) {
      for (Integer N : {Integer{1}, NMAX / 2, NMAX}) {
        if (N < 1) continue;
        const std::string where =
            "M=" + std::to_string(M) + " N=" + std::to_string(N) + " NMAX=" + std::to_string(NMAX);
        const DzWorkLayout l = dzWorkLayout(M, NMAX);
        // Sizes as the method describes them, independently of the offsets.
        const Integer rCells = NMAX * (NMAX + 3) / 2;
        expectInOrderWithin({{"multipliers", 1, N},
                             {"Z", l.KZ + 1, N * N},
                             {"R", l.KR + 1, rCells},
                             {"V", l.KV + 1, N},
                             {"KD", l.KD + 1, N},
                             {"KX", l.KX + 1, N},
                             {"weights", l.KA + 1, M + N}},
                            1, l.LW, where);
        EXPECT_EQ(l.LW, M + (3 * NMAX * NMAX) / 2 + 10 * NMAX) << where;

        // SP during a cold start or a refinement: its N cells end where R's block ends.
        const Integer rFirst = l.KR + 1, rLast = l.KR + rCells;
        EXPECT_GE(l.KV - N + 1, rFirst) << where;
        EXPECT_EQ(l.KV, rLast) << where;
        // SP while a constraint is added with NACT active: the triangle's NACT(NACT+1)/2 cells, then the
        // N cells of the new column, all inside R's block for every NACT up to N.
        for (Integer NACT = 0; NACT <= N; ++NACT) {
          const Integer KS = l.KR + NACT * (NACT + 1) / 2;
          EXPECT_LE(KS + N, rLast) << where << " NACT=" << NACT;
        }
        // The packed triangle of the internal factorisation fills the first N(N+1)/2 cells of R.
        EXPECT_LE(l.KR + N * (N + 1) / 2, rLast) << where;

        for (Integer MMAX : {M, M + 3}) {
          if (MMAX < 1) continue;
          const DzFrontLayout f = dzFrontLayout(M, MMAX, NMAX);
          expectInOrderWithin({{"-B", 1, M}, {"method", f.W, f.LW}}, 1, f.LWARMIN,
                              where + " MMAX=" + std::to_string(MMAX));
          EXPECT_EQ(f.LWARMIN, (3 * NMAX * NMAX) / 2 + 10 * NMAX + M + MMAX + 1) << where;
        }
      }
    }
  }
}

TEST(DzLayout, EnlargementScratchInOrderAndWithinItsLength) {
  for (Integer N = 0; N <= 30; N += (N < 6 ? 1 : 8)) {
    const EnlargementScratchLayout l = enlargementScratchLayout(N);
    const std::string where = "N=" + std::to_string(N);
    expectInOrderWithin({{"packed factor", l.PACKED, N * (N + 1) / 2},
                         {"saved diagonal", l.SAVED, N},
                         {"back substitution", l.V, N}},
                        2, l.LWC, where);
    EXPECT_EQ(l.LWC, 2 * N + 1 + N * (N + 3) / 2) << where;
    // The packed cell of R(i,j) is W(1 + j(j-1)/2 + i): the last one, R(N,N), ends the factor.
    if (N > 0) {
      EXPECT_EQ(1 + packedIndex(N, N), l.PACKED + N * (N + 1) / 2 - 1) << where;
    }
  }
}

TEST(DzLayout, LiteralCellsForTwoSizes) {
  struct Pin {
    Integer M, MMAX, NMAX;
    DzWorkLayout method;
    Integer W, LWARMIN;
  };
  const Pin pins[] = {
      {2, 4, 3, {3, 12, 21, 24, 27, 30, 45}, 5, 50},
      {5, 6, 10, {10, 110, 175, 185, 195, 205, 255}, 7, 262},
  };
  for (const Pin& p : pins) {
    const DzWorkLayout l = dzWorkLayout(p.M, p.NMAX);
    EXPECT_EQ(l.KZ, p.method.KZ);
    EXPECT_EQ(l.KR, p.method.KR);
    EXPECT_EQ(l.KV, p.method.KV);
    EXPECT_EQ(l.KD, p.method.KD);
    EXPECT_EQ(l.KX, p.method.KX);
    EXPECT_EQ(l.KA, p.method.KA);
    EXPECT_EQ(l.LW, p.method.LW);
    const DzFrontLayout f = dzFrontLayout(p.M, p.MMAX, p.NMAX);
    EXPECT_EQ(f.LW, p.method.LW);
    EXPECT_EQ(f.W, p.W);
    EXPECT_EQ(f.LWARMIN, p.LWARMIN);
  }
  const EnlargementScratchLayout e4 = enlargementScratchLayout(4);
  EXPECT_EQ(e4.PACKED, 2);
  EXPECT_EQ(e4.SAVED, 16);
  EXPECT_EQ(e4.V, 20);
  EXPECT_EQ(e4.LWC, 23);
  const Integer packed[][3] = {{1, 1, 1}, {1, 2, 2}, {2, 2, 3}, {1, 3, 4}, {3, 3, 6}, {2, 4, 8}};
  for (const auto& c : packed) EXPECT_EQ(packedIndex(c[0], c[1]), c[2]) << c[0] << "," << c[1];
  EXPECT_EQ(dzIterationLimit(3, 4), 280);
}

TEST(DzLayout, LengthsSaturateInsteadOfWrapping) {
  constexpr Integer kMax = std::numeric_limits<Integer>::max();
  const Integer huge = Integer{1} << 40;
  EXPECT_EQ(dzWorkLayout(0, huge).LW, kMax);
  EXPECT_EQ(dzFrontLayout(kMax, kMax, 1).LWARMIN, kMax);
  EXPECT_EQ(enlargementScratchLayout(huge).LWC, kMax);
  EXPECT_EQ(dzIterationLimit(kMax / 2, kMax / 2), kMax);
}

}  // namespace
}  // namespace kevrog::test
