// The C++ caller loop of kevro: a solve of a reference problem by direct calls of the solver, one log
// line per call. The Octave tests and the gateway's test-host tests compare their own loops through
// kevrog with this one, line by line.
//
// Log line: the returned IFAIL, then X(1..N) and F, each number as "%.17g" (enough digits to read back
// the same double), separated by one blank. The options are those of kevrog_start.m: ACC 1e-8, ACCQP
// 1e-12, MAXIT 200, MAXPEN 30, MAXUND 10, RESOPT true, NONMON 2, IPRINT 0, MODE 0; B and U start at
// zero; LRW, LIW and LLW are the required lengths.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "sqp/kevro.h"
#include "tests/octave/reference_problems.h"

namespace kevrog::test {

struct ReferenceOptions {
  Real acc = 1e-8, accqp = 1e-12;
  Integer maxit = 200, maxpen = 30, maxund = 10, nonmon = 2, iprint = 0, mode = 0;
  Logical resopt = kTrue;
};

inline std::string logLine(Integer ifail, const Real* x, Integer n, Real f) {
  std::string line = std::to_string(static_cast<long long>(ifail));
  char number[40];
  for (Integer i = 0; i < n; ++i) {
    std::snprintf(number, sizeof number, " %.17g", x[i]);
    line += number;
  }
  std::snprintf(number, sizeof number, " %.17g", f);
  return line + number;
}

// The log of a whole solve of p by direct calls of kevro.
inline std::vector<std::string> referenceLog(const ReferenceProblem& p, const ReferenceOptions& o = {}) {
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
  Real f = 0.0;
  const Integer lrw = kevroRealWorkLength(m, me, n, nint, nbin, o.nonmon);
  const Integer liw = kevroIntegerWorkLength(nint, nbin);
  const Integer llw = kevroLogicalWorkLength();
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
  std::vector<std::string> log;
  Integer ifail = kStartSolve;
  for (int call = 0; call < 100000; ++call) {
    // The gateway hands the solver the caller's own accuracies on every call, not the raised ones.
    Real acc = o.acc, accqp = o.accqp;
    kevro(m, me, n, nint, nbin, x.data(), f, g.data(), df.data(), dg.data(), u.data(), xl.data(), xu.data(),
          b.data(), acc, accqp, o.maxit, o.maxpen, o.maxund, o.resopt, o.nonmon, o.iprint, o.mode, ifail,
          rw.data(), lrw, iw.data(), liw, lw.data(), llw);
    log.push_back(logLine(ifail, x.data(), n, f));
    if (ifail == kValueRequest) {
      values();
    } else if (ifail == kGradientRequest) {
      gradients();
    } else {
      break;
    }
  }
  return log;
}

}  // namespace kevrog::test
