// Times the dense QP solver on random strictly convex QPs with n variables, n/2 general inequality
// constraints and bounds on every variable, and the two O(n^3) parts of its set-up beside references.
//
// BM_DenseQp: a solve from the factor (MODE 0), its set-up (weights, copy of the factor, inverse factor
// and the unconstrained minimum) and the iterations (solve minus set-up); the same with the Hessian
// (MODE 1), whose set-up adds the factorisation with diagonal enlargement. Every iteration count is
// fixed by the problem, so the iteration time compares per iteration between builds.
// BM_Cholky: cholky beside a plain Cholesky factorisation by Eigen (LLT) of the same matrix.
// BM_InverseFactor: the inverse factor as the method forms it beside Eigen's triangular inverse (the
// factor solved against the unit matrix).
// Each pair is timed alternately in the same run and reported as a ratio, since absolute times drift on
// shared machines. Without Eigen the references are left out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "miqp/vesk.h"
#include "qp/das_context.h"
#include "qp/dz.h"
#include "qp/work_layout.h"
#include "tests/support/qp_oracle.h"

#ifdef KEVROG_HAVE_EIGEN
#include <Eigen/Cholesky>
#include <Eigen/Core>
#endif

namespace {

using kevrog::Integer;
using kevrog::Real;
using Clock = std::chrono::steady_clock;

struct Instance {
  kevrog::test::QpData q;
  std::vector<Real> factor;
  std::vector<Real> war;
  std::vector<Real> g;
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

// MODE 0 passes the factor, MODE 1 the Hessian (which the solve leaves as it found it).
Integer solve(Instance& in, Integer mode) {
  const auto& q = in.q;
  in.g = mode == 1 ? q.G : in.factor;
  Integer ifail = 0;
  kevrog::dz(q.m, q.me, q.lda(), q.n, q.n, q.m + 2 * q.n, in.g.data(), q.D.data(), q.A.data(), q.B.data(),
             q.XL.data(), q.XU.data(), in.x.data(), in.u.data(), 1e-12, mode, 6, ifail, 0, in.war.data(),
             static_cast<Integer>(in.war.size()), in.iwar.data(), q.n);
  return ifail;
}

// The method stopped at its first violated constraint: everything but the iterations.
void setUpOnly(Instance& in, Integer mode) {
  const auto& q = in.q;
  in.g = mode == 1 ? q.G : in.factor;
  const Integer mn = q.m + q.n;
  Integer nact = 0, info = 0;
  Real diag = 0.0;
  std::vector<Real>& w = in.war;
  for (Integer i = 0; i < q.m; ++i) w[i] = -q.B[i];
  kevrog::dz0002(q.n, q.m, q.me, q.lda(), mn, q.n, kevrog::toLogical(mode == 1), q.A.data(), w.data(),
                 q.D.data(), in.g.data(), q.XL.data(), q.XU.data(), in.x.data(), nact, in.iwar.data(), 0,
                 1e-12, info, diag, w.data() + q.lda(), kevrog::dzWorkLayout(q.m, q.n).LW);
}

template <typename F>
double seconds(F&& f) {
  const auto start = Clock::now();
  f();
  const std::chrono::duration<double> elapsed = Clock::now() - start;
  return elapsed.count();
}

void BM_DenseQp(benchmark::State& state) {
  const Integer n = state.range(0);
  Instance in = makeInstance(n);
  if (solve(in, 0) != 0 || solve(in, 1) != 0) state.SkipWithError("the solve failed");
  double solve0 = 0.0, setUp0 = 0.0, solve1 = 0.0, setUp1 = 0.0;
  for (auto _ : state) {
    solve0 += seconds([&] { benchmark::DoNotOptimize(solve(in, 0)); });
    setUp0 += seconds([&] { setUpOnly(in, 0); });
    solve1 += seconds([&] { benchmark::DoNotOptimize(solve(in, 1)); });
    setUp1 += seconds([&] { setUpOnly(in, 1); });
  }
  const double ms = 1e3 / static_cast<double>(state.iterations());
  Integer active = 0;
  for (Real v : in.u) active += (v != 0.0);
  state.counters["active"] = static_cast<double>(active);
  state.counters["solve_ms"] = solve0 * ms;
  state.counters["setup_ms"] = setUp0 * ms;
  state.counters["iter_ms"] = (solve0 - setUp0) * ms;
  state.counters["setup/solve"] = setUp0 / solve0;
  state.counters["m1_solve_ms"] = solve1 * ms;
  state.counters["m1_setup_ms"] = setUp1 * ms;
  state.counters["m1_setup/solve"] = setUp1 / solve1;
}

void BM_Cholky(benchmark::State& state) {
  const Integer n = state.range(0);
  const Instance in = makeInstance(n);
  const Integer lw = kevrog::enlargementScratchLayout(n).LWC;
  std::vector<Real> a, r(n * n), w(lw);
#ifdef KEVROG_HAVE_EIGEN
  Eigen::LLT<Eigen::MatrixXd> llt(n);
  const Eigen::Map<const Eigen::MatrixXd> g(in.q.G.data(), n, n);
  double eigen = 0.0;
#endif
  double ours = 0.0;
  for (auto _ : state) {
    ours += seconds([&] {
      a = in.q.G;
      Integer ifail = 0;
      kevrog::cholky(n, n, a.data(), r.data(), 1e-12, ifail, w.data(), lw);
      benchmark::DoNotOptimize(r.data());
    });
#ifdef KEVROG_HAVE_EIGEN
    eigen += seconds([&] {
      llt.compute(g);
      benchmark::DoNotOptimize(llt.matrixLLT().data());
    });
#endif
  }
  const double ms = 1e3 / static_cast<double>(state.iterations());
  state.counters["cholky_ms"] = ours * ms;
#ifdef KEVROG_HAVE_EIGEN
  state.counters["eigen_llt_ms"] = eigen * ms;
  state.counters["cholky/llt"] = ours / eigen;
#endif
}

void BM_InverseFactor(benchmark::State& state) {
  const Integer n = state.range(0);
  const Instance in = makeInstance(n);
  std::vector<Real> packed;
  for (Integer j = 0; j < n; ++j)
    for (Integer i = 0; i <= j; ++i) packed.push_back(in.factor[i + j * n]);
  std::vector<Real> z(n * n);
#ifdef KEVROG_HAVE_EIGEN
  const Eigen::Map<const Eigen::MatrixXd> factor(in.factor.data(), n, n);
  Eigen::MatrixXd inverse(n, n);
  double eigen = 0.0;
#endif
  double ours = 0.0;
  for (auto _ : state) {
    ours += seconds([&] {
      kevrog::das::formInverseFactor(n, packed.data(), z.data());
      benchmark::DoNotOptimize(z.data());
    });
#ifdef KEVROG_HAVE_EIGEN
    eigen += seconds([&] {
      inverse.setIdentity();
      factor.triangularView<Eigen::Upper>().solveInPlace(inverse);
      benchmark::DoNotOptimize(inverse.data());
    });
#endif
  }
  const double ms = 1e3 / static_cast<double>(state.iterations());
  state.counters["inverse_ms"] = ours * ms;
#ifdef KEVROG_HAVE_EIGEN
  state.counters["eigen_trinv_ms"] = eigen * ms;
  state.counters["inverse/trinv"] = ours / eigen;
#endif
}

BENCHMARK(BM_DenseQp)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cholky)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InverseFactor)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
