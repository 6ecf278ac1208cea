// Renderings of single values in the fields of record formats and in list-directed writes.
#pragma once

#include <string>

#include "common/output.h"

namespace kevrog {

// The field of edit descriptor `edit` (A, I, D, G or L) with width w and digits d for one value; a value
// that does not fit is w asterisks.
std::string renderField(char edit, Integer w, Integer d, const FormatValue& value);

// One item of a list-directed write.
std::string renderListItem(const FormatValue& value);

}  // namespace kevrog
