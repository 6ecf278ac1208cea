// The rows of the dense QP solver's message table.
#include "qp/dz_messages.h"

namespace kevrog {
namespace {

// The second column is the failure code that goes with the line. For inconsistent it is only a
// base: dz adds the constraint number, so constraint 3 gives IFAIL 103. The enlargement note
// carries kNoCode because it accompanies an outcome that is decided elsewhere.
constexpr MessageRow<DzMessage> kRows[] = {
    {DzMessage::lwarTooSmall, kDzArgumentFailure,
     formatted("(/,8X,'*** ERROR (DZ): LWAR too small! Should be at least ',I8,', but only ',I8,' is "
               "available.')")},
    {DzMessage::liwarTooSmall, kDzArgumentFailure, formatted("(/,8X,'*** ERROR (DZ): LIWAR too small!')")},
    {DzMessage::mnnTooSmall, kDzArgumentFailure, formatted("(/,8X,'*** ERROR (DZ): MNN too small!')")},
    {DzMessage::tooManyIterations, 1,
     formatted("(/,8X,'*** ERROR (DZ): Too many iterations (more than',I6,')')")},
    {DzMessage::accuracyInsufficient, 2,
     formatted("(/,8X,'*** ERROR (DZ): Accuracy insufficient to attain ','convergence!')")},
    {DzMessage::divisionByZero, 3, formatted("(/,8X,'*** ERROR (DZ): Internal error, division by zero!')")},
    {DzMessage::inconsistent, kDzInconsistentBase,
     formatted("(/,8X,'*** ERROR (DZ): Constraint ',I5,' not consistent to ',/,(10X,10I5))")},
    {DzMessage::enlarged, kNoCode,
     formatted("(/,8X,'*** ERROR (DZ): Matrix G was enlarged',I3,'-times by unit matrix!')")},
};
// A message added to the enum without its row in the same place stops the build here.
static_assert(rowsInEnumOrder(kRows), "one row per message, in the order of the enum");

}  // namespace

// The argument's value is ignored; its type alone picks this overload among the message enums.
const DzMessageTable& messageTable(DzMessage) {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const DzMessageTable table(kRows);
  return table;
}

}  // namespace kevrog
