#include "bnb/layout.h"

#include <limits>

namespace kevrog::bnb {

namespace {
constexpr Integer kIwHeader = 6;
constexpr Integer kIwRecord = 6;
constexpr Integer kRwHeader = 5;
constexpr Integer kRwRecord = 3;
constexpr Integer kLwCells = 2;
}  // namespace

Integer saturatedLength(Integer a, Integer x, Integer b) {
  constexpr Integer kMax = std::numeric_limits<Integer>::max();
  constexpr Integer kMin = std::numeric_limits<Integer>::min();
  Integer product = 0;
  Integer sum = 0;
  if (__builtin_mul_overflow(a, x, &product)) return (a < 0) != (x < 0) ? kMin : kMax;
  if (__builtin_add_overflow(product, b, &sum)) return b < 0 ? kMin : kMax;
  return sum;
}

Integer requiredLiw(Integer maxnds) { return saturatedLength(kIwRecord, maxnds, kIwHeader + 1); }

Integer requiredLrw(Integer maxnds, Integer n) {
  // 3 * (MAXNDS + N) + 6: the header, three blocks of N and one real record per node.
  Integer sum = 0;
  if (__builtin_add_overflow(maxnds, n, &sum)) {
    return n < 0 ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
  }
  return saturatedLength(kRwRecord, sum, kRwHeader + 1);
}

Integer requiredLlw(Integer n) { return saturatedLength(3, n, kLwCells); }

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
