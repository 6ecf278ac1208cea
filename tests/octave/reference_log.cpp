// The C++ caller loop of kevro over the problems of reference_problems.h, writing one request log per
// problem into the directory given as the only argument: <dir>/<name>.log. The Octave test
// test_same_iterates.m runs the same problems through kevrog.mex and compares its own log with these
// line by line; the gateway must add nothing to the numbers.
//
// Log format, one line per call of kevro: the returned IFAIL, then X(1..N) and F, each number as
// "%.17g" (enough digits to read back the same double), separated by one blank. The options are those
// of kevrog_start.m: ACC 1e-8, ACCQP 1e-12, MAXIT 200, MAXPEN 30, MAXUND 10, RESOPT true, NONMON 2,
// IPRINT 0, MODE 0; B and U start at zero; LRW, LIW and LLW are the required lengths.
#include <cstdio>
#include <string>
#include <vector>

#include "sqp/kevro.h"
#include "tests/octave/reference_problems.h"

namespace {

using kevrog::Integer;
using kevrog::Logical;
using kevrog::Real;

bool writeLog(const kevrog::test::ReferenceProblem& p, const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) return false;
  const Integer m = p.m, me = p.me, n = p.n, nint = p.nint, nbin = p.nbin;
  const Integer mmax = m + me + 1, nmax = n + 1;
  std::vector<Real> x(nmax), g(mmax), df(nmax), dg(mmax * nmax), u(m + 2 * n), xl(nmax), xu(nmax),
      b(nmax * nmax);
  std::vector<Real> dgUser(m * n > 0 ? m * n : 1);
  for (Integer i = 0; i < n; ++i) {
    x[i] = p.x0[i];
    xl[i] = p.xl[i];
    xu[i] = p.xu[i];
  }
  Real f = 0.0, acc = 1e-8, accqp = 1e-12;
  const Integer maxit = 200, maxpen = 30, maxund = 10, nonmon = 2, iprint = 0, mode = 0;
  const Logical resopt = kevrog::kTrue;
  const Integer lrw = kevrog::kevroRealWorkLength(m, me, n, nint, nbin, nonmon);
  const Integer liw = kevrog::kevroIntegerWorkLength(nint, nbin);
  const Integer llw = kevrog::kevroLogicalWorkLength();
  std::vector<Real> rw(lrw);
  std::vector<Integer> iw(liw);
  std::vector<Logical> lw(llw);

  auto values = [&] { p.values(x.data(), f, g.data()); };
  auto gradients = [&] {
    p.gradients(x.data(), df.data(), dgUser.data());
    for (Integer i = 0; i < n; ++i)
      for (Integer j = 0; j < m; ++j) dg[j + mmax * i] = dgUser[j + m * i];
  };
  values();
  gradients();
  Integer ifail = kevrog::kStartSolve;
  for (int call = 0; call < 100000; ++call) {
    kevrog::kevro(m, me, n, nint, nbin, x.data(), f, g.data(), df.data(), dg.data(), u.data(), xl.data(),
                  xu.data(), b.data(), acc, accqp, maxit, maxpen, maxund, resopt, nonmon, iprint, mode, ifail,
                  rw.data(), lrw, iw.data(), liw, lw.data(), llw);
    // The gateway hands back the caller's own accuracies on every call, not the raised ones.
    acc = 1e-8;
    accqp = 1e-12;
    std::fprintf(out, "%lld", static_cast<long long>(ifail));
    for (Integer i = 0; i < n; ++i) std::fprintf(out, " %.17g", x[i]);
    std::fprintf(out, " %.17g\n", f);
    if (ifail == kevrog::kValueRequest) {
      values();
    } else if (ifail == kevrog::kGradientRequest) {
      gradients();
    } else {
      break;
    }
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory for the logs>\n", argv[0]);
    return 2;
  }
  for (const auto& p : kevrog::test::referenceProblems()) {
    if (!writeLog(p, std::string(argv[1]) + "/" + p.name + ".log")) {
      std::fprintf(stderr, "cannot write the log of %s\n", p.name.c_str());
      return 1;
    }
  }
  return 0;
}
