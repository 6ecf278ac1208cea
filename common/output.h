// Output units and formatted records.
//
// Messages and reports are written to numbered output units. A unit is opened on a named text file
// (created, or rewritten from its start) or, in tests, on an in-memory string; writing to a unit that is
// not open writes nothing. Each write produces one or more complete lines (records).
//
// A record format is a comma-separated list of items, optionally enclosed in parentheses:
//   'text'   literal text, blanks included ('' inside stands for one apostrophe)
//   nX       n blanks
//   /        end the current record and start a new one
//   A        one text value at its own length
//   Iw       one Integer right-justified in w columns
//   Dw.d     one Real in exponent form with d digits after the point and the exponent letter D
//   Gw.d     one Real in general form with d significant digits; given an Integer, the Integer
//            right-justified in w columns
//   Lw       one Logical as T or F, right-justified in w columns
//   r(...)   the group repeated r times (r defaults to 1)
// Items that repeat may carry a count: 4D16.8 is D16.8 four times, 3/ three new records.
// When values remain after the last item, writing continues on a new record from the last group of the
// format (or from its start when it has no group). Writing stops at the first value item for which no
// value remains. A value that does not fit its field fills the field with asterisks.
//
// List-directed writes use a free layout: a leading blank, then the items; a number is separated from
// its neighbours by one blank, while consecutive texts join as they stand (they carry their own blanks).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/types.h"

namespace kevrog {

// One value of a formatted or list-directed write.
class FormatValue {
 public:
  enum class Kind { integer, real, logical, text };

  FormatValue(Integer value) : kind_(Kind::integer), integer_(value) {}  // NOLINT: implicit by design
  FormatValue(int value) : kind_(Kind::integer), integer_(value) {}      // NOLINT
  FormatValue(Real value) : kind_(Kind::real), real_(value) {}           // NOLINT
  // A text value keeps its own copy, so that a value made from a temporary string stays valid.
  FormatValue(const char* value) : kind_(Kind::text), text_(value) {}    // NOLINT
  FormatValue(std::string_view value) : kind_(Kind::text), text_(value) {}  // NOLINT
  FormatValue(const std::string& value) : kind_(Kind::text), text_(value) {}  // NOLINT
  static FormatValue logical(Logical value) {
    FormatValue v(Integer{0});
    v.kind_ = Kind::logical;
    v.integer_ = value;
    return v;
  }

  Kind kind() const { return kind_; }
  Integer integer() const { return integer_; }
  Real real() const { return real_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  Integer integer_ = 0;
  Real real_ = 0.0;
  std::string text_;
};

using FormatValues = std::vector<FormatValue>;

// Appends n values of an array to a list of values (for the vector writes of the reports).
void appendValues(FormatValues& values, const Integer* first, Integer n);
void appendValues(FormatValues& values, const Real* first, Integer n);

// A record format, parsed once from its text. An invalid format text is a programming error and aborts.
class RecordFormat {
 public:
  explicit RecordFormat(std::string_view text);
  ~RecordFormat();
  RecordFormat(const RecordFormat&) = delete;
  RecordFormat& operator=(const RecordFormat&) = delete;

  // The records that a write of `values` produces, each ended by '\n'.
  std::string render(const FormatValues& values) const;

  struct Program;

 private:
  std::unique_ptr<Program> program_;
};

// The line (with its '\n') that a list-directed write of `values` produces.
std::string renderListDirected(const FormatValues& values);

// Opens `unit` on the text file at `path`, created or rewritten from its start. Returns false (and leaves
// the unit closed) when the file cannot be opened. A unit that was open is closed first.
bool openFileUnit(Integer unit, const std::string& path);

// Opens `unit` on an in-memory string (for tests); a unit that was open is closed first.
void openStringUnit(Integer unit);

// The text written so far to a unit opened with openStringUnit; empty for any other unit.
std::string stringUnitText(Integer unit);

// Closes `unit`; closing a unit that is not open does nothing.
void closeUnit(Integer unit);

bool isUnitOpen(Integer unit);

// Formatted write: the records of `format` for `values`, appended to `unit` if it is open.
void writeFormatted(Integer unit, const RecordFormat& format, const FormatValues& values = {});

// List-directed write of one record, appended to `unit` if it is open.
void writeListDirected(Integer unit, const FormatValues& values);

// List-directed write of one record on the standard output.
void writeListDirectedToStdout(const FormatValues& values);

}  // namespace kevrog
