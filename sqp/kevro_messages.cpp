// KEVRO's table of lines and codes. Texts are the system's own, exactly, misspellings included.
#include "sqp/kevro_messages.h"

namespace kevrog {
namespace {

constexpr MessageRow<KevroMessage> kRows[] =
    {
        {KevroMessage::banner, kNoCode,
         formatted(
             R"f((/, /, "   ---------------------------------------------", /, "     START OF THE TRUST REGION ALGORITHM KEVRO", /, "   ---------------------------------------------", /, /, "   PARAMETERS: ", /, "      MODE   = ", I5, /, "      ACC    = ", G16.8, /, "      ACCQP  = ", G16.8, /, "      MAXIT  = ", I5, /, "      MAXPEN = ", I5, /, "      MAXUND = ", I5, /, "      RESOPT = ", L5, /, "      NONMON = ", I5, /, "      MAXNDS = ", I8, /, "      IPRINT = ", I5, /, "      NCONT  = ", I5, /, "      NINT   = ", I5, /, "      NBIN   = ", I5, /, "      M      = ", I5, /, "      ME     = ", I5, /, /))f")},
        {KevroMessage::legendContinuous, kNoCode,
         formatted(
             R"f(("   OUTPUT IN THE FOLLOWING ORDER:", /, "      IT    - ITERATION NUMBER", /, "      F     - OBJECTIVE FUNCTION VALUE", /, "      MCV   - MAXIMUM CONSTRAINT VIOLATION", /, "      SIGMA - PENALTY PARAMETER", /, "      TRUST - TRUST REGION RADIUS", /, "      KKT   - MAXIMUM NORM OF KKT RESIDUAL", /, /, "  IT       F           MCV      SIGMA     TRUST", "      KKT", /, " --------------", "---------------------------------------"))f")},
        {KevroMessage::legendInteger, kNoCode,
         formatted(R"f(("   OUTPUT IN THE FOLLOWING ORDER:", /, "      IT    - ITERATION NUMBER", /, "      F     - OBJECTIVE FUNCTION VALUE", /, "      MCV   - MAXIMUM CONSTRAINT VIOLATION", /, "      SIGMA - PENALTY PARAMETER", /, "      TRUSTI - TRUST REGION RADIUS OF INTEGER ", "VARIABLES", /, "      TRUSTB - TRUST REGION RADIUS OF BINARY ", "VARIABLES", /, "      KKT   - MAXIMUM NORM OF KKT RESIDUAL", /, /, "  IT       F           MCV      SIGMA     TRUSTI", "    TRUSTB     KKT", /, " -------------------------", "---------------------------------------"))f")},
        {KevroMessage::legendMixed, kNoCode,
         formatted(
             R"f(("    OUTPUT IN THE FOLLOWING ORDER:", /, "       IT     - ITERATION NUMBER", /, "       F      - OBJECTIVE FUNCTION VALUE", /, "       MCV    - MAXIMUM CONSTRAINT VIOLATION", /, "       SIGMA  - PENALTY PARAMETER", /, "       TRUSTC - TRUST REGION RADIUS OF CONTINUOUS ", "VARIABLES", /, "       TRUSTI - TRUST REGION RADIUS OF INTEGER ", "VARIABLES", /, "       TRUSTB - TRUST REGION RADIUS OF BINARY ", "VARIABLES", /, "       KKT    - MAXIMUM NORM OF KKT RESIDUAL", /, /, "  IT       F           MCV      SIGMA     TRUSTC", "    TRUSTI    TRUSTB     KKT", /, " ---------------------------------------", "---------------------------------------"))f")},
        {KevroMessage::startPointWarning, kNoCode,
         formatted(R"f(("   *** WARNING: STARTING POINT SET TO INTEGER VALUES"))f")},
        {KevroMessage::wrongDimensions, 7, formatted(R"f(("   *** ERROR 7: WRONG DIMENSIONS"))f")},
        {KevroMessage::integerWorkTooShort, 6,
         formatted(R"f(("   *** ERROR 6: LENGTH OF IW TOO SMALL, MUST BE AT LEAST", I8))f")},
        {KevroMessage::logicalWorkTooShort, 6,
         formatted(R"f(("   *** ERROR 6: LENGTH OF LW TOO SMALL, MUST BE AT LEAST", I8))f")},
        {KevroMessage::realWorkTooShort, 6,
         formatted(R"f(("   *** ERROR 6: LENGTH OF RW TOO SMALL, MUST BE AT LEAST", I8))f")},
        {KevroMessage::analysisPoint, kNoCode,
         formatted(
             R"f((/, /, "   --- FINAL CONVERGENCE ANALYSIS ---", /, /, "      OBJECTIVE FUNCTION VALUE:        F(X)  =", D16.8, /, "      APPROXIMATION OF SOLUTION:       X     =", /, 1(9X, 4D16.8)))f")},
        {KevroMessage::analysisMultipliers, kNoCode,
         formatted(R"f(("      APPROXIMATION OF MULTIPLIERS:    U     =", /, 1(9X, 4D16.8)))f")},
        {KevroMessage::analysisConstraints, kNoCode,
         formatted(R"f(("      CONSTRAINT FUNCTION VALUES:      G(X)  =", /, 1(9X, 4D16.8)))f")},
        {KevroMessage::analysisLowerDistance, kNoCode,
         formatted(R"f(("      DISTANCE FROM LOWER BOUND:       XL-X  =", /, 1(9X, 4D16.8)))f")},
        {KevroMessage::analysisUpperDistance, kNoCode,
         formatted(R"f(("      DISTANCE FROM UPPER BOUND:       XU-X  =", /, 1(9X, 4D16.8)))f")},
        {KevroMessage::analysisFunctionCalls, kNoCode,
         formatted(R"f(("      NUMBER OF FUNCTION CALLS:        NFUNC =", I5))f")},
        {KevroMessage::analysisCallSplit, kNoCode,
         formatted(
             R"f(("       - CALLS WITHIN TR METHOD:       NF_TR =", I5, /, "       - CALLS FOR INT-DERIVATIVES:    NF_2D =", I5))f")},
        {KevroMessage::analysisGradientCalls, kNoCode,
         formatted(R"f(("      NUMBER OF GRADIENT CALLS:        NGRAD =", I5))f")},
        {KevroMessage::analysisSubproblems, kNoCode,
         formatted(R"f(("      NUMBER OF CALLS OF QP SOLVER:    NDZ   =", I5))f")},
        {KevroMessage::analysisCorrections, kNoCode,
         formatted(R"f(("       - SECOND ORDER CORRECTIONS:     NDZ2  =", I5))f")},
        {KevroMessage::analysisNodes, kNoCode,
         formatted(R"f(("      NUMBER OF B&B-NODES:             NODES =", I8))f")},
        {KevroMessage::analysisReason, kNoCode,
         formatted(R"f(("      TERMINATION REASON:              IFAIL =", I5, /, /))f")},
        {KevroMessage::infeasibleEnd, 4,
         formatted(R"f((/, " *** ERROR 4: TERMINATION AT INFEASIBLE ITERATE", /, /))f")},
};
static_assert(rowsInEnumOrder(kRows), "one row per message, in the order of the enum");

}  // namespace

const KevroMessageTable& messageTable(KevroMessage) {
  static const KevroMessageTable table(kRows);  // every line prepared once, at the first use
  return table;
}

}  // namespace kevrog
