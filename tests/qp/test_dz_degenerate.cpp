// The dense QP solver on degenerate problems: dependent and duplicated constraint rows, more active
// constraints at a vertex than variables, zero rows, fixed variables. Each is the projection of a point
// c onto a feasible set whose nearest point is known, and the answer is judged by the KKT conditions
// with the multipliers the solver returns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/dz_runner.h"

namespace kevrog::test {
namespace {

struct DegenerateCase {
  const char* name;
  Integer n;
  Integer me;
  std::vector<std::vector<Real>> rows;  // each row: n coefficients, then the constant: A_i x + B(i)
  std::vector<Real> c;                  // the point projected: G = I, D = -c
  std::vector<Real> XL, XU;
  std::vector<Real> nearest;  // the known solution
};

QpData projection(const DegenerateCase& d) {
  QpData q;
  q.n = d.n;
  q.me = d.me;
  q.m = static_cast<Integer>(d.rows.size());
  q.G.assign(d.n * d.n, 0.0);
  for (Integer i = 0; i < d.n; ++i) q.G[i + i * d.n] = 1.0;
  q.D.resize(d.n);
  for (Integer i = 0; i < d.n; ++i) q.D[i] = -d.c[i];
  q.A.assign(q.lda() * d.n, 0.0);
  q.B.resize(q.m);
  for (Integer i = 0; i < q.m; ++i) {
    for (Integer j = 0; j < d.n; ++j) q.A[i + j * q.lda()] = d.rows[i][j];
    q.B[i] = d.rows[i][d.n];
  }
  q.XL = d.XL;
  q.XU = d.XU;
  return q;
}

const std::vector<Real> kFree2{-10, -10}, kWide2{10, 10}, kFree3{-10, -10, -10}, kWide3{10, 10, 10};

const DegenerateCase kCases[] = {
    {"dependent equalities",
     3,
     2,
     {{1, 1, 1, -1}, {2, 2, 2, -2}},
     {2, 1, 0},
     kFree3,
     kWide3,
     {4.0 / 3, 1.0 / 3, -2.0 / 3}},
    {"an equality twice and a third the sum of two others",
     3,
     4,
     {{1, 1, 0, -1}, {1, 1, 0, -1}, {0, 1, -1, 0}, {1, 2, -1, -1}},
     {1, 1, 1},
     kFree3,
     kWide3,
     {1.0 / 3, 2.0 / 3, 2.0 / 3}},
    {"duplicated and scaled inequality rows",
     2,
     0,
     {{1, 1, -1}, {1, 1, -1}, {3, 3, -3}},
     {0, 0},
     kFree2,
     kWide2,
     {0.5, 0.5}},
    {"three constraints through a vertex of two variables",
     2,
     0,
     {{1, 0, -1}, {0, 1, -1}, {1, 1, -2}},
     {0, 0},
     kFree2,
     kWide2,
     {1, 1}},
    {"the same vertex also held by both lower bounds",
     2,
     0,
     {{1, 0, -1}, {0, 1, -1}, {1, 1, -2}},
     {0, 0},
     {1, 1},
     kWide2,
     {1, 1}},
    {"four planes through a vertex of three variables",
     3,
     0,
     {{1, 0, 0, -1}, {0, 1, 0, -1}, {0, 0, 1, -1}, {1, 1, 1, -3}},
     {0, 0, 0},
     kFree3,
     kWide3,
     {1, 1, 1}},
    {"an equality through the vertex of the inequalities",
     2,
     1,
     {{1, -1, 0}, {1, 0, -1}, {0, 1, -1}, {1, 1, -2}},
     {0, 0},
     kFree2,
     kWide2,
     {1, 1}},
    {"zero rows that hold among the constraints",
     2,
     1,
     {{0, 0, 0}, {1, 1, -1}, {0, 0, 2}, {0, 0, 0}},
     {0, 0},
     kFree2,
     kWide2,
     {0.5, 0.5}},
    {"a fixed variable on an equality and an inequality",
     2,
     1,
     {{1, -1, 0}, {1, 1, -1}},
     {0, 0},
     {0.5, -10},
     {0.5, 10},
     {0.5, 0.5}},
    {"a general row that repeats a bound", 2, 0, {{1, 0, -1}, {-1, 0, 1}}, {0, 3}, {1, -10}, {1, 10}, {1, 3}},
};

TEST(DzDegenerate, ReachesTheKnownOptimumWithKktMultipliers) {
  for (const DegenerateCase& d : kCases) {
    const QpData q = projection(d);
    for (Integer mode : {0, 1}) {
      DzOptions options;
      options.mode = mode;
      const DzRun run = runDz(q, options);
      const std::string what = std::string(d.name) + ", mode " + std::to_string(mode);
      ASSERT_EQ(run.ifail, 0) << what;
      for (Integer i = 0; i < d.n; ++i) EXPECT_NEAR(run.x[i], d.nearest[i], 1e-10) << what << ", x" << i + 1;
      const KktReport kkt = kktResiduals(q, run.x.data(), run.u.data());
      EXPECT_LT(kkt.stationarity, 1e-12) << what;
      EXPECT_LT(kkt.infeasibility, 1e-12) << what;
      EXPECT_LT(kkt.wrongSign, 1e-12) << what;
      EXPECT_LT(kkt.complementarity, 1e-12) << what;
      // A zero row carries no multiplier.
      for (Integer i = 1; i <= q.m; ++i) {
        bool zero = true;
        for (Integer j = 1; j <= q.n; ++j) zero = zero && q.a(i, j) == 0.0;
        if (zero) {
          EXPECT_EQ(run.u[i - 1], 0.0) << what << ", row " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kevrog::test
