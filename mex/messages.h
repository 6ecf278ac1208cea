// The texts that the gateway shows its user: the error header, the message pieces of the count,
// intake, shape and kind checks, the dimension lines, and the lines of the global-dimension reader.
// One table in the shape of every subsystem's message table; none of its rows sets a failure code.
//
// The pieces are put together into the 72-character message buffer, so a row holds its text as it
// stands (a list item without places for values). The four dimension lines are record formats that
// take their number.
#pragma once

#include <string_view>

#include "common/message_table.h"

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
  count,
};

using GatewayMessageTable = MessageTable<GatewayText>;
const GatewayMessageTable& messageTable(GatewayText);

// The text of a piece, as it stands.
inline std::string_view gatewayText(GatewayText id) {
  return messageRow(id).line.text;
}

}  // namespace kevrog::mex
