// Field renderers following the Fortran edit descriptors, with the digits of the C library's correctly
// rounded conversions.
#include "common/field_rendering.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kevrog {
namespace {

std::string padLeft(const std::string& body, Integer width) {
  if (static_cast<Integer>(body.size()) >= width) return body;
  return std::string(static_cast<std::size_t>(width) - body.size(), ' ') + body;
}

// printf of one Real, for any precision.
std::string printReal(const char* pattern, int precision, Real value) {
  const int length = std::snprintf(nullptr, 0, pattern, precision, value);
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  std::snprintf(buffer.data(), buffer.size(), pattern, precision, value);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// Infinity and NaN in the longest spelling that the field holds.
std::string renderNonFinite(Real value, Integer width) {
  if (std::isnan(value)) return width >= 3 ? padLeft("NaN", width) : asterisks(width);
  if (std::signbit(value)) {
    if (width >= 9) return padLeft("-Infinity", width);
    return width >= 4 ? padLeft("-Inf", width) : asterisks(width);
  }
  if (width >= 8) return padLeft("Infinity", width);
  return width >= 3 ? padLeft("Inf", width) : asterisks(width);
}

// The magnitude rounded to `digits` significant digits, as the digits and the exponent of the form
// 0.ddd * 10^exponent (zero has the exponent 0).
struct Significand {
  std::string digits;
  Integer exponent = 0;
};

Significand roundSignificant(Real magnitude, Integer digits) {
  Significand result;
  if (magnitude == 0.0) {
    result.digits.assign(static_cast<std::size_t>(digits), '0');
    return result;
  }
  const std::string printed = printReal("%.*e", static_cast<int>(digits - 1), magnitude);
  const std::size_t e = printed.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (printed[i] != '.') result.digits += printed[i];
  }
  result.exponent = std::strtol(printed.c_str() + e + 1, nullptr, 10) + 1;
  return result;
}

// 10^n by repeated multiplication, as the bounds of the general form are computed.
Real powerOfTen(Integer n) {
  Real power = 1.0;
  for (Integer i = 0; i < n; ++i) power *= 10.0;
  return power;
}

// The fixed form without padding; empty when it does not fit in `width` columns.
std::string fixedBody(Real value, Integer width, Integer digits) {
  std::string body = printReal("%#.*f", static_cast<int>(digits), std::fabs(value));
  const Integer sign = std::signbit(value) ? 1 : 0;
  if (sign + static_cast<Integer>(body.size()) > width && body.size() > 1 && body[0] == '0' &&
      body[1] == '.' && digits > 0) {
    body.erase(0, 1);  // the leading zero is optional
  }
  if (sign + static_cast<Integer>(body.size()) > width) return std::string();
  return sign ? "-" + body : body;
}

}  // namespace

std::string asterisks(Integer width) {
  return std::string(static_cast<std::size_t>(width > 0 ? width : 1), '*');
}

std::string renderIntegerField(Integer value, Integer width) {
  const std::string body = std::to_string(value);
  if (width == 0) return body;
  if (static_cast<Integer>(body.size()) > width) return asterisks(width);
  return padLeft(body, width);
}

std::string renderExponentField(Real value, Integer width, Integer digits, char letter) {
  if (!std::isfinite(value)) return renderNonFinite(value, width);
  const Significand s = roundSignificant(std::fabs(value), digits);
  const Integer magnitude = std::labs(s.exponent);
  if (magnitude > 999) return asterisks(width);
  char exponent[8];
  if (magnitude <= 99) {
    std::snprintf(exponent, sizeof exponent, "%c%c%02ld", letter, s.exponent < 0 ? '-' : '+',
                  static_cast<long>(magnitude));
  } else {
    std::snprintf(exponent, sizeof exponent, "%c%03ld", s.exponent < 0 ? '-' : '+',
                  static_cast<long>(magnitude));
  }
  std::string body = "." + s.digits + exponent;
  const Integer sign = std::signbit(value) ? 1 : 0;
  if (sign + static_cast<Integer>(body.size()) > width) return asterisks(width);
  if (sign + static_cast<Integer>(body.size()) < width) body.insert(0, "0");
  if (sign) body.insert(0, "-");
  return padLeft(body, width);
}

std::string renderFixedField(Real value, Integer width, Integer digits) {
  if (!std::isfinite(value)) return renderNonFinite(value, width);
  const std::string body = fixedBody(value, width, digits);
  return body.empty() ? asterisks(width) : padLeft(body, width);
}

std::string renderGeneralField(Real value, Integer width, Integer digits) {
  if (!std::isfinite(value)) return renderNonFinite(value, width);
  constexpr Integer kTrailingBlanks = 4;  // the columns that an exponent would have taken
  // The choice between the forms compares the magnitude with the bounds 10^j * (1 - 0.5 * 10^-d),
  // computed in floating point: a magnitude equal to a bound in double precision takes the form above
  // it, which is what the Fortran runtime of our reference renderings does.
  const Real magnitude = std::fabs(value);
  Integer decimals = digits - 1;
  if (magnitude != 0.0) {
    const volatile Real scale = 1.0 - 0.5 / powerOfTen(digits);
    const volatile Real lowest = 0.1 * scale;
    const volatile Real aboveHighest = powerOfTen(digits) - magnitude;
    if (magnitude < lowest || 0.5 >= aboveHighest) return renderExponentField(value, width, digits, 'E');
    Integer integerDigits = digits;  // digits before the point
    for (Integer j = 0; j <= digits; ++j) {
      const volatile Real bound = powerOfTen(j) * scale;
      if (magnitude < bound) {
        integerDigits = j;
        break;
      }
    }
    decimals = digits - integerDigits;
  }
  const std::string body = fixedBody(value, width - kTrailingBlanks, decimals);
  if (body.empty()) return asterisks(width);
  return padLeft(body, width - kTrailingBlanks) + std::string(kTrailingBlanks, ' ');
}

std::string renderLogicalField(bool value, Integer width) {
  return padLeft(value ? "T" : "F", width);
}

std::string renderTextField(std::string_view text, Integer width) {
  if (width < 0) return std::string(text);
  if (static_cast<Integer>(text.size()) >= width)
    return std::string(text.substr(0, static_cast<std::size_t>(width)));
  return padLeft(std::string(text), width);
}

}  // namespace kevrog
