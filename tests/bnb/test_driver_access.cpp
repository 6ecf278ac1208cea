// What a driver reads and writes of the engine's tree through the engine's own functions: a new
// search, the count of relaxations, whether only the root is done, and the next node index.
#include <gtest/gtest.h>

#include <vector>

#include "bnb/holva.h"
#include "tests/bnb/holva_fixture.h"

namespace kevrog::testing {
namespace {

TEST(HolvaDriverAccess, CountsAndNextIndexFollowTheSearchAndANewSearchStartsOver) {
  ScriptedHolva h({0.0}, {3.0});
  h.evaluate({1.5}, 1.0);  // the root, then its left son as node 2
  ASSERT_EQ(h.IFAIL, 1);
  EXPECT_EQ(bnb::evaluatedCount(h.iw.data(), h.LIW), 1);
  EXPECT_TRUE(bnb::onlyRootEvaluated(h.iw.data(), h.LIW));
  EXPECT_EQ(bnb::nextNodeIndex(h.iw.data(), h.LIW), 3);

  h.evaluate({1.0}, 2.0);  // node 2 integral: deleted, and its brother takes index 2
  ASSERT_EQ(h.IFAIL, 1);
  EXPECT_EQ(bnb::evaluatedCount(h.iw.data(), h.LIW), 2);
  EXPECT_FALSE(bnb::onlyRootEvaluated(h.iw.data(), h.LIW));
  EXPECT_EQ(bnb::nextNodeIndex(h.iw.data(), h.LIW), 3);

  bnb::startSearch(h.iw.data(), h.LIW, h.rw.data(), h.LRW);
  EXPECT_EQ(bnb::evaluatedCount(h.iw.data(), h.LIW), 0);
  EXPECT_EQ(bnb::nextNodeIndex(h.iw.data(), h.LIW), 0);
  EXPECT_EQ(h.FBEST(), 0.0);
  // The next call is a first call: a root that is integral ends the new search at once, and a call
  // with another N is no dimension error.
  h.N = 0;
  h.Y.clear();
  h.YL.clear();
  h.YU.clear();
  h.IFAIL = 0;
  h.evaluate({}, 5.0);
  EXPECT_EQ(h.IFAIL, 0);
  EXPECT_TRUE(isTrue(h.LBEST));
}

TEST(HolvaDriverAccess, ArraysTooShortForTheHeaderAreNeitherReadNorWritten) {
  std::vector<Integer> iw(5, 9);
  std::vector<Real> rw(2, 9.0);
  bnb::startSearch(iw.data(), 5, rw.data(), 2);
  EXPECT_EQ(iw, std::vector<Integer>({0, 0, 9, 9, 9}));  // ICNODE and NSUBPR only: NNEXT lies beyond
  EXPECT_EQ(rw, std::vector<Real>({9.0, 9.0}));
  EXPECT_EQ(bnb::nextNodeIndex(iw.data(), 5), 0);
  EXPECT_EQ(bnb::evaluatedCount(iw.data(), 1), 0);
  EXPECT_FALSE(bnb::onlyRootEvaluated(iw.data(), 0));
  bnb::startSearch(nullptr, 0, nullptr, 0);
}

}  // namespace
}  // namespace kevrog::testing
