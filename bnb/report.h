// The engine's trace of its search on IOUT (print levels 1 to 3) and its table cell on ITEX (level 4).
// The report only reads the engine's state.
#pragma once

#include "bnb/engine.h"
#include "common/message_table.h"

namespace kevrog::bnb {

// First call: the heading (levels 1-3) and the progress steps (level 3).
void reportHeading(const Engine& e);
void reportStep(const Engine& e, const char* text);
void reportRootInfeasible(const Engine& e);
void reportRootIntegral(const Engine& e);

// Evaluation: the iteration record, the point and the box, before the outcome is known.
void reportEvaluation(const Engine& e);
// Outcome notes (level 3), in the order the evaluation meets them.
void reportNote(const Engine& e, const char* text);
void reportFathoming(const Engine& e);
void reportMarked(const Engine& e, Integer node, Real value);
// Closes the evaluation's trace: DASH (when `dashFirst`), FREE, DASH (level 3).
void reportFreeNodes(const Engine& e, bool dashFirst);

// Creation of node n as a son of `sel` on variable v; the new bound is already in YL or YU.
void reportCreation(const Engine& e, Integer sel, Integer n, bool left, Integer v);

// The end of a search with the final IFAIL 0, -1, 2 or -2.
void reportEnd(const Engine& e);

// Every record format of the report, prepared once (for the test that prepares every format).
const PreparedLines& reportLines();

extern const char* const kNoteIntegral;
extern const char* const kNoteNewBest;
extern const char* const kNoteMarked;
extern const char* const kNoteInfeasible;

}  // namespace kevrog::bnb
