// Test support: calling the mixed-integer QP solver on a QpData with a list of integer variables, and
// a brute-force oracle that enumerates every integer assignment and solves the continuous rest.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <limits>
#include <thread>
#include <vector>

#include "miqp/vesk.h"
#include "miqp/vesk_layout.h"
#include "miqp/veskt1.h"
#include "tests/support/dz_runner.h"
#include "tests/support/qp_oracle.h"

namespace kevrog::test {

struct VeskOptions {
  std::array<Integer, 6> iotpns{1, 1, 2000, 1000, 1, 0};
  Real tol = 1e-9;
  Real eps = 1e-12;
  Integer iprint = 0;
  Integer iout = 61;
  Integer extraRows = 1;                             // MMAX = m + extraRows
  Integer extraCols = 1;                             // NMAX = n + extraCols
  Integer lrwDelta = 0, liwDelta = 0, llwDelta = 0;  // lengths relative to the minimum
  Real fIn = 12345.0;
};

struct VeskRun {
  Integer ifail = -999;
  std::vector<Real> x, u, xl, xu, g, rw;
  std::vector<Integer> iw;
  std::array<Integer, 6> iotpns{};
  Real f = 0.0, tol = 0.0, eps = 0.0;
  Integer iprint = -1;
  VeskLayout layout{};
};

// With `work`, the search's QP iterations are added to it.
inline VeskRun runVeskhv(const QpData& q, const std::vector<Integer>& ind, const VeskOptions& o = {},
                         SearchWork* work = nullptr) {
  const Integer n = q.n, m = q.m, ni = static_cast<Integer>(ind.size());
  const Integer MMAX = m + o.extraRows, NMAX = n + o.extraCols, MNN = m + 2 * n;
  VeskRun r;
  r.layout = veskLayout(m, MMAX, n, NMAX, MNN, ni, o.iotpns[2]);
  // Arrays at least as large as the data, also when a test passes too small a leading dimension.
  const Integer lda = std::max({MMAX, m, Integer{1}}), ldg = std::max({NMAX, n, Integer{1}});
  std::vector<Real> A(lda * std::max<Integer>(n, 1), 0.0);
  for (Integer j = 1; j <= n; ++j)
    for (Integer i = 1; i <= m; ++i) A[(i - 1) + (j - 1) * lda] = q.a(i, j);
  r.g.assign(ldg * std::max<Integer>(n, 1), 0.0);
  for (Integer j = 0; j < n; ++j)
    for (Integer i = 0; i < n; ++i) r.g[i + j * ldg] = q.G[i + j * n];
  r.xl = q.XL;
  r.xu = q.XU;
  r.x.assign(std::max<Integer>(n, 1), -77.0);
  r.u.assign(MNN, -77.0);
  r.f = o.fIn;
  r.tol = o.tol;
  r.eps = o.eps;
  r.iprint = o.iprint;
  r.iotpns = o.iotpns;
  const Integer LRW = std::max<Integer>(r.layout.LRWMIN + o.lrwDelta, 1);
  const Integer LIW = std::max<Integer>(r.layout.LIWMIN + o.liwDelta, 1);
  const Integer LLW = std::max<Integer>(r.layout.LLWMIN + o.llwDelta, 1);
  r.rw.assign(LRW, 0.0);
  r.iw.assign(LIW, 0);
  std::vector<Logical> lw(LLW, kFalse);
  std::vector<Integer> indices = ind;
  if (indices.empty()) indices.push_back(0);
  std::vector<Real> B = q.B;
  if (B.empty()) B.push_back(0.0);
  if (work == nullptr) {
    veskhv(m, q.me, MMAX, n, NMAX, MNN, ni, indices.data(), r.g.data(), q.D.data(), A.data(), B.data(),
           r.xl.data(), r.xu.data(), r.x.data(), r.u.data(), r.f, r.tol, r.eps, r.iotpns.data(), o.iout,
           r.ifail, r.iprint, r.rw.data(), LRW, r.iw.data(), LIW, lw.data(), LLW);
  } else {
    veskhvMeasured(m, q.me, MMAX, n, NMAX, MNN, ni, indices.data(), r.g.data(), q.D.data(), A.data(),
                   B.data(), r.xl.data(), r.xu.data(), r.x.data(), r.u.data(), r.f, r.tol, r.eps,
                   r.iotpns.data(), o.iout, r.ifail, r.iprint, r.rw.data(), LRW, r.iw.data(), LIW, lw.data(),
                   LLW, work);
  }
  return r;
}

// runVeskhv on a thread of its own with a generous limit on the time: a call that does not end is the
// failure, and it ends the whole test program, since a running call cannot be taken back.
inline VeskRun runVeskhvBounded(const QpData& q, const std::vector<Integer>& ind, const VeskOptions& o = {},
                                std::chrono::seconds limit = std::chrono::seconds(120)) {
  std::packaged_task<VeskRun()> task([q, ind, o] { return runVeskhv(q, ind, o); });
  std::future<VeskRun> result = task.get_future();
  std::thread(std::move(task)).detach();
  if (result.wait_for(limit) != std::future_status::ready) {
    std::fprintf(stderr, "veskhv did not return within %lld s (n %lld, m %lld)\n",
                 static_cast<long long>(limit.count()), static_cast<long long>(q.n),
                 static_cast<long long>(q.m));
    std::fflush(stderr);
    std::_Exit(3);
  }
  return result.get();
}

struct IntegerOptimum {
  bool feasible = false;
  Real objective = std::numeric_limits<Real>::infinity();
};

// Every assignment of whole values within the bounds to the integer variables, the rest solved as a
// continuous QP (its solution checked against the KKT conditions).
inline IntegerOptimum bruteForceMiqp(const QpData& q, const std::vector<Integer>& ind) {
  IntegerOptimum best;
  std::vector<Real> lo, hi;
  for (Integer k : ind) {
    lo.push_back(std::ceil(q.XL[k - 1]));
    hi.push_back(std::floor(q.XU[k - 1]));
  }
  std::vector<Real> value = lo;
  const std::size_t ni = ind.size();
  for (;;) {
    QpData fixed = q;
    bool empty = false;
    for (std::size_t i = 0; i < ni; ++i) {
      if (lo[i] > hi[i]) empty = true;
      fixed.XL[ind[i] - 1] = fixed.XU[ind[i] - 1] = value[i];
    }
    if (empty) return best;
    const DzRun run = runDz(fixed);
    if (run.ifail == 0 && kktResiduals(fixed, run.x.data(), run.u.data()).worst() < 1e-8) {
      const Real f = q.objective(run.x.data());
      if (f < best.objective) {
        best.objective = f;
        best.feasible = true;
      }
    }
    std::size_t i = 0;
    while (i < ni && value[i] >= hi[i]) {
      value[i] = lo[i];
      ++i;
    }
    if (i == ni) return best;
    value[i] += 1.0;
  }
}

}  // namespace kevrog::test
