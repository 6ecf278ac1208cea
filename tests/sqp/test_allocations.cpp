// The solver allocates no storage of its own while it solves: once the process has prepared its tables
// (the line formats and the unit table, on their first use), a whole solve at print level 0, its final
// call included, runs its calls without a single allocation. The caller's evaluations in between may
// allocate; they are not counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "tests/sqp/published_problems.h"
#include "tests/support/kevro_caller.h"

namespace {

bool counting = false;
long allocations = 0;

}  // namespace

// Every allocation of this test program passes here; only those made while `counting` is set count.
void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size > 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace kevrog::test {
namespace {

long allocationsOfASolve(const MinlpProblem& p) {
  KevroCaller c(p, KevroOptions{});
  c.start();
  allocations = 0;
  for (;;) {
    counting = true;
    c.call();
    counting = false;
    if (c.IFAIL >= 0 || c.calls > 10000) break;
    if (c.IFAIL == kValueRequest)
      c.evaluateValues();
    else
      c.evaluateGradients();
  }
  return allocations;
}

TEST(Allocations, NoneWithinTheSolversCalls) {
  std::vector<NlpProblem> all = continuousProblems();
  for (const NlpProblem& p : mixedIntegerProblems()) all.push_back(p);
  // The first pass prepares what the process prepares once.
  for (const NlpProblem& p : all) allocationsOfASolve(p.minlp());
  for (const NlpProblem& p : all) EXPECT_EQ(allocationsOfASolve(p.minlp()), 0) << p.name;
}

}  // namespace
}  // namespace kevrog::test
