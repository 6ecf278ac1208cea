// The table of output units. Like the units of a Fortran runtime, it is process-wide: a unit opened in
// one call (the print file of a solve) stays open for the later calls that write to it, until it is
// closed.
#include <cstdio>
#include <map>
#include <string>

#include "common/output.h"

namespace kevrog {
namespace {

struct Unit {
  std::FILE* file = nullptr;  // a file unit
  std::string text;           // a string unit
  bool isString = false;
};

std::map<Integer, Unit>& units() {
  static std::map<Integer, Unit> table;
  return table;
}

void append(Integer unit, const std::string& records) {
  auto it = units().find(unit);
  if (it == units().end()) return;
  Unit& u = it->second;
  if (u.isString) {
    u.text += records;
  } else {
    std::fwrite(records.data(), 1, records.size(), u.file);
  }
}

}  // namespace

bool openFileUnit(Integer unit, const std::string& path) {
  closeUnit(unit);
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  Unit u;
  u.file = file;
  units()[unit] = u;
  return true;
}

void openStringUnit(Integer unit) {
  closeUnit(unit);
  Unit u;
  u.isString = true;
  units()[unit] = u;
}

std::string stringUnitText(Integer unit) {
  auto it = units().find(unit);
  if (it == units().end() || !it->second.isString) return {};
  return it->second.text;
}

void closeUnit(Integer unit) {
  auto it = units().find(unit);
  if (it == units().end()) return;
  if (it->second.file != nullptr) std::fclose(it->second.file);
  units().erase(it);
}

bool isUnitOpen(Integer unit) { return units().count(unit) != 0; }

void writeFormatted(Integer unit, const RecordFormat& format, const FormatValues& values) {
  if (!isUnitOpen(unit)) return;
  append(unit, format.render(values));
}

void writeListDirected(Integer unit, const FormatValues& values) {
  if (!isUnitOpen(unit)) return;
  append(unit, renderListDirected(values));
}

void writeListDirectedToStdout(const FormatValues& values) {
  const std::string line = renderListDirected(values);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace kevrog
