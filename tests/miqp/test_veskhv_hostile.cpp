// The mixed-integer QP solver on input that has no answer or cannot be used: infeasible integer parts
// beside huge continuous bounds, values that are not numbers in each array, integer ranges without a
// whole number, tolerances that mean nothing, impossible sizes, and a randomized run of such input.
// Every call runs under a time limit (a call that does not end fails), and no success may come with a
// point that violates the constraints, the bounds or the integrality of the problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>

#include "common/output.h"
#include "tests/support/vesk_runner.h"

namespace kevrog::test {
namespace {

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Integer kUnit = 61;

// What "no success at a violating point" means, judged from the problem data alone: a finite point and
// value, every constraint and bound within a small multiple of the sizes of its terms, the integer
// variables whole within the tolerance, and F the objective at X.
void expectHonestAnswer(const QpData& q, const std::vector<Integer>& ind, const VeskRun& r,
                        const std::string& where) {
  // Without integer variables the code is the dense solver's, whose only success is 0, and F is not
  // written; with them 2 also comes with an incumbent.
  const bool integers = !ind.empty();
  if (r.ifail != 0 && !(integers && r.ifail == 2)) return;
  constexpr Real kSlack = 1e-6;
  for (Integer j = 1; j <= q.n; ++j) {
    const Real x = r.x[j - 1];
    ASSERT_TRUE(std::isfinite(x)) << where << ": X(" << j << ")";
    EXPECT_GE(x, q.XL[j - 1] - kSlack * (1.0 + std::fabs(q.XL[j - 1]))) << where << ": lower bound " << j;
    EXPECT_LE(x, q.XU[j - 1] + kSlack * (1.0 + std::fabs(q.XU[j - 1]))) << where << ": upper bound " << j;
  }
  for (Integer i = 1; i <= q.m; ++i) {
    Real size = std::fabs(q.B[i - 1]);
    for (Integer j = 1; j <= q.n; ++j) size += std::fabs(q.a(i, j) * r.x[j - 1]);
    Real length = 0.0;
    for (Integer j = 1; j <= q.n; ++j) length = std::max(length, std::fabs(q.a(i, j)));
    const Real c = q.constraint(i, r.x.data());
    const Real miss = i <= q.me ? std::fabs(c) : std::max(0.0, -c);
    // Against the sizes of its terms, or as the distance of the point from the constraint's plane.
    const bool holds = miss <= kSlack * (1.0 + size) || (length > 0.0 && miss / length <= kSlack);
    EXPECT_TRUE(holds) << where << ": constraint " << i << " misses by " << miss << " (terms " << size << ")";
  }
  for (Integer k : ind) {
    const Real x = r.x[k - 1];
    // The engine judges the value clamped into the node's bounds, which the QP meets to its accuracy.
    EXPECT_LE(std::fabs(x - std::round(x)), r.tol + 1e-9 * (1.0 + std::fabs(x)))
        << where << ": X(" << k << ") is not whole";
  }
  if (!integers) return;
  ASSERT_TRUE(std::isfinite(r.f)) << where << ": F";
  // The objective of the Hessian as the solver leaves it: a diagonal shift of the factorisation stays.
  const std::size_t ld = r.g.size() / static_cast<std::size_t>(std::max<Integer>(q.n, 1));
  Real f = 0.0;
  for (Integer i = 0; i < q.n; ++i) {
    Real gx = 0.0;
    for (Integer j = 0; j < q.n; ++j) gx += r.g[std::min(i, j) + std::max(i, j) * ld] * r.x[j];
    f += 0.5 * r.x[i] * gx + q.D[i] * r.x[i];
  }
  EXPECT_NEAR(r.f, f, 1e-6 * (1.0 + std::fabs(r.f))) << where << ": F is not the objective";
}

const std::array<Integer, 6> kSettings[] = {
    {1, 1, 20000, 1000, 1, 0}, {2, 1, 20000, 1000, 1, 0}, {1, 1, 20000, 1000, 0, 0},
    {1, 1, 20000, 1, 1, 0},    {1, 2, 20000, 1000, 0, 0}, {2, 2, 20000, 7, 0, 0},
    {1, 3, 20000, 1000, 0, 1}, {1, 3, 20000, 1000, 0, 0},
};

std::string settingName(const std::array<Integer, 6>& s) {
  std::string name;
  for (Integer v : s) name += std::to_string(v) + " ";
  return name;
}

// An integer part that has no solution: the equality sum of 2 y over the integers equals 3, beside
// continuous variables that enter the other rows and have the bounds -big..big.
QpData oddEquality(Integer continuous, Integer integers, Integer rows, Real big, std::mt19937& rng,
                   Integer shapeRows = 0) {
  std::uniform_real_distribution<Real> u(-1.0, 1.0);
  const Integer n = continuous + integers;
  const QpData shape = randomQp(rng, {n, 0, shapeRows, true});
  QpData q;
  q.n = n;
  q.me = 1;
  q.m = 1 + rows;
  q.G = shape.G;
  q.D = shape.D;
  for (Real& d : q.D) d *= 3.0;
  q.A.assign(q.m * n, 0.0);
  q.B.assign(q.m, 0.0);
  for (Integer j = continuous; j < n; ++j) q.A[j * q.m] = 2.0;
  q.B[0] = -3.0;
  for (Integer i = 1; i < q.m; ++i) {
    for (Integer j = 0; j < n; ++j) q.A[i + j * q.m] = u(rng);
    q.B[i] = 1.0 + u(rng);
  }
  q.XL.assign(n, -3.0);
  q.XU.assign(n, 3.0);
  for (Integer j = 0; j < continuous; ++j) {
    q.XL[j] = -big;
    q.XU[j] = big;
  }
  return q;
}

std::vector<Integer> lastIndices(Integer continuous, Integer integers) {
  std::vector<Integer> ind;
  for (Integer k = continuous + 1; k <= continuous + integers; ++k) ind.push_back(k);
  return ind;
}

TEST(VeskhvHostile, InfeasibleIntegerPartsAnswerNoIntegralPoint) {
  struct Case {
    Integer continuous, integers, rows;
  };
  const Case cases[] = {{1, 2, 0}, {2, 2, 1}, {3, 3, 2}, {2, 4, 2}, {3, 4, 1}};
  for (Real big : {1e4, 1e20, 1e300}) {
    std::mt19937 rng(99);
    for (const Case& c : cases) {
      for (int draw = 0; draw < 2; ++draw) {
        const QpData q = oddEquality(c.continuous, c.integers, c.rows, big, rng);
        const std::vector<Integer> ind = lastIndices(c.continuous, c.integers);
        for (const auto& s : kSettings) {
          VeskOptions o;
          o.iotpns = s;
          const VeskRun r = runVeskhvBounded(q, ind, o);
          const std::string where = "bounds " + std::to_string(big) + ", " + std::to_string(c.continuous) +
                                    "+" + std::to_string(c.integers) + " variables, draw " +
                                    std::to_string(draw) + ", setting " + settingName(s);
          EXPECT_TRUE(r.ifail == -1 || r.ifail == -3) << where << ": IFAIL " << r.ifail;
          expectHonestAnswer(q, ind, r, where);
        }
      }
    }
  }
}

// The same bounds beside a solvable integer part: the searches still find the optimum that enumeration
// of the integer assignments finds.
TEST(VeskhvHostile, HugeContinuousBoundsBesideASolvableIntegerPart) {
  const std::array<Integer, 6> settings[] = {
      {1, 1, 2000, 1000, 1, 0}, {1, 2, 2000, 1000, 0, 0}, {1, 3, 2000, 1000, 0, 1}, {2, 1, 2000, 1, 1, 0}};
  for (Real big : {1e20, 1e300}) {
    std::mt19937 rng(4242);
    int solved = 0;
    for (Integer trial = 0; trial < 60; ++trial) {
      const Integer n = 2 + trial % 7;
      const Integer ni = 1 + trial % std::min<Integer>(4, n);
      QpData q = randomQp(rng, {n, trial % 3 == 0 ? 1 : 0, 1 + trial % 3, true});
      std::vector<Integer> order(n);
      for (Integer i = 0; i < n; ++i) order[i] = i + 1;
      std::shuffle(order.begin(), order.end(), rng);
      std::vector<Integer> ind(order.begin(), order.begin() + ni);
      for (Integer k : ind) {
        q.XL[k - 1] = std::floor(q.XL[k - 1]) - 1.0;
        q.XU[k - 1] = q.XL[k - 1] + 2.0 + static_cast<Real>(trial % 3);
      }
      for (Integer j = 1; j <= n; ++j) {
        if (std::find(ind.begin(), ind.end(), j) != ind.end()) continue;
        q.XL[j - 1] = -big;
        q.XU[j - 1] = big;
      }
      for (Real& d : q.D) d *= 2.0;
      const IntegerOptimum oracle = bruteForceMiqp(q, ind);
      for (const auto& s : settings) {
        VeskOptions o;
        o.iotpns = s;
        const VeskRun r = runVeskhvBounded(q, ind, o);
        const std::string where = "bounds " + std::to_string(big) + ", trial " + std::to_string(trial) +
                                  ", setting " + settingName(s);
        expectHonestAnswer(q, ind, r, where);
        if (!oracle.feasible) {
          EXPECT_TRUE(r.ifail == -1 || r.ifail == -3) << where << ": IFAIL " << r.ifail;
          continue;
        }
        ASSERT_EQ(r.ifail, 0) << where;
        EXPECT_NEAR(r.f, oracle.objective, 1e-7 * (1.0 + std::fabs(oracle.objective))) << where;
        ++solved;
      }
    }
    EXPECT_GT(solved, 150) << big;
  }
}

// A family of such problems among which one once kept a node QP iterating without end (a nearly
// dependent row that rounding never let into the active set, in a cycle where the iteration limit only
// started its count over): drawn as they were found, the 441st to the 450th of the family.
TEST(VeskhvHostile, NoSearchRunsWithoutEnd) {
  std::mt19937 rng(5);
  for (int t = 0; t <= 450; ++t) {
    const Integer nc = 1 + t % 3, ni = 2 + t % 3, mi = t % 3;
    const QpData q = oddEquality(nc, ni, mi, 1e20, rng, mi);
    if (t < 441) continue;
    const std::vector<Integer> ind = lastIndices(nc, ni);
    VeskOptions o;
    o.iotpns = {1, 1, 20000, 1000, 1, 0};
    const VeskRun r = runVeskhvBounded(q, ind, o, std::chrono::seconds(60));
    EXPECT_TRUE(r.ifail == -1 || r.ifail == -3) << "problem " << t << ": IFAIL " << r.ifail;
    expectHonestAnswer(q, ind, r, "problem " + std::to_string(t));
  }
}

// min 1/2 |x|^2 - 1.3 x1 - 0.4 x2 - 0.2 x3 with x1 + x2 - x3 = 0.5, x1 + x2 <= 2 and -3 <= x <= 3; x1
// and x3 are the integer variables where a case has them.
QpData smallMixed() {
  QpData q;
  q.n = 3;
  q.m = 2;
  q.me = 1;
  q.G = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  q.D = {-1.3, -0.4, -0.2};
  q.A = {1, -1, 1, -1, -1, 0};  // row 1: x1 + x2 - x3; row 2: -x1 - x2
  q.B = {-0.5, 2};
  q.XL = {-3, -3, -3};
  q.XU = {3, 3, 3};
  return q;
}

// A case whose code is not prescribed (the dense solver's own business); its answer must be honest.
constexpr Integer kAnyCode = std::numeric_limits<Integer>::min();

TEST(VeskhvHostile, ValuesThatAreNotNumbersInEachArray) {
  struct Case {
    const char* what;
    void (*spoil)(QpData&);
    Integer withIntegers, withoutIntegers;  // the expected codes; 0 where the value is harmless
  };
  const Case cases[] = {
      {"NaN on the diagonal of G", [](QpData& q) { q.G[4] = kNaN; }, 1, 103},
      {"Inf off the diagonal of G", [](QpData& q) { q.G[3] = q.G[1] = kInf; }, 1, 103},
      {"-Inf on the diagonal of G", [](QpData& q) { q.G[0] = -kInf; }, 1, 103},
      {"NaN in the linear term", [](QpData& q) { q.D[1] = kNaN; }, 1, 102},
      {"Inf in the linear term", [](QpData& q) { q.D[2] = -kInf; }, 1, 102},
      {"NaN in a row of A", [](QpData& q) { q.A[2] = kNaN; }, 1, 102},
      {"Inf in a row of A", [](QpData& q) { q.A[3] = kInf; }, 1, 102},
      {"NaN in B", [](QpData& q) { q.B[1] = kNaN; }, 1, 102},
      {"B = -Inf: an inequality that never holds", [](QpData& q) { q.B[1] = -kInf; }, 1, 102},
      {"B = Inf in an equality", [](QpData& q) { q.B[0] = kInf; }, 1, 101},
      {"B = Inf: an inequality that always holds", [](QpData& q) { q.B[1] = kInf; }, 0, 0},
      {"a linear term whose optimum overflows the objective",
       [](QpData& q) {
         q.D[1] = 1e300;
         q.XL[1] = -1e300;
         q.XU[1] = 1e300;
         q.A[3] = 0.0;
         q.A[2] = 0.0;
       },
       -3, kAnyCode},
      {"NaN as a lower bound", [](QpData& q) { q.XL[1] = kNaN; }, 8, 8},
      {"NaN as an upper bound", [](QpData& q) { q.XU[0] = kNaN; }, 8, 8},
      {"NaN as an integer's bound", [](QpData& q) { q.XU[2] = kNaN; }, 8, 8},
  };
  for (const Case& c : cases) {
    QpData q = smallMixed();
    c.spoil(q);
    for (bool integers : {true, false}) {
      const std::vector<Integer> ind = integers ? std::vector<Integer>{1, 3} : std::vector<Integer>{};
      VeskOptions o;
      if (!integers) o.iotpns[2] = 0;
      const VeskRun r = runVeskhvBounded(q, ind, o);
      const std::string where = std::string(c.what) + (integers ? ", integers" : ", continuous");
      const Integer expected = integers ? c.withIntegers : c.withoutIntegers;
      if (expected == kAnyCode) {
        // Only an honest answer is required.
      } else if (expected == 0) {
        EXPECT_EQ(r.ifail, 0) << where;
      } else {
        EXPECT_NE(r.ifail, 0) << where;
        if (expected > 100) {
          EXPECT_GT(r.ifail, 0) << where << ": IFAIL " << r.ifail;
        } else {
          EXPECT_EQ(r.ifail, expected) << where;
        }
      }
      expectHonestAnswer(q, ind, r, where);
    }
  }
}

class VeskhvRanges : public ::testing::Test {
 protected:
  void SetUp() override { openStringUnit(kUnit); }
  void TearDown() override { closeUnit(kUnit); }
};

TEST_F(VeskhvRanges, AnIntegerRangeWithoutAWholeNumberAnswersAtOnce) {
  struct Case {
    const char* what;
    Real lo, hi;
    bool empty;
  };
  const Case cases[] = {
      {"[0.3, 0.7]", 0.3, 0.7, true},
      {"fixed at 1.5", 1.5, 1.5, true},
      {"[-0.7, -0.2]", -0.7, -0.2, true},
      {"[2.2, 2.9]", 2.2, 2.9, true},
      {"[-2.9, -2.2]", -2.9, -2.2, true},
      {"both at +Inf", kInf, kInf, true},
      {"within the tolerance of 1", 1.0 - 1e-10, 1.0 - 5e-11, false},
      {"fixed at 2", 2.0, 2.0, false},
      {"[0.3, 1]", 0.3, 1.0, false},
  };
  for (const Case& c : cases) {
    for (const auto& s : kSettings) {
      QpData q = smallMixed();
      q.XL[2] = c.lo;
      q.XU[2] = c.hi;
      const std::vector<Integer> ind = {1, 3};
      VeskOptions o;
      o.iotpns = s;
      o.iprint = 2;
      const VeskRun r = runVeskhvBounded(q, ind, o);
      const std::string where = std::string(c.what) + ", setting " + settingName(s);
      if (c.empty) {
        EXPECT_EQ(r.ifail, -1) << where;
        EXPECT_EQ(r.iw[0], 0) << where << ": no relaxation solved";
        EXPECT_EQ(r.x[0], -77.0) << where << ": X as passed";
        EXPECT_EQ(r.g, std::vector<Real>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0})) << where << ": G untouched";
      } else {
        EXPECT_NE(r.ifail, -1) << where;
      }
      EXPECT_EQ(r.xl, q.XL) << where;
      EXPECT_EQ(r.xu, q.XU) << where;
      expectHonestAnswer(q, ind, r, where);
    }
  }
  EXPECT_EQ(stringUnitText(kUnit), "") << "an answer, not an input error";
}

