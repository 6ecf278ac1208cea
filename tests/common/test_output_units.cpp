// Output units: files rewritten from their start, string units for tests, closing, and writes to units
// that are not open.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "common/output.h"

namespace kevrog {
namespace {

// Takes numbered output units through opening, writing, switching and closing, and inspects what
// reached the file or string behind them. A test opens a unit, writes formatted or list-directed
// records to it, then compares fileText() or stringUnitText() with the whole expected text. The
// units are reached by number through free functions and so outlive a fixture object, which is why
// the fixture closes them after each test.
std::string fileText(const std::string& path) {
  // Binary mode returns the bytes as stored, without translating line ends. A file that cannot be
  // opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class OutputUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so tests of this fixture do not write over each
    // other's files.
    path_ = ::testing::TempDir() + "kevrog_output_units_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
  }
  // Closing comes before removal because some platforms refuse to delete an open file. Tests that
  // never opened a unit or made the file pass through here too; the result of remove() is ignored.
  void TearDown() override {
    closeUnit(kUnit);
    closeUnit(kOther);
    std::remove(path_.c_str());
  }

  static constexpr Integer kUnit = 61;
  static constexpr Integer kOther = 7;
  std::string path_;
};

TEST_F(OutputUnits, FileUnitIsRewrittenFromItsStart) {
  { std::ofstream(path_) << "an older report that must disappear\n"; }
  ASSERT_TRUE(openFileUnit(kUnit, path_));
  EXPECT_TRUE(isUnitOpen(kUnit));
  // I3 sets 1 in three columns, so the literal's own blank and two more stand before the digit.
  writeFormatted(kUnit, RecordFormat("('first ',I3)"), {Integer{1}});
  writeListDirected(kUnit, {"second", Integer{2}});
  // Each write reaches the file whole, before the unit is closed.
  EXPECT_EQ(fileText(path_), "first   1\n second 2\n");
  closeUnit(kUnit);
  EXPECT_FALSE(isUnitOpen(kUnit));
  EXPECT_EQ(fileText(path_), "first   1\n second 2\n");

  // Opening the same path again discards the two earlier lines; "again" is expected alone, not
  // appended.
  ASSERT_TRUE(openFileUnit(kUnit, path_));
  writeFormatted(kUnit, RecordFormat("('again')"));
  closeUnit(kUnit);
  EXPECT_EQ(fileText(path_), "again\n");
}

TEST_F(OutputUnits, UnitThatIsNotOpenWritesNothing) {
  EXPECT_FALSE(isUnitOpen(kUnit));
  writeFormatted(kUnit, RecordFormat("('lost')"));
  writeListDirected(kUnit, {"lost"});
  EXPECT_FALSE(isUnitOpen(kUnit));
  EXPECT_EQ(stringUnitText(kUnit), "");
  closeUnit(kUnit);  // closing a unit that is not open does nothing
  EXPECT_FALSE(isUnitOpen(kUnit));
}

TEST_F(OutputUnits, StringUnitCapturesEveryWrite) {
  openStringUnit(kUnit);
  EXPECT_TRUE(isUnitOpen(kUnit));
  // The leading / ends a still empty record, hence the line end before the eight blanks.
  writeFormatted(kUnit, RecordFormat("(/,8X,'*** ERROR (DZ): MNN too small!')"));
  writeListDirected(kUnit, {"IFAIL(MIQP)=", Integer{3}});
  EXPECT_EQ(stringUnitText(kUnit), "\n        *** ERROR (DZ): MNN too small!\n IFAIL(MIQP)= 3\n");
  // Another unit neither sees these lines nor adds to them.
  openStringUnit(kOther);
  writeFormatted(kOther, RecordFormat("('other')"));
  EXPECT_EQ(stringUnitText(kOther), "other\n");
  EXPECT_EQ(stringUnitText(kUnit), "\n        *** ERROR (DZ): MNN too small!\n IFAIL(MIQP)= 3\n");
}

TEST_F(OutputUnits, CloseThenWrite) {
  openStringUnit(kUnit);
  writeFormatted(kUnit, RecordFormat("('kept')"));
  closeUnit(kUnit);
  EXPECT_FALSE(isUnitOpen(kUnit));
  writeFormatted(kUnit, RecordFormat("('after the close')"));
  writeListDirected(kUnit, {"after the close"});
  // What was written before the close can still be read, until the unit is opened again.
  EXPECT_EQ(stringUnitText(kUnit), "kept\n");
  openStringUnit(kUnit);
  EXPECT_EQ(stringUnitText(kUnit), "");
}

TEST_F(OutputUnits, ReopeningSwitchesTheTarget) {
  openStringUnit(kUnit);
  writeFormatted(kUnit, RecordFormat("('to the string')"));
  ASSERT_TRUE(openFileUnit(kUnit, path_));
  // Opening the unit as a file drops the text captured so far, unlike closing it, which keeps that
  // text readable.
  EXPECT_EQ(stringUnitText(kUnit), "");
  writeFormatted(kUnit, RecordFormat("('to the file')"));
  openStringUnit(kUnit);  // closes the file first
  EXPECT_EQ(fileText(path_), "to the file\n");
  writeFormatted(kUnit, RecordFormat("('to the string again')"));
  EXPECT_EQ(stringUnitText(kUnit), "to the string again\n");
  EXPECT_EQ(fileText(path_), "to the file\n");
}

TEST_F(OutputUnits, FileThatCannotBeOpenedLeavesTheUnitClosed) {
  openStringUnit(kUnit);
  writeFormatted(kUnit, RecordFormat("('before')"));
  // The folders in this path are expected to be missing, so opening fails. The string unit that
  // was open before is not restored: the unit ends up closed and its earlier text is gone.
  EXPECT_FALSE(openFileUnit(kUnit, ::testing::TempDir() + "no/such/folder/kevro_print.txt"));
  EXPECT_FALSE(isUnitOpen(kUnit));
  writeFormatted(kUnit, RecordFormat("('lost')"));
  EXPECT_EQ(stringUnitText(kUnit), "");
}

TEST_F(OutputUnits, StandardOutput) {
  ::testing::internal::CaptureStdout();
  writeListDirectedToStdout({"ERROR IN SELNODE, DIRECT:", Integer{5}});
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " ERROR IN SELNODE, DIRECT: 5\n");
}

