// The failure codes of the dense QP solver and the record formats of its messages.
#pragma once

#include "common/output.h"
#include "common/types.h"

namespace kevrog {

enum class DzMessage {
  lwarTooSmall,          // IFAIL 5; values LWARMIN, LWAR
  liwarTooSmall,         // IFAIL 5
  mnnTooSmall,           // IFAIL 5
  tooManyIterations,     // IFAIL 1; value MAXITQ
  accuracyInsufficient,  // IFAIL 2
  divisionByZero,        // IFAIL 3
  inconsistent,          // IFAIL 100+k; values k, then the active set
  enlarged,              // the enlargement note (IFAIL 0 or 100+k); value the truncated shift
};

struct DzMessageEntry {
  DzMessage message;
  Integer ifail;       // the code that comes with the message (100 stands for 100+k)
  const char* format;  // record format
};

// Every message of the solver, in the order of the enum.
extern const DzMessageEntry kDzMessages[8];

// Writes the message on `unit`.
void writeDzMessage(Integer unit, DzMessage message, const FormatValues& values = {});

}  // namespace kevrog
