// Parsing of record formats into the item tree that the record writer walks. A text that is not a
// format, or one beyond the limits below, is refused with a reason; the parser never stops the program.
#include <cctype>
#include <string>

#include "common/format_program.h"
#include "common/saturating.h"

namespace kevrog {
namespace {

// Widths, digits and counts beyond this are taken for a typing error rather than a wish.
constexpr Integer kLargestNumber = 100000;
// Groups nest a level or two in every format of the solvers; a deeper nesting is a slip, and the
// parser and the writer both recurse once per level.
constexpr Integer kDeepestNesting = 16;
// The most columns and records one pass through a format may produce with every value present. Repeat
// counts multiply across nested groups, so a short text can ask for an unbounded output.
constexpr Integer kLargestPass = 1000000;

class FormatParser {
 public:
  explicit FormatParser(std::string_view text) : text_(text) {}

  // Parses the whole text into `program`; false, with the reason in `problem`, when it is refused.
  bool parse(RecordFormat::Program& program, std::string& problem) {
    skipBlanks();
    const bool enclosed = !atEnd() && text_[pos_] == '(';
    program.items = parseList(/*nested=*/false);
    // "(items)" is the format "items" with its customary parentheses, not a group of its own.
    if (enclosed && program.items.size() == 1 && program.items[0].kind == FormatItem::Kind::group &&
        !program.items[0].countGiven) {
      std::vector<FormatItem> inner = std::move(program.items[0].items);
      program.items = std::move(inner);
    }
    program.reversionStart = 0;
    for (std::size_t i = 0; i < program.items.size(); ++i) {
      if (program.items[i].kind == FormatItem::Kind::group) program.reversionStart = i;
    }
    for (std::size_t i = program.reversionStart; i < program.items.size(); ++i) {
      if (takesAnyValue(program.items[i])) program.reversionTakesValues = true;
    }
    if (!failed_ && passSize(program.items).value() > kLargestPass) fail("output of one pass too large");
    if (failed_) {
      program = RecordFormat::Program{};
      problem = problem_;
      return false;
    }
    return true;
  }

 private:
  // Repeat counts can be ignored here because the parser admits none below 1; an empty group takes
  // nothing.
  static bool takesAnyValue(const FormatItem& item) {
    if (item.takesValue()) return true;
    for (const FormatItem& inner : item.items) {
      if (takesAnyValue(inner)) return true;
    }
    return false;
  }

  // Columns and records that one pass through `items` produces, saturating.
  static Saturating passSize(const std::vector<FormatItem>& items) {
    Saturating total = 0;
    for (const FormatItem& item : items) {
      Saturating one = 1;
      if (item.kind == FormatItem::Kind::group) {
        one = passSize(item.items);
      } else if (item.kind == FormatItem::Kind::literal) {
        one = static_cast<Integer>(item.literal.size());
      } else if (item.kind == FormatItem::Kind::blanks) {
        one = 1;
      } else if (item.takesValue()) {
        one = item.width > 0 ? item.width : 1;
      }
      total = total + Saturating(item.count) * one;
    }
    return total;
  }

  // Records the first reason and skips the rest of the text, so that every loop of the parser ends.
  void fail(const char* reason) {
    if (!failed_) {
      failed_ = true;
      problem_ = std::string(reason) + " at column " + std::to_string(pos_ + 1);
    }
    pos_ = text_.size();
  }

  bool atEnd() const { return pos_ >= text_.size(); }

  void skipBlanks() {
    while (!atEnd() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

  // Requires that the cursor is not at the end; '(' and '/' pass through unchanged.
  char upperAt() const { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_]))); }

