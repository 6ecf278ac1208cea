// The dual active-set method for dense convex QPs, as a resumable engine.
//
// It minimises 1/2 x'Hx + D'x subject to A_i x = B(i) (i <= ME), A_i x >= B(i) (ME < i <= M) and
// XL <= x <= XU, where H enters through an upper-triangular factor. It starts from the minimum on the
// current active set (at first the unconstrained minimum), picks the most violated constraint, moves the
// point and the multipliers towards it while dropping active inequalities whose multipliers would turn
// negative, and adds it. The inverse Z of the factor is updated by plane rotations as constraints enter
// and leave the active set.
//
// Constraint numbers: 1..M the general constraints, M+1..M+N the lower bounds, M+N+1..M+2N the upper
// bounds. All state of a solve lives in DasState and in the caller's X, IACT and W, so a solve can stop
// and resume: `dz0002` runs it from a fresh start to its return; the branch-and-bound driver of the
// mixed-integer solver continues it from node to node.
//
// Vocabulary, for reading the steps (dual_active_set.cpp) and their algebra (das_algebra.cpp):
// - Weight cell and active flag. W(KA+i) holds 1/|A_i| for a general constraint (0 for a zero row,
//   which the search never examines) and 1.0 for each variable. Its sign is the active flag: the cell is
//   negated while its constraint is active and negated back when it is dropped, so the search looks only
//   at positive cells. Both bounds of variable k share cell KA+M+k: while either is active, the search
//   examines neither (bounds that cross are the one exception it makes).
// - Z. The inverse of the Hessian's upper-triangular factor, N x N, turned by plane rotations as
//   constraints come and go. Its first NACT columns carry the active normals: Z(:,1..NACT)' N_A = R.
//   The other columns span the directions along which no active constraint changes; a step towards a
//   new constraint runs along column NACT+1 once the rotation sweep has gathered the new normal's
//   coordinates there.
// - R, the packed factor with its pending column. The upper triangle of the active set, packed column
//   by column (R(i,j) at KR + packedIndex(i,j)). While a constraint is being added, its coordinates
//   SP = Z'n stand right behind the NACT(NACT+1)/2 cells of the triangle, so that on addition they
//   become column NACT+1 without a copy; a drop during the step moves this pending column down with the
//   shortened triangle.
// - The moving base KS of SP. During a cold start or a refinement SP is the last N cells of the R block
//   (KS = KV - N); while a constraint is added it is the pending column (KS = KR + NACT(NACT+1)/2).
// - The refinement pass. The first time nothing is violated the method does not trust the residuals it
//   has updated along the way: it recomputes the gradient residual V and the residuals of the active
//   constraints at the current point, moves back onto the active set and goes on (NREFIN counts the
//   passes). The second time it returns. A new QP on a continued state gets its own pass.
// - The objective check. The dual method's objective must grow with every constraint it takes. Every
//   third violated constraint (after a delay of max(10, N)) the growth since the saved point X0 is
//   measured against the same sum in magnitudes; when it is lost in the rounding, the accuracy does not
//   suffice (INFO 2). KCHECK counts towards it.
// - Magnitude and restart. XSIZE records the largest magnitude of the objective's terms seen; when an
//   addition leaves the point much smaller than that, the active set is rebuilt from a cold start.
// - Before the end event that returns reports a solution, the method makes sure of what its search never
//   examines: the active constraints hold beyond rounding, and point and multipliers are finite numbers.
#pragma once

#include "common/types.h"
#include "qp/work_layout.h"

