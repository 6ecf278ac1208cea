// Record formats: parsing of the format text and the records that a write produces, with the field
// renderings of the Fortran edit descriptors that the system's reports use.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/field_rendering.h"
#include "common/output.h"

namespace kevrog {

struct RecordFormat::Program {
  enum class Kind { text, blanks, newRecord, data, group };
  struct Item {
    Kind kind = Kind::text;
    std::string text;     // text
    Integer count = 1;    // blanks: n; newRecord: how many; group and data: repeat count
    char edit = 'A';      // data: A, I, D, G or L
    Integer width = 0;    // data: w
    Integer digits = 0;   // data: d
    std::vector<Item> items;  // group
  };
  std::vector<Item> items;
  Integer reversionStart = 0;  // index in items of the last top-level group (0 when there is none)
};

namespace {

using Program = RecordFormat::Program;
using Item = Program::Item;
using Kind = Program::Kind;

[[noreturn]] void invalidFormat(std::string_view text, std::size_t at) {
  std::fprintf(stderr, "invalid record format at %zu: %.*s\n", at, static_cast<int>(text.size()), text.data());
  std::abort();
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::vector<Item> parseList(bool inGroup) {
    std::vector<Item> items;
    for (;;) {
      skipSpaces();
      if (pos_ >= text_.size()) {
        if (inGroup) invalidFormat(text_, pos_);
        return items;
      }
      const char c = text_[pos_];
      if (c == ')') {
        if (!inGroup) invalidFormat(text_, pos_);
        ++pos_;
        return items;
      }
      if (c == ',') {
        ++pos_;
        continue;
      }
      items.push_back(parseItem());
    }
  }

  bool atEnd() {
    skipSpaces();
    return pos_ >= text_.size();
  }

 private:
  void skipSpaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  bool digitAhead() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }

  Integer number() {
    if (!digitAhead()) invalidFormat(text_, pos_);
    Integer v = 0;
    while (digitAhead()) v = 10 * v + (text_[pos_++] - '0');
    return v;
  }

  Item parseItem() {
    Item item;
    const char q = text_[pos_];
    if (q == '\'' || q == '"') {
      item.kind = Kind::text;
      ++pos_;
      for (;;) {
        if (pos_ >= text_.size()) invalidFormat(text_, pos_);
        if (text_[pos_] == q) {
          if (pos_ + 1 < text_.size() && text_[pos_ + 1] == q) {
            item.text += q;
            pos_ += 2;
            continue;
          }
          ++pos_;
          return item;
        }
        item.text += text_[pos_++];
      }
    }
    const Integer repeat = digitAhead() ? number() : 1;
    if (pos_ >= text_.size()) invalidFormat(text_, pos_);
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
    ++pos_;
    item.count = repeat;
    switch (c) {
      case 'X':
        item.kind = Kind::blanks;
        return item;
      case '/':
        item.kind = Kind::newRecord;
        return item;
      case '(':
        item.kind = Kind::group;
        item.items = parseList(true);
        return item;
      case 'A':
        item.kind = Kind::data;
        item.edit = 'A';
        return item;
      case 'I':
      case 'L':
        item.kind = Kind::data;
        item.edit = c;
        item.width = number();
        return item;
      case 'D':
      case 'G':
        item.kind = Kind::data;
        item.edit = c;
        item.width = number();
        if (pos_ >= text_.size() || text_[pos_] != '.') invalidFormat(text_, pos_);
        ++pos_;
        item.digits = number();
        return item;
      default:
        invalidFormat(text_, pos_ - 1);
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

std::string_view stripParentheses(std::string_view text) {
  std::size_t b = text.find_first_not_of(' ');
  std::size_t e = text.find_last_not_of(' ');
  if (b == std::string_view::npos) return {};
  text = text.substr(b, e - b + 1);
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    // Only when the outer parentheses enclose the whole text.
    int depth = 0;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (quote) {
        if (c == quote) quote = 0;
        continue;
      }
      if (c == '\'' || c == '"') quote = c;
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0 && i + 1 < text.size()) return text;
    }
    return text.substr(1, text.size() - 2);
  }
  return text;
}

// One write: walks the items, consuming values, until a data item finds no value left.
class Writer {
 public:
  explicit Writer(const FormatValues& values) : values_(values) {}

