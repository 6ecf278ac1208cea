// The cells and blocks of the engine's work arrays, each offset chained from the last, and the required
// lengths, which saturate instead of wrapping.
#include "bnb/layout.h"

#include "common/saturating.h"

namespace kevrog::bnb {

namespace {
constexpr Integer kIwHeader = 6;
constexpr Integer kIwRecord = 6;
constexpr Integer kRwHeader = 5;
constexpr Integer kRwRecord = 3;
constexpr Integer kLwCells = 2;
}  // namespace

// The lengths saturate instead of wrapping, so that absurd sizes fail the length tests.
Integer requiredLiw(Integer maxnds) {
  return (Saturating(kIwRecord) * maxnds + (kIwHeader + 1)).value();
}

// 3 * (MAXNDS + N) + 6: the header, three blocks of N and one real record per node.
Integer requiredLrw(Integer maxnds, Integer n) {
  return (Saturating(kRwRecord) * (Saturating(maxnds) + n) + (kRwHeader + 1)).value();
}

Integer requiredLlw(Integer n) {
  return (Saturating(3) * n + kLwCells).value();
}

HolvaLayout holvaLayout(Integer n, Integer maxnds) {
  HolvaLayout at{};
  at.ICNODE = 1;
  at.NSUBPR = at.ICNODE + 1;
  at.NDIM = at.NSUBPR + 1;
  at.NFREE = at.NDIM + 1;
  at.NHIGH = at.NFREE + 1;
  at.NNEXT = at.NHIGH + 1;
  at.iwNodes = at.NNEXT + 1;
  at.iwRecord = kIwRecord;
  at.liwNeeded = requiredLiw(maxnds);
  // The one cell after the last node record, which no node uses, is the last required one.
  at.CALLSTATE = at.liwNeeded;

  at.TOL = 1;
  at.BIG = at.TOL + 1;
  at.FBEST = at.BIG + 1;
  at.SAVYL = at.FBEST + 1;
  at.SAVYU = at.SAVYL + 1;
  at.YL0 = at.SAVYU + 1;
  at.YU0 = at.YL0 + n;
  at.YBEST = at.YU0 + n;
  at.rwNodes = at.YBEST + n;
  at.rwRecord = kRwRecord;
  at.lrwNeeded = requiredLrw(maxnds, n);

  at.LINTV = 1;
  at.LUSET = at.LINTV + n;
  at.LLSET = at.LUSET + n;
  at.LFOUND = at.LLSET + n;
  at.LLEFT = at.LFOUND + 1;
  at.llwNeeded = requiredLlw(n);
  return at;
}

}  // namespace kevrog::bnb
