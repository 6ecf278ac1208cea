// The parsed form of a record format: a tree of items, walked by the record writer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/output.h"
#include "common/types.h"

namespace kevrog {

struct FormatItem {
  enum class Kind {
    literal,    // text written as it stands
    blanks,     // nX: `count` blanks, pending until something follows on the record
    newRecord,  // r/: `count` new records
    text,       // A or Aw
    integer,    // Iw
    exponentD,  // Dw.d
    exponentE,  // Ew.d
    fixed,      // Fw.d
    general,    // Gw.d
    logical,    // Lw
    group,      // r(items)
  };

  Kind kind = Kind::literal;
  Integer count = 1;              // repeat count; for nX the number of blanks
  bool countGiven = false;        // the count was written, not implied
  Integer width = -1;             // field width; -1 for A without a width
  Integer digits = 0;             // d of Dw.d, Ew.d, Fw.d, Gw.d
  std::string literal;            // the text of a literal
  std::vector<FormatItem> items;  // the items of a group

  bool takesValue() const {
    return kind != Kind::literal && kind != Kind::blanks && kind != Kind::newRecord && kind != Kind::group;
  }
};

struct RecordFormat::Program {
  std::vector<FormatItem> items;
  // Where writing resumes, on a new record, when values remain after the last item: the last group at
  // the outermost level, or the first item when there is none.
  std::size_t reversionStart = 0;
  // Whether the items from reversionStart on take any value; without one, remaining values are dropped
  // rather than reverting for ever.
  bool reversionTakesValues = false;
};

// Parses a record format into `program`. Returns false, with the reason and its column in `problem`,
// for a text that is not a format, that nests groups too deeply or that asks for too large an output.
bool parseRecordFormat(std::string_view text, RecordFormat::Program& program, std::string& problem);

}  // namespace kevrog
