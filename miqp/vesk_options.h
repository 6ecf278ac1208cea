// The option array IOTPNS of the mixed-integer QP solver and the results that it leaves in the first
// cells of its work arrays, by name. A caller sets the options and reads the results only through
// these; the values are those that the caller's arrays hold.
#pragma once

#include "common/types.h"
#include "common/views.h"

namespace kevrog {
namespace vesk {

// Entries of IOTPNS; the solver reads and writes back exactly these six.
constexpr Integer kOptionCount = 6;

// IOTPNS(1), the branching rule handed to the engine: which fractional integer variable a node is
// branched on.
constexpr Integer kBranchMostFractional = 1;
constexpr Integer kBranchLeastFractional = 2;

// IOTPNS(2), the search strategy: the engine's node selection and the way the driver tells it about
// the two children of a branched node.
constexpr Integer kSearchBothChildrenEstimated = 1;  // best first; each child's QP run to its first step
constexpr Integer kSearchWarmFromSavedSets = 2;      // brothers start warm from a saved active set
constexpr Integer kSearchChildOrderByRounding = 3;   // the rounded objective picks the first child

// IOTPNS(5), the state of the child estimates of strategy kSearchBothChildrenEstimated. The caller
// passes kEstimatesOn to switch them on (kEstimatesOff to leave them off); after a search that the
// engine ended the solver hands back kEstimatesOn. The other values are the driver's own states within
// one cycle.
constexpr Integer kEstimatesOff = 0;
constexpr Integer kEstimatesOn = 1;           // also: a node QP is running or has been reported
constexpr Integer kEstimatingLeftChild = 2;   // the down child's QP is running to its first step
constexpr Integer kEstimatingRightChild = 3;  // the up child's QP is running to its first step
constexpr Integer kEstimatesReported = 4;     // both estimates have gone to the engine

// IOTPNS(6), the state of the child-order estimate of strategy kSearchChildOrderByRounding. The caller
// passes kChildOrderOn to switch it on.
constexpr Integer kChildOrderOff = 0;
constexpr Integer kChildOrderOn = 1;
constexpr Integer kChildOrderReported = 2;  // the order of the node just evaluated has gone to the engine

// A view of IOTPNS(1..6), the caller's option array. Every accessor reads and writes the caller's cell.
class OptionArray {
 public:
  explicit OptionArray(Integer* iotpns) : cells_(iotpns, kOptionCount) {}

  // IOTPNS(1): kBranchMostFractional or kBranchLeastFractional; anything else fails with IFAIL 6.
  Integer& branchingRule() const { return cells_(1); }
  // IOTPNS(2): kSearchBothChildrenEstimated, kSearchWarmFromSavedSets or kSearchChildOrderByRounding;
  // anything else fails with IFAIL 6.
  Integer& searchStrategy() const { return cells_(2); }
  // IOTPNS(3): MAXNDS, the capacity of the tree in nodes; it sizes the engine's areas in RW and IW
  // (0 when there are no integer variables).
  Integer& nodeCapacity() const { return cells_(3); }
  // IOTPNS(4): every this many cycles of the driver the node QP has a fresh start instead of a warm
  // one; 0 or less: never for this reason.
  Integer& freshStartPeriod() const { return cells_(4); }
  // IOTPNS(5): kEstimatesOff .. kEstimatesReported.
  Integer& childEstimateState() const { return cells_(5); }
  // IOTPNS(6): kChildOrderOff .. kChildOrderReported.
  Integer& childOrderState() const { return cells_(6); }

  Integer* data() const { return cells_.data(); }

 private:
  Vec1<Integer> cells_;
};

// The results in the work arrays. RW(1): with integer variables the smaller of 0 and the least
// objective value of the relaxations solved; without them F as passed. IW(1): the number of node
// relaxations solved (0 without integer variables). IW(2): the largest next free node index that the
// engine reported, one more than the highest node index in use (0 without integer variables). Each is
// written on every return after the input and work-length checks.
inline Real leastRelaxationValue(const Real* RW) {
  return Vec1<const Real>(RW)(1);
}
inline Integer relaxationsSolved(const Integer* IW) {
  return Vec1<const Integer>(IW)(1);
}
inline Integer largestNextNodeIndex(const Integer* IW) {
  return Vec1<const Integer>(IW)(2);
}

// The cells themselves, for the solver that writes them.
inline Real& leastRelaxationValueCell(Real* RW) {
  return Vec1<Real>(RW)(1);
}
inline Integer& relaxationsSolvedCell(Integer* IW) {
  return Vec1<Integer>(IW)(1);
}
inline Integer& largestNextNodeIndexCell(Integer* IW) {
  return Vec1<Integer>(IW)(2);
}

}  // namespace vesk
}  // namespace kevrog
