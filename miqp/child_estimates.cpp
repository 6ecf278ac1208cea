// What the driver tells the engine about the two children of a branched node, by strategy: both
// children estimated by one step of their QPs (1), saved active sets for warm starts of brothers (2),
// and the child order from the objective at the rounded branching value (3).
#include <cmath>

#include "bnb/holva.h"
#include "miqp/search_driver.h"
#include "miqp/vesk_messages.h"

namespace kevrog {
namespace {

// The whole numbers just below and just above the branching value, which is never whole within the
// integrality tolerance: the engine's own rounding and one more. The engine's DOWN and UP, with which it
// creates the sons, differ from these only at a whole value (DOWN(0) = -1, UP(0) = 1), which a branching
// value never is; a value that falls on a whole number by less than the tolerance would put the child
// bounds one apart from the engine's either way.
Real wholeBelow(Real y) {
  return bnb::floor(y);
}
Real down(Real y) {
  return wholeBelow(y);
}
Real up(Real y) {
  return wholeBelow(y) + 1.0;
}

}  // namespace

// Strategy 1. Each child's QP continues from the node's final state up to its first step; the
// objective there bounds the child's relaxation from below. A child whose QP ends before a step is
// estimated by the node's own value, which bounds it as well.
bool estimateBothChildren(SearchDriver& d) {
  const Integer k = d.IBRVAR;
  const Integer j = d.IND(k);
  const Real y0 = d.Y(k);
  const Real nodeValue = d.F;
  Real& xl = d.XL(j);
  Real& xu = d.XU(j);

  xu = down(y0);
  d.IOTPNS5 = vesk::kEstimatingLeftChild;
  NodeQpEnd end = runNodeQp(d, NodeQpStart::warm, true);
  if (end == NodeQpEnd::stop) return false;
  Real FLSON = nodeValue;
  if (end == NodeQpEnd::firstStep) {
    const Real q = objectiveThroughFactor(d);
    // A first step that changes the objective by less than the QP's accuracy leaves the node's value.
    FLSON = std::fabs(q - nodeValue) < d.EPS ? nodeValue : q;
    dasStepBack(d.qp, d.qs, d.qa);
  }

  xu = d.YU(k);
  xl = up(y0);
  d.IOTPNS5 = vesk::kEstimatingRightChild;
  listDropsNotIn(d, d.savedA(), d.lengthA);
  end = runNodeQp(d, d.dropsPending ? NodeQpStart::dropThenWarm : NodeQpStart::warm, true);
  if (end == NodeQpEnd::stop) return false;
  Real FRSON = nodeValue;
  if (end == NodeQpEnd::firstStep) {
    const Real q = objectiveThroughFactor(d);
    // A child's relaxation is never below its father's: a smaller value is taken as the node's.
    FRSON = (q - nodeValue >= 0.0 || std::isnan(q)) ? q : nodeValue;
  }

  d.F = FLSON < FRSON ? FLSON : FRSON;
  if (d.F == FLSON) {
    d.EXDIR = bnb::kDown;
  } else if (d.F == FRSON) {
    d.EXDIR = bnb::kUp;
  } else {
    writeMessage(d.IOUT, VeskMessage::improvedValueUnmatched);
  }
  xl = d.YL(k);
  d.IOTPNS5 = vesk::kEstimatesReported;
  d.CTRL = bnb::kStoreTagsAndCreate;
  d.FTAG = FLSON > FRSON ? FLSON : FRSON;
  return true;
}

// Strategy 2. The final active set of a node goes into one of the two saved sets, so that the set not
// written last holds the father's when a brother is started warm.
void saveForWarmStart(SearchDriver& d) {
  const bool sonOrBrother = d.ICASE == bnb::kSon || d.ICASE == bnb::kBrother;
  const bool intoA = sonOrBrother ? !d.aWrittenLast : d.aWrittenLast;
  saveActiveSet(d, intoA);
  d.aWrittenLast = intoA;
}

// Strategy 3. The objective, corrected by the constraint multipliers, at the branching variable
// rounded down and up; the smaller side is created first.
void estimateChildOrder(SearchDriver& d) {
  const Integer j = d.IND(d.IBRVAR);
  Real& xj = d.X(j);
  const Real s = xj;
  const Real f = wholeBelow(s);
  xj = f;
  Real FDOWN = objectiveThroughFactor(d);
  xj = f + 1.0;
  Real FUP = objectiveThroughFactor(d);
  xj = s;
  for (Integer i = 1; i <= d.M; ++i) {
    FDOWN = FDOWN - d.U(i) * d.A(i, j) * f;
    FUP = FUP - d.U(i) * d.A(i, j) * (f + 1.0);
  }
  d.EXDIR = FUP > FDOWN ? bnb::kDown : bnb::kUp;
  d.CTRL = bnb::kStoreSideAndCreate;
  d.IOTPNS6 = vesk::kChildOrderReported;
}

}  // namespace kevrog
