// The step driver's report lines against gfortran's renderings of the same formats and values
// (reference_driver_report.inc), compared as whole text: the banner with its general-form tolerances,
// the three legends, the warning and error lines, and the final analysis with vectors four to a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/output.h"
#include "sqp/kevro_messages.h"
#include "sqp/step_driver.h"
#include "sqp/step_layout.h"

namespace kevrog {
namespace {

#include "tests/sqp/reference_driver_report.inc"

// The tests share this one unit: rendered() opens and closes it around each piece of output, and
// the last test needs it closed.
constexpr Integer kUnit = 61;

// The text that `write` puts on a string unit.
template <typename Write>
std::string rendered(Write write) {
  openStringUnit(kUnit);
  write();
  closeUnit(kUnit);
  return stringUnitText(kUnit);
}

TEST(DriverReport, BannerShowsTheParametersInTheirFields) {
  EXPECT_EQ(rendered([] {
              writeBanner(kUnit, 0, 1.164153218269348e-12, 1.0e-12, 100, 30, 10, kTrue, 3, 250000, 2, 1, 1, 1,
                          2, 1);
            }),
            kBannerSmallTolerances);
  // 0.5 and 123.25 are of a size that a general-form field can show without an exponent, unlike
  // the 1.0e-12 of the first banner.
  EXPECT_EQ(
      rendered([] { writeBanner(kUnit, 3, 0.5, 123.25, 0, -1, 99999, kFalse, 0, 0, 1, 4, 0, 0, 0, 0); }),
      kBannerFixedForm);
}

// The second count against the first selects the legend: 0 of 2 is continuous, 3 of 3 integer, 2
// of 3 mixed.
TEST(DriverReport, LegendFollowsTheKindsOfVariables) {
  EXPECT_EQ(rendered([] { writeLegend(kUnit, 2, 0); }), kLegendContinuous);
  EXPECT_EQ(rendered([] { writeLegend(kUnit, 3, 3); }), kLegendInteger);
  EXPECT_EQ(rendered([] { writeLegend(kUnit, 3, 2); }), kLegendMixed);
  // The rules under the column headers: 53, 64 and 78 dashes.
  for (const auto& [text, dashes] : std::vector<std::pair<std::string, std::size_t>>{
           {kLegendContinuous, 53}, {kLegendInteger, 64}, {kLegendMixed, 78}}) {
    // The search starts at size - 2 to step over the closing newline. For "ab\n--\n" (6
    // characters) it starts at 4, finds the newline at 2, and the substring from 3 is "--\n".
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_EQ(last, " " + std::string(dashes, '-') + "\n");
  }
}

TEST(DriverReport, WarningAndErrorLines) {
  EXPECT_EQ(rendered([] {
              writeMessage(kUnit, KevroMessage::startPointWarning);
              writeMessage(kUnit, KevroMessage::wrongDimensions);
              writeMessage(kUnit, KevroMessage::integerWorkTooShort, {15});
              writeMessage(kUnit, KevroMessage::logicalWorkTooShort, {12});
              writeMessage(kUnit, KevroMessage::realWorkTooShort, {311});
              writeMessage(kUnit, KevroMessage::infeasibleEnd);
            }),
            kStartWarningAndErrors);
}

// The rows below fill this by position, so the field order must match theirs. X, XL and XU hold N
// values, G holds M, and U holds M + 2N: 2 + 10 = 12 in the first case, 8 in the second.
struct AnalysisCase {
  const char* what;
  Integer M, N, NINT, NBIN;
  Real F;
  std::vector<Real> X, U, G, XL, XU;
  Integer NF_TR, NF_2D, NGRAD, NDZ, NDZ2, NODES, IFAIL;
  const char* reference;
};

TEST(DriverReport, FinalAnalysis) {
  const AnalysisCase cases[] = {
      {"five variables, two constraints, integer variables",
       2,
       5,
       1,
       1,
       -2.25e-7,
       {1.5, -2.0, 1e100, 0.0, 3.0},
       {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0, 1.125, 1.25, 1.375, 1.5},
       {1e-3, -4.0},
       {0.0, -2.0, 0.0, -1.0, 0.0},
       {10.0, 10.0, 0.0, 1.0, 3.0},
       31,
       9,
       7,
       12,
       2,
       1234567,
       4,
       kAnalysisFiveVariablesTwoConstraints},
      {"four continuous variables, no constraints",
       0,
       4,
       0,
       0,
       1.0,
       {1, 2, 3, 4},
       {-1, -2, -3, -4, -5, -6, -7, -8},
       {},
       {0, 0, 0, 0},
       {10, 10, 10, 10},
       15,
       0,
       5,
       6,
       0,
       0,
       0,
       kAnalysisFourVariablesNoConstraints},
      {"no variables", 0, 0, 0, 0, 7.0, {}, {}, {}, {}, {}, 1, 0, 1, 0, 0, 0, 0, kAnalysisNoVariables},
  };
  for (const AnalysisCase& c : cases) {
    SCOPED_TRACE(c.what);
    const KevroLayout l = kevroLayout(c.M, 0, c.N, c.NINT, c.NBIN, 0);
    // Cells not set below stay -1, so a counter read from the wrong cell alters the text. The
    // layout's positions count from 1, hence the - 1 in each index.
    std::vector<Integer> iw(l.LIWREQ, -1);
    iw[l.NF_TR - 1] = c.NF_TR;
    iw[l.NF_2D - 1] = c.NF_2D;
    iw[l.NGRAD - 1] = c.NGRAD;
    iw[l.NDZ - 1] = c.NDZ;
    iw[l.NDZ2 - 1] = c.NDZ2;
    iw[l.NODES - 1] = c.NODES;
    EXPECT_EQ(rendered([&] {
                writeFinalAnalysis(kUnit, l, c.M, c.N, c.X.data(), c.F, c.G.data(), c.U.data(), c.XL.data(),
                                   c.XU.data(), iw.data(), c.IFAIL);
              }),
              c.reference);
  }
}

TEST(DriverReport, NothingWhileTheUnitIsClosed) {
  // Closing first makes the test independent of which tests ran before it. The final check is on
  // the unit's state: neither writer may open it.
  closeUnit(kUnit);
  writeBanner(kUnit, 0, 1.0, 1.0, 1, 1, 1, kTrue, 0, 0, 1, 1, 0, 0, 0, 0);
  writeMessage(kUnit, KevroMessage::wrongDimensions);
  EXPECT_FALSE(isUnitOpen(kUnit));
}

}  // namespace
}  // namespace kevrog
