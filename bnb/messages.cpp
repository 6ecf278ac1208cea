#include "bnb/messages.h"

#include <cstdlib>

namespace kevrog::bnb {

namespace {
constexpr bool kList = true;
constexpr bool kFormat = false;
}  // namespace

const std::array<MessageEntry, 17> kHolvaMessages = {{
    {HolvaMessage::lwTooSmall, 5, kList, MessageGate::printing, false,
     "LOGICAL WORKING ARRAY IN HOLVA TOO SMALL, IS: ", " SHOULD BE: "},
    {HolvaMessage::parameterError, 3, kFormat, MessageGate::notQuiet, false,
     "(' X  PARAMETER ERROR. POSSIBLE CAUSES:',/,"
     "'       ERROR(S) IN: ACC, BR, SK, MAXNDS, IOUT OR',/,'       IPRINT ')",
     nullptr},
    {HolvaMessage::firstCallControl, 3, kFormat, MessageGate::notQuiet, false,
     "(' X  PARAMETER ERROR: THE FIRST CALL OF A SEARCH NEEDS CTRL 0 OR 1')", nullptr},
    {HolvaMessage::dimensionChanged, 4, kFormat, MessageGate::notQuiet, false,
     "(' X  DIMENSION ERROR: SIZE OF Y HAS CHANGED SINCE LAST CALL')", nullptr},
    {HolvaMessage::iwTooShort, 5, kFormat, MessageGate::notQuiet, false,
     "(' X  LENGTH OF ARRAY IW TOO SHORT. NEEDED AT LEAST: ',I10)", nullptr},
    {HolvaMessage::rwTooShort, 5, kFormat, MessageGate::notQuiet, false,
     "(' X  LENGTH OF ARRAY RW TOO SHORT. NEEDED AT LEAST: ',I10)", nullptr},
    {HolvaMessage::markFatherSon, 100, kList, MessageGate::printing, false,
     "ERROR IN MARK,       FATHER SON PROBLEM", nullptr},
    {HolvaMessage::sonSlotUsed, 100, kList, MessageGate::printing, false,
     "ERROR IN SELNODE, SON ALREADY CREATED. NODE:", " DIRECT:"},
    {HolvaMessage::tgfreeStatus, 0, kList, MessageGate::printing, false, "NODE ",
     " HAS NO PROPER FREE/MARKED STATUS:"},
    {HolvaMessage::markfaMarked, 0, kList, MessageGate::printing, false, "NODE ", " ALREADY MARKED"},
    {HolvaMessage::isfreeStatus, 0, kList, MessageGate::printing, false, "NODE ",
     " HAS NO PROPER MARKED/     FREE STATUS:"},
    {HolvaMessage::exdirRoot, 0, kList, MessageGate::printing, false, "ERROR IN EXDIR", nullptr},
    {HolvaMessage::exdirNode, 0, kList, MessageGate::printing, false, "ERROR IN EXDIR", nullptr},
    {HolvaMessage::ctrlNegative, 0, kList, MessageGate::printing, false, "ERROR IN CTRL", nullptr},
    {HolvaMessage::directionSon, 3, kList, MessageGate::printing, false,
     "ERROR IN SUBROUTINE                      SELNODE, DIRECT:", nullptr},
    {HolvaMessage::directionBrother, 3, kList, MessageGate::printing, false,
     "ERROR IN SUBROUTINE SELNODE, DIRECT:", nullptr},
    {HolvaMessage::directionOther, 3, kList, MessageGate::printing, true,
     "ERROR IN SELNODE, DIRECT:", nullptr},
}};

const MessageEntry& holvaMessage(HolvaMessage id) {
  for (const MessageEntry& entry : kHolvaMessages) {
    if (entry.id == id) return entry;
  }
  std::abort();  // every message has its entry; a missing one is a programming error
}

void writeMessage(HolvaMessage id, Integer iprint, Integer iout, const FormatValues& values) {
  const MessageEntry& entry = holvaMessage(id);
  const bool open = entry.gate == MessageGate::printing ? iprint > 0 : iprint != 0 && iprint != 4;
  if (!open) return;
  if (!entry.listDirected) {
    if (iout >= 1) writeFormatted(iout, RecordFormat(entry.text), values);
    return;
  }
  FormatValues items{entry.text};
  for (std::size_t k = 0; k < values.size(); ++k) {
    items.push_back(values[k]);
    if (k == 0 && entry.text2 != nullptr) items.emplace_back(entry.text2);
  }
  if (values.empty() && entry.text2 != nullptr) items.emplace_back(entry.text2);
  if (iout >= 1) writeListDirected(iout, items);
  if (entry.alsoStdout) writeListDirectedToStdout(items);
}

}  // namespace kevrog::bnb