// A host binds the standard output to its own console; a string, a sink, or nothing at all take the
// process's stream out of the way, and the first binding comes back on request.
TEST_F(OutputUnits, StandardOutputCanBeBoundElsewhereAndBack) {
  ::testing::internal::CaptureStdout();
  openStringUnit(kStandardOutput);
  writeListDirectedToStdout({"TO THE STRING"});
  writeFormatted(kStandardOutput, RecordFormat("('formatted too')"));
  EXPECT_EQ(stringUnitText(kStandardOutput), " TO THE STRING\nformatted too\n");

  std::string console;
  openSinkUnit(kStandardOutput, [&console](std::string_view records) { console += records; });
  writeListDirectedToStdout({"TO THE CONSOLE", Integer{3}});
  EXPECT_EQ(console, " TO THE CONSOLE 3\n");

  closeUnit(kStandardOutput);
  writeListDirectedToStdout({"NOWHERE"});
  EXPECT_FALSE(isUnitOpen(kStandardOutput));

  bindStandardOutputToProcess();
  writeListDirectedToStdout({"BACK"});
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " BACK\n");
  EXPECT_EQ(console, " TO THE CONSOLE 3\n");
}

TEST_F(OutputUnits, TheSilentUnitCannotBeOpened) {
  openStringUnit(kNoUnit);
  EXPECT_FALSE(openFileUnit(kNoUnit, path_));
  openSinkUnit(kNoUnit, [](std::string_view) { ADD_FAILURE() << "written"; });
  EXPECT_FALSE(isUnitOpen(kNoUnit));
  writeFormatted(kNoUnit, RecordFormat("('lost')"));
  writeListDirected(kNoUnit, {"lost"});
  EXPECT_EQ(stringUnitText(kNoUnit), "");
}

}  // namespace
}  // namespace kevrog
