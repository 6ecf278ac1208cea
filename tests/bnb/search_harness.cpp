/*
 * Drives the branch-and-bound engine `holva` from the caller's side, on small separable quadratic
 * problems whose relaxations are solved here in closed form, and collects broken rules as text in
 * `violations`. runSearch keeps to the call protocol: solve the box handed out, pass in the
 * result, tag the node if it was evaluated alone, and repeat until IFAIL leaves 1. TreeCheck reads
 * the engine's work arrays by reference, so it sees the state after the latest call.
 * runHostileCalls disturbs the same protocol at random and predicts which calls must be refused.
 * enumerate finds the integer optimum without a tree.
 */
#include "tests/bnb/search_harness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "bnb/holva.h"
#include "bnb/layout.h"

namespace kevrog::testing {

namespace {

// Objective reported for a son without a feasible point. Objectives from randomProblem stay below
// 500, so a feasible son wins the comparison in the estimates protocol; with both sons infeasible,
// F and FTAG both carry this value.
constexpr Real kInfeasibleSon = 2.0e30;

// A small deterministic generator, so that every case can be rerun from its seed.
class Random {
 public:
  // The unsigned product wraps modulo 2^32 and spreads neighbouring seeds apart. Seed 0 starts
  // from 12345 rather than zero, a state that the shifts in next() could never leave.
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Gives 0..n-1, so n must be positive: n = 0 would divide by zero. Each draw advances the shared
  // state, so adding, dropping or reordering a draw changes all that follows from the same seed.
  Integer below(Integer n) { return static_cast<Integer>(next() % static_cast<std::uint32_t>(n)); }
  // Works on a grid of a million steps: a can occur, and the largest step is a + 0.999999*(b - a).
  Real uniform(Real a, Real b) { return a + (b - a) * (next() % 1000000) / 1000000.0; }

 private:
  std::uint32_t state_;
};

// Equal cell by cell, a NaN equal to a NaN.
bool sameBits(const std::vector<Real>& a, const std::vector<Real>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Plain vector equality would report a change in untouched arrays, because RW starts out
    // filled with NaN and a NaN differs from itself.
    if (!(a[i] == b[i]) && !(std::isnan(a[i]) && std::isnan(b[i]))) return false;
  }
  return true;
}

// With lo > hi the result would be hi; solveRelaxation rules that case out before it clamps.
Real clampTo(Real x, Real lo, Real hi) {
  return std::min(hi, std::max(lo, x));
}

}  // namespace

// Does not test the box or the sum limits; callers establish feasibility first.
Real Problem::objective(const Real* y) const {
  Real f = 0.0;
  for (Integer i = 0; i < n(); ++i) f += weight[i] * (y[i] - centre[i]) * (y[i] - centre[i]);
  return f;
}

