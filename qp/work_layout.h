// The formulas that size the dense QP method: the partitions of its work arrays, the packed-triangle
// index of its factors, the scratch of the factorisation with diagonal enlargement when it runs on its
// own, and the iteration limit. Every caller takes them from here, so that each is written once.
#pragma once

#include "common/saturating.h"
#include "common/types.h"

namespace kevrog {

// The cells before column j of an upper triangle packed column by column, so that R(i,j), i <= j, stands
// in cell packedColumnOffset(j) + i counted from 1.
constexpr Integer packedColumnOffset(Integer j) {
  return j * (j - 1) / 2;
}
constexpr Integer packedIndex(Integer i, Integer j) {
  return packedColumnOffset(j) + i;
}

// Base offsets of the blocks of the method's work array W (a block's first cell is base + 1):
//   W(1..N)                 multipliers of the active constraints, by position
//   W(KZ+1 .. KZ+N*N)       Z, the inverse factor updated by rotations, columns of length N
//   W(KR+1 .. KV)           R, packed upper triangle of the active set (and the pending column)
//   W(KV+1 .. KV+N)         V, work vector
//   W(KD+1 .. KD+N)         saved diagonal of G (internal factorisation) or product scratch
//   W(KX+1 .. KX+N)         the point saved for the objective check
//   W(KA+1 .. KA+M+N)       weights of the constraints, then one weight per variable
struct DzWorkLayout {
  Integer KZ;
  Integer KR;
  Integer KV;
  Integer KD;
  Integer KX;
  Integer KA;
  Integer LW;  // length that the front end provides; covers KA + M + N
};

constexpr DzWorkLayout dzWorkLayout(Integer M, Integer NMAX) {
  using S = Saturating;
  const S nmax = NMAX;
  const S KZ = nmax;
  const S KR = KZ + nmax * nmax;
  const S KV = KR + nmax * (nmax + 3) / 2;
  const S KD = KV + nmax;
  const S KX = KD + nmax;
  const S KA = KX + nmax;
  const S LW = S(M) + (3 * nmax * nmax) / 2 + 10 * nmax;
  return {KZ.value(), KR.value(), KV.value(), KD.value(), KX.value(), KA.value(), LW.value()};
}

// The front end's real work array WAR: the negated constants -B in WAR(1..M), then from WAR(MMAX+1) the
// method's work array of LW cells.
struct DzFrontLayout {
  Integer LW;       // length of the method's work array
  Integer W;        // first cell of the method's work array in WAR
  Integer LWARMIN;  // required length of WAR: MMAX + LW + 1
};

constexpr DzFrontLayout dzFrontLayout(Integer M, Integer MMAX, Integer NMAX) {
  using S = Saturating;
  const S LW = dzWorkLayout(M, NMAX).LW;
  const S W = S(MMAX) + 1;
  const S LWARMIN = S(MMAX) + LW + 1;
  return {LW.value(), W.value(), LWARMIN.value()};
}

// The scratch array of the factorisation with diagonal enlargement when it runs on its own (cholky),
// as first cells (1-based):
//   W(1 + packedIndex(i,j))    the packed factor R(i,j), i <= j, N(N+1)/2 cells from W(2)
//   W(SAVED .. SAVED+N-1)      the diagonal of the matrix as passed, SAVED = N(N+3)/2 + 2
//   W(V .. V+N-1)              the back-substitution vector of a failed pivot, V = SAVED + N
//   LWC = 2N + 1 + N(N+3)/2    the required length, which ends with that vector
struct EnlargementScratchLayout {
  Integer PACKED;
  Integer SAVED;
  Integer V;
  Integer LWC;
};

constexpr EnlargementScratchLayout enlargementScratchLayout(Integer N) {
  using S = Saturating;
  const S n = N;
  const S PACKED = 2;
  const S SAVED = n * (n + 3) / 2 + 2;
  const S V = SAVED + n;
  const S LWC = 2 * n + 1 + n * (n + 3) / 2;
  return {PACKED.value(), SAVED.value(), V.value(), LWC.value()};
}

// The front end lets the method take 40 iterations for every constraint and variable.
constexpr Integer kIterationsPerConstraint = 40;

constexpr Integer dzIterationLimit(Integer M, Integer N) {
  using S = Saturating;
  return (S(kIterationsPerConstraint) * (S(M) + S(N))).value();
}

}  // namespace kevrog
