// The iteration's part of the report on the print unit: the table line at print level 2, the iteration
// block at levels 3 and 4, the subproblem's results, the ratios and the second-order correction at
// level 4, the IMPROVED lines at level 3, and the error, RESTART and subproblem failure lines. A line
// reaches the print file only while it is open; the print levels below only choose among the lines.
#include "common/message_table.h"
#include "sqp/iteration_context.h"
#include "sqp/kevro_messages.h"

namespace kevrog::sqp {

namespace {

// Turns the state of the running iteration into lines on unit IOUT and changes nothing in the
// context but IFAIL, which the two failure functions set. The report functions choose lines by
// IPRINT, take the values from the context and hand them to small writers that drop a line when
// the unit is closed. The order and kinds of the values must match the record format in the line's
// KevroMessage row.
void write(const IterationContext& c, KevroMessage line, const FormatValues& values = {}) {
  if (!isUnitOpen(c.IOUT)) return;
  writeMessage(c.IOUT, line, values);
}

void writeVector(const IterationContext& c, KevroMessage line, const Vec1<Real>& v, Integer n) {
  // Tested before the values are gathered, so a closed unit costs no copying of the vector.
  if (!isUnitOpen(c.IOUT)) return;
  FormatValues values;
  appendValues(values, v.data(), n);
  writeMessage(c.IOUT, line, values);
}

void writeScalar(const IterationContext& c, KevroMessage line, Real value) {
  write(c, line, {value});
}

void writeRadii(const IterationContext& c) {
  if (c.NI == 0) {
    writeScalar(c, KevroMessage::radius, c.TRSTC);
  } else if (c.NI == c.N) {
    // With N = 5, NINT = 3 and NBIN = 2 neither equality holds, so both radii are written under
    // their own names; a single kind gets the plain radius line.
    if (c.N == c.NBIN) {
      writeScalar(c, KevroMessage::radius, c.TRSTB);
    } else if (c.N == c.NINT) {
      writeScalar(c, KevroMessage::radius, c.TRSTI);
    } else {
      writeScalar(c, KevroMessage::integerRadius, c.TRSTI);
      writeScalar(c, KevroMessage::binaryRadius, c.TRSTB);
    }
  } else {
    writeScalar(c, KevroMessage::realRadius, c.TRSTC);
    if (c.NINT > 0) writeScalar(c, KevroMessage::integerRadius, c.TRSTI);
    if (c.NBIN > 0) writeScalar(c, KevroMessage::binaryRadius, c.TRSTB);
  }
}

void writePenalty(const IterationContext& c) {
  write(c, KevroMessage::penalty, {c.SIGMA, c.DELTA});
}

}  // namespace

void reportIterationStart(const IterationContext& c) {
  if (!isUnitOpen(c.IOUT)) return;
  if (c.IPRINT == 2) {
    // The order follows the table header. With the radii and KKT, a mixed problem gives MCVIT,
    // SIGMA, three radii and KKT, which exactly fills the six D8.2 fields of the row.
    FormatValues values{c.IT, c.F, c.MCVIT, c.SIGMA};
    if (c.NI == 0) {
      values.emplace_back(c.TRSTC);
    } else if (c.NI == c.N) {
      // Both radii are written even when only one kind is present, because the integer legend has
      // a column for each.
      values.emplace_back(c.TRSTI);
      values.emplace_back(c.TRSTB);
    } else {
      values.emplace_back(c.TRSTC);
      values.emplace_back(c.TRSTI);
      values.emplace_back(c.TRSTB);
    }
    values.emplace_back(c.KKT);
    write(c, KevroMessage::tableLine, values);
  }
  if (c.IPRINT >= 3) {
    FormatValues head{c.IT, c.F};
    appendValues(head, c.X.data(), c.N);
    write(c, KevroMessage::iterationHead, head);
    writeVector(c, KevroMessage::multipliers, c.QPU, c.LQPU);
    if (c.M > 0) {
      writeVector(c, KevroMessage::constraints, c.G, c.M);
      writeScalar(c, KevroMessage::violation, c.MCVIT);
    }
    writeRadii(c);
    writeScalar(c, KevroMessage::kkt, c.KKT);
  }
}

void reportSubproblem(const IterationContext& c) {
  if (c.IPRINT < 3) return;
  writeScalar(c, KevroMessage::prediction, c.PRED);
  if (c.M > 0) writePenalty(c);
  if (c.IPRINT >= 4) {
    writeVector(c, KevroMessage::step, c.D, c.N);
    writeVector(c, KevroMessage::multipliers, c.QPU, c.LQPU);
  }
}

void reportRatio(const IterationContext& c) {
  if (c.IPRINT >= 4) writeScalar(c, KevroMessage::ratio, c.R);
}

void reportCorrection(const IterationContext& c) {
  if (c.IPRINT < 4) return;
  writePenalty(c);
  writeVector(c, KevroMessage::step, c.D, c.N);
  writeVector(c, KevroMessage::multipliers, c.QPU, c.LQPU);
  writeScalar(c, KevroMessage::correction, c.SOCR);
}

void reportImproved(const IterationContext& c, Real kkt) {
  // Level 3 alone gets these lines; level 4 does not include them.
  if (c.IPRINT != 3) return;
  writeVector(c, KevroMessage::improvedMultipliers, c.QPU, c.LQPU);
  writeScalar(c, KevroMessage::improvedKkt, kkt);
}

void reportRestart(const IterationContext& c) {
  if (c.IPRINT > 0) write(c, KevroMessage::restart);
}

void failWithSubproblemCode(IterationContext& c) {
  // Set before the print test, so the caller gets the code at level 0 too: a qpFailure of 3 gives
  // IFAIL 103.
  c.IFAIL = kSubproblemFailureBase + c.qpFailure;
  if (c.IPRINT == 0) return;
  write(c, KevroMessage::subproblemCode, {c.qpFailure});
  write(c, KevroMessage::subproblemFailure);
}

void failWithLine(IterationContext& c, KevroMessage line, Integer value) {
  if (c.IPRINT <= 0 || !isUnitOpen(c.IOUT)) {
    // The code is still taken from the row; kNoUnit only keeps the line from being written.
    failWith(c.IFAIL, kNoUnit, line);
    return;
  }
  // With iterationLimit and a value of 100, IFAIL becomes 1 and the line ends in "(  100)". The
  // value -1 is reserved for lines without a number.
  failWith(c.IFAIL, c.IOUT, line, value == kNoLimit ? FormatValues{} : FormatValues{value});
}

}  // namespace kevrog::sqp
