// The renderers of the single fields of a record format. Each returns exactly the field's columns; a
// value that does not fit its field fills the field with asterisks.
#pragma once

#include <string>
#include <string_view>

#include "common/types.h"

namespace kevrog {

std::string asterisks(Integer width);

// Iw: right-justified; I0 takes as many columns as the number needs.
std::string renderIntegerField(Integer value, Integer width);

// Dw.d and Ew.d: [-][0].ddd followed by the letter and a signed two-digit exponent; an exponent of three
// digits takes the letter's column (+101, -299). The leading 0 is written only where the width allows.
std::string renderExponentField(Real value, Integer width, Integer digits, char letter);

// Fw.d: [-][ddd].ddd; a leading 0 before the point only where the width allows.
std::string renderFixedField(Real value, Integer width, Integer digits);

// Gw.d: zero, and a magnitude from 0.1 to below 10^d once rounded to d significant digits, in fixed
// notation with d significant digits followed by four blanks; any other magnitude in the Ew.d form.
std::string renderGeneralField(Real value, Integer width, Integer digits);

// Lw: T or F, right-justified.
std::string renderLogicalField(bool value, Integer width);

// A (width < 0): the text at its own length; Aw: right-justified, or its first w characters.
std::string renderTextField(std::string_view text, Integer width);

}  // namespace kevrog
