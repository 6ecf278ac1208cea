// HOLVA, a branch-and-bound engine over N integer variables, driven by reverse communication.
//
// The engine never solves a relaxation. Every call hands it the outcome of the relaxation that the
// caller has just solved (point Y, value F, feasibility FEAS); the engine records it in the tree and,
// unless the search is over, rewrites YL and YU to the box of the next node and returns IFAIL = 1. The
// whole tree, the incumbent and the saved bounds live in the caller's IW, RW and LW; the engine keeps
// nothing of its own, so searches on distinct arrays are independent.
#pragma once

#include "common/types.h"

namespace kevrog {

// holva: one step of a branch-and-bound search.
//
// Arguments (length in brackets; every argument by reference):
//   N       in      number of integer variables; the same on every call of one search
//   Y       in/out  [N] the relaxation's values of the integer variables; clamped into [YL, YU] and
//                   written back; holds the incumbent on returns with IFAIL 2, and with IFAIL 0 when
//                   node selection ended the search
//   F       in/out  the relaxation's value; with CTRL 2 the node value to store; FBEST with IFAIL 2
//   FEAS    in      the relaxation has a feasible solution
//   YL, YU  in/out  [N] bounds: the problem's bounds at the first call (saved); after a creation the
//                   box of the node to solve next
//   ACC     in/out  integrality tolerance, 0 <= ACC < 1; the first call raises it to the machine
//                   precision and writes it back, and later calls test integrality against that value
//   BR      in      branching rule: 1 most fractional, 2 least fractional, 3 highest priority
//   SK      in      node selection: 1 best first, 2 family first, 3 depth first, 4 best first
//   PRIOR   in      [N] branching priorities, read only with BR = 3
//   MAXNDS  in      capacity of the tree in nodes, at least 1
//   IFAIL   in/out  failure code (below); pass back the 1 received on every continuing call
//   IOUT    in      output unit of the report and the messages, at least 1
//   IPRINT  in      print level 0 to 4 (0 silent, 1 outcome, 2 nodes, 3 full trace, 4 table cell)
//   RW      in/out  [LRW] real work array, LRW >= 3 * (MAXNDS + N) + 6
//   IW      in/out  [LIW] integer work array, LIW >= 6 * MAXNDS + 7; set IW(1) = IW(2) = 0 before
//                   the first call of a search
//   LW      in/out  [LLW] logical work array, LLW >= 3 * N + 2
//   ITEX    in      output unit of the table cell written at IPRINT 4
//   LBEST   out     this call took the Y and F passed as the new incumbent (or the first call found
//                   the root relaxation integral)
//   ICASE   out     how the node handed out relates to the one handed out before: 1 its son, 2 its
//                   brother, 0 another node (box rebuilt), 3 another node chosen by the family step
//   CTRL    in      control code: 0 evaluate, then select and create; 1 evaluate only; 2 store F,
//                   FTAG and EXDIR with the current node, then select and create; 3 store EXDIR, then
//                   select and create; 4 or more select and create; negative as 0
//   IBRVAR  out     after an evaluation: the branching variable of the node just evaluated (meaningful
//                   only when the node stayed open)
//   LINT    out     after an evaluation: the Y just evaluated is integral
//   LFATH   out     the node just evaluated was closed because F exceeds the incumbent's value
//   FTAG    in      the caller's real tag (CTRL 2)
//   EXDIR   in      the caller's direction tag, 0 down or 1 up (CTRL 2 and 3)
//   LFULL   in      full search: fathomed nodes lose their open slots and best-first selection runs
//
// IFAIL on return, and what the caller does next:
//   1    continue. After a call that created a node: solve the relaxation on the returned YL, YU and
//        call with its Y, F, FEAS and CTRL 0 or 1. After a CTRL 1 evaluation: read LBEST, LINT, LFATH
//        and IBRVAR, then call with CTRL 2 or 3 (and the tags) without solving anything.
//   0    search over, the incumbent is optimal. It is the Y and F of the last call that returned
//        LBEST true (also RW(3) and RW(2N+6..3N+5)); Y holds it only when node selection ended the
//        search. At the first call: the root relaxation is integral, LBEST is true, Y and F are it.
//   -1   search over, no integral feasible point exists.
//   2    node capacity reached with an incumbent: Y and F hold it; it may not be optimal.
//   -2   node capacity reached without an incumbent.
//   -3   first call: the root relaxation is infeasible.
//   3    parameter error (BR, SK, ACC, MAXNDS, IOUT, IPRINT or N < 0; a first call with CTRL 2 or
//        more; or a direction tag outside 0 and 1 met when its node was chosen), or a call out of
//        turn: CTRL 2 or more while the node handed out awaits its evaluation, an evaluation right
//        after an evaluation with CTRL 1, or any call after the search has ended. A call out of turn
//        changes nothing: the caller may make the call that the protocol asks for instead.
//   4    N differs from the first call's. Nothing changed. (An IW shorter than its three header
//        cells cannot hold the first call's N: such a call fails with 5.)
//   5    a work array is too short; the message names the length needed. Nothing changed.
//   100  the tree is inconsistent (the arrays were not passed back as returned, or tags named a son
//        slot already used). The search cannot go on.
// Every code other than 1 is final: start a new search with IW(1) = IW(2) = 0.
//
// The engine keeps what the next call must do in IW(6 * MAXNDS + 7), the last required cell, which
// no node uses. Caller's duties, which the engine cannot check: YL, YU, RW, IW and LW passed back
// exactly as returned and MAXNDS unchanged during a search; the relaxation solved on the box last
// returned; tags EXDIR 0 or 1 for every node that stays open.
void holva(const Integer& N, Real* Y, Real& F, const Logical& FEAS, Real* YL, Real* YU, Real& ACC,
           const Integer& BR, const Integer& SK, const Integer* PRIOR, const Integer& MAXNDS, Integer& IFAIL,
           const Integer& IOUT, const Integer& IPRINT, Real* RW, const Integer& LRW, Integer* IW,
           const Integer& LIW, Logical* LW, const Integer& LLW, const Integer& ITEX, Logical& LBEST,
           Integer& ICASE, const Integer& CTRL, Integer& IBRVAR, Logical& LINT, Logical& LFATH,
           const Real& FTAG, const Integer& EXDIR, const Logical& LFULL);

namespace bnb {

// The values of IFAIL that come without a message: how a search goes on or ends. The codes that come
// with a message (3, 4, 5 and 100) stand in the engine's message table.
constexpr Integer kContinue = 1;                   // solve the node handed out, or tag the one evaluated
constexpr Integer kOptimal = 0;                    // the incumbent is optimal (or the root is integral)
constexpr Integer kNoIntegralPoint = -1;           // no integral feasible point exists
constexpr Integer kCapacityWithIncumbent = 2;      // MAXNDS reached; the incumbent in Y and F
constexpr Integer kCapacityWithoutIncumbent = -2;  // MAXNDS reached before any incumbent
constexpr Integer kRootInfeasible = -3;            // the root relaxation is infeasible

// The values of the protocol's arguments, as the caller's variables hold them.
// CTRL, the control code of a call:
constexpr Integer kEvaluateAndCreate = 0;   // evaluate the node just solved, then end or create the next
constexpr Integer kEvaluateOnly = 1;        // evaluate and return; the next call tags or creates
constexpr Integer kStoreTagsAndCreate = 2;  // store F, FTAG and EXDIR with the current node, then create
constexpr Integer kStoreSideAndCreate = 3;  // store EXDIR with the current node, then create
constexpr Integer kCreateOnly = 4;          // (and above) store nothing, end or create
// ICASE, how the node handed out relates to the one handed out before it:
constexpr Integer kOtherNode = 0;   // another node: its box rebuilt from the saved bounds
constexpr Integer kSon = 1;         // its son: one bound of one variable differs
constexpr Integer kBrother = 2;     // its brother: the two bounds of one variable differ
constexpr Integer kFamilyNode = 3;  // another node, chosen by the family step of SK 2
// EXDIR, the side of a son, 0 down (the upper bound lowered) and 1 up (the lower bound raised):
constexpr Integer kDown = 0;
constexpr Integer kUp = 1;
// BR, the branching rule:
constexpr Integer kMostFractional = 1;
constexpr Integer kLeastFractional = 2;
constexpr Integer kHighestPriority = 3;
// SK, the node selection strategy (4 selects as 1):
constexpr Integer kBestFirst = 1;
constexpr Integer kFamilyFirst = 2;
constexpr Integer kDepthFirst = 3;
constexpr Integer kBestFirstToo = 4;
// IPRINT, the print level: 0 silent; from 1 the outcome, from 2 every node, at 3 the full trace; 4
// writes only the table cell on ITEX:
constexpr Integer kPrintOutcome = 1;
constexpr Integer kPrintNodes = 2;
constexpr Integer kPrintTrace = 3;
constexpr Integer kPrintTableCell = 4;

// What a driver may do with the tree that holva keeps in its IW and RW, without knowing a cell. Each
// takes the array with its length and does nothing (answers 0, false) when the array is too short to
// hold the engine's header.

// Starts a new search in the arrays: the next call of holva is the first call of a new tree. Besides
// the node handed out last and the count of relaxations, the next node index and the start value and
// incumbent value are cleared, so that nothing of an earlier search reads as this one's.
void startSearch(Integer* IW, Integer LIW, Real* RW, Integer LRW);

// The number of relaxations that the search has evaluated.
Integer evaluatedCount(const Integer* IW, Integer LIW);

// Only the root relaxation has been evaluated so far.
bool onlyRootEvaluated(const Integer* IW, Integer LIW);

// The index that the next node created receives (one above the highest index in use).
Integer nextNodeIndex(const Integer* IW, Integer LIW);

// floor: the engine's rounding of X down to a whole number, as a Real: trunc(X) for X >= 0 and
// trunc(X) - 1 for X < 0, so that a negative whole X gives X - 1 (floor(-2.0) = -3.0, while
// std::floor(-2.0) = -2.0; floor(0.0) = 0.0). No failure codes; X is read only. Always call it as
// bnb::floor: it lives here, not beside std::floor, so that no plain floor(x) can mean it by accident.
// The engine's own branching splits with DOWN and UP (bnb/engine.h), which agree with floor except at
// zero: DOWN(0.0) = -1.0, so that the two sons of a branching at a whole value u <= 0 split below u.
Real floor(const Real& X);

}  // namespace bnb

}  // namespace kevrog
