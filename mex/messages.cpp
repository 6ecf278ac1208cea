// The rows of the gateway's text table, exactly as its user sees them (blanks included).
#include "mex/messages.h"

namespace kevrog::mex {

namespace {

constexpr MessageRow<GatewayText> kRows[] = {
    {GatewayText::errorHeader, kNoCode, listed("??? Error using ==> ")},
    {GatewayText::errorHeaderEnd, kNoCode, listed(".m")},
    {GatewayText::requires, kNoCode, listed(" requires ")},
    {GatewayText::rhsArguments, kNoCode, listed(" RHS arguments")},
    {GatewayText::lhsArguments, kNoCode, listed(" LHS arguments")},
    {GatewayText::rhsArgument, kNoCode, listed("RHS argument (")},
    {GatewayText::lhsArgument, kNoCode, listed("LHS argument (")},
    {GatewayText::isUndefined, kNoCode, listed(") is undefined")},
    {GatewayText::incorrectDimension, kNoCode, listed(") has incorrect dimension")},
    {GatewayText::mustBeInteger, kNoCode, listed(") must be INTEGER")},
    {GatewayText::mustBeReal, kNoCode, listed(") must be REAL")},
    {GatewayText::mustBeComplex, kNoCode, listed(") must be COMPLEX")},
    {GatewayText::mustBeLogical, kNoCode, listed(") must be LOGICAL")},
    {GatewayText::mustBeString, kNoCode, listed(") must be STRING")},
    {GatewayText::suppliedFirst, kNoCode, formatted("('Supplied first dimension :', I10)")},
    {GatewayText::expectedFirst, kNoCode, formatted("('Expected first dimension :', I10)")},
    {GatewayText::suppliedSecond, kNoCode, formatted("('Supplied second dimension:', I10)")},
    {GatewayText::expectedSecond, kNoCode, formatted("('Expected second dimension:', I10)")},
    {GatewayText::digitsTooLong, kNoCode, listed("(ZITOC) WARNING : INTEGER LONGER THAN STRING")},
    {GatewayText::declareGlobal, kNoCode, listed("global ")},
    {GatewayText::undefinedDimension, kNoCode, listed("Undefined dimension for assumed size array ")},
    {GatewayText::globalPrefix, kNoCode, listed("  i.e. MATLAB global ")},
    {GatewayText::notSet, kNoCode, listed(" has not been set.")},
    {GatewayText::furtherInformation, kNoCode, listed("see \"hxb_errors\" for further information.")},
};
static_assert(rowsInEnumOrder(kRows), "one row per text, in the order of the enum");

}  // namespace

const GatewayMessageTable& messageTable(GatewayText) {
  static const GatewayMessageTable table(kRows);
  return table;
}

}  // namespace kevrog::mex
