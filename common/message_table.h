// Failure codes and message lines: one table per subsystem, the one way to look a message up, to write
// it and to fail with its code.
//
// Every folder follows this shape exactly (the engine's bnb/messages.h and bnb/messages.cpp are the
// model):
//
//   // xyz_messages.h
//   enum class XyzMessage { lengthTooShort, tooManyIterations, note, count };  // `count` ends the enum
//   struct XyzExtra { ... };                         // optional: what else the subsystem keeps per row
//   using XyzMessageTable = MessageTable<XyzMessage, XyzExtra>;
//   const XyzMessageTable& messageTable(XyzMessage);  // found by argument-dependent lookup
//   constexpr Integer kXyzSuccess = 0;                // named constants for the codes without a line
//
//   // xyz_messages.cpp
//   constexpr MessageRow<XyzMessage, XyzExtra> kRows[] = {
//       {XyzMessage::lengthTooShort, 5, formatted("(/,8X,'*** ERROR: LWAR too small! At least ',I8)")},
//       {XyzMessage::tooManyIterations, 1, listed("TOO MANY ITERATIONS: {}")},
//       {XyzMessage::note, kNoCode, listed("NODE {} ALREADY MARKED")},
//   };
//   static_assert(rowsInEnumOrder(kRows), "one row per message, in the order of the enum");
//   const XyzMessageTable& messageTable(XyzMessage) {
//     static const XyzMessageTable table(kRows);  // every line prepared once, at the first use
//     return table;
//   }
//
//   // in the code
//   if (LWAR < need) return failWith(IFAIL, IPRINT > 0 ? IOUT : kNoUnit, XyzMessage::lengthTooShort, {need});
//   writeMessage(IOUT, XyzMessage::note, {n});          // a line that sets no code
//   const auto& row = messageRow(XyzMessage::note);      // row.code, row.line, row.extra
//
// and adds its table to the test that prepares every line of the library (tests/common/
// test_every_format.cpp), which fails for a format that does not parse.
//
// A line is either a record format (`formatted`) whose fields take the values, or a list-directed record
// (`listed`) whose texts stand as written, with {} where a value goes; values beyond the last {} follow
// at the end, and a {} without a value is left out. A line that cannot be prepared writes nothing.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "common/output.h"
#include "common/types.h"

namespace kevrog {

// The code of a row whose line comes with no failure code of its own.
constexpr Integer kNoCode = std::numeric_limits<Integer>::min();

enum class MessageForm { recordFormat, listDirected };

struct MessageLine {
  MessageForm form;
  const char* text;  // the record format, or the list items with {} for each value
};

constexpr MessageLine formatted(const char* format) {
  return MessageLine{MessageForm::recordFormat, format};
}
constexpr MessageLine listed(const char* items) {
  return MessageLine{MessageForm::listDirected, items};
}

struct NoExtra {};

template <typename Id, typename Extra = NoExtra>
struct MessageRow {
  Id id;
  Integer code;  // the IFAIL that comes with the line, or kNoCode
  MessageLine line;
  Extra extra{};
};

// True when row i holds the message whose enum value is i, for every message up to Id::count.
template <typename Id, typename Extra, std::size_t N>
constexpr bool rowsInEnumOrder(const MessageRow<Id, Extra> (&rows)[N]) {
  if (N != static_cast<std::size_t>(Id::count)) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(rows[i].id) != i) return false;
  }
  return true;
}

// A list of lines prepared for writing: record formats parsed, list items split at their {}.
class PreparedLines {
 public:
  PreparedLines() = default;
  void add(const MessageLine& line);

  std::size_t size() const { return lines_.size(); }
  // Writes line `index` with `values` on `unit`; an index out of range writes nothing.
  void write(Integer unit, std::size_t index, const FormatValues& values) const;
  // What line `index` writes, as write() would put it on a unit.
  std::string render(std::size_t index, const FormatValues& values) const;
  // One entry per line that cannot be prepared: its index, its text and the reason.
  std::vector<std::string> problems() const;

 private:
  struct Prepared {
    MessageForm form;
    std::string text;
    RecordFormat format;                // recordFormat lines
    std::vector<std::string> segments;  // listDirected lines: the texts around the {}
    std::string problem;
  };
  static FormatValues listItems(const Prepared& p, const FormatValues& values);
  std::vector<Prepared> lines_;
};

template <typename Id, typename Extra = NoExtra>
class MessageTable {
 public:
  using Row = MessageRow<Id, Extra>;

  template <std::size_t N>
  explicit MessageTable(const Row (&rows)[N]) : rows_(rows), size_(N) {
    for (std::size_t i = 0; i < N; ++i) lines_.add(rows[i].line);
  }

  // The row of `id`; an id outside the enum (a programming error) gets a row without code or line.
  const Row& row(Id id) const {
    const std::size_t i = static_cast<std::size_t>(id);
    return i < size_ ? rows_[i] : kMissing;
  }
  void write(Integer unit, Id id, const FormatValues& values) const {
    lines_.write(unit, static_cast<std::size_t>(id), values);
  }
  std::string render(Id id, const FormatValues& values = {}) const {
    return lines_.render(static_cast<std::size_t>(id), values);
  }
  std::size_t size() const { return size_; }
  const Row* begin() const { return rows_; }
  const Row* end() const { return rows_ + size_; }
  const PreparedLines& lines() const { return lines_; }

 private:
  static constexpr Row kMissing{Id::count, kNoCode, listed("")};
  const Row* rows_;
  std::size_t size_;
  PreparedLines lines_;
};

// The row of message `id` in its subsystem's table.
template <typename Id>
const auto& messageRow(Id id) {
  return messageTable(id).row(id);
}

// Writes message `id` with `values` on `unit` (nothing when the unit is not open, or is kNoUnit).
template <typename Id>
void writeMessage(Integer unit, Id id, const FormatValues& values = {}) {
  messageTable(id).write(unit, id, values);
}

// Fails with message `id`: IFAIL takes the row's code, and its line is written on `unit`. Returns the
// new IFAIL. A row without a code leaves IFAIL as it was.
template <typename Id>
Integer failWith(Integer& IFAIL, Integer unit, Id id, const FormatValues& values = {}) {
  const auto& row = messageRow(id);
  if (row.code != kNoCode) IFAIL = row.code;
  writeMessage(unit, id, values);
  return IFAIL;
}

}  // namespace kevrog