TEST_F(VeskhvRanges, TolerancesThatMeanNothing) {
  constexpr Real kLeast = 1.1368683772161603e-16;
  struct Case {
    const char* what;
    Real tol, eps;
    bool integers;
    Integer ifail;
    const char* message;
  };
  const Case cases[] = {
      {"TOL NaN is raised", kNaN, 1e-12, true, 0, ""},
      {"EPS NaN is raised", 1e-9, kNaN, true, 0, ""},
      {"both NaN without integers", kNaN, kNaN, false, 0, ""},
      {"TOL 0.5", 0.5, 1e-12, true, 6, "  *** ERROR 6 (VESKHV): Wrong input for TOL!\n"},
      {"TOL 0.7", 0.7, 1e-12, true, 6, "  *** ERROR 6 (VESKHV): Wrong input for TOL!\n"},
      {"TOL 0.7 without integers is only a pivot bound", 0.7, 1e-12, false, 0, ""},
      {"TOL Inf", kInf, 1e-12, false, 6, "  *** ERROR 6 (VESKHV): Wrong input for TOL!\n"},
      {"EPS Inf", 1e-9, kInf, true, 6, "  *** ERROR 6 (VESKHV): Wrong input for EPS!\n"},
  };
  for (const Case& c : cases) {
    closeUnit(kUnit);
    openStringUnit(kUnit);
    const QpData q = smallMixed();
    const std::vector<Integer> ind = c.integers ? std::vector<Integer>{1, 3} : std::vector<Integer>{};
    VeskOptions o;
    o.tol = c.tol;
    o.eps = c.eps;
    o.iprint = 1;
    if (!c.integers) o.iotpns[2] = 0;
    const VeskRun r = runVeskhvBounded(q, ind, o);
    EXPECT_EQ(r.ifail, c.ifail) << c.what;
    EXPECT_EQ(stringUnitText(kUnit), c.message) << c.what;
    if (c.ifail != 0) {
      EXPECT_TRUE(r.tol == c.tol || (std::isnan(r.tol) && std::isnan(c.tol)))
          << c.what << ": refused unchanged";
      EXPECT_EQ(r.x[0], -77.0) << c.what;
      continue;
    }
    if (std::isnan(c.tol)) {
      EXPECT_EQ(r.tol, kLeast) << c.what;
    }
    if (std::isnan(c.eps)) {
      EXPECT_EQ(r.eps, kLeast) << c.what;
    }
    expectHonestAnswer(q, ind, r, c.what);
  }
}

