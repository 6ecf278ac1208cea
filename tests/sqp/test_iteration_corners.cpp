// Corners of the iteration where the values of one point could be attached to another or a request
// could outlive its answer: a step accepted without evaluation (-3) while a correction or a restart
// point is out, a restart before any main subproblem has set the step bounds, and a correction point
// that is rejected after a trial point that the ratio test had accepted.
//
// The oracles come from the protocol, not from the code: at a gradient request F and G hold the
// values at the returned X (the caller evaluates only the gradients there), so they must be values
// that the caller gave at that X; and the iterate's stored objective FIT is f at the stored iterate
// XIT, recomputed by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "sqp/step_layout.h"
#include "tests/sqp/published_problems.h"
#include "tests/support/kevro_caller.h"

namespace kevrog::test {
namespace {

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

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

KevroLayout layoutOf(const KevroCaller& k) {
  return kevroLayout(k.M, k.ME, k.N, k.NINT, k.NBIN, k.NONMON);
}

bool flagSet(const KevroCaller& k, Integer cell) {
  return isTrue(k.LW[cell - 1]);
}

// The caller's loop with a hook after every request has come back. The hook may answer the request
// itself (and return true, after `supplied` when it gave values); otherwise the loop evaluates what
// was asked for. At every gradient request at a point whose values the caller gave, F and G(1..M)
// must be values it gave there; a mismatch is recorded.
struct CheckedLoop {
  struct Answer {
    std::vector<Real> x, g;
    Real f;
  };
  KevroCaller& k;
  std::vector<Answer> answers{};
  std::vector<std::string> mismatches{};

  void supplied() { answers.push_back({k.point(), std::vector<Real>(k.G.begin(), k.G.begin() + k.M), k.F}); }

  // A point may have been answered more than once (a correction point can coincide with its trial
  // point); F and G must be one of the answers given there.
  void checkValuesAtX() {
    const std::vector<Real> x = k.point();
    bool answered = false;
    for (const Answer& a : answers) {
      if (a.x != x) continue;
      answered = true;
      if (a.f == k.F && std::equal(a.g.begin(), a.g.end(), k.G.begin())) return;
    }
    if (answered)
      mismatches.push_back("F and G are not values given at X, answer " + std::to_string(answers.size()));
  }

