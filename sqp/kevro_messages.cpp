// KEVRO's table of lines and codes. Texts are the system's own, exactly, misspellings included.
#include "sqp/kevro_messages.h"

#include <memory>

namespace kevrog {
namespace {

constexpr KevroMessageRow kRows[] = {
    {KevroMessage::banner, kNoFailureCode,
     R"f((/, /, "   ---------------------------------------------", /, "     START OF THE TRUST REGION ALGORITHM KEVRO", /, "   ---------------------------------------------", /, /, "   PARAMETERS: ", /, "      MODE   = ", I5, /, "      ACC    = ", G16.8, /, "      ACCQP  = ", G16.8, /, "      MAXIT  = ", I5, /, "      MAXPEN = ", I5, /, "      MAXUND = ", I5, /, "      RESOPT = ", L5, /, "      NONMON = ", I5, /, "      MAXNDS = ", I8, /, "      IPRINT = ", I5, /, "      NCONT  = ", I5, /, "      NINT   = ", I5, /, "      NBIN   = ", I5, /, "      M      = ", I5, /, "      ME     = ", I5, /, /))f"},
    {KevroMessage::legendContinuous, kNoFailureCode,
     R"f(("   OUTPUT IN THE FOLLOWING ORDER:", /, "      IT    - ITERATION NUMBER", /, "      F     - OBJECTIVE FUNCTION VALUE", /, "      MCV   - MAXIMUM CONSTRAINT VIOLATION", /, "      SIGMA - PENALTY PARAMETER", /, "      TRUST - TRUST REGION RADIUS", /, "      KKT   - MAXIMUM NORM OF KKT RESIDUAL", /, /, "  IT       F           MCV      SIGMA     TRUST", "      KKT", /, " --------------", "---------------------------------------"))f"},
    {KevroMessage::legendInteger, kNoFailureCode,
     R"f(("   OUTPUT IN THE FOLLOWING ORDER:", /, "      IT    - ITERATION NUMBER", /, "      F     - OBJECTIVE FUNCTION VALUE", /, "      MCV   - MAXIMUM CONSTRAINT VIOLATION", /, "      SIGMA - PENALTY PARAMETER", /, "      TRUSTI - TRUST REGION RADIUS OF INTEGER ", "VARIABLES", /, "      TRUSTB - TRUST REGION RADIUS OF BINARY ", "VARIABLES", /, "      KKT   - MAXIMUM NORM OF KKT RESIDUAL", /, /, "  IT       F           MCV      SIGMA     TRUSTI", "    TRUSTB     KKT", /, " -------------------------", "---------------------------------------"))f"},
    {KevroMessage::legendMixed, kNoFailureCode,
     R"f(("    OUTPUT IN THE FOLLOWING ORDER:", /, "       IT     - ITERATION NUMBER", /, "       F      - OBJECTIVE FUNCTION VALUE", /, "       MCV    - MAXIMUM CONSTRAINT VIOLATION", /, "       SIGMA  - PENALTY PARAMETER", /, "       TRUSTC - TRUST REGION RADIUS OF CONTINUOUS ", "VARIABLES", /, "       TRUSTI - TRUST REGION RADIUS OF INTEGER ", "VARIABLES", /, "       TRUSTB - TRUST REGION RADIUS OF BINARY ", "VARIABLES", /, "       KKT    - MAXIMUM NORM OF KKT RESIDUAL", /, /, "  IT       F           MCV      SIGMA     TRUSTC", "    TRUSTI    TRUSTB     KKT", /, " ---------------------------------------", "---------------------------------------"))f"},
    {KevroMessage::startPointWarning, kNoFailureCode,
     R"f(("   *** WARNING: STARTING POINT SET TO INTEGER VALUES"))f"},
    {KevroMessage::wrongDimensions, 7, R"f(("   *** ERROR 7: WRONG DIMENSIONS"))f"},
    {KevroMessage::integerWorkTooShort, 6,
     R"f(("   *** ERROR 6: LENGTH OF IW TOO SMALL, MUST BE AT LEAST", I8))f"},
    {KevroMessage::logicalWorkTooShort, 6,
     R"f(("   *** ERROR 6: LENGTH OF LW TOO SMALL, MUST BE AT LEAST", I8))f"},
    {KevroMessage::realWorkTooShort, 6,
     R"f(("   *** ERROR 6: LENGTH OF RW TOO SMALL, MUST BE AT LEAST", I8))f"},
    {KevroMessage::analysisPoint, kNoFailureCode,
     R"f((/, /, "   --- FINAL CONVERGENCE ANALYSIS ---", /, /, "      OBJECTIVE FUNCTION VALUE:        F(X)  =", D16.8, /, "      APPROXIMATION OF SOLUTION:       X     =", /, 1(9X, 4D16.8)))f"},
    {KevroMessage::analysisMultipliers, kNoFailureCode,
     R"f(("      APPROXIMATION OF MULTIPLIERS:    U     =", /, 1(9X, 4D16.8)))f"},
    {KevroMessage::analysisConstraints, kNoFailureCode,
     R"f(("      CONSTRAINT FUNCTION VALUES:      G(X)  =", /, 1(9X, 4D16.8)))f"},
    {KevroMessage::analysisLowerDistance, kNoFailureCode,
     R"f(("      DISTANCE FROM LOWER BOUND:       XL-X  =", /, 1(9X, 4D16.8)))f"},
    {KevroMessage::analysisUpperDistance, kNoFailureCode,
     R"f(("      DISTANCE FROM UPPER BOUND:       XU-X  =", /, 1(9X, 4D16.8)))f"},
    {KevroMessage::analysisFunctionCalls, kNoFailureCode,
     R"f(("      NUMBER OF FUNCTION CALLS:        NFUNC =", I5))f"},
    {KevroMessage::analysisCallSplit, kNoFailureCode,
     R"f(("       - CALLS WITHIN TR METHOD:       NF_TR =", I5, /, "       - CALLS FOR INT-DERIVATIVES:    NF_2D =", I5))f"},
    {KevroMessage::analysisGradientCalls, kNoFailureCode,
     R"f(("      NUMBER OF GRADIENT CALLS:        NGRAD =", I5))f"},
    {KevroMessage::analysisSubproblems, kNoFailureCode,
     R"f(("      NUMBER OF CALLS OF QP SOLVER:    NDZ   =", I5))f"},
    {KevroMessage::analysisCorrections, kNoFailureCode,
     R"f(("       - SECOND ORDER CORRECTIONS:     NDZ2  =", I5))f"},
    {KevroMessage::analysisNodes, kNoFailureCode,
     R"f(("      NUMBER OF B&B-NODES:             NODES =", I8))f"},
    {KevroMessage::analysisReason, kNoFailureCode,
     R"f(("      TERMINATION REASON:              IFAIL =", I5, /, /))f"},
    {KevroMessage::infeasibleEnd, 4, R"f((/, " *** ERROR 4: TERMINATION AT INFEASIBLE ITERATE", /, /))f"},
};

// The rows stand in id order, so that an id is its row's index.
constexpr bool rowsInIdOrder() {
  Integer i = 0;
  for (const KevroMessageRow& row : kRows)
    if (static_cast<Integer>(row.id) != i++) return false;
  return true;
}
static_assert(rowsInIdOrder(), "KEVRO's message rows must stand in the order of their ids");

}  // namespace

const KevroMessageRow* const kKevroMessages = kRows;
const Integer kKevroMessageCount = sizeof(kRows) / sizeof(kRows[0]);

const KevroMessageRow& kevroMessageRow(KevroMessage id) {
  return kKevroMessages[static_cast<Integer>(id)];
}

const RecordFormat& kevroFormat(KevroMessage id) {
  // Parsed once, on first use; the formats are constant texts, so this holds no state of a solve.
  static const auto formats = [] {
    std::unique_ptr<std::unique_ptr<RecordFormat>[]> parsed(
        new std::unique_ptr<RecordFormat>[kKevroMessageCount]);
    for (Integer i = 0; i < kKevroMessageCount; ++i)
      parsed[i] = std::make_unique<RecordFormat>(kKevroMessages[i].format);
    return parsed;
  }();
  return *formats[static_cast<Integer>(id)];
}

void writeKevroMessage(Integer unit, KevroMessage id, const FormatValues& values) {
  if (!isUnitOpen(unit)) return;
  writeFormatted(unit, kevroFormat(id), values);
}

void failWith(Integer& IFAIL, Integer unit, KevroMessage id, const FormatValues& values) {
  IFAIL = kevroMessageRow(id).code;
  writeKevroMessage(unit, id, values);
}

}  // namespace kevrog
