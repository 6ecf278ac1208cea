// fcnkevro: the checked path from the 30 arguments to one kevro step and back to the 13 results.
#include "mex/gateway.h"
#include "mex/gateway_internal.h"
#include "mex/utility.h"
#include "sqp/kevro.h"

namespace kevrog::mex {

namespace {

// The per-call tables, indexed by argument number (entry k - 1): supplied rows X and columns Y, element
// counts DR, data addresses RR (or the character marker) and IR, expected rows XR and columns YR.
// Every entry is rewritten in every call before it is read.
Integer X[kArgumentCount];
Integer Y[kArgumentCount];
Integer DR[kArgumentCount];
Integer RR[kArgumentCount];
Integer IR[kArgumentCount];
Integer XR[kArgumentCount];
Integer YR[kArgumentCount];

// The per-call tables of the results: rows, columns, element counts, complexity flags (all real) and
// data addresses.
Integer XL[kResultCount];
Integer YL[kResultCount];
Integer DL[kResultCount];
const Integer FLAG[kResultCount] = {};
Integer RL[kResultCount];
Integer IL[kResultCount];

// A size is converted as one value, its first element, whatever shape was supplied: this table stands
// in for DR while the sizes are converted.
constexpr Integer kOneValue[kArgumentCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                               1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// A call that continues a solve must leave the solver within the call's arrays, which the solver tests
// on a start call only: the sizes, the work lengths and the variables named in iw must be those of a
// solve. A caller who passes the results back unchanged always meets this.
void guardContinuation(Integer nint, Integer nbin, Integer nonmon, const Integer* iw) {
  switch (kevroContinuation(orvek.m, orvek.me, orvek.n, nint, nbin, nonmon, orvek.lrw, iw, orvek.liw,
                            orvek.llw)) {
    case KevroContinuation::sound:
      return;
    case KevroContinuation::wrongDimensions:
      raiseArgumentError(arg::ifail, ") continues no solve of these sizes");
    case KevroContinuation::integerWorkTooShort:
      raiseArgumentError(arg::liw, ") is too short for the solve being continued");
    case KevroContinuation::logicalWorkTooShort:
      raiseArgumentError(arg::llw, ") is too short for the solve being continued");
    case KevroContinuation::realWorkTooShort:
      raiseArgumentError(arg::lrw, ") is too short for the solve being continued");
    case KevroContinuation::foreignIntegerState:
      raiseArgumentError(arg::iw, ") holds no state of a solve of these sizes");
  }
}

}  // namespace

void fcnkevro(platform::Array* plhs[], const platform::Array* prhs[], Real* x, Real* g, Real* df, Real* dg,
              Real* u, Real* xl, Real* xu, Real* b, Real* rw, Integer* iw, Logical* lw, Real* scratch) {
  const std::string_view fname = gatewayName();
  constexpr Integer iflag = 0;

  Integer nint = 0, nbin = 0, maxit = 0, maxpen = 0, maxund = 0, nonmon = 0, iprint = 0, mode = 0, ifail = 0;
  Real f = 0.0, acc = 0.0, accqp = 0.0;
  Logical resopt = kFalse;

  // Every argument present, then the six sizes final before any shape is derived from them.
  zarg0(fname, iflag, prhs, RR, IR, X, Y, DR, kArgumentCount);
  for (Integer k : kSizeArguments) zouti(fname, iflag, k, &sizeField(orvek, k), kOneValue, RR, IR, scratch);

  kevror(XR, YR, DR, kArgumentCount);
  zcheck(fname, iflag, X, Y, XR, YR, DR, kArgumentCount);

  // The other 24 arguments in argument order, each by the converter of its kind, DR(k) elements each.
  auto integer = [&](Integer k, Integer* dest) { zouti(fname, iflag, k, dest, DR, RR, IR, scratch); };
  auto real = [&](Integer k, Real* dest) { zoutd(fname, iflag, k, dest, DR, RR, IR); };
  auto logical = [&](Integer k, Logical* dest) { zoutl(fname, iflag, k, dest, DR, RR, IR, scratch); };
  integer(arg::nint, &nint);
  integer(arg::nbin, &nbin);
  real(arg::x, x);
  real(arg::f, &f);
  real(arg::g, g);
  real(arg::df, df);
  real(arg::dg, dg);
  real(arg::u, u);
  real(arg::xl, xl);
  real(arg::xu, xu);
  real(arg::b, b);
  real(arg::acc, &acc);
  real(arg::accqp, &accqp);
  integer(arg::maxit, &maxit);
  integer(arg::maxpen, &maxpen);
  integer(arg::maxund, &maxund);
  logical(arg::resopt, &resopt);
  integer(arg::nonmon, &nonmon);
  integer(arg::iprint, &iprint);
  integer(arg::mode, &mode);
  integer(arg::ifail, &ifail);
  real(arg::rw, rw);
  integer(arg::iw, iw);
  logical(arg::lw, lw);
  if (ifail != kStartSolve) guardContinuation(nint, nbin, nonmon, iw);

  // Every check has passed: only now do results exist.
  kevrol(XL, YL, DL, kResultCount);
  zarg1(plhs, RL, IL, XL, YL, FLAG, kResultCount);

  // One step of the solver. Its failure codes come back in ifail; they are not errors of the call.
  // acc and accqp are the call's own copies: a raise on the start call does not reach the caller.
  kevro(orvek.m, orvek.me, orvek.n, nint, nbin, x, f, g, df, dg, u, xl, xu, b, acc, accqp, maxit, maxpen,
        maxund, resopt, nonmon, iprint, mode, ifail, rw, orvek.lrw, iw, orvek.liw, lw, orvek.llw);

  zind(x, res::x, DL, RL);
  zind(&f, res::f, DL, RL);
  zind(g, res::g, DL, RL);
  zind(df, res::df, DL, RL);
  zind(dg, res::dg, DL, RL);
  zind(u, res::u, DL, RL);
  zind(xl, res::xl, DL, RL);
  zind(xu, res::xu, DL, RL);
  zind(b, res::b, DL, RL);
  zini(&ifail, res::ifail, DL, RL, scratch);
  zind(rw, res::rw, DL, RL);
  zini(iw, res::iw, DL, RL, scratch);
  zinl(lw, res::lw, DL, RL, scratch);
}

}  // namespace kevrog::mex
