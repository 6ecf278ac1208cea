// A scripted caller of the engine: it solves every relaxation it is handed with an exact oracle of its
// own, keeps to one control protocol for the whole search, and checks the tree's invariants after
// every call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/types.h"

namespace kevrog::testing {

// minimise sum w_i (y_i - c_i)^2 over the box L <= y <= U and sumLow <= sum y_i <= sumHigh.
struct Problem {
  std::vector<Real> weight;
  std::vector<Real> centre;
  std::vector<Real> lower;
  std::vector<Real> upper;
  Real sumLow = -1.0e300;
  Real sumHigh = 1.0e300;
  std::vector<Integer> prior;

  Integer n() const { return static_cast<Integer>(weight.size()); }
  Real objective(const Real* y) const;
};

struct Relaxation {
  bool feasible = false;
  std::vector<Real> y;
  Real f = 0.0;
};

// The exact minimiser over the box yl..yu and the band of the sum: the projection of the centre when
// the band is slack, otherwise the point where the band's multiplier balances, found on the
// breakpoints of the piecewise linear sum.
Relaxation solveRelaxation(const Problem& p, const Real* yl, const Real* yu);

struct Enumeration {
  bool feasible = false;
  Real fmin = 0.0;
  Integer points = 0;
};

// Every integer point of the problem's box.
Enumeration enumerate(const Problem& p);

// How the caller reports each node.
enum class Protocol {
  ctrl0,        // CTRL 0 on every call
  estimates,    // CTRL 1, then CTRL 2 with both sons' exact values (smaller as F, larger as FTAG)
  parentValue,  // CTRL 1, then CTRL 2 with the node's own value as F and FTAG and a random side
  tagOnly,      // CTRL 1, then CTRL 3 with a random side
};

struct SearchOptions {
  Integer BR = 1;
  Integer SK = 1;
  Protocol protocol = Protocol::ctrl0;
  Integer MAXNDS = 5000;
  bool LFULL = true;
  Real ACC = 1.0e-9;
  Integer IPRINT = 0;
  Integer IOUT = 6;
  Integer ITEX = 6;
  std::uint32_t seed = 1;
  Integer maxCalls = 200000;
  bool checkTree = true;  // the invariants after every call (off for timing)
};

struct SearchResult {
  Integer ifail = 0;
  Real F = 0.0;
  std::vector<Real> Y;
  bool incumbent = false;  // some call returned LBEST
  Real incumbentF = 0.0;
  std::vector<Real> incumbentY;
  Real FBEST = 0.0;  // from the engine's array
  std::vector<Real> YBEST;
  Integer calls = 0;
  Integer evaluations = 0;
  Integer NSUBPR = 0;
  Integer NHIGH = 0;
  Integer NNEXT = 0;
  Integer maxHigh = 0;
  bool endedInSelection = false;        // the last call ran node selection (its NFREE was not 0)
  std::vector<std::string> violations;  // broken invariants, with the call that broke them
};

SearchResult runSearch(const Problem& p, const SearchOptions& options);

// A caller that keeps to the protocol most of the time and breaks it on purpose otherwise: control
// codes out of turn (selecting before the node handed out is solved, evaluating twice, calling after
// the end), tags and control codes outside their ranges, strategies, rules and the capacity changed
// during a search, bounds not passed back as returned, points and values that are not numbers, failure
// codes passed back other than received, and new searches started at random. The caller keeps its own
// account of whose turn it is and requires every call out of turn to be refused (IFAIL 3) with the
// arrays unchanged.
struct HostileRun {
  Integer calls = 0;
  Integer searches = 0;        // first calls made
  Integer creations = 0;       // calls that handed out a node
  Integer outOfTurn = 0;       // calls out of turn that the caller knew to be so (each must be refused)
  std::vector<Integer> codes;  // every IFAIL returned, in order
  std::vector<std::string> violations;  // codes that the engine cannot return
};

HostileRun runHostileCalls(const Problem& p, std::uint32_t seed, Integer calls);

// A random problem of 1..5 variables with small integer boxes; a third with an upper bound on the
// sum, a third with a narrow band for it that may hold no integer sum.
Problem randomProblem(std::uint32_t seed);

}  // namespace kevrog::testing