namespace kevrog {

// The problem data, read only (but for the diagonal of G during the internal factorisation). The bound
// arrays may change between a stop and a resume: changed bounds show up as violated constraints.
struct DasProblem {
  Integer N;
  Integer M;
  Integer ME;
  Integer MMAX;
  Integer MN;  // M + N
  Integer NMAX;
  bool LFACT;      // G holds the Hessian (factorised with diagonal enlargement) rather than its factor
  const Real* A;   // (MMAX, N)
  const Real* B;   // (M): A_i x >= B(i)
  const Real* D;   // (N)
  Real* G;         // (NMAX, N)
  const Real* XL;  // (N)
  const Real* XU;  // (N)
  Integer MAXITQ;
  Real VSMALL;  // convergence bound for violations, pivot bound of the internal factorisation
};

// The steps of the method at which a run can be resumed.
enum class DasStep {
  coldStart,       // the minimum on the active set from X = 0
  refinement,      // residuals recomputed at the current X
  search,          // most violated constraint
  endEvent,        // nothing (more) to add
  addConstraint,   // bring the normal of KADD into the factorisation
  step,            // primal and dual step towards KADD
  ratioNoStep,     // dependent KADD: make room by a drop, or give up on it
  addToActiveSet,  // KADD joins the active set
};

// Why a run stopped.
enum class DasExit {
  finished,        // the method returned: INFO 0, 2, 3 or -KADD
  rejected,        // a fresh start found data that cannot hold or cannot be used; nothing else is written:
                   //   INFO = -i for a row of A that is zero (or holds a non-number) and cannot hold,
                   //   -(M+k) / -(M+N+k) for a bound of variable k that is not a number or can never
                   //   hold, 2 for a linear term, 3 for a factor that is not finite or not invertible
  iterationLimit,  // NITER exceeded MAXITQ: INFO = 1; resumable with dasResumeAfterLimit
  firstStep,       // the first step of a child estimate was taken (stopAtFirstStep)
};

struct DasState {
  DzWorkLayout layout;
  DasStep next;
  bool stopAtFirstStep;  // stop right after the first step X += TP*z, before the multipliers are revised
  Integer NACT;          // number of active constraints
  Integer KADD;          // number of the constraint being added
  Integer JDROP;         // position of the constraint to drop, 0 = none
  Integer KS;            // base of the moving vector SP in W
  Integer NU;            // last column that the rotations of a drop reach
  Integer NITER;         // iteration counter
  Integer NREFIN;        // refinement passes started
  Integer KCHECK;        // counter of the objective check
  Integer IENTRY;        // 1: the pass began with a cold start, 2: with a refinement
  Integer INFO;
  Real DIAG;    // shift of the internal factorisation
  Real VIOL;    // largest normalised violation of the search
  Real RADD;    // residual of KADD, reduced after partial steps
  Real TDROP;   // ratio of the blocking active constraint
  Real TP;      // primal step length along the direction column of Z
  Real TD;      // dual step length
  Real UADD;    // multiplier of the constraint being added
  Real ZN;      // scalar product of the new normal with the direction
  Real XSIZE;   // running magnitude of X (restart test)
  Real XSCALE;  // its scale factor
};

// The caller's arrays of one solve.
struct DasArrays {
  Real* X;        // (N) the point
  Integer* IACT;  // (N) active constraint numbers by position
  Real* W;        // work array, layout dzWorkLayout(M, NMAX)
};

// Fresh start: weights, factor, inverse factor, NACT = 0, then the cold start; runs to an exit.
DasExit dasFreshStart(const DasProblem& p, DasState& s, const DasArrays& a, bool stopAtFirstStep);

// Continue the same QP: the search for the most violated constraint, with every other piece of state
// unchanged (a child estimate, which ends without a refinement of its own once a QP has had one).
DasExit dasContinue(const DasProblem& p, DasState& s, const DasArrays& a, bool stopAtFirstStep);

// Continue with a new QP on the state that the last one left (a son's node, whose bounds have changed):
// the new QP gets its own refinement pass, then it runs as dasContinue. The caller resets nothing.
DasExit dasContinueNewQp(const DasProblem& p, DasState& s, const DasArrays& a);

// After the iteration limit: NITER restarts at 1 and the method goes on where it stopped.
DasExit dasResumeAfterLimit(const DasProblem& p, DasState& s, const DasArrays& a);

// Drops the active constraint at `position` (1..NACT) from the factorisation.
void dasDropPosition(const DasProblem& p, DasState& s, const DasArrays& a, Integer position);

// Steps X back by the last primal step TP along its direction column of Z.
void dasStepBack(const DasProblem& p, const DasState& s, const DasArrays& a);

}  // namespace kevrog
