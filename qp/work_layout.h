// Partitions of the dense QP method's work arrays.
#pragma once

#include "common/saturating.h"
#include "common/types.h"

namespace kevrog {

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
  Integer LWARMIN;  // required length of WAR
};

constexpr DzFrontLayout dzFrontLayout(Integer M, Integer MMAX, Integer NMAX) {
  using S = Saturating;
  const S nmax = NMAX;
  const S LWARMIN = (3 * nmax * nmax) / 2 + 10 * nmax + M + MMAX + 1;
  return {dzWorkLayout(M, NMAX).LW, (S(MMAX) + 1).value(), LWARMIN.value()};
}

}  // namespace kevrog
