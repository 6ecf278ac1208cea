// Whole writes through record formats: records, new records, pending blanks, groups, reversion and the
// end of a write, against gfortran's records for the same formats and values.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/output.h"
#include "tests/common/reference_cases.h"

namespace kevrog {
namespace {

std::string render(const std::string& format, const FormatValues& values = {}) {
  return RecordFormat(format).render(values);
}

// Gives first, first + step and so on: sequence(-46, 4, 5) is -46, -42, -38, -34, -30. A count of
// zero or less gives an empty list.
FormatValues sequence(Integer first, Integer step, Integer n) {
  FormatValues values;
  for (Integer k = 0; k < n; ++k) values.emplace_back(first + step * k);
  return values;
}

// The format is only a pointer. The cases are returned from writeCases() by value, so it must
// point to a string literal, which outlives that function.
struct WriteCase {
  const char* format;
  FormatValues values;
};

// The same formats and values as reference_formats.f90 writes under these names.
std::map<std::string, WriteCase> writeCases() {
  // Eight values are all there are, so the lambdas below must not be asked for more than eight.
  const Real rv[] = {1.5, -2.25, 0.0, 1e100, -1e-300, 3.0, 7.0, 8.0};
  auto reals = [&](Integer n) {
    FormatValues values;
    appendValues(values, rv, n);
    return values;
  };
  // The integer comes first, so n reals make a line of n + 1 values: the case "table line of six"
  // calls this with 5.
  auto tableLine = [&](Integer n) {
    FormatValues values{Integer{12}};
    appendValues(values, rv, n);
    return values;
  };
  const char* vector = "('X =',/,1(9X,4D16.8))";
  // One pass takes 1 + 1 + 6 = 8 values. The ninth goes back to the last group, 6(2X,D8.2), and so
  // starts a new record without the I5 and D13.6 columns.
  const char* table = "(I5,1X,D13.6,6(2X,D8.2))";
  // The first I5 takes the 7, and the list follows ten to a record: 25 entries make records of 10,
  // 10 and 5. Exactly ten must not start another record.
  const char* inconsistency = "(/,8X,'*** ERROR (DZ): Constraint ',I5,' not consistent to ',/,(10X,10I5))";
  auto inconsistent = [&](Integer n) {
    FormatValues values{Integer{7}};
    const FormatValues list = sequence(-46, 4, n);
    values.insert(values.end(), list.begin(), list.end());
    return values;
  };
  // When values remain at the end of a format, writing goes on in a new record at the last group
  // at the outer level, with its count, or at the start if there is no group. With 'x',2(I3),'y'
  // the 'x' is therefore written once and the 'y' again in later full records. The nested case
  // takes 1 + 2 * 3 = 7 values in the first pass and 6 in the second, which accounts for its 13
  // values.
  return {
      {"vector of five", {vector, reals(5)}},
      {"vector of four", {vector, reals(4)}},
      {"vector of none", {vector, {}}},
      {"table line of six", {table, tableLine(5)}},
      {"table line of eight", {table, tableLine(7)}},
      {"table line of nine", {table, tableLine(8)}},
      {"inconsistency without list", {inconsistency, inconsistent(0)}},
      {"inconsistency of three", {inconsistency, inconsistent(3)}},
      {"inconsistency of ten", {inconsistency, inconsistent(10)}},
      {"inconsistency of twenty-five", {inconsistency, inconsistent(25)}},
      {"restart", {"(2X,/,/,'*** RESTART ***')", {}}},
      {"error with empty lines",
       {"(/,' *** ERROR 1: MORE THAN MAXIT ITERATIONS (',I5,')',/,/)", {Integer{100}}}},
      {"trailing blanks", {"('abc',5X)", {}}},
      {"blanks before a new record", {"('abc',2X,/,2X,'def')", {}}},
      {"three new records between texts", {"('a',3/,'b')", {}}},
      {"three new records alone", {"(3/)", {}}},
      {"reversion without a group", {"(I3,I3)", sequence(-46, 4, 5)}},
      {"reversion to a group with a count", {"('x',2(I3),'y')", sequence(-46, 4, 5)}},
      {"nested groups", {"(I3,2(I3,2(1X,I2)),'|')", sequence(1, 1, 13)}},
      {"logicals", {"('RESOPT = ',L5,L1)", {FormatValue::logical(kTrue), FormatValue::logical(kFalse)}}},
      {"texts", {"(A,'|',A5,'|',A2,'|')", {"text", "ab", "abcd"}}},
      {"general field given an integer", {"('FREE NODES: ',G16.2)", {Integer{42}}}},
      {"quotes in literals", {"('can''t',1X,\"say \"\"so\"\"\")", {}}},
  };
}

TEST(RecordFormat, WritesMatchGfortran) {
  const std::map<std::string, WriteCase> cases = writeCases();
  // Records which writes had a reference, so that the tables are compared in both directions. In
  // the last loop, operator[] creates a missing entry as false, which makes the expectation fail
  // for a write without a reference.
  std::map<std::string, bool> compared;
  for (const reference::RecordCase& reference : reference::kRecordCases) {
    const auto found = cases.find(reference.name);
    // This must be fatal, since the next statement reads through the iterator.
    ASSERT_NE(found, cases.end()) << "no write for the reference case " << reference.name;
    EXPECT_EQ(render(found->second.format, found->second.values), reference.expected) << reference.name;
    compared[reference.name] = true;
  }
  for (const auto& entry : cases) EXPECT_TRUE(compared[entry.first]) << "no reference for " << entry.first;
}

// The reports write vectors of any length through one group; the records must follow the values.
TEST(RecordFormat, VectorsThroughTheLastGroup) {
  // The first record is the title. Each later one is nine blanks and up to four fields of 16
  // columns, so n = 5 gives the title, a record of four and a record of one.
  const RecordFormat format("('      APPROXIMATION OF SOLUTION:       X     =',/,1(9X,4D16.8))");
  for (Integer n = 1; n <= 9; ++n) {
    FormatValues values;
    for (Integer k = 0; k < n; ++k) values.emplace_back(Real(k + 1));
    const std::string records = format.render(values);
    std::size_t lines = 0;
    std::size_t start = 0;
    std::size_t fields = 0;
    while (start < records.size()) {
      const std::size_t end = records.find('\n', start);
      // A missing line end has to stop the test here: npos + 1 is 0, and the loop would start
      // again from the first record without end.
      ASSERT_NE(end, std::string::npos);
      const std::string line = records.substr(start, end - start);
      if (lines > 0) {
        // Once this holds, the line has at least nine characters, so the unsigned subtractions
        // below cannot wrap.
        ASSERT_EQ(line.substr(0, 9), std::string(9, ' ')) << "n = " << n;
        ASSERT_EQ((line.size() - 9) % 16, 0u) << "n = " << n << ": " << line;
        const std::size_t here = (line.size() - 9) / 16;
        EXPECT_EQ(here, std::min<std::size_t>(4, n - fields)) << "n = " << n;
        fields += here;
      }
      ++lines;
      start = end + 1;
    }
    EXPECT_EQ(fields, static_cast<std::size_t>(n));
    // Dividing n + 3 by 4 rounds up: n = 4 gives 1 and n = 5 gives 2, to which the title adds one.
    EXPECT_EQ(lines, 1 + static_cast<std::size_t>((n + 3) / 4));
  }
}

// Each / ends the current record, and the end of the write ends one more. That is why "(/)" gives
// two empty records and "()" gives one. Between two texts the first / only finishes the line, so
// two of them leave a single empty record.
TEST(RecordFormat, NewRecordsAtTheEdges) {
  EXPECT_EQ(render("('a')"), "a\n");
  EXPECT_EQ(render("(/,'a')"), "\na\n");
  EXPECT_EQ(render("(//,'a')"), "\n\na\n");
  EXPECT_EQ(render("('a',/)"), "a\n\n");
  EXPECT_EQ(render("('a',2/)"), "a\n\n\n");
  EXPECT_EQ(render("('a',/,'b')"), "a\nb\n");
  EXPECT_EQ(render("('a',/,/,'b')"), "a\n\nb\n");
  EXPECT_EQ(render("(/)"), "\n\n");
  EXPECT_EQ(render("()"), "\n");
  // Two texts in a row without / form one line.
  EXPECT_EQ(render("('  IT       F',\"      KKT\")"), "  IT       F      KKT\n");
}

TEST(RecordFormat, WritingStopsAtTheFirstFieldWithoutValue) {
  EXPECT_EQ(render("('n = ',I3,' and m = ',I3)", {Integer{1}}), "n =   1 and m = \n");
  // The text between the two fields is still written, because writing stops only on reaching a
  // field that finds no value.
  EXPECT_EQ(render("(I3,' after')"), "\n");
  // The blanks of 4X wait for something to follow them and are dropped when nothing does. The
  // blank inside the literal is text and stays.
  EXPECT_EQ(render("('before ',4X,I3,' after')"), "before \n");
  // Values beyond a format without fields are not written, and the format is written once.
  EXPECT_EQ(render("('only text')", {Integer{1}, 2.0}), "only text\n");
  // The last group has no field, so going back to it could never use up the 2. The write has to
  // end here instead of repeating for ever.
  EXPECT_EQ(render("(I2,'|',(' text'))", {Integer{1}, Integer{2}}), " 1| text\n");
}

TEST(RecordFormat, RepeatCounts) {
  EXPECT_EQ(render("(3I2)", sequence(1, 1, 3)), " 1 2 3\n");
  EXPECT_EQ(render("(2(I1,'-'),3X,'|')", sequence(1, 1, 2)), "1-2-   |\n");
  // Each turn of the outer group runs the inner one twice before its colon, giving 12: and then
  // 34: within one record.
  EXPECT_EQ(render("(2(2(I1),':'))", sequence(1, 1, 4)), "12:34:\n");
  EXPECT_EQ(render("(2L2)", {FormatValue::logical(kTrue), FormatValue::logical(kFalse)}), " T F\n");
  // A negative value fills all nine columns, so nothing separates it from the field before.
  EXPECT_EQ(render("(2D9.2)", {1.0, -1.0}), " 0.10D+01-0.10D+01\n");
}

TEST(RecordFormat, SpellingOfTheFormat) {
  // Blanks between items, lower-case letters, no enclosing parentheses, and no comma beside a /.
  EXPECT_EQ(render(" ( 2x , i3 , d9.2 ) ", {Integer{5}, 1.0}), "    5 0.10D+01\n");
  EXPECT_EQ(render("'a', I2", {Integer{3}}), "a 3\n");
  EXPECT_EQ(render("('a'/'b')"), "a\nb\n");
  // X without a count stands for one blank.
  EXPECT_EQ(render("(X,'a')"), " a\n");
  // A group that stands alone with a count of its own stays a group.
  EXPECT_EQ(render("1(I2,'.')", sequence(1, 1, 3)), " 1.\n 2.\n 3.\n");
}

TEST(RecordFormat, LongArraysWriteEveryValue) {
  const Integer n = 100000;
  std::vector<Integer> numbers(static_cast<std::size_t>(n));
  // The remainder keeps each number within three digits, so it fits I5, and makes the last ten
  // values 990 to 999.
  for (Integer k = 0; k < n; ++k) numbers[static_cast<std::size_t>(k)] = k % 1000;
  FormatValues values;
  appendValues(values, numbers.data(), n);
  const std::string records = RecordFormat("(10X,10I5)").render(values);
  // Ten values make a record of 10 blanks, 50 columns and a line end, 61 characters, so 10000
  // records give 610000. With no inner group, each new record starts again at 10X.
  EXPECT_EQ(records.size(), static_cast<std::size_t>(n / 10 * (10 + 50 + 1)));
  EXPECT_EQ(records.substr(records.size() - 61),
            std::string(10, ' ') + "  990  991  992  993  994  995  996  997  998  999\n");
}

// A count of zero or below must append nothing and leave the null pointer unread.
TEST(RecordFormat, AppendValuesOfNoElements) {
  FormatValues values{Integer{1}};
  appendValues(values, static_cast<const Real*>(nullptr), 0);
  appendValues(values, static_cast<const Integer*>(nullptr), -3);
  EXPECT_EQ(values.size(), 1u);
}

TEST(RecordFormat, TextValuesOwnTheirCharacters) {
  FormatValues values;
  // Each string here is a temporary that is gone when its statement ends. A value that kept only a
  // pointer to it would be dangling by the time of the rendering.
  for (int k = 0; k < 3; ++k) values.emplace_back(std::string("temporary text number ") + std::to_string(k));
  EXPECT_EQ(render("(3(A,';'))", values),
            "temporary text number 0;temporary text number 1;temporary text number 2;\n");
}

// An unsigned char counts as a number, so 10 is written as digits and not as a character. A null
// text pointer is accepted as a text and writes nothing, as the '|' followed directly by the L2
// field shows.
TEST(FormatValues, EveryIntegerTypeIsAnInteger) {
  const FormatValues values{7,
                            Integer{-8},
                            std::size_t{9},
                            static_cast<unsigned char>(10),
                            1.5,
                            "text",
                            static_cast<const char*>(nullptr),
                            FormatValue::logical(kTrue)};
  const FormatValue::Kind kinds[] = {FormatValue::Kind::integer, FormatValue::Kind::integer,
                                     FormatValue::Kind::integer, FormatValue::Kind::integer,
                                     FormatValue::Kind::real,    FormatValue::Kind::text,
                                     FormatValue::Kind::text,    FormatValue::Kind::logical};
  // Fatal, so that the loop never reads past the end of kinds.
  ASSERT_EQ(values.size(), std::size(kinds));
  for (std::size_t k = 0; k < values.size(); ++k) EXPECT_EQ(values[k].kind(), kinds[k]) << k;
  EXPECT_EQ(render("(4I3,F4.1,A,'|',A,L2)", values), "  7 -8  9 10 1.5text| T\n");
}

// A text that is not a format is a slip in the code, found by the test that prepares every format of the
// library; at run time such a format writes nothing and names its reason.
TEST(RecordFormat, InvalidFormatsWriteNothingAndSayWhy) {
  // Among the refused spellings are unbalanced parentheses, missing or zero widths, an unknown
  // letter, empty places beside commas, a zero repeat count, a count before a text and a width
  // that is too large.
  const char* invalid[] = {
      "(I5",       "I5)",   "('unterminated)", "(I)",   "(D16)", "(D16.)",  "(G8.0)",    "(E9.0)",
      "(L0)",      "(Q5)",  "(I5,,I5)",        "(,I5)", "(I5,)", "(0(I5))", "(2'text')", "(I1000000)",
      "(D16.8.2)", "(D16.",
  };
  for (const char* text : invalid) {
    const RecordFormat format(text);
    EXPECT_FALSE(format.valid()) << text;
    EXPECT_NE(format.problem().find("column"), std::string::npos) << text << ": " << format.problem();
    // Values are passed along to show that even the part before the mistake is not written.
    EXPECT_EQ(format.render({Integer{1}, 2.0}), "") << text;
    EXPECT_EQ(format.text(), text);
  }
  const RecordFormat good("(I5)");
  EXPECT_TRUE(good.valid());
  EXPECT_EQ(good.problem(), "");
}

// Formats are fixed in the code, so the limits are a guard: a text that would recurse without end or
// write without bound is refused when it is parsed, before anything is written.
TEST(RecordFormat, DeepNestingAndRunawayRepeatsAreRefused) {
  const std::string deep = std::string(30000, '(') + "I5" + std::string(30000, ')');
  struct Case {
    std::string text;
    bool valid;
    const char* reason;
  };
  // Sixteen levels of parentheses pass and seventeen do not. Repeat counts are judged by their
  // product through the nesting: 1000 * 1000 new records are accepted, but a third factor of 1000
  // makes a billion and is refused, though each count is acceptable alone.
  const Case cases[] = {
      {deep, false, "nested"},
      {std::string(16, '(') + "'x'" + std::string(16, ')'), true, ""},
      {std::string(17, '(') + "'x'" + std::string(17, ')'), false, "nested"},
      {"(100000(100000(100000('x'))))", false, "too large"},
      {"(100000(100000X),'end')", false, "too large"},
      {"(1000(1000(1000/)))", false, "too large"},
      {"(2(3(I5)))", true, ""},
      {"(1000(1000/))", true, ""},  // a million records: large, but bounded
  };
  for (const Case& c : cases) {
    const RecordFormat format(c.text);
    // The label is cut because the deepest format is 60002 characters long.
    const std::string label = c.text.substr(0, 40);
    EXPECT_EQ(format.valid(), c.valid) << label;
    // For the valid cases the reason is empty, and an empty text is found in any string, so there
    // only the check of valid() above decides.
    EXPECT_NE(format.problem().find(c.reason), std::string::npos) << label << ": " << format.problem();
  }
  // Nested groups that pass repeat their items as written.
  EXPECT_EQ(RecordFormat("(2(3(I2)))")
                .render({Integer{1}, Integer{2}, Integer{3}, Integer{4}, Integer{5}, Integer{6}}),
            " 1 2 3 4 5 6\n");
  EXPECT_EQ(RecordFormat(std::string(16, '(') + "'x'" + std::string(16, ')')).render({}), "x\n");
}

}  // namespace
}  // namespace kevrog
