// Cholesky factorisation with diagonal enlargement: the factor reproduces the enlarged matrix, the shift
// follows the doubling rule, and the count of raised shifts is reported.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "miqp/vesk.h"

namespace kevrog::test {
namespace {

struct Factored {
  std::vector<Real> a;  // A after the call
  std::vector<Real> r;
  Integer ifail = -99;
};

Factored factor(Integer n, std::vector<Real> a, Real eps, Integer extraLength = 0) {
  Factored f;
  f.r.assign(std::max<Integer>(n * n, 1), -9.0);
  const Integer lw = 2 * n + 1 + n * (n + 3) / 2 + extraLength;
  std::vector<Real> w(std::max<Integer>(lw, 1), -9.0);
  cholky(n, n, a.data(), f.r.data(), eps, f.ifail, w.data(), lw);
  f.a = std::move(a);
  return f;
}

// max |R'R - A| over the upper triangle, with A's diagonal as the call left it.
Real factorResidual(Integer n, const Factored& f) {
  Real worst = 0.0;
  for (Integer i = 0; i < n; ++i)
    for (Integer j = i; j < n; ++j) {
      Real s = 0.0;
      for (Integer k = 0; k <= i; ++k) s += f.r[k + i * n] * f.r[k + j * n];
      worst = std::max(worst, std::fabs(s - f.a[i + j * n]));
    }
  return worst;
}

TEST(Cholky, PositiveDefiniteNeedsNoShift) {
  const std::vector<Real> a{4, 2, 2, 3};
  const Factored f = factor(2, a, 1e-10);
  EXPECT_EQ(f.ifail, 0);
  EXPECT_EQ(f.a, a);
  EXPECT_LT(factorResidual(2, f), 1e-15);
  EXPECT_EQ(f.r[1], 2.0) << "strict lower triangle mirrors A's upper triangle";
}

TEST(Cholky, InitialShiftIsDoubled) {
  const Real eps = 1e-10;
  const Factored f = factor(2, {-1, 0, 0, 4}, eps);
  EXPECT_EQ(f.ifail, 0);
  const Real shift = 2.0 * (eps + 1.0);
  EXPECT_EQ(f.a[0], -1.0 + shift);
  EXPECT_EQ(f.a[3], 4.0 + shift);
  EXPECT_LT(factorResidual(2, f), 1e-15);

  const Factored zero = factor(2, {0, 0, 0, 0}, eps);
  EXPECT_EQ(zero.ifail, 0);
  EXPECT_EQ(zero.r[0], std::sqrt(2.0 * eps));
  EXPECT_EQ(zero.r[3], std::sqrt(2.0 * eps));
  EXPECT_EQ(zero.r[2], 0.0);
}

// The rank-one matrix of ones passes every 2 x 2 test, so the first attempt fails at column 2; the
// final factor is that of A plus the last shift, which A's diagonal holds.
TEST(Cholky, FailedPivotRaisesTheShift) {
  const Factored f = factor(3, std::vector<Real>(9, 1.0), 1e-8);
  EXPECT_GE(f.ifail, 1);
  const Real shift = f.a[0] - 1.0;
  EXPECT_GT(shift, 0.0);
  EXPECT_EQ(f.a[4], 1.0 + shift);
  EXPECT_EQ(f.a[8], 1.0 + shift);
  EXPECT_EQ(f.a[3], 1.0) << "off-diagonal elements are never written";
  EXPECT_LT(factorResidual(3, f), 1e-14);
  for (Integer i = 0; i < 3; ++i) EXPECT_GE(f.r[i + 3 * i] * f.r[i + 3 * i], 1e-8 * (1 - 1e-12));
}

TEST(Cholky, EdgeLengths) {
  const Factored empty = factor(0, {}, 1e-10);
  EXPECT_EQ(empty.ifail, 0);
  EXPECT_EQ(empty.r[0], -9.0) << "nothing written for N = 0";

  const std::vector<Real> a{4, 2, 2, 3};
  const Factored tooShort = factor(2, a, 1e-10, -1);
  EXPECT_EQ(tooShort.ifail, -1);
  EXPECT_EQ(tooShort.a, a);
  EXPECT_EQ(tooShort.r, std::vector<Real>(4, -9.0));
}

TEST(Cholky, RandomSymmetricMatricesAndTrilin) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<Real> u(-1.0, 1.0);
  for (Integer n = 1; n <= 12; ++n) {
    std::vector<Real> a(n * n);
    for (Integer i = 0; i < n; ++i)
      for (Integer j = i; j < n; ++j) a[i + j * n] = a[j + i * n] = u(rng);
    const Factored f = factor(n, a, 1e-6);
    ASSERT_GE(f.ifail, 0);
    EXPECT_LT(factorResidual(n, f), 1e-12 * (1 + std::fabs(f.a[0])));
    for (Integer i = 0; i < n; ++i) EXPECT_GE(f.r[i + i * n], std::sqrt(1e-6) * (1 - 1e-12));

    std::vector<Real> b(n), x(n), y(n);
    for (Real& v : b) v = u(rng);
    trilin(n, n, f.r.data(), b.data(), x.data(), y.data());
    for (Integer i = 0; i < n; ++i) {  // (A + shift I) x = b, with the enlarged diagonal in f.a
      Real s = 0.0;
      for (Integer j = 0; j < n; ++j) s += (i <= j ? f.a[i + j * n] : f.a[j + i * n]) * x[j];
      EXPECT_NEAR(s, b[i], 1e-8 * (1 + std::fabs(b[i])));
    }
  }
}

}  // namespace
}  // namespace kevrog::test
