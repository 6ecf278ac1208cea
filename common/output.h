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
// Also understood, as Fortran writes them: "text" with "" for one quote, Ew.d (exponent letter E), Fw.d
// (fixed point), Aw (the text right-justified in w columns, or its first w characters), I0 (the
// Integer in as many columns as it needs), X for 1X, lower-case letters, blanks between items, and /
// without commas beside it. The digits are those of gfortran's formatted output: correctly rounded,
// a leading 0 before the point only where the width allows, an exponent of three digits in place of
// the letter (0.10000000+101), Infinity, Inf or NaN as the width allows. nX blanks count only when
// something follows them on the record, so blanks at the end of a record are not written.
// A value of another kind than its field expects is written where the meaning is plain (an Integer in
// a D, E, F or G field, a Logical in an I field, a number in an A field) and as asterisks otherwise.
// Values that remain when the part of the format that reversion repeats has no field are not written.
//
// List-directed writes use a free layout: a leading blank, then the items; a number is separated from
// its neighbours by one blank, while consecutive texts join as they stand (they carry their own blanks).
// The blank is not doubled where a neighbouring text already supplies it ("IS: ", 7 gives "IS: 7").
// Integers have no leading zeros, Logicals read T or F, and Reals take the shortest form that reads back
// as the same double (0.1, 2.0, 1.0E+100). A write without items is an empty record.
//
// The unit table is process-wide and not guarded: writes come from one thread at a time.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/types.h"

namespace kevrog {

// One value of a formatted or list-directed write.
class FormatValue {
 public:
  enum class Kind { integer, real, logical, text };

  FormatValue(Integer value) : kind_(Kind::integer), integer_(value) {}  // NOLINT: implicit by design
  // Any other integer type (int, std::size_t, ...) stands for an Integer. One template rather than an
  // int overload, because in a 32-bit build Integer is int.
  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, Integer>, int> = 0>
  FormatValue(T value) : kind_(Kind::integer), integer_(static_cast<Integer>(value)) {}  // NOLINT
  FormatValue(Real value) : kind_(Kind::real), real_(value) {}                           // NOLINT
  // A text value keeps its own copy, so that a value made from a temporary string stays valid.
  FormatValue(const char* value) : kind_(Kind::text), text_(value != nullptr ? value : "") {}  // NOLINT
  FormatValue(std::string_view value) : kind_(Kind::text), text_(value) {}                     // NOLINT
  FormatValue(const std::string& value) : kind_(Kind::text), text_(value) {}                   // NOLINT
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

// A record format, parsed once from its text. A text that does not parse, that nests groups more than 16
// deep or that would write more than a million columns and records in one pass (repeat counts multiply
// across nested groups) makes a format that writes nothing; valid() and problem() tell why, so that a
// test of every format of the library finds it.
class RecordFormat {
 public:
  explicit RecordFormat(std::string_view text);
  ~RecordFormat();
  RecordFormat(const RecordFormat&) = delete;
  RecordFormat& operator=(const RecordFormat&) = delete;
  RecordFormat(RecordFormat&&) noexcept;
  RecordFormat& operator=(RecordFormat&&) noexcept;

  // The records that a write of `values` produces, each ended by '\n'; nothing for an invalid format.
  std::string render(const FormatValues& values) const;

  bool valid() const { return program_ != nullptr; }
  // Why the text was refused, with the column; empty for a valid format.
  const std::string& problem() const { return problem_; }
  const std::string& text() const { return text_; }

  struct Program;

 private:
  std::unique_ptr<Program> program_;
  std::string text_;
  std::string problem_;
};

// The line (with its '\n') that a list-directed write of `values` produces.
std::string renderListDirected(const FormatValues& values);

// The unit of the standard output. Until it is bound elsewhere it writes the process's standard output;
// a host whose users do not see that stream (a MEX file inside its host) binds it to its own console with
// openSinkUnit, and tests bind it to a string with openStringUnit. Closing it silences it, and
// bindStandardOutputToProcess() gives it back its first binding. The solvers' own units are positive.
constexpr Integer kStandardOutput = -1;

// A unit that is never open: a write to it goes nowhere, and the open functions refuse it. Callers pass
// it where a message is not to be written at their print level.
constexpr Integer kNoUnit = std::numeric_limits<Integer>::min();

// What a unit bound with openSinkUnit hands its records to, one complete write (its '\n's included) at a
// time.
using UnitSink = std::function<void(std::string_view records)>;

// Opens `unit` on the text file at `path`, created or rewritten from its start. Returns false (and leaves
// the unit closed) when the file cannot be opened. A unit that was open is closed first.
bool openFileUnit(Integer unit, const std::string& path);

// Opens `unit` on an in-memory string (for tests); a unit that was open is closed first.
void openStringUnit(Integer unit);

// Opens `unit` on `sink`, which receives every write; a unit that was open is closed first.
void openSinkUnit(Integer unit, UnitSink sink);

// Binds kStandardOutput to the process's standard output again, as it is bound at the start.
void bindStandardOutputToProcess();

// The text written so far to a unit opened with openStringUnit; it stays readable after the unit is
// closed, until the unit is opened again. Empty for any other unit.
std::string stringUnitText(Integer unit);

// Closes `unit`; closing a unit that is not open does nothing.
void closeUnit(Integer unit);

bool isUnitOpen(Integer unit);

// Formatted write: the records of `format` for `values`, appended to `unit` if it is open.
void writeFormatted(Integer unit, const RecordFormat& format, const FormatValues& values = {});

// List-directed write of one record, appended to `unit` if it is open.
void writeListDirected(Integer unit, const FormatValues& values);

// List-directed write of one record on the unit kStandardOutput.
void writeListDirectedToStdout(const FormatValues& values);

}  // namespace kevrog
