// Every final code of the iteration reached by a fixture through the caller loop, the iteration limit,
// the best point after later worse points, the size limit of the subproblems, and hostile problems
// that must end with a final code, within the limits and without a false success.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "sqp/step_layout.h"
#include "tests/sqp/published_problems.h"
#include "tests/support/kevro_caller.h"

namespace kevrog::test {
namespace {

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kInf = std::numeric_limits<Real>::infinity();

const NlpProblem& continuousProblem(const std::string& name) {
  static const std::vector<NlpProblem> list = continuousProblems();
  for (const NlpProblem& p : list)
    if (p.name == name) return p;
  static NlpProblem none;
  ADD_FAILURE() << "no problem " << name;
  return none;
}

// f = sum c_i (x_i - t_i)^4 + sum (x_i - t_i)^2 / 2 over n continuous or integer variables.
MinlpProblem quartic(Integer n, Integer nint, Real start, Real lower, Real upper) {
  MinlpProblem p;
  p.name = "quartic";
  p.n = n;
  p.nint = nint;
  p.x0.assign(n, start);
  p.xl.assign(n, lower);
  p.xu.assign(n, upper);
  p.f = [](const std::vector<Real>& x) {
    Real s = 0.0;
    for (Real v : x) s += std::pow(v, 4);
    return s;
  };
  p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
    for (std::size_t i = 0; i < x.size(); ++i) d[i] = 4.0 * std::pow(x[i], 3);
  };
  return p;
}

// f = sum (x_i - 1)^2 without constraints, continuous.
MinlpProblem separableQuadratic(Integer n) {
  MinlpProblem p;
  p.name = "separable quadratic";
  p.n = n;
  p.x0.assign(n, 0.0);
  p.xl.assign(n, -10.0);
  p.xu.assign(n, 10.0);
  p.f = [](const std::vector<Real>& x) {
    Real s = 0.0;
    for (Real v : x) s += (v - 1.0) * (v - 1.0);
    return s;
  };
  p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
    for (std::size_t i = 0; i < x.size(); ++i) d[i] = 2.0 * (x[i] - 1.0);
  };
  return p;
}

// x1 >= 1 and x1 <= 0 at once: no point satisfies both constraints.
MinlpProblem inconsistent(Integer nint) {
  MinlpProblem p;
  p.name = "inconsistent constraints";
  p.n = 2;
  p.m = 2;
  p.nint = nint;
  p.x0 = {0.0, 0.0};
  p.xl = {-5.0, -5.0};
  p.xu = {5.0, 5.0};
  p.f = [](const std::vector<Real>& x) { return x[0] * x[0] + x[1] * x[1]; };
  p.g = [](const std::vector<Real>& x, std::vector<Real>& g) {
    g[0] = x[0] - 1.0;
    g[1] = -x[0];
  };
  p.df = [](const std::vector<Real>& x, std::vector<Real>& d) {
    d[0] = 2.0 * x[0];
    d[1] = 2.0 * x[1];
  };
  p.dg = [](const std::vector<Real>&, std::vector<std::vector<Real>>& d) {
    d[0] = {1.0, 0.0};
    d[1] = {-1.0, 0.0};
  };
  return p;
}

struct Outcome {
  Integer ifail;
  KevroCaller caller;
};

Outcome run(const MinlpProblem& p, const KevroOptions& o) {
  KevroCaller c(p, o);
  const Integer ifail = c.run();
  EXPECT_TRUE(c.faults.empty()) << (c.faults.empty() ? "" : c.faults.front());
  return {ifail, std::move(c)};
}

// The best point rule judged from the recorded requests: among the points whose values the caller
// computed, the feasible one (within ACC) of least f, or the least violated.
void expectBestOfRequests(const KevroCaller& c, Real acc) {
  const MinlpProblem& p = c.p;
  std::vector<std::vector<Real>> points{p.x0};
  for (const Request& r : c.requests)
    if (r.kind == RequestKind::values) points.push_back(r.x);
  Real bestF = kInf, bestV = kInf;
  std::vector<Real> bestX;
  for (const std::vector<Real>& x : points) {
    bool inside = true;
    for (Integer i = 0; i < p.n; ++i) inside = inside && p.xl[i] <= x[i] && x[i] <= p.xu[i];
    if (!inside) continue;  // the start point before its correction
    std::vector<Real> g(std::max<Integer>(p.m, 1));
    if (p.m > 0) p.g(x, g);
    Real v = 0.0;
    for (Integer j = 0; j < p.m; ++j) v = std::max(v, j < p.me ? std::fabs(g[j]) : -g[j]);
    const Real f = p.f(x);
    const bool better = bestV > acc ? v < bestV : (v <= acc && f < bestF);
    if (bestX.empty() || better) {
      bestF = f;
      bestV = v;
      bestX = x;
    }
  }
  EXPECT_EQ(c.F, bestF);
  for (Integer i = 0; i < p.n; ++i) EXPECT_NEAR(c.X[i], bestX[i], 1e-12 * std::max(1.0, std::fabs(bestX[i])));
}

