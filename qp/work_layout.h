// Partitions of the dense QP method's work arrays.
#pragma once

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
  DzWorkLayout l{};
  l.KZ = NMAX;
  l.KR = l.KZ + NMAX * NMAX;
  l.KV = l.KR + NMAX * (NMAX + 3) / 2;
  l.KD = l.KV + NMAX;
  l.KX = l.KD + NMAX;
  l.KA = l.KX + NMAX;
  l.LW = M + (3 * NMAX * NMAX) / 2 + 10 * NMAX;
  return l;
}

// The front end's real work array WAR: the negated constants -B in WAR(1..M), then from WAR(MMAX+1) the
// method's work array of LW cells.
struct DzFrontLayout {
  Integer LW;       // length of the method's work array
  Integer W;        // first cell of the method's work array in WAR
  Integer LWARMIN;  // required length of WAR
};

constexpr DzFrontLayout dzFrontLayout(Integer M, Integer MMAX, Integer NMAX) {
  DzFrontLayout l{};
  l.LW = dzWorkLayout(M, NMAX).LW;
  l.W = MMAX + 1;
  l.LWARMIN = (3 * NMAX * NMAX) / 2 + 10 * NMAX + M + MMAX + 1;
  return l;
}

}  // namespace kevrog
