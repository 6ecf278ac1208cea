// The error report that the checks and the converters share: a header line naming the gateway and an
// empty line displayed in the host's console, then the message blank-padded to 72 characters raised as
// the host's error.
#pragma once

#include <initializer_list>
#include <string_view>

#include "common/types.h"
#include "mex/messages.h"
#include "mex/utility.h"

namespace kevrog::mex::detail {

// A message buffer of 72 characters: every text put into it is cut after 72 characters or padded with
// blanks to 72. It starts out blank, so a report whose header cannot be formed displays a blank line.
class Echo {
 public:
  Echo();
  // Replaces the content by the parts one after the other.
  void assign(std::initializer_list<std::string_view> parts);
  std::string_view text() const { return {buffer_, kEchoLength}; }
  // Displays the 72 characters through "disp '...'".
  void display() const;
  // Raises the host error with the 72 characters.
  [[noreturn]] void raise() const;

 private:
  char buffer_[kEchoLength + 1];  // the terminator follows the 72 characters
};

// Displays a line as it stands through "disp '...'".
void displayLine(std::string_view line);

// Displays the empty line: "disp ' '".
void displayEmptyLine();

// Steps 1 to 3 of the report: when fname has a name, the header line "??? Error using ==> <name>.m" goes
// into echo; echo is displayed, then an empty line.
void showHeader(Echo& echo, std::string_view fname);

// Puts into echo the message about argument (iflag 0) or result k with the suffix, the name taken from a
// buffer of nameLength characters.
void formArgumentMessage(Echo& echo, std::string_view fname, Integer iflag, Integer k, GatewayText suffix,
                         Integer nameLength);

// The whole report of a converter: header, empty line, the message with the suffix; never returns.
[[noreturn]] void raiseConverterError(std::string_view fname, Integer iflag, Integer k, GatewayText suffix);

// The length of the name buffer of the shape check and the converters.
inline constexpr Integer kShortNameLength = 15;

}  // namespace kevrog::mex::detail
