// The rows of the engine's message table.
#include "bnb/messages.h"

#include "bnb/holva.h"

namespace kevrog::bnb {

namespace {

// Gate for rows that need a positive print level; at level 0 or below their text is not written,
// though a failure code in the row still stands.
constexpr HolvaLineExtra kPrinting{MessageGate::printing};
// Gate for argument and tree errors. It also opens for a negative IPRINT, so a call whose IPRINT
// is itself out of range can still be told so.
constexpr HolvaLineExtra kNotQuiet{MessageGate::notQuiet};

// The number in each row is the IFAIL value that goes with the message, and kNoCode marks a row
// that only reports. Callers pass one value per placeholder, in the order of the text: sonSlotUsed
// takes the node, then the side.
constexpr MessageRow<HolvaMessage, HolvaLineExtra> kRows[] = {
    {HolvaMessage::lwTooSmall, 5, listed("LOGICAL WORKING ARRAY IN HOLVA TOO SMALL, IS: {} SHOULD BE: {}"),
     kPrinting},
    {HolvaMessage::parameterError, 3,
     formatted("(' X  PARAMETER ERROR. POSSIBLE CAUSES:',/,"
               "'       ERROR(S) IN: ACC, BR, SK, MAXNDS, IOUT OR',/,'       IPRINT ')"),
     kNotQuiet},
    {HolvaMessage::firstCallControl, 3,
     formatted("(' X  PARAMETER ERROR: THE FIRST CALL OF A SEARCH NEEDS CTRL 0 OR 1')"), kNotQuiet},
    {HolvaMessage::dimensionChanged, 4,
     formatted("(' X  DIMENSION ERROR: SIZE OF Y HAS CHANGED SINCE LAST CALL')"), kNotQuiet},
    {HolvaMessage::iwTooShort, 5, formatted("(' X  LENGTH OF ARRAY IW TOO SHORT. NEEDED AT LEAST: ',I10)"),
     kNotQuiet},
    {HolvaMessage::rwTooShort, 5, formatted("(' X  LENGTH OF ARRAY RW TOO SHORT. NEEDED AT LEAST: ',I10)"),
     kNotQuiet},
    {HolvaMessage::markFatherSon, 100, listed("ERROR IN MARK,       FATHER SON PROBLEM"), kPrinting},
    {HolvaMessage::sonSlotUsed, 100, listed("ERROR IN SELNODE, SON ALREADY CREATED. NODE:{} DIRECT:{}"),
     kPrinting},
    {HolvaMessage::tgfreeStatus, kNoCode, listed("NODE {} HAS NO PROPER FREE/MARKED STATUS:{}"), kPrinting},
    {HolvaMessage::markfaMarked, kNoCode, listed("NODE {} ALREADY MARKED"), kPrinting},
    {HolvaMessage::isfreeStatus, kNoCode, listed("NODE {} HAS NO PROPER MARKED/     FREE STATUS:{}"),
     kPrinting},
    {HolvaMessage::exdirRoot, kNoCode, listed("ERROR IN EXDIR{}"), kPrinting},
    {HolvaMessage::exdirNode, kNoCode, listed("ERROR IN EXDIR{}{}"), kPrinting},
    {HolvaMessage::ctrlNegative, kNoCode, listed("ERROR IN CTRL{}"), kPrinting},
    {HolvaMessage::directionSon, 3, listed("ERROR IN SUBROUTINE                      SELNODE, DIRECT:{}"),
     kPrinting},
    {HolvaMessage::directionBrother, 3, listed("ERROR IN SUBROUTINE SELNODE, DIRECT:{}"), kPrinting},
    {HolvaMessage::directionOther, 3, listed("ERROR IN SELNODE, DIRECT:{}"), kPrinting},
    {HolvaMessage::selectionBeforeEvaluation, 3,
     formatted("(' X  PARAMETER ERROR: THE NODE HANDED OUT NEEDS ITS EVALUATION, CTRL 0 OR 1')"), kNotQuiet},
    {HolvaMessage::evaluationOutOfTurn, 3,
     formatted("(' X  PARAMETER ERROR: THE NODE EVALUATED LAST NEEDS A CALL WITH CTRL 2 OR MORE')"),
     kNotQuiet},
    {HolvaMessage::callAfterTheEnd, 3,
     formatted("(' X  PARAMETER ERROR: THE SEARCH HAS ENDED; A NEW ONE STARTS WITH IW(1) = 0')"), kNotQuiet},
    {HolvaMessage::treeNotAsReturned, 100,
     formatted("(' X  TREE ERROR: THE WORK ARRAYS DO NOT HOLD WHAT THE LAST CALL RETURNED')"), kNotQuiet},
};
// A new message needs its row at the same position as its enumerator, before count; otherwise the
// build stops here.
static_assert(rowsInEnumOrder(kRows), "one row per message, in the order of the enum");

}  // namespace

// The unnamed parameter only selects this overload by its enum type. The table is built on the
// first call and shared by later ones.
const HolvaMessageTable& messageTable(HolvaMessage) {
  static const HolvaMessageTable table(kRows);
  return table;
}

// The two gates differ at both ends of the range: IPRINT -1 opens notQuiet but not printing, while
// IPRINT 4 opens printing but not notQuiet.
Integer messageUnit(HolvaMessage id, Integer IPRINT, Integer IOUT) {
  const MessageGate gate = messageRow(id).extra.gate;
  const bool open = gate == MessageGate::printing ? IPRINT > 0 : IPRINT != 0 && IPRINT != kPrintTableCell;
  // An IOUT of 0 or less closes both gates, whatever the level.
  return open && IOUT >= 1 ? IOUT : kNoUnit;
}

}  // namespace kevrog::bnb
