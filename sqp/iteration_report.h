// The record formats of the iteration's part of the report, one table row per kind of line.
#pragma once

#include "common/output.h"
#include "common/types.h"

namespace kevrog::sqp {

// Pairs an id for each kind of report line with the record format that lays it out, so that code
// can ask iterationFormat for a parsed format by id instead of carrying the text. The ids and the
// table rows stand in the same order, and a new kind of line needs an entry in both.
enum class IterationLine {
  tableLine,
  iterationHead,
  multipliers,
  constraints,
  violation,
  radius,
  realRadius,
  integerRadius,
  binaryRadius,
  kkt,
  prediction,
  penalty,
  step,
  ratio,
  correction,
  improvedMultipliers,
  improvedKkt,
  restart,
  error1,
  error2,
  error3,
  error4,
  subproblemFailure,
};

// The row carries its own id, so the pairing can be read from the table itself and not only from a
// row's position.
struct IterationLineRow {
  IterationLine line;
  const char* format;  // the record format, items as the report writes them
};

// The formats use Fortran edit descriptors. In the vector lines the inner group 1(8X, 4D16.8)
// matters: when values remain, Fortran goes back to that group and starts a new record, so six
// values give a line of four and a line of two under one heading. Without the group the heading
// would be repeated. ERROR 1 to 3 take one integer, ERROR 4 and the subproblem failure line none.
inline constexpr IterationLineRow kIterationLines[] = {
    {IterationLine::tableLine, "(I5, 1X, D13.6, 6(2X, D8.2))"},
    {IterationLine::iterationHead,
     "(/, /, 2X, \"ITERATION\", I5, /, /, 6X, \"OBJECTIVE FUNCTION VALUE:       F(X)  =\", D16.8, /, 6X, "
     "\"VARIABLE VALUES:              X     =\", /, 1(8X, 4D16.8))"},
    {IterationLine::multipliers, "(6X, \"MULTIPLIER VALUES:            U     =\", /, 1(8X, 4D16.8))"},
    {IterationLine::constraints, "(6X, \"CONSTRAINT FUNCTION VALUES:   G(X)  =\", /, 1(8X, 4D16.8))"},
    {IterationLine::violation, "(6X, \"MAXIMUM CONSTRAINT VIOLATION: MCV   =\", D12.4)"},
    {IterationLine::radius, "(6X, \"TRUST REGION RADIUS:          TRST  =\", D12.4)"},
    {IterationLine::realRadius, "(6X, \"REAL TRUST REGION RADIUS:     TRSTC =\", D12.4)"},
    {IterationLine::integerRadius, "(6X, \"INTEGER TRUST REGION RADIUS:  TRSTI =\", D12.4)"},
    {IterationLine::binaryRadius, "(6X, \"BINARY TRUST REGION RADIUS:   TRSTB =\", D12.4)"},
    {IterationLine::kkt, "(6X, \"KKT RESIDUAL:                 KKT   =\", D12.4)"},
    {IterationLine::prediction, "(6X, \"PREDICTED REDUCTION:          PRED  =\", D12.4)"},
    {IterationLine::penalty,
     "(6X, \"PENALTY PARAMETER:            SIGMA =\", D12.4, /, 6X, \"SCALING PARAMETER:            DELTA "
     "=\", D12.4)"},
    {IterationLine::step, "(6X, \"SEARCH STEP:                  D     =\", /, 1(8X, 4D16.8))"},
    {IterationLine::ratio, "(6X, \"RATIO ACTUAL/PREDICTED:       R     =\", D12.4)"},
    {IterationLine::correction, "(6X, \"SECOND ORDER CORRECTION:      SOC   =\", D12.4)"},
    {IterationLine::improvedMultipliers, "(6X, \"IMPROVED MULTIPLER VALUE      U     =\", /, 1(8X, 4D16.8))"},
    {IterationLine::improvedKkt, "(6X, \"IMPROVED KKT RESIDUAL:        KKT   =\", D12.4)"},
    {IterationLine::restart, "(2X, /, /, \"*** RESTART ***\")"},
    {IterationLine::error1, "(/, \" *** ERROR 1: MORE THAN MAXIT ITERATIONS (\", I5, \")\", /, /)"},
    {IterationLine::error2,
     "(/, \" *** ERROR 2: MORE THAN MAXUND NON-SUCCESSFUL STEPS (\", I5, \")\", /, /)"},
    {IterationLine::error3, "(/, \" *** ERROR 3: MORE THAN MAXPEN PENALTY UPDATES (\", I5, \")\", /, /)"},
    {IterationLine::error4, "(/, \" *** ERROR 4: TERMINATION AT INFEASIBLE ITERATE\", /, /)"},
    {IterationLine::subproblemFailure, "(/, \" *** ERROR: FAILURE MESSAGE OF MIQP SOLVER\", /, /)"},
};

// Derived from the table, so it follows when a row is added or removed; the present rows give 23.
constexpr int kIterationLineCount = static_cast<int>(sizeof(kIterationLines) / sizeof(kIterationLines[0]));

// The parsed format of a line (parsed once, on first use).
const RecordFormat& iterationFormat(IterationLine line);

}  // namespace kevrog::sqp
