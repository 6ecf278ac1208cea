#include "qp/dz_messages.h"

namespace kevrog {

const DzMessageEntry kDzMessages[8] = {
    {DzMessage::lwarTooSmall, 5,
     "(/,8X,'*** ERROR (DZ): LWAR too small! Should be at least ',I8,', but only ',I8,' is available.')"},
    {DzMessage::liwarTooSmall, 5, "(/,8X,'*** ERROR (DZ): LIWAR too small!')"},
    {DzMessage::mnnTooSmall, 5, "(/,8X,'*** ERROR (DZ): MNN too small!')"},
    {DzMessage::tooManyIterations, 1, "(/,8X,'*** ERROR (DZ): Too many iterations (more than',I6,')')"},
    {DzMessage::accuracyInsufficient, 2,
     "(/,8X,'*** ERROR (DZ): Accuracy insufficient to attain ','convergence!')"},
    {DzMessage::divisionByZero, 3, "(/,8X,'*** ERROR (DZ): Internal error, division by zero!')"},
    {DzMessage::inconsistent, 100,
     "(/,8X,'*** ERROR (DZ): Constraint ',I5,' not consistent to ',/,(10X,10I5))"},
    {DzMessage::enlarged, 0, "(/,8X,'*** ERROR (DZ): Matrix G was enlarged',I3,'-times by unit matrix!')"},
};

void writeDzMessage(Integer unit, DzMessage message, const FormatValues& values) {
  const RecordFormat format(kDzMessages[static_cast<int>(message)].format);
  writeFormatted(unit, format, values);
}

}  // namespace kevrog