// Minimises the objective over the box yl..yu with the sum of y held in sumLow..sumHigh. At most
// one sum limit can bind, so a single multiplier lambda describes the solution: each variable is
// its unconstrained minimiser shifted by lambda and clamped to its bounds. The early returns hand
// back the result as constructed, without a point.
Relaxation solveRelaxation(const Problem& p, const Real* yl, const Real* yu) {
  const Integer n = p.n();
  Relaxation r;
  Real lowSum = 0.0;
  Real highSum = 0.0;
  for (Integer i = 0; i < n; ++i) {
    if (yl[i] > yu[i]) return r;
    lowSum += yl[i];
    highSum += yu[i];
  }
  // The sum over the box takes exactly the values lowSum..highSum. Once this test is passed, a
  // violated sum limit can be met inside the box, which the search for lambda relies on.
  if (lowSum > p.sumHigh || highSum < p.sumLow) return r;
  auto pointAt = [&](Real lambda) {
    std::vector<Real> y(n);
    // Setting the derivative 2*w*(y - c) + lambda to zero gives y = c - lambda/(2w); as the
    // objective is separable, clamping each variable by itself keeps the point optimal for that
    // lambda.
    for (Integer i = 0; i < n; ++i) y[i] = clampTo(p.centre[i] - lambda / (2.0 * p.weight[i]), yl[i], yu[i]);
    return y;
  };
  auto sumAt = [&](Real lambda) {
    Real s = 0.0;
    for (Real v : pointAt(lambda)) s += v;
    return s;
  };
  Real lambda = 0.0;
  // With lambda = 0 the sum limits are ignored. If the sum already lies within them, that point is
  // the solution and lambda stays 0.
  const Real free = sumAt(0.0);
  if (free > p.sumHigh || free < p.sumLow) {
    const Real target = free > p.sumHigh ? p.sumHigh : p.sumLow;
    // The sum falls piecewise linearly in the multiplier: find the piece that meets the target.
    std::vector<Real> breaks{0.0};
    for (Integer i = 0; i < n; ++i) {
      // A variable reaches a bound where c - lambda/(2w) equals it, that is at lambda = 2w(c -
      // bound). With w = 1, c = 3 and bounds 0..2 this gives 2 and 6: the variable stays at 2 up
      // to lambda = 2, then falls to 0 at lambda = 6.
      for (Real bound : {yu[i], yl[i]}) breaks.push_back(2.0 * p.weight[i] * (p.centre[i] - bound));
    }
    std::sort(breaks.begin(), breaks.end());
    // At the smallest break all variables sit at their upper bounds and at the largest at their
    // lower ones, so the pieces run from highSum down to lowSum and, rounding aside, one of them
    // contains the target.
    for (std::size_t k = 1; k < breaks.size(); ++k) {
      const Real ga = sumAt(breaks[k - 1]);
      const Real gb = sumAt(breaks[k]);
      if (ga >= target && target >= gb) {
        // Linear interpolation within the piece; a flat piece already has the target sum and would
        // divide by zero. In the example above with sumHigh = 1, the sums at 2 and 6 are 2 and 0,
        // so lambda = 2 + (2 - 1)*4/2 = 4 and y = 3 - 4/2 = 1.
        lambda =
            ga == gb ? breaks[k] : breaks[k - 1] + (ga - target) * (breaks[k] - breaks[k - 1]) / (ga - gb);
        break;
      }
    }
  }
  r.feasible = true;
  r.y = pointAt(lambda);
  r.f = p.objective(r.y.data());
  return r;
}

// Counts through the box like an odometer, first variable fastest. The bounds must be whole
// numbers with lower <= upper, since the carry tests for equality with upper. `points` counts the
// whole box, including points that miss the sum limits, and fmin has a meaning only when
// `feasible` is set.
Enumeration enumerate(const Problem& p) {
  const Integer n = p.n();
  Enumeration e;
  std::vector<Real> y(p.lower);
  while (true) {
    ++e.points;
    Real sum = 0.0;
    for (Real v : y) sum += v;
    if (p.sumLow <= sum && sum <= p.sumHigh) {
      const Real f = p.objective(y.data());
      if (!e.feasible || f < e.fmin) e.fmin = f;
      e.feasible = true;
    }
    Integer i = 0;
    // Variables at their upper bound go back to the lower one and carry into the next. A carry out
    // of the last variable means that all points have been visited.
    while (i < n && y[i] == p.upper[i]) {
      y[i] = p.lower[i];
      ++i;
    }
    if (i == n) break;
    y[i] += 1.0;
  }
  return e;
}

// Makes 1 to 5 variables with lower bounds -3..1 and widths 0..4, so a box has at most 5^5 = 3125
// points and enumerate stays cheap. Centres may lie up to 1.5 outside the box, which puts some
// relaxed solutions on a bound.
Problem randomProblem(std::uint32_t seed) {
  Random rng(seed);
  Problem p;
  const Integer n = 1 + rng.below(5);
  Real lowSum = 0.0;
  Real highSum = 0.0;
  for (Integer i = 0; i < n; ++i) {
    const Real lo = static_cast<Real>(rng.below(5) - 3);
    const Real hi = lo + static_cast<Real>(rng.below(5));
    p.lower.push_back(lo);
    p.upper.push_back(hi);
    p.weight.push_back(rng.uniform(0.5, 3.0));
    p.centre.push_back(rng.uniform(lo - 1.5, hi + 1.5));
    p.prior.push_back(1 + rng.below(3));
    lowSum += lo;
    highSum += hi;
  }
  // k is a whole number from lowSum - 1 to highSum. The lowest value makes the upper sum limit
  // below unreachable, so infeasible problems occur as well.
  const Real k = lowSum - 1.0 + static_cast<Real>(rng.below(static_cast<Integer>(highSum - lowSum) + 2));
  switch (rng.below(3)) {
    case 0:
      p.sumHigh = k;
      break;
    case 1:
      // The sum must lie strictly between two whole numbers, so no integer point is feasible,
      // though the relaxation is whenever lowSum <= k < highSum. The search then has to exhaust
      // the tree without finding an incumbent.
      p.sumLow = k + 0.2;
      p.sumHigh = k + 0.8;
      break;
    default:
      break;
  }
  return p;
}