  // Runs the items; false when writing stopped for lack of a value.
  bool run(const std::vector<Item>& items, std::size_t first = 0) {
    for (std::size_t k = first; k < items.size(); ++k) {
      const Item& item = items[k];
      switch (item.kind) {
        case Kind::text:
          put(item.text);
          break;
        case Kind::blanks:
          pendingBlanks_ += item.count;
          break;
        case Kind::newRecord:
          for (Integer r = 0; r < item.count; ++r) endRecord();
          break;
        case Kind::group:
          for (Integer r = 0; r < item.count; ++r)
            if (!run(item.items)) return false;
          break;
        case Kind::data:
          for (Integer r = 0; r < item.count; ++r) {
            if (next_ >= values_.size()) return false;
            put(renderField(item.edit, item.width, item.digits, values_[next_++]));
          }
          break;
      }
    }
    return true;
  }

  bool valuesRemain() const { return next_ < values_.size(); }

  void endRecord() {
    out_ += line_;
    out_ += '\n';
    line_.clear();
    pendingBlanks_ = 0;
  }

  std::string finish() {
    endRecord();
    return std::move(out_);
  }

 private:
  void put(const std::string& s) {
    line_.append(static_cast<std::size_t>(pendingBlanks_), ' ');
    pendingBlanks_ = 0;
    line_ += s;
  }

  const FormatValues& values_;
  std::size_t next_ = 0;
  std::string line_;
  std::string out_;
  Integer pendingBlanks_ = 0;
};

bool hasData(const std::vector<Item>& items) {
  for (const Item& item : items) {
    if (item.kind == Kind::data) return true;
    if (item.kind == Kind::group && hasData(item.items)) return true;
  }
  return false;
}

}  // namespace

RecordFormat::RecordFormat(std::string_view text) : program_(std::make_unique<Program>()) {
  Parser parser(stripParentheses(text));
  program_->items = parser.parseList(false);
  for (std::size_t k = 0; k < program_->items.size(); ++k)
    if (program_->items[k].kind == Kind::group) program_->reversionStart = static_cast<Integer>(k);
}

RecordFormat::~RecordFormat() = default;

std::string RecordFormat::render(const FormatValues& values) const {
  Writer writer(values);
  bool completed = writer.run(program_->items);
  // Values left after the last item: a new record, and the format again from its last group.
  const std::vector<Item> reverted(program_->items.begin() + program_->reversionStart, program_->items.end());
  if (completed && writer.valuesRemain() && hasData(reverted)) {
    while (completed && writer.valuesRemain()) {
      writer.endRecord();
      completed = writer.run(program_->items, static_cast<std::size_t>(program_->reversionStart));
    }
  }
  return writer.finish();
}

std::string renderListDirected(const FormatValues& values) {
  std::string line = " ";
  for (std::size_t k = 0; k < values.size(); ++k) {
    const bool isText = values[k].kind() == FormatValue::Kind::text;
    const bool joinsText = isText && k > 0 && values[k - 1].kind() == FormatValue::Kind::text;
    if (k > 0 && !joinsText) line += ' ';
    line += renderListItem(values[k]);
  }
  line += '\n';
  return line;
}

void appendValues(FormatValues& values, const Integer* first, Integer n) {
  for (Integer i = 0; i < n; ++i) values.emplace_back(first[i]);
}

void appendValues(FormatValues& values, const Real* first, Integer n) {
  for (Integer i = 0; i < n; ++i) values.emplace_back(first[i]);
}

}  // namespace kevrog