TEST(IterationCodes, IterationLimit) {
  // MAXIT = 0 ends at the first iteration; a start point that is already optimal ends with 0 when
  // there are no integer variables (the KKT test comes first).
  KevroOptions o;
  o.maxit = 0;
  const NlpProblem& rosenbrock = continuousProblem("Rosenbrock unconstrained");
  Outcome a = run(rosenbrock.minlp(), o);
  EXPECT_EQ(a.ifail, 1);
  EXPECT_EQ(a.caller.countRequests(RequestKind::values), 0);
  EXPECT_EQ(a.caller.F, rosenbrock.f(rosenbrock.x0));

  MinlpProblem optimal = separableQuadratic(3);
  optimal.x0.assign(3, 1.0);
  EXPECT_EQ(run(optimal, o).ifail, 0);

  // With integer variables the KKT value does not end the solve: MAXIT = 0 gives 1 even at the
  // optimum, after the derivative phase.
  MinlpProblem integral = quartic(2, 2, 0.0, -3.0, 3.0);
  Outcome c = run(integral, o);
  EXPECT_EQ(c.ifail, 1);

  // A few iterations, then the limit; the best point so far is returned.
  o.maxit = 3;
  Outcome d = run(continuousProblem("Rosenbrock unconstrained").minlp(), o);
  EXPECT_EQ(d.ifail, 1);
  expectBestOfRequests(d.caller, o.acc);
}

TEST(IterationCodes, UnsuccessfulStepsEndWithCodeTwoWithoutIntegerVariables) {
  // From x = 1 the first model step of x^4 (B = I) goes to -3, which is worse: one unsuccessful step.
  KevroOptions o;
  o.maxund = 1;
  Outcome a = run(quartic(1, 0, 1.0, -10.0, 10.0), o);
  EXPECT_EQ(a.ifail, 2);
  EXPECT_EQ(a.caller.F, 1.0);  // the start point stays the best point
  // MAXUND <= 0 never ends a solve this way.
  o.maxund = 0;
  EXPECT_EQ(run(quartic(1, 0, 1.0, -10.0, 10.0), o).ifail, 0);
}

TEST(IterationCodes, PenaltyIncreasesEndWithCodeThreeWithoutIntegerVariables) {
  // The linearised constraints cannot be met: ETA stays at the violation and SIGMA is raised at once.
  KevroOptions o;
  o.maxpen = 0;
  Outcome a = run(inconsistent(0), o);
  EXPECT_EQ(a.ifail, 3);
  expectBestOfRequests(a.caller, o.acc);
  // A solve that needs no increase is not stopped by MAXPEN = 0.
  EXPECT_EQ(run(continuousProblem("HS6 equality").minlp(), o).ifail, 0);
}

TEST(IterationCodes, InconsistentConstraintsNeverEndAsSuccess) {
  // Without integer variables the steps stop improving the merit function (ERROR 2); with them ERROR 2
  // and ERROR 3 lead to restarts, and the final test reports the infeasible best point.
  const Integer expected[2] = {2, 4};
  for (const Integer nint : {0, 1}) {
    SCOPED_TRACE(nint);
    KevroOptions o;
    Outcome a = run(inconsistent(nint), o);
    EXPECT_EQ(a.ifail, expected[nint]);
    expectBestOfRequests(a.caller, o.acc);
  }
}

