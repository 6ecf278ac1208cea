// The gateway's own cost beside the solver's: one call of kevrog through zmexfun in the test host (the
// counts, the sizes, the intake, the shape and kind checks, the copies into the call's arrays, the
// results and the solver step) beside the same solver step called directly on arrays that already hold
// the values. The call is the start call of a convex quadratic chain in n variables with one linear
// inequality (n = 5 and 50), repeated with the same arguments so that every repetition does the same
// work. bench/octave/bench_kevrog.m times the same calls in the real host.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "mex/gateway.h"
#include "sqp/kevro.h"
#include "tests/mex/host/mex_host.h"

namespace {

using kevrog::Integer;
using kevrog::Logical;
using kevrog::Real;
using Clock = std::chrono::steady_clock;

// The arguments of the start call of the chain problem: f = sum (x_i - 1)^2 + sum x_i x_(i+1) / 2,
// g = n/2 - sum x >= 0, 0 <= x <= 2, from x = 0.
struct StartCall {
  Integer m = 1, me = 0, n, nint = 0, nbin = 0;
  std::vector<Real> x, g, df, dg, u, xl, xu, b, rw;
  std::vector<Integer> iw;
  std::vector<Logical> lw;
  Real f = 0.0, acc = 1e-8, accqp = 1e-12;
  Integer maxit = 200, maxpen = 30, maxund = 10, nonmon = 2, iprint = 0, mode = 0, ifail = 0;
  Logical resopt = kevrog::kTrue;
  Integer lrw, liw, llw;

  explicit StartCall(Integer size) : n(size) {
    x.assign(n + 1, 0.0);
    g.assign(m + me + 1, 0.0);
    df.assign(n + 1, 0.0);
    dg.assign((m + me + 1) * (n + 1), 0.0);
    u.assign(m + 2 * n, 0.0);
    xl.assign(n + 1, 0.0);
    xu.assign(n + 1, 0.0);
    b.assign((n + 1) * (n + 1), 0.0);
    for (Integer i = 0; i < n; ++i) {
      xu[i] = 2.0;
      f += 1.0;
      df[i] = -2.0;
      dg[(m + me + 1) * i] = -1.0;
    }
    g[0] = 0.5 * static_cast<Real>(n);
    lrw = kevrog::kevroRealWorkLength(m, me, n, nint, nbin, nonmon);
    liw = kevrog::kevroIntegerWorkLength(nint, nbin);
    llw = kevrog::kevroLogicalWorkLength();
    rw.assign(lrw, 0.0);
    iw.assign(liw, 0);
    lw.assign(llw, 0);
  }
};

void BM_GatewayCall(benchmark::State& state) {
  namespace host = kevrog::mexhost;
  const StartCall s(state.range(0));
  host::reset();
  auto scalar = [](Real v) { return host::makeScalar(v); };
  auto column = [](const std::vector<Real>& v) { return host::makeColumn(v); };
  auto integers = [](const auto& v) { return host::makeColumn(std::vector<Real>(v.begin(), v.end())); };
  const kevrog::platform::Array* args[30] = {scalar(s.m),      scalar(s.me),
                                             scalar(s.n),      scalar(s.nint),
                                             scalar(s.nbin),   column(s.x),
                                             scalar(s.f),      column(s.g),
                                             column(s.df),     host::makeDouble(s.g.size(), s.x.size(), s.dg),
                                             column(s.u),      column(s.xl),
                                             column(s.xu),     host::makeDouble(s.x.size(), s.x.size(), s.b),
                                             scalar(s.acc),    scalar(s.accqp),
                                             scalar(s.maxit),  scalar(s.maxpen),
                                             scalar(s.maxund), scalar(1.0),
                                             scalar(s.nonmon), scalar(s.iprint),
                                             scalar(s.mode),   scalar(s.ifail),
                                             column(s.rw),     scalar(s.lrw),
                                             integers(s.iw),   scalar(s.liw),
                                             integers(s.lw),   scalar(s.llw)};
  kevrog::platform::Array* results[13] = {};
  for (auto _ : state) {
    const host::CallOutcome outcome = host::runCall([&] { kevrog::mex::zmexfun(13, results, 30, args); });
    if (outcome.raised) state.SkipWithError(outcome.message.c_str());
    state.PauseTiming();
    for (auto*& r : results) {
      kevrog::platform::mxDestroyArray(r);
      r = nullptr;
    }
    state.ResumeTiming();
  }
  host::reset();
}

void BM_SolverStep(benchmark::State& state) {
  const StartCall start(state.range(0));
  for (auto _ : state) {
    StartCall s = start;  // the arrays of the call, as the gateway fills them
    const auto t0 = Clock::now();
    kevrog::kevro(s.m, s.me, s.n, s.nint, s.nbin, s.x.data(), s.f, s.g.data(), s.df.data(), s.dg.data(),
                  s.u.data(), s.xl.data(), s.xu.data(), s.b.data(), s.acc, s.accqp, s.maxit, s.maxpen,
                  s.maxund, s.resopt, s.nonmon, s.iprint, s.mode, s.ifail, s.rw.data(), s.lrw, s.iw.data(),
                  s.liw, s.lw.data(), s.llw);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    benchmark::DoNotOptimize(s.ifail);
  }
}

}  // namespace

BENCHMARK(BM_GatewayCall)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolverStep)->Arg(5)->Arg(50)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
