// The failure codes of the dense QP solver and its message lines, in one table. Every line is a record
// format; a message is written only when IPRINT > 0.
#pragma once

#include "common/message_table.h"
#include "common/types.h"

namespace kevrog {

enum class DzMessage {
  lwarTooSmall,          // IFAIL 5; values LWARMIN, LWAR
  liwarTooSmall,         // IFAIL 5
  mnnTooSmall,           // IFAIL 5
  tooManyIterations,     // IFAIL 1; value MAXITQ
  accuracyInsufficient,  // IFAIL 2
  divisionByZero,        // IFAIL 3
  inconsistent,          // IFAIL 100+k (the row holds 100); values k, then the active set
  enlarged,              // the enlargement note (with IFAIL 0 or 100+k); value the truncated shift
  count
};

using DzMessageTable = MessageTable<DzMessage>;
const DzMessageTable& messageTable(DzMessage);

// The codes that come without a line of their own.
constexpr Integer kDzSuccess = 0;
// A count, a dimension or the accuracy that the solver cannot work with; the code of the length
// failures, which have lines.
constexpr Integer kDzArgumentFailure = 5;
// Constraint k that cannot be added, or a zero row that cannot hold: kDzInconsistentBase + k.
constexpr Integer kDzInconsistentBase = 100;

}  // namespace kevrog