namespace {

// The tree as the arrays hold it, checked against the invariants that hold between calls.
class TreeCheck {
 public:
  TreeCheck(const std::vector<Integer>& iw, const std::vector<Real>& rw, Integer n, Integer maxnds)
      : iw_(iw), rw_(rw), at_(bnb::holvaLayout(n, maxnds)), n_(n) {}

  // Layout indices are 1-based and the vectors 0-based, hence the -1 here and in the two readers
  // below.
  Integer cell(Integer c) const { return iw_[c - 1]; }
  Integer field(Integer node, Integer f) const { return iw_[at_.iwCell(node, f) - 1]; }
  Real realField(Integer node, Integer f) const { return rw_[at_.rwCell(node, f) - 1]; }

  // Meant for the state between calls, once a tree exists. It compares links in both directions,
  // father to son and son to father, and recounts the open slots to test the stored NFREE.
  void check(std::vector<std::string>& out, const std::string& where) const {
    auto fail = [&](const std::string& what) { out.push_back(where + ": " + what); };
    const Integer high = cell(at_.NHIGH);
    if (cell(at_.NNEXT) != high + 1) fail("NNEXT is not NHIGH + 1");
    Integer open = 0;
    for (Integer node = 1; node <= high; ++node) {
      const Integer status = field(node, bnb::kSTATUS);
      const Integer links[2] = {field(node, bnb::kLSON), field(node, bnb::kRSON)};
      if (status != 2 && status != 1 && status != -1 && status != -2) fail("bad STATUS of a live node");
      // A link of 0 is an open slot, -1 is a slot without a son, and anything else must be a later
      // live node that names this one as its father. The range is tested before the son's record
      // is read. A node with two open slots adds 2 to the count, and slots of nodes with STATUS 1
      // or -1 add nothing.
      for (Integer link : links) {
        if (link == 0) {
          if (status == 2 || status == -2) ++open;
        } else if (link != -1 && (link <= node || link > high || field(link, bnb::kFATHER) != node)) {
          fail("son link " + std::to_string(link) + " of node " + std::to_string(node) + " is wrong");
        }
      }
      if (status == 1 && (links[0] == 0 || links[1] == 0)) fail("a full node has an open slot");
      if (status == 2 && links[0] != 0 && links[1] != 0) fail("a free node has no open slot");
      if (node > 1) {
        const Integer f = field(node, bnb::kFATHER);
        if (f < 1 || f >= node)
          fail("father index out of order");
        else if (field(f, bnb::kLSON) != node && field(f, bnb::kRSON) != node)
          fail("father does not know its son");
      }
    }
    if (cell(at_.NFREE) != open) {
      fail("NFREE " + std::to_string(cell(at_.NFREE)) + " but open slots " + std::to_string(open));
    }
  }

  // The box of `node`: the first call's bounds with the constraints of its path, the deepest winning;
  // computed here from the records alone.
  void expectBox(Integer node, const Problem& p, const std::vector<Real>& yl, const std::vector<Real>& yu,
                 std::vector<std::string>& out, const std::string& where) const {
    std::vector<Real> lo(p.lower);
    std::vector<Real> hi(p.upper);
    std::vector<bool> loSet(n_, false);
    std::vector<bool> hiSet(n_, false);
    // Climbs from the node to the root, node 1. The step limit ends the walk even if damaged
    // father links form a cycle.
    for (Integer x = node, steps = 0; x != 1 && steps <= cell(at_.NHIGH) + 1; ++steps) {
      const Integer f = field(x, bnb::kFATHER);
      const Integer v = field(f, bnb::kBRVAR) - 1;
      const Real u = realField(f, bnb::kBRVAL);
      if (v < 0 || v >= n_) {
        out.push_back(where + ": branching variable out of range on the path");
        return;
      }
      // A left son lowers the upper bound to floor(u), a right son raises the lower bound to
      // ceil(u): u = 2.4 gives hi = 2 or lo = 3. The climb meets the deepest branching first, so
      // the flags keep later, shallower ones from overwriting it.
      if (field(f, bnb::kLSON) == x) {
        if (!hiSet[v]) hi[v] = std::floor(u);
        hiSet[v] = true;
      } else {
        if (!loSet[v]) lo[v] = std::ceil(u);
        loSet[v] = true;
      }
      x = f;
    }
    if (lo != yl || hi != yu) out.push_back(where + ": the box handed out is not the node's box");
  }