TEST(VeskhvHostile, NegativeAndInconsistentSizes) {
  struct Case {
    const char* what;
    void (*spoil)(QpData&, VeskOptions&);
  };
  const Case cases[] = {
      {"ME below 0", [](QpData& q, VeskOptions&) { q.me = -1; }},
      {"ME above M", [](QpData& q, VeskOptions&) { q.me = 3; }},
      {"MMAX below M", [](QpData&, VeskOptions& o) { o.extraRows = -1; }},
      {"NMAX below N", [](QpData&, VeskOptions& o) { o.extraCols = -1; }},
  };
  for (const Case& c : cases) {
    QpData q = smallMixed();
    VeskOptions o;
    c.spoil(q, o);
    const VeskRun r = runVeskhvBounded(q, {1, 3}, o);
    EXPECT_EQ(r.ifail, 5) << c.what;
    EXPECT_EQ(r.x[0], -77.0) << c.what;
  }
}

// Random problems, most of them without an integral solution or with a hostile value somewhere, in
// random option settings: every call ends, its code is one that the solver documents, and no success
// comes with a point that violates anything.
TEST(VeskhvHostile, RandomizedInfeasibleAndHostileInput) {
  std::mt19937 rng(8080);
  std::uniform_int_distribution<int> pick(0, 1 << 20);
  const std::set<Integer> documented = {0, 1, 2, -1, -2, -3, 3, 4, 5, 6, 7, 8, 9, 100};
  std::map<Integer, int> seen;
  const Real hostile[] = {kNaN, kInf, -kInf, 1e300, -1e300, 1e20, 0.0};
  for (int trial = 0; trial < 250; ++trial) {
    const Integer continuous = pick(rng) % 4, integers = 1 + pick(rng) % 4, rows = pick(rng) % 3;
    const Real big = std::array<Real, 4>{1e3, 1e10, 1e20, 1e300}[pick(rng) % 4];
    QpData q = oddEquality(continuous, integers, rows, big, rng);
    if (pick(rng) % 3 == 0) q.B[0] = -4.0;  // sometimes solvable
    std::vector<Integer> ind = lastIndices(continuous, integers);
    const int spoil = pick(rng) % 8;
    const Real value = hostile[pick(rng) % 7];
    switch (spoil) {
      case 0: {
        // The solver reads one triangle of the symmetric Hessian: spoil both.
        const Integer i = pick(rng) % q.n, j = pick(rng) % q.n;
        q.G[i + j * q.n] = q.G[j + i * q.n] = value;
        break;
      }
      case 1:
        q.D[pick(rng) % q.D.size()] = value;
        break;
      case 2:
        q.A[pick(rng) % q.A.size()] = value;
        break;
      case 3:
        q.B[pick(rng) % q.B.size()] = value;
        break;
      case 4:
        q.XL[pick(rng) % q.XL.size()] = value;
        break;
      case 5:
        q.XU[pick(rng) % q.XU.size()] = value;
        break;
      case 6: {
        const Integer k = ind[pick(rng) % ind.size()] - 1;
        q.XL[k] = -2.0 + 0.1 * (pick(rng) % 20);
        q.XU[k] = q.XL[k] + 0.1 * (pick(rng) % 5);
        break;
      }
      default:
        break;
    }
    VeskOptions o;
    o.iotpns = {1 + pick(rng) % 2, 1 + pick(rng) % 3, 2000,
                pick(rng) % 5 - 1, pick(rng) % 6 - 1, pick(rng) % 4 - 1};
    o.tol = std::array<Real, 5>{1e-9, 0.0, kNaN, 0.3, 1e-12}[pick(rng) % 5];
    o.eps = std::array<Real, 4>{1e-12, kNaN, 1e-8, 0.0}[pick(rng) % 4];
    if (ind.size() >= 2 && pick(rng) % 5 == 0) ind[1] = ind[0];  // a variable listed twice
    if (pick(rng) % 6 == 0) ind.clear();
    if (ind.empty()) o.iotpns[2] = 0;
    const VeskRun r = runVeskhvBounded(q, ind, o);
    const std::string where = "trial " + std::to_string(trial) + ", spoil " + std::to_string(spoil) +
                              ", setting " + settingName(o.iotpns);
    if (ind.empty()) {
      EXPECT_TRUE(r.ifail >= 0) << where << ": IFAIL " << r.ifail;
    } else {
      EXPECT_TRUE(documented.count(r.ifail) == 1) << where << ": IFAIL " << r.ifail;
    }
    ++seen[r.ifail];
    expectHonestAnswer(q, ind, r, where);
    for (Integer j = 0; j < q.n; ++j) {
      const bool same = (r.xl[j] == q.XL[j] || (std::isnan(r.xl[j]) && std::isnan(q.XL[j]))) &&
                        (r.xu[j] == q.XU[j] || (std::isnan(r.xu[j]) && std::isnan(q.XU[j])));
      EXPECT_TRUE(same) << where << ": bounds of " << j + 1 << " restored";
    }
  }
  EXPECT_GT(seen[-1] + seen[-3], 50) << "most problems have no integral point";
  EXPECT_GT(seen[0], 10) << "some are solved";
}

}  // namespace
}  // namespace kevrog::test
