// Nodes per second of complete searches driven by the scripted caller of the tests, with the tree at
// the capacity that the mixed-integer solver gives it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "tests/bnb/search_harness.h"

namespace {

using kevrog::Integer;
using kevrog::Real;
using kevrog::testing::Problem;
using kevrog::testing::Protocol;
using kevrog::testing::SearchOptions;

// n variables in [0, 3] whose sum must lie in a band that holds no whole number, so that the search
// proves infeasibility over the whole tree; or, with `feasible`, in a band around a whole number.
Problem bandProblem(Integer n, bool feasible) {
  Problem p;
  for (Integer i = 0; i < n; ++i) {
    p.weight.push_back(1.0 + 0.1 * static_cast<Real>(i));
    p.centre.push_back(0.37 + 0.29 * static_cast<Real>(i % 7));
    p.lower.push_back(0.0);
    p.upper.push_back(3.0);
    p.prior.push_back(1);
  }
  const Real k = std::floor(static_cast<Real>(n) * 1.5);
  p.sumLow = feasible ? k - 0.3 : k + 0.2;
  p.sumHigh = feasible ? k + 0.3 : k + 0.8;
  return p;
}

void searchNodes(benchmark::State& state, bool feasible, Protocol protocol) {
  const Problem p = bandProblem(state.range(0), feasible);
  SearchOptions o;
  o.MAXNDS = 250000;
  o.protocol = protocol;
  o.checkTree = false;
  o.maxCalls = 10000000;
  Integer nodes = 0;
  Integer ifail = 0;
  for (auto _ : state) {
    const auto r = kevrog::testing::runSearch(p, o);
    nodes += r.NSUBPR;
    ifail = r.ifail;
    benchmark::DoNotOptimize(r.F);
  }
  state.counters["nodes"] =
      benchmark::Counter(static_cast<double>(nodes) / static_cast<double>(state.iterations()));
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.counters["IFAIL"] = static_cast<double>(ifail);
}

void BM_InfeasibleBand(benchmark::State& state) {
  searchNodes(state, false, Protocol::ctrl0);
}
void BM_InfeasibleBandWithEstimates(benchmark::State& state) {
  searchNodes(state, false, Protocol::estimates);
}
void BM_FeasibleBand(benchmark::State& state) {
  searchNodes(state, true, Protocol::estimates);
}

BENCHMARK(BM_InfeasibleBand)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InfeasibleBandWithEstimates)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeasibleBand)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
