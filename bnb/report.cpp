#include "bnb/report.h"

#include <string>
#include <vector>

#include "common/output.h"

namespace kevrog::bnb {

const char* const kNoteIntegral = "OOO  SOLUTION INTEGRAL";
const char* const kNoteNewBest = "!!!  NEW BEST SOLUTION";
const char* const kNoteMarked = "-X-  NODE MARKED";
const char* const kNoteInfeasible = "XXX  NODE HAS NO FEASIBLE SOLUTION";

namespace {

const std::string kEquals55(55, '=');
const std::string kEquals53(53, '=');
const std::string kDashes55(55, '-');

std::string literal(const std::string& text) {
  return "'" + text + "'";
}

bool atLevel(const Engine& e, Integer low, Integer high) {
  return e.IPRINT >= low && e.IPRINT <= high && e.IOUT >= 1;
}

void write(const Engine& e, const std::string& format, const FormatValues& values = {}) {
  writeFormatted(e.IOUT, RecordFormat(format), values);
}

void writeDash(const Engine& e) {
  write(e, "(" + literal(kDashes55) + ")");
}

void writeFvalue(const Engine& e, Real value) {
  write(e, "('F(Y)   = ',G20.12)", {value});
}

// One record per variable: its index and a value of `y`.
void writeYvalues(const Engine& e, const Real* y) {
  if (e.N <= 0) return;
  FormatValues values;
  for (Integer i = 1; i <= e.N; ++i) {
    values.emplace_back(i);
    values.emplace_back(y[i - 1]);
  }
  write(e, "(3X,'Y(',I4,') = ',G16.8)", values);
}

void writeIncumbent(const Engine& e) {
  writeFvalue(e, e.store.FBEST());
  writeYvalues(e, e.store.rw.at(e.store.at.YBEST));
}

// A closing block: its text lines between rules of equal signs, then the count of relaxations.
void writeBlock(const Engine& e, const std::vector<const char*>& lines) {
  std::string format = "(/," + literal(kEquals53) + ",/," + literal(kEquals55);
  FormatValues values;
  for (const char* line : lines) {
    format += ",/,A";
    values.emplace_back(line);
  }
  format += ",/," + literal(kEquals55) + ",/," + literal(kEquals55) + ",/,'NUMBER OF SUBPROBLEMS :',I9)";
  values.emplace_back(e.store.NSUBPR());
  write(e, format, values);
}

void writeFree(const Engine& e) {
  write(e, "('FREE NODES: ',G16.2)", {e.store.NFREE()});
}

}  // namespace

void reportHeading(const Engine& e) {
  if (!atLevel(e, 1, 3)) return;
  write(e, "('HOLVA - A BRANCH-AND-BOUND BLACKBOX',/," + literal(kEquals55) + ")");
  writeDash(e);
}

void reportStep(const Engine& e, const char* text) {
  if (atLevel(e, 3, 3)) write(e, "(A,/)", {text});
}

void reportRootInfeasible(const Engine& e) {
  if (atLevel(e, 1, 3)) write(e, "(' X  RELAXED ORIGINAL PROBLEM HAS NO FEASIBLE SOLUTION')");
}

void reportRootIntegral(const Engine& e) {
  if (!atLevel(e, 1, 3)) return;
  writeBlock(e, {"RELAXED ORIGINAL PROBLEM HAS INTEGRAL SOLUTION", "SOLUTION MIGHT NOT BE OPTIMAL"});
  writeFvalue(e, e.F);
  writeYvalues(e, e.Y.data());
}

void reportEvaluation(const Engine& e) {
  const NodeStore& s = e.store;
  if (atLevel(e, 2, 3)) {
    write(e,
          "(" + literal(kEquals55) + ",/,'ITERATION: ',I9,5X,'[CURRENT NODE: ',I9,']',/," +
              "'(FATHER: ',I9,')',/," + literal(kEquals55) + ")",
          {s.NSUBPR(), s.ICNODE(), father(s, s.ICNODE())});
  }
  if (atLevel(e, 3, 3)) {
    writeFree(e);
    writeDash(e);
  }
  if (!isTrue(e.FEAS)) return;
  if (atLevel(e, 3, 3)) {
    writeFvalue(e, e.F);
    writeYvalues(e, e.Y.data());
  }
  if (atLevel(e, 2, 3)) {
    if (e.N > 0) {
      FormatValues box;
      for (Integer i = 1; i <= e.N; ++i) {
        box.emplace_back(i);
        box.emplace_back(e.YL(i));
        box.emplace_back(i);
        box.emplace_back(e.YU(i));
      }
      write(e, "('YL(',I4,') = ',G16.8,4X,'YU(',I4,') = ',G16.8)", box);
    }
    writeDash(e);
    write(e, "('BR: ',I2,'  SK: ',I2)", {e.BR, e.SK});
  }
}

void reportNote(const Engine& e, const char* text) {
  if (atLevel(e, 3, 3)) write(e, "(A)", {text});
}

void reportFathoming(const Engine& e) {
  if (atLevel(e, 3, 3)) write(e, "('...  FATHOMING')");
}

void reportMarked(const Engine& e, Integer node, Real value) {
  if (atLevel(e, 3, 3)) write(e, "(11X,'-X-  MARKED NODE ',I9,G20.12)", {node, value});
}

void reportFreeNodes(const Engine& e, bool dashFirst) {
  if (!atLevel(e, 3, 3)) return;
  if (dashFirst) writeDash(e);
  writeFree(e);
  writeDash(e);
}

void reportCreation(const Engine& e, Integer sel, Integer n, bool left, Integer v) {
  if (atLevel(e, 3, 3)) {
    write(e, "('SEL. NODE: ',I9,1X,'--> CREATE NODE: ',I9,1X,A,/,'SELECTED VARIABLE: ',I3)",
          {sel, n, left ? "[LSON]" : "[RSON]", v});
  }
  if (atLevel(e, 2, 3)) {
    write(e, "('NEW CONSTRAINT: ',A,I3,')',1X,'=',1X,G16.8)",
          {left ? "YU(" : "YL(", v, left ? e.YU(v) : e.YL(v)});
  }
}

void reportEnd(const Engine& e) {
  const Integer code = e.IFAIL;
  if (atLevel(e, 1, 3)) {
    switch (code) {
      case 0:
        writeBlock(e, {"OPTIMAL SOLUTION:"});
        write(e, "('HIGHEST USED NODE ENTRY IN ARRAY: ',I9)", {e.store.NHIGH()});
        writeIncumbent(e);
        break;
      case -1:
        writeBlock(e, {"NO FEASIBLE SOLUTION EXISTS"});
        break;
      case 2:
        writeBlock(e, {"FEASIBLE SOLUTION FOUND, BUT 'MAXNDS' REACHED", "SOLUTION MIGHT NOT BE OPTIMAL"});
        writeIncumbent(e);
        break;
      case -2:
        writeBlock(e, {"NO FEASIBLE SOLUTION FOUND IN 'MAXNDS' ITERATIONS", "OPTIMAL SOLUTION MIGHT EXIST",
                       "INCREASE 'MAXNDS'"});
        break;
      default:
        break;
    }
  }
  if (e.IPRINT == 4 && (code == 0 || code == 2 || code == -2)) {
    // The row fragment of a results table: the rule and the count for SK 1, the count alone otherwise.
    if (e.SK == 1) {
      writeFormatted(e.ITEX, RecordFormat("('BR = ',I2,' & ',I9,' & ')"), {e.BR, e.store.NSUBPR()});
    } else {
      writeFormatted(e.ITEX, RecordFormat("(I9,' & ')"), {e.store.NSUBPR()});
    }
  }
}

}  // namespace kevrog::bnb
