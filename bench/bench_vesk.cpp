// Times the mixed-integer QP solver on random convex MIQPs with n variables, a third of them integer,
// n/2 general inequalities and bounds on every variable, with the options that the SQP solver passes
// (most fractional branching, best first with child estimates, a fresh start every 1000 cycles, a tree
// of 250000 nodes). Reports the relaxations solved and the nodes per second, beside the same problems
// relaxed (no integer variables).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "miqp/vesk.h"
#include "miqp/vesk_layout.h"
#include "tests/support/qp_oracle.h"

namespace {

using kevrog::Integer;
using kevrog::Logical;
using kevrog::Real;

constexpr Integer kMaxNodes = 250000;

struct Instance {
  kevrog::test::QpData q;
  std::vector<Integer> ind;
  std::vector<Real> rw, x, u, g, xl, xu;
  std::vector<Integer> iw;
  std::vector<Logical> lw;
};

Instance makeInstance(Integer n) {
  std::mt19937 rng(static_cast<unsigned>(77 + n));
  Instance in;
  in.q = kevrog::test::randomQp(rng, {n, 0, n / 2, true});
  for (Integer k = 1; k <= n / 3; ++k) {
    in.ind.push_back(k);
    in.q.XL[k - 1] = std::floor(in.q.XL[k - 1]) - 1.0;
    in.q.XU[k - 1] = std::ceil(in.q.XU[k - 1]) + 1.0;
  }
  const kevrog::VeskLayout l = kevrog::veskLayout(in.q.m, in.q.lda(), n, n, in.q.m + 2 * n,
                                                  static_cast<Integer>(in.ind.size()), kMaxNodes);
  in.rw.assign(l.LRWMIN, 0.0);
  in.iw.assign(l.LIWMIN, 0);
  in.lw.assign(l.LLWMIN, kevrog::kFalse);
  in.x.assign(n, 0.0);
  in.u.assign(in.q.m + 2 * n, 0.0);
  return in;
}

// One solve; returns IFAIL and leaves the number of relaxations in `relaxations`.
Integer solve(Instance& in, bool relaxed, Integer& relaxations) {
  const auto& q = in.q;
  in.g = q.G;
  in.xl = q.XL;
  in.xu = q.XU;
  const Integer ni = relaxed ? 0 : static_cast<Integer>(in.ind.size());
  // The setting of the SQP solver.
  std::array<Integer, kevrog::vesk::kOptionCount> iotpns{};
  const kevrog::vesk::OptionArray options(iotpns.data());
  options.branchingRule() = kevrog::vesk::kBranchMostFractional;
  options.searchStrategy() = kevrog::vesk::kSearchBothChildrenEstimated;
  options.nodeCapacity() = relaxed ? 0 : kMaxNodes;
  options.freshStartPeriod() = 1000;
  options.childEstimateState() = kevrog::vesk::kEstimatesOn;
  options.childOrderState() = kevrog::vesk::kChildOrderOff;
  Real f = 0.0, tol = 1e-9, eps = 1e-12;
  Integer ifail = 0, iprint = 0;
  kevrog::veskhv(q.m, q.me, q.lda(), q.n, q.n, q.m + 2 * q.n, ni, in.ind.data(), in.g.data(), q.D.data(),
                 q.A.data(), q.B.data(), in.xl.data(), in.xu.data(), in.x.data(), in.u.data(), f, tol, eps,
                 iotpns.data(), 6, ifail, iprint, in.rw.data(), static_cast<Integer>(in.rw.size()),
                 in.iw.data(), static_cast<Integer>(in.iw.size()), in.lw.data(),
                 static_cast<Integer>(in.lw.size()));
  relaxations = relaxed ? 1 : kevrog::vesk::relaxationsSolved(in.iw.data());
  return ifail;
}

void run(benchmark::State& state, bool relaxed) {
  Instance in = makeInstance(state.range(0));
  Integer relaxations = 0;
  if (solve(in, relaxed, relaxations) != 0) state.SkipWithError("the solve failed");
  for (auto _ : state) benchmark::DoNotOptimize(solve(in, relaxed, relaxations));
  state.counters["relaxations"] = static_cast<double>(relaxations);
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(relaxations) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_MixedInteger(benchmark::State& state) {
  run(state, false);
}
void BM_Relaxed(benchmark::State& state) {
  run(state, true);
}

BENCHMARK(BM_MixedInteger)->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Relaxed)->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