  Integer run(const std::function<bool()>& answer) {
    k.start();
    supplied();
    for (Integer calls = 0; calls < 5000; ++calls) {
      k.call();
      if (k.IFAIL >= 0) return k.IFAIL;
      if (k.IFAIL == kGradientRequest) checkValuesAtX();
      if (answer()) continue;
      if (k.IFAIL == kValueRequest) {
        k.evaluateValues();
        supplied();
      } else {
        k.evaluateGradients();
      }
    }
    ADD_FAILURE() << "the solve did not end";
    return k.IFAIL;
  }
};

TEST(IterationCorners, AcceptingACorrectionOrARestartPointWithoutEvaluationEndsThatRequest) {
  // HS6 and HS13 ask for correction points, the two integer problems for restart points. The caller
  // answers the first such request with -3: the step is accepted as it stands, and the request is over.
  // The next trial point is then answered with a huge objective: judged as a trial point, it is
  // rejected; never are its values taken for a correction or a restart point.
  struct Case {
    const char* problem;
    Integer KevroLayout::*flag;
    const char* flagName;
  };
  const Case cases[] = {{"HS6 equality", &KevroLayout::LSOC, "LSOC"},
                        {"HS13 degenerate", &KevroLayout::LSOC, "LSOC"},
                        {"integer with inequality", &KevroLayout::LRSTEP, "LRSTEP"},
                        {"continuous, integer and binary", &KevroLayout::LRSTEP, "LRSTEP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    KevroCaller k(publishedProblem(c.problem).minlp(), KevroOptions{});
    const KevroLayout l = layoutOf(k);
    CheckedLoop loop{k};
    enum { waiting, accepted, poisoned, judged } stage = waiting;
    bool cleared = false;
    std::vector<Real> poisonedPoint;
    loop.run([&] {
      switch (stage) {
        case waiting:
          if (k.IFAIL != kValueRequest || !flagSet(k, l.*c.flag)) return false;
          stage = accepted;
          k.IFAIL = kAskGradientsAgain;
          k.call();
          EXPECT_EQ(k.IFAIL, kGradientRequest);
          cleared = !flagSet(k, l.LSOC) && !flagSet(k, l.LRSTEP);
          k.evaluateGradients();
          return true;
        case accepted:
          if (k.IFAIL != kValueRequest || k.isNeighbour(k.point())) return false;
          stage = poisoned;
          poisonedPoint = k.point();
          k.evaluateValues();
          k.F = 1.0e30;
          loop.supplied();
          return true;
        case poisoned:
          stage = judged;
          EXPECT_FALSE(k.IFAIL == kGradientRequest && k.point() == poisonedPoint)
              << "a trial point with a huge objective is accepted";
          return false;
        case judged:
          return false;
      }
      return false;
    });
    // The solve may also end right after the poisoned trial point; it is never its result.
    ASSERT_GE(stage, poisoned) << "no request with " << c.flagName << " set, or no trial point after it";
    EXPECT_NE(k.F, 1.0e30);
    EXPECT_TRUE(cleared) << c.flagName << " outlives the request that -3 answered";
    EXPECT_TRUE(loop.mismatches.empty()) << loop.mismatches.front();
  }
}

TEST(IterationCorners, ARestartBeforeAnyMainSubproblemDependsOnNothingLeftInTheWorkArray) {
  // The caller's radii (MODE 1) are all 0, so the first iteration goes to the restart step before any
  // main subproblem has set the step bounds. The continuous radius 0 keeps x1 where it starts, and
  // what RW held before the start call in cells the solver has not set changes nothing.
  const MinlpProblem p = publishedProblem("continuous, integer and binary").minlp();
  std::vector<std::vector<Request>> traces;
  std::vector<Real> finals;
  for (const Real fill : {kNaN, 0.0, -0.3, 0.2, 1.0e6}) {
    SCOPED_TRACE(fill);
    KevroOptions o;
    o.mode = 1;
    o.workFill = fill;
    KevroCaller k(p, o);
    const KevroLayout l = layoutOf(k);
    k.RW[l.SIGMA - 1] = 10.0;
    k.RW[l.DELTA - 1] = 0.01;
    k.RW[l.TRSTC - 1] = 0.0;
    k.RW[l.TRSTI - 1] = 0.0;
    k.RW[l.TRSTB - 1] = 0.0;
    const Integer ifail = k.run();
    EXPECT_GE(ifail, 0);
    EXPECT_TRUE(k.faults.empty()) << k.faults.front();
    for (const Request& r : k.requests) EXPECT_EQ(r.x[0], p.x0[0]);
    traces.push_back(k.requests);
    finals.push_back(k.F);
  }
  for (std::size_t i = 1; i < traces.size(); ++i) {
    ASSERT_EQ(traces[i].size(), traces[0].size()) << "fill " << i;
    for (std::size_t r = 0; r < traces[0].size(); ++r) EXPECT_EQ(traces[i][r].x, traces[0][r].x);
    EXPECT_EQ(finals[i], finals[0]);
  }
}

TEST(IterationCorners, ACorrectionPointWithoutNumbersLeavesTheIterateWithItsOwnValues) {
  // HS13 asks for correction points after trial points that the ratio test accepts (R > 0), and then
  // keeps the trial point's values in FIT and GIT. The caller answers the first such correction point
  // with an objective that is not a number: the trial point, acceptable on its own, is taken with its
  // own values, and at every later trial request the stored iterate carries its own objective.
  const NlpProblem& hs13 = publishedProblem("HS13 degenerate");
  KevroCaller k(hs13.minlp(), KevroOptions{});
  const KevroLayout l = layoutOf(k);
  CheckedLoop loop{k};
  enum { waiting, poisoned, checking } stage = waiting;
  std::vector<Real> trialPoint;
  Integer trialChecks = 0;
  loop.run([&] {
    const bool correctionPoint = flagSet(k, l.LSOC);
    if (stage == poisoned) {
      stage = checking;
      EXPECT_EQ(k.IFAIL, kGradientRequest) << "the acceptable trial point is not taken";
      EXPECT_EQ(k.point(), trialPoint);
    }
    if (k.IFAIL != kValueRequest || k.isNeighbour(k.point())) return false;
    if (stage == checking && !correctionPoint) {
      ++trialChecks;
      const std::vector<Real> xit(k.RW.begin() + (l.XIT - 1), k.RW.begin() + (l.XIT - 1 + k.N));
      EXPECT_EQ(k.RW[l.FIT - 1], hs13.f(xit)) << "the iterate carries another point's objective";
    }
    if (stage != waiting) return false;
    if (!correctionPoint) {
      trialPoint = k.point();
      return false;
    }
    if (!(k.RW[l.R - 1] > 0.0)) return false;
    stage = poisoned;
    k.evaluateValues();
    k.F = kNaN;
    loop.supplied();
    return true;
  });
  ASSERT_EQ(stage, checking) << "no correction point after an accepted trial point";
  EXPECT_GT(trialChecks, 0);
  EXPECT_TRUE(loop.mismatches.empty()) << loop.mismatches.front();
}

}  // namespace
}  // namespace kevrog::test
