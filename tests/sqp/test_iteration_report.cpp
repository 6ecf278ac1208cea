// The iteration's report lines, whole lines against gfortran's renderings of the same formats and
// values (reference_iteration_report.f90), with the print levels that select them; and a solve whose
// report at level 4 shows its second-order corrections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/output.h"
#include "sqp/iteration_context.h"
#include "sqp/step_driver.h"
#include "sqp/step_layout.h"
#include "tests/sqp/published_problems.h"
#include "tests/support/kevro_caller.h"

namespace kevrog::test {
namespace {

#include "tests/sqp/reference_iteration_report.inc"

// The same unit number goes into the report's arguments as IOUT and into the string unit that
// written() opens, so what a report prints comes back as text.
constexpr Integer kUnit = 61;

// The iteration's arguments over storage of their own, bound by the step driver's binding, so that the
// report can be written for chosen values.
struct ReportFixture {
  // MMAX and NMAX are one more than M and N, so X, G and the other arrays keep at least one
  // element when M or N is 0, as in the case without variables.
  Integer M, ME, N, NINT, NBIN, MMAX, NMAX;
  KevroLayout l;
  std::vector<Real> X, G, DF, DG, XL, XU, B, RW;
  std::vector<Integer> IW;
  std::vector<Logical> LW;
  // The scalars are members because their addresses are handed to the binding. They have to live
  // as long as any context made from args.
  Real F = 0.0, ACC = 1e-9, ACCQP = 1e-12;
  Integer MAXIT = 100, MAXPEN = 30, MAXUND = 10, NONMON = 0, IPRINT, IOUT = kUnit, IFAIL = 0;
  Logical RESOPT = kTrue;
  DriverLocals locals{};
  IterationArgs args;

