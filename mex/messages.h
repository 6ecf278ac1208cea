// The texts that the gateway shows its user: the error header, the message pieces of the count,
// intake, shape and kind checks, the dimension lines, and the lines of the global-dimension reader.
// One table; the code names a row and takes its text from there.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kevrog::mex {

enum class GatewayText {
  errorHeader,         // first part of the header line, followed by the gateway's name
  errorHeaderEnd,      // after the name in the header line of the checks and converters
  requires,            // count test: name, this, the expected count, then the kind of count
  rhsArguments,        // the count of arguments
  lhsArguments,        // the count of results
  rhsArgument,         // a message that names an argument
  lhsArgument,         // a message that numbers a result
  isUndefined,         // intake test: an argument without elements
  incorrectDimension,  // shape check
  mustBeInteger,       // kind of the integer converters
  mustBeReal,          // kind of the real converters
  mustBeComplex,       // kind of the complex converters
  mustBeLogical,       // kind of the logical converter
  mustBeString,        // kind of the text converters
  suppliedFirst,       // dimension lines, each followed by its number in ten columns
  expectedFirst,
  suppliedSecond,
  expectedSecond,
  digitsTooLong,       // the digit writer's warning when the digits do not fit
  declareGlobal,       // the global-dimension reader's declaration, followed by the variable's name
  undefinedDimension,  // its lines when the variable has not been set
  globalPrefix,
  notSet,
  furtherInformation,
};

struct GatewayTextRow {
  GatewayText id;
  std::string_view text;
};

// Rows in the order of GatewayText.
inline constexpr std::array<GatewayTextRow, 24> kGatewayTexts = {{
    {GatewayText::errorHeader, "??? Error using ==> "},
    {GatewayText::errorHeaderEnd, ".m"},
    {GatewayText::requires, " requires "},
    {GatewayText::rhsArguments, " RHS arguments"},
    {GatewayText::lhsArguments, " LHS arguments"},
    {GatewayText::rhsArgument, "RHS argument ("},
    {GatewayText::lhsArgument, "LHS argument ("},
    {GatewayText::isUndefined, ") is undefined"},
    {GatewayText::incorrectDimension, ") has incorrect dimension"},
    {GatewayText::mustBeInteger, ") must be INTEGER"},
    {GatewayText::mustBeReal, ") must be REAL"},
    {GatewayText::mustBeComplex, ") must be COMPLEX"},
    {GatewayText::mustBeLogical, ") must be LOGICAL"},
    {GatewayText::mustBeString, ") must be STRING"},
    {GatewayText::suppliedFirst, "Supplied first dimension :"},
    {GatewayText::expectedFirst, "Expected first dimension :"},
    {GatewayText::suppliedSecond, "Supplied second dimension:"},
    {GatewayText::expectedSecond, "Expected second dimension:"},
    {GatewayText::digitsTooLong, "(ZITOC) WARNING : INTEGER LONGER THAN STRING"},
    {GatewayText::declareGlobal, "global "},
    {GatewayText::undefinedDimension, "Undefined dimension for assumed size array "},
    {GatewayText::globalPrefix, "  i.e. MATLAB global "},
    {GatewayText::notSet, " has not been set."},
    {GatewayText::furtherInformation, "see \"hxb_errors\" for further information."},
}};

constexpr bool gatewayTextsInOrder() {
  for (std::size_t i = 0; i < kGatewayTexts.size(); ++i) {
    if (static_cast<std::size_t>(kGatewayTexts[i].id) != i) return false;
  }
  return true;
}
static_assert(gatewayTextsInOrder(), "the rows of kGatewayTexts follow the order of GatewayText");

constexpr std::string_view gatewayText(GatewayText id) {
  return kGatewayTexts[static_cast<std::size_t>(id)].text;
}

// The record format of a dimension line: the 26-character text, then the number in ten columns.
inline constexpr std::string_view kDimensionLineFormat = "(A, I10)";

}  // namespace kevrog::mex
