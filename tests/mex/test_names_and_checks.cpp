// Argument names, digits, the count test, the intake test and the shape check, with every message and
// displayed line compared whole, padding included.
#include <cstring>
#include <limits>

#include "common/saturating.h"
#include "tests/mex/gateway_fixture.h"

namespace kevrog::mextest {
namespace {

using mex::zcheck;

class NamesTest : public GatewayTest {};

TEST_F(NamesTest, ArgumentListHoldsTheGatewayAndItsNames) {
  EXPECT_EQ(kArgumentNames.size(), 137u);
  // The field is 30 characters: one leading character, the five of the gateway's name and 24
  // blanks.
  EXPECT_EQ(std::string(mex::arglist.name, 30), "6kevro" + std::string(24, ' '));
  // The names take 137 characters and 1911 blanks fill the rest of the 2048, so a search through
  // the list meets blanks and not leftovers of an earlier list.
  EXPECT_EQ(std::string(mex::arglist.names, 2048), std::string(kArgumentNames) + std::string(1911, ' '));
}

TEST_F(NamesTest, LeadingRunStopsAtBlankOrControlCharacter) {
  // A blank or a tab ends the run, and a leading blank gives 0. The bytes \xe9 and \x7f count as
  // ordinary characters; \xe9 is negative where char is signed, so a signed comparison with the
  // blank would end the run too early. The last literal is split because the b would otherwise be
  // read as part of the hexadecimal escape.
  const struct {
    std::string text;
    Integer length;
  } cases[] = {
      {"kevro     ", 5},
      {"", 0},
      {" kevro", 0},
      {"ab\tc", 2},
      {"abc", 3},
      {"\xe9t\xe9 x", 3},
      {"a\x7f"
       "b",
       3},
  };
  for (const auto& c : cases) {
    // Starting from -1 shows that a count of 0 was really stored.
    Integer count = -1;
    mex::zstrln(c.text, count);
    EXPECT_EQ(count, c.length) << c.text;
  }
}

TEST_F(NamesTest, DigitsLeftJustifiedAndWarnedWhenTooLong) {
  // When the digits do not fit, the leading ones are kept and the count still tells the full
  // number: 1234567 in six places gives "123456" and 7. A caller must therefore not use the count
  // as the length of the text without limiting it. Exactly filling the buffer, as 10 in two places
  // does, gives no warning.
  const struct {
    Integer value;
    Integer length;
    std::string text;
    Integer count;
    bool warned;
  } cases[] = {
      {0, 6, "0     ", 1, false}, {7, 6, "7     ", 1, false},      {30, 6, "30    ", 2, false},
      {10, 2, "10", 2, false},    {999999, 6, "999999", 6, false}, {1234567, 6, "123456", 7, true},
      {30, 1, "3", 2, true},
  };
  for (const auto& c : cases) {
    // Without this, the warning of one case would still be on the console when the next is
    // compared.
    mexhost::clearConsole();
    std::string text(static_cast<std::size_t>(c.length), '#');
    Integer count = 0;
    mex::zitoc(c.value, text.data(), c.length, count);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_EQ(count, c.count) << c.value;
    const std::vector<std::string> warning{"(ZITOC) WARNING : INTEGER LONGER THAN STRING", " "};
    EXPECT_EQ(mexhost::console(), c.warned ? warning : std::vector<std::string>{}) << c.value;
  }
}

// Returns the name that place_blame writes for argument k, without the padding after it. The count
// it reports may exceed the buffer, so the text is cut at the smaller of the two, while L receives
// the count as reported.
std::string blame(Integer k, Integer length = 15, const std::string& fname = kFname, Integer* L = nullptr) {
  std::string S(static_cast<std::size_t>(length), '#');
  Integer count = 0;
  mex::place_blame(k, S.data(), length, count, fname);
  if (L != nullptr) *L = count;
  return S.substr(0, static_cast<std::size_t>(std::min(count, length)));
}

TEST_F(NamesTest, EveryArgumentIsNamedWithTheBlanksOfItsListEntry) {
  // The two null entries stand for arguments 18 and 28, whose names carry eight leading blanks.
  // The loop handles those numbers before it reads the table, so no null pointer is turned into a
  // string.
  const char* names[30] = {"m",     "me",    "n",      "nint",   "nbin",   "x",      "f",    "g",
                           "df",    "dg",    "u",      "xl",     "xu",     "b",      "acc",  "accqp",
                           "maxit", nullptr, "maxund", "resopt", "nonmon", "iprint", "mode", "ifail",
                           "rw",    "lrw",   "iw",     nullptr,  "lw",     "llw"};
  for (Integer k = 1; k <= 30; ++k) {
    const std::string expected = k == 18 ? "        maxpen" : k == 28 ? "        liw" : names[k - 1];
    EXPECT_EQ(blame(k), expected) << k;
  }
}

TEST_F(NamesTest, DigitsWhenTheNameIsMissingOrTheGatewayDiffers) {
  // The list holds 30 names, so 31 and 0 lie just outside it on either side and fall back to the
  // argument's number in digits.
  EXPECT_EQ(blame(31), "31");
  EXPECT_EQ(blame(0), "0");
  // The gateway's name has to match as a whole: one more letter or a leading blank is enough to
  // give the number instead of the name.
  EXPECT_EQ(blame(6, 15, "kevrox"), "6");
  EXPECT_EQ(blame(6, 15, " kevro"), "6");
  EXPECT_EQ(blame(6, 15, "kevro"), "x");
  // The stored name's length comes from its first character; one claiming more than the field holds
  // is read no further than the field, whose blanks then pad the name (read on into the names that
  // follow, it would no longer match).
  mex::arglist.name[0] = static_cast<char>(255);
  EXPECT_EQ(blame(6), "x");
}

TEST_F(NamesTest, NameLongerThanTheBufferIsCutButKeepsItsLength) {
  Integer L = 0;
  // The stored name is eight blanks and "maxpen", 14 characters. Three places hold blanks alone,
  // yet L still reports 14.
  EXPECT_EQ(blame(18, 3, kFname, &L), "   ");
  EXPECT_EQ(L, 14);
}

TEST_F(NamesTest, LastNameEndsAtTheFieldWhenNoBlankFollows) {
  // "p," and 2046 letters fill the 2048 characters of the field exactly. No comma or blank follows
  // the second name, so the field's end has to stop the search. The reported length is the full
  // 2046, although the buffer takes 15.
  std::string full(2046, 'a');
  full = "p," + full;
  mex::writeArgList("kevro", full);
  Integer L = 0;
  blame(2, 15, kFname, &L);
  EXPECT_EQ(L, 2046);
  EXPECT_EQ(blame(3), "3");
}

TEST_F(NamesTest, CountTestReportsArgumentsBeforeResults) {
  // The count must match exactly, so 14 results are refused just as 12 are. When both counts are
  // wrong, the message is about the arguments.
  const struct {
    int nlhs;
    int nrhs;
    const char* message;
  } cases[] = {
      {13, 30, nullptr},
      {13, 29, "kevro requires 30 RHS arguments"},
      {12, 30, "kevro requires 13 LHS arguments"},
      {12, 29, "kevro requires 30 RHS arguments"},
      {0, 0, "kevro requires 30 RHS arguments"},
      {14, 30, "kevro requires 13 LHS arguments"},
  };
  for (const auto& c : cases) {
    mexhost::clearConsole();
    const auto outcome = mexhost::runCall([&] { mex::ztest(kFname, c.nlhs, c.nrhs, 13, 30); });
    if (c.message == nullptr) {
      EXPECT_FALSE(outcome.raised);
      continue;
    }
    EXPECT_TRUE(outcome.gatewayError());
    EXPECT_EQ(outcome.message, pad72(c.message)) << c.nlhs << " " << c.nrhs;
    // This error travels in the message alone; unlike the intake and shape errors, it puts no
    // header on the console.
    EXPECT_TRUE(mexhost::console().empty());
  }
}

class IntakeTest : public GatewayTest {};

TEST_F(IntakeTest, MarksCharacterAndNonDoubleArraysAndRecordsShapes) {
  using mexhost::ClassId;
  Intake in({mexhost::makeDouble(2, 3), mexhost::makeText("abc"), mexhost::makeText(""),
             mexhost::makeSparse(2, 2), mexhost::makeNumeric(ClassId::single, 1, 1), mexhost::makeCell(0, 0),
             mexhost::makeStruct(1, 1), mexhost::makeNumeric(ClassId::logical, 1, 2),
             mexhost::makeNumeric(ClassId::uint64, 4, 1), mexhost::makeComplex(1, 1, {1}, {2})});
  const auto outcome = in.run();
  ASSERT_FALSE(outcome.raised) << outcome.message;
  // The first and last arrays, a real and a complex full double, are the ones left unmarked.
  // Sparse, single, logical and integer arrays are marked like text. The empty text and the 0 by 0
  // cell are marked as well and do not count as undefined, which is why the run must not raise.
  const std::vector<Integer> marked{0, 1, 1, 1, 1, 1, 1, 1, 1, 0};
  const std::vector<Integer> rows{2, 1, 0, 2, 1, 0, 1, 1, 4, 1}, cols{3, 3, 0, 2, 1, 0, 1, 2, 1, 1};
  for (std::size_t i = 0; i < in.handles.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(in.RR[i] == mex::kCharacterMarker, marked[i] == 1);
    EXPECT_EQ(in.X[i], rows[i]);
    EXPECT_EQ(in.Y[i], cols[i]);
    // The element count is the product of the recorded shape, also for marked arrays: the 4 by 1
    // uint64 array gives 4 and the empty text 0.
    EXPECT_EQ(in.DR[i], rows[i] * cols[i]);
    if (marked[i] == 1) {
      // A marked argument has the marker in its real entry and 0 in its imaginary one, so the real
      // entry is the one to test.
      EXPECT_EQ(in.IR[i], 0);
    }
  }
  EXPECT_EQ(in.RR[0],
            static_cast<Integer>(reinterpret_cast<std::uintptr_t>(platform::mxGetPr(in.handles[0]))));
  EXPECT_EQ(in.IR[0], 0);
  EXPECT_EQ(in.IR[9],
            static_cast<Integer>(reinterpret_cast<std::uintptr_t>(platform::mxGetPi(in.handles[9]))));
  EXPECT_NE(in.IR[9], 0);
}

TEST_F(IntakeTest, FirstUndefinedArgumentIsNamedAfterTheHeader) {
  const struct {
    Integer position;
    const char* message;
  } cases[] = {
      {6, "RHS argument (x) is undefined"},
      {18, "RHS argument (        maxpen) is undefined"},
      {28, "RHS argument (        liw) is undefined"},
      {1, "RHS argument (m) is undefined"},
  };
  for (const auto& c : cases) {
    mexhost::reset();
    mex::writeArgList("kevro", kArgumentNames);
    std::vector<const Array*> arrays;
    for (Integer k = 1; k <= 30; ++k) {
      // A later empty array is not reported; an empty character array is no undefined argument.
      arrays.push_back(k == c.position || k == 30 ? mexhost::makeEmpty()
                       : k == 2                   ? mexhost::makeText("")
                                                  : mexhost::makeScalar(1.0));
    }
    Intake in(arrays);
    const auto outcome = in.run();
    EXPECT_TRUE(outcome.gatewayError());
    EXPECT_EQ(outcome.message, pad72(c.message));
    EXPECT_EQ(mexhost::console(), reportLines());
    // Console output goes through the host as a disp command, with the whole padded header between
    // its quotes.
    EXPECT_EQ(mexhost::commands().front(), "disp '" + kHeader + "'");
    // The error comes before any data address is taken.
    EXPECT_EQ(mexhost::requestCount("mxGetPr"), 0u);
  }
}

TEST_F(IntakeTest, ResultsAreNumberedAndANamelessGatewayShowsNoHeader) {
  // The third array has 3 rows but no columns: one zero dimension is enough to make a double array
  // undefined.
  Intake results({mexhost::makeScalar(1), mexhost::makeScalar(1), mexhost::makeDouble(3, 0)});
  auto outcome = results.run(1);
  EXPECT_EQ(outcome.message, pad72("LHS argument (3) is undefined"));
  EXPECT_EQ(mexhost::console(), reportLines());

  mexhost::clearConsole();
  outcome = mexhost::runCall([&] {
    // A blank gateway name suppresses the header and nothing else; the error is raised as before.
    // The 0 after the name selects the RHS wording, where the run above passed 1 and got LHS.
    mex::zsize("   ", 0, results.handles.data(), results.RR.data(), results.IR.data(), results.X.data(),
               results.Y.data(), results.DR.data(), results.N());
  });
  EXPECT_EQ(outcome.message, pad72("RHS argument (3) is undefined"));
  EXPECT_TRUE(mexhost::console().empty());
}

class ShapeTest : public GatewayTest {};

// One row of the shape table: a1 by a2 is the shape supplied and e1 by e2 the shape expected.
struct ShapeCase {
  const char* what;
  Integer k;  // argument number, for the name
  Integer a1, a2, e1, e2;
  bool accepted;
  Integer xr, yr, dr;               // tables after acceptance
  // In the order supplied first, expected first, supplied second, expected second. Two values mean
  // that the lines for the second dimension are not shown.
  std::vector<Integer> lineValues;  // dimension lines after rejection
};

// Builds one expected line with the number right-justified in ten places. The value 4 gets nine
// blanks before it; 2^62 has 19 digits and becomes ten asterisks. The min keeps the unsigned
// subtraction from wrapping when the number is longer than the field.
std::string dimensionLine(const char* text, Integer value) {
  const std::string number = std::to_string(value);
  return pad72(text + std::string(10 - std::min<std::size_t>(number.size(), 10), ' ') +
               (number.size() > 10 ? std::string(10, '*') : number));
}

TEST_F(ShapeTest, AcceptsOrRejectsWithTheDimensionLines) {
  constexpr Integer big = Integer{1} << 62;
  // A row is accepted for an expected column of the same length, and the tables then hold the
  // column shape: 1 by 3 for 3 by 1 is recorded as 3, 1, 3. A matrix gets no such exchange, so 2
  // by 3 for 3 by 2 is refused. With 0 rows expected, a single value still passes and is recorded
  // as 1 by 1. In these rows the second pair of lines appears where the supplied or the expected
  // second dimension is above 1.
  const ShapeCase cases[] = {
      {"column as expected", 6, 3, 1, 3, 1, true, 3, 1, 3, {}},
      {"longer column", 6, 4, 1, 3, 1, false, 0, 0, 0, {4, 3}},
      {"row for a column", 6, 1, 3, 3, 1, true, 3, 1, 3, {}},
      {"too long a row", 6, 1, 4, 3, 1, false, 0, 0, 0, {1, 3, 4, 1}},
      {"matrix too large", 14, 3, 3, 2, 2, false, 0, 0, 0, {3, 2, 3, 2}},
      {"transposed matrix", 10, 2, 3, 3, 2, false, 0, 0, 0, {2, 3, 3, 2}},
      {"column for a scalar", 1, 2, 1, 1, 1, false, 0, 0, 0, {2, 1}},
      {"single value, 0 rows expected", 11, 1, 1, 0, 1, true, 1, 1, 1, {}},
      {"two values, 0 rows expected", 11, 2, 1, 0, 1, false, 0, 0, 0, {2, 0}},
      {"row of two, 0 rows expected", 11, 1, 2, 0, 1, false, 0, 0, 0, {1, 0, 2, 1}},
      {"no rows expected, nothing supplied", 25, 0, 1, 0, 1, true, 0, 1, 0, {}},
      {"free columns", 25, 1, 1, 1, 0, true, 1, 1, 1, {}},
      {"free columns, wrong rows", 25, 2, 1, 1, 0, false, 0, 0, 0, {2, 1}},
      {"both free, one element", 25, 1, 1, 0, 0, true, 1, 1, 1, {}},
      {"both free, two elements", 25, 1, 2, 0, 0, false, 0, 0, 0, {1, 0, 2, 0}},
      {"expected count beyond the Integer range", 25, 1, 1, big, 4, false, 0, 0, 0, {1, big, 1, 4}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    mexhost::clearConsole();
    // The argument under test stands at position k, after k - 1 accepted scalars, so that its name
    // and the position of the failure show.
    const std::size_t n = static_cast<std::size_t>(c.k);
    std::vector<Integer> x(n, 1), y(n, 1), xr(n, 1), yr(n, 1), dr(n, 1);
    x.back() = c.a1;
    y.back() = c.a2;
    xr.back() = c.e1;
    yr.back() = c.e2;
    // For the last case the product is 2^62 times 4, or 2^64. Plain Integer multiplication would
    // overflow, which is undefined, and a wrapped result of 0 would look like an expected count of
    // nothing.
    dr.back() = (Saturating(c.e1) * c.e2).value();
    const auto outcome = mexhost::runCall(
        [&] { zcheck(kFname, 0, x.data(), y.data(), xr.data(), yr.data(), dr.data(), c.k); });
    if (c.accepted) {
      EXPECT_FALSE(outcome.raised) << outcome.message;
      // An accepted argument has its expected shape replaced by the one settled on, so the tables
      // passed in are results as well as input.
      EXPECT_EQ(xr.back(), c.xr);
      EXPECT_EQ(yr.back(), c.yr);
      EXPECT_EQ(dr.back(), c.dr);
      continue;
    }
    EXPECT_TRUE(outcome.gatewayError());
    std::string name = blame(c.k);
    EXPECT_EQ(outcome.message, pad72("RHS argument (" + name + ") has incorrect dimension"));
    std::vector<std::string> lines{dimensionLine("Supplied first dimension :", c.lineValues[0]),
                                   dimensionLine("Expected first dimension :", c.lineValues[1])};
    if (c.lineValues.size() == 4) {
      lines.push_back(dimensionLine("Supplied second dimension:", c.lineValues[2]));
      lines.push_back(dimensionLine("Expected second dimension:", c.lineValues[3]));
    }
    EXPECT_EQ(mexhost::console(), reportLines(lines));
  }
}

TEST_F(ShapeTest, WholeLinesOfARejectedColumn) {
  // x is argument 6, expected 3 by 1 and supplied 4 by 1.
  std::vector<Integer> x(6, 1), y(6, 1), xr(6, 1), yr(6, 1), dr(6, 1);
  x[5] = 4;
  xr[5] = 3;
  dr[5] = 3;
  const auto outcome =
      mexhost::runCall([&] { zcheck(kFname, 0, x.data(), y.data(), xr.data(), yr.data(), dr.data(), 6); });
  // The text is 40 characters long and 32 blanks bring it to 72.
  EXPECT_EQ(outcome.message, "RHS argument (x) has incorrect dimension" + std::string(32, ' '));
  // Label and number take 26 and 10 characters, so 36 blanks complete a line of 72.
  const std::vector<std::string> expected{kHeader, " ",
                                          "Supplied first dimension :         4" + std::string(36, ' '),
                                          "Expected first dimension :         3" + std::string(36, ' ')};
  EXPECT_EQ(mexhost::console(), expected);
  for (const std::string& command : mexhost::commands()) {
    if (command != "disp ' '") {
      // A line of 72 characters between "disp '" and the closing quote makes 6 + 72 + 1 = 79. The
      // separating blank line is sent as it is, without padding, and is left out here.
      EXPECT_EQ(command.size(), 79u) << command;
    }
  }
}

TEST_F(ShapeTest, OnlyTheFirstFailureIsReportedAndResultsAreNumbered) {
  // Arguments 2 and 3 both miss the expected 1 by 1, with 2 by 1 and 5 by 5. The check stops at
  // the second, and the four console lines are its header, the blank line and one pair for the
  // first dimension.
  std::vector<Integer> x{1, 2, 5}, y{1, 1, 5}, xr{1, 1, 1}, yr{1, 1, 1}, dr{1, 1, 1};
  const auto outcome =
      mexhost::runCall([&] { zcheck(kFname, 1, x.data(), y.data(), xr.data(), yr.data(), dr.data(), 3); });
  EXPECT_EQ(outcome.message, pad72("LHS argument (2) has incorrect dimension"));
  EXPECT_EQ(mexhost::console().size(), 4u);
}

}  // namespace
}  // namespace kevrog::mextest