 private:
  const std::vector<Integer>& iw_;
  const std::vector<Real>& rw_;
  bnb::HolvaLayout at_;
  Integer n_;
};

}  // namespace

// Runs one search to its end or to maxCalls. The protocol option decides whether a node is
// evaluated and branched in one call (CTRL 0) or evaluated with CTRL 1 and then tagged with CTRL 2
// or 3.
SearchResult runSearch(const Problem& p, const SearchOptions& o) {
  const Integer n = p.n();
  Random rng(o.seed + 77u);
  SearchResult result;
  const bnb::HolvaLayout at = bnb::holvaLayout(n, o.MAXNDS);
  // Stale contents everywhere: the engine must write every cell before it reads it.
  std::vector<Integer> iw(at.liwNeeded, 777);
  std::vector<Real> rw(at.lrwNeeded, std::numeric_limits<Real>::quiet_NaN());
  std::vector<Logical> lw(at.llwNeeded, kTrue);
  // These two cells are cleared before a first call; the rest of the arrays keeps its filler.
  iw[0] = 0;
  iw[1] = 0;
  TreeCheck tree(iw, rw, n, o.MAXNDS);

  std::vector<Real> yl(p.lower);
  std::vector<Real> yu(p.upper);
  Relaxation rel = solveRelaxation(p, yl.data(), yu.data());
  std::vector<Real> y = rel.feasible ? rel.y : std::vector<Real>(n, 0.5);
  Real F = rel.f;
  Logical FEAS = toLogical(rel.feasible);
  Real ACC = o.ACC;
  Integer IFAIL = 0;
  Logical LBEST = kFalse;
  Logical LINT = kFalse;
  Logical LFATH = kFalse;
  Integer ICASE = -9;
  Integer IBRVAR = 0;
  Real FTAG = 0.0;
  Integer EXDIR = 0;
  const Logical LFULL = toLogical(o.LFULL);
  const Integer evaluateCtrl = o.protocol == Protocol::ctrl0 ? 0 : 1;
  Integer CTRL = evaluateCtrl;
  const Integer LIW = static_cast<Integer>(iw.size());
  const Integer LRW = static_cast<Integer>(rw.size());
  const Integer LLW = static_cast<Integer>(lw.size());

  while (result.calls < o.maxCalls) {
    const bool evaluation = CTRL <= 1;
    holva(n, y.data(), F, FEAS, yl.data(), yu.data(), ACC, o.BR, o.SK, p.prior.data(), o.MAXNDS, IFAIL,
          o.IOUT, o.IPRINT, rw.data(), LRW, iw.data(), LIW, lw.data(), LLW, o.ITEX, LBEST, ICASE, CTRL,
          IBRVAR, LINT, LFATH, FTAG, EXDIR, LFULL);
    ++result.calls;
    if (evaluation) ++result.evaluations;
    const std::string where = o.checkTree ? "call " + std::to_string(result.calls) : std::string();
    // Copied at once, because y and F are overwritten by the next relaxation.
    if (evaluation && isTrue(LBEST)) {
      result.incumbent = true;
      result.incumbentF = F;
      result.incumbentY = y;
    }
    // A first call that ends at the root may leave no tree, so its node records must not be
    // checked; IFAIL 1 and -2 go on to the check.
    if (result.calls == 1 && IFAIL != 1 && IFAIL != -2) break;
    if (o.checkTree) tree.check(result.violations, where);
    result.maxHigh = std::max(result.maxHigh, iw[at.NHIGH - 1]);
    const Integer icnode = iw[at.ICNODE - 1];
    const Integer nhigh = iw[at.NHIGH - 1];
    if (IFAIL != 1) {
      // The end test ends only a tree without open slots; selection and the capacity end leave some.
      result.endedInSelection = (IFAIL == 0 || IFAIL == -1) && iw[at.NFREE - 1] != 0;
      break;
    }
    if (CTRL == 1) {
      // Evaluation only: the node is kept (the newest, branched) or its slot is free again.
      const bool kept = isTrue(FEAS) && !isTrue(LINT) && !isTrue(LFATH);
      if (kept) {
        if (icnode != nhigh) result.violations.push_back(where + ": a kept node is not the newest");
        if (tree.field(icnode, bnb::kBRVAR) != IBRVAR || IBRVAR < 1 || IBRVAR > n) {
          result.violations.push_back(where + ": IBRVAR is not the node's branching variable");
        }
      } else if (icnode != nhigh + 1) {
        result.violations.push_back(where + ": a deleted node's slot is not NHIGH + 1");
      }
      if (!kept) {
        // A node that was not kept has no sons to estimate, so the next call passes F, FTAG and
        // EXDIR as they stand.
        CTRL = o.protocol == Protocol::tagOnly ? 3 : 2;
        continue;
      }
      switch (o.protocol) {
        // Solves both sons in advance and passes the smaller value in F, the larger in FTAG and
        // the side of the smaller in EXDIR, 0 for left. Son values 3.0 and 1.5 give F = 1.5, FTAG
        // = 3.0 and EXDIR = 1; a tie goes left.
        case Protocol::estimates: {
          const Integer v = IBRVAR - 1;
          std::vector<Real> sonU(yu);
          std::vector<Real> sonL(yl);
          sonU[v] = std::floor(y[v]);
          sonL[v] = std::ceil(y[v]);
          const Relaxation down = solveRelaxation(p, yl.data(), sonU.data());
          const Relaxation up = solveRelaxation(p, sonL.data(), yu.data());
          const Real fl = down.feasible ? down.f : kInfeasibleSon;
          const Real fr = up.feasible ? up.f : kInfeasibleSon;
          F = std::min(fl, fr);
          FTAG = std::max(fl, fr);
          EXDIR = fl <= fr ? 0 : 1;
          CTRL = 2;
          break;
        }
        case Protocol::parentValue:
          // The node's own value is a valid lower bound for both sons, since each son's box lies
          // inside the node's.
          FTAG = F;
          EXDIR = static_cast<Integer>(rng.below(2));
          CTRL = 2;
          break;
        default:
          EXDIR = static_cast<Integer>(rng.below(2));
          CTRL = 3;
          break;
      }
      continue;
    }
    // A node was created: it is the newest, and the box handed out is its own.
    if (icnode != nhigh) result.violations.push_back(where + ": ICNODE is not NHIGH after a creation");
    if (o.checkTree) tree.expectBox(icnode, p, yl, yu, result.violations, where);
    rel = solveRelaxation(p, yl.data(), yu.data());
    FEAS = toLogical(rel.feasible);
    if (rel.feasible) {
      y = rel.y;
      F = rel.f;
    } else {
      // An infeasible relaxation has no point; leave something outside the box to be clamped.
      for (Integer i = 0; i < n; ++i) y[i] = yu[i] + 0.5;
      F = 0.0;
    }
    CTRL = evaluateCtrl;
  }
  // A search cut off by maxCalls is left with IFAIL 1, because any other code ends the loop.
  result.ifail = IFAIL;
  result.F = F;
  result.Y = y;
  result.FBEST = rw[at.FBEST - 1];
  result.YBEST.assign(rw.begin() + (at.YBEST - 1), rw.begin() + (at.YBEST - 1 + n));
  result.NSUBPR = iw[at.NSUBPR - 1];
  result.NHIGH = iw[at.NHIGH - 1];
  result.NNEXT = iw[at.NNEXT - 1];
  return result;
}

