// Every message of the engine as its reader sees it on the unit, with the failure code it comes with.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bnb/messages.h"

namespace kevrog::bnb {
namespace {

// Checks the engine's message table, its print gate and the step that turns a message into a
// failure code. Text goes to a string unit, an in-memory target that is opened, written, closed
// and then read back. The cases take three routes to it: writing a message directly, failing with
// one so that IFAIL may change too, and first asking which unit the print level and output unit
// allow. The tests share one unit number, so each has to open it anew before it writes.
constexpr Integer kUnit = 45;

// The text is read after the unit is closed, so it has to outlive the close. Opening first drops
// what an earlier case left, so the result holds this message alone.
std::string written(HolvaMessage id, const FormatValues& values) {
  openStringUnit(kUnit);
  writeMessage(kUnit, id, values);
  closeUnit(kUnit);
  return stringUnitText(kUnit);
}

TEST(HolvaMessages, EveryMessageReadsAsWrittenWithItsCode) {
  struct Case {
    HolvaMessage id;
    FormatValues values;
    Integer code;
    const char* lines;
  };
  // Values stand in the order in which the line prints them. The two array-length messages
  // right-justify their number in 11 columns, so 607 follows eight blanks and 3 follows ten; the
  // other numbers follow a single blank.
  const Case cases[] = {
      {HolvaMessage::lwTooSmall,
       {Integer{7}, Integer{11}},
       5,
       " LOGICAL WORKING ARRAY IN HOLVA TOO SMALL, IS: 7 SHOULD BE: 11\n"},
      {HolvaMessage::parameterError,
       {},
       3,
       " X  PARAMETER ERROR. POSSIBLE CAUSES:\n       ERROR(S) IN: ACC, BR, SK, MAXNDS, IOUT OR\n       "
       "IPRINT \n"},
      {HolvaMessage::firstCallControl,
       {},
       3,
       " X  PARAMETER ERROR: THE FIRST CALL OF A SEARCH NEEDS CTRL 0 OR 1\n"},
      {HolvaMessage::dimensionChanged, {}, 4, " X  DIMENSION ERROR: SIZE OF Y HAS CHANGED SINCE LAST CALL\n"},
      {HolvaMessage::iwTooShort,
       {Integer{607}},
       5,
       " X  LENGTH OF ARRAY IW TOO SHORT. NEEDED AT LEAST:        607\n"},
      {HolvaMessage::rwTooShort,
       {Integer{3}},
       5,
       " X  LENGTH OF ARRAY RW TOO SHORT. NEEDED AT LEAST:          3\n"},
      {HolvaMessage::markFatherSon, {}, 100, " ERROR IN MARK,       FATHER SON PROBLEM\n"},
      {HolvaMessage::sonSlotUsed,
       {Integer{4}, Integer{1}},
       100,
       " ERROR IN SELNODE, SON ALREADY CREATED. NODE: 4 DIRECT: 1\n"},
      {HolvaMessage::tgfreeStatus,
       {Integer{5}, Integer{0}},
       kNoCode,
       " NODE 5 HAS NO PROPER FREE/MARKED STATUS: 0\n"},
      {HolvaMessage::markfaMarked, {Integer{5}}, kNoCode, " NODE 5 ALREADY MARKED\n"},
      {HolvaMessage::isfreeStatus,
       {Integer{5}, Integer{7}},
       kNoCode,
       " NODE 5 HAS NO PROPER MARKED/     FREE STATUS: 7\n"},
      {HolvaMessage::exdirRoot, {Integer{2}}, kNoCode, " ERROR IN EXDIR 2\n"},
      {HolvaMessage::exdirNode, {Integer{3}, Integer{-4}}, kNoCode, " ERROR IN EXDIR 3 -4\n"},
      {HolvaMessage::ctrlNegative, {Integer{-1}}, kNoCode, " ERROR IN CTRL -1\n"},
      {HolvaMessage::directionSon,
       {Integer{2}},
       3,
       " ERROR IN SUBROUTINE                      SELNODE, DIRECT: 2\n"},
      {HolvaMessage::directionBrother, {Integer{2}}, 3, " ERROR IN SUBROUTINE SELNODE, DIRECT: 2\n"},
      {HolvaMessage::directionOther, {Integer{2}}, 3, " ERROR IN SELNODE, DIRECT: 2\n"},
      {HolvaMessage::selectionBeforeEvaluation,
       {},
       3,
       " X  PARAMETER ERROR: THE NODE HANDED OUT NEEDS ITS EVALUATION, CTRL 0 OR 1\n"},
      {HolvaMessage::evaluationOutOfTurn,
       {},
       3,
       " X  PARAMETER ERROR: THE NODE EVALUATED LAST NEEDS A CALL WITH CTRL 2 OR MORE\n"},
      {HolvaMessage::callAfterTheEnd,
       {},
       3,
       " X  PARAMETER ERROR: THE SEARCH HAS ENDED; A NEW ONE STARTS WITH IW(1) = 0\n"},
      {HolvaMessage::treeNotAsReturned,
       {},
       100,
       " X  TREE ERROR: THE WORK ARRAYS DO NOT HOLD WHAT THE LAST CALL RETURNED\n"},
  };
  std::set<HolvaMessage> seen;
  for (const Case& c : cases) {
    EXPECT_EQ(written(c.id, c.values), c.lines);
    EXPECT_EQ(messageRow(c.id).code, c.code) << c.lines;
    seen.insert(c.id);
  }
  // The set holds distinct ids, so listing one message twice cannot hide another that has no case.
  // A new enumerator raises count and fails here until its reading is added to the table.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(HolvaMessage::count)) << "a message without its reading";
}

TEST(HolvaMessages, FailingTakesTheCodeFromTheRowAndWritesItsLine) {
  Integer IFAIL = 1;
  openStringUnit(kUnit);
  // IFAIL goes in as 1 and has to come out as 5, the same value that is returned, so a caller may
  // use either.
  EXPECT_EQ(failWith(IFAIL, kUnit, HolvaMessage::iwTooShort, {Integer{13}}), 5);
  EXPECT_EQ(IFAIL, 5);
  // A line without a code of its own leaves IFAIL alone.
  failWith(IFAIL, kUnit, HolvaMessage::markfaMarked, {Integer{2}});
  EXPECT_EQ(IFAIL, 5);
  closeUnit(kUnit);
  // The unit stayed open across both failures, so their lines follow one another in call order.
  EXPECT_EQ(stringUnitText(kUnit),
            " X  LENGTH OF ARRAY IW TOO SHORT. NEEDED AT LEAST:         13\n NODE 2 ALREADY MARKED\n");
}

// An id outside the enum can only come from a slip in the code; it finds a row without code or line.
TEST(HolvaMessages, AnIdOutsideTheTableWritesNothingAndSetsNoCode) {
  // Adding 5 lands beyond count itself, so the lookup has to check its range instead of indexing
  // with the id.
  const auto impossible = static_cast<HolvaMessage>(static_cast<int>(HolvaMessage::count) + 5);
  EXPECT_EQ(messageRow(impossible).code, kNoCode);
  // A value is passed on purpose: with no line to carry it, it must not be printed by itself
  // either.
  EXPECT_EQ(written(impossible, {Integer{1}}), "");
  Integer IFAIL = 1;
  failWith(IFAIL, kUnit, impossible);
  EXPECT_EQ(IFAIL, 1);
}

TEST(HolvaMessages, GatesFollowThePrintLevelAndTheUnit) {
  struct Case {
    HolvaMessage id;
    Integer iprint;
    Integer iout;
    bool written;
  };
  // The two messages have different gates. The dimension message appears at levels 1 and -3 but
  // not at 0 or 4, and the LW message appears at 4 but not at 0 or -1. A level of 2 does not help
  // when the output unit is 0.
  const Case cases[] = {
      {HolvaMessage::dimensionChanged, 0, kUnit, false}, {HolvaMessage::dimensionChanged, 4, kUnit, false},
      {HolvaMessage::dimensionChanged, 1, kUnit, true},  {HolvaMessage::dimensionChanged, -3, kUnit, true},
      {HolvaMessage::dimensionChanged, 2, 0, false},     {HolvaMessage::lwTooSmall, 4, kUnit, true},
      {HolvaMessage::lwTooSmall, 0, kUnit, false},       {HolvaMessage::lwTooSmall, -1, kUnit, false},
  };
  for (const Case& c : cases) {
    openStringUnit(kUnit);
    // Unit 0 is opened as well, so that a line sent there by mistake would be caught as text and
    // not lost.
    openStringUnit(0);
    // Both values are needed by the LW message only; the dimension message has no use for them.
    // The unit chosen by the gate goes straight into the write, so a closed gate has to yield a
    // unit on which nothing appears.
    writeMessage(messageUnit(c.id, c.iprint, c.iout), c.id, {Integer{1}, Integer{2}});
    EXPECT_EQ(!stringUnitText(kUnit).empty(), c.written) << c.iprint << " " << c.iout;
    EXPECT_EQ(stringUnitText(0), "");
    closeUnit(0);
  }
}

}  // namespace
}  // namespace kevrog::bnb
