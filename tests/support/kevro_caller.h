// Test support: the caller's loop of a KEVRO solve, written as a MATLAB user would run it.
//
// Call, look at IFAIL, evaluate what was asked for at the returned X, call again until IFAIL >= 0,
// passing every other argument back untouched. Every request is recorded (kind and X), and every one
// is checked against the protocol: integral integer and binary components, the start point and the
// neighbour points of the integer differences inside the bounds. The columns of DF and DG that belong
// to integer and binary variables are filled with a value the solver must never read (NaN by default).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/types.h"
#include "sqp/kevro.h"

namespace kevrog::test {

// A problem: minimise f subject to g_j = 0 (j <= me), g_j >= 0 (me < j <= m), xl <= x <= xu, with x
// continuous first, then nint integer, then nbin binary variables. Gradients are needed for the
// continuous variables only; what a gradient routine writes for the others is overwritten by the fill.
struct MinlpProblem {
  std::string name;
  Integer n = 0, m = 0, me = 0, nint = 0, nbin = 0;
  std::vector<Real> x0, xl, xu;
  std::function<Real(const std::vector<Real>& x)> f;
  std::function<void(const std::vector<Real>& x, std::vector<Real>& g)> g;    // g[0..m-1]
  std::function<void(const std::vector<Real>& x, std::vector<Real>& df)> df;  // df[0..n-1]
  // dg[j][i] = dg_j/dx_i, j < m, i < n
  std::function<void(const std::vector<Real>& x, std::vector<std::vector<Real>>& dg)> dg;
  Integer ncont() const { return n - nint - nbin; }
};

struct KevroOptions {
  Real acc = 1.0e-9;
  Real accqp = 1.0e-12;
  Integer maxit = 200;
  Integer maxpen = 50;
  Integer maxund = 10;
  bool resopt = true;
  Integer nonmon = 0;
  Integer iprint = 0;
  Integer mode = 0;
  Integer lrwDelta = 0, liwDelta = 0, llwDelta = 0;  // lengths relative to the required ones
  Real integerColumnFill = std::numeric_limits<Real>::quiet_NaN();
  Real workFill = std::numeric_limits<Real>::quiet_NaN();  // what RW holds before the start call
  Integer maxCalls = 20000;                                // a solve that needs more has hung
};

enum class RequestKind { values, gradients };

struct Request {
  RequestKind kind;
  std::vector<Real> x;  // X(1..N) as returned
};

// Every variable of the caller's workspace, in the shapes the gateway gives them.
struct KevroCaller {
  MinlpProblem p;
  KevroOptions o;
  Integer M, ME, N, NINT, NBIN, MMAX, NMAX;
  std::vector<Real> X, G, DF, DG, U, XL, XU, B, RW;
  std::vector<Integer> IW;
  std::vector<Logical> LW;
  Real F = 0.0, ACC, ACCQP;
  Integer MAXIT, MAXPEN, MAXUND, NONMON, IPRINT, MODE, IFAIL = 0;
  Logical RESOPT;
  Integer LRW, LIW, LLW;

  std::vector<Request> requests;
  std::vector<std::string> faults;  // protocol violations seen
  Integer calls = 0;
  std::vector<Real> centre;  // the point of the last gradient evaluation
  bool finished = false;

  KevroCaller(MinlpProblem problem, KevroOptions options) : p(std::move(problem)), o(options) {
    M = p.m;
    ME = p.me;
    N = p.n;
    NINT = p.nint;
    NBIN = p.nbin;
    MMAX = std::max<Integer>(M + ME + 1, 1);
    NMAX = std::max<Integer>(N + 1, 1);
    const Integer mnn = std::max<Integer>(M + 2 * N, 1);
    X.assign(NMAX, 0.0);
    for (Integer i = 0; i < N; ++i) X[i] = p.x0[i];
    XL.assign(NMAX, 0.0);
    XU.assign(NMAX, 0.0);
    for (Integer i = 0; i < N; ++i) {
      XL[i] = p.xl[i];
      XU[i] = p.xu[i];
    }
    G.assign(MMAX, 0.0);
    DF.assign(NMAX, 0.0);
    DG.assign(MMAX * NMAX, 0.0);
    U.assign(mnn, 0.0);
    B.assign(NMAX * NMAX, 0.0);
    ACC = o.acc;
    ACCQP = o.accqp;
    MAXIT = o.maxit;
    MAXPEN = o.maxpen;
    MAXUND = o.maxund;
    RESOPT = toLogical(o.resopt);
    NONMON = o.nonmon;
    IPRINT = o.iprint;
    MODE = o.mode;
    LRW = std::max<Integer>(kevroRealWorkLength(M, ME, N, NINT, NBIN, NONMON) + o.lrwDelta, 1);
    LIW = std::max<Integer>(kevroIntegerWorkLength(NINT, NBIN) + o.liwDelta, 1);
    LLW = std::max<Integer>(kevroLogicalWorkLength() + o.llwDelta, 1);
    RW.assign(LRW, o.workFill);
    IW.assign(LIW, -7777);
    LW.assign(LLW, 0x5a5a);
  }

  Integer ncont() const { return N - NINT - NBIN; }
  std::vector<Real> point() const { return std::vector<Real>(X.begin(), X.begin() + N); }

