// The call of kevrog through zmexfun in the test host: whole solves against the direct loop of the
// solver, the caller's arrays never written, the shapes of the results, the sizes guarded before any
// allocation, and every check in its order with the lines and the message that the user sees.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/mex/gateway_fixture.h"
#include "tests/mex/gateway_harness.h"

namespace kevrog::mextest {
namespace {

namespace arg = mex::arg;

class GatewayCall : public ::testing::Test {
 protected:
  void SetUp() override { mexhost::reset(); }
  void TearDown() override { mexhost::reset(); }
};

const test::ReferenceProblem& problemNamed(const std::string& name) {
  static const std::vector<test::ReferenceProblem> problems = test::referenceProblems();
  for (const auto& p : problems)
    if (p.name == name) return p;
  throw std::runtime_error("no problem " + name);
}

// A whole solve through the gateway, as a user's loop runs it; every argument array is compared after
// each call with a copy taken before it.
std::vector<std::string> solveThroughGateway(const test::ReferenceProblem& p,
                                             const test::ReferenceOptions& o = {}) {
  KevrogCall c = startCall(p, o);
  std::vector<std::string> log;
  for (int call = 0; call < 100000; ++call) {
    std::vector<std::vector<double>> before;
    for (const Array* a : c.args) before.push_back(mexhost::realValues(a));
    const mexhost::CallOutcome outcome = c.run();
    EXPECT_FALSE(outcome.raised) << outcome.message;
    if (outcome.raised) break;
    for (std::size_t k = 0; k < c.args.size(); ++k)
      EXPECT_EQ(mexhost::realValues(c.args[k]), before[k]) << "argument " << k + 1 << " was written";
    EXPECT_EQ(mexhost::liveBlocks(), 0u);
    c.passBack();
    log.push_back(logLine(c));
    if (c.scalar(arg::ifail) >= 0) break;
    evaluate(c, p);
  }
  return log;
}

TEST_F(GatewayCall, SolvesAreTheDirectLoopsCallForCall) {
  for (const auto& p : test::referenceProblems()) {
    SCOPED_TRACE(p.name);
    const std::vector<std::string> want = test::referenceLog(p);
    ASSERT_GT(want.size(), 2u);
    EXPECT_EQ(solveThroughGateway(p), want);
  }
}

// acc and accqp are arguments only: a start call with zero accuracies, which the solver raises for its
// own use, leaves the caller's zeros, and every later call passes zeros again, as the direct loop does.
TEST_F(GatewayCall, ZeroAccuraciesStayTheCallersOnEveryCall) {
  test::ReferenceOptions zero;
  zero.acc = 0.0;
  zero.accqp = 0.0;
  for (const char* name : {"hs035", "quadint"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(solveThroughGateway(problemNamed(name), zero), test::referenceLog(problemNamed(name), zero));
  }
}

// ifail passes through: a solver's final code is a result, not an error of the call.
TEST_F(GatewayCall, SolverFailureCodesAreResults) {
  KevrogCall c = startCall(problemNamed("hs035"));
  c.arg(arg::nint) = mexhost::makeScalar(4);  // nint + nbin > n
  const mexhost::CallOutcome outcome = c.run();
  ASSERT_FALSE(outcome.raised) << outcome.message;
  EXPECT_EQ(mexhost::realValues(c.results[mex::res::ifail - 1]), std::vector<double>{7.0});
  c.arg(arg::nint) = mexhost::makeScalar(0);
  c.arg(arg::lrw) = mexhost::makeScalar(3);
  c.arg(arg::rw) = mexhost::makeColumn({0, 0, 0});
  ASSERT_FALSE(c.run().raised);
  EXPECT_EQ(mexhost::realValues(c.results[mex::res::ifail - 1]), std::vector<double>{6.0});
}

// The results have the shapes that the sizes give, whatever the shapes supplied: x given as a row comes
// back as a column, and a problem without variables has its one-element shapes and an empty u.
TEST_F(GatewayCall, ResultShapesComeFromTheSizes) {
  KevrogCall c = startCall(problemNamed("hs071"));
  c.arg(arg::x) = mexhost::makeRow(c.value(arg::x));
  ASSERT_FALSE(c.run().raised);
  auto shape = [&](Integer k) {
    const Array* r = c.results[static_cast<std::size_t>(k - 1)];
    return std::make_pair(platform::mxGetM(r), platform::mxGetN(r));
  };
  using P = std::pair<std::size_t, std::size_t>;
  const auto lrw = static_cast<std::size_t>(c.scalar(arg::lrw));
  const std::vector<P> want = {{5, 1}, {1, 1}, {4, 1}, {5, 1},   {4, 5},  {10, 1}, {5, 1},
                               {5, 1}, {5, 5}, {1, 1}, {lrw, 1}, {13, 1}, {12, 1}};
  for (Integer k = 1; k <= mex::kResultCount; ++k) {
    EXPECT_EQ(shape(k), want[static_cast<std::size_t>(k - 1)]) << "result " << k;
    EXPECT_FALSE(mexhost::isComplex(c.results[static_cast<std::size_t>(k - 1)])) << "result " << k;
  }
  const std::vector<double> lw = mexhost::realValues(c.results[mex::res::lw - 1]);
  for (double v : lw) EXPECT_TRUE(v == 0.0 || v == 1.0);

  test::ReferenceProblem empty = problemNamed("hs035");
  empty.m = 0;
  empty.n = 0;
  empty.values = [](const Real*, Real& f, Real*) { f = 1.0; };
  empty.gradients = [](const Real*, Real*, Real*) {};
  KevrogCall z = startCall(empty);
  ASSERT_FALSE(z.run().raised);
  EXPECT_EQ(platform::mxGetM(z.results[mex::res::u - 1]), 0u);
  for (Integer k : {mex::res::x, mex::res::df, mex::res::dg, mex::res::xl, mex::res::xu, mex::res::b}) {
    EXPECT_EQ(mexhost::realValues(z.results[static_cast<std::size_t>(k - 1)]).size(), 1u) << "result " << k;
  }
}

// The call's own arrays come from the host's allocator in the order x, g, df, dg, u, xl, xu, b, rw, iw,
// lw, scratch, each of its length and at least one cell of 8 bytes.
TEST_F(GatewayCall, TheCallsArraysAreAllocatedInOrder) {
  const test::ReferenceProblem& p = problemNamed("hs071");  // m 2, me 1, n 4
  KevrogCall c = startCall(p);
  ASSERT_FALSE(c.run().raised);
  const auto lrw = static_cast<std::size_t>(c.scalar(arg::lrw));
  const std::vector<std::size_t> want = {5, 4, 5, 20, 10, 5, 5, 25, lrw, 13, 12, lrw};
  ASSERT_EQ(mexhost::allocations().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(mexhost::allocations()[i].count, want[i]) << "array " << i + 1;
    EXPECT_EQ(mexhost::allocations()[i].size, 8u);
  }
}

// One call that fails a check: what it displays, the message, and that it leaves no result behind.
struct Failure {
  std::string what;
  std::function<void(KevrogCall&)> change;
  std::vector<std::string> console;  // after the header and the empty line; {"-"} when nothing is shown
  std::string message;
  int nlhs = mex::kResultCount;
  int nrhs = mex::kArgumentCount;
};

std::string dimensionLine(const char* text, long value) {
  char line[80];
  std::snprintf(line, sizeof line, "%s%10ld", text, value);
  return pad72(line);
}
const char* const kSF = "Supplied first dimension :";
const char* const kEF = "Expected first dimension :";
const char* const kSS = "Supplied second dimension:";
const char* const kES = "Expected second dimension:";

auto set(Integer k, std::function<Array*()> make) {
  return [k, make](KevrogCall& c) { c.arg(k) = make(); };
}
auto scalarAt(Integer k, double v) {
  return set(k, [v] { return mexhost::makeScalar(v); });
}

void expectFailures(const test::ReferenceProblem& p, const std::vector<Failure>& cases) {
  for (const Failure& f : cases) {
    SCOPED_TRACE(f.what);
    mexhost::reset();
    KevrogCall c = startCall(p);
    f.change(c);
    mexhost::clearConsole();
    const mexhost::CallOutcome outcome = c.run(f.nlhs, f.nrhs);
    ASSERT_TRUE(outcome.gatewayError()) << outcome.message;
    EXPECT_EQ(outcome.message, pad72(f.message));
    const std::vector<std::string> shown =
        f.console == std::vector<std::string>{"-"} ? std::vector<std::string>{} : reportLines(f.console);
    EXPECT_EQ(mexhost::console(), shown);
    for (const Array* r : c.results) EXPECT_EQ(r, nullptr) << "a failed call created a result";
    EXPECT_EQ(mexhost::liveBlocks(), 0u);
  }
}

TEST_F(GatewayCall, CountsAreTestedFirstArgumentsBeforeResults) {
  expectFailures(problemNamed("hs071"),
                 {
                     {"29 arguments", [](KevrogCall&) {}, {"-"}, "kevro requires 30 RHS arguments", 13, 29},
                     {"12 results", [](KevrogCall&) {}, {"-"}, "kevro requires 13 LHS arguments", 12, 30},
                     {"both wrong", [](KevrogCall&) {}, {"-"}, "kevro requires 30 RHS arguments", 12, 29},
                     {"31 arguments, x undefined",
                      set(arg::x, mexhost::makeEmpty),
                      {"-"},
                      "kevro requires 30 RHS arguments",
                      13,
                      31},
                 });
}

TEST_F(GatewayCall, EachCheckReportsTheFirstFaultInTheOrderOfTheChecks) {
  auto both = [](std::function<void(KevrogCall&)> a, std::function<void(KevrogCall&)> b) {
    return [a, b](KevrogCall& c) {
      a(c);
      b(c);
    };
  };
  expectFailures(
      problemNamed("hs071"),
      {
          {"x undefined", set(arg::x, mexhost::makeEmpty), {}, "RHS argument (x) is undefined"},
          {"maxpen undefined",
           set(arg::maxpen, mexhost::makeEmpty),
           {},
           "RHS argument (        maxpen) is undefined"},
          {"liw undefined", set(arg::liw, mexhost::makeEmpty), {}, "RHS argument (        liw) is undefined"},
          {"an undefined argument before a size of the wrong kind",
           both(scalarAt(arg::m, 2.5), set(arg::llw, mexhost::makeEmpty)),
           {},
           "RHS argument (llw) is undefined"},
          {"the kinds of the sizes before any shape",
           both(set(arg::x,
                    [] {
                      return mexhost::makeColumn({1, 2});
                    }),
                scalarAt(arg::llw, 12.5)),
           {},
           "RHS argument (llw) must be INTEGER"},
          {"shapes before the kinds of the other arguments",
           both(scalarAt(arg::nint, 0.5), set(arg::b, [] { return mexhost::makeDouble(3, 3); })),
           {dimensionLine(kSF, 3), dimensionLine(kEF, 5), dimensionLine(kSS, 3), dimensionLine(kES, 5)},
           "RHS argument (b) has incorrect dimension"},
          {"kinds in argument order",
           both(scalarAt(arg::mode, 0.5), scalarAt(arg::nint, 0.5)),
           {},
           "RHS argument (nint) must be INTEGER"},
          {"an empty text is not undefined: its shape fails",
           set(arg::f, [] { return mexhost::makeText(""); }),
           {dimensionLine(kSF, 0), dimensionLine(kEF, 1)},
           "RHS argument (f) has incorrect dimension"},
          {"a one-character text fails its kind",
           set(arg::f, [] { return mexhost::makeText("a"); }),
           {},
           "RHS argument (f) must be REAL"},
          {"a size of 3.5", scalarAt(arg::n, 3.5), {}, "RHS argument (n) must be INTEGER"},
          {"a size of 1e19", scalarAt(arg::n, 1e19), {}, "RHS argument (n) must be INTEGER"},
          {"a size of -1e19", scalarAt(arg::lrw, -1e19), {}, "RHS argument (lrw) must be INTEGER"},
          {"an infinite size",
           scalarAt(arg::liw, INFINITY),
           {},
           "RHS argument (        liw) must be INTEGER"},
          {"a size as complex(3, 1)",
           set(arg::me, [] { return mexhost::makeComplex(1, 1, {1}, {1}); }),
           {},
           "RHS argument (me) must be INTEGER"},
          {"a size of class int32",
           set(arg::n, [] { return mexhost::makeNumeric(mexhost::ClassId::int32, 1, 1, {4}); }),
           {},
           "RHS argument (n) must be INTEGER"},
          {"a cell as a size",
           set(arg::m, [] { return mexhost::makeCell(1, 1); }),
           {},
           "RHS argument (m) must be INTEGER"},
          {"a size given as [2 4]",
           set(arg::m,
               [] {
                 return mexhost::makeRow({2, 4});
               }),
           {dimensionLine(kSF, 1), dimensionLine(kEF, 1), dimensionLine(kSS, 2), dimensionLine(kES, 1)},
           "RHS argument (m) has incorrect dimension"},
          {"x one too long",
           set(arg::x,
               [] {
                 return mexhost::makeColumn({1, 5, 5, 1, 0, 0});
               }),
           {dimensionLine(kSF, 6), dimensionLine(kEF, 5)},
           "RHS argument (x) has incorrect dimension"},
          {"x as a row one too long",
           set(arg::x,
               [] {
                 return mexhost::makeRow({1, 5, 5, 1, 0, 0});
               }),
           {dimensionLine(kSF, 1), dimensionLine(kEF, 5), dimensionLine(kSS, 6), dimensionLine(kES, 1)},
           "RHS argument (x) has incorrect dimension"},
          {"a column for a scalar",
           set(arg::maxit,
               [] {
                 return mexhost::makeColumn({1, 2});
               }),
           {dimensionLine(kSF, 2), dimensionLine(kEF, 1)},
           "RHS argument (maxit) has incorrect dimension"},
          {"acc as complex(1e-8, 1)",
           set(arg::acc, [] { return mexhost::makeComplex(1, 1, {1e-8}, {1}); }),
           {},
           "RHS argument (acc) must be REAL"},
          {"a logical resopt",
           set(arg::resopt, [] { return mexhost::makeNumeric(mexhost::ClassId::logical, 1, 1, {1}); }),
           {},
           "RHS argument (resopt) must be LOGICAL"},
          {"resopt 2", scalarAt(arg::resopt, 2), {}, "RHS argument (resopt) must be LOGICAL"},
          {"resopt NaN", scalarAt(arg::resopt, NAN), {}, "RHS argument (resopt) must be LOGICAL"},
          {"a sparse b",
           set(arg::b, [] { return mexhost::makeSparse(5, 5); }),
           {},
           "RHS argument (b) must be REAL"},
          {"a single xl",
           set(arg::xl, [] { return mexhost::makeNumeric(mexhost::ClassId::single, 5, 1); }),
           {},
           "RHS argument (xl) must be REAL"},
          {"a structure for mode",
           set(arg::mode, [] { return mexhost::makeStruct(1, 1); }),
           {},
           "RHS argument (mode) must be INTEGER"},
          {"iw with a fraction",
           set(arg::iw, [] { return mexhost::makeColumn(std::vector<double>(13, 0.5)); }),
           {},
           "RHS argument (iw) must be INTEGER"},
          {"lw with a 3",
           set(arg::lw, [] { return mexhost::makeColumn(std::vector<double>(12, 3.0)); }),
           {},
           "RHS argument (lw) must be LOGICAL"},
      });
}

// dg supplied transposed where 3 by 2 is expected (m + me + 1 = 3, n + 1 = 2): the lines show both
// dimensions, each supplied beside its expected value.
TEST_F(GatewayCall, TransposedDgShowsBothDimensions) {
  test::ReferenceProblem p = problemNamed("hs035");
  p.m = 2;
  p.me = 0;
  p.n = 1;
  p.values = [](const Real* x, Real& f, Real* g) {
    f = x[0] * x[0];
    g[0] = x[0];
    g[1] = 1.0 - x[0];
  };
  p.gradients = [](const Real* x, Real* df, Real* dg) {
    df[0] = 2.0 * x[0];
    dg[0] = 1.0;
    dg[1] = -1.0;
  };
  expectFailures(
      p, {{"dg 2 by 3",
           set(arg::dg, [] { return mexhost::makeDouble(2, 3); }),
           {dimensionLine(kSF, 2), dimensionLine(kEF, 3), dimensionLine(kSS, 3), dimensionLine(kES, 2)},
           "RHS argument (dg) has incorrect dimension"}});
}

// Accepted although they look wrong; each of them is a start call that returns normally.
TEST_F(GatewayCall, AcceptsWhatTheKindsAllow) {
  const std::vector<std::pair<std::string, std::function<void(KevrogCall&)>>> cases = {
      {"x as a row", [](KevrogCall& c) { c.arg(arg::x) = mexhost::makeRow(c.value(arg::x)); }},
      {"acc as complex(1e-8, 0)", set(arg::acc, [] { return mexhost::makeComplex(1, 1, {1e-8}, {0}); })},
      {"n as complex(4, 0)", set(arg::n, [] { return mexhost::makeComplex(1, 1, {4}, {0}); })},
      {"nint as -0", scalarAt(arg::nint, -0.0)},
      {"resopt as -0", scalarAt(arg::resopt, -0.0)},
      {"rw as a row", [](KevrogCall& c) { c.arg(arg::rw) = mexhost::makeRow(c.value(arg::rw)); }},
  };
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    mexhost::reset();
    KevrogCall c = startCall(problemNamed("hs071"));
    change(c);
    const mexhost::CallOutcome outcome = c.run();
    EXPECT_FALSE(outcome.raised) << outcome.message;
    EXPECT_TRUE(mexhost::console().empty());
  }
}

// A size is converted as one value: [3 4] for m puts 3 into its field and fails the shape check, not the
// kind check; and a fractional size fails after the call's arrays were allocated.
TEST_F(GatewayCall, SizesAreConvertedAsOneValueEach) {
  KevrogCall c = startCall(problemNamed("hs071"));
  c.arg(arg::m) = mexhost::makeRow({3, 4});
  const mexhost::CallOutcome outcome = c.run();
  ASSERT_TRUE(outcome.gatewayError());
  EXPECT_EQ(outcome.message, pad72("RHS argument (m) has incorrect dimension"));
  EXPECT_EQ(mex::orvek.m, 3);
  EXPECT_EQ(mex::orvek.me, 1);

  c = startCall(problemNamed("hs071"));
  c.arg(arg::m) = mexhost::makeScalar(3.5);
  mexhost::reset();
  c = startCall(problemNamed("hs071"));
  c.arg(arg::m) = mexhost::makeScalar(3.5);
  ASSERT_TRUE(c.run().gatewayError());
  EXPECT_EQ(mexhost::allocations().size(), 12u);
}

// The sizes can never make a length overflow or an absurd request: a size that is an Integer but
// negative, or that would make the call's arrays larger than the limit, is refused before anything is
// allocated, naming the size. At the limit the call goes on.
TEST_F(GatewayCall, SizesAreGuardedBeforeAnyAllocation) {
  const double big = 1e15;
  struct Case {
    std::string what;
    std::vector<std::pair<Integer, double>> sizes;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"negative m", {{arg::m, -1}}, "RHS argument (m) must not be negative"},
      {"negative me", {{arg::me, -3}}, "RHS argument (me) must not be negative"},
      {"negative n", {{arg::n, -1}}, "RHS argument (n) must not be negative"},
      {"negative lrw", {{arg::lrw, -215}}, "RHS argument (lrw) must not be negative"},
      {"negative liw", {{arg::liw, -1}}, "RHS argument (        liw) must not be negative"},
      {"negative llw", {{arg::llw, -1}}, "RHS argument (llw) must not be negative"},
      {"huge m", {{arg::m, big}}, "RHS argument (m) is too large for the arrays of one call"},
      {"m + me beyond the limit",
       {{arg::m, 1 << 23}, {arg::me, 1 << 26}},
       "RHS argument (me) is too large for the arrays of one call"},
      {"(n+1)^2 beyond the limit",
       {{arg::n, 1 << 14}},
       "RHS argument (n) is too large for the arrays of one call"},
      {"(n+1)(m+me+1) beyond the limit",
       {{arg::m, 1 << 20}, {arg::n, 1 << 10}},
       "RHS argument (n) is too large for the arrays of one call"},
      {"n near the Integer range",
       {{arg::n, 9.2e18}},
       "RHS argument (n) is too large for the arrays of one call"},
      {"lrw at 2^62",
       {{arg::lrw, 4.611686018427388e18}},
       "RHS argument (lrw) is too large for the arrays of one call"},
      {"liw beyond the limit",
       {{arg::liw, 1 << 26}},
       "RHS argument (        liw) is too large for the arrays of one call"},
      {"llw beyond the limit",
       {{arg::llw, 1 << 27}},
       "RHS argument (llw) is too large for the arrays of one call"},
      {"the first of two faults",
       {{arg::n, -1}, {arg::m, big}},
       "RHS argument (m) is too large for the arrays of one call"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    mexhost::reset();
    KevrogCall c = startCall(problemNamed("hs071"));
    for (const auto& [which, value] : k.sizes) c.arg(which) = mexhost::makeScalar(value);
    mexhost::clearConsole();
    const mexhost::CallOutcome outcome = c.run();
    ASSERT_TRUE(outcome.gatewayError()) << outcome.message;
    EXPECT_EQ(outcome.message, pad72(k.message));
    EXPECT_EQ(mexhost::console(), reportLines());
    EXPECT_TRUE(mexhost::allocations().empty()) << "allocated before the guard";
  }

  // With hs071's other arrays (x 5, g 4, df 5, dg 20, u 10, xl 5, xu 5, b 25, iw 13, lw 12 cells) rw
  // counts twice, once more as the scratch array: 104 + 2 lrw cells. The largest lrw within the limit
  // passes the guard (the call then fails the shape of the shorter rw supplied) and is allocated; with
  // one more, the arrays cross the limit when llw, the last size judged, is added.
  const Integer largest = (mex::kCallCellLimit - 104) / 2;
  for (Integer lrw : {largest, largest + 1}) {
    mexhost::reset();
    const bool fits = lrw == largest;
    KevrogCall c = startCall(problemNamed("hs071"));
    c.arg(arg::lrw) = mexhost::makeScalar(static_cast<double>(lrw));
    const mexhost::CallOutcome outcome = c.run();
    ASSERT_TRUE(outcome.gatewayError());
    EXPECT_EQ(outcome.message, pad72(fits ? "RHS argument (rw) has incorrect dimension"
                                          : "RHS argument (llw) is too large for the arrays of one call"));
    std::size_t cells = 0;
    for (const auto& a : mexhost::allocations()) cells += a.count;
    EXPECT_EQ(cells, fits ? static_cast<std::size_t>(104 + 2 * lrw) : 0u);
  }
}

// The solver tests sizes and work lengths on a start call only and reads the variables named in iw as
// indices on every call, so a call that continues a solve with other sizes, shorter work arrays or an iw
// of no solve must end in the gateway's error before the solver runs outside the call's arrays. Each
// case changes one thing in the second call of a solve of a problem with integer variables (and one
// without); the unchanged call continues the solve.
TEST_F(GatewayCall, AContinuingCallThatDoesNotFitItsSolveIsRefused) {
  auto shorten = [](Integer array, Integer length) {
    return [array, length](KevrogCall& c) {
      const Integer shorter = static_cast<Integer>(c.scalar(length)) - 1;
      std::vector<double> v = c.value(array);
      v.resize(static_cast<std::size_t>(shorter));
      c.arg(array) = column(v);
      c.arg(length) = mexhost::makeScalar(static_cast<double>(shorter));
    };
  };
  auto iwCell = [](Integer cell, double value) {
    return [cell, value](KevrogCall& c) {
      std::vector<double> v = c.value(arg::iw);
      v.at(static_cast<std::size_t>(cell - 1)) = value;
      c.arg(arg::iw) = column(v);
    };
  };
  const test::ReferenceProblem& quadint = problemNamed("quadint");  // n 3, all integer
  const Integer kint = quadint.nint + 3;  // after the list of integer variables and two counters
  struct Case {
    std::string what;
    const char* problem;
    std::function<void(KevrogCall&)> change;
    std::string message;  // empty: the call continues the solve
  };
  const std::vector<Case> cases = {
      {"unchanged", "quadint", [](KevrogCall&) {}, ""},
      {"unchanged, no integers", "hs071", [](KevrogCall&) {}, ""},
      {"rw one short", "quadint", shorten(arg::rw, arg::lrw),
       "RHS argument (lrw) is too short for the solve being continued"},
      {"rw one short, no integers", "hs071", shorten(arg::rw, arg::lrw),
       "RHS argument (lrw) is too short for the solve being continued"},
      {"iw one short", "quadint", shorten(arg::iw, arg::liw),
       "RHS argument (        liw) is too short for the solve being continued"},
      {"lw one short", "hs071", shorten(arg::lw, arg::llw),
       "RHS argument (llw) is too short for the solve being continued"},
      {"more integer variables than variables", "quadint", scalarAt(arg::nint, 4),
       "RHS argument (ifail) continues no solve of these sizes"},
      {"more binary variables than variables, no integers", "hs071", scalarAt(arg::nbin, 5),
       "RHS argument (ifail) continues no solve of these sizes"},
      {"an integer variable out of the problem", "quadint", iwCell(1, 1e6),
       "RHS argument (iw) holds no state of a solve of these sizes"},
      {"the listed variables out of order", "quadint", iwCell(2, 1),
       "RHS argument (iw) holds no state of a solve of these sizes"},
      {"the derivative phase beyond the variables", "quadint", iwCell(kint, 4),
       "RHS argument (iw) holds no state of a solve of these sizes"},
      {"the derivative phase before them", "quadint", iwCell(kint, -7),
       "RHS argument (iw) holds no state of a solve of these sizes"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    mexhost::reset();
    const test::ReferenceProblem& p = problemNamed(k.problem);
    KevrogCall c = startCall(p);
    ASSERT_FALSE(c.run().raised);
    c.passBack();
    ASSERT_LT(c.scalar(arg::ifail), 0);
    evaluate(c, p);
    k.change(c);
    mexhost::clearConsole();
    const mexhost::CallOutcome outcome = c.run();
    if (k.message.empty()) {
      EXPECT_FALSE(outcome.raised) << outcome.message;
      continue;
    }
    ASSERT_TRUE(outcome.gatewayError()) << outcome.message;
    EXPECT_EQ(outcome.message, pad72(k.message));
    EXPECT_EQ(mexhost::console(), reportLines());
    for (const Array* r : c.results) EXPECT_EQ(r, nullptr) << "a failed call created a result";
  }
}

// A first call made with a request code instead of 0 finds work arrays that no start call has filled.
TEST_F(GatewayCall, ARequestCodeOnWorkArraysOfNoSolveIsRefused) {
  for (double ifail : {-1.0, -2.0, -3.0, 5.0}) {
    SCOPED_TRACE(ifail);
    mexhost::reset();
    KevrogCall c = startCall(problemNamed("kg88"));  // one binary variable
    c.arg(arg::ifail) = mexhost::makeScalar(ifail);
    const mexhost::CallOutcome outcome = c.run();
    ASSERT_TRUE(outcome.gatewayError()) << outcome.message;
    EXPECT_EQ(outcome.message, pad72("RHS argument (iw) holds no state of a solve of these sizes"));
  }
}

}  // namespace
}  // namespace kevrog::mextest
