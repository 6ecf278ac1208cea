// The mixed-integer QP solver's entry on small cases: the input checks in their order with their
// messages, the work lengths at their limits, the raised tolerances, the results in RW and IW, and the
// search's special ends (integral root, root failing twice, impossible zero row).
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/output.h"
#include "miqp/vesk_messages.h"
#include "tests/support/vesk_runner.h"

namespace kevrog::test {
namespace {

constexpr Integer kUnit = 61;

class Veskhv : public ::testing::Test {
 protected:
  void SetUp() override { openStringUnit(kUnit); }
  void TearDown() override { closeUnit(kUnit); }
  static std::string printed() { return stringUnitText(kUnit); }
};

// min 1/2 |x|^2 - 1.3 x1 - 0.4 x2 with x1 + x2 <= 2 and -3 <= x <= 3, x1 integer: x = (1, 0.4).
QpData smallMiqp() {
  QpData q;
  q.n = 2;
  q.m = 1;
  q.G = {1, 0, 0, 1};
  q.D = {-1.3, -0.4};
  q.A = {-1, -1};
  q.B = {2};
  q.XL = {-3, -3};
  q.XU = {3, 3};
  return q;
}

TEST_F(Veskhv, SolvesAndReportsInWorkArrays) {
  const QpData q = smallMiqp();
  VeskOptions o;
  o.iprint = 2;
  const VeskRun r = runVeskhv(q, {1}, o);
  EXPECT_EQ(r.ifail, 0);
  EXPECT_DOUBLE_EQ(r.x[0], 1.0);
  EXPECT_NEAR(r.x[1], 0.4, 1e-15);
  EXPECT_NEAR(r.f, 0.5 * (1.0 + 0.16) - 1.3 - 0.16, 1e-14);
  EXPECT_NEAR(r.f, q.objective(r.x.data()), 1e-15);
  EXPECT_EQ(r.iw[0], 2) << "the root and its left son; the right son's estimate closes it";
  EXPECT_EQ(r.iw[1], 3) << "nodes 1 and 2 in use at most";
  EXPECT_NEAR(r.rw[0], -0.5 * (1.3 * 1.3 + 0.4 * 0.4), 1e-14) << "FMIN: the root relaxation's value";
  EXPECT_EQ(r.xl, q.XL) << "bounds restored";
  EXPECT_EQ(r.xu, q.XU);
  EXPECT_EQ(r.iprint, 0);
  EXPECT_EQ(r.iotpns[4], 1) << "the estimates' state is back at 1";
  EXPECT_EQ(printed(), "");
}

// A caller that sets the options and reads the results only by name, as the SQP solver does, talks
// about the same cells as the documented array (1, 1, MAXNDS, 1000, 1, 0) and the documented results.
TEST_F(Veskhv, NamedOptionsAndResultsAreTheDocumentedCells) {
  std::array<Integer, 6> named{-5, -5, -5, -5, -5, -5};
  const vesk::OptionArray options(named.data());
  options.branchingRule() = vesk::kBranchMostFractional;
  options.searchStrategy() = vesk::kSearchBothChildrenEstimated;
  options.nodeCapacity() = 2000;
  options.freshStartPeriod() = 1000;
  options.childEstimateState() = vesk::kEstimatesOn;
  options.childOrderState() = vesk::kChildOrderOff;
  EXPECT_EQ(named, (std::array<Integer, 6>{1, 1, 2000, 1000, 1, 0}));

  const QpData q = smallMiqp();
  VeskOptions o;
  o.iotpns = named;
  const VeskRun r = runVeskhv(q, {1}, o);
  ASSERT_EQ(r.ifail, 0);
  EXPECT_EQ(vesk::relaxationsSolved(r.iw.data()), 2);
  EXPECT_EQ(vesk::largestNextNodeIndex(r.iw.data()), 3);
  EXPECT_NEAR(vesk::leastRelaxationValue(r.rw.data()), -0.5 * (1.3 * 1.3 + 0.4 * 0.4), 1e-14);
  std::array<Integer, 6> back = r.iotpns;
  EXPECT_EQ(vesk::OptionArray(back.data()).childEstimateState(), vesk::kEstimatesOn)
      << "after a search that the engine ended";
}

TEST_F(Veskhv, WithoutIntegerVariablesHandsTheProblemToDz) {
  const QpData q = smallMiqp();
  VeskOptions o;
  o.iotpns[2] = 0;
  o.fIn = 4.5;
  const VeskRun r = runVeskhv(q, {}, o);
  EXPECT_EQ(r.ifail, 0);
  EXPECT_NEAR(r.x[0], 1.3, 1e-15);
  EXPECT_NEAR(r.x[1], 0.4, 1e-15);
  EXPECT_EQ(r.f, 4.5) << "F not written";
  EXPECT_EQ(r.rw[0], 4.5) << "RW(1) = F as passed";
  EXPECT_EQ(r.iw[0], 0);
  EXPECT_EQ(r.iw[1], 0);
  EXPECT_EQ(r.iprint, 0) << "the caller's 0 stays";
}

TEST_F(Veskhv, InputChecksInOrder) {
  struct Case {
    const char* what;
    void (*spoil)(QpData&, std::vector<Integer>&, VeskOptions&, Integer&);
    Integer ifail;
    const char* message;
  };
  // Each case spoils one input; the ones later in the list also spoil a later check, which is not
  // reported.
  const Case cases[] = {
      {"ME > M", [](QpData& q, std::vector<Integer>&, VeskOptions&, Integer&) { q.me = 2; }, 5,
       "  *** ERROR 5 (VESKHV): Wrong input for ME,M, or MMAX!\n"},
      {"MMAX < M", [](QpData&, std::vector<Integer>&, VeskOptions& o, Integer&) { o.extraRows = -1; }, 5,
       "  *** ERROR 5 (VESKHV): Wrong input for ME,M, or MMAX!\n"},
      {"NMAX < N",
       [](QpData&, std::vector<Integer>&, VeskOptions& o, Integer&) {
         o.extraCols = -1;
         o.iotpns[0] = 9;
       },
       5, "  *** ERROR 5 (VESKHV): Wrong input for N or NMAX!\n"},
      {"NI > N",
       [](QpData&, std::vector<Integer>& ind, VeskOptions&, Integer&) {
         ind = {1, 2, 1};
       },
       5, "  *** ERROR 5 (VESKHV): Wrong input for NI!\n"},
      {"BR",
       [](QpData&, std::vector<Integer>&, VeskOptions& o, Integer&) {
         o.iotpns[0] = 3;
         o.iprint = 9;
       },
       6, "  *** ERROR 6 (VESKHV): Wrong input for IOTPNS(1)!\n"},
      {"SK", [](QpData&, std::vector<Integer>&, VeskOptions& o, Integer&) { o.iotpns[1] = 4; }, 6,
       "  *** ERROR 6 (VESKHV): Wrong input for IOTPNS(2)!\n"},
      {"IPRINT 4", [](QpData&, std::vector<Integer>&, VeskOptions& o, Integer&) { o.iprint = 4; }, 7,
       "  *** ERROR 7 (VESKHV): Wrong input for IOUT or IPRINT!\n"},
      {"IPRINT -1", [](QpData&, std::vector<Integer>&, VeskOptions& o, Integer&) { o.iprint = -1; }, 7, ""},
      {"IND and bounds",
       [](QpData& q, std::vector<Integer>& ind, VeskOptions&, Integer&) {
         ind = {3};
         q.XL[1] = 5;
       },
       9, "  *** ERROR 9 (VESKHV): Wrong input for integer array IND!\n"},
      {"bounds", [](QpData& q, std::vector<Integer>&, VeskOptions&, Integer&) { q.XL[1] = 5; }, 8,
       "  *** ERROR 8 (VESKHV): Lower bound greater than upper bound!\n"},
  };
  for (const Case& c : cases) {
    openStringUnit(kUnit);
    QpData q = smallMiqp();
    std::vector<Integer> ind{1};
    VeskOptions o;
    o.iprint = 1;
    Integer unused = 0;
    c.spoil(q, ind, o, unused);
    const VeskRun r = runVeskhv(q, ind, o);
    EXPECT_EQ(r.ifail, c.ifail) << c.what;
    EXPECT_EQ(printed(), c.message) << c.what;
    EXPECT_EQ(r.x[0], -77.0) << c.what << ": nothing else written";
    EXPECT_EQ(r.f, o.fIn) << c.what;
    EXPECT_EQ(r.tol, o.tol) << c.what;
    EXPECT_EQ(r.iotpns, o.iotpns) << c.what;
  }
}

TEST_F(Veskhv, WorkLengthsAtTheLimit) {
  const QpData q = smallMiqp();
  struct Case {
    Integer lrw, liw, llw;
    const char* kind;
  };
  const Case cases[] = {
      {-1, 0, 0, "real"}, {0, -1, 0, "integer"}, {0, 0, -1, "logical"}, {-1, -1, -1, "real"}};
  for (const Case& c : cases) {
    openStringUnit(kUnit);
    VeskOptions o;
    o.iprint = 1;
    o.lrwDelta = c.lrw;
    o.liwDelta = c.liw;
    o.llwDelta = c.llw;
    const VeskRun r = runVeskhv(q, {1}, o);
    EXPECT_EQ(r.ifail, 4) << c.kind;
    const Integer need = std::string(c.kind) == "real"      ? r.layout.LRWMIN
                         : std::string(c.kind) == "integer" ? r.layout.LIWMIN
                                                            : r.layout.LLWMIN;
    EXPECT_EQ(printed(), std::string("  *** ERROR 4 (VESKHV): Wrong dimension of ") + c.kind +
                             " working array!                       Should be at least " +
                             std::to_string(need) + "\n");
  }
  EXPECT_EQ(veskLayout(1, 2, 2, 3, 5, 1, 2000).LLWMIN, 5) << "3*NI + 2";
  VeskOptions atLimit;
  EXPECT_EQ(runVeskhv(q, {1}, atLimit).ifail, 0);

  // Without integer variables and nodes, the factorisation's scratch decides the real length.
  const VeskLayout small = veskLayout(0, 0, 1, 1, 2, 0, 0);
  EXPECT_EQ(small.LRWMIN, small.P_NODE - 1 + 8);
  const VeskLayout wide = veskLayout(0, 0, 2, 2, 4, 0, 0);
  EXPECT_EQ(wide.LRWMIN, wide.P_NODE - 1 + 2 * 2 + 1 + 2 * 5 / 2);
}

TEST_F(Veskhv, RaisesTolerancesToTheMachinePrecision) {
  const QpData q = smallMiqp();
  VeskOptions o;
  o.tol = 0.0;
  o.eps = 1e-20;
  const VeskRun raised = runVeskhv(q, {1}, o);
  EXPECT_EQ(raised.tol, 1.1368683772161603e-16);
  EXPECT_EQ(raised.eps, 1.1368683772161603e-16);
  o.tol = 1e-8;
  o.eps = 1e-10;
  const VeskRun kept = runVeskhv(q, {1}, o);
  EXPECT_EQ(kept.tol, 1e-8);
  EXPECT_EQ(kept.eps, 1e-10);
}

TEST_F(Veskhv, IntegralRoot) {
  QpData q = smallMiqp();
  q.D = {-1.0, -0.4};  // the relaxation's x1 is 1 already
  const VeskRun r = runVeskhv(q, {1});
  EXPECT_EQ(r.ifail, 0);
  EXPECT_EQ(r.iw[0], 1);
  EXPECT_DOUBLE_EQ(r.x[0], 1.0);
  EXPECT_NEAR(r.f, q.objective(r.x.data()), 1e-15);
}

// An inconsistent root relaxation fails, is retried from a fresh start, fails again, and the engine
// reports the root relaxation as unsolved.
TEST_F(Veskhv, RootFailingTwice) {
  QpData q = smallMiqp();
  q.XL = {1.5, 1.5};  // x1 + x2 <= 2 against x >= 1.5
  const VeskRun r = runVeskhv(q, {1});
  EXPECT_EQ(r.ifail, -3);
  EXPECT_EQ(r.iw[0], 2);
  EXPECT_EQ(r.iprint, 0);
}

// A zero row whose constraint cannot hold ends the search before the engine is called.
TEST_F(Veskhv, ImpossibleZeroRow) {
  QpData q = smallMiqp();
  q.A = {0, 0};
  q.B = {-1};  // 0 - 1 >= 0
  VeskOptions o;
  o.iprint = 2;
  const VeskRun r = runVeskhv(q, {1}, o);
  EXPECT_EQ(r.ifail, 1);
  EXPECT_EQ(r.iw[0], 0);
  EXPECT_EQ(r.iw[1], 0);
  EXPECT_EQ(r.x[0], -77.0) << "X keeps its value";
  EXPECT_EQ(r.f, o.fIn);
  EXPECT_EQ(r.rw[0], 0.0) << "FMIN as started";
  EXPECT_EQ(r.iprint, 2) << "the engine was never called";
}

// Sizes that cannot be addressed fail the length tests instead of wrapping the formulas; a negative
// node capacity leaves the engine's areas room for their header cells, and the engine refuses it.
TEST_F(Veskhv, AbsurdSizesFailCleanly) {
  const VeskLayout huge = veskLayout(1, 2, 2, Integer{1} << 40, 5, 1, 2000);
  EXPECT_EQ(huge.LRWMIN, std::numeric_limits<Integer>::max());
  const VeskLayout nodes = veskLayout(1, 2, 2, 3, 5, 1, std::numeric_limits<Integer>::max() / 2);
  EXPECT_EQ(nodes.LIWMIN, std::numeric_limits<Integer>::max());
  EXPECT_EQ(nodes.LRWMIN, std::numeric_limits<Integer>::max());

  VeskOptions o;
  o.iotpns[2] = -1;
  const VeskRun r = runVeskhv(smallMiqp(), {1}, o);
  EXPECT_EQ(r.ifail, 3) << "the engine's parameter error";
  EXPECT_EQ(r.xl, smallMiqp().XL);
}

// The two lines of the driver are written whatever the print switch; the table holds the texts.
TEST_F(Veskhv, DriverMessages) {
  writeMessage(kUnit, VeskMessage::qpIterationLimit, {Integer{10000000}});
  writeMessage(kUnit, VeskMessage::improvedValueUnmatched);
  EXPECT_EQ(printed(),
            " MAXIMUM NUMBER OF QP-ITERATIONS\t\t\t     REACHED, RETURN 10000000\n"
            " ERROR F_IMPROVED NOT             EQUAL TO FRSON OR FLSON\n");
  EXPECT_EQ(messageRow(VeskMessage::qpIterationLimit).code, kNoCode) << "the driver's lines set no code";
}

}  // namespace
}  // namespace kevrog::test
