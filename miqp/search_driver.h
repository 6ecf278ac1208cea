// The state of one branch-and-bound search of the mixed-integer solver, and the steps that share it.
// Private to the mixed-integer library.
#pragma once

#include "common/types.h"
#include "common/views.h"
#include "qp/dual_active_set.h"

namespace kevrog {

// The arguments of one call of the driver, the engine's last answer, and the driver's own state.
struct SearchDriver {
  // Problem data (the factor R of the Hessian, G = R'R).
  Integer M, ME, MMAX, N, NMAX, MNN, NI;
  const Real* R;
  const Real* D;
  const Real* A;
  const Real* MB;
  Real* XL;
  Real* XU;
  const Integer* IND;
  const Real& EPS;

  // Results.
  Real* X;
  Real* U;
  Real& F;
  Real& FMIN;
  Integer& NQP;
  Integer& NSTAT;
  Integer& IFAIL;

  // The engine's arguments and arrays.
  const Integer* PRIOR;
  Real& TOL;
  Integer BR, SK, MAXNDS;
  Integer IOUT;
  Integer& IPRINT;
  Integer* IWT;
  Integer LIWT;
  Real* RWT;
  Integer LRWT;
  Logical* LWT;
  Integer LLWT;
  Integer ITEX;
  Real* Y;
  Real* YL;
  Real* YU;

  // The node QP's arrays, the incumbent and the saved active sets.
  Integer* IACT;
  Real* W;
  Real& FBEST;
  Real* XBEST;
  Real* UBEST;
  Real* RX;
  Integer* IASAVE;

  // Strategy settings and states.
  Integer IOTPNS4;   // period of the fresh start, in cycles
  Integer& IOTPNS5;  // child estimates: 0 off, 1 node QP, 2 left child, 3 right child, 4 reported
  Integer& IOTPNS6;  // child order: 0 off, 1 on, 2 reported

  // The engine's last answer and the tags handed to it.
  Logical FEAS = kFalse;
  Integer CTRL = 0;
  Logical LBEST = kFalse;
  Integer ICASE = 0;
  Integer IBRVAR = 0;
  Logical LINT = kFalse;
  Logical LFATH = kFalse;
  Real FTAG = 0.0;
  Integer EXDIR = 0;
  Logical LFULL = kTrue;

  Integer cycle = 0;  // cycles since the last periodic fresh start
  Integer previousIcase = 0;
  bool retried = false;        // a failed node QP was retried since the engine's last answer
  bool haveIncumbent = false;  // the incumbent record was written in this search

  // The node QP.
  DasProblem qp{};
  DasState qs{};
  DasArrays qa{};

  // Saved active sets A and B (strategies 1 and 2) and the list of positions to drop.
  Integer lengthA = 0;
  Integer lengthB = 0;
  bool aWrittenLast = true;
  Integer dropCount = 0;
  bool dropsPending = false;

  // Blocks of IASAVE (first cells): the root's active set, saved sets A and B, the drop list.
  Integer* rootSet() const { return IASAVE; }
  Integer* savedA() const { return IASAVE + N; }
  Integer* savedB() const { return IASAVE + 2 * N; }
  Integer* dropList() const { return IASAVE + 3 * N; }
};

// How a node QP starts.
enum class NodeQpStart { fresh, warm, dropThenWarm };

// How a node QP ended.
enum class NodeQpEnd {
  done,       // the end-of-QP work has run
  firstStep,  // a child estimate took its first step
  stop,       // an impossible zero row or the iteration limit: the driver returns
};

// Runs the node QP to its end (node_qp.cpp). `estimating` stops it at its first step and keeps the
// node's Y, YL and YU.
NodeQpEnd runNodeQp(SearchDriver& d, NodeQpStart start, bool estimating);

// 1/2 X'GX + D'X through the factor, with RX = R X.
Real objectiveThroughFactor(const SearchDriver& d);

// The saved active sets.
void saveActiveSet(SearchDriver& d, bool intoA);
void listDropsNotIn(SearchDriver& d, const Integer* set, Integer length);

// The incumbent record from the current X, U, F.
void takeIncumbent(SearchDriver& d);

// One call of the engine with the driver's state.
void callHolva(SearchDriver& d);

// The strategies around the engine's answers (child_estimates.cpp). Each returns false when the
// driver must return at once.
bool estimateBothChildren(SearchDriver& d);
void saveForWarmStart(SearchDriver& d);
void estimateChildOrder(SearchDriver& d);

}  // namespace kevrog