TEST(IterationCodes, SubproblemTooLargeForTheFixedArraysGivesVeskCodeFour) {
  // 1045 continuous variables need more than VESK's fixed real work array; 1044 fit.
  KevroOptions o;
  o.maxit = 5;
  {
    // The QP solver's own line and then the iteration's two failure lines, on the one print file.
    PrintDirectory dir;
    KevroOptions printing = o;
    printing.iprint = 1;
    Outcome large = run(separableQuadratic(1045), printing);
    EXPECT_EQ(large.ifail, 104);
    EXPECT_EQ(large.caller.requests.size(), 0u);
    const std::string text = dir.printFile();
    const auto vesk = text.find(" *** ERROR 4 (VESKHV): Wrong dimension of real working array!");
    const auto code = text.find("\n IFAIL(MIQP)= 4\n\n *** ERROR: FAILURE MESSAGE OF MIQP SOLVER\n\n\n");
    const auto analysis = text.find("   --- FINAL CONVERGENCE ANALYSIS ---");
    ASSERT_NE(vesk, std::string::npos) << text;
    ASSERT_NE(code, std::string::npos) << text;
    EXPECT_LT(vesk, code);
    EXPECT_LT(code, analysis);
  }
  Outcome fits = run(separableQuadratic(1044), o);
  EXPECT_EQ(fits.ifail, 0);
  for (Integer i = 0; i < 1044; ++i) ASSERT_NEAR(fits.caller.X[i], 1.0, 1e-9);
}

TEST(IterationCodes, BestPointIsReturnedAfterLaterWorsePoints) {
  // The neighbour requests after the last gradient evaluation of a mixed-integer solve are worse
  // than the solution; the final return still carries the best point.
  for (const NlpProblem& p : mixedIntegerProblems()) {
    SCOPED_TRACE(p.name);
    KevroOptions o;
    Outcome a = run(p.minlp(), o);
    ASSERT_EQ(a.ifail, 0);
    const Request& last = a.caller.requests.back();
    ASSERT_EQ(last.kind, RequestKind::values);
    EXPECT_GT(p.f(last.x), a.caller.F);
    expectBestOfRequests(a.caller, o.acc);
  }
}

TEST(IterationCodes, RestartAfterUnsuccessfulStepsWithIntegerVariables) {
  // x^4 over the integers from 3: the first model step overshoots to -7, which is worse. With
  // MAXUND = 1 that is ERROR 2, which with integer variables leads to a restart instead of code 2.
  PrintDirectory dir;
  KevroOptions o;
  o.maxund = 1;
  o.iprint = 1;
  Outcome a = run(quartic(1, 1, 3.0, -10.0, 10.0), o);
  EXPECT_TRUE(a.ifail == 0 || a.ifail == 1 || a.ifail == 4) << a.ifail;
  const std::string text = dir.printFile();
  const auto error2 = text.find(" *** ERROR 2: MORE THAN MAXUND NON-SUCCESSFUL STEPS (    1)\n");
  const auto restart = text.find("\n\n\n*** RESTART ***\n");
  ASSERT_NE(error2, std::string::npos) << text;
  ASSERT_NE(restart, std::string::npos) << text;
  EXPECT_LT(error2, restart);
  EXPECT_EQ(a.caller.F, 0.0);
  EXPECT_EQ(a.caller.X[0], 0.0);

  // Without restarts the same solve ends at once after ERROR 2, with 0 (the best point is feasible).
  o.resopt = false;
  Outcome b = run(quartic(1, 1, 3.0, -10.0, 10.0), o);
  EXPECT_EQ(b.ifail, 0);
}

// The QP solver's fixed arrays are shared by every solve. A subproblem that fails the solver's own
// checks (here every one: an integer variable with XL > XU gives an empty step box) writes no count of
// relaxations, so the count left by an earlier solve's search must not reach NODES.
TEST(IterationCodes, NodeCountTakesNothingFromAFailedSubproblem) {
  KevroOptions o;
  Outcome searched = run(mixedIntegerProblems()[0].minlp(), o);
  ASSERT_EQ(searched.ifail, 0);
  const KevroLayout ls = kevroLayout(searched.caller.M, 0, searched.caller.N, searched.caller.NINT, 0, 0);
  ASSERT_GT(searched.caller.IW[ls.NODES - 1], 0);

  MinlpProblem crossed = mixedIntegerProblems()[0].minlp();
  crossed.xl[0] = 2.0;
  crossed.xu[0] = 1.0;
  Outcome failed = run(crossed, o);
  EXPECT_EQ(failed.ifail, 4);
  const KevroLayout lf = kevroLayout(failed.caller.M, 0, failed.caller.N, failed.caller.NINT, 0, 0);
  EXPECT_GT(failed.caller.IW[lf.NDZ - 1], 0);
  EXPECT_EQ(failed.caller.IW[lf.NODES - 1], 0);
}

