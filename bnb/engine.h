// The engine's internal routines and the arguments of one call that they share.
#pragma once

#include "bnb/holva.h"
#include "bnb/node_store.h"
#include "common/types.h"
#include "common/views.h"

namespace kevrog::bnb {

// The addresses of one engine call's arguments, each set by name, from which the Engine is made.
struct EngineArguments {
  const Integer* N = nullptr;
  Real* Y = nullptr;
  Real* F = nullptr;
  const Logical* FEAS = nullptr;
  Real* YL = nullptr;
  Real* YU = nullptr;
  Real* ACC = nullptr;
  const Integer* BR = nullptr;
  const Integer* SK = nullptr;
  const Integer* PRIOR = nullptr;
  const Integer* MAXNDS = nullptr;
  Integer* IFAIL = nullptr;
  const Integer* IOUT = nullptr;
  const Integer* IPRINT = nullptr;
  const Integer* ITEX = nullptr;
  Logical* LBEST = nullptr;
  Integer* ICASE = nullptr;
  const Integer* CTRL = nullptr;
  Integer* IBRVAR = nullptr;
  Logical* LINT = nullptr;
  Logical* LFATH = nullptr;
  const Real* FTAG = nullptr;
  const Integer* EXDIR = nullptr;
  const Logical* LFULL = nullptr;
};

// The arguments of one engine call, as `hvmod1` received them, and the tree they address.
struct Engine {
  Engine(const EngineArguments& a, const NodeStore& tree);

  const Integer& N;
  Vec1<Real> Y;
  Real& F;
  const Logical& FEAS;
  Vec1<Real> YL;
  Vec1<Real> YU;
  Real& ACC;
  const Integer& BR;
  const Integer& SK;
  Vec1<const Integer> PRIOR;
  const Integer& MAXNDS;
  Integer& IFAIL;
  const Integer& IOUT;
  const Integer& IPRINT;
  const Integer& ITEX;
  Logical& LBEST;
  Integer& ICASE;
  const Integer& CTRL;
  Integer& IBRVAR;
  Logical& LINT;
  Logical& LFATH;
  const Real& FTAG;
  const Integer& EXDIR;
  const Logical& LFULL;
  NodeStore store;
  // Set when a deletion found the tree inconsistent; the call then ends with IFAIL 100.
  bool treeInconsistent = false;
};

// The entry's working part: everything after the test of LW's length.
void hvmod1(const Integer& N, Real* Y, Real& F, const Logical& FEAS, Real* YL, Real* YU, Real& ACC,
            const Integer& BR, const Integer& SK, const Integer* PRIOR, const Integer& MAXNDS, Integer& IFAIL,
            const Integer& IOUT, const Integer& IPRINT, Real* RW, const Integer& LRW, Integer* IW,
            const Integer& LIW, const Integer& ITEX, Logical* LINTV, Logical* LUSET, Logical* LLSET,
            Logical& LFOUND, Logical& LLEFT, Logical& LBEST, Integer& ICASE, const Integer& CTRL,
            Integer& IBRVAR, Logical& LINT, Logical& LFATH, const Real& FTAG, const Integer& EXDIR,
            const Logical& LFULL);

// The first call of a search: machine precision, saved bounds and constants, and the root node when
// the root relaxation is feasible and not integral (IFAIL 1); otherwise IFAIL -3 or 0.
void iter1(Engine& e);

// The machine precision: 1.0E-6 (single precision, widened) halved while 1 + e > 1 holds.
Real machinePrecision();

// Records the relaxation just solved for node ICNODE: deletes it (infeasible, worse than the
// incumbent, or a new incumbent, after which open nodes that cannot improve are fathomed) or keeps it
// and chooses its branching variable.
void ndeval(Engine& e);

// Y is integral within EPS in every variable; LINTV(i) says so for each.
bool chkint(const Real* Y, Integer N, Real EPS, Logical* LINTV);

// Chooses BRVAR(n) and BRVAL(n) by the branching rule BR.
void selvar(Engine& e, Integer n);

// Closes the free nodes whose value is not below the new incumbent value F.
void fathom(Engine& e, Real F);

// Chooses the node SEL whose son is created next and its side DIRECT (0 left, 1 right). Returns false
// when nothing can be chosen: the search is over and IFAIL is 0 or -1. `byFamily` tells that the family
// step chose a son of ICNODE's father.
struct Selection {
  Integer SEL = 0;
  Integer DIRECT = kDown;
  bool byFamily = false;
};
bool seln(Engine& e, Selection& choice);

// Selects the next node and creates its son, writing the son's box to YL, YU; or ends the search.
// Returns whether a node was created.
bool nodecr(Engine& e);

// The creators, by the relation of SEL to the node handed out last; n is the new node.
void crlson(Engine& e, Integer sel, Integer v);
void crrson(Engine& e, Integer sel, Integer v);
void crlbro(Engine& e, Integer sel);
void crrbro(Engine& e, Integer sel);
void crarbi(Engine& e, const Selection& choice, Integer v);

// The whole numbers that bound the two sons of a branching at u: the left son keeps y <= DOWN(u), the
// right son y >= UP(u) = DOWN(u) + 1.
Real DOWN(Real u);
Real UP(Real u);

}  // namespace kevrog::bnb
