// Writing values through a record format: the items in order, groups repeated, reversion to the last
// group while values remain, and the end of the write at the first field for which no value remains.
#include <utility>

#include "common/field_rendering.h"
#include "common/format_program.h"
#include "common/list_directed.h"
#include "common/output.h"

namespace kevrog {
namespace {

using Kind = FormatItem::Kind;

std::string renderRealField(const FormatItem& item, Real value) {
  switch (item.kind) {
    case Kind::exponentD:
      return renderExponentField(value, item.width, item.digits, 'D');
    case Kind::exponentE:
      return renderExponentField(value, item.width, item.digits, 'E');
    case Kind::fixed:
      return renderFixedField(value, item.width, item.digits);
    default:
      return renderGeneralField(value, item.width, item.digits);
  }
}

// A value of another kind than its field expects (a slip of the caller) is rendered where the meaning
// is plain (an Integer in a real field, a Logical in an I field, a number in an A field) and otherwise
// shown as asterisks, so that the record keeps its layout.
std::string renderField(const FormatItem& item, const FormatValue& value) {
  const FormatValue::Kind kind = value.kind();
  const bool whole = kind == FormatValue::Kind::integer || kind == FormatValue::Kind::logical;
  switch (item.kind) {
    case Kind::text:
      return renderTextField(renderFreeItem(value), item.width);
    case Kind::integer:
      return whole ? renderIntegerField(value.integer(), item.width) : asterisks(item.width);
    case Kind::logical:
      return whole ? renderLogicalField(isTrue(value.integer()), item.width) : asterisks(item.width);
    default:
      break;
  }
  // Gw.d takes an Integer as Iw and a Logical as Lw.
  if (item.kind == Kind::general && kind == FormatValue::Kind::integer) {
    return renderIntegerField(value.integer(), item.width);
  }
  if (item.kind == Kind::general && kind == FormatValue::Kind::logical) {
    return renderLogicalField(isTrue(value.integer()), item.width);
  }
  if (kind == FormatValue::Kind::real) return renderRealField(item, value.real());
  if (kind == FormatValue::Kind::integer) return renderRealField(item, static_cast<Real>(value.integer()));
  return asterisks(item.width);
}

class RecordWriter {
 public:
  RecordWriter(const RecordFormat::Program& program, const FormatValues& values)
      : program_(program), values_(values) {}

  std::string write() {
    bool going = writeItems(program_.items, 0);
    while (going && next_ < values_.size() && program_.reversionTakesValues) {
      newRecord();
      going = writeItems(program_.items, program_.reversionStart);
    }
    out_ += '\n';
    return std::move(out_);
  }

 private:
  // Returns false once a field finds no value left: the write ends there.
  bool writeItems(const std::vector<FormatItem>& items, std::size_t first) {
    for (std::size_t i = first; i < items.size(); ++i) {
      if (!writeItem(items[i])) return false;
    }
    return true;
  }

  bool writeItem(const FormatItem& item) {
    switch (item.kind) {
      case Kind::literal:
        put(item.literal);
        return true;
      case Kind::blanks:
        pendingBlanks_ += item.count;
        return true;
      case Kind::newRecord:
        for (Integer r = 0; r < item.count; ++r) newRecord();
        return true;
      case Kind::group:
        for (Integer r = 0; r < item.count; ++r) {
          if (!writeItems(item.items, 0)) return false;
        }
        return true;
      default:
        for (Integer r = 0; r < item.count; ++r) {
          if (next_ >= values_.size()) return false;
          put(renderField(item, values_[next_++]));
        }
        return true;
    }
  }

  // Blanks of nX count only when something follows them on the same record.
  void put(const std::string& text) {
    out_.append(static_cast<std::size_t>(pendingBlanks_), ' ');
    pendingBlanks_ = 0;
    out_ += text;
  }

  void newRecord() {
    out_ += '\n';
    pendingBlanks_ = 0;
  }

  const RecordFormat::Program& program_;
  const FormatValues& values_;
  std::size_t next_ = 0;
  Integer pendingBlanks_ = 0;
  std::string out_;
};

}  // namespace

void appendValues(FormatValues& values, const Integer* first, Integer n) {
  if (n <= 0) return;
  for (Integer i = 0; i < n; ++i) values.emplace_back(first[i]);
}

void appendValues(FormatValues& values, const Real* first, Integer n) {
  if (n <= 0) return;
  for (Integer i = 0; i < n; ++i) values.emplace_back(first[i]);
}

RecordFormat::RecordFormat(std::string_view text) : text_(text) {
  auto program = std::make_unique<Program>();
  if (parseRecordFormat(text, *program, problem_)) program_ = std::move(program);
}

RecordFormat::~RecordFormat() = default;
RecordFormat::RecordFormat(RecordFormat&&) noexcept = default;
RecordFormat& RecordFormat::operator=(RecordFormat&&) noexcept = default;

std::string RecordFormat::render(const FormatValues& values) const {
  if (program_ == nullptr) return std::string();
  return RecordWriter(*program_, values).write();
}

}  // namespace kevrog
