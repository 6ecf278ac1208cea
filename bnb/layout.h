// Where the engine keeps its tree: the cells and blocks of the caller's IW, RW and LW.
//
// Header cells and blocks come first in each array; the node records follow, one fixed-length record
// per node in IW and one in RW. Every offset is 1-based and is computed here once, each from the last.
#pragma once

#include "common/types.h"

namespace kevrog::bnb {

// Fields of a node's integer record, in their order within the record.
enum IwField : Integer {
  kBRVAR = 0,   // branching variable, 1..N, chosen when the node was evaluated
  kFATHER = 1,  // the node's father (never written for the root)
  kLSON = 2,    // left (down) son: 0 open slot, -1 evaluated and deleted, otherwise its index
  kRSON = 3,    // right (up) son, same convention
  kEXDIR = 4,   // the caller's direction tag, 0 down, 1 up
  kSTATUS = 5,  // 2 free, 1 full, -1 marked full, -2 marked free
};

// Fields of a node's real record.
enum RwField : Integer {
  kNVALUE = 0,  // node value: relaxation objective, or the value a tagging call stored
  kBRVAL = 1,   // value of the branching variable in the node's relaxation solution
  kFTAG = 2,    // the caller's real tag
};

// What the next call of a search must do, kept in IW's last required cell (after the last node record,
// a cell that no node uses), so that a call out of turn is refused instead of corrupting the tree.
enum CallState : Integer {
  kAwaitingEvaluation = 1,  // a node was handed out: the next call evaluates it (CTRL 1 or less)
  kAwaitingCreation = 2,    // a node was evaluated with CTRL 1: the next call has CTRL 2 or more
  kSearchOver = 3,          // the search has ended: only a new search may follow
};

// Node status values and son-link values.
enum : Integer { kFree = 2, kFull = 1, kMarkedFull = -1, kMarkedFree = -2 };
enum : Integer { kOpenSlot = 0, kDeletedSon = -1 };

struct HolvaLayout {
  // IW header cells.
  Integer ICNODE;     // node handed out last; 0 before the first call
  Integer NSUBPR;     // relaxations evaluated
  Integer NDIM;       // N of the first call
  Integer NFREE;      // open son slots of free nodes
  Integer NHIGH;      // highest node index in use
  Integer NNEXT;      // index of the next node created, NHIGH + 1
  Integer iwNodes;    // first cell of node 1's integer record
  Integer iwRecord;   // cells per integer record
  Integer CALLSTATE;  // what the next call must do (CallState), after the last node record
  Integer liwNeeded;

  // RW header cells and blocks.
  Integer TOL;    // integrality tolerance of the first call
  Integer BIG;    // 1.0E30, start value of minimum searches
  Integer FBEST;  // incumbent value
  Integer SAVYL;  // bounds of the variable branched to create the last node, in its father's box
  Integer SAVYU;
  Integer YL0;  // bounds of the first call, N cells each
  Integer YU0;
  Integer YBEST;     // incumbent point, N cells
  Integer rwNodes;   // first cell of node 1's real record
  Integer rwRecord;  // cells per real record
  Integer lrwNeeded;

  // LW blocks and cells.
  Integer LINTV;   // per variable: integral at the last test, N cells
  Integer LUSET;   // per variable: upper bound set in a bound rebuild, N cells
  Integer LLSET;   // per variable: lower bound set in a bound rebuild, N cells
  Integer LFOUND;  // an incumbent exists
  Integer LLEFT;   // the node created last is a left son
  Integer llwNeeded;

  // Cell of field `field` of node n's integer (real) record.
  Integer iwCell(Integer n, Integer field) const { return iwNodes + iwRecord * (n - 1) + field; }
  Integer rwCell(Integer n, Integer field) const { return rwNodes + rwRecord * (n - 1) + field; }
};

// The layout for N integer variables and a capacity of MAXNDS nodes (N >= 0).
HolvaLayout holvaLayout(Integer n, Integer maxnds);

// The required lengths alone, safe for any N and MAXNDS (the entry tests them before it trusts N).
Integer requiredLiw(Integer maxnds);
Integer requiredLrw(Integer maxnds, Integer n);
Integer requiredLlw(Integer n);

}  // namespace kevrog::bnb