// Plays a caller that mostly keeps to the protocol, and holds its own model of whose turn it is,
// built from the answers alone. Where the model can tell that a call is out of turn, the engine
// must answer 3 and leave the work arrays and y as they were.
HostileRun runHostileCalls(const Problem& p, std::uint32_t seed, Integer calls) {
  const Integer n = p.n();
  Random rng(seed * 7919u + 3u);
  HostileRun run;
  // Arrays for the largest capacity the run uses; the capacity passed varies below it and, now and
  // then, above it (which the length test refuses).
  constexpr Integer kLargest = 40;
  const bnb::HolvaLayout at = bnb::holvaLayout(n, kLargest);
  std::vector<Integer> iw(at.liwNeeded, 777);
  std::vector<Real> rw(at.lrwNeeded, std::numeric_limits<Real>::quiet_NaN());
  std::vector<Logical> lw(at.llwNeeded, kTrue);
  const Integer LIW = static_cast<Integer>(iw.size());
  const Integer LRW = static_cast<Integer>(rw.size());
  const Integer LLW = static_cast<Integer>(lw.size());
  std::vector<Real> yl(p.lower);
  std::vector<Real> yu(p.upper);
  std::vector<Real> y(n, 0.5);
  Real F = 0.0;
  Real ACC = 1.0e-9;
  Logical FEAS = kTrue;
  Integer IFAIL = 0;
  Integer BR = 1;
  Integer SK = 1;
  Integer MAXNDS = 1 + rng.below(kLargest);
  Logical LFULL = kTrue;
  Logical LBEST = kFalse;
  Logical LINT = kFalse;
  Logical LFATH = kFalse;
  Integer ICASE = 0;
  Integer IBRVAR = 0;
  Real FTAG = 0.0;
  Integer EXDIR = 0;
  Integer CTRL = 0;
  bool lastEvaluatedOnly = false;  // what the protocol asks next: a tagging call
  // What the protocol allows next, kept by this caller from the answers alone; `unknown` once the
  // caller has done something (a capacity changed during the search, a code other than 1 passed back)
  // after which it cannot say.
  enum class Turn { firstCall, evaluation, tagging, ended, unknown };
  Turn turn = Turn::firstCall;
  Integer searchCapacity = 0;
  const Real odd[] = {std::numeric_limits<Real>::quiet_NaN(),
                      std::numeric_limits<Real>::infinity(),
                      -std::numeric_limits<Real>::infinity(),
                      1.0e300,
                      -1.0e300,
                      2.0e30};

  // Apart from the first two cells of IW, the arrays keep what the previous search left, so a new
  // search starts over old tree records. The bounds must be restored because the engine returns
  // each node's box in them.
  auto newSearch = [&] {
    iw[0] = 0;
    iw[1] = 0;
    yl = p.lower;
    yu = p.upper;
    IFAIL = 0;
    BR = 1 + rng.below(3);
    SK = 1 + rng.below(4);
    LFULL = toLogical(rng.below(4) != 0);
    MAXNDS = 1 + rng.below(kLargest);
    searchCapacity = MAXNDS;
    lastEvaluatedOnly = false;
    turn = Turn::firstCall;
    ++run.searches;
  };
  newSearch();

  for (Integer call = 0; call < calls; ++call) {
    // The protocol's next call: solve the box handed out, or tag the node just evaluated.
    const Relaxation rel = solveRelaxation(p, yl.data(), yu.data());
    FEAS = toLogical(rel.feasible);
    y = rel.feasible ? rel.y : std::vector<Real>(n, 0.5);
    F = rel.feasible ? rel.f : 0.0;
    // After an evaluation alone a tagging call is due, CTRL 2 or 3; otherwise CTRL 0 or 1.
    CTRL = lastEvaluatedOnly ? 2 + rng.below(2) : rng.below(2);
    EXDIR = static_cast<Integer>(rng.below(2));
    FTAG = F + rng.uniform(0.0, 2.0);

    // Then break it, in about one call of four, in one of several ways.
    switch (rng.below(56)) {
      case 0:
        CTRL = static_cast<Integer>(rng.below(9)) - 2;  // any control code, out of turn or not
        break;
      case 1:
        EXDIR = static_cast<Integer>(rng.below(5)) - 2;
        break;
      case 2:
        SK = 1 + rng.below(4);
        break;
      case 3:
        BR = 1 + rng.below(3);
        break;
      case 4:
        MAXNDS = 1 + rng.below(kLargest + 5);
        break;
      case 5:
        if (n > 0) yl[rng.below(n)] -= 1.0;  // bounds not as returned
        break;
      case 6:
        if (n > 0) yu[rng.below(n)] = yl[rng.below(n)];
        break;
      case 7:
        if (n > 0) y[rng.below(n)] = odd[rng.below(6)];
        break;
      case 8:
        F = odd[rng.below(6)];
        break;
      case 9:
        FEAS = toLogical(rng.below(2) == 0);
        break;
      case 10:
        IFAIL = static_cast<Integer>(rng.below(9)) - 3;  // a code other than the one received
        break;
      case 11:
        LFULL = toLogical(rng.below(2) == 0);
        break;
      case 12:
        // CTRL was drawn for the old search. If a tagging call was due, the new search therefore
        // opens with CTRL 2 or 3, which counts as out of turn.
        newSearch();
        break;
      case 13:
        FTAG = odd[rng.below(6)];
        break;
      default:
        break;
    }
    const Integer passed = IFAIL;
    // `unknown` lasts until newSearch, and until then only the range of the returned codes is
    // judged.
    if (MAXNDS != searchCapacity || (turn != Turn::firstCall && passed != 1)) turn = Turn::unknown;
    // Three cases: any call after the end, an evaluation while a tagging call is due, and a
    // tagging call while none is due.
    const bool outOfTurn = turn == Turn::ended || (turn == Turn::tagging && CTRL <= 1) ||
                           ((turn == Turn::firstCall || turn == Turn::evaluation) && CTRL >= 2);
    const std::vector<Integer> iwBefore(iw);
    const std::vector<Real> rwBefore(rw);
    const std::vector<Logical> lwBefore(lw);
    const std::vector<Real> yBefore(y);
    holva(n, y.data(), F, FEAS, yl.data(), yu.data(), ACC, BR, SK, p.prior.data(), MAXNDS, IFAIL, 1, 0,
          rw.data(), LRW, iw.data(), LIW, lw.data(), LLW, 1, LBEST, ICASE, CTRL, IBRVAR, LINT, LFATH, FTAG,
          EXDIR, LFULL);
    ++run.calls;
    run.codes.push_back(IFAIL);
    // RW and y may hold NaN, so they need sameBits; the integer and logical arrays can be compared
    // directly.
    const bool unchanged = iw == iwBefore && lw == lwBefore && sameBits(rw, rwBefore) && sameBits(y, yBefore);
    const std::string where = "call " + std::to_string(run.calls);
    if (turn != Turn::unknown && outOfTurn) {
      ++run.outOfTurn;
      if (IFAIL != 3 || !unchanged) {
        run.violations.push_back(where + ": a call out of turn answered " + std::to_string(IFAIL) +
                                 (unchanged ? "" : ", and the arrays changed"));
      }
    }
    // A refusal changes nothing, so the turn stays; any other answer moves it on.
    const bool refused = unchanged && (IFAIL == 3 || IFAIL == 4 || IFAIL == 5);
    if (turn != Turn::unknown && !refused) {
      if (IFAIL == 1) {
        turn = CTRL == 1 ? Turn::tagging : Turn::evaluation;
      } else if (!(turn == Turn::firstCall && (IFAIL == 0 || IFAIL == -3))) {
        turn = Turn::ended;  // (a first call that finds the root integral or infeasible makes no tree)
      }
    }
    const bool known = IFAIL == 1 || IFAIL == 0 || IFAIL == -1 || IFAIL == 2 || IFAIL == -2 || IFAIL == -3 ||
                       IFAIL == 3 || IFAIL == 4 || IFAIL == 5 || IFAIL == 100;
    // A creation leaves IFAIL as the caller passed it, so a code passed in may come back.
    if (!known && IFAIL != passed) {
      run.violations.push_back(where + ": IFAIL " + std::to_string(IFAIL));
    }
    if (IFAIL == 1) {
      if (CTRL != 1) ++run.creations;
      // Not touched after other codes, so when the caller goes on after a refusal the step that
      // was due is still the one tried next.
      lastEvaluatedOnly = CTRL == 1;
    } else if (rng.below(3) != 0) {
      // Usually a new search after a final code; otherwise the caller goes on regardless.
      newSearch();
    } else {
      // Passing 1 claims that the search is still running. After a final code the model stays at
      // `ended`, so the next call is expected to be refused.
      IFAIL = 1;
    }
  }
  return run;
}

}  // namespace kevrog::testing