  void evaluateValues() {
    const std::vector<Real> x = point();
    F = p.f(x);
    std::vector<Real> g(M, 0.0);
    if (M > 0) p.g(x, g);
    for (Integer j = 0; j < M; ++j) G[j] = g[j];
  }

  void evaluateGradients() {
    const std::vector<Real> x = point();
    std::vector<Real> df(N, 0.0);
    std::vector<std::vector<Real>> dg(M, std::vector<Real>(N, 0.0));
    if (p.df) p.df(x, df);
    if (M > 0 && p.dg) p.dg(x, dg);
    for (Integer i = 0; i < N; ++i) {
      const bool integer = i >= ncont();
      DF[i] = integer ? o.integerColumnFill : df[i];
      for (Integer j = 0; j < M; ++j) DG[j + i * MMAX] = integer ? o.integerColumnFill : dg[j][i];
    }
    centre = x;
  }

  // The start call's inputs: values and gradients at the start point.
  void start() {
    evaluateValues();
    evaluateGradients();
    IFAIL = kStartSolve;
  }

  void call() {
    ++calls;
    kevro(M, ME, N, NINT, NBIN, X.data(), F, G.data(), DF.data(), DG.data(), U.data(), XL.data(), XU.data(),
          B.data(), ACC, ACCQP, MAXIT, MAXPEN, MAXUND, RESOPT, NONMON, IPRINT, MODE, IFAIL, RW.data(), LRW,
          IW.data(), LIW, LW.data(), LLW);
  }

  bool boundsConsistent() const {
    for (Integer i = 0; i < N; ++i)
      if (!(XL[i] <= XU[i])) return false;
    return true;
  }

  // The checks of a request just returned.
  void checkRequest(const Request& r) {
    const std::string where = " at request " + std::to_string(requests.size());
    for (Integer i = ncont(); i < N; ++i)
      if (!(r.x[i] == std::nearbyint(r.x[i]))) faults.push_back("fractional integer component" + where);
    if (!boundsConsistent() || r.kind != RequestKind::values) return;
    bool inside = true;
    for (Integer i = 0; i < N; ++i) inside = inside && XL[i] <= r.x[i] && r.x[i] <= XU[i];
    if (requests.size() == 1 && !inside) faults.push_back("start point outside the bounds" + where);
    if (isNeighbour(r.x) && !inside) faults.push_back("neighbour point outside the bounds" + where);
  }

  // A point that differs from the last gradient point in one integer component by exactly 1.
  bool isNeighbour(const std::vector<Real>& x) const {
    if (centre.empty()) return false;
    Integer differing = 0;
    for (Integer i = 0; i < N; ++i) {
      if (x[i] == centre[i]) continue;
      if (i < ncont() || std::fabs(x[i] - centre[i]) != 1.0) return false;
      ++differing;
    }
    return differing == 1;
  }

  // One call, then the evaluation that it asks for. Returns false when the solve has ended.
  bool step() {
    if (finished) return false;
    call();
    if (IFAIL >= 0) {
      finished = true;
      return false;
    }
    const RequestKind kind = IFAIL == kValueRequest ? RequestKind::values : RequestKind::gradients;
    if (IFAIL != kValueRequest && IFAIL != kGradientRequest) faults.push_back("unknown request code");
    requests.push_back({kind, point()});
    checkRequest(requests.back());
    if (kind == RequestKind::values)
      evaluateValues();
    else
      evaluateGradients();
    if (calls >= o.maxCalls) {
      faults.push_back("the solve did not end");
      finished = true;
      return false;
    }
    return true;
  }

  Integer run() {
    start();
    while (step()) {
    }
    return IFAIL;
  }

  // Copies every array out and back in fresh storage, as a caller that keeps the solve in files would.
  void roundTrip() {
    auto fresh = [](auto& v) {
      auto copy = v;
      v.clear();
      v.shrink_to_fit();
      v = copy;
    };
    fresh(X), fresh(G), fresh(DF), fresh(DG), fresh(U), fresh(XL), fresh(XU), fresh(B), fresh(RW), fresh(IW),
        fresh(LW);
  }

  Integer countRequests(RequestKind kind) const {
    Integer c = 0;
    for (const Request& r : requests) c += r.kind == kind ? 1 : 0;
    return c;
  }
};

// Runs a test in a directory of its own, so that the print file of one test is not another's.
class PrintDirectory {
 public:
  PrintDirectory() {
    char pattern[] = "/tmp/kevro_test_XXXXXX";
    const char* made = mkdtemp(pattern);
    dir_ = made != nullptr ? made : "/tmp";
    char cwd[4096];
    previous_ = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/tmp";
    if (chdir(dir_.c_str()) != 0) dir_ = previous_;
  }
  ~PrintDirectory() {
    std::remove((dir_ + "/kevro_print.txt").c_str());
    if (chdir(previous_.c_str()) == 0) rmdir(dir_.c_str());
  }
  PrintDirectory(const PrintDirectory&) = delete;
  PrintDirectory& operator=(const PrintDirectory&) = delete;

  bool printFileExists() const { return std::ifstream(dir_ + "/kevro_print.txt").good(); }
  std::string printFile() const {
    std::ifstream in(dir_ + "/kevro_print.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> printLines() const {
    std::vector<std::string> lines;
    std::stringstream s(printFile());
    std::string line;
    while (std::getline(s, line)) lines.push_back(line);
    return lines;
  }

 private:
  std::string dir_, previous_;
};

}  // namespace kevrog::test
