// Random argument lists through the gateway in the test host, under the sanitizers in the sanitizer
// build: counts, classes, shapes, NaN, infinities, complex, sparse and empty arrays, huge and negative
// sizes, short work arrays, request codes on a first call, and garbage passed back in rw, iw and lw,
// other counts and shorter work lengths in the middle of a solve. Every call must end in one of the
// gateway's own errors, with one of its messages, or in a solver return with all 13 results made; never
// in the host's own error (a routine used outside its domain), a sanitizer report, or storage left
// behind. Every way of ending is counted and must have been reached.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/mex/gateway_fixture.h"
#include "tests/mex/gateway_harness.h"

namespace kevrog::mextest {
namespace {

namespace arg = mex::arg;

class Fuzz {
 public:
  explicit Fuzz(std::uint64_t seed) : rng_(seed) {}

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  double number() {
    switch (below(12)) {
      case 0:
        return NAN;
      case 1:
        return below(2) ? INFINITY : -INFINITY;
      case 2:
        return -0.0;
      case 3:
        return below(2) ? 1e19 : -1e19;
      case 4:
        // a power of two: small, or beyond what one call may allocate (up to 2^63)
        return std::ldexp(1.0, below(2) ? below(12) : 28 + below(36));
      case 5:
        return -static_cast<double>(below(20));
      case 6:
        return below(40) + 0.5;
      case 7:
        return std::normal_distribution<double>(0, 1e6)(rng_);
      default:
        return static_cast<double>(below(30));
    }
  }

  std::vector<double> numbers(std::size_t count) {
    std::vector<double> v(count);
    for (double& x : v) x = number();
    return v;
  }

  // An array of any class and a small or near-expected shape.
  Array* anyArray(std::size_t rows, std::size_t cols) {
    if (chance(0.5)) {
      rows = static_cast<std::size_t>(below(4));
      cols = static_cast<std::size_t>(below(4));
    } else if (chance(0.3)) {
      std::swap(rows, cols);
    } else if (chance(0.3)) {
      rows = rows + 1;
    }
    const std::size_t count = rows * cols;
    switch (below(10)) {
      case 0:
        return mexhost::makeComplex(rows, cols, numbers(count),
                                    below(2) ? std::vector<double>(count, 0.0) : numbers(count));
      case 1:
        return mexhost::makeSparse(rows, cols, numbers(count));
      case 2:
        return mexhost::makeText(std::string(count % 5, 'a'));
      case 3: {
        static const mexhost::ClassId classes[] = {mexhost::ClassId::single, mexhost::ClassId::logical,
                                                   mexhost::ClassId::int8,   mexhost::ClassId::uint8,
                                                   mexhost::ClassId::int32,  mexhost::ClassId::int64,
                                                   mexhost::ClassId::uint64};
        std::vector<double> v(count);
        for (double& x : v) x = static_cast<double>(below(3));
        return mexhost::makeNumeric(classes[below(7)], rows, cols, v);
      }
      case 4:
        return below(2) ? mexhost::makeCell(rows, cols) : mexhost::makeStruct(rows, cols);
      case 5:
        return mexhost::makeEmpty();
      default:
        return mexhost::makeDouble(rows, cols, numbers(count));
    }
  }

  std::mt19937_64& rng() { return rng_; }

