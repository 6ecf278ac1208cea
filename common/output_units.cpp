// The table of output units: numbered channels bound to a text file or, in tests, to a string.
//
// The table lives in one function-local object, so nothing runs before main and the files still open
// at the end of the program are flushed and closed by its destructor. Every write is flushed at once,
// so that a report stays complete on disk even when the host process ends abruptly.
#include <cstdio>
#include <map>
#include <string>

#include "common/output.h"

namespace kevrog {
namespace {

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

  // The text of a string unit stays readable after it is closed, until the unit is opened again.
  void close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    inString_ = false;
  }

  bool isOpen() const { return file_ != nullptr || inString_; }

  void write(const std::string& records) {
    if (file_ != nullptr) {
      std::fwrite(records.data(), 1, records.size(), file_);
      std::fflush(file_);
    } else if (inString_) {
      text_ += records;
    }
  }

  const std::string& text() const { return text_; }

 private:
  std::FILE* file_ = nullptr;
  bool inString_ = false;
  std::string text_;
};

std::map<Integer, OutputUnit>& unitTable() {
  static std::map<Integer, OutputUnit> table;
  return table;
}

OutputUnit* findUnit(Integer unit) {
  auto& table = unitTable();
  const auto it = table.find(unit);
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace

bool openFileUnit(Integer unit, const std::string& path) {
  if (unitTable()[unit].openFile(path)) return true;
  unitTable().erase(unit);
  return false;
}

void openStringUnit(Integer unit) {
  unitTable()[unit].openString();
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
  OutputUnit* found = findUnit(unit);
  if (found == nullptr || !found->isOpen()) return;
  found->write(format.render(values));
}

void writeListDirected(Integer unit, const FormatValues& values) {
  OutputUnit* found = findUnit(unit);
  if (found == nullptr || !found->isOpen()) return;
  found->write(renderListDirected(values));
}

void writeListDirectedToStdout(const FormatValues& values) {
  const std::string line = renderListDirected(values);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace kevrog
