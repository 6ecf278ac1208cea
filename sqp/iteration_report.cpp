// The iteration's part of the report on the print unit: the table line at print level 2, the iteration
// block at levels 3 and 4, the subproblem's results, the ratios and the second-order correction at
// level 4, the IMPROVED lines at level 3, and the error, RESTART and subproblem failure lines. A line
// reaches the print file only while it is open; the print levels below only choose among the lines.
#include "sqp/iteration_report.h"

#include <array>
#include <memory>

#include "sqp/iteration_context.h"

namespace kevrog::sqp {

constexpr bool rowsInOrder() {
  for (int i = 0; i < kIterationLineCount; ++i)
    if (static_cast<int>(kIterationLines[i].line) != i) return false;
  return true;
}
static_assert(rowsInOrder(), "one row per line, in the order of IterationLine");

const RecordFormat& iterationFormat(IterationLine line) {
  static const auto formats = [] {
    std::array<std::unique_ptr<RecordFormat>, kIterationLineCount> parsed;
    for (int i = 0; i < kIterationLineCount; ++i)
      parsed[i] = std::make_unique<RecordFormat>(kIterationLines[i].format);
    return parsed;
  }();
  return *formats[static_cast<int>(line)];
}

namespace {

void write(const IterationContext& c, IterationLine line, const FormatValues& values = {}) {
  if (!isUnitOpen(c.IOUT)) return;
  writeFormatted(c.IOUT, iterationFormat(line), values);
}

void writeVector(const IterationContext& c, IterationLine line, const Vec1<Real>& v, Integer n) {
  if (!isUnitOpen(c.IOUT)) return;
  FormatValues values;
  appendValues(values, v.data(), n);
  writeFormatted(c.IOUT, iterationFormat(line), values);
}

void writeScalar(const IterationContext& c, IterationLine line, Real value) {
  write(c, line, {value});
}

void writeRadii(const IterationContext& c) {
  if (c.NI == 0) {
    writeScalar(c, IterationLine::radius, c.TRSTC);
  } else if (c.NI == c.N) {
    if (c.N == c.NBIN) {
      writeScalar(c, IterationLine::radius, c.TRSTB);
    } else if (c.N == c.NINT) {
      writeScalar(c, IterationLine::radius, c.TRSTI);
    } else {
      writeScalar(c, IterationLine::integerRadius, c.TRSTI);
      writeScalar(c, IterationLine::binaryRadius, c.TRSTB);
    }
  } else {
    writeScalar(c, IterationLine::realRadius, c.TRSTC);
    if (c.NINT > 0) writeScalar(c, IterationLine::integerRadius, c.TRSTI);
    if (c.NBIN > 0) writeScalar(c, IterationLine::binaryRadius, c.TRSTB);
  }
}

void writePenalty(const IterationContext& c) {
  write(c, IterationLine::penalty, {c.SIGMA, c.DELTA});
}

}  // namespace

void reportIterationStart(const IterationContext& c) {
  if (!isUnitOpen(c.IOUT)) return;
  if (c.IPRINT == 2) {
    FormatValues values{c.IT, c.F, c.MCVIT, c.SIGMA};
    if (c.NI == 0) {
      values.emplace_back(c.TRSTC);
    } else if (c.NI == c.N) {
      values.emplace_back(c.TRSTI);
      values.emplace_back(c.TRSTB);
    } else {
      values.emplace_back(c.TRSTC);
      values.emplace_back(c.TRSTI);
      values.emplace_back(c.TRSTB);
    }
    values.emplace_back(c.KKT);
    write(c, IterationLine::tableLine, values);
  }
  if (c.IPRINT >= 3) {
    FormatValues head{c.IT, c.F};
    appendValues(head, c.X.data(), c.N);
    write(c, IterationLine::iterationHead, head);
    writeVector(c, IterationLine::multipliers, c.QPU, c.LQPU);
    if (c.M > 0) {
      writeVector(c, IterationLine::constraints, c.G, c.M);
      writeScalar(c, IterationLine::violation, c.MCVIT);
    }
    writeRadii(c);
    writeScalar(c, IterationLine::kkt, c.KKT);
  }
}

void reportSubproblem(const IterationContext& c) {
  if (c.IPRINT < 3) return;
  writeScalar(c, IterationLine::prediction, c.PRED);
  if (c.M > 0) writePenalty(c);
  if (c.IPRINT >= 4) {
    writeVector(c, IterationLine::step, c.D, c.N);
    writeVector(c, IterationLine::multipliers, c.QPU, c.LQPU);
  }
}

void reportRatio(const IterationContext& c) {
  if (c.IPRINT >= 4) writeScalar(c, IterationLine::ratio, c.R);
}

void reportCorrection(const IterationContext& c) {
  if (c.IPRINT < 4) return;
  writePenalty(c);
  writeVector(c, IterationLine::step, c.D, c.N);
  writeVector(c, IterationLine::multipliers, c.QPU, c.LQPU);
  writeScalar(c, IterationLine::correction, c.SOCR);
}

void reportImproved(const IterationContext& c, Real kkt) {
  if (c.IPRINT != 3) return;
  writeVector(c, IterationLine::improvedMultipliers, c.QPU, c.LQPU);
  writeScalar(c, IterationLine::improvedKkt, kkt);
}

void reportIterationLimit(const IterationContext& c) {
  if (c.IPRINT > 0) write(c, IterationLine::error1, {c.MAXIT});
}

void reportUnsuccessfulLimit(const IterationContext& c) {
  if (c.IPRINT > 0) write(c, IterationLine::error2, {c.MAXUND});
}

void reportPenaltyLimit(const IterationContext& c) {
  if (c.IPRINT > 0) write(c, IterationLine::error3, {c.MAXPEN});
}

void reportInfeasibleEnd(const IterationContext& c) {
  if (c.IPRINT > 0) write(c, IterationLine::error4);
}

void reportRestart(const IterationContext& c) {
  if (c.IPRINT > 0) write(c, IterationLine::restart);
}

void reportSubproblemFailure(const IterationContext& c, Integer code) {
  if (c.IPRINT == 0 || !isUnitOpen(c.IOUT)) return;
  writeListDirected(c.IOUT, {"IFAIL(MIQP)=", code});
  write(c, IterationLine::subproblemFailure);
}

}  // namespace kevrog::sqp
