// KEVRO's table of lines and codes. Texts are the system's own, exactly, misspellings included.
#include "sqp/kevro_messages.h"

namespace kevrog {
namespace {

// Holds the text and the failure code of each KEVRO line, checks the order of the rows while
// compiling, and hands out one prepared table built from them. A row with a number, such as
// wrongDimensions with 7, supplies the IFAIL value of a failure exit together with its line, while
// a kNoCode row is only text. Several rows may share a code: the three work array lines all carry
// 6 and differ in the array they name. The path runs from these constant rows through messageTable
// to whoever asks for a line by its id.
constexpr MessageRow<KevroMessage> kRows[] = {
    {KevroMessage::banner, kNoCode,
     formatted(R"f((/, /, "   ---------------------------------------------", /, )f"
               R"f("     START OF THE TRUST REGION ALGORITHM KEVRO", /, )f"
               R"f("   ---------------------------------------------", /, /, "   PARAMETERS: ", /, )f"
               R"f("      MODE   = ", I5, /, "      ACC    = ", G16.8, /, "      ACCQP  = ", G16.8, /, )f"
               R"f("      MAXIT  = ", I5, /, "      MAXPEN = ", I5, /, "      MAXUND = ", I5, /, )f"
               R"f("      RESOPT = ", L5, /, "      NONMON = ", I5, /, "      MAXNDS = ", I8, /, )f"
               R"f("      IPRINT = ", I5, /, "      NCONT  = ", I5, /, "      NINT   = ", I5, /, )f"
               R"f("      NBIN   = ", I5, /, "      M      = ", I5, /, "      ME     = ", I5, /, /))f")},
    {KevroMessage::legendContinuous, kNoCode,
     formatted(R"f(("   OUTPUT IN THE FOLLOWING ORDER:", /, "      IT    - ITERATION NUMBER", /, )f"
               R"f("      F     - OBJECTIVE FUNCTION VALUE", /, )f"
               R"f("      MCV   - MAXIMUM CONSTRAINT VIOLATION", /, )f"
               R"f("      SIGMA - PENALTY PARAMETER", /, "      TRUST - TRUST REGION RADIUS", /, )f"
               R"f("      KKT   - MAXIMUM NORM OF KKT RESIDUAL", /, /, )f"
               R"f("  IT       F           MCV      SIGMA     TRUST", "      KKT", /, )f"
               R"f(" --------------", "---------------------------------------"))f")},
    {KevroMessage::legendInteger, kNoCode,
     formatted(R"f(("   OUTPUT IN THE FOLLOWING ORDER:", /, "      IT    - ITERATION NUMBER", /, )f"
               R"f("      F     - OBJECTIVE FUNCTION VALUE", /, )f"
               R"f("      MCV   - MAXIMUM CONSTRAINT VIOLATION", /, )f"
               R"f("      SIGMA - PENALTY PARAMETER", /, )f"
               R"f("      TRUSTI - TRUST REGION RADIUS OF INTEGER ", "VARIABLES", /, )f"
               R"f("      TRUSTB - TRUST REGION RADIUS OF BINARY ", "VARIABLES", /, )f"
               R"f("      KKT   - MAXIMUM NORM OF KKT RESIDUAL", /, /, )f"
               R"f("  IT       F           MCV      SIGMA     TRUSTI", "    TRUSTB     KKT", /, )f"
               R"f(" -------------------------", "---------------------------------------"))f")},
    {KevroMessage::legendMixed, kNoCode,
     formatted(
         R"f(("    OUTPUT IN THE FOLLOWING ORDER:", /, "       IT     - ITERATION NUMBER", /, )f"
         R"f("       F      - OBJECTIVE FUNCTION VALUE", /, )f"
         R"f("       MCV    - MAXIMUM CONSTRAINT VIOLATION", /, )f"
         R"f("       SIGMA  - PENALTY PARAMETER", /, )f"
         R"f("       TRUSTC - TRUST REGION RADIUS OF CONTINUOUS ", "VARIABLES", /, )f"
         R"f("       TRUSTI - TRUST REGION RADIUS OF INTEGER ", "VARIABLES", /, )f"
         R"f("       TRUSTB - TRUST REGION RADIUS OF BINARY ", "VARIABLES", /, )f"
         R"f("       KKT    - MAXIMUM NORM OF KKT RESIDUAL", /, /, )f"
         R"f("  IT       F           MCV      SIGMA     TRUSTC", "    TRUSTI    TRUSTB     KKT", /, )f"
         R"f(" ---------------------------------------", "---------------------------------------"))f")},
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
     formatted(R"f((/, /, "   --- FINAL CONVERGENCE ANALYSIS ---", /, /, )f"
               R"f("      OBJECTIVE FUNCTION VALUE:        F(X)  =", D16.8, /, )f"
               R"f("      APPROXIMATION OF SOLUTION:       X     =", /, 1(9X, 4D16.8)))f")},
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
     formatted(R"f(("       - CALLS WITHIN TR METHOD:       NF_TR =", I5, /, )f"
               R"f("       - CALLS FOR INT-DERIVATIVES:    NF_2D =", I5))f")},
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
    {KevroMessage::iterationLimit, 1,
     formatted(R"f((/, " *** ERROR 1: MORE THAN MAXIT ITERATIONS (", I5, ")", /, /))f")},
    {KevroMessage::unsuccessfulLimit, 2,
     formatted(R"f((/, " *** ERROR 2: MORE THAN MAXUND NON-SUCCESSFUL STEPS (", I5, ")", /, /))f")},
    {KevroMessage::penaltyLimit, 3,
     formatted(R"f((/, " *** ERROR 3: MORE THAN MAXPEN PENALTY UPDATES (", I5, ")", /, /))f")},
    {KevroMessage::subproblemCode, kNoCode, listed("IFAIL(MIQP)= {}")},
    {KevroMessage::subproblemFailure, kNoCode,
     formatted(R"f((/, " *** ERROR: FAILURE MESSAGE OF MIQP SOLVER", /, /))f")},
    {KevroMessage::restart, kNoCode, formatted(R"f((2X, /, /, "*** RESTART ***"))f")},
    {KevroMessage::tableLine, kNoCode, formatted("(I5, 1X, D13.6, 6(2X, D8.2))")},
    {KevroMessage::iterationHead, kNoCode,
     formatted(R"f((/, /, 2X, "ITERATION", I5, /, /, )f"
               R"f(6X, "OBJECTIVE FUNCTION VALUE:       F(X)  =", D16.8, /, )f"
               R"f(6X, "VARIABLE VALUES:              X     =", /, 1(8X, 4D16.8)))f")},
    {KevroMessage::multipliers, kNoCode,
     formatted(R"f((6X, "MULTIPLIER VALUES:            U     =", /, 1(8X, 4D16.8)))f")},
    {KevroMessage::constraints, kNoCode,
     formatted(R"f((6X, "CONSTRAINT FUNCTION VALUES:   G(X)  =", /, 1(8X, 4D16.8)))f")},
    {KevroMessage::violation, kNoCode,
     formatted(R"f((6X, "MAXIMUM CONSTRAINT VIOLATION: MCV   =", D12.4))f")},
    {KevroMessage::radius, kNoCode, formatted(R"f((6X, "TRUST REGION RADIUS:          TRST  =", D12.4))f")},
    {KevroMessage::realRadius, kNoCode,
     formatted(R"f((6X, "REAL TRUST REGION RADIUS:     TRSTC =", D12.4))f")},
    {KevroMessage::integerRadius, kNoCode,
     formatted(R"f((6X, "INTEGER TRUST REGION RADIUS:  TRSTI =", D12.4))f")},
    {KevroMessage::binaryRadius, kNoCode,
     formatted(R"f((6X, "BINARY TRUST REGION RADIUS:   TRSTB =", D12.4))f")},
    {KevroMessage::kkt, kNoCode, formatted(R"f((6X, "KKT RESIDUAL:                 KKT   =", D12.4))f")},
    {KevroMessage::prediction, kNoCode,
     formatted(R"f((6X, "PREDICTED REDUCTION:          PRED  =", D12.4))f")},
    {KevroMessage::penalty, kNoCode,
     formatted(R"f((6X, "PENALTY PARAMETER:            SIGMA =", D12.4, /, )f"
               R"f(6X, "SCALING PARAMETER:            DELTA =", D12.4))f")},
    {KevroMessage::step, kNoCode,
     formatted(R"f((6X, "SEARCH STEP:                  D     =", /, 1(8X, 4D16.8)))f")},
    {KevroMessage::ratio, kNoCode, formatted(R"f((6X, "RATIO ACTUAL/PREDICTED:       R     =", D12.4))f")},
    {KevroMessage::correction, kNoCode,
     formatted(R"f((6X, "SECOND ORDER CORRECTION:      SOC   =", D12.4))f")},
    {KevroMessage::improvedMultipliers, kNoCode,
     formatted(R"f((6X, "IMPROVED MULTIPLER VALUE      U     =", /, 1(8X, 4D16.8)))f")},
    {KevroMessage::improvedKkt, kNoCode,
     formatted(R"f((6X, "IMPROVED KKT RESIDUAL:        KKT   =", D12.4))f")},
};
// Row i must describe the message whose enum value is i: wrongDimensions has the value 5 and
// stands in row 5, counting from 0. A row out of place would pair an id with another line's text
// and code, so it stops the build instead. To add a message, put its id before count in the enum
// and its row at the same position here. The check sees only the rows: whether a caller passes the
// numbers that a format expects, in the right order and kind, is left to the caller, so a changed
// format means looking at each place that writes that line.
static_assert(rowsInEnumOrder(kRows), "one row per message, in the order of the enum");

}  // namespace

// The parameter has no name because its value is not read: its type alone selects this overload,
// and every id leads to the same table. Since KevroMessage lives in the same namespace as this
// function, an unqualified call with an id finds it by argument-dependent lookup even from another
// namespace, provided the declaration is visible. Moving either of them to a different namespace
// would break such calls. The function must also stay outside the unnamed namespace above, which
// would hide it from the other source files that use the header's declaration.
const KevroMessageTable& messageTable(KevroMessage) {
  // Being local, the table is built when control first arrives here and not at program start, so a
  // call made while another file's static objects are being initialised still gets a finished
  // table. The language lets one thread build it while others wait, and later calls skip the
  // construction. If the construction threw an exception, the next call would try it again. The
  // source rows are constexpr and therefore ready before any such call.
  static const KevroMessageTable table(kRows);  // every line prepared once, at the first use
  // The reference stays valid after the return because the table has static lifetime. Callers
  // share this one object and can't alter it through the const reference, so nothing has to be
  // copied or released.
  return table;
}

}  // namespace kevrog
