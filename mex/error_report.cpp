// The shared error report: header line, empty line, message, host error.
#include "mex/error_report.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace kevrog::mex::detail {

Echo::Echo() {
  std::memset(buffer_, ' ', kEchoLength);
  // Written once here: assign changes only the 72 characters before it, so the terminator stays in
  // place.
  buffer_[kEchoLength] = '\0';
}

void Echo::assign(std::initializer_list<std::string_view> parts) {
  // Blanking first keeps the tail of a longer earlier text from showing behind a shorter new one.
  std::memset(buffer_, ' ', kEchoLength);
  std::size_t at = 0;
  for (std::string_view part : parts) {
    // The room left bounds each copy, so `at` never passes 72 and the unsigned subtraction cannot
    // wrap: with 70 characters placed, a part of 10 gives 2, and later parts give 0.
    const std::size_t take = std::min(part.size(), static_cast<std::size_t>(kEchoLength) - at);
    if (take > 0) std::memcpy(buffer_ + at, part.data(), take);
    at += take;
  }
}

void Echo::display() const {
  displayLine(text());
}

void Echo::raise() const {
  zmexerr(text());
}

void displayLine(std::string_view line) {
  std::string command = "disp '";
  command.append(line);
  command.push_back('\'');
  platform::mexEvalString(command.c_str());
}

void displayEmptyLine() {
  platform::mexEvalString("disp ' '");
}

void showHeader(Echo& echo, std::string_view fname) {
  const Integer L = leadingRunLength(fname);
  if (L >= 1) {
    echo.assign({gatewayText(GatewayText::errorHeader), fname.substr(0, static_cast<std::size_t>(L)),
                 gatewayText(GatewayText::errorHeaderEnd)});
  }
  echo.display();
  displayEmptyLine();
}

void formArgumentMessage(Echo& echo, std::string_view fname, Integer iflag, Integer k, GatewayText suffix,
                         Integer nameLength) {
  std::string S(static_cast<std::size_t>(nameLength), ' ');
  Integer L = 0;
  if (iflag == 0) {
    place_blame(k, S.data(), nameLength, L, fname);
  } else {
    zitoc(k, S.data(), nameLength, L);
  }
  // The clamp keeps the view inside S whatever L holds: with nameLength 15, an L of 20 shows 15
  // characters and an L of -1 shows none.
  const std::size_t shown = static_cast<std::size_t>(std::clamp<Integer>(L, 0, nameLength));
  echo.assign({gatewayText(iflag == 0 ? GatewayText::rhsArgument : GatewayText::lhsArgument),
               std::string_view(S.data(), shown), gatewayText(suffix)});
}

void raiseConverterError(std::string_view fname, Integer iflag, Integer k, GatewayText suffix) {
  Echo echo;
  // One buffer serves both texts, so the header must be displayed before the message replaces it.
  showHeader(echo, fname);
  formArgumentMessage(echo, fname, iflag, k, suffix, kShortNameLength);
  echo.raise();
}

}  // namespace kevrog::mex::detail
