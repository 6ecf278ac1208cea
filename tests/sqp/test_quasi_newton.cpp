// The damped BFGS update recomputed independently: at every call that brings gradients, the matrix B
// that the solver returns is compared with the textbook update of the B it was given, from the step in
// RW and the change of the Lagrangian gradient formed here from the caller's own gradients.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sqp/step_layout.h"
#include "tests/sqp/published_problems.h"
#include "tests/support/kevro_caller.h"

namespace kevrog::test {
namespace {

struct Gradients {
  std::vector<Real> df, dg;  // as passed, DG with leading dimension MMAX
};

// grad L(x) = DF - sum_i DG(i,.) u(i) - u(lower) + u(upper) over the elastic rows: the M constraint
// rows, then the ME equalities negated.
std::vector<Real> lagrangianGradient(const KevroCaller& c, const Gradients& at, const std::vector<Real>& u) {
  const Integer M = c.M, ME = c.ME, N = c.N, MME = M + ME, N1 = N + 1, MMAX = c.MMAX;
  std::vector<Real> gl(N);
  for (Integer j = 0; j < N; ++j) {
    Real sum = 0.0;
    for (Integer i = 0; i < M; ++i) sum += at.dg[i + j * MMAX] * u[i];
    for (Integer i = 0; i < ME; ++i) sum += -at.dg[i + j * MMAX] * u[M + i];
    gl[j] = at.df[j] - sum - u[MME + j] + u[MME + N1 + j];
  }
  return gl;
}

struct UpdateCount {
  Integer plain = 0, damped = 0, skipped = 0;
};

void checkUpdates(const NlpProblem& problem, UpdateCount& count) {
  KevroCaller c(problem.minlp(), KevroOptions{});
  const KevroLayout l = kevroLayout(c.M, c.ME, c.N, c.NINT, c.NBIN, c.NONMON);
  const Integer N = c.N, NMAX = c.NMAX;
  c.start();
  Gradients iterate{c.DF, c.DG};
  while (true) {
    const bool gradientsIn = c.IFAIL == kGradientRequest;
    const std::vector<Real> before = c.B;
    const std::vector<Real> u(c.RW.begin() + (l.QPU0 - 1), c.RW.begin() + (l.QPU0 - 1) + l.LQPU);
    const std::vector<Real> s(c.RW.begin() + (l.D - 1), c.RW.begin() + (l.D - 1) + N);
    const Real eps = c.RW[l.EPS - 1];
    const Gradients fresh{c.DF, c.DG};
    c.call();
    if (gradientsIn) {
      // The textbook update with Powell's damping.
      auto b = [&](Integer i, Integer k) { return before[i + k * NMAX]; };
      std::vector<Real> bs(N, 0.0);
      Real sbs = 0.0;
      for (Integer k = 0; k < N; ++k) {
        for (Integer i = 0; i < N; ++i) bs[k] += b(i, k) * s[i];
        sbs += s[k] * bs[k];
      }
      std::vector<Real> expected = before;
      if (sbs > eps) {
        const std::vector<Real> gNew = lagrangianGradient(c, fresh, u);
        const std::vector<Real> gOld = lagrangianGradient(c, iterate, u);
        std::vector<Real> y(N);
        Real sy = 0.0;
        for (Integer k = 0; k < N; ++k) {
          y[k] = gNew[k] - gOld[k];
          sy += s[k] * y[k];
        }
        if (sy < 0.2 * sbs) {
          const Real theta = 0.8 * sbs / (sbs - sy);
          for (Integer k = 0; k < N; ++k) y[k] = theta * y[k] + (1.0 - theta) * bs[k];
          sy = 0.2 * sbs;
          ++count.damped;
        } else {
          ++count.plain;
        }
        for (Integer i = 0; i < N; ++i)
          for (Integer k = 0; k < N; ++k) expected[i + k * NMAX] += y[i] * y[k] / sy - bs[i] * bs[k] / sbs;
      } else {
        ++count.skipped;
      }
      Real scale = 1.0;
      for (Real v : expected) scale = std::max(scale, std::fabs(v));
      for (Integer k = 0; k <= N; ++k)
        for (Integer i = 0; i <= N; ++i) {
          const Real want = expected[i + k * NMAX], got = c.B[i + k * NMAX];
          if (i == N || k == N)
            EXPECT_EQ(got, want) << "the row and column of ETA are left alone";
          else
            EXPECT_NEAR(got, want, 1e-12 * scale) << problem.name << " B(" << i + 1 << "," << k + 1 << ")";
        }
      iterate = fresh;
    }
    if (c.IFAIL >= 0) break;
    if (c.IFAIL == kValueRequest)
      c.evaluateValues();
    else
      c.evaluateGradients();
    ASSERT_LT(c.calls, 5000);
  }
  EXPECT_EQ(c.IFAIL, 0) << problem.name;
}

TEST(QuasiNewton, UpdateAgreesWithTheTextbookFormulaDampedAndPlain) {
  UpdateCount count;
  for (const NlpProblem& p : continuousProblems()) {
    if (p.name == "HS13 degenerate") continue;
    checkUpdates(p, count);
  }
  // Both branches of the damping were taken (a run that never updated would pass vacuously).
  EXPECT_GT(count.plain, 0);
  EXPECT_GT(count.damped, 0);
}

}  // namespace
}  // namespace kevrog::test
