// Trial points at which the caller's evaluation fails: a simulation that breaks down returns F or G
// that are not numbers or infinite. Such a point is a failed step: it is rejected, the trust region
// shrinks, and the solve goes on from the iterate, as after any poor step, with no subproblem built
// from those values.
//
// The oracles are independent of the code: published optima, and the requests as the caller saw
// them (after a failed point the next request asks for values at a point nearer the iterate, never
// for gradients at the failed point).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "sqp/step_layout.h"
#include "tests/sqp/published_problems.h"
#include "tests/support/kevro_caller.h"

namespace kevrog::test {
namespace {

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kInf = std::numeric_limits<Real>::infinity();

const NlpProblem& publishedProblem(const std::string& name) {
  static const std::vector<NlpProblem> list = [] {
    std::vector<NlpProblem> all = continuousProblems();
    for (const NlpProblem& p : mixedIntegerProblems()) all.push_back(p);
    return all;
  }();
  for (const NlpProblem& p : list)
    if (p.name == name) return p;
  static NlpProblem none;
  ADD_FAILURE() << "no problem " << name;
  return none;
}

enum class Poisoned { objective, constraint };

// Wraps the problem's functions in a caller whose evaluation fails at the first `count` trial points:
// value requests after the start that are not neighbour points of the integer differences.
struct FailingCaller {
  KevroCaller k;
  std::shared_ptr<std::vector<std::vector<Real>>> failedAt =
      std::make_shared<std::vector<std::vector<Real>>>();

