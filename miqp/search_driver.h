// The state of one branch-and-bound search of the mixed-integer solver, and the steps that share it.
// Private to the mixed-integer library.
#pragma once

#include "bnb/holva.h"
#include "common/types.h"
#include "common/views.h"
#include "miqp/vesk_options.h"
#include "qp/dual_active_set.h"

namespace kevrog {

// The arguments of one call of the driver, the engine's last answer, and the driver's own state. Every
// member has a default, so that the driver's entry fills it member by member, by name. The in/out
// scalars of the entry are held here by value and handed back by the entry when the search returns.
struct SearchDriver {
  // Problem data: the factor R of the Hessian (G = R'R), the constraints A x - MB = 0 / >= 0.
  Integer M = 0, ME = 0, MMAX = 0, N = 0, NMAX = 0, MNN = 0, NI = 0;
  Mat1<const Real> R;       // (NMAX, N), upper triangle
  Vec1<const Real> D;       // (N)
  Mat1<const Real> A;       // (MMAX, N)
  Vec1<const Real> MB;      // (M)
  Vec1<Real> XL, XU;        // (N); the integer entries hold the current node's bounds
  Vec1<const Integer> IND;  // (NI) the integer variables' indices in X
  Real EPS = 0.0;           // accuracy of the QP method

  // Results.
  Vec1<Real> X;       // (N)
  Vec1<Real> U;       // (MNN)
  Real F = 0.0;       // value of the last relaxation (or estimate) reported; the incumbent's at the end
  Real FMIN = 0.0;    // least relaxation value met
  Integer NQP = 0;    // relaxations solved
  Integer NSTAT = 0;  // largest next free node index that the engine reported
  Integer IFAIL = 0;

  // The engine's arguments and arrays.
  const Integer* PRIOR = nullptr;
  Real TOL = 0.0;  // integrality tolerance, the engine's ACC
  Integer BR = 0, SK = 0, MAXNDS = 0;
  Integer IOUT = 0;
  Integer IPRINT = 0;
  Vec1<Integer> IWT;
  Vec1<Real> RWT;
  Vec1<Logical> LWT;
  Integer ITEX = 0;
  Vec1<Real> Y, YL, YU;  // (NI)

  // The node QP's arrays, the incumbent and the saved active sets.
  Vec1<Integer> IACT;  // (NMAX)
  Real* W = nullptr;   // the QP method's work array, laid out by the method
  Real FBEST = 0.0;
  Vec1<Real> XBEST;      // (N)
  Vec1<Real> UBEST;      // (MNN)
  Vec1<Real> RX;         // (NMAX)
  Vec1<Integer> IASAVE;  // (4 NMAX)

  // Strategy settings and states.
  Integer IOTPNS4 = 0;  // period of the fresh start, in cycles
  Integer IOTPNS5 = vesk::kEstimatesOff;
  Integer IOTPNS6 = vesk::kChildOrderOff;

  // The engine's last answer and the tags handed to it.
  Logical FEAS = kFalse;
  Integer CTRL = bnb::kEvaluateAndCreate;
  Logical LBEST = kFalse;
  Integer ICASE = bnb::kOtherNode;
  Integer IBRVAR = 0;
  Logical LINT = kFalse;
  Logical LFATH = kFalse;
  Real FTAG = 0.0;
  Integer EXDIR = bnb::kDown;
  Logical LFULL = kTrue;

  Integer cycle = 0;  // cycles since the last periodic fresh start
  Integer previousIcase = bnb::kOtherNode;
  bool retried = false;        // a failed node QP was retried since the engine's last answer
  bool haveIncumbent = false;  // the incumbent record was written in this search
  Integer qpIterations = 0;    // iterations of the QP method over the whole search (measurements)

  // The node QP, and the search's limit on its iterations between two fresh starts.
  Integer MAXITQ = 0;
  DasProblem qp{};
  DasState qs{};
  DasArrays qa{};

  // Saved active sets A and B (strategies 1 and 2) and the list of positions to drop.
  Integer lengthA = 0;
  Integer lengthB = 0;
  bool aWrittenLast = true;
  Integer dropCount = 0;
  bool dropsPending = false;

  // Blocks of IASAVE, N cells each: the root's active set, saved sets A and B, the drop list.
  Vec1<Integer> rootSet() const { return Vec1<Integer>(IASAVE.at(1), N); }
  Vec1<Integer> savedA() const { return Vec1<Integer>(IASAVE.at(N + 1), N); }
  Vec1<Integer> savedB() const { return Vec1<Integer>(IASAVE.at(2 * N + 1), N); }
  Vec1<Integer> dropList() const { return Vec1<Integer>(IASAVE.at(3 * N + 1), N); }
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
void listDropsNotIn(SearchDriver& d, const Vec1<Integer>& set, Integer length);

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
