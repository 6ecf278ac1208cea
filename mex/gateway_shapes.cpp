// The shapes of kevrog's arguments and results, and the lengths of the call's arrays, all from the six
// sizes: one formula per array, used for the expected shapes, the result shapes and the allocation.
#include "common/saturating.h"
#include "mex/gateway.h"
#include "mex/gateway_internal.h"

namespace kevrog::mex {

Orvek orvek{};

Shape argumentShape(Integer k, const Orvek& sizes) {
  const Saturating columnLength = Saturating(sizes.n) + 1;               // x, df, xl, xu; columns of dg, b
  const Saturating constraintRows = Saturating(sizes.m) + sizes.me + 1;  // g; rows of dg
  const Saturating multipliers = Saturating(sizes.m) + Saturating(2) * sizes.n;
  switch (k) {
    case arg::x:
    case arg::df:
    case arg::xl:
    case arg::xu:
      return {columnLength.value(), 1};
    case arg::g:
      return {constraintRows.value(), 1};
    case arg::dg:
      return {constraintRows.value(), columnLength.value()};
    case arg::u:
      return {multipliers.value(), 1};
    case arg::b:
      return {columnLength.value(), columnLength.value()};
    case arg::rw:
      return {sizes.lrw, 1};
    case arg::iw:
      return {sizes.liw, 1};
    case arg::lw:
      return {sizes.llw, 1};
    default:
      return {1, 1};
  }
}

Integer Shape::cells() const {
  return (Saturating(rows) * cols).value();
}

Integer callCells(const Orvek& sizes) {
  Saturating total = 0;
  Saturating longest = 1;
  for (Integer k : kArrayArguments) {
    const Saturating length = max(Saturating(argumentShape(k, sizes).cells()), 1);
    total = total + length;
    longest = max(longest, length);
  }
  return (total + longest).value();  // the scratch array is as long as the longest
}

void kevror(Integer* XR, Integer* YR, Integer* DR, Integer N) {
  for (Integer i = 1; i <= N; ++i) {
    const Shape shape = argumentShape(i, orvek);
    XR[i - 1] = shape.rows;
    YR[i - 1] = shape.cols;
  }
  for (Integer i = 1; i <= N; ++i) DR[i - 1] = (Saturating(XR[i - 1]) * YR[i - 1]).value();
}

void kevrol(Integer* XL, Integer* YL, Integer* DL, Integer N) {
  for (Integer i = 1; i <= N; ++i) {
    const Shape shape = argumentShape(kResultSource[i - 1], orvek);
    XL[i - 1] = shape.rows;
    YL[i - 1] = shape.cols;
  }
  for (Integer i = 1; i <= N; ++i) DL[i - 1] = (Saturating(XL[i - 1]) * YL[i - 1]).value();
}

}  // namespace kevrog::mex