  FailingCaller(const NlpProblem& problem, Poisoned where, Integer row, Real value, Integer count)
      : k(problem.minlp(), KevroOptions{}) {
    KevroCaller* caller = &k;
    auto failed = failedAt;
    auto fails = std::make_shared<bool>(false);
    const auto f = k.p.f;
    const auto g = k.p.g;
    // A start point outside the bounds is moved onto them, and the start call asks for its values:
    // that point is not a trial point.
    bool startMoved = false;
    for (Integer i = 0; i < problem.n; ++i)
      startMoved = startMoved || problem.x0[i] < problem.xl[i] || problem.x0[i] > problem.xu[i];
    // f is evaluated first at every point: it decides whether this evaluation fails.
    k.p.f = [=](const std::vector<Real>& x) {
      *fails = !caller->centre.empty() && !caller->isNeighbour(x) && !(startMoved && caller->calls == 1) &&
               static_cast<Integer>(failed->size()) < count;
      if (*fails) failed->push_back(x);
      return *fails && where == Poisoned::objective ? value : f(x);
    };
    k.p.g = [=](const std::vector<Real>& x, std::vector<Real>& v) {
      g(x, v);
      if (*fails && where == Poisoned::constraint) v[row] = value;
    };
  }
};

Real largestDifference(const std::vector<Real>& a, const std::vector<Real>& b) {
  Real largest = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::fabs(a[i] - b[i]));
  return largest;
}

// A continuous problem, with or without constraints, keeps going after failed evaluations and reaches its
// published optimum; after every failed trial point the next request is a value request at a shorter step
// from the same iterate (the trust region shrank), never a gradient request at the failed point.
TEST(FailedEvaluations, AFailedTrialPointOfAContinuousProblemIsRejectedAndTheRadiusShrinks) {
  struct Case {
    const char* what;
    const char* problem;
    Poisoned where;
    Integer row;
    Real value;
    Integer count;
  };
  const Case cases[] = {
      {"NaN inequality, one trial point", "HS35 inequality", Poisoned::constraint, 0, kNaN, 1},
      {"NaN equality, two trial points", "HS71 mixed", Poisoned::constraint, 0, kNaN, 2},
      {"NaN inequality, two trial points", "HS71 mixed", Poisoned::constraint, 1, kNaN, 2},
      {"minus infinity in an inequality", "HS71 mixed", Poisoned::constraint, 1, -kInf, 2},
      {"plus infinity in an equality", "HS6 equality", Poisoned::constraint, 0, kInf, 1},
      {"plus infinity in an inequality", "HS43 nonlinear inequalities", Poisoned::constraint, 2, kInf, 2},
      {"NaN objective", "HS71 mixed", Poisoned::objective, 0, kNaN, 2},
      {"NaN objective", "HS35 inequality", Poisoned::objective, 0, kNaN, 1},
      {"minus infinity objective", "HS71 mixed", Poisoned::objective, 0, -kInf, 2},
      {"minus infinity objective", "HS43 nonlinear inequalities", Poisoned::objective, 0, -kInf, 1},
      // Without constraints a not-a-number objective gives a ratio that no comparison shrinks the
      // radii by: the same point would be asked for again until a limit ends the solve.
      {"NaN objective without constraints, one trial point", "Rosenbrock unconstrained", Poisoned::objective,
       0, kNaN, 1},
      {"NaN objective without constraints, two trial points", "Rosenbrock unconstrained", Poisoned::objective,
       0, kNaN, 2},
      {"NaN objective with bounds only, one trial point", "HS2 bounds", Poisoned::objective, 0, kNaN, 1},
  };
  for (const Case& c : cases) {
    const NlpProblem& p = publishedProblem(c.problem);
    SCOPED_TRACE(std::string(c.what) + " in " + c.problem);
    FailingCaller fc(p, c.where, c.row, c.value, c.count);
    KevroCaller& k = fc.k;
    const Integer ifail = k.run();
    EXPECT_TRUE(k.faults.empty());
    EXPECT_EQ(static_cast<Integer>(fc.failedAt->size()), c.count);
    EXPECT_EQ(ifail, 0);
    EXPECT_NEAR(k.F, p.fStar, p.fTolerance);
    for (Integer i = 0; i < k.N; ++i) EXPECT_NEAR(k.X[i], p.xStar[i], p.xTolerance) << "x" << i + 1;

    // Replay the requests: the iterate is the point of the last gradient request (the start point
    // before the first one).
    std::vector<Real> iterate = p.x0;
    std::size_t seen = 0;
    for (std::size_t r = 0; r + 1 < k.requests.size() && seen < fc.failedAt->size(); ++r) {
      const Request& q = k.requests[r];
      if (q.kind == RequestKind::gradients) {
        iterate = q.x;
        continue;
      }
      if (q.x != (*fc.failedAt)[seen]) continue;
      ++seen;
      const Request& next = k.requests[r + 1];
      EXPECT_EQ(next.kind, RequestKind::values) << "after failed point " << seen;
      EXPECT_LT(largestDifference(next.x, iterate), largestDifference(q.x, iterate))
          << "after failed point " << seen;
    }
    EXPECT_EQ(seen, fc.failedAt->size());
  }
}

// With integer variables a trial point whose constraint values fail still leads to the restart, as a
// failed subproblem does, now built at the iterate: the restart point is requested next, and the
// solve reaches the optimum that enumeration proves.
TEST(FailedEvaluations, AFailedTrialPointOfAMixedProblemLeadsToARestartAtTheIterate) {
  const NlpProblem& p = publishedProblem("continuous, integer and binary");
  for (const Real value : {kNaN, -kInf}) {
    SCOPED_TRACE(value);
    FailingCaller fc(p, Poisoned::constraint, 0, value, 1);
    KevroCaller& k = fc.k;
    const Integer ifail = k.run();
    EXPECT_TRUE(k.faults.empty());
    EXPECT_EQ(fc.failedAt->size(), 1u);
    const auto failed = std::find_if(k.requests.begin(), k.requests.end(), [&](const Request& q) {
      return q.kind == RequestKind::values && !fc.failedAt->empty() && q.x == fc.failedAt->front();
    });
    ASSERT_TRUE(failed != k.requests.end() && failed + 1 != k.requests.end());
    EXPECT_EQ((failed + 1)->kind, RequestKind::values);
    EXPECT_NE((failed + 1)->x, failed->x);
    const KevroLayout l = kevroLayout(k.M, k.ME, k.N, k.NINT, k.NBIN, k.NONMON);
    EXPECT_TRUE(isTrue(k.LW[l.LRST - 1])) << "no restart was taken";
    EXPECT_EQ(ifail, 0);
    EXPECT_NEAR(k.F, p.fStar, p.fTolerance);
    for (Integer i = 0; i < k.N; ++i) EXPECT_NEAR(k.X[i], p.xStar[i], p.xTolerance) << "x" << i + 1;
  }
}

}  // namespace
}  // namespace kevrog::test
