// The reference renderings made by gfortran (reference_formats.f90), as tables for the tests.
#pragma once

#include <limits>

#include "common/types.h"

namespace kevrog {
namespace reference {

struct RealFieldCase {
  const char* format;  // one field, without parentheses
  Real value;
  const char* expected;
};

struct IntegerFieldCase {
  const char* format;
  Integer value;
  const char* expected;
};

struct RecordCase {
  const char* name;      // the name under which test_record_format.cpp writes the same format and values
  const char* expected;  // every record with its line end
};

constexpr Real kInfinity = std::numeric_limits<Real>::infinity();
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

#include "tests/common/reference_formats.inc"

}  // namespace reference
}  // namespace kevrog