// A negative NONMON keeps one past merit value, exactly like NONMON = 1: the same requests, the same end.
TEST(IterationCodes, NegativeNonmonotoneLengthActsLikeOne) {
  // On these two problems the one past value changes the course of the solve against NONMON = 0.
  for (const char* name : {"HS6 equality", "HS35 inequality"}) {
    SCOPED_TRACE(name);
    KevroOptions monotone, one, negative;
    one.nonmon = 1;
    negative.nonmon = -4;
    Outcome m = run(continuousProblem(name).minlp(), monotone);
    Outcome a = run(continuousProblem(name).minlp(), one);
    Outcome b = run(continuousProblem(name).minlp(), negative);
    EXPECT_NE(m.caller.requests.size(), a.caller.requests.size());
    EXPECT_EQ(a.ifail, b.ifail);
    ASSERT_EQ(a.caller.requests.size(), b.caller.requests.size());
    for (std::size_t r = 0; r < a.caller.requests.size(); ++r) {
      EXPECT_EQ(a.caller.requests[r].kind, b.caller.requests[r].kind);
      EXPECT_EQ(a.caller.requests[r].x, b.caller.requests[r].x);
    }
    EXPECT_EQ(a.caller.X, b.caller.X);
  }
}

struct Hostile {
  const char* name;
  MinlpProblem problem;
  bool successAllowed;  // the method may still find a genuine solution around the hostile values
};

std::vector<Hostile> hostileProblems() {
  std::vector<Hostile> list;
  {
    MinlpProblem p = continuousProblem("HS6 equality").minlp();
    const auto f = p.f;
    p.f = [f](const std::vector<Real>& x) { return x[0] == -1.2 ? kNaN : f(x); };
    list.push_back({"NaN objective at the start point", p, true});
  }
  {
    MinlpProblem p = continuousProblem("HS6 equality").minlp();
    const auto g = p.g;
    p.g = [g](const std::vector<Real>& x, std::vector<Real>& v) {
      g(x, v);
      if (x[0] == -1.2) v[0] = kInf;
    };
    list.push_back({"infinite constraint at the start point", p, true});
  }
  {
    MinlpProblem p = continuousProblem("Rosenbrock unconstrained").minlp();
    const auto f = p.f;
    p.f = [f](const std::vector<Real>& x) { return x[0] > 0.0 ? kNaN : f(x); };
    list.push_back({"NaN objective at trial points", p, true});
  }
  {
    MinlpProblem p = continuousProblem("HS71 mixed").minlp();
    const auto df = p.df;
    p.df = [df](const std::vector<Real>& x, std::vector<Real>& d) {
      df(x, d);
      if (x[1] != 5.0) d[1] = kNaN;
    };
    list.push_back({"NaN gradient after the start", p, false});
  }
  {
    MinlpProblem p = continuousProblem("HS71 mixed").minlp();
    const auto dg = p.dg;
    p.dg = [dg](const std::vector<Real>& x, std::vector<std::vector<Real>>& d) {
      dg(x, d);
      d[0][0] = -kInf;
    };
    list.push_back({"infinite Jacobian entry", p, false});
  }
  {
    NlpProblem q = mixedIntegerProblems()[2];
    MinlpProblem p = q.minlp();
    const auto f = p.f;
    p.f = [f](const std::vector<Real>& x) { return x[1] == 1.0 ? kNaN : f(x); };
    list.push_back({"NaN objective at an integer neighbour", p, true});
  }
  {
    NlpProblem q = mixedIntegerProblems()[2];
    MinlpProblem p = q.minlp();
    const auto df = p.df;
    p.df = [df](const std::vector<Real>& x, std::vector<Real>& d) {
      df(x, d);
      d[0] = kNaN;
    };
    list.push_back({"NaN gradient in a mixed problem", p, false});
  }
  {
    MinlpProblem p = inconsistent(0);
    list.push_back({"inconsistent constraints", p, false});
  }
  {
    NlpProblem q = mixedIntegerProblems()[2];
    MinlpProblem p = q.minlp();
    p.xu[0] = kInf;
    list.push_back({"infinite continuous bound in a mixed problem", p, true});
  }
  {
    NlpProblem q = mixedIntegerProblems()[0];
    MinlpProblem p = q.minlp();
    p.xl[1] = 2.0;
    p.xu[1] = 1.0;
    list.push_back({"lower bound above upper bound of an integer variable", p, false});
  }
  {
    NlpProblem q = mixedIntegerProblems()[2];
    MinlpProblem p = q.minlp();
    p.xl[0] = 3.0;
    p.xu[0] = 2.0;
    list.push_back({"lower bound above upper bound of a continuous variable in a mixed problem", p, false});
  }
  return list;
}

