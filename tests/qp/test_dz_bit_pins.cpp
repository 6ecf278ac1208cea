// Bit-for-bit pins of the dense QP method: for a table of QPs of several sizes, the solution X, the
// active set with its multipliers, INFO and the shift of the internal factorisation must equal, bit for
// bit, the values recorded in dz_bit_pins.inc. So must the inverse factor Z as the set-up forms it and,
// where the table factorises with cholky, its factor and the enlarged diagonal (as 64-bit digests of the
// bit patterns). Reorganising a loop for speed may change neither the terms of a sum nor their order, so
// any change here is a change of the method's arithmetic.
//
// The generator below uses its own integer random numbers and only the four operations and sqrt, so the
// data are the same with every compiler and library. To record the pins again (only when the arithmetic
// is meant to change), run
//   test_dz_bit_pins --gtest_also_run_disabled_tests --gtest_filter=DzBitPins.DISABLED_Record
// which writes dz_bit_pins.inc into the working directory; it replaces tests/qp/dz_bit_pins.inc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "miqp/vesk.h"
#include "qp/dz.h"
#include "qp/work_layout.h"

namespace kevrog::test {
namespace {

// How the Hessian reaches the method.
enum class Route {
  factor,    // a plain Cholesky factor formed here, LFACT false
  internal,  // the Hessian itself, LFACT true (the method's own factorisation with enlargement)
  cholky,    // cholky first, then its factor with LFACT false
};

enum class Hessian {
  wellConditioned,  // F'F/n + I/2
  illConditioned,   // S (F'F/n) S + 1e-9 I with S = diag(2^0 .. 2^-20)
  indefinite,       // F'F/n - I/4: needs the diagonal enlargement
};

struct PinCase {
  const char* name;
  Integer n, me, mi;
  Integer extraRows, extraColumns;  // MMAX - M and NMAX - N
  Route route;
  Hessian hessian;
  Real boxHalfWidth;  // bounds x0 -+ (boxHalfWidth + u): small boxes make many bounds active
  bool oddRows;       // a zero row with B = 0, a zero inequality row with B < 0, and a repeated row
  Real vsmall;
};

const PinCase kCases[] = {
    {"n6_factor", 6, 1, 3, 0, 0, Route::factor, Hessian::wellConditioned, 0.1, false, 1e-12},
    {"n25_internal", 25, 2, 12, 0, 0, Route::internal, Hessian::wellConditioned, 0.1, false, 1e-12},
    {"n30_tight_box", 30, 0, 15, 0, 0, Route::factor, Hessian::wellConditioned, 0.005, false, 1e-12},
    {"n40_leading_dims", 40, 3, 20, 3, 2, Route::factor, Hessian::wellConditioned, 0.1, true, 1e-12},
    {"n50_indefinite_internal", 50, 5, 25, 1, 1, Route::internal, Hessian::indefinite, 0.1, false, 1e-12},
    {"n60_indefinite_cholky", 60, 0, 30, 0, 3, Route::cholky, Hessian::indefinite, 0.1, true, 1e-12},
    {"n100_ill_cholky", 100, 10, 50, 0, 0, Route::cholky, Hessian::illConditioned, 0.1, false, 1e-12},
    {"n120_ill_internal", 120, 0, 60, 2, 0, Route::internal, Hessian::illConditioned, 0.1, false, 1e-12},
    {"n200_factor", 200, 10, 100, 0, 0, Route::factor, Hessian::wellConditioned, 0.1, false, 1e-12},
    {"n200_internal", 200, 0, 100, 1, 1, Route::internal, Hessian::wellConditioned, 0.1, true, 1e-12},
    {"n256_cholky", 256, 8, 128, 0, 0, Route::cholky, Hessian::wellConditioned, 0.1, false, 1e-12},
    {"n320_indefinite_internal", 320, 16, 160, 0, 0, Route::internal, Hessian::indefinite, 0.1, false, 1e-10},
    {"n9_indefinite_internal", 9, 1, 4, 0, 0, Route::internal, Hessian::indefinite, 0.1, false, 1e-12},
    {"n13_indefinite_cholky", 13, 0, 7, 0, 2, Route::cholky, Hessian::indefinite, 0.1, false, 1e-12},
    {"n16_internal", 16, 2, 8, 1, 0, Route::internal, Hessian::wellConditioned, 0.1, false, 1e-12},
    {"n33_indefinite_cholky", 33, 3, 16, 0, 1, Route::cholky, Hessian::indefinite, 0.1, false, 1e-12},
};

// splitmix64: a fixed stream of 64-bit numbers for a seed.
struct Generator {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Uniform in [-1, 1), built from 53 random bits.
  Real uniform() { return static_cast<Real>(next() >> 11) * 0x1p-52 - 1.0; }
};

struct Problem {
  Integer n = 0, m = 0, me = 0, mmax = 1, nmax = 1;
  std::vector<Real> G;  // (nmax, n)
  std::vector<Real> A;  // (mmax, n)
  std::vector<Real> B, D, XL, XU;
  Real g(Integer i, Integer j) const { return G[(i - 1) + (j - 1) * nmax]; }
};

Problem makeProblem(const PinCase& pc, std::uint64_t seed) {
  Generator rng{seed};
  Problem q;
  q.n = pc.n;
  q.me = pc.me;
  q.m = pc.me + pc.mi;
  q.mmax = std::max<Integer>(q.m, 1) + pc.extraRows;
  q.nmax = q.n + pc.extraColumns;
  const Integer n = q.n;
  std::vector<Real> f(n * n);
  for (Real& v : f) v = rng.uniform();
  std::vector<Real> scale(n, 1.0);
  if (pc.hessian == Hessian::illConditioned)
    for (Integer i = 0; i < n; ++i)
      scale[i] = std::ldexp(1.0, -static_cast<int>((20 * i) / std::max<Integer>(n - 1, 1)));
  const Real diagonal = pc.hessian == Hessian::wellConditioned ? 0.5
                        : pc.hessian == Hessian::indefinite    ? -0.25
                                                               : 1e-9;
  // Cells outside the matrix hold a marker that must never be read into a result.
  q.G.assign(q.nmax * n, 777.0);
  for (Integer i = 0; i < n; ++i)
    for (Integer j = 0; j < n; ++j) {
      Real s = 0.0;
      for (Integer k = 0; k < n; ++k) s += f[k + i * n] * f[k + j * n];
      q.G[i + j * q.nmax] = scale[i] * (s / static_cast<Real>(n)) * scale[j] + (i == j ? diagonal : 0.0);
    }
  std::vector<Real> x0(n);
  for (Real& v : x0) v = rng.uniform();
  q.XL.resize(n);
  q.XU.resize(n);
  for (Integer k = 0; k < n; ++k) {
    q.XL[k] = x0[k] - pc.boxHalfWidth - std::fabs(rng.uniform()) * 10.0 * pc.boxHalfWidth;
    q.XU[k] = x0[k] + pc.boxHalfWidth + std::fabs(rng.uniform()) * 10.0 * pc.boxHalfWidth;
  }
  q.A.assign(q.mmax * n, 555.0);
  q.B.assign(std::max<Integer>(q.m, 1), 0.0);
  for (Integer i = 0; i < q.m; ++i) {
    Real ax = 0.0;
    for (Integer j = 0; j < n; ++j) {
      q.A[i + j * q.mmax] = rng.uniform();
      ax += q.A[i + j * q.mmax] * x0[j];
    }
    const Real slack = (i < q.me || rng.uniform() < -0.6) ? 0.0 : 0.5 * std::fabs(rng.uniform());
    q.B[i] = ax - slack;  // the method's convention: A_i x >= B(i)
  }
  if (pc.oddRows && q.m - q.me >= 3) {
    const Integer zero = q.me, negative = q.me + 1, repeated = q.me + 2;
    for (Integer j = 0; j < n; ++j) {
      q.A[zero + j * q.mmax] = 0.0;
      q.A[negative + j * q.mmax] = 0.0;
      q.A[repeated + j * q.mmax] = q.A[(q.m - 1) + j * q.mmax];
    }
    q.B[zero] = 0.0;
    q.B[negative] = -1.0;
    q.B[repeated] = q.B[q.m - 1];
  }
  q.D.resize(n);
  for (Integer i = 0; i < n; ++i) {
    Real gx = 0.0;
    for (Integer j = 0; j < n; ++j) gx += q.G[i + j * q.nmax] * 3.0 * rng.uniform();
    q.D[i] = gx;
  }
  return q;
}

// Upper-triangular factor of G in place of G's upper triangle (strict lower left as it is).
void plainCholesky(Problem& q) {
  const Integer ld = q.nmax;
  std::vector<Real>& r = q.G;
  for (Integer j = 0; j < q.n; ++j)
    for (Integer i = 0; i <= j; ++i) {
      Real s = r[i + j * ld];
      for (Integer k = 0; k < i; ++k) s -= r[k + i * ld] * r[k + j * ld];
      r[i + j * ld] = (i == j) ? std::sqrt(s) : s / r[i + i * ld];
    }
}

std::uint64_t bitsOf(Real v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// FNV-1a over the bit patterns.
std::uint64_t digest(const Real* v, Integer count) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (Integer i = 0; i < count; ++i) {
    std::uint64_t b = bitsOf(v[i]);
    for (int byte = 0; byte < 8; ++byte) {
      h ^= (b >> (8 * byte)) & 0xffU;
      h *= 0x100000001b3ULL;
    }
  }
  return h;
}

// What one case yields; the recorded table has the same fields.
struct PinRecord {
  Integer info;
  Integer nact;
  Integer cholkyFailures;  // -2 when the route does not use cholky
  std::uint64_t zDigest;   // Z after the set-up and the unconstrained minimum
  std::uint64_t x0Digest;  // X at that point
  std::uint64_t rDigest;   // cholky's R (all N x N cells) and the enlarged diagonal of A
  Real diag;               // DIAG of the solve
  std::vector<Integer> iact;
  std::vector<Real> multipliers;
  std::vector<Real> x;
};

struct MethodOutput {
  std::vector<Real> x, w;
  std::vector<Integer> iact;
  Integer nact = 0, info = 0;
  Real diag = 0.0;
};

MethodOutput runMethod(const Problem& q, bool lfact, std::vector<Real> g, Integer maxitq, Real vsmall) {
  MethodOutput out;
  const DzWorkLayout layout = dzWorkLayout(q.m, q.nmax);
  out.w.assign(layout.LW, 999.0);
  out.x.assign(q.n, 0.0);
  out.iact.assign(q.n, 0);
  dz0002(q.n, q.m, q.me, q.mmax, q.m + q.n, q.nmax, toLogical(lfact), q.A.data(), q.B.data(), q.D.data(),
         g.data(), q.XL.data(), q.XU.data(), out.x.data(), out.nact, out.iact.data(), maxitq, vsmall,
         out.info, out.diag, out.w.data(), layout.LW);
  return out;
}

PinRecord runCase(const PinCase& pc, std::uint64_t seed) {
  Problem q = makeProblem(pc, seed);
  PinRecord rec{};
  rec.cholkyFailures = -2;
  if (pc.route == Route::factor) plainCholesky(q);
  if (pc.route == Route::cholky) {
    const Integer lwc = 2 * q.n + 1 + q.n * (q.n + 3) / 2;
    std::vector<Real> r(q.nmax * q.n, 333.0), w(lwc, 0.0);
    Integer ifail = 0;
    cholky(q.n, q.nmax, q.G.data(), r.data(), pc.vsmall, ifail, w.data(), lwc);
    rec.cholkyFailures = ifail;
    std::vector<Real> seen;
    for (Integer j = 0; j < q.n; ++j)
      for (Integer i = 0; i < q.n; ++i) seen.push_back(r[i + j * q.nmax]);
    for (Integer i = 0; i < q.n; ++i) seen.push_back(q.G[i + i * q.nmax]);
    rec.rDigest = digest(seen.data(), static_cast<Integer>(seen.size()));
    q.G = r;
  }
  const bool lfact = pc.route == Route::internal;
  const DzWorkLayout layout = dzWorkLayout(q.m, q.nmax);
  const MethodOutput setUp = runMethod(q, lfact, q.G, 0, pc.vsmall);
  rec.zDigest = digest(setUp.w.data() + layout.KZ, q.n * q.n);
  rec.x0Digest = digest(setUp.x.data(), q.n);
  const MethodOutput out = runMethod(q, lfact, q.G, 40 * (q.m + q.n), pc.vsmall);
  rec.info = out.info;
  rec.nact = out.nact;
  rec.diag = out.diag;
  rec.iact.assign(out.iact.begin(), out.iact.begin() + out.nact);
  rec.multipliers.assign(out.w.begin(), out.w.begin() + out.nact);
  rec.x = out.x;
  return rec;
}

std::uint64_t seedOf(std::size_t index) {
  return 0x6b65766f72670000ULL + 7919ULL * index;
}

#define PIN(info, nact, failures, z, x0, r, diag, iact, mult, x) \
  { info, nact, failures, z, x0, r, diag, iact, mult, x }
const std::vector<PinRecord> kRecorded = {
#include "tests/qp/dz_bit_pins.inc"
};
#undef PIN

std::string hex(Real v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a", v);
  return buffer;
}

template <typename T, typename Show>
void expectSameBits(const char* what, const std::vector<T>& recorded, const std::vector<T>& now, Show show) {
  ASSERT_EQ(recorded.size(), now.size()) << what;
  for (std::size_t i = 0; i < now.size(); ++i) {
    bool same;
    if constexpr (std::is_same_v<T, Real>) {
      same = bitsOf(recorded[i]) == bitsOf(now[i]);
    } else {
      same = recorded[i] == now[i];
    }
    if (!same) {
      ADD_FAILURE() << what << "(" << i + 1 << "): recorded " << show(recorded[i]) << ", now "
                    << show(now[i]);
      return;  // the first difference is the informative one
    }
  }
}

class DzBitPins : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DzBitPins, ResultsEqualTheRecordedBits) {
  const std::size_t index = GetParam();
  ASSERT_EQ(kRecorded.size(), std::size(kCases)) << "the recorded table does not match the cases";
  const PinRecord& want = kRecorded[index];
  const PinRecord got = runCase(kCases[index], seedOf(index));
  EXPECT_EQ(want.cholkyFailures, got.cholkyFailures);
  EXPECT_EQ(want.rDigest, got.rDigest) << "cholky's factor or enlarged diagonal";
  EXPECT_EQ(want.zDigest, got.zDigest) << "the inverse factor after the set-up";
  EXPECT_EQ(want.x0Digest, got.x0Digest) << "the unconstrained minimum";
  EXPECT_EQ(want.info, got.info);
  EXPECT_EQ(want.nact, got.nact);
  EXPECT_EQ(bitsOf(want.diag), bitsOf(got.diag)) << hex(want.diag) << " vs " << hex(got.diag);
  const auto showInteger = [](Integer v) { return std::to_string(v); };
  expectSameBits("IACT", want.iact, got.iact, showInteger);
  expectSameBits("multiplier", want.multipliers, got.multipliers, hex);
  expectSameBits("X", want.x, got.x, hex);
}

INSTANTIATE_TEST_SUITE_P(Table, DzBitPins, ::testing::Range<std::size_t>(0, std::size(kCases)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(kCases[info.param].name);
                         });

// cholky may be called with R in A's own cells: the factor must be the one that separate arrays get.
TEST(DzBitPinsTable, CholkyInPlaceFormsTheSameFactor) {
  for (std::size_t index = 0; index < std::size(kCases); ++index) {
    if (kCases[index].route != Route::cholky) continue;
    SCOPED_TRACE(kCases[index].name);
    const Problem q = makeProblem(kCases[index], seedOf(index));
    const Integer lwc = 2 * q.n + 1 + q.n * (q.n + 3) / 2;
    std::vector<Real> a = q.G, r(q.G.size(), 333.0), w(lwc, 0.0), inPlace = q.G;
    Integer ifail = 0, ifailInPlace = 0;
    cholky(q.n, q.nmax, a.data(), r.data(), kCases[index].vsmall, ifail, w.data(), lwc);
    cholky(q.n, q.nmax, inPlace.data(), inPlace.data(), kCases[index].vsmall, ifailInPlace, w.data(), lwc);
    EXPECT_EQ(ifail, ifailInPlace);
    std::vector<Real> want, got;
    for (Integer j = 0; j < q.n; ++j)
      for (Integer i = 0; i < q.n; ++i) {
        want.push_back(r[i + j * q.nmax]);
        got.push_back(inPlace[i + j * q.nmax]);
      }
    expectSameBits("R", want, got, hex);
  }
}

// The table shows what it covers: the enlargement with and without failed pivots on both routes,
// bounds and general constraints in the active sets, and the largest problems near full activity.
TEST(DzBitPinsTable, CoversTheFactorisationPathsAndActiveSets) {
  ASSERT_EQ(kRecorded.size(), std::size(kCases));
  bool cholkyRaised = false, internalShift = false, boundActive = false, generalActive = false;
  for (const PinRecord& rec : kRecorded) {
    EXPECT_EQ(rec.info, 0);
    cholkyRaised = cholkyRaised || rec.cholkyFailures > 0;
    internalShift = internalShift || rec.diag > 0.0;
  }
  for (std::size_t index = 0; index < std::size(kCases); ++index) {
    const Integer m = kCases[index].me + kCases[index].mi;
    for (Integer c : kRecorded[index].iact) {
      boundActive = boundActive || c > m;
      generalActive = generalActive || c <= m;
    }
  }
  EXPECT_TRUE(cholkyRaised);
  EXPECT_TRUE(internalShift);
  EXPECT_TRUE(boundActive);
  EXPECT_TRUE(generalActive);
}

void writeValues(std::FILE* f, const std::vector<Real>& v) {
  std::fprintf(f, "{");
  for (std::size_t i = 0; i < v.size(); ++i)
    std::fprintf(f, "%s%a", i == 0 ? "\n     " : i % 4 == 0 ? ",\n     " : ", ", v[i]);
  std::fprintf(f, "}");
}

TEST(DzBitPins, DISABLED_Record) {
  std::FILE* f = std::fopen("dz_bit_pins.inc", "w");
  ASSERT_NE(f, nullptr);
  std::fprintf(f,
               "// Recorded by test_dz_bit_pins --gtest_also_run_disabled_tests "
               "--gtest_filter=DzBitPins.DISABLED_Record\n"
               "// (see test_dz_bit_pins.cpp): one PIN per case of kCases, in order; reals as hex floats.\n"
               "// PIN(INFO, NACT, cholky IFAIL or -2, digest of Z after the set-up, digest of X there,\n"
               "//     digest of cholky's R and enlarged diagonal or 0, DIAG, IACT, multipliers, X)\n");
  for (std::size_t index = 0; index < std::size(kCases); ++index) {
    const PinRecord rec = runCase(kCases[index], seedOf(index));
    for (Real v : rec.x) ASSERT_TRUE(std::isfinite(v));
    std::fprintf(f,
                 "// %s\nPIN(%lld, %lld, %lld, 0x%016llxULL, 0x%016llxULL, 0x%016llxULL, %a,\n    "
                 "(std::vector<Integer>{",
                 kCases[index].name, static_cast<long long>(rec.info), static_cast<long long>(rec.nact),
                 static_cast<long long>(rec.cholkyFailures), static_cast<unsigned long long>(rec.zDigest),
                 static_cast<unsigned long long>(rec.x0Digest), static_cast<unsigned long long>(rec.rDigest),
                 rec.diag);
    for (std::size_t i = 0; i < rec.iact.size(); ++i)
      std::fprintf(f, "%s%lld", i == 0 ? "" : ", ", static_cast<long long>(rec.iact[i]));
    std::fprintf(f, "}),\n    (std::vector<Real>");
    writeValues(f, rec.multipliers);
    std::fprintf(f, "),\n    (std::vector<Real>");
    writeValues(f, rec.x);
    std::fprintf(f, ")),\n");
  }
  std::fclose(f);
}

}  // namespace
}  // namespace kevrog::test
