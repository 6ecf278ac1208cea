// The rows of the mixed-integer QP solver's message table.
#include "miqp/vesk_messages.h"

namespace kevrog {

namespace {

// Ties each failure of the mixed-integer QP solver to the code it sets and the text it prints;
// messageTable hands the rows out as one shared table. Several failures share a code, so the code
// alone does not identify the row: 5 covers four different input checks. The rows with {} need a
// number from the caller, such as the least array length. Adjacent literals join into one text, so
// their inner blanks are part of the printed line.
constexpr MessageRow<VeskMessage> kRows[] = {
    {VeskMessage::wrongConstraintCounts, 5, listed(" *** ERROR 5 (VESKHV): Wrong input for ME,M, or MMAX!")},
    {VeskMessage::wrongVariableCounts, 5, listed(" *** ERROR 5 (VESKHV): Wrong input for N or NMAX!")},
    {VeskMessage::wrongIntegerCount, 5, listed(" *** ERROR 5 (VESKHV): Wrong input for NI!")},
    {VeskMessage::wrongMultiplierLength, 5, listed(" *** ERROR 5 (VESKHV): Wrong input for MNN!")},
    {VeskMessage::wrongBranchingRule, 6, listed(" *** ERROR 6 (VESKHV): Wrong input for IOTPNS(1)!")},
    {VeskMessage::wrongSearchStrategy, 6, listed(" *** ERROR 6 (VESKHV): Wrong input for IOTPNS(2)!")},
    {VeskMessage::wrongOutput, 7, listed(" *** ERROR 7 (VESKHV): Wrong input for IOUT or IPRINT!")},
    {VeskMessage::wrongIntegerIndex, 9, listed(" *** ERROR 9 (VESKHV): Wrong input for integer array IND!")},
    {VeskMessage::lowerAboveUpper, 8, listed(" *** ERROR 8 (VESKHV): Lower bound greater than upper bound!")},
    {VeskMessage::realWorkTooShort, 4,
     listed(" *** ERROR 4 (VESKHV): Wrong dimension of real working array!"
            "                       Should be at least {}")},
    {VeskMessage::integerWorkTooShort, 4,
     listed(" *** ERROR 4 (VESKHV): Wrong dimension of integer working array!"
            "                       Should be at least {}")},
    {VeskMessage::logicalWorkTooShort, 4,
     listed(" *** ERROR 4 (VESKHV): Wrong dimension of logical working array!"
            "                       Should be at least {}")},
    {VeskMessage::wrongTolerance, 6, listed(" *** ERROR 6 (VESKHV): Wrong input for TOL!")},
    {VeskMessage::wrongAccuracy, 6, listed(" *** ERROR 6 (VESKHV): Wrong input for EPS!")},
    {VeskMessage::qpIterationLimit, kNoCode,
     listed("MAXIMUM NUMBER OF QP-ITERATIONS\t\t\t     REACHED, RETURN {}")},
    {VeskMessage::improvedValueUnmatched, kNoCode,
     listed("ERROR F_IMPROVED NOT             EQUAL TO FRSON OR FLSON")},
};
// Sorting the rows by code would stop the build: wrongIntegerIndex (9) has to stay ahead of
// lowerAboveUpper (8), as in the enum.
static_assert(rowsInEnumOrder(kRows), "one row per message, in the order of the enum");

}  // namespace

// The unnamed argument selects this overload by its type alone; its value is ignored. The table is
// built once, on the first call, and the returned reference stays valid until static objects are
// destroyed at exit.
const VeskMessageTable& messageTable(VeskMessage) {
  static const VeskMessageTable table(kRows);
  return table;
}

}  // namespace kevrog
