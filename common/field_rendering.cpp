#include "common/field_rendering.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kevrog {
namespace {

std::string asterisks(Integer w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

std::string rightJustify(const std::string& s, Integer w) {
  if (static_cast<Integer>(s.size()) > w) return asterisks(w);
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// The first of the candidate texts that fits w columns, right-justified; asterisks when none does.
std::string firstFitting(const std::string& full, const std::string& shortened, Integer w) {
  if (static_cast<Integer>(full.size()) <= w) return rightJustify(full, w);
  if (!shortened.empty() && static_cast<Integer>(shortened.size()) <= w) return rightJustify(shortened, w);
  return asterisks(w);
}

std::string nonFinite(Real x, Integer w) {
  if (std::isnan(x)) return rightJustify("NaN", w);
  const std::string sign = x < 0 ? "-" : "";
  if (w >= static_cast<Integer>(8 + sign.size())) return rightJustify(sign + "Infinity", w);
  return rightJustify(sign + "Inf", w);
}

// d significant digits of |x| > 0, rounded to nearest, and the decimal exponent e10 of the rounded
// value (d.ddd x 10^e10).
void significantDigits(Real x, Integer d, std::string& digits, int& e10) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", static_cast<int>(d - 1), std::fabs(x));
  const std::string s(buffer);
  const std::size_t e = s.find('e');
  digits.clear();
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.') digits += s[i];
  e10 = std::atoi(s.c_str() + e + 1);
}

// Exponent form 0.ddd with the exponent letter: [-][0].ddd{letter}{+-}ee, or [-][0].ddd{+-}eee for an
// exponent of three digits.
std::string exponentForm(Real x, Integer w, Integer d, char letter) {
  if (!std::isfinite(x)) return nonFinite(x, w);
  if (d < 1) return asterisks(w);
  std::string digits;
  int exponent = 0;
  if (x == 0.0) {
    digits.assign(static_cast<std::size_t>(d), '0');
  } else {
    int e10 = 0;
    significantDigits(x, d, digits, e10);
    exponent = e10 + 1;
  }
  const int magnitude = std::abs(exponent);
  if (magnitude > 999) return asterisks(w);
  char expText[16];
  if (magnitude <= 99) {
    std::snprintf(expText, sizeof expText, "%c%c%02d", letter, exponent < 0 ? '-' : '+', magnitude);
  } else {
    std::snprintf(expText, sizeof expText, "%c%03d", exponent < 0 ? '-' : '+', magnitude);
  }
  const std::string sign = std::signbit(x) ? "-" : "";
  return firstFitting(sign + "0." + digits + expText, sign + "." + digits + expText, w);
}

// Fixed form with `decimals` digits after the point, in w columns (the leading 0 dropped if needed).
std::string fixedForm(Real x, Integer w, Integer decimals) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(decimals), std::fabs(x));
  std::string body(buffer);
  if (decimals == 0) body += '.';
  const std::string sign = std::signbit(x) ? "-" : "";
  const std::string shortened = (body.size() > 1 && body[0] == '0' && body[1] == '.') ? sign + body.substr(1) : "";
  return firstFitting(sign + body, shortened, w);
}

// General form with d significant digits: fixed notation followed by four blanks when the rounded
// magnitude lies in [0.1, 10^d), exponent form otherwise.
std::string generalForm(Real x, Integer w, Integer d) {
  if (!std::isfinite(x)) return nonFinite(x, w);
  constexpr Integer kTrailingBlanks = 4;
  if (d < 1 || w <= kTrailingBlanks) return exponentForm(x, w, d, 'E');
  const std::string blanks(static_cast<std::size_t>(kTrailingBlanks), ' ');
  if (x == 0.0) return fixedForm(x, w - kTrailingBlanks, d - 1) + blanks;
  std::string digits;
  int e10 = 0;
  significantDigits(x, d, digits, e10);
  if (e10 < -1 || e10 >= d) return exponentForm(x, w, d, 'E');
  const Integer before = e10 + 1;
  const std::string field = fixedForm(x, w - kTrailingBlanks, d - before);
  if (field[0] == '*') return asterisks(w);
  return field + blanks;
}

std::string shortestReal(Real x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
  char buffer[64];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*G", precision, x);
    if (std::strtod(buffer, nullptr) == x) break;
  }
  return buffer;
}

}  // namespace

std::string renderField(char edit, Integer w, Integer d, const FormatValue& value) {
  using Kind = FormatValue::Kind;
  switch (edit) {
    case 'A':
      return value.kind() == Kind::text ? std::string(value.text()) : renderListItem(value);
    case 'I':
      if (value.kind() == Kind::real) return asterisks(w);
      return rightJustify(std::to_string(value.integer()), w);
    case 'L':
      return rightJustify(isTrue(value.integer()) ? "T" : "F", w);
    case 'D':
      return exponentForm(value.kind() == Kind::real ? value.real() : static_cast<Real>(value.integer()), w, d, 'D');
    case 'G':
      if (value.kind() == Kind::integer) return rightJustify(std::to_string(value.integer()), w);
      if (value.kind() == Kind::logical) return rightJustify(isTrue(value.integer()) ? "T" : "F", w);
      if (value.kind() == Kind::text) return rightJustify(std::string(value.text()), w);
      return generalForm(value.real(), w, d);
    default:
      return asterisks(w);
  }
}

std::string renderListItem(const FormatValue& value) {
  switch (value.kind()) {
    case FormatValue::Kind::integer:
      return std::to_string(value.integer());
    case FormatValue::Kind::real:
      return shortestReal(value.real());
    case FormatValue::Kind::logical:
      return isTrue(value.integer()) ? "T" : "F";
    case FormatValue::Kind::text:
      return std::string(value.text());
  }
  return {};
}

}  // namespace kevrog
