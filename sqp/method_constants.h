// The constants of KEVRO's method. The start call stores P2..P24 in RW (cells P(2)..P(24) of the
// layout); P0 and P1 are cells of the iteration, which keeps there the penalty and scaling parameters
// of the next iteration.
#pragma once

#include "common/types.h"

namespace kevrog {

struct MethodConstant {
  Integer index;     // k of Pk
  Real value;        // stored by the start call
  const char* role;  // what it decides
};

constexpr Integer kFirstStoredConstant = 2;
constexpr Integer kLastConstant = 24;

constexpr MethodConstant kMethodConstants[] = {
    {2, 0.2, "damping threshold of the quasi-Newton update"},
    {3, 11.0, "factor of an immediate increase of SIGMA"},
    {4, 2.0, "factor of the increase of SIGMA for the next iteration"},
    {5, 11.0, "divisor of an immediate decrease of DELTA"},
    {6, 4.0, "divisor of the decrease of DELTA for the next iteration"},
    {7, 2.0, "factor of TRSTC after a successful second-order correction"},
    {8, 4.0, "enlargement factor of TRSTC for a very good ratio"},
    {9, 2.0, "enlargement factor of TRSTC for a good ratio"},
    {10, 2.0, "factor of TRSTI after a successful second-order correction"},
    {11, 4.0, "enlargement factor of TRSTI for a very good ratio"},
    {12, 2.0, "enlargement factor of TRSTI for a good ratio"},
    {13, 2.0, "divisor of the step norm when TRSTC shrinks"},
    {14, 2.0, "divisor of the step norm when TRSTI shrinks"},
    {15, 0.75, "ratio above which the radii are enlarged"},
    {16, 0.25, "ratio below which the radii shrink"},
    {17, 0.9, "lower end of the ratio window after a second-order correction"},
    {18, 1.1, "upper end of the ratio window after a second-order correction"},
    {19, 0.75, "acceptance threshold of a second-order correction"},
    {20, 0.75, "ratio above which the radii are enlarged after a correction"},
    {21, 0.25, "ratio below which the radii shrink after a correction"},
    {22, 0.9, "ratio choosing between P8 and P9"},
    {23, 0.9, "ratio choosing between P11 and P12"},
    {24, 0.0, "ratio above which a trial point is accepted"},
};

// Defaults of RW(1..5) for a cold start.
constexpr Real kDefaultSigma = 10.0;
constexpr Real kDefaultDelta = 0.01;
constexpr Real kDefaultTrustContinuous = 10.0;
constexpr Real kDefaultTrustInteger = 10.0;
constexpr Real kDefaultTrustBinary = 1.0;

// Tolerances not above the machine precision are raised to this multiple of it.
constexpr Real kToleranceFactor = 10000.0;

// Capacity of the branch-and-bound tree of the subproblems.
constexpr Integer kMaxNodes = 250000;

// The print unit and the file bound to it.
constexpr Integer kPrintUnit = 61;
constexpr const char* kPrintFileName = "kevro_print.txt";

}  // namespace kevrog
