// The table of failure codes and messages, entry by entry, with each text as the engine must write it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bnb/messages.h"

namespace kevrog::bnb {
namespace {

struct Expected {
  Integer ifail;
  bool listDirected;
  MessageGate gate;
  std::string text;
  std::string text2;
};

TEST(HolvaMessages, EveryEntryHasItsCodeAndExactText) {
  const std::map<HolvaMessage, Expected> expected = {
      {HolvaMessage::lwTooSmall,
       {5, true, MessageGate::printing, "LOGICAL WORKING ARRAY IN HOLVA TOO SMALL, IS: ", " SHOULD BE: "}},
      {HolvaMessage::parameterError,
       {3, false, MessageGate::notQuiet,
        "(' X  PARAMETER ERROR. POSSIBLE CAUSES:',/,'       ERROR(S) IN: ACC, BR, SK, MAXNDS, IOUT OR',/,"
        "'       IPRINT ')",
        ""}},
      {HolvaMessage::firstCallControl,
       {3, false, MessageGate::notQuiet,
        "(' X  PARAMETER ERROR: THE FIRST CALL OF A SEARCH NEEDS CTRL 0 OR 1')", ""}},
      {HolvaMessage::dimensionChanged,
       {4, false, MessageGate::notQuiet, "(' X  DIMENSION ERROR: SIZE OF Y HAS CHANGED SINCE LAST CALL')",
        ""}},
      {HolvaMessage::iwTooShort,
       {5, false, MessageGate::notQuiet, "(' X  LENGTH OF ARRAY IW TOO SHORT. NEEDED AT LEAST: ',I10)", ""}},
      {HolvaMessage::rwTooShort,
       {5, false, MessageGate::notQuiet, "(' X  LENGTH OF ARRAY RW TOO SHORT. NEEDED AT LEAST: ',I10)", ""}},
      {HolvaMessage::markFatherSon,
       {100, true, MessageGate::printing, "ERROR IN MARK,       FATHER SON PROBLEM", ""}},
      {HolvaMessage::sonSlotUsed,
       {100, true, MessageGate::printing, "ERROR IN SELNODE, SON ALREADY CREATED. NODE:", " DIRECT:"}},
      {HolvaMessage::tgfreeStatus,
       {0, true, MessageGate::printing, "NODE ", " HAS NO PROPER FREE/MARKED STATUS:"}},
      {HolvaMessage::markfaMarked, {0, true, MessageGate::printing, "NODE ", " ALREADY MARKED"}},
      {HolvaMessage::isfreeStatus,
       {0, true, MessageGate::printing, "NODE ", " HAS NO PROPER MARKED/     FREE STATUS:"}},
      {HolvaMessage::exdirRoot, {0, true, MessageGate::printing, "ERROR IN EXDIR", ""}},
      {HolvaMessage::exdirNode, {0, true, MessageGate::printing, "ERROR IN EXDIR", ""}},
      {HolvaMessage::ctrlNegative, {0, true, MessageGate::printing, "ERROR IN CTRL", ""}},
      {HolvaMessage::directionSon,
       {3, true, MessageGate::printing, "ERROR IN SUBROUTINE                      SELNODE, DIRECT:", ""}},
      {HolvaMessage::directionBrother,
       {3, true, MessageGate::printing, "ERROR IN SUBROUTINE SELNODE, DIRECT:", ""}},
      {HolvaMessage::directionOther, {3, true, MessageGate::printing, "ERROR IN SELNODE, DIRECT:", ""}},
  };
  EXPECT_EQ(kHolvaMessages.size(), expected.size());
  for (const MessageEntry& entry : kHolvaMessages) {
    const auto it = expected.find(entry.id);
    ASSERT_NE(it, expected.end());
    const Expected& e = it->second;
    const std::string label = e.text;
    EXPECT_EQ(entry.ifail, e.ifail) << label;
    EXPECT_EQ(entry.listDirected, e.listDirected) << label;
    EXPECT_EQ(entry.gate, e.gate) << label;
    EXPECT_EQ(entry.alsoStdout, entry.id == HolvaMessage::directionOther) << label;
    EXPECT_EQ(entry.text, e.text) << label;
    EXPECT_EQ(entry.text2 == nullptr ? std::string() : std::string(entry.text2), e.text2) << label;
    EXPECT_EQ(&holvaMessage(entry.id), &entry);
  }
}

TEST(HolvaMessages, GatesFollowThePrintLevelAndTheUnit) {
  constexpr Integer kUnit = 45;
  struct Case {
    HolvaMessage id;
    Integer iprint;
    Integer iout;
    bool written;
  };
  const Case cases[] = {
      {HolvaMessage::dimensionChanged, 0, kUnit, false}, {HolvaMessage::dimensionChanged, 4, kUnit, false},
      {HolvaMessage::dimensionChanged, 1, kUnit, true},  {HolvaMessage::dimensionChanged, -3, kUnit, true},
      {HolvaMessage::dimensionChanged, 2, 0, false},     {HolvaMessage::lwTooSmall, 4, kUnit, true},
      {HolvaMessage::lwTooSmall, 0, kUnit, false},       {HolvaMessage::lwTooSmall, -1, kUnit, false},
  };
  for (const Case& c : cases) {
    openStringUnit(kUnit);
    openStringUnit(0);
    writeMessage(c.id, c.iprint, c.iout, {Integer{1}, Integer{2}});
    EXPECT_EQ(!stringUnitText(kUnit).empty(), c.written) << c.iprint << " " << c.iout;
    EXPECT_EQ(stringUnitText(0), "");
    closeUnit(0);
  }
}

}  // namespace
}  // namespace kevrog::bnb
