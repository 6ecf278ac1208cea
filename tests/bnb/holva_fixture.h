// A caller that scripts every relaxation outcome by hand, for cases that need exact control of the
// values the engine sees.
#pragma once

#include <limits>
#include <vector>

#include "bnb/holva.h"
#include "bnb/layout.h"
#include "common/types.h"

namespace kevrog::testing {

// Owns every argument of holva and keeps the work arrays between calls, so one object stands for
// one search. A test sets the inputs through evaluate or tag, then reads the engine's state
// through the accessors. N, MAXNDS and at must stay declared ahead of the vectors, since members
// are initialised in declaration order and the vector sizes come from them.
struct ScriptedHolva {
  Integer N;
  Integer MAXNDS;
  bnb::HolvaLayout at;
  std::vector<Integer> iw;
  std::vector<Real> rw;
  std::vector<Logical> lw;
  Integer LIW;
  Integer LRW;
  Integer LLW;
  std::vector<Real> Y;
  std::vector<Real> YL;
  std::vector<Real> YU;
  std::vector<Integer> PRIOR;
  Real F = 0.0;
  Logical FEAS = kTrue;
  Real ACC = 1.0e-9;
  Integer BR = 1;
  Integer SK = 1;
  Integer IFAIL = 0;
  Integer IOUT = 6;
  Integer IPRINT = 0;
  Integer ITEX = 6;
  Logical LBEST = kFalse;
  Integer ICASE = -9;
  Integer CTRL = 0;
  Integer IBRVAR = 0;
  Logical LINT = kFalse;
  Logical LFATH = kFalse;
  Real FTAG = 0.0;
  Integer EXDIR = 0;
  Logical LFULL = kTrue;

  // N is read from lower before the vector is moved into YL. The work arrays start with
  // conspicuous fillers (777, NaN, true) instead of zeros, so a result that depends on a cell
  // nobody has set is easier to notice.
  ScriptedHolva(std::vector<Real> lower, std::vector<Real> upper, Integer maxnds = 100)
      : N(static_cast<Integer>(lower.size())),
        MAXNDS(maxnds),
        at(bnb::holvaLayout(N, maxnds)),
        iw(at.liwNeeded, 777),
        rw(at.lrwNeeded, std::numeric_limits<Real>::quiet_NaN()),
        lw(at.llwNeeded, kTrue),
        LIW(at.liwNeeded),
        LRW(at.lrwNeeded),
        LLW(at.llwNeeded),
        Y(N, 0.0),
        YL(std::move(lower)),
        YU(std::move(upper)),
        PRIOR(N, 1) {
    // These two cells must hold 0 instead of the filler before the first call.
    iw[0] = 0;
    iw[1] = 0;
  }

  void call() {
    holva(N, Y.data(), F, FEAS, YL.data(), YU.data(), ACC, BR, SK, PRIOR.data(), MAXNDS, IFAIL, IOUT, IPRINT,
          rw.data(), LRW, iw.data(), LIW, lw.data(), LLW, ITEX, LBEST, ICASE, CTRL, IBRVAR, LINT, LFATH, FTAG,
          EXDIR, LFULL);
  }
  // Reports a solved relaxation with control code `ctrl`.
  void evaluate(std::vector<Real> y, Real f, bool feasible = true, Integer ctrl = 0) {
    // The move can replace Y's buffer, which is harmless because call() takes the data pointers
    // afresh each time. The vector y needs N entries, the length passed to holva.
    Y = std::move(y);
    F = f;
    FEAS = toLogical(feasible);
    CTRL = ctrl;
    call();
  }
  // A tagging call: CTRL 2 with the node value f, the tag ftag and the side exdir (or CTRL 3).
  void tag(Integer ctrl, Real f, Real ftag, Integer exdir) {
    // Y and FEAS are not set here and go in as the previous call left them.
    CTRL = ctrl;
    F = f;
    FTAG = ftag;
    EXDIR = exdir;
    call();
  }

  // Layout positions count from 1 and the vectors from 0, hence the -1 here and in the accessors
  // below. The reference lets a test overwrite a cell between calls.
  Integer& cell(Integer c) { return iw[c - 1]; }
  Integer ICNODE() const { return iw[at.ICNODE - 1]; }
  Integer NSUBPR() const { return iw[at.NSUBPR - 1]; }
  Integer NFREE() const { return iw[at.NFREE - 1]; }
  Integer NHIGH() const { return iw[at.NHIGH - 1]; }
  Integer NNEXT() const { return iw[at.NNEXT - 1]; }
  Integer& node(Integer n, Integer field) { return iw[at.iwCell(n, field) - 1]; }
  Real& nodeReal(Integer n, Integer field) { return rw[at.rwCell(n, field) - 1]; }
  Integer STATUS(Integer n) { return node(n, bnb::kSTATUS); }
  Real FBEST() const { return rw[at.FBEST - 1]; }
  Real TOL() const { return rw[at.TOL - 1]; }
  bool LFOUND() const { return isTrue(lw[at.LFOUND - 1]); }
};

}  // namespace kevrog::testing
