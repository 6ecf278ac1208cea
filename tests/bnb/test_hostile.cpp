// The engine under a caller that breaks its protocol on purpose: every call must end, read and write
// nothing outside the arrays (the sanitizer build watches that), and answer with a code of its table.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include "tests/bnb/search_harness.h"

namespace kevrog::testing {
namespace {

// Ends the test program when the work it watches has not finished in time: a call that does not
// return is the failure, and no assertion could report it.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          const auto end = std::chrono::steady_clock::now() + limit;
          while (!done_) {
            if (std::chrono::steady_clock::now() > end) {
              std::fprintf(stderr, "a call of the engine did not return in time\n");
              std::_Exit(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~Watchdog() {
    done_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

TEST(HolvaHostileCaller, EveryCallEndsWithACodeOfTheTable) {
  constexpr int kRuns = 300;
  constexpr Integer kCallsPerRun = 400;
  Watchdog watchdog(std::chrono::seconds(60));
  std::map<Integer, Integer> seen;
  Integer creations = 0;
  Integer searches = 0;
  Integer outOfTurn = 0;
  for (int seed = 1; seed <= kRuns; ++seed) {
    const Problem p = randomProblem(static_cast<std::uint32_t>(seed));
    const HostileRun run = runHostileCalls(p, static_cast<std::uint32_t>(seed), kCallsPerRun);
    EXPECT_EQ(run.calls, kCallsPerRun) << "seed " << seed;
    for (const std::string& v : run.violations) ADD_FAILURE() << "seed " << seed << ": " << v;
    for (Integer code : run.codes) ++seen[code];
    creations += run.creations;
    outOfTurn += run.outOfTurn;
    searches += run.searches;
  }
  // The run must have searched as well as broken the protocol: nodes were handed out, searches ended
  // every way, calls out of turn were made (and refused), and the refusals of calls out of turn (3)
  // and of arrays not as returned (100) occurred.
  EXPECT_GT(creations, kRuns * 20);
  EXPECT_GT(searches, kRuns * 5);
  EXPECT_GT(outOfTurn, kRuns * 5);
  for (Integer code : {1, 0, -1, -2, 3, 100})
    EXPECT_GT(seen[code], 0) << "IFAIL " << code << " never returned";
}

}  // namespace
}  // namespace kevrog::testing
