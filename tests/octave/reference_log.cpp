// Writes the request log of the C++ caller loop (reference_loop.h) for every reference problem into the
// directory given as the only argument, as <dir>/<name>.log, one line per call. The Octave test
// test_same_iterates.m runs the same problems through kevrog.mex and compares its own log with these.
#include <cstdio>
#include <string>

#include "tests/octave/reference_loop.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory for the logs>\n", argv[0]);
    return 2;
  }
  for (const auto& p : kevrog::test::referenceProblems()) {
    const std::string path = std::string(argv[1]) + "/" + p.name + ".log";
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    for (const std::string& line : kevrog::test::referenceLog(p)) std::fprintf(out, "%s\n", line.c_str());
    if (std::fclose(out) != 0) return 1;
  }
  return 0;
}
