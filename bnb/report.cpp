// The engine's report: every line of it a prepared record format of one table, written at the print
// levels that call for it.
#include "bnb/report.h"

#include <string>
#include <vector>

#include "bnb/holva.h"
#include "common/message_table.h"
#include "common/output.h"

namespace kevrog::bnb {

// These pointers are const, which would keep them local to this unit; the extern declarations in
// report.h give them external linkage.
const char* const kNoteIntegral = "OOO  SOLUTION INTEGRAL";
const char* const kNoteNewBest = "!!!  NEW BEST SOLUTION";
const char* const kNoteMarked = "-X-  NODE MARKED";
const char* const kNoteInfeasible = "XXX  NODE HAS NO FEASIBLE SOLUTION";

namespace {

// The order must match kRows, and count stays last because it is no line of its own.
enum class ReportLine {
  HEAD,
  DASH,
  STEP,
  ROOTNF,
  BLOCK1,  // the closing block with one, two or three text lines
  BLOCK2,
  BLOCK3,
  HIGH,
  FVAL,
  YVAL,
  ITER,
  FREE,
  BOX,
  RULES,
  NOTE,
  FATH,
  MARKED,
  CREATE,
  NEWC,
  CELL1,
  CELL2,
  count
};

// A format is reused when more values arrive than it has edit descriptors, as in Fortran: YVAL
// takes two values per record and BOX four, so one write covers all variables. Changing the number
// of descriptors in a row means changing the values its writer passes.
constexpr MessageRow<ReportLine> kRows[] = {
    {ReportLine::HEAD, kNoCode,
     formatted("('HOLVA - A BRANCH-AND-BOUND "
               "BLACKBOX',/,'=======================================================')")},
    {ReportLine::DASH, kNoCode, formatted("('-------------------------------------------------------')")},
    {ReportLine::STEP, kNoCode, formatted("(A,/)")},
    {ReportLine::ROOTNF, kNoCode, formatted("(' X  RELAXED ORIGINAL PROBLEM HAS NO FEASIBLE SOLUTION')")},
    {ReportLine::BLOCK1, kNoCode,
     formatted("(/,'=====================================================',/"
               ",'=======================================================',/,A,/"
               ",'=======================================================',/"
               ",'=======================================================',/,'NUMBER OF SUBPROBLEMS :',I9)")},
    {ReportLine::BLOCK2, kNoCode,
     formatted("(/,'=====================================================',/"
               ",'=======================================================',/,A,/,A,/"
               ",'=======================================================',/"
               ",'=======================================================',/,'NUMBER OF SUBPROBLEMS :',I9)")},
    {ReportLine::BLOCK3, kNoCode,
     formatted("(/,'=====================================================',/"
               ",'=======================================================',/,A,/,A,/,A,/"
               ",'=======================================================',/"
               ",'=======================================================',/,'NUMBER OF SUBPROBLEMS :',I9)")},
    {ReportLine::HIGH, kNoCode, formatted("('HIGHEST USED NODE ENTRY IN ARRAY: ',I9)")},
    {ReportLine::FVAL, kNoCode, formatted("('F(Y)   = ',G20.12)")},
    {ReportLine::YVAL, kNoCode, formatted("(3X,'Y(',I4,') = ',G16.8)")},
    {ReportLine::ITER, kNoCode,
     formatted("('=======================================================',/,'ITERATION: ',I9,5X,'[CURRENT "
               "NODE: ',I9,']',/,"
               "'(FATHER: ',I9,')',/,'=======================================================')")},
    {ReportLine::FREE, kNoCode, formatted("('FREE NODES: ',G16.2)")},
    {ReportLine::BOX, kNoCode, formatted("('YL(',I4,') = ',G16.8,4X,'YU(',I4,') = ',G16.8)")},
    {ReportLine::RULES, kNoCode, formatted("('BR: ',I2,'  SK: ',I2)")},
    {ReportLine::NOTE, kNoCode, formatted("(A)")},
    {ReportLine::FATH, kNoCode, formatted("('...  FATHOMING')")},
    {ReportLine::MARKED, kNoCode, formatted("(11X,'-X-  MARKED NODE ',I9,G20.12)")},
    {ReportLine::CREATE, kNoCode,
     formatted("('SEL. NODE: ',I9,1X,'--> CREATE NODE: ',I9,1X,A,/,'SELECTED VARIABLE: ',I3)")},
    {ReportLine::NEWC, kNoCode, formatted("('NEW CONSTRAINT: ',A,I3,')',1X,'=',1X,G16.8)")},
    {ReportLine::CELL1, kNoCode, formatted("('BR = ',I2,' & ',I9,' & ')")},
    {ReportLine::CELL2, kNoCode, formatted("(I9,' & ')")},
};
// Catches a line added to the enum without its row, or put in a different place, at build time.
static_assert(rowsInEnumOrder(kRows), "one row per report line, in the order of the enum");

using ReportTable = MessageTable<ReportLine>;

// Chosen by argument type, which keeps this table apart from the one for HolvaMessage. It is built
// once, on first use.
const ReportTable& messageTable(ReportLine) {
  static const ReportTable table(kRows);
  return table;
}

// Both ends are included. The ranges used in this report end at kPrintTrace, so level 4, the table
// cell, passes none of them, and neither does any level when IOUT is below 1.
bool atLevel(const Engine& e, Integer low, Integer high) {
  return e.IPRINT >= low && e.IPRINT <= high && e.IOUT >= 1;
}

// Tests neither level nor unit, so a caller must have passed atLevel first.
void write(const Engine& e, ReportLine line, const FormatValues& values = {}) {
  writeMessage(e.IOUT, line, values);
}

void writeDash(const Engine& e) {
  write(e, ReportLine::DASH);
}

void writeFvalue(const Engine& e, Real value) {
  write(e, ReportLine::FVAL, {value});
}

// One record per variable: its index and a value of `y`.
void writeYvalues(const Engine& e, const Real* y) {
  // In Fortran an empty value list still produces a record, holding the text up to the first edit
  // descriptor; returning early avoids that stray line.
  if (e.N <= 0) return;
  FormatValues values;
  // The index is printed from 1 while y is a plain pointer counted from 0. For N = 2 the list is
  // 1, y[0], 2, y[1], which gives two records.
  for (Integer i = 1; i <= e.N; ++i) {
    values.emplace_back(i);
    values.emplace_back(y[i - 1]);
  }
  write(e, ReportLine::YVAL, values);
}

// Takes value and point from the work arrays, not from F and Y, which belong to the latest
// evaluation. It therefore makes sense only once an incumbent is stored.
void writeIncumbent(const Engine& e) {
  writeFvalue(e, e.store.FBEST());
  writeYvalues(e, e.store.rw.at(e.store.at.YBEST));
}

// A closing block: its text lines between rules of equal signs, then the count of relaxations.
void writeBlock(const Engine& e, const std::vector<const char*>& lines) {
  // The values follow the order of the block formats: the text lines for the A descriptors, then
  // the count for the closing I9.
  FormatValues values;
  for (const char* line : lines) values.emplace_back(line);
  values.emplace_back(e.store.NSUBPR());
  // Any size other than 1 or 2 selects BLOCK3, so a caller has to pass one, two or three lines.
  const ReportLine block = lines.size() == 1   ? ReportLine::BLOCK1
                           : lines.size() == 2 ? ReportLine::BLOCK2
                                               : ReportLine::BLOCK3;
  write(e, block, values);
}

// NFREE counts open son slots, so a single free node with both slots open contributes 2 to the
// printed number.
void writeFree(const Engine& e) {
  write(e, ReportLine::FREE, {e.store.NFREE()});
}

}  // namespace

// The ReportLine value serves only to pick the overload; which line it names does not matter.
const PreparedLines& reportLines() {
  return messageTable(ReportLine{}).lines();
}

void reportHeading(const Engine& e) {
  if (!atLevel(e, kPrintOutcome, kPrintTrace)) return;
  write(e, ReportLine::HEAD);
  writeDash(e);
}

// The STEP format ends with a slash, so a blank line follows the text.
void reportStep(const Engine& e, const char* text) {
  if (atLevel(e, kPrintTrace, kPrintTrace)) write(e, ReportLine::STEP, {text});
}

void reportRootInfeasible(const Engine& e) {
  if (atLevel(e, kPrintOutcome, kPrintTrace)) write(e, ReportLine::ROOTNF);
}

// Prints F and Y as they stand in the engine, the relaxation's own solution, and does not read the
// stored incumbent.
void reportRootIntegral(const Engine& e) {
  if (!atLevel(e, kPrintOutcome, kPrintTrace)) return;
  writeBlock(e, {"RELAXED ORIGINAL PROBLEM HAS INTEGRAL SOLUTION", "SOLUTION MIGHT NOT BE OPTIMAL"});
  writeFvalue(e, e.F);
  writeYvalues(e, e.Y.data());
}

void reportEvaluation(const Engine& e) {
  const NodeStore& s = e.store;
  if (atLevel(e, kPrintNodes, kPrintTrace)) {
    // For the root the father is printed as 1, because father() returns the root itself.
    write(e, ReportLine::ITER, {s.NSUBPR(), s.ICNODE(), father(s, s.ICNODE())});
  }
  if (atLevel(e, kPrintTrace, kPrintTrace)) {
    writeFree(e);
    writeDash(e);
  }
  // Without a feasible solution there is no point to show, so the box and the rules are left out
  // too, and the trace stops after the iteration record and the free count.
  if (!isTrue(e.FEAS)) return;
  if (atLevel(e, kPrintTrace, kPrintTrace)) {
    writeFvalue(e, e.F);
    writeYvalues(e, e.Y.data());
  }
  if (atLevel(e, kPrintNodes, kPrintTrace)) {
    if (e.N > 0) {
      // Four values per variable match the BOX format, the index being repeated for the YU half: N
      // = 2 passes eight values and gives two records.
      FormatValues box;
      for (Integer i = 1; i <= e.N; ++i) {
        box.emplace_back(i);
        box.emplace_back(e.YL(i));
        box.emplace_back(i);
        box.emplace_back(e.YU(i));
      }
      write(e, ReportLine::BOX, box);
    }
    writeDash(e);
    write(e, ReportLine::RULES, {e.BR, e.SK});
  }
}

void reportNote(const Engine& e, const char* text) {
  if (atLevel(e, kPrintTrace, kPrintTrace)) write(e, ReportLine::NOTE, {text});
}

void reportFathoming(const Engine& e) {
  if (atLevel(e, kPrintTrace, kPrintTrace)) write(e, ReportLine::FATH);
}

void reportMarked(const Engine& e, Integer node, Real value) {
  if (atLevel(e, kPrintTrace, kPrintTrace)) write(e, ReportLine::MARKED, {node, value});
}

// NFREE is read at the moment of the call, so changes to the open slots must be finished before
// it.
void reportFreeNodes(const Engine& e, bool dashFirst) {
  if (!atLevel(e, kPrintTrace, kPrintTrace)) return;
  if (dashFirst) writeDash(e);
  writeFree(e);
  writeDash(e);
}

// At level 3 both records appear, at the node level only the new bound.
void reportCreation(const Engine& e, Integer sel, Integer n, bool left, Integer v) {
  if (atLevel(e, kPrintTrace, kPrintTrace)) {
    write(e, ReportLine::CREATE, {sel, n, left ? "[LSON]" : "[RSON]", v});
  }
  if (atLevel(e, kPrintNodes, kPrintTrace)) {
    // A left son lowers the upper bound and a right son raises the lower one, so the side decides
    // which array is read. The text opens the bracket that the format closes: a left son on
    // variable 3 prints YU(  3) and the value of YU(3).
    write(e, ReportLine::NEWC, {left ? "YU(" : "YL(", v, left ? e.YU(v) : e.YL(v)});
  }
}

// IFAIL must hold its final value before this call, as seln does it: the code alone decides which
// block is printed.
void reportEnd(const Engine& e) {
  const Integer code = e.IFAIL;
  if (atLevel(e, kPrintOutcome, kPrintTrace)) {
    switch (code) {
      case kOptimal:
        writeBlock(e, {"OPTIMAL SOLUTION:"});
        // The highest node index is given only with an optimal end, between the block and the
        // incumbent.
        write(e, ReportLine::HIGH, {e.store.NHIGH()});
        writeIncumbent(e);
        break;
      case kNoIntegralPoint:
        writeBlock(e, {"NO FEASIBLE SOLUTION EXISTS"});
        break;
      case kCapacityWithIncumbent:
        writeBlock(e, {"FEASIBLE SOLUTION FOUND, BUT 'MAXNDS' REACHED", "SOLUTION MIGHT NOT BE OPTIMAL"});
        writeIncumbent(e);
        break;
      case kCapacityWithoutIncumbent:
        writeBlock(e, {"NO FEASIBLE SOLUTION FOUND IN 'MAXNDS' ITERATIONS", "OPTIMAL SOLUTION MIGHT EXIST",
                       "INCREASE 'MAXNDS'"});
        break;
      // Other codes, such as those of refused calls, get no closing block.
      default:
        break;
    }
  }
  // Level 4 lies outside atLevel's ranges and is tested by itself. The cell goes to ITEX whatever
  // IOUT holds, and an end without an integral point writes none.
  if (e.IPRINT == kPrintTableCell &&
      (code == kOptimal || code == kCapacityWithIncumbent || code == kCapacityWithoutIncumbent)) {
    // The row fragment of a results table: the rule and the count for SK 1, the count alone otherwise.
    if (e.SK == kBestFirst) {
      // With BR 2 and 17 relaxations this record reads BR =  2, a separator, 17 right-aligned in
      // nine columns and a second separator; the other branch gives just the 17 and its separator.
      writeMessage(e.ITEX, ReportLine::CELL1, {e.BR, e.store.NSUBPR()});
    } else {
      writeMessage(e.ITEX, ReportLine::CELL2, {e.store.NSUBPR()});
    }
  }
}

}  // namespace kevrog::bnb
