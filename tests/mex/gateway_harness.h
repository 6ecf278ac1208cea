// Calls of kevrog through zmexfun in the test host, and the loop of a user over them: the start call of
// a reference problem, the evaluations on request, the results passed back as the next arguments.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "mex/gateway.h"
#include "mex/gateway_internal.h"
#include "tests/mex/host/mex_host.h"
#include "tests/octave/reference_loop.h"

namespace kevrog::mextest {

using platform::Array;

// The 30 arguments of a call, by argument number, and the 13 results of the last call.
struct KevrogCall {
  std::array<const Array*, mex::kArgumentCount> args{};
  std::array<Array*, mex::kResultCount> results{};

  const Array*& arg(Integer k) { return args[static_cast<std::size_t>(k - 1)]; }
  std::vector<double> value(Integer k) const {
    return mexhost::realValues(args[static_cast<std::size_t>(k - 1)]);
  }
  double scalar(Integer k) const { return value(k).at(0); }

  // One call with the first nrhs arguments, asking for nlhs results.
  mexhost::CallOutcome run(int nlhs = mex::kResultCount, int nrhs = mex::kArgumentCount) {
    results.fill(nullptr);
    return mexhost::runCall([&] { mex::zmexfun(nlhs, results.data(), nrhs, args.data()); });
  }

  // The results of the last call become the arguments that they stand for.
  void passBack() {
    for (std::size_t k = 0; k < results.size(); ++k)
      args[static_cast<std::size_t>(mex::kResultSource[k] - 1)] = results[k];
  }
};

inline Array* column(const std::vector<double>& values) {
  return mexhost::makeColumn(values);
}

// The arguments of the start call of p: f, g and their derivatives at the start point, zero B and U,
// the options, ifail = 0 and work arrays of the required lengths. Without constraints and variables U
// is expected 0 by 1 and holds one value: an empty U would be undefined.
inline KevrogCall startCall(const test::ReferenceProblem& p, const test::ReferenceOptions& o = {}) {
  const Integer m = p.m, me = p.me, n = p.n;
  const auto rows = static_cast<std::size_t>(m + me + 1), cols = static_cast<std::size_t>(n + 1);
  std::vector<double> x(cols), xl(cols), xu(cols), g(rows), df(cols), dg(rows * cols);
  for (Integer i = 0; i < n; ++i) {
    x[i] = p.x0[i];
    xl[i] = p.xl[i];
    xu[i] = p.xu[i];
  }
  double f = 0.0;
  std::vector<double> dgUser(static_cast<std::size_t>(m * n > 0 ? m * n : 1));
  p.values(x.data(), f, g.data());
  p.gradients(x.data(), df.data(), dgUser.data());
  for (Integer i = 0; i < n; ++i)
    for (Integer j = 0; j < m; ++j) dg[j + rows * i] = dgUser[j + m * i];
  const Integer lrw = kevroRealWorkLength(m, me, n, p.nint, p.nbin, o.nonmon);
  const Integer liw = kevroIntegerWorkLength(p.nint, p.nbin);
  const Integer llw = kevroLogicalWorkLength();

  KevrogCall c;
  auto scalar = [](double v) { return mexhost::makeScalar(v); };
  c.arg(mex::arg::m) = scalar(m);
  c.arg(mex::arg::me) = scalar(me);
  c.arg(mex::arg::n) = scalar(n);
  c.arg(mex::arg::nint) = scalar(p.nint);
  c.arg(mex::arg::nbin) = scalar(p.nbin);
  c.arg(mex::arg::x) = column(x);
  c.arg(mex::arg::f) = scalar(f);
  c.arg(mex::arg::g) = column(g);
  c.arg(mex::arg::df) = column(df);
  c.arg(mex::arg::dg) = mexhost::makeDouble(rows, cols, dg);
  c.arg(mex::arg::u) = mexhost::makeDouble(static_cast<std::size_t>(m + 2 * n > 0 ? m + 2 * n : 1), 1);
  c.arg(mex::arg::xl) = column(xl);
  c.arg(mex::arg::xu) = column(xu);
  c.arg(mex::arg::b) = mexhost::makeDouble(cols, cols);
  c.arg(mex::arg::acc) = scalar(o.acc);
  c.arg(mex::arg::accqp) = scalar(o.accqp);
  c.arg(mex::arg::maxit) = scalar(o.maxit);
  c.arg(mex::arg::maxpen) = scalar(o.maxpen);
  c.arg(mex::arg::maxund) = scalar(o.maxund);
  c.arg(mex::arg::resopt) = scalar(isTrue(o.resopt) ? 1.0 : 0.0);
  c.arg(mex::arg::nonmon) = scalar(o.nonmon);
  c.arg(mex::arg::iprint) = scalar(o.iprint);
  c.arg(mex::arg::mode) = scalar(o.mode);
  c.arg(mex::arg::ifail) = scalar(0);
  c.arg(mex::arg::rw) = mexhost::makeDouble(static_cast<std::size_t>(lrw), 1);
  c.arg(mex::arg::lrw) = scalar(lrw);
  c.arg(mex::arg::iw) = mexhost::makeDouble(static_cast<std::size_t>(liw), 1);
  c.arg(mex::arg::liw) = scalar(liw);
  c.arg(mex::arg::lw) = mexhost::makeDouble(static_cast<std::size_t>(llw), 1);
  c.arg(mex::arg::llw) = scalar(llw);
  return c;
}

// What the user's loop does after a return that asks for something: new f and g(1..m) for ifail = -1,
// new df(1..n) and dg(1..m, 1..n) for ifail = -2, at the returned x; everything else as returned.
inline void evaluate(KevrogCall& c, const test::ReferenceProblem& p) {
  const Integer m = p.m, n = p.n;
  const auto rows = static_cast<std::size_t>(m + p.me + 1);
  const std::vector<double> x = c.value(mex::arg::x);
  const Integer ifail = static_cast<Integer>(c.scalar(mex::arg::ifail));
  if (ifail == kValueRequest) {
    std::vector<double> g = c.value(mex::arg::g);
    double f = 0.0;
    p.values(x.data(), f, g.data());
    c.arg(mex::arg::f) = mexhost::makeScalar(f);
    c.arg(mex::arg::g) = column(g);
  } else if (ifail == kGradientRequest) {
    std::vector<double> df = c.value(mex::arg::df), dg = c.value(mex::arg::dg);
    std::vector<double> dgUser(static_cast<std::size_t>(m * n > 0 ? m * n : 1));
    p.gradients(x.data(), df.data(), dgUser.data());
    for (Integer i = 0; i < n; ++i)
      for (Integer j = 0; j < m; ++j) dg[j + rows * i] = dgUser[j + m * i];
    c.arg(mex::arg::df) = column(df);
    c.arg(mex::arg::dg) = mexhost::makeDouble(rows, static_cast<std::size_t>(n + 1), dg);
  }
}

inline std::string logLine(const KevrogCall& c) {
  const std::vector<double> x = c.value(mex::arg::x);
  const auto n = static_cast<Integer>(c.scalar(mex::arg::n));
  return test::logLine(static_cast<Integer>(c.scalar(mex::arg::ifail)), x.data(), n, c.scalar(mex::arg::f));
}

}  // namespace kevrog::mextest
