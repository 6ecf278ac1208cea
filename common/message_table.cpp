// Preparing and writing the lines of the message tables: record formats parsed once, list items split
// once at their value places.
#include "common/message_table.h"

#include <utility>

namespace kevrog {

namespace {
// Prepares each line once, when it is added, and later finds it by its position in the list. A
// record format takes the values itself, while a list-directed line is cut at its {} places and
// the values are woven between the pieces at each write. A line with a problem keeps its position,
// so the indexes after it do not shift, but it renders and writes nothing.
constexpr char kValuePlace[] = "{}";
}

void PreparedLines::add(const MessageLine& line) {
  const std::string text = line.text != nullptr ? line.text : "";
  Prepared p{line.form, text, RecordFormat(line.form == MessageForm::recordFormat ? text : "''"), {}, {}};
  if (line.text == nullptr) p.problem = "no text";
  if (line.form == MessageForm::recordFormat) {
    if (!p.format.valid()) p.problem = p.format.problem();
  } else {
    std::size_t from = 0;
    for (std::size_t at = text.find(kValuePlace); at != std::string::npos;
         at = text.find(kValuePlace, from)) {
      p.segments.push_back(text.substr(from, at - from));
      // The 2 is the length of kValuePlace and must change with it.
      from = at + 2;
    }
    // The tail is added even when empty, so n places give n + 1 segments: "NODE {} ALREADY MARKED"
    // gives "NODE " and " ALREADY MARKED".
    p.segments.push_back(text.substr(from));
  }
  lines_.push_back(std::move(p));
}

// The texts of a list-directed line with the values in their places, and the values left over after them.
FormatValues PreparedLines::listItems(const Prepared& p, const FormatValues& values) {
  FormatValues items;
  std::size_t next = 0;
  for (std::size_t k = 0; k < p.segments.size(); ++k) {
    // Place k lies just before segment k, hence none before the first. With segments "A ", " B "
    // and the single value 7, the items are "A ", 7, " B ".
    if (k > 0 && next < values.size()) items.push_back(values[next++]);
    if (!p.segments[k].empty()) items.emplace_back(p.segments[k]);
  }
  while (next < values.size()) items.push_back(values[next++]);
  return items;
}

std::string PreparedLines::render(std::size_t index, const FormatValues& values) const {
  if (index >= lines_.size() || !lines_[index].problem.empty()) return std::string();
  const Prepared& p = lines_[index];
  if (p.form == MessageForm::recordFormat) return p.format.render(values);
  return renderListDirected(listItems(p, values));
}

void PreparedLines::write(Integer unit, std::size_t index, const FormatValues& values) const {
  // Tested first, so that no items are built for a closed unit.
  if (!isUnitOpen(unit)) return;
  if (index >= lines_.size() || !lines_[index].problem.empty()) return;
  const Prepared& p = lines_[index];
  if (p.form == MessageForm::recordFormat) {
    writeFormatted(unit, p.format, values);
    return;
  }
  writeListDirected(unit, listItems(p, values));
}

std::vector<std::string> PreparedLines::problems() const {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (!lines_[i].problem.empty()) {
      found.push_back("line " + std::to_string(i) + " \"" + lines_[i].text + "\": " + lines_[i].problem);
    }
  }
  return found;
}

}  // namespace kevrog
