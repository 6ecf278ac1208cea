// Argument names for messages, the digit and name-length helpers, and the count, intake and shape
// checks of the gateway.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/saturating.h"
#include "common/views.h"
#include "mex/error_report.h"
#include "mex/utility.h"

namespace kevrog::mex {

// Keeps the gateway's name and argument names in one shared record, and checks the counts,
// contents and shapes of a call's arrays, ending the call with a host error at the first failure.
// writeArgList has to fill the record before a message can show an argument by name; without a
// match, place_blame leaves the argument's number, written by zitoc. zsize records rows and
// columns in the form that zcheck takes, and zcheck replaces free expected dimensions by the
// supplied ones when it accepts an array.
ArgList arglist;

namespace {

// Equal once the shorter text is padded with blanks.
bool equalBlankPadded(std::string_view a, std::string_view b) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char ca = i < a.size() ? a[i] : ' ';
    const char cb = i < b.size() ? b[i] : ' ';
    if (ca != cb) return false;
  }
  return true;
}

// The k-th name of the argument-name field, or false when the field holds fewer than k names. A name
// runs up to the next comma; the last, which no comma follows, up to the first blank after its start.
bool argumentName(Integer k, std::string_view& name) {
  // The field has no terminator, so the view carries its full size. In "A,LDA,B" followed by
  // blanks, k = 2 starts at 2 and stops at the comma at 5, giving "LDA"; k = 3 finds no further
  // comma and stops at the blank after "B".
  const std::string_view field(arglist.names, sizeof arglist.names);
  std::size_t start = 0;
  for (Integer index = 1;; ++index) {
    const std::size_t comma = field.find(',', start);
    if (comma == std::string_view::npos) {
      const std::size_t blank = field.find(' ', start);
      const std::size_t end = blank == std::string_view::npos ? field.size() : blank;
      // The last name has been reached, so a k beyond the list, or below 1, ends here.
      if (index != k) return false;
      name = field.substr(start, end - start);
      return true;
    }
    if (index == k) {
      name = field.substr(start, comma - start);
      return true;
    }
    start = comma + 1;
  }
}

// The dimension line: the text, then the number right-justified in ten columns, blank-padded to 72.
void displayDimensionLine(GatewayText line, Integer value) {
  std::string text = messageTable(line).render(line, {value});
  if (!text.empty() && text.back() == '\n') text.pop_back();
  detail::Echo echo;
  echo.assign({text});
  echo.display();
}

}  // namespace

void writeArgList(std::string_view gatewayName, std::string_view argumentNames) {
  // Blanks mark where the text ends for the readers of both fields, so a shorter name must not
  // leave characters of a longer earlier one behind.
  std::memset(arglist.name, ' ', sizeof arglist.name);
  std::memset(arglist.names, ' ', sizeof arglist.names);
  // One place of the field is kept for the leading length character, so at most 29 characters of
  // the name fit.
  const std::size_t nameLength = std::min(gatewayName.size(), sizeof arglist.name - 1);
  arglist.name[0] = static_cast<char>('1' + nameLength);
  if (nameLength > 0) std::memcpy(arglist.name + 1, gatewayName.data(), nameLength);
  const std::size_t namesLength = std::min(argumentNames.size(), sizeof arglist.names);
  if (namesLength > 0) std::memcpy(arglist.names, argumentNames.data(), namesLength);
}

void place_blame(Integer k, char* S, Integer length, Integer& L, std::string_view fname) {
  // The digits go in first, so that both early returns below leave S and L complete.
  zitoc(k, S, length, L);
  // The stored name never runs past its field, whatever its first character claims.
  const Integer claimed = static_cast<Integer>(static_cast<unsigned char>(arglist.name[0])) - Integer{'1'};
  // A name of 5 characters is stored behind '6' and gives 5 here. A record still zeroed gives -49,
  // which becomes 0 and matches only an fname with an empty leading run.
  const Integer storedLength = std::clamp<Integer>(claimed, 0, sizeof arglist.name - 1);
  const std::string_view stored(arglist.name + 1, static_cast<std::size_t>(storedLength));
  const std::string_view given = fname.substr(0, static_cast<std::size_t>(leadingRunLength(fname)));
  if (!equalBlankPadded(stored, given)) return;
  std::string_view name;
  if (!argumentName(k, name)) return;
  // Wipes the digits written above, which a short name would not cover completely.
  std::memset(S, ' ', static_cast<std::size_t>(std::max<Integer>(length, 0)));
  std::memcpy(S, name.data(), std::min(name.size(), static_cast<std::size_t>(std::max<Integer>(length, 0))));
  L = static_cast<Integer>(name.size());
}

void zitoc(Integer value, char* text, Integer length, Integer& count) {
  const std::size_t room = static_cast<std::size_t>(std::max<Integer>(length, 0));
  std::memset(text, ' ', room);
  // Digits of the magnitude, least significant first; the callers pass no negative value, but one would
  // be written with its sign rather than misread.
  char digits[24];
  std::size_t n = 0;
  using Unsigned = std::make_unsigned_t<Integer>;
  // Negating in unsigned arithmetic also covers the most negative value, whose magnitude Integer
  // cannot hold.
  Unsigned magnitude = value < 0 ? Unsigned{0} - static_cast<Unsigned>(value) : static_cast<Unsigned>(value);
  // The body runs at least once, so 0 is written as one digit.
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[n++] = '-';
  count = static_cast<Integer>(n);
  const std::size_t written = std::min(n, room);
  // Reverses the collected digits: 507 is held as 7, 0, 5. With room for 2 characters the text
  // becomes "50" while count stays 3, so callers must cap count before using it as a length.
  for (std::size_t i = 0; i < written; ++i) text[i] = digits[n - 1 - i];
  if (n > room) {
    detail::displayLine(gatewayText(GatewayText::digitsTooLong));
    detail::displayEmptyLine();
  }
}