TEST(IterationCodes, HostileProblemsEndWithAFinalCodeAndNoFalseSuccess) {
  Integer checked = 0;
  for (const Hostile& h : hostileProblems()) {
    SCOPED_TRACE(h.name);
    for (const Integer nonmon : {0, 3}) {
      KevroOptions o;
      o.maxit = 60;
      o.nonmon = nonmon;
      KevroCaller c(h.problem, o);
      const Integer ifail = c.run();
      ++checked;
      EXPECT_TRUE(c.finished);
      EXPECT_LT(c.calls, o.maxCalls);
      EXPECT_GE(ifail, 0);
      EXPECT_TRUE(ifail <= 4 || ifail >= 100) << ifail;
      if (ifail != 0) continue;
      EXPECT_TRUE(h.successAllowed) << "IFAIL 0 for " << h.name;
      // A success is a genuine one: numbers, within the bounds, feasible within ACC.
      EXPECT_TRUE(std::isfinite(c.F));
      const std::vector<Real> x = c.point();
      for (Integer i = 0; i < c.N; ++i) {
        EXPECT_TRUE(std::isfinite(x[i]));
        EXPECT_LE(c.XL[i], x[i]);
        EXPECT_LE(x[i], c.XU[i]);
      }
      std::vector<Real> g(std::max<Integer>(c.M, 1));
      if (c.M > 0) c.p.g(x, g);
      for (Integer j = 0; j < c.M; ++j) EXPECT_LE(j < c.ME ? std::fabs(g[j]) : -g[j], c.ACC);
    }
  }
  EXPECT_EQ(checked, 22);
}

// Values that are not numbers (or infinite) returned at random requests of random problems: every solve
// ends with a final code within its limits, and a success is a genuine one.
TEST(IterationCodes, RandomlyPoisonedEvaluationsNeverHangOrFakeASuccess) {
  std::vector<NlpProblem> all = continuousProblems();
  for (const NlpProblem& p : mixedIntegerProblems()) all.push_back(p);
  std::mt19937 rng(4242);
  Integer solves = 0;
  for (int round = 0; round < 3; ++round) {
    for (const NlpProblem& base : all) {
      SCOPED_TRACE(base.name + " round " + std::to_string(round));
      auto calls = std::make_shared<Integer>(0);
      auto poisonAt = std::make_shared<std::vector<Integer>>();
      for (int k = 0; k < 3; ++k) poisonAt->push_back(std::uniform_int_distribution<Integer>(1, 40)(rng));
      const Real poison = round == 1 ? kInf : kNaN;
      auto hit = [calls, poisonAt]() {
        ++*calls;
        return std::find(poisonAt->begin(), poisonAt->end(), *calls) != poisonAt->end();
      };
      MinlpProblem p = base.minlp();
      const auto f = p.f;
      const auto df = p.df;
      const Integer kind = round;  // 0: objective values, 1: objective values (infinite), 2: gradients
      p.f = [f, hit, poison, kind](const std::vector<Real>& x) { return kind < 2 && hit() ? poison : f(x); };
      p.df = [df, hit, poison, kind](const std::vector<Real>& x, std::vector<Real>& d) {
        df(x, d);
        if (kind == 2 && hit()) d[0] = poison;
      };
      KevroOptions o;
      o.maxit = 80;
      KevroCaller c(p, o);
      const Integer ifail = c.run();
      ++solves;
      EXPECT_TRUE(c.finished);
      EXPECT_LT(c.calls, o.maxCalls);
      EXPECT_TRUE(ifail == 0 || ifail == 1 || ifail == 2 || ifail == 3 || ifail == 4 || ifail >= 100)
          << ifail;
      if (ifail != 0) continue;
      const std::vector<Real> x = c.point();
      EXPECT_TRUE(std::isfinite(c.F));
      EXPECT_EQ(c.F, base.f(x));
      for (Integer i = 0; i < c.N; ++i) EXPECT_TRUE(c.XL[i] <= x[i] && x[i] <= c.XU[i]);
    }
  }
  EXPECT_EQ(solves, 36);
}

}  // namespace
}  // namespace kevrog::test
