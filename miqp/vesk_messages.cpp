#include "miqp/vesk_messages.h"

#include "common/output.h"

namespace kevrog {

const VeskMessageEntry kVeskMessages[14] = {
    {VeskMessage::wrongConstraintCounts, 5, {" *** ERROR 5 (VESKHV): Wrong input for ME,M, or MMAX!"}, false},
    {VeskMessage::wrongVariableCounts, 5, {" *** ERROR 5 (VESKHV): Wrong input for N or NMAX!"}, false},
    {VeskMessage::wrongIntegerCount, 5, {" *** ERROR 5 (VESKHV): Wrong input for NI!"}, false},
    {VeskMessage::wrongMultiplierLength, 5, {" *** ERROR 5 (VESKHV): Wrong input for MNN!"}, false},
    {VeskMessage::wrongBranchingRule, 6, {" *** ERROR 6 (VESKHV): Wrong input for IOTPNS(1)!"}, false},
    {VeskMessage::wrongSearchStrategy, 6, {" *** ERROR 6 (VESKHV): Wrong input for IOTPNS(2)!"}, false},
    {VeskMessage::wrongOutput, 7, {" *** ERROR 7 (VESKHV): Wrong input for IOUT or IPRINT!"}, false},
    {VeskMessage::wrongIntegerIndex, 9, {" *** ERROR 9 (VESKHV): Wrong input for integer array IND!"}, false},
    {VeskMessage::lowerAboveUpper,
     8,
     {" *** ERROR 8 (VESKHV): Lower bound greater than upper ", "bound!"},
     false},
    {VeskMessage::realWorkTooShort,
     4,
     {" *** ERROR 4 (VESKHV): Wrong dimension of real ", "working array!",
      "                       Should be at least "},
     true},
    {VeskMessage::integerWorkTooShort,
     4,
     {" *** ERROR 4 (VESKHV): Wrong dimension of integer ", "working array!",
      "                       Should be at least "},
     true},
    {VeskMessage::logicalWorkTooShort,
     4,
     {" *** ERROR 4 (VESKHV): Wrong dimension of logical ", "working array!",
      "                       Should be at least "},
     true},
    {VeskMessage::qpIterationLimit, 1, {"MAXIMUM NUMBER OF QP-ITERATIONS\t\t\t     REACHED, RETURN"}, true},
    {VeskMessage::improvedValueUnmatched,
     1,
     {"ERROR F_IMPROVED NOT             EQUAL TO FRSON OR FLSON"},
     false},
};

void writeVeskMessage(Integer unit, VeskMessage message, Integer number) {
  const VeskMessageEntry& entry = kVeskMessages[static_cast<int>(message)];
  FormatValues values;
  for (const char* text : entry.texts)
    if (text != nullptr) values.emplace_back(text);
  if (entry.withNumber) values.emplace_back(number);
  writeListDirected(unit, values);
}

}  // namespace kevrog
