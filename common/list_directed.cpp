// List-directed records: a leading blank, then the items; numbers stand one blank apart from their
// neighbours, while texts join as they stand, because the messages carry their own blanks.
#include "common/list_directed.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kevrog {
namespace {

// The shortest digits that read back to the same double, placed in fixed or exponent notation.
std::string renderFreeReal(Real value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buffer[64];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  const std::string printed(buffer, result.ptr);
  const std::size_t e = printed.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (printed[i] != '.') digits += printed[i];
  }
  const long exponent = std::strtol(printed.c_str() + e + 1, nullptr, 10);  // value = d.ddd * 10^exponent
  const long count = static_cast<long>(digits.size());
  std::string text = std::signbit(value) ? "-" : "";
  if (exponent >= -4 && exponent < 16) {
    if (exponent < 0) {
      text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (count > exponent + 1) {
      text += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
              digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
      text += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0') + ".0";
    }
    return text;
  }
  text += digits.substr(0, 1) + "." + (count > 1 ? digits.substr(1) : "0");
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "E%c%02ld", exponent < 0 ? '-' : '+', std::labs(exponent));
  return text + suffix;
}

}  // namespace

std::string renderFreeItem(const FormatValue& value) {
  switch (value.kind()) {
    case FormatValue::Kind::integer:
      return std::to_string(value.integer());
    case FormatValue::Kind::real:
      return renderFreeReal(value.real());
    case FormatValue::Kind::logical:
      return isTrue(value.integer()) ? "T" : "F";
    case FormatValue::Kind::text:
      break;
  }
  return std::string(value.text());
}

std::string renderListDirected(const FormatValues& values) {
  if (values.empty()) return "\n";  // a write without items is an empty record
  std::string line = " ";
  bool afterNumber = false;
  for (const FormatValue& value : values) {
    if (value.kind() == FormatValue::Kind::text) {
      const std::string_view text = value.text();
      if (afterNumber && !text.empty() && text.front() != ' ') line += ' ';
      line += text;
      afterNumber = afterNumber && text.empty();
    } else {
      if (line.back() != ' ') line += ' ';
      line += renderFreeItem(value);
      afterNumber = true;
    }
  }
  line += '\n';
  return line;
}

}  // namespace kevrog
