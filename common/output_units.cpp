// The table of output units: numbered channels bound to a text file, a string (in tests) or a sink that
// a host supplies. The standard output is one of them, so that a host can take it over.
//
// The table lives in one function-local object, so nothing runs before main and the files still open
// at the end of the program are flushed and closed by its destructor. Every write is flushed at once,
// so that a report stays complete on disk even when the host process ends abruptly.
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "common/output.h"

namespace kevrog {
namespace {

void writeProcessStdout(std::string_view records) {
  std::fwrite(records.data(), 1, records.size(), stdout);
  std::fflush(stdout);
}

class OutputUnit {
 public:
  OutputUnit() = default;
  OutputUnit(const OutputUnit&) = delete;
  OutputUnit& operator=(const OutputUnit&) = delete;
  ~OutputUnit() { close(); }

  bool openFile(const std::string& path) {
    close();
    text_.clear();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
  }

  void openString() {
    close();
    text_.clear();
    inString_ = true;
  }

  void openSink(UnitSink sink) {
    close();
    text_.clear();
    sink_ = std::move(sink);
  }

  // The text of a string unit stays readable after it is closed, until the unit is opened again.
  void close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    inString_ = false;
    sink_ = nullptr;
  }

  bool isOpen() const { return file_ != nullptr || inString_ || sink_ != nullptr; }

  void write(const std::string& records) {
    if (records.empty()) return;
    if (file_ != nullptr) {
      std::fwrite(records.data(), 1, records.size(), file_);
      std::fflush(file_);
    } else if (inString_) {
      text_ += records;
    } else if (sink_ != nullptr) {
      sink_(records);
    }
  }

  const std::string& text() const { return text_; }

 private:
  std::FILE* file_ = nullptr;
  bool inString_ = false;
  UnitSink sink_;
  std::string text_;
};

std::map<Integer, OutputUnit>& unitTable() {
  static std::map<Integer, OutputUnit> table = [] {
    std::map<Integer, OutputUnit> units;
    units[kStandardOutput].openSink(writeProcessStdout);
    return units;
  }();
  return table;
}

OutputUnit* findUnit(Integer unit) {
  auto& table = unitTable();
  const auto it = table.find(unit);
  return it == table.end() ? nullptr : &it->second;
}

void write(Integer unit, const std::string& records) {
  OutputUnit* found = findUnit(unit);
  if (found == nullptr || !found->isOpen()) return;
  found->write(records);
}

}  // namespace

bool openFileUnit(Integer unit, const std::string& path) {
  if (unit == kNoUnit) return false;
  if (unitTable()[unit].openFile(path)) return true;
  unitTable().erase(unit);
  return false;
}

void openStringUnit(Integer unit) {
  if (unit == kNoUnit) return;
  unitTable()[unit].openString();
}

void openSinkUnit(Integer unit, UnitSink sink) {
  if (unit == kNoUnit || sink == nullptr) return;
  unitTable()[unit].openSink(std::move(sink));
}

void bindStandardOutputToProcess() {
  unitTable()[kStandardOutput].openSink(writeProcessStdout);
}

std::string stringUnitText(Integer unit) {
  const OutputUnit* found = findUnit(unit);
  return found == nullptr ? std::string() : found->text();
}

void closeUnit(Integer unit) {
  OutputUnit* found = findUnit(unit);
  if (found == nullptr) return;
  found->close();
  if (found->text().empty()) unitTable().erase(unit);
}

bool isUnitOpen(Integer unit) {
  const OutputUnit* found = findUnit(unit);
  return found != nullptr && found->isOpen();
}

void writeFormatted(Integer unit, const RecordFormat& format, const FormatValues& values) {
  if (!isUnitOpen(unit)) return;
  write(unit, format.render(values));
}

void writeListDirected(Integer unit, const FormatValues& values) {
  if (!isUnitOpen(unit)) return;
  write(unit, renderListDirected(values));
}

void writeListDirectedToStdout(const FormatValues& values) {
  writeListDirected(kStandardOutput, values);
}

}  // namespace kevrog
