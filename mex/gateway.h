// The MEX function kevrog: one call runs one reverse-communication step of the solver kevro.
//
// MATLAB-style code calls it with 30 arguments and takes 13 results:
//
//   [x, f, g, df, dg, u, xl, xu, b, ifail, rw, iw, lw] = kevrog(m, me, n, nint, nbin, x, f, g, df, dg,
//       u, xl, xu, b, acc, accqp, maxit, maxpen, maxund, resopt, nonmon, iprint, mode, ifail,
//       rw, lrw, iw, liw, lw, llw)
//
// and calls again, with the results passed back as arguments, until ifail >= 0. The order of work in one
// call: the counts; the six sizes m, me, n, lrw, liw, llw read and guarded; the call's own arrays
// allocated; every argument's presence; the kinds of the six sizes; every argument's shape; the kinds of
// the other 24 arguments in argument order; on a call that continues a solve, that the solver can
// continue it within the call's arrays; the 13 results created; one kevro step; the results filled.
// The first check that fails raises the host error and ends the call, so a failed call creates no
// result. Every array that the solver sees belongs to the call: the caller's data is only read.
#pragma once

#include "common/types.h"
#include "mex/platform.h"

namespace kevrog::mex {

// The numbers of the arguments and of the results, counted from 1 as the messages count them.
namespace arg {
enum : Integer {
  m = 1,
  me,
  n,
  nint,
  nbin,
  x,
  f,
  g,
  df,
  dg,
  u,
  xl,
  xu,
  b,
  acc,
  accqp,
  maxit,
  maxpen,
  maxund,
  resopt,
  nonmon,
  iprint,
  mode,
  ifail,
  rw,
  lrw,
  iw,
  liw,
  lw,
  llw,
};
}  // namespace arg
namespace res {
enum : Integer { x = 1, f, g, df, dg, u, xl, xu, b, ifail, rw, iw, lw };
}  // namespace res

inline constexpr Integer kArgumentCount = 30;
inline constexpr Integer kResultCount = 13;

// The six sizes of a call, in the order of their arguments 1, 2, 3, 26, 28 and 30; they are also the
// arguments 1, 2, 3, 26, 28 and 30 of the kevro call.
struct Orvek {
  Integer m;
  Integer me;
  Integer n;
  Integer lrw;
  Integer liw;
  Integer llw;
};
extern Orvek orvek;

// The address of the scratch array of the current call.
struct Buffer {
  void* address;
};
extern Buffer buffer;

// The largest number of 8-byte cells that the arrays of one call may take together (1 GiB). A size
// that is an Integer but would make the arrays larger, or that is negative, is refused before anything
// is allocated, so that no length of the call can overflow the Integer range.
inline constexpr Integer kCallCellLimit = Integer{1} << 27;

// The cells that the twelve arrays of one call take for these sizes (each array at least one cell), the
// scratch array included; saturates instead of wrapping.
Integer callCells(const Orvek& sizes);

// The entry of one call: the counts, the sizes, the call's arrays, then fcnkevro.
void zmexfun(int nlhs, platform::Array* plhs[], int nrhs, const platform::Array* prhs[]);

// Steps 5 to 13 of a call, on the arrays that zmexfun allocated: intake, sizes, shapes, conversions,
// results, one kevro step, copy-out.
void fcnkevro(platform::Array* plhs[], const platform::Array* prhs[], Real* x, Real* g, Real* df, Real* dg,
              Real* u, Real* xl, Real* xu, Real* b, Real* rw, Integer* iw, Logical* lw, Real* scratch);

// Expected rows XR and columns YR of the N first arguments from the sizes in orvek, then
// DR(i) = XR(i) * YR(i). Tables are indexed from 1 (a pointer points at entry 1).
void kevror(Integer* XR, Integer* YR, Integer* DR, Integer N);

// Rows XL and columns YL of the N first results from the sizes in orvek, then DL(i) = XL(i) * YL(i).
void kevrol(Integer* XL, Integer* YL, Integer* DL, Integer N);

}  // namespace kevrog::mex
