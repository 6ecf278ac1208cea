// The print file over a whole solve: opened by a start call that prints, closed by the final return,
// absent without printing, rewritten by a new start call, and never a reason for a solve to change
// when it cannot be written. Also the ends of a solve that the step driver decides itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/output.h"
#include "sqp/method_constants.h"
#include "sqp/step_driver.h"
#include "sqp/step_layout.h"
#include "tests/sqp/driver_problems.h"
#include "tests/support/kevro_caller.h"

namespace kevrog {
namespace {

using test::KevroCaller;
using test::KevroOptions;
using test::MinlpProblem;
using test::PrintDirectory;

// What the final analysis of the caller's returned values reads, rendered on its own.
std::string analysisOf(const KevroCaller& k) {
  const KevroLayout l = kevroLayout(k.M, k.ME, k.N, k.NINT, k.NBIN, k.NONMON);
  openStringUnit(77);
  writeFinalAnalysis(77, l, k.M, k.N, k.X.data(), k.F, k.G.data(), k.U.data(), k.XL.data(), k.XU.data(),
                     k.IW.data(), k.IFAIL);
  closeUnit(77);
  return stringUnitText(77);
}

TEST(PrintFile, ASolveWritesBannerAndTheAnalysisOfWhatItReturns) {
  for (const MinlpProblem& p : {test::continuousProblem(), test::mixedProblem(), test::integerProblem()}) {
    for (const Integer iprint : {1, 2}) {
      SCOPED_TRACE(p.name + " IPRINT " + std::to_string(iprint));
      PrintDirectory dir;
      KevroOptions o;
      o.iprint = iprint;
      KevroCaller k(p, o);
      EXPECT_EQ(k.run(), 0);
      EXPECT_FALSE(isUnitOpen(kPrintUnit));
      const std::string text = dir.printFile();
      const std::vector<std::string> lines = dir.printLines();
      ASSERT_GT(lines.size(), 30u);
      EXPECT_EQ(lines[3], "     START OF THE TRUST REGION ALGORITHM KEVRO");
      EXPECT_EQ(lines[16], iprint == 1 ? "      IPRINT =     1" : "      IPRINT =     2");
      EXPECT_EQ(lines[15], p.nint + p.nbin > 0 ? "      MAXNDS =   250000" : "      MAXNDS =        0");
      const bool legend = lines[24].find("OUTPUT IN THE FOLLOWING ORDER:") != std::string::npos;
      EXPECT_EQ(legend, iprint == 2);
      // The file ends with the analysis of the point, values and multipliers returned to the caller.
      const std::string analysis = analysisOf(k);
      ASSERT_GE(text.size(), analysis.size());
      EXPECT_EQ(text.substr(text.size() - analysis.size()), analysis);
      const bool split = analysis.find("NF_2D =") != std::string::npos;
      EXPECT_EQ(split, p.nint + p.nbin > 0);
      EXPECT_EQ(analysis.find("G(X)  =") != std::string::npos, p.m > 0);
    }
  }
}

TEST(PrintFile, NoFileWithoutPrinting) {
  for (const Integer iprint : {0, -1}) {
    PrintDirectory dir;
    KevroOptions o;
    o.iprint = iprint;
    KevroCaller k(test::mixedProblem(), o);
    EXPECT_EQ(k.run(), 0);
    EXPECT_FALSE(dir.printFileExists());
  }
}

TEST(PrintFile, ANewStartRewritesTheFileOfAnUnfinishedSolve) {
  PrintDirectory dir;
  KevroOptions o;
  o.iprint = 2;
  KevroCaller first(test::mixedProblem(), o);
  first.start();
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(first.step());
  ASSERT_TRUE(isUnitOpen(kPrintUnit));
  o.iprint = 1;
  KevroCaller second(test::continuousProblem(), o);
  EXPECT_EQ(second.run(), 0);
  const std::vector<std::string> lines = dir.printLines();
  Integer banners = 0;
  for (const std::string& line : lines) banners += line == "     START OF THE TRUST REGION ALGORITHM KEVRO";
  EXPECT_EQ(banners, 1);
  EXPECT_EQ(lines[16], "      IPRINT =     1");
  EXPECT_EQ(lines[18], "      NINT   =     0");
}

TEST(PrintFile, AFileThatCannotBeOpenedChangesNothingOfTheSolve) {
  KevroCaller quiet(test::mixedProblem(), KevroOptions{});
  quiet.run();
  PrintDirectory dir;
  ASSERT_EQ(mkdir("kevro_print.txt", 0700), 0);  // the name is taken by a directory
  KevroOptions o;
  o.iprint = 3;
  KevroCaller k(test::mixedProblem(), o);
  EXPECT_EQ(k.run(), quiet.IFAIL);
  EXPECT_EQ(k.X, quiet.X);
  EXPECT_EQ(k.requests.size(), quiet.requests.size());
  rmdir("kevro_print.txt");
}

// The ends that the step driver itself decides: a regular end of the iteration is a success only at a
// best point with numbers inside its bounds.
TEST(FinalCode, NoSuccessWithoutAPointInsideTheBounds) {
  struct Case {
    const char* what;
    MinlpProblem p;
    Integer ifail;  // 0: any final code but success
  };
  MinlpProblem crossedInteger = test::integerProblem();
  crossedInteger.xl[0] = 3.0;
  crossedInteger.xu[0] = 1.0;
  MinlpProblem crossedContinuous = test::continuousProblem();
  crossedContinuous.xl[1] = 4.0;
  crossedContinuous.xu[1] = 3.0;
  MinlpProblem nanObjective = test::mixedProblem();
  nanObjective.f = [](const std::vector<Real>&) { return std::numeric_limits<Real>::quiet_NaN(); };
  MinlpProblem infiniteObjective = test::integerProblem();
  infiniteObjective.f = [](const std::vector<Real>& x) { return x[0] < 0 ? -test::kInf : x[0]; };
  const Case cases[] = {
      {"integer bounds crossed", crossedInteger, 4},
      {"continuous bounds crossed", crossedContinuous, 0},
      {"objective never a number", nanObjective, 4},
      {"objective minus infinity", infiniteObjective, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintDirectory dir;
    KevroOptions o;
    o.maxit = 40;
    o.iprint = 1;
    KevroCaller k(c.p, o);
    const Integer ifail = k.run();
    EXPECT_TRUE(k.finished);
    EXPECT_GE(ifail, 1);
    EXPECT_TRUE(ifail <= 4 || ifail >= 100) << ifail;
    if (c.ifail != 0) {
      EXPECT_EQ(ifail, c.ifail);
    }
    if (ifail == 4) {
      const std::vector<std::string> lines = dir.printLines();
      bool framed = false;
      for (std::size_t i = 1; i + 2 < lines.size(); ++i)
        framed = framed || (lines[i] == " *** ERROR 4: TERMINATION AT INFEASIBLE ITERATE" &&
                            lines[i - 1].empty() && lines[i + 1].empty() && lines[i + 2].empty());
      EXPECT_TRUE(framed);
    }
  }
}

TEST(FinalCode, StartComponentThatIsNotANumberIsMovedIntoTheBounds) {
  MinlpProblem p = test::mixedProblem();
  p.x0 = {std::numeric_limits<Real>::quiet_NaN(), test::kInf, 0.0};
  KevroCaller k(p, KevroOptions{});
  EXPECT_EQ(k.run(), 0);
  ASSERT_FALSE(k.requests.empty());
  EXPECT_EQ(k.requests[0].x, (std::vector<Real>{0.0, 5.0, 0.0}));
  EXPECT_TRUE(k.faults.empty());
}

}  // namespace
}  // namespace kevrog