Integer leadingRunLength(std::string_view text) {
  Integer count = 0;
  // Blanks, tabs, null and other control characters end the run; the unsigned comparison lets
  // bytes from 128 up count as part of a name.
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= 32) break;
    ++count;
  }
  return count;
}

void zstrln(std::string_view text, Integer& count) {
  count = leadingRunLength(text);
}

void ztest(std::string_view fname, int nlhs, int nrhs, Integer nlhsExpected, Integer nrhsExpected) {
  const std::string_view name = fname.substr(0, static_cast<std::size_t>(leadingRunLength(fname)));
  // Raising does not return, so the result count is tested only once the argument count has
  // matched. The digit view is capped at the buffer because zitoc can report more digits than it
  // wrote.
  const auto fail = [&](Integer expected, GatewayText kind) {
    char digits[6];
    Integer n = 0;
    zitoc(expected, digits, sizeof digits, n);
    detail::Echo echo;
    echo.assign({name, gatewayText(GatewayText::requires),
                 std::string_view(digits, static_cast<std::size_t>(std::min<Integer>(n, sizeof digits))),
                 gatewayText(kind)});
    echo.raise();
  };
  if (static_cast<Integer>(nrhs) != nrhsExpected) fail(nrhsExpected, GatewayText::rhsArguments);
  if (static_cast<Integer>(nlhs) != nlhsExpected) fail(nlhsExpected, GatewayText::lhsArguments);
}

void zsize(std::string_view fname, Integer iflag, const Array* const* handles, Integer* RR, Integer* IR,
           Integer* X, Integer* Y, Integer* DR, Integer N) {
  constexpr Integer kNameLength = 1024;
  const Vec1<const Array* const> h(handles, N);
  const Vec1<Integer> rr(RR, N), ir(IR, N), x(X, N), y(Y, N), dr(DR, N);
  for (Integer i = 1; i <= N; ++i) {
    char characters[kNameLength];
    // The copied characters are discarded; only the return value matters, 0 meaning a character
    // array.
    const bool marked = zgetstr(h(i), characters, kNameLength) == 0 || !platform::mxIsFullDouble(h(i));
    zgetsiz(h(i), x(i), y(i));
    // The product saturates instead of wrapping, so huge dimensions cannot turn into a small or
    // zero count.
    dr(i) = (Saturating(x(i)) * y(i)).value();
    rr(i) = marked ? kCharacterMarker : 0;
    ir(i) = 0;
    // Marked arrays pass even when empty; only an empty full double array counts as undefined.
    if (marked || dr(i) != 0) continue;
    detail::Echo echo;
    if (leadingRunLength(fname) >= 1) detail::showHeader(echo, fname);
    detail::formArgumentMessage(echo, fname, iflag, i, GatewayText::isUndefined, kNameLength);
    echo.raise();
  }
}

void zcheck(std::string_view fname, Integer iflag, const Integer* X, const Integer* Y, Integer* XR,
            Integer* YR, Integer* DR, Integer N) {
  const Vec1<const Integer> x(X, N), y(Y, N);
  const Vec1<Integer> xr(XR, N), yr(YR, N), dr(DR, N);
  for (Integer i = 1; i <= N; ++i) {
    const Integer a1 = x(i), a2 = y(i), e1 = xr(i), e2 = yr(i);
    // Expected 3 by 4 lets at most 12 elements through; a zero expected dimension makes that
    // product 0 and the limit 1.
    const Saturating supplied = Saturating(a1) * a2;
    // The array must fit the one that receives it, whose length is the expected count and at least 1.
    const bool fits = supplied.value() <= max(Saturating(e1) * e2, 1).value();
    bool accepted = false;
    if (fits && e1 == 0 && e2 == 0) {
      xr(i) = a1;
      yr(i) = a2;
      dr(i) = supplied.value();
      accepted = true;
    } else if (fits && e1 == 0) {
      // With free rows only a vector passes: the dimension other than the 1 becomes XR(i), and
      // YR(i) is neither compared nor changed.
      if (a2 == 1 || a1 == 1) {
        xr(i) = a2 == 1 ? a1 : a2;
        dr(i) = supplied.value();
        accepted = true;
      }
    } else if (fits && e2 == 0) {
      if (a1 == e1) {
        yr(i) = a2;
        dr(i) = supplied.value();
        accepted = true;
      }
    } else if (fits) {
      // Besides an exact match, a row may stand in for a column: expected 5 by 1 accepts 1 by 5.
      // This branch leaves DR(i) as it came in.
      accepted = (a1 == e1 && a2 == e2) || (a1 == 1 && e2 == 1 && a2 == e1);
    }
    if (accepted) continue;

    detail::Echo echo;
    detail::showHeader(echo, fname);
    displayDimensionLine(GatewayText::suppliedFirst, a1);
    // Rejection has written nothing to XR or YR, so these are still the caller's expected values.
    displayDimensionLine(GatewayText::expectedFirst, xr(i));
    // Supplied 4 by 1 against expected 3 by 1 shows the first dimension only.
    if (a2 > 1 || yr(i) > 1) {
      displayDimensionLine(GatewayText::suppliedSecond, a2);
      displayDimensionLine(GatewayText::expectedSecond, yr(i));
    }
    detail::formArgumentMessage(echo, fname, iflag, i, GatewayText::incorrectDimension,
                                detail::kShortNameLength);
    echo.raise();
  }
}

}  // namespace kevrog::mex
