// One-based views of arrays, so that formulas read like their mathematics: v(i), a(i, j).
//
// A view does not own its cells. Bounds are checked in builds without NDEBUG against the extent the view
// was made with; a view made without an extent checks only that the index is positive.
#pragma once

#include <cassert>

#include "common/types.h"

namespace kevrog {

// A vector with cells v(1) .. v(n).
template <typename T>
class Vec1 {
 public:
  Vec1() = default;
  Vec1(T* data, Integer extent = -1) : data_(data), extent_(extent) {}

  T& operator()(Integer i) const {
    assert(i >= 1 && (extent_ < 0 || i <= extent_));
    return data_[i - 1];
  }

  // Address of cell i, for handing a sub-array to a routine that takes an array.
  T* at(Integer i) const {
    assert(i >= 1 && (extent_ < 0 || i <= extent_ + 1));
    return data_ + (i - 1);
  }

  // The view whose cell 1 is this view's cell `first`.
  Vec1 from(Integer first) const { return Vec1(at(first), extent_ < 0 ? -1 : extent_ - (first - 1)); }

  T* data() const { return data_; }
  Integer extent() const { return extent_; }

 private:
  T* data_ = nullptr;
  Integer extent_ = -1;
};

// A column-major matrix with cells a(i, j), i = 1 .. ld, stored column after column with leading
// dimension ld.
template <typename T>
class Mat1 {
 public:
  Mat1() = default;
  Mat1(T* data, Integer ld, Integer columns = -1) : data_(data), ld_(ld), columns_(columns) {}

  T& operator()(Integer i, Integer j) const {
    assert(i >= 1 && i <= ld_ && j >= 1 && (columns_ < 0 || j <= columns_));
    return data_[(i - 1) + (j - 1) * ld_];
  }

  // Column j as a vector of ld cells.
  Vec1<T> column(Integer j) const { return Vec1<T>(&(*this)(1, j), ld_); }

  T* data() const { return data_; }
  Integer ld() const { return ld_; }

 private:
  T* data_ = nullptr;
  Integer ld_ = 0;
  Integer columns_ = -1;
};

}  // namespace kevrog
