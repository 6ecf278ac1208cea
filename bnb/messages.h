// The engine's messages and the failure codes that come with them, in one table.
#pragma once

#include "common/message_table.h"
#include "common/types.h"

namespace kevrog::bnb {

enum class HolvaMessage {
  lwTooSmall,                 // IFAIL 5: LLW, 3*N + 2
  parameterError,             // IFAIL 3
  firstCallControl,           // IFAIL 3: a new search begun with CTRL 2 or more
  dimensionChanged,           // IFAIL 4
  iwTooShort,                 // IFAIL 5: 6*MAXNDS + 7
  rwTooShort,                 // IFAIL 5: 3*(MAXNDS + N) + 6
  markFatherSon,              // IFAIL 100
  sonSlotUsed,                // IFAIL 100: the node, the side
  tgfreeStatus,               // the node, its status
  markfaMarked,               // the node
  isfreeStatus,               // the node, its status
  exdirRoot,                  // the tag
  exdirNode,                  // the node, the tag
  ctrlNegative,               // CTRL
  directionSon,               // IFAIL 3: the side
  directionBrother,           // IFAIL 3: the side
  directionOther,             // IFAIL 3: the side; written on the standard output too
  selectionBeforeEvaluation,  // IFAIL 3: CTRL 2 or more while the node handed out awaits its relaxation
  evaluationOutOfTurn,        // IFAIL 3: an evaluation right after an evaluation with CTRL 1
  callAfterTheEnd,            // IFAIL 3: a call of a search that has ended
  treeNotAsReturned,          // IFAIL 100: the header or a node record holds what no call wrote
  count
};

// When a message is written (always only on a unit IOUT >= 1).
enum class MessageGate {
  printing,  // IPRINT > 0
  notQuiet,  // IPRINT neither 0 nor 4; a level outside 0..4 counts as printing
};

struct HolvaLineExtra {
  MessageGate gate;
};

using HolvaMessageTable = MessageTable<HolvaMessage, HolvaLineExtra>;
const HolvaMessageTable& messageTable(HolvaMessage);

// The unit on which message `id` is written at print level IPRINT: IOUT when the row's gate lets the
// level through and IOUT >= 1, else kNoUnit.
Integer messageUnit(HolvaMessage id, Integer IPRINT, Integer IOUT);

}  // namespace kevrog::bnb
