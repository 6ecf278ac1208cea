// The dense QP solver on input that has no solution, is not a number or is very large, or breaks the
// argument rules: each answer is the expected failure code, and no success comes with a point that
// violates anything (judged by an oracle of its own, not by the solver's tests).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/output.h"
#include "qp/dz.h"
#include "qp/work_layout.h"
#include "tests/support/dz_runner.h"

namespace kevrog::test {
namespace {

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kEps = 1e-12;

// min x1^2 + 1/2 x2^2 + 1/2 x3^2 - x1 - 2 x2 - 3 x3 with x1 + x2 + x3 = 1, x1 - x3 + 0.5 >= 0 and
// -2 <= x <= 2: both rows and the bound x3 <= 2 matter at the optimum.
QpData baseQp() {
  QpData q;
  q.n = 3;
  q.m = 2;
  q.me = 1;
  q.G = {2, 0, 0, 0, 1, 0, 0, 0, 1};
  q.D = {-1, -2, -3};
  q.A = {1, 1, 1, 0, 1, -1};  // by columns, leading dimension 2
  q.B = {-1, 0.5};
  q.XL = {-2, -2, -2};
  q.XU = {2, 2, 2};
  return q;
}

// Success only with a point that the oracle accepts; U untouched on failure.
void expectSound(const QpData& q, const DzRun& run, const std::string& what) {
  if (run.ifail == 0) {
    EXPECT_EQ(violation(q, run.x.data(), kEps), "") << what;
    for (Integer j = 0; j < q.m + 2 * q.n; ++j)
      EXPECT_TRUE(std::isfinite(run.u[j])) << what << ", U" << j + 1;
  } else {
    for (Integer j = 0; j < q.m + 2 * q.n; ++j) EXPECT_EQ(run.u[j], -7.0) << what << ", U written";
  }
}

TEST(DzHostile, BaseProblemIsSolved) {
  const QpData q = baseQp();
  for (Integer mode : {0, 1}) {
    DzOptions o;
    o.mode = mode;
    const DzRun run = runDz(q, o);
    ASSERT_EQ(run.ifail, 0);
    EXPECT_LT(kktResiduals(q, run.x.data(), run.u.data()).worst(), 1e-12);
  }
}

// A value that is not a finite number in each input array. A row or a bound that cannot hold, or holds
// a NaN, is constraint k that cannot be added (100+k); a linear term that is not finite cannot be
// minimised (accuracy insufficient, 2); a Hessian or factor that is not finite cannot be inverted (3).
// Cells that are never read (the lower triangle of a factor; a Hessian's products read both triangles),
// a constant that makes an inequality hold everywhere, and bounds at the infinity on their own side
// change nothing.
TEST(DzHostile, ValuesThatAreNotFiniteInEachArray) {
  enum Array { kG, kD, kA, kB, kXL, kXU };
  struct Case {
    const char* name;
    Array array;
    Integer index;  // 0-based cell of the array (G and A by columns)
    Real value;
    Integer ifail;
    Integer ifailWithHessian;  // MODE 1, where it differs
  };
  const Case cases[] = {
      {"G(1,1) NaN", kG, 0, kNaN, 3, -1},
      {"G(1,2) +Inf", kG, 3, kInf, 3, -1},
      {"G(3,3) -Inf", kG, 8, -kInf, 3, -1},
      {"G(2,1) NaN, read only in a Hessian", kG, 1, kNaN, 0, 3},
      {"D(1) NaN", kD, 0, kNaN, 2, -1},
      {"D(3) +Inf", kD, 2, kInf, 2, -1},
      {"D(2) -Inf", kD, 1, -kInf, 2, -1},
      {"A(1,2) NaN", kA, 2, kNaN, 101, -1},
      {"A(2,3) -Inf", kA, 5, -kInf, 102, -1},
      {"A(2,1) +Inf", kA, 1, kInf, 102, -1},
      {"B(1) NaN", kB, 0, kNaN, 101, -1},
      {"B(1) +Inf, an equality", kB, 0, kInf, 101, -1},
      {"B(2) NaN", kB, 1, kNaN, 102, -1},
      {"B(2) -Inf, an inequality that never holds", kB, 1, -kInf, 102, -1},
      {"B(2) +Inf, an inequality that always holds", kB, 1, kInf, 0, -1},
      {"XL(2) NaN", kXL, 1, kNaN, 104, -1},
      {"XL(2) +Inf", kXL, 1, kInf, 104, -1},
      {"XL(2) -Inf", kXL, 1, -kInf, 0, -1},
      {"XU(3) NaN", kXU, 2, kNaN, 108, -1},
      {"XU(3) -Inf", kXU, 2, -kInf, 108, -1},
      {"XU(1) +Inf", kXU, 0, kInf, 0, -1},
  };
  for (const Case& c : cases) {
    for (Integer mode : {0, 1}) {
      QpData q = baseQp();
      std::vector<Real> g = mode == 1 ? q.G : choleskyFactor(q);
      switch (c.array) {
        case kG:
          g[c.index] = c.value;
          break;
        case kD:
          q.D[c.index] = c.value;
          break;
        case kA:
          q.A[c.index] = c.value;
          break;
        case kB:
          q.B[c.index] = c.value;
          break;
        case kXL:
          q.XL[c.index] = c.value;
          break;
        case kXU:
          q.XU[c.index] = c.value;
          break;
      }
      DzOptions o;
      o.mode = mode;
      o.g = &g;
      o.xStart = 3.25;
      const DzRun run = runDz(q, o);
      const std::string what = std::string(c.name) + ", mode " + std::to_string(mode);
      const Integer ifail = mode == 1 && c.ifailWithHessian >= 0 ? c.ifailWithHessian : c.ifail;
      EXPECT_EQ(run.ifail, ifail) << what;
      expectSound(q, run, what);
      if (ifail != 0) {
        for (Integer i = 0; i < q.n; ++i) EXPECT_EQ(run.x[i], 3.25) << what << ", X untouched";
      }
      // With the Hessian passed, every cell of G comes back as it was passed.
      if (mode == 1) {
        for (Integer j = 0; j < q.n; ++j)
          for (Integer i = 0; i < q.n; ++i) {
            const Real was = g[i + j * q.n], is = run.g[i + j * (q.n + o.extraCols)];
            EXPECT_TRUE(was == is || (std::isnan(was) && std::isnan(is))) << what << ", G(" << i + 1 << ")";
          }
      }
    }
  }
}

// Very large data beside ordinary data. Bounds of 1e20 or 1e300 are far bounds and the problem is
// solved, and so are linear terms of 1e163 or 1e300 where the answer lies on bounds the rounding does
// not reach. Where the rounding of a gradient of 1e163 or 1e300 swamps bounds of order 1 (two problems
// that a random search found), the answer is accuracy insufficient (2), never a point
// outside the bounds. A row whose squared length overflows still counts; one whose squares vanish is
// not dropped either: the method cannot place a normal of length 1e-200 and reports it (100+k).
TEST(DzHostile, HugeBoundsAndLinearTermsBesideOrdinaryOnes) {
  struct Case {
    const char* name;
    QpData q;
    Integer ifail;
    Integer ifailWithHessian = -1;  // MODE 1, where it differs
  };
  const auto edited = [](void (*edit)(QpData&)) {
    QpData q = baseQp();
    edit(q);
    return q;
  };
  QpData swamped2;
  swamped2.n = 2;
  swamped2.G = {0.74387748146248367, 0.39683256672781764, 0.39683256672781764, 1.5268823950060033};
  swamped2.D = {-1e163, 2.6773303582422723};
  swamped2.A = {0};
  swamped2.XL = {-0.74348725812604688, -1.3692004363684342};
  swamped2.XU = {-0.33082230825532766, 0.17139685929439952};
  QpData swamped4;
  swamped4.n = 4;
  swamped4.G = {0.8604469396139065,   0.12796654951750702,  -0.71414566305956351, -0.17691047316960512,
                0.12796654951750702,  2.1296572710201174,   0.088469860406784839, -0.85788445883692255,
                -0.71414566305956351, 0.088469860406784839, 2.7616750251728774,   0.1410059901750762,
                -0.17691047316960512, -0.85788445883692255, 0.1410059901750762,   0.99366296723970793};
  swamped4.D = {0.17713169399796358, -1e300, -1.2654077862038686, -4.7354409758715974};
  swamped4.A = {0};
  swamped4.XL.assign(4, -1e10);
  swamped4.XU.assign(4, 1e10);
  const Case cases[] = {
      {"bounds of 1e300 on one variable", edited([](QpData& q) { q.XL[0] = -1e300, q.XU[0] = 1e300; }), 0},
      {"bounds of 1e20 on every variable", edited([](QpData& q) {
         q.XL.assign(3, -1e20);
         q.XU.assign(3, 1e20);
       }),
       0},
      {"a linear term of 1e163 beside bounds of order 1", edited([](QpData& q) { q.D[1] = -1e163; }), 0},
      {"a linear term of 1e300", edited([](QpData& q) { q.D[0] = 1e300; }), 0},
      {"a linear term of 1e20 and bounds of 1e20", edited([](QpData& q) {
         q.D[2] = -1e20;
         q.XU[2] = 1e20;
       }),
       0},
      {"a gradient of 1e163 swamping bounds of order 1", swamped2, 0, 2},
      {"a gradient of 1e300 swamping bounds of 1e10", swamped4, 2},
      {"the binding row scaled by 1e200", edited([](QpData& q) {
         q.A[1] *= 1e200, q.A[3] *= 1e200, q.A[5] *= 1e200;
         q.B[1] *= 1e200;
       }),
       0},
      {"a row with entries of 1e-200", edited([](QpData& q) {
         q.A[1] = 1e-200, q.A[3] = 1e-200, q.A[5] = -1e-200;
         q.B[1] = 0.5e-200;
       }),
       102},
  };
  for (const Case& c : cases) {
    for (Integer mode : {0, 1}) {
      DzOptions o;
      o.mode = mode;
      const DzRun run = runDz(c.q, o);
      const std::string what = std::string(c.name) + ", mode " + std::to_string(mode);
      EXPECT_EQ(run.ifail, mode == 1 && c.ifailWithHessian >= 0 ? c.ifailWithHessian : c.ifail) << what;
      expectSound(c.q, run, what);
    }
  }
  // The scaled row is the same constraint: the same solution as the problem as it was.
  const DzRun plain = runDz(baseQp());
  const Case& scaledRow = cases[7];
  ASSERT_EQ(std::string(scaledRow.name), "the binding row scaled by 1e200");
  const DzRun scaled = runDz(scaledRow.q);
  ASSERT_EQ(scaled.ifail, 0);
  for (Integer i = 0; i < 3; ++i) EXPECT_NEAR(scaled.x[i], plain.x[i], 1e-12) << "x" << i + 1;
}

// Counts and dimensions that the partition indexes with: the argument failure, no message, and not a
// cell of any array written.
TEST(DzHostile, NegativeAndInconsistentDimensions) {
  struct Case {
    const char* name;
    Integer M, ME, MMAX, N, NMAX;
  };
  const Case cases[] = {
      {"M < 0", -1, 0, 2, 2, 2},   {"ME < 0", 1, -1, 2, 2, 2}, {"ME > M", 1, 2, 2, 2, 2},
      {"MMAX < M", 2, 0, 1, 2, 2}, {"N < 0", 1, 0, 2, -1, 2},  {"NMAX < N", 1, 0, 2, 2, 1},
  };
  constexpr Integer kUnit = 62;
  for (const Case& c : cases) {
    openStringUnit(kUnit);
    // Arrays for the largest of the sizes above, each cell marked.
    std::vector<Real> G(9, 1.0), D(3, -1.0), A(9, 1.0), B(3, 0.0), XL(3, -1.0), XU(3, 1.0), X(3, 5.0),
        U(12, 6.0), WAR(400, 7.0);
    std::vector<Integer> IWAR(3, 8);
    Integer IFAIL = -1;
    const Integer MNN = 12, LWAR = 400, LIWAR = 3, MODE = 0, IPRINT = 1;
    dz(c.M, c.ME, c.MMAX, c.N, c.NMAX, MNN, G.data(), D.data(), A.data(), B.data(), XL.data(), XU.data(),
       X.data(), U.data(), kEps, MODE, kUnit, IFAIL, IPRINT, WAR.data(), LWAR, IWAR.data(), LIWAR);
    EXPECT_EQ(IFAIL, 5) << c.name;
    EXPECT_EQ(stringUnitText(kUnit), "") << c.name;
    EXPECT_EQ(X, std::vector<Real>(3, 5.0)) << c.name;
    EXPECT_EQ(U, std::vector<Real>(12, 6.0)) << c.name;
    EXPECT_EQ(WAR, std::vector<Real>(400, 7.0)) << c.name;
    EXPECT_EQ(IWAR, std::vector<Integer>(3, 8)) << c.name;
    closeUnit(kUnit);
  }
}

// An accuracy that is too small, not positive or -infinity works as twice the machine precision (the
// same solve, bit for bit); one that is not a number or +infinity is refused.
TEST(DzHostile, BadAccuracy) {
  const QpData q = baseQp();
  const Real least = leastDzAccuracy();
  EXPECT_EQ(least, 1.1368683772161603e-16);
  for (Integer mode : {0, 1}) {
    DzOptions o;
    o.mode = mode;
    o.eps = least;
    const DzRun reference = runDz(q, o);
    ASSERT_EQ(reference.ifail, 0);
    for (Real eps : {0.0, -1.0, -kInf, 1e-300, least / 2}) {
      o.eps = eps;
      const DzRun run = runDz(q, o);
      EXPECT_EQ(run.ifail, 0) << "EPS " << eps;
      EXPECT_EQ(run.x, reference.x) << "EPS " << eps;
      EXPECT_EQ(run.u, reference.u) << "EPS " << eps;
    }
    for (Real eps : {kNaN, kInf}) {
      o.eps = eps;
      o.xStart = 3.25;
      const DzRun run = runDz(q, o);
      EXPECT_EQ(run.ifail, 5) << "EPS " << eps;
      EXPECT_EQ(run.x, std::vector<Real>(3, 3.25)) << "EPS " << eps;
    }
  }
}

// The method called directly with an accuracy that is not positive: no constraint number 0, the same
// solve as with the least accuracy.
TEST(DzHostile, MethodRaisesItsAccuracy) {
  const QpData q = baseQp();
  DzOptions o;
  o.eps = leastDzAccuracy();
  const DzRun reference = runDz(q, o);
  for (Real vsmall : {-1.0, kNaN, 0.0}) {
    const std::vector<Real> R = choleskyFactor(q);
    std::vector<Real> B{1.0, -0.5}, x(3, 0.0), w(dzWorkLayout(2, 3).LW, 0.0), g = R;
    std::vector<Integer> iact(3, 0);
    Integer NACT = -1, INFO = -99;
    Real DIAG = -1.0;
    dz0002(3, 2, 1, 2, 5, 3, kFalse, q.A.data(), B.data(), q.D.data(), g.data(), q.XL.data(), q.XU.data(),
           x.data(), NACT, iact.data(), 200, vsmall, INFO, DIAG, w.data(), dzWorkLayout(2, 3).LW);
    EXPECT_EQ(INFO, 0) << "VSMALL " << vsmall;
    EXPECT_EQ(x, reference.x) << "VSMALL " << vsmall;
    for (Integer p = 0; p < NACT; ++p) EXPECT_GE(iact[p], 1) << "VSMALL " << vsmall;
  }
}

// A singular Hessian factorised with accuracy 0, and a factor with a zero on its diagonal: never a
// point that is not a number.
TEST(DzHostile, SingularHessianAndFactor) {
  QpData q;
  q.n = 2;
  q.G = {1, 1, 1, 1};
  q.D = {-1, 0};
  q.A = {0};
  q.XL = {0, 0};
  q.XU = {2, 2};
  DzOptions o;
  o.mode = 1;
  o.eps = 0.0;
  const DzRun run = runDz(q, o);
  EXPECT_EQ(run.ifail, 0);
  expectSound(q, run, "singular Hessian");
  EXPECT_EQ(run.g[0], 1.0) << "the diagonal is restored";

  const std::vector<Real> zeroPivot{1, 0, 1, 0};  // upper triangle (1 1; 0 0)
  o.mode = 0;
  o.g = &zeroPivot;
  const DzRun factor = runDz(q, o);
  EXPECT_EQ(factor.ifail, 3);
  expectSound(q, factor, "factor with a zero diagonal");
}

// Problems with no feasible point whose rows are dependent or nearly so: always constraint k that
// cannot be added (100+k), in both modes.
TEST(DzHostile, InfeasibleWithDependentAndNearlyDependentRows) {
  struct Case {
    const char* name;
    Integer n, me;
    std::vector<std::vector<Real>> rows;  // coefficients, then the constant
    std::vector<Real> XL, XU;
  };
  const std::vector<Real> lo{-10, -10}, hi{10, 10};
  const Case cases[] = {
      {"opposite inequalities on one normal", 2, 0, {{1, 1, -1}, {-1, -1, 0.5}}, lo, hi},
      {"parallel equalities", 2, 2, {{1, 1, -1}, {2, 2, -3}}, lo, hi},
      {"an equality twice with constants 1e-6 apart", 2, 2, {{1, 0, -1}, {1, 0, -1 - 1e-6}}, lo, hi},
      {"nearly parallel inequalities", 2, 0, {{1, 1, -1}, {-1, -1 - 1e-10, 0.5}}, {0, 0}, hi},
      {"three rows through two variables", 2, 0, {{1, 0, -1}, {0, 1, -1}, {-1, -1, 1.5}}, lo, hi},
      {"a row beyond the box", 2, 0, {{1, 1, -5}}, lo, {2, 2}},
      {"an equality beyond the box, dependent on a bound", 2, 1, {{1, 0, -3}, {2, 0, -6}}, lo, {2, 2}},
  };
  for (const Case& c : cases) {
    QpData q;
    q.n = c.n;
    q.me = c.me;
    q.m = static_cast<Integer>(c.rows.size());
    q.G = {1, 0, 0, 1};
    q.D = {0.3, -0.2};
    q.A.assign(q.m * q.n, 0.0);
    q.B.resize(q.m);
    for (Integer i = 0; i < q.m; ++i) {
      for (Integer j = 0; j < q.n; ++j) q.A[i + j * q.m] = c.rows[i][j];
      q.B[i] = c.rows[i][q.n];
    }
    q.XL = c.XL;
    q.XU = c.XU;
    for (Integer mode : {0, 1}) {
      DzOptions o;
      o.mode = mode;
      const DzRun run = runDz(q, o);
      const std::string what = std::string(c.name) + ", mode " + std::to_string(mode);
      EXPECT_GT(run.ifail, 100) << what;
      EXPECT_LE(run.ifail, 100 + q.m + 2 * q.n) << what;
      expectSound(q, run, what);
    }
  }
}

// Random convex QPs with hostile edits: values that are not numbers or are huge in any array, crossing
// bounds, bad accuracies, now and then an impossible dimension. Every answer is one of the solver's
// codes, and a success always comes with a point that violates nothing. Bounded by count.
TEST(DzHostile, RandomizedHostileInput) {
  std::mt19937 rng(20261229);
  const Real specials[] = {kNaN, kInf, -kInf, 1e300, -1e300, 1e163, -1e163, 1e20, -1e20, 0.0};
  const Real accuracies[] = {1e-12, 1e-10, 0.0, -1.0, 1e-300, kNaN};
  int successes = 0, failures = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const Integer n = 1 + static_cast<Integer>(rng() % 6);
    const Integer me = rng() % 2 ? std::min<Integer>(n - 1, rng() % 3) : 0;
    QpData q = randomQp(rng, {n, me, static_cast<Integer>(rng() % 4), rng() % 2 == 0});
    std::vector<Real> g = choleskyFactor(q);
    const Integer edits = 1 + static_cast<Integer>(rng() % 2);
    for (Integer e = 0; e < edits; ++e) {
      const Real v = specials[rng() % 10];
      switch (rng() % 7) {
        case 0:
          q.XL[rng() % n] = v;
          break;
        case 1:
          q.XU[rng() % n] = v;
          break;
        case 2:
          q.D[rng() % n] = v;
          break;
        case 3:
          if (q.m > 0) q.B[rng() % q.m] = v;
          break;
        case 4:
          if (q.m > 0) q.A[rng() % (q.m * n)] = v;
          break;
        case 5:
          g[rng() % (n * n)] = v;
          break;
        case 6:
          std::swap(q.XL[rng() % n], q.XU[rng() % n]);
          break;
      }
    }
    DzOptions o;
    o.mode = 0;
    o.g = &g;
    o.eps = accuracies[rng() % 6];
    const DzRun run = runDz(q, o);
    const std::string what = "trial " + std::to_string(trial);
    const bool known = (run.ifail >= 0 && run.ifail <= 3) || run.ifail == 5 ||
                       (run.ifail > 100 && run.ifail <= 100 + q.m + 2 * n);
    EXPECT_TRUE(known) << what << ": IFAIL " << run.ifail;
    if (run.ifail == 0) {
      const Real eps = o.eps > leastDzAccuracy() ? o.eps : leastDzAccuracy();
      EXPECT_EQ(violation(q, run.x.data(), eps), "") << what;
      ++successes;
    } else {
      ++failures;
    }
  }
  // Both kinds of answer occur, so the property was tried on each.
  EXPECT_GT(successes, 300);
  EXPECT_GT(failures, 300);
}

}  // namespace
}  // namespace kevrog::test