  // The order matters: the layout needs the sizes, RW, IW and LW need the lengths the layout
  // computes, and the binding comes last because it takes data pointers that a later assign could
  // invalidate. ME is fixed at 0, so a case with M = 1 has one inequality and no equality.
  ReportFixture(Integer m, Integer n, Integer nint, Integer nbin, Integer iprint)
      : M(m), ME(0), N(n), NINT(nint), NBIN(nbin), MMAX(m + 1), NMAX(n + 1), IPRINT(iprint) {
    l = kevroLayout(M, ME, N, NINT, NBIN, NONMON);
    X.assign(NMAX, 0.0);
    G.assign(MMAX, 0.0);
    DF.assign(NMAX, 0.0);
    DG.assign(MMAX * NMAX, 0.0);
    XL.assign(NMAX, 0.0);
    XU.assign(NMAX, 0.0);
    B.assign(NMAX * NMAX, 0.0);
    RW.assign(l.LRWREQ, 0.0);
    IW.assign(l.LIWREQ, 0);
    LW.assign(l.LLWREQ, kFalse);
    locals = DriverLocals{l.MME, l.N1, l.LQPU, l.NCONT, l.NI, 0.0, 0.0};
    const DriverArguments p{&M,       &ME,     &MMAX,    &N,        &NINT,     &NBIN,     &NMAX,
                            X.data(), &F,      G.data(), DF.data(), DG.data(), XL.data(), XU.data(),
                            B.data(), &ACC,    &ACCQP,   &MAXIT,    &MAXPEN,   &MAXUND,   &RESOPT,
                            &NONMON,  &IPRINT, &IOUT,    &IFAIL};
    args = bindIteration(l, p, locals, RW.data(), IW.data(), LW.data());
  }
  // Layout cells count from 1 as in Fortran, while the vector counts from 0.
  Real& rw(Integer at) { return RW[at - 1]; }
  // Gives every multiplier a different value, so that a swapped or shifted one shows in the text.
  // A factor of 0.5 stores 0.5, 1.0, 1.5 and so on from cell QPU.
  void setQpu(Real factor) {
    for (Integer k = 1; k <= l.LQPU; ++k) rw(l.QPU + k - 1) = factor * static_cast<Real>(k);
  }
};

// Runs one report against a fresh string unit and returns the text. The unit is closed before the
// text is read, and callers compare the whole result, so nothing from an earlier call may remain
// in it.
std::string written(const std::function<void()>& write) {
  openStringUnit(kUnit);
  write();
  closeUnit(kUnit);
  return stringUnitText(kUnit);
}

TEST(IterationReport, TableLineHasSixSevenOrEightValues) {
  struct Case {
    Integer n, nint, nbin;
    Integer it;
    Real f, mcv, sigma, trstc, trsti, trstb, kkt;
    const char* expected;
  };
  // IT, F, MCVIT, SIGMA and KKT are five values, and the radii add one, two or three. The number
  // of continuous variables is n - nint - nbin, here 2, 0 and 1, so the cases cover a purely
  // continuous, a purely integer and a mixed problem.
  const Case cases[] = {
      {2, 0, 0, 7, -1.2345678e-3, 0.0, 10.0, 2.5, 0.0, 0.0, 3.2e-11, kTableLineContinuous},
      {2, 1, 1, 12, 123.456, 1.5e-4, 110.0, 0.0, 1.0, 0.0, 0.5, kTableLineInteger},
      {3, 1, 1, 100, 0.0, 2.0e-9, 10.0, 40.0, 2.0, 1.0, 12.5, kTableLineMixed},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.expected);
    ReportFixture fx(0, k.n, k.nint, k.nbin, 2);
    sqp::IterationContext c(fx.args);
    c.IT = k.it;
    c.F = k.f;
    c.MCVIT = k.mcv;
    c.SIGMA = k.sigma;
    c.TRSTC = k.trstc;
    c.TRSTI = k.trsti;
    c.TRSTB = k.trstb;
    c.KKT = k.kkt;
    EXPECT_EQ(written([&] { sqp::reportIterationStart(c); }), k.expected);
  }
}

TEST(IterationReport, IterationBlockAtLevelsThreeAndFour) {
  // Both levels are compared with the same text: level 4 adds its detail in other reports, not in
  // this block.
  for (const Integer level : {3, 4}) {
    ReportFixture fx(1, 4, 0, 0, level);
    sqp::IterationContext c(fx.args);
    c.IT = 3;
    c.F = 1.5;
    const Real x[4] = {1.0, -2.0, 0.25, 1.0e-7};
    for (Integer i = 1; i <= 4; ++i) c.X(i) = x[i - 1];
    // This writes into the fixture's RW after the context was made. The context sees it because it
    // works on that storage.
    fx.setQpu(0.5);
    // The violation below is set by hand to agree with this constraint value; nothing in the test
    // evaluates a constraint.
    c.G(1) = -0.25;
    c.MCVIT = 0.25;
    c.TRSTC = 10.0;
    c.KKT = 1.0e-3;
    EXPECT_EQ(written([&] { sqp::reportIterationStart(c); }), kBlockContinuous);
  }
  {
    // Five variables with two integer and one binary leave two continuous ones, so the block has a
    // radius for each of the three kinds.
    ReportFixture fx(0, 5, 2, 1, 3);
    sqp::IterationContext c(fx.args);
    c.IT = 1;
    c.F = -3.0;
    const Real x[5] = {0.5, 1.5, 2.0, -1.0, 1.0};
    for (Integer i = 1; i <= 5; ++i) c.X(i) = x[i - 1];
    fx.setQpu(-1.0);
    c.TRSTC = 10.0;
    c.TRSTI = 10.0;
    c.TRSTB = 1.0;
    c.KKT = 2.0;
    EXPECT_EQ(written([&] { sqp::reportIterationStart(c); }), kBlockMixed);
  }
  {
    // With N = 0 and M = 0 the report has no variable or constraint to list, and the loops over
    // them must cope with an empty range.
    ReportFixture fx(0, 0, 0, 0, 3);
    sqp::IterationContext c(fx.args);
    c.IT = 1;
    c.F = 4.0;
    c.TRSTC = 10.0;
    c.KKT = 0.0;
    EXPECT_EQ(written([&] { sqp::reportIterationStart(c); }), kBlockNoVariables);
  }
  // Levels 1 and 2 write no block (level 2 writes the table line instead).
  for (const Integer level : {0, 1, 2}) {
    ReportFixture fx(1, 4, 0, 0, level);
    sqp::IterationContext c(fx.args);
    const std::string text = written([&] { sqp::reportIterationStart(c); });
    EXPECT_EQ(text.find("ITERATION"), std::string::npos) << level;
    // Exactly one of the three levels writes something: the text must be empty at 0 and 1 and not
    // empty at 2.
    EXPECT_EQ(text.empty(), level != 2) << level;
  }
}

TEST(IterationReport, RadiusLinesFollowTheKindsOfVariables) {
  struct Case {
    Integer n, nint, nbin;
    const char* expected;
  };
  // None of these cases has a continuous variable, since nint + nbin equals n in all of them.
  const Case cases[] = {
      {2, 0, 2, kRadiusOnlyBinary}, {2, 2, 0, kRadiusOnlyInteger}, {2, 1, 1, kRadiusIntegerAndBinary}};
  for (const Case& k : cases) {
    ReportFixture fx(0, k.n, k.nint, k.nbin, 3);
    sqp::IterationContext c(fx.args);
    c.TRSTI = 10.0;
    c.TRSTB = 1.0;
    const std::string text = written([&] { sqp::reportIterationStart(c); });
    // The radius lines stand right before the KKT line.
    const auto end = text.find("      KKT RESIDUAL:");
    ASSERT_NE(end, std::string::npos);
    const std::string expected = k.expected;
    // The positions are unsigned, so the subtraction below would wrap around if the text before
    // the KKT line were shorter than the expected lines.
    ASSERT_GE(end, expected.size());
    EXPECT_EQ(text.substr(end - expected.size(), expected.size()), expected);
    // The first RADIUS in the whole text must be the one inside the expected lines. A further
    // radius line above them, such as one for the absent continuous variables, would be found
    // earlier and fail here.
    EXPECT_EQ(text.find("RADIUS"), end - expected.size() + expected.find("RADIUS"));
  }
}

TEST(IterationReport, SubproblemRatioCorrectionAndImprovedLinesByLevel) {
  // The fixture is held by pointer because args refers to its members. Moving the object itself
  // would leave those references at the old address.
  auto fixtureAt = [](Integer level) {
    auto fx = std::make_unique<ReportFixture>(1, 4, 0, 0, level);
    fx->setQpu(0.5);
    return fx;
  };
  const Real d[4] = {0.5, -0.5, 0.0, 2.0};
  struct Expect {
    Integer level;
    const char* subproblem;
    const char* ratio;
    const char* correction;
    const char* improved;
  };
  // The improved line belongs to level 3 alone, while the ratio and correction lines start at
  // level 4. Level 5 must look like level 4.
  const Expect table[] = {
      {1, "", "", "", ""},
      {2, "", "", "", ""},
      {3, kSubproblemLevel3, "", "", kImproved},
      {4, kSubproblemLevel4, kRatio, kCorrection, ""},
      {5, kSubproblemLevel4, kRatio, kCorrection, ""},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(e.level);
    auto fx = fixtureAt(e.level);
    sqp::IterationContext c(fx->args);
    for (Integer i = 1; i <= 4; ++i) c.D(i) = d[i - 1];
    c.PRED = 0.125;
    c.SIGMA = 10.0;
    c.DELTA = 0.01;
    c.R = 0.8;
    EXPECT_EQ(written([&] { sqp::reportSubproblem(c); }), e.subproblem);
    EXPECT_EQ(written([&] { sqp::reportRatio(c); }), e.ratio);
    EXPECT_EQ(written([&] { sqp::reportImproved(c, 1.0e-10); }), e.improved);
    // The penalty grows from 10 to 110, a factor of 11, and DELTA is divided by the same 11,
    // giving about 9.09e-4. The change comes after the other three reports were checked, so it
    // reaches only the correction report.
    c.SIGMA = 110.0;
    c.DELTA = 0.01 / 11.0;
    c.SOCR = 0.95;
    EXPECT_EQ(written([&] { sqp::reportCorrection(c); }), e.correction);
  }
}

TEST(IterationReport, ErrorAndRestartLinesWithTheirCodes) {
  struct Case {
    KevroMessage line;
    Integer value;
    Integer code;
    const char* expected;
  };
  // The end at an infeasible iterate has no limit to print, so kNoLimit stands in place of a
  // number.
  const Case cases[] = {
      {KevroMessage::iterationLimit, 100, 1, kError1},
      {KevroMessage::unsuccessfulLimit, 10, 2, kError2},
      {KevroMessage::penaltyLimit, 30, 3, kError3},
      {KevroMessage::infeasibleEnd, sqp::kNoLimit, 4, kError4},
  };
  for (const Case& k : cases) {
    for (const Integer level : {-1, 0, 1, 4}) {
      ReportFixture fx(0, 1, 0, 0, level);
      sqp::IterationContext c(fx.args);
      // The start value differs from every expected code, so the check below proves that the call
      // set IFAIL. The code must be set even at levels -1 and 0, where no line appears.
      c.IFAIL = -1;
      const std::string text = written([&] { sqp::failWithLine(c, k.line, k.value); });
      EXPECT_EQ(c.IFAIL, k.code);
      EXPECT_EQ(text, level > 0 ? k.expected : "") << level;
    }
  }
  // Level -1 separates the two rules: the restart line needs a level above 0, the subproblem lines
  // any level other than 0.
  for (const Integer level : {-1, 0, 1, 3}) {
    ReportFixture fx(0, 1, 0, 0, level);
    sqp::IterationContext c(fx.args);
    EXPECT_EQ(written([&] { sqp::reportRestart(c); }), level > 0 ? kRestart : "");
    // The failure lines of a subproblem appear at every level but 0 (with the file open).
    c.qpFailure = 5;
    const std::string text = written([&] { sqp::failWithSubproblemCode(c); });
    // A subproblem failure is returned as 100 plus its own code, here 100 + 5, which keeps it
    // apart from the codes 1 to 4.
    EXPECT_EQ(c.IFAIL, 105);
    EXPECT_EQ(text, level != 0 ? std::string(" IFAIL(MIQP)= 5\n") + kSubproblemFailure : "");
  }
}

TEST(IterationReport, NothingIsWrittenWhileThePrintUnitIsClosed) {
  ReportFixture fx(1, 4, 0, 0, 4);
  sqp::IterationContext c(fx.args);
  // Opening and closing at once leaves an empty text to compare with. Level 4 would make these
  // reports write if the unit were open.
  openStringUnit(kUnit);
  closeUnit(kUnit);
  sqp::reportIterationStart(c);
  sqp::reportSubproblem(c);
  sqp::failWithLine(c, KevroMessage::iterationLimit, 1);
  c.qpFailure = 3;
  sqp::failWithSubproblemCode(c);
  EXPECT_EQ(stringUnitText(kUnit), "");
}

// HS43 has curved constraints: at print level 4 its report shows second-order corrections, which the
// final analysis counts.
TEST(IterationReport, SecondOrderCorrectionsShowAtLevelFour) {
  // Made before the solve so that the print file of the run is the one read back below.
  PrintDirectory dir;
  const NlpProblem* hs43 = nullptr;
  const std::vector<NlpProblem> list = continuousProblems();
  for (const NlpProblem& p : list)
    if (p.name == "HS43 nonlinear inequalities") hs43 = &p;
  ASSERT_NE(hs43, nullptr);
  KevroOptions o;
  o.iprint = 4;
  KevroCaller c(hs43->minlp(), o);
  ASSERT_EQ(c.run(), 0);
  const std::vector<std::string> lines = dir.printLines();
  Integer corrections = 0, ratios = 0, iterations = 0;
  // No count can be -1, so a report without the NDZ2 line fails the comparison instead of passing
  // by chance.
  Integer ndz2 = -1;
  for (const std::string& line : lines) {
    // rfind with start position 0 matches only at the beginning of the line, so it is a prefix
    // test.
    if (line.rfind("      SECOND ORDER CORRECTION:      SOC   =", 0) == 0) ++corrections;
    if (line.rfind("      RATIO ACTUAL/PREDICTED:       R     =", 0) == 0) ++ratios;
    if (line.rfind("  ITERATION", 0) == 0) ++iterations;
    const std::string label = "       - SECOND ORDER CORRECTIONS:     NDZ2  =";
    if (line.rfind(label, 0) == 0) ndz2 = std::stol(line.substr(label.size()));
  }
  EXPECT_GT(corrections, 0);
  EXPECT_EQ(ndz2, corrections);
  EXPECT_GE(ratios, corrections);
  const KevroLayout l = kevroLayout(c.M, c.ME, c.N, c.NINT, c.NBIN, c.NONMON);
  // One block per iteration: the headings must add up to the solver's own counter in IW.
  EXPECT_EQ(iterations, c.IW[l.IT - 1]);
}

// At level 2 every iteration writes one table line, numbered 1, 2, ..., below the legend's rule and
// before the final analysis; its width shows how many radii it holds.
TEST(IterationReport, TableLinesAtLevelTwoOnePerIteration) {
  struct Case {
    NlpProblem problem;
    std::size_t width;  // I5, 1X, D13.6 and 4, 5 or 6 fields of 2X, D8.2
  };
  const std::vector<NlpProblem> continuous = continuousProblems();
  const std::vector<NlpProblem> mixed = mixedIntegerProblems();
  // The entries are picked by position, so reordering the problem lists would change the kinds
  // tested here. The widths come to 59, 69 and 79 characters.
  const Case cases[] = {{continuous[4], 19 + 4 * 10}, {mixed[1], 19 + 5 * 10}, {mixed[2], 19 + 6 * 10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.problem.name);
    PrintDirectory dir;
    KevroOptions o;
    o.iprint = 2;
    KevroCaller c(k.problem.minlp(), o);
    ASSERT_EQ(c.run(), 0);
    const std::vector<std::string> lines = dir.printLines();
    std::size_t at = 0;
    while (at < lines.size() && lines[at].rfind(" -----", 0) != 0) ++at;
    ASSERT_LT(at, lines.size());
    // Between the rule and the analysis stand the table lines, and the restart lines with their empty
    // lines when a restart is taken.
    Integer expectedIt = 1;
    for (++at; at < lines.size() && lines[at] != "   --- FINAL CONVERGENCE ANALYSIS ---"; ++at) {
      // Skipped lines do not advance expectedIt, so the numbering must run on without a gap across
      // a restart.
      if (lines[at].empty() || lines[at] == "*** RESTART ***") continue;
      EXPECT_EQ(lines[at].size(), k.width) << lines[at];
      EXPECT_EQ(std::stol(lines[at].substr(0, 5)), expectedIt) << lines[at];
      ++expectedIt;
    }
    // The loop must have stopped at the analysis heading and not at the end of the file.
    EXPECT_LT(at, lines.size());
    const KevroLayout l = kevroLayout(c.M, c.ME, c.N, c.NINT, c.NBIN, c.NONMON);
    // expectedIt is one past the last line read: after 12 table lines it is 13.
    EXPECT_EQ(expectedIt - 1, c.IW[l.IT - 1]);
  }
}

}  // namespace
}  // namespace kevrog::test
