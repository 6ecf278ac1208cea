// Times the SQP solver through the caller loop: every test problem with its value and gradient
// evaluations, iterations, subproblems and branch-and-bound nodes, and the solver's own time with the
// evaluations left out; then a dense problem of growing size (n = 10, 50, 100, 200) with the time per
// iteration and the share of it spent in the QP solver, so that the iteration's own overhead shows.
//
// The QP solver's share is measured by wrapping its entry at link time (GNU ld's --wrap, set up in
// bench/CMakeLists.txt for 64-bit builds); without the wrap the share is not reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "sqp/step_layout.h"
#include "tests/sqp/published_problems.h"
#include "tests/support/kevro_caller.h"

namespace {

using kevrog::Integer;
using kevrog::Logical;
using kevrog::Real;
using Clock = std::chrono::steady_clock;

double qpSeconds = 0.0;

}  // namespace

#ifdef KEVROG_BENCH_WRAP_VESK
// The wrapped entry of the QP solver: the same call, timed.
extern "C" {
void __real__ZN6kevrog6veskhvERKlS1_S1_S1_S1_S1_S1_PS0_PdPKdS5_S5_S3_S3_S3_S3_RdS6_S6_PlS1_RlS8_S3_S1_S7_S1_S7_S1_(
    const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N, const Integer& NMAX,
    const Integer& MNN, const Integer& NI, const Integer* IND, Real* G, const Real* D, const Real* A,
    const Real* B, Real* XL, Real* XU, Real* X, Real* U, Real& F, Real& TOL, Real& EPS, Integer* IOTPNS,
    const Integer& IOUT, Integer& IFAIL, Integer& IPRINT, Real* RW, const Integer& LRW, Integer* IW,
    const Integer& LIW, Logical* LW, const Integer& LLW);
void __wrap__ZN6kevrog6veskhvERKlS1_S1_S1_S1_S1_S1_PS0_PdPKdS5_S5_S3_S3_S3_S3_RdS6_S6_PlS1_RlS8_S3_S1_S7_S1_S7_S1_(
    const Integer& M, const Integer& ME, const Integer& MMAX, const Integer& N, const Integer& NMAX,
    const Integer& MNN, const Integer& NI, const Integer* IND, Real* G, const Real* D, const Real* A,
    const Real* B, Real* XL, Real* XU, Real* X, Real* U, Real& F, Real& TOL, Real& EPS, Integer* IOTPNS,
    const Integer& IOUT, Integer& IFAIL, Integer& IPRINT, Real* RW, const Integer& LRW, Integer* IW,
    const Integer& LIW, Logical* LW, const Integer& LLW) {
  const auto start = Clock::now();
  __real__ZN6kevrog6veskhvERKlS1_S1_S1_S1_S1_S1_PS0_PdPKdS5_S5_S3_S3_S3_S3_RdS6_S6_PlS1_RlS8_S3_S1_S7_S1_S7_S1_(
      M, ME, MMAX, N, NMAX, MNN, NI, IND, G, D, A, B, XL, XU, X, U, F, TOL, EPS, IOTPNS, IOUT, IFAIL, IPRINT,
      RW, LRW, IW, LIW, LW, LLW);
  qpSeconds += std::chrono::duration<double>(Clock::now() - start).count();
}
}
#endif