 private:
  std::mt19937_64 rng_;
};

bool knownMessage(const std::string& message) {
  static const std::regex counts("kevro requires (30 RHS|13 LHS) arguments *");
  static const std::regex argument(
      "RHS argument \\( *[a-z]+\\) (is undefined|has incorrect dimension|must be (INTEGER|REAL|LOGICAL)|"
      "must not be negative|is too large for the arrays of one call|is too short for the solve being "
      "continued|continues no solve of these sizes|holds no state of a solve of these sizes) *");
  return message.size() == 72 && (std::regex_match(message, counts) || std::regex_match(message, argument));
}

std::string kindOf(const std::string& message) {
  for (const char* kind : {"RHS arguments", "LHS arguments", "undefined", "incorrect dimension", "INTEGER",
                           "REAL", "LOGICAL", "negative", "too large", "too short", "no solve", "no state"}) {
    if (message.find(kind) != std::string::npos) return kind;
  }
  return "?";
}

TEST(GatewayFuzz, EveryCallEndsInAGatewayErrorOrASolverReturn) {
  const std::vector<test::ReferenceProblem> problems = test::referenceProblems();
  Fuzz fuzz(20261229);
  std::map<std::string, int> endings;
  constexpr int kCalls = 100000;
  mexhost::reset();
  struct Solve {
    std::size_t problem;
    KevrogCall call;
  };
  std::vector<Solve> solves;  // solves in progress, continued by some trials
  for (int trial = 0; trial < kCalls; ++trial) {
    if (trial % 500 == 0) {
      mexhost::reset();
      solves.clear();
    }
    const bool continuing = !solves.empty() && fuzz.chance(0.3);
    const std::size_t which =
        continuing ? static_cast<std::size_t>(fuzz.below(static_cast<int>(solves.size()))) : 0;
    const std::size_t index = continuing
                                  ? solves[which].problem
                                  : static_cast<std::size_t>(fuzz.below(static_cast<int>(problems.size())));
    const test::ReferenceProblem& p = problems[index];
    KevrogCall c = continuing ? solves[which].call : startCall(p);

    // Mutations. A start call gets several arguments replaced by arrays of any class, shape and value;
    // its ifail also by a request code, which continues a solve that has no state. A continuing call
    // gets garbage in rw, iw or lw, the work arrays whose values the solver reads as numbers, counts,
    // indices and flags, or another count of integer variables or a shorter work length. Some calls keep
    // their arguments and continue or start a solve. Garbage in rw goes only to problems without integer
    // variables: with them, radii of any size let one call search a branch-and-bound tree of up to
    // MAXNDS nodes, which bounds it but not in a time that suits a run of many calls.
    const int mutations = fuzz.chance(0.15) ? 0 : 1 + fuzz.below(3);
    for (int j = 0; j < mutations; ++j) {
      const bool integers = p.nint + p.nbin > 0;
      static const Integer kContinued[] = {arg::lw, arg::iw, arg::nint, arg::lrw, arg::liw, arg::llw};
      const Integer k = continuing
                            ? (fuzz.below(2) && !integers ? Integer{arg::rw} : kContinued[fuzz.below(6)])
                            : 1 + fuzz.below(mex::kArgumentCount);
      const std::size_t rows = platform::mxGetM(c.arg(k)), cols = platform::mxGetN(c.arg(k));
      if (continuing && (k == arg::nint || k == arg::lrw || k == arg::liw || k == arg::llw)) {
        const double v = c.scalar(k) + (k == arg::nint ? fuzz.below(5) - 2 : -1 - fuzz.below(3));
        c.arg(k) = mexhost::makeScalar(v);
      } else if (continuing) {
        std::vector<double> garbage = c.value(k);
        for (double& v : garbage) {
          v = k == arg::rw   ? fuzz.number()
              : k == arg::iw ? (fuzz.chance(0.8) ? v : static_cast<double>(fuzz.below(10) - 3))
                             : static_cast<double>(fuzz.below(2));
        }
        c.arg(k) = mexhost::makeDouble(rows, cols, garbage);
      } else if (k == arg::ifail) {
        switch (fuzz.below(3)) {
          case 0:
            c.arg(k) = mexhost::makeScalar(fuzz.below(40) + 0.5);
            break;
          case 1:
            c.arg(k) = mexhost::makeCell(1, 1);
            break;
          default:
            c.arg(k) = mexhost::makeScalar(-1 - fuzz.below(3));
        }
      } else if ((k == arg::m || k == arg::me || k == arg::n || k == arg::lrw || k == arg::liw ||
                  k == arg::llw) &&
                 fuzz.chance(0.5)) {
        c.arg(k) = mexhost::makeScalar(fuzz.number());
      } else {
        c.arg(k) = fuzz.anyArray(rows, cols);
      }
    }
    int nrhs = mex::kArgumentCount, nlhs = mex::kResultCount;
    if (fuzz.chance(0.03)) nrhs = fuzz.below(31);
    if (fuzz.chance(0.03)) nlhs = fuzz.below(15);

    const mexhost::CallOutcome outcome = c.run(nlhs, nrhs);
    ASSERT_EQ(mexhost::liveBlocks(), 0u) << "trial " << trial;
    if (outcome.raised) {
      ASSERT_TRUE(outcome.gatewayError())
          << "trial " << trial << ": the host's own error: " << outcome.message;
      ASSERT_TRUE(knownMessage(outcome.message)) << "trial " << trial << ": [" << outcome.message << "]";
      for (const Array* r : c.results) ASSERT_EQ(r, nullptr) << "trial " << trial;
      ++endings[kindOf(outcome.message)];
      continue;
    }
    for (const Array* r : c.results) ASSERT_NE(r, nullptr) << "trial " << trial;
    c.passBack();
    const double ifail = c.scalar(arg::ifail);
    ++endings[ifail < 0 ? "request" : "final code"];
    if (ifail < 0 && mutations == 0 && nrhs == mex::kArgumentCount) {
      evaluate(c, p);
      if (continuing) {
        solves[which].call = c;
      } else if (solves.size() < 8) {
        solves.push_back({index, c});
      }
    }
  }
  for (const char* kind :
       {"RHS arguments", "LHS arguments", "undefined", "incorrect dimension", "INTEGER", "REAL", "LOGICAL",
        "negative", "too large", "too short", "no solve", "no state", "request", "final code"}) {
    EXPECT_GT(endings[kind], 0) << "no call ended with " << kind;
  }
  for (const auto& [kind, count] : endings) std::printf("  %-20s %d\n", kind.c_str(), count);
  mexhost::reset();
}

}  // namespace
}  // namespace kevrog::mextest
