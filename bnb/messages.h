// The engine's failure codes and the messages that go with them, in one table.
#pragma once

#include <array>

#include "common/output.h"
#include "common/types.h"

namespace kevrog::bnb {

enum class HolvaMessage {
  lwTooSmall,
  parameterError,
  firstCallControl,
  dimensionChanged,
  iwTooShort,
  rwTooShort,
  markFatherSon,
  sonSlotUsed,
  tgfreeStatus,
  markfaMarked,
  isfreeStatus,
  exdirRoot,
  exdirNode,
  ctrlNegative,
  directionSon,
  directionBrother,
  directionOther,
};

// When a message is written (always only on a unit IOUT >= 1).
enum class MessageGate {
  printing,  // IPRINT > 0
  notQuiet,  // IPRINT neither 0 nor 4; a level outside 0..4 counts as printing
};

struct MessageEntry {
  HolvaMessage id;
  Integer ifail;      // the failure code returned with it; 0 when the message sets none
  bool listDirected;  // list-directed record, else `text` is a record format
  MessageGate gate;
  bool alsoStdout;    // the record is written once more on the standard output
  const char* text;   // the record format, or the first text item of the list
  const char* text2;  // list-directed: the text item after the first value, or nullptr
};

extern const std::array<MessageEntry, 17> kHolvaMessages;

const MessageEntry& holvaMessage(HolvaMessage id);

// Writes message `id` with its values on `iout` if the gate lets IPRINT through. A list-directed
// message is the first text, the first value, the second text (if any), then the other values.
void writeMessage(HolvaMessage id, Integer iprint, Integer iout, const FormatValues& values = {});

}  // namespace kevrog::bnb