  bool atDigit() const { return !atEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_])); }

  Integer parseNumber() {
    Integer value = 0;
    while (atDigit()) {
      value = value * 10 + (text_[pos_] - '0');
      if (value > kLargestNumber) {
        fail("number too large");
        return kLargestNumber;
      }
      ++pos_;
    }
    return value;
  }

  // The items up to the closing parenthesis of a group (nested) or up to the end of the text.
  std::vector<FormatItem> parseList(bool nested) {
    std::vector<FormatItem> items;
    if (nested && ++depth_ > kDeepestNesting) {
      fail("groups nested too deeply");
      return items;
    }
    bool itemExpected = false;  // a comma was just read
    for (;;) {
      skipBlanks();
      if (atEnd()) {
        if (nested) fail("missing closing parenthesis");
        if (itemExpected) fail("item expected after comma");
        return items;
      }
      if (text_[pos_] == ')') {
        if (!nested) fail("unbalanced closing parenthesis");
        if (itemExpected) fail("item expected after comma");
        if (failed_) return items;
        ++pos_;
        --depth_;
        return items;
      }
      if (text_[pos_] == ',') {
        if (itemExpected || items.empty()) fail("item expected before comma");
        itemExpected = true;
        ++pos_;
        continue;
      }
      items.push_back(parseItem());
      itemExpected = false;
    }
  }

  FormatItem parseItem() {
    FormatItem item;
    if (text_[pos_] == '\'' || text_[pos_] == '"') {
      item.kind = FormatItem::Kind::literal;
      item.literal = parseQuoted();
      return item;
    }
    const bool counted = atDigit();
    const Integer count = counted ? parseNumber() : 1;
    if (counted && count < 1) fail("count must be at least 1");
    skipBlanks();
    if (atEnd()) {
      fail("item expected");
      return item;
    }
    const char letter = upperAt();
    ++pos_;
    item.count = count;
    item.countGiven = counted;
    switch (letter) {
      case '(':
        item.kind = FormatItem::Kind::group;
        item.items = parseList(/*nested=*/true);
        return item;
      case 'X':
        item.kind = FormatItem::Kind::blanks;
        return item;
      case '/':
        item.kind = FormatItem::Kind::newRecord;
        return item;
      case 'A':
        item.kind = FormatItem::Kind::text;
        item.width = atDigit() ? parseWidth() : -1;
        return item;
      case 'I':
        item.kind = FormatItem::Kind::integer;
        item.width = parseWidth(/*zeroAllowed=*/true);
        return item;
      case 'L':
        item.kind = FormatItem::Kind::logical;
        item.width = parseWidth();
        return item;
      case 'D':
      case 'E':
      case 'F':
      case 'G':
        item.kind = letter == 'D'   ? FormatItem::Kind::exponentD
                    : letter == 'E' ? FormatItem::Kind::exponentE
                    : letter == 'F' ? FormatItem::Kind::fixed
                                    : FormatItem::Kind::general;
        item.width = parseWidth();
        if (atEnd() || text_[pos_] != '.') {
          fail("digits (.d) expected");
          return item;
        }
        ++pos_;
        if (!atDigit()) fail("digits (.d) expected");
        item.digits = parseNumber();
        // An exponent form needs a digit to show; a general form with none is no number at all.
        if (item.digits < 1 && letter != 'F') fail("at least one digit expected");
        return item;
      default:
        --pos_;
        fail("unknown item");
        return item;
    }
  }

  Integer parseWidth(bool zeroAllowed = false) {
    if (!atDigit()) fail("width expected");
    const Integer width = parseNumber();
    if (width < 1 && !zeroAllowed) fail("width must be at least 1");
    return width;
  }

  std::string parseQuoted() {
    const char quote = text_[pos_++];
    std::string literal;
    for (;;) {
      if (atEnd()) {
        fail("unterminated text");
        return literal;
      }
      const char c = text_[pos_++];
      if (c != quote) {
        literal += c;
      } else if (!atEnd() && text_[pos_] == quote) {
        literal += quote;  // a doubled quote stands for one
        ++pos_;
      } else {
        return literal;
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  Integer depth_ = 0;
  bool failed_ = false;
  std::string problem_;
};

}  // namespace

bool parseRecordFormat(std::string_view text, RecordFormat::Program& program, std::string& problem) {
  return FormatParser(text).parse(program, problem);
}

}  // namespace kevrog
