// Times the dense QP solver on random strictly convex QPs with n variables, n/2 general inequality
// constraints and bounds on every variable. Besides the time of a solve it reports the number of
// active constraints at the solution and the ratio of a solve's time to that of its own set-up
// (weights, copy of the factor, inverse factor and the unconstrained minimum: the O(n^3) part), so that
// the cost of the iterations shows on any machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "qp/dz.h"
#include "qp/work_layout.h"
#include "tests/support/qp_oracle.h"

namespace {

using kevrog::Integer;
using kevrog::Real;

struct Instance {
  kevrog::test::QpData q;
  std::vector<Real> factor;
  std::vector<Real> war;
  std::vector<Real> x, u;
  std::vector<Integer> iwar;
};

Instance makeInstance(Integer n) {
  std::mt19937 rng(static_cast<unsigned>(1000 + n));
  Instance in;
  in.q = kevrog::test::randomQp(rng, {n, 0, n / 2, true});
  in.factor = kevrog::test::choleskyFactor(in.q);
  in.war.assign(kevrog::dzFrontLayout(in.q.m, in.q.lda(), n).LWARMIN, 0.0);
  in.x.assign(n, 0.0);
  in.u.assign(in.q.m + 2 * n, 0.0);
  in.iwar.assign(n, 0);
  return in;
}

Integer solve(Instance& in) {
  const auto& q = in.q;
  Integer ifail = 0;
  kevrog::dz(q.m, q.me, q.lda(), q.n, q.n, q.m + 2 * q.n, in.factor.data(), q.D.data(), q.A.data(),
             q.B.data(), q.XL.data(), q.XU.data(), in.x.data(), in.u.data(), 1e-12, 0, 6, ifail, 0,
             in.war.data(), static_cast<Integer>(in.war.size()), in.iwar.data(), q.n);
  return ifail;
}

// The method stopped at its first violated constraint: everything but the iterations.
void setUpOnly(Instance& in) {
  const auto& q = in.q;
  const Integer mn = q.m + q.n;
  Integer nact = 0, info = 0;
  Real diag = 0.0;
  std::vector<Real>& w = in.war;
  for (Integer i = 0; i < q.m; ++i) w[i] = -q.B[i];
  kevrog::dz0002(q.n, q.m, q.me, q.lda(), mn, q.n, kevrog::kFalse, q.A.data(), w.data(), q.D.data(),
                 in.factor.data(), q.XL.data(), q.XU.data(), in.x.data(), nact, in.iwar.data(), 0, 1e-12,
                 info, diag, w.data() + q.lda(), kevrog::dzWorkLayout(q.m, q.n).LW);
}

template <typename F>
double secondsPerCall(F&& f, int repeats) {
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < repeats; ++r) f();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / repeats;
}

void BM_DenseQp(benchmark::State& state) {
  const Integer n = state.range(0);
  Instance in = makeInstance(n);
  const int repeats = n <= 100 ? 20 : 3;
  const double setUp = secondsPerCall([&] { setUpOnly(in); }, repeats);
  if (solve(in) != 0) state.SkipWithError("the solve failed");
  double total = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(solve(in));
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    total += elapsed.count();
  }
  Integer active = 0;
  for (Real v : in.u) active += (v != 0.0);
  state.counters["active"] = static_cast<double>(active);
  state.counters["solve/setup"] = (total / static_cast<double>(state.iterations())) / setUp;
}

BENCHMARK(BM_DenseQp)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