namespace {

using kevrog::test::KevroCaller;
using kevrog::test::KevroOptions;
using kevrog::test::MinlpProblem;

struct SolveTimes {
  double solver = 0.0;  // inside the solver's calls
  double qp = 0.0;      // of that, inside the QP solver
};

// One solve through the caller loop, timing only the solver's calls.
SolveTimes timedSolve(KevroCaller& c) {
  SolveTimes t;
  c.start();
  const double qpBefore = qpSeconds;
  for (;;) {
    const auto start = Clock::now();
    c.call();
    t.solver += std::chrono::duration<double>(Clock::now() - start).count();
    if (c.IFAIL >= 0 || c.calls >= c.o.maxCalls) break;
    if (c.IFAIL == kevrog::kValueRequest)
      c.evaluateValues();
    else
      c.evaluateGradients();
  }
  t.qp = qpSeconds - qpBefore;
  return t;
}

std::vector<MinlpProblem> everyProblem() {
  std::vector<MinlpProblem> list;
  for (const auto& p : kevrog::test::continuousProblems()) list.push_back(p.minlp());
  for (const auto& p : kevrog::test::mixedIntegerProblems()) list.push_back(p.minlp());
  return list;
}

void reportCounters(benchmark::State& state, const KevroCaller& c, const SolveTimes& t) {
  const kevrog::KevroLayout l = kevrog::kevroLayout(c.M, c.ME, c.N, c.NINT, c.NBIN, c.NONMON);
  state.counters["ifail"] = static_cast<double>(c.IFAIL);
  // The solver's own counts; the start point counts once in each.
  state.counters["values"] =
      static_cast<double>(c.IW[l.NF_TR - 1] + (c.NINT + c.NBIN > 0 ? c.IW[l.NF_2D - 1] : 0));
  state.counters["gradients"] = static_cast<double>(c.IW[l.NGRAD - 1]);
  state.counters["iterations"] = static_cast<double>(c.IW[l.IT - 1]);
  state.counters["subproblems"] = static_cast<double>(c.IW[l.NDZ - 1]);
  state.counters["nodes"] = static_cast<double>(c.IW[l.NODES - 1]);
#ifdef KEVROG_BENCH_WRAP_VESK
  state.counters["qp_share"] = t.solver > 0.0 ? t.qp / t.solver : 0.0;
#else
  (void)t;
#endif
}

void BM_TestProblem(benchmark::State& state) {
  static const std::vector<MinlpProblem> problems = everyProblem();
  const MinlpProblem& p = problems[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(p.name);
  KevroOptions o;
  for (auto _ : state) {
    KevroCaller c(p, o);
    const SolveTimes t = timedSolve(c);
    state.SetIterationTime(t.solver);
    reportCounters(state, c, t);
  }
}
BENCHMARK(BM_TestProblem)->DenseRange(0, 11)->UseManualTime()->Unit(benchmark::kMicrosecond);

// f = 1/2 x'Qx - c'x + sum x_i^4/20 with a dense positive definite Q, under n/4 dense linear
// inequalities w_i'x <= r_i and the box [-5, 5]: every gradient and Jacobian entry is nonzero.
MinlpProblem denseProblem(Integer n) {
  std::mt19937 rng(static_cast<unsigned>(1234 + n));
  std::uniform_real_distribution<Real> u(-1.0, 1.0);
  const Integer m = n / 4;
  auto Q = std::make_shared<std::vector<Real>>(n * n, 0.0);
  auto W = std::make_shared<std::vector<Real>>(m * n, 0.0);
  auto c = std::make_shared<std::vector<Real>>(n, 0.0);
  auto r = std::make_shared<std::vector<Real>>(m, 0.0);
  std::vector<Real> a(n * n);
  for (Real& v : a) v = u(rng);
  for (Integer i = 0; i < n; ++i)
    for (Integer j = 0; j < n; ++j) {
      Real s = i == j ? 1.0 : 0.0;
      for (Integer k = 0; k < n; ++k) s += a[k + i * n] * a[k + j * n] / static_cast<Real>(n);
      (*Q)[i + j * n] = s;
    }
  for (Real& v : *W) v = u(rng);
  for (Real& v : *c) v = 2.0 * u(rng);
  for (Real& v : *r) v = 0.5 + std::fabs(u(rng));
  MinlpProblem p;
  p.name = "dense";
  p.n = n;
  p.m = m;
  p.x0.assign(n, 0.0);
  p.xl.assign(n, -5.0);
  p.xu.assign(n, 5.0);
  p.f = [Q, c, n](const std::vector<Real>& x) {
    Real f = 0.0;
    for (Integer i = 0; i < n; ++i) {
      Real qx = 0.0;
      for (Integer j = 0; j < n; ++j) qx += (*Q)[i + j * n] * x[j];
      f += 0.5 * x[i] * qx - (*c)[i] * x[i] + std::pow(x[i], 4) / 20.0;
    }
    return f;
  };
  p.df = [Q, c, n](const std::vector<Real>& x, std::vector<Real>& d) {
    for (Integer i = 0; i < n; ++i) {
      Real qx = 0.0;
      for (Integer j = 0; j < n; ++j) qx += (*Q)[i + j * n] * x[j];
      d[i] = qx - (*c)[i] + std::pow(x[i], 3) / 5.0;
    }
  };
  p.g = [W, r, n, m](const std::vector<Real>& x, std::vector<Real>& g) {
    for (Integer i = 0; i < m; ++i) {
      Real s = 0.0;
      for (Integer j = 0; j < n; ++j) s += (*W)[i * n + j] * x[j];
      g[i] = (*r)[i] - s;
    }
  };
  p.dg = [W, n, m](const std::vector<Real>&, std::vector<std::vector<Real>>& d) {
    for (Integer i = 0; i < m; ++i)
      for (Integer j = 0; j < n; ++j) d[i][j] = -(*W)[i * n + j];
  };
  return p;
}

void BM_DenseIteration(benchmark::State& state) {
  const Integer n = state.range(0);
  const MinlpProblem p = denseProblem(n);
  KevroOptions o;
  o.maxit = 50;
  for (auto _ : state) {
    KevroCaller c(p, o);
    const SolveTimes t = timedSolve(c);
    const kevrog::KevroLayout l = kevrog::kevroLayout(c.M, c.ME, c.N, c.NINT, c.NBIN, c.NONMON);
    const double iterations = static_cast<double>(std::max<Integer>(c.IW[l.IT - 1], 1));
    state.SetIterationTime(t.solver / iterations);
    reportCounters(state, c, t);
  }
}
BENCHMARK(BM_DenseIteration)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
