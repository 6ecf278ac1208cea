// The steps of the dual active-set method and the state machine that runs them.
#include "qp/dual_active_set.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "qp/das_context.h"
#include "qp/diagonal_enlargement.h"
#include "qp/lanes.h"

namespace kevrog {
namespace {

using das::Context;
using Outcome = std::optional<DasExit>;

constexpr Real kRestartRatio = 0.01;
constexpr Integer kCheckPeriod = 3;
constexpr Integer kCheckDelay = 10;
// How far, relative to the size of its terms, an active general constraint may miss before the point is
// not trusted: the refinement leaves a few units of the last place.
constexpr Real kActiveSlack = 1e-10;

// A fresh start that stops before the method begins: the data cannot hold or cannot be used.
Outcome reject(const Context& c, Integer info) {
  c.s.INFO = info;
  c.s.NACT = 0;
  c.s.DIAG = 0.0;
  return DasExit::rejected;
}

bool rowIsFinite(const Context& c, Integer i) {
  for (Integer j = 1; j <= c.N; ++j)
    if (!std::isfinite(c.A(i, j))) return false;
  return true;
}

// The length of a finite row whose plain sum of squares overflowed or vanished: the squares are taken
// of the entries divided by the largest of them.
Real scaledRowLength(const Context& c, Integer i) {
  Real largest = 0.0;
  for (Integer j = 1; j <= c.N; ++j) largest = std::max(largest, std::fabs(c.A(i, j)));
  if (largest == 0.0) return 0.0;
  Real sum = 0.0;
  for (Integer j = 1; j <= c.N; ++j) {
    const Real q = c.A(i, j) / largest;
    sum += q * q;
  }
  return largest * std::sqrt(sum);
}

// The weight 1/|A_i| of a general constraint, 0 for a row that is zero in the working precision; a
// negative value for a row with an entry that is not a finite number.
Real rowWeight(const Context& c, Integer i) {
  Real sum = 0.0;
  for (Integer j = 1; j <= c.N; ++j) sum += c.A(i, j) * c.A(i, j);
  if (sum > 0.0 && sum <= std::numeric_limits<Real>::max()) return 1.0 / std::sqrt(sum);
  if (!rowIsFinite(c, i)) return -1.0;
  const Real length = scaledRowLength(c, i);
  const Real weight = length > 0.0 ? 1.0 / length : 0.0;
  return std::isfinite(weight) ? weight : 0.0;
}

// Weights 1/|A_i| of the general constraints; a zero row gets weight 0 and is ignored when its
// constraint holds anyway (B(i) = 0, or an inequality with B(i) < 0), and so is an inequality whose
// constant is -infinity. A row that cannot hold, or that holds a value that is not a number, ends the
// start with INFO = -i; so does a bound that is not a number or lies at the wrong infinity (-(M+k) for
// the lower, -(M+N+k) for the upper bound of variable k). Every variable's cell is 1.
Outcome setWeights(const Context& c) {
  for (Integer i = 1; i <= c.M; ++i) {
    const Real weight = rowWeight(c, i);
    if (weight < 0.0) return reject(c, -i);
    c.W(c.L.KA + i) = weight;
    if (weight > 0.0 && std::isfinite(c.B(i))) continue;
    const Real b = c.B(i);
    const bool holds = weight > 0.0 ? (i > c.ME && b == -std::numeric_limits<Real>::infinity())
                                    : (b == 0.0 || (i > c.ME && b < 0.0));
    if (!holds) return reject(c, -i);
    c.W(c.L.KA + i) = 0.0;
  }
  constexpr Real kInfinity = std::numeric_limits<Real>::infinity();
  for (Integer k = 1; k <= c.N; ++k) {
    if (std::isnan(c.XL(k)) || c.XL(k) == kInfinity) return reject(c, -(c.M + k));
    if (std::isnan(c.XU(k)) || c.XU(k) == -kInfinity) return reject(c, -(c.MN + k));
    c.W(c.L.KA + c.M + k) = 1.0;
  }
  return std::nullopt;
}

// The cells of G that the method reads: the upper triangle of a factor, the whole of a Hessian (its
// products use both triangles).
bool readCellsAreFinite(Integer N, Mat1<Real> G, bool wholeMatrix) {
  for (Integer j = 1; j <= N; ++j)
    for (Integer i = 1; i <= (wholeMatrix ? N : j); ++i)
      if (!std::isfinite(G(i, j))) return false;
  return true;
}

// The factor of the Hessian into the R block: copied from G, or computed with diagonal enlargement.
// A factor that cannot be inverted (an entry that is not a finite number, a zero on its diagonal) ends
// the start with INFO 3, with the diagonal of G as it was passed; a linear term that is not a finite
// number ends it with INFO 2.
Outcome setFactor(const Context& c) {
  for (Integer i = 1; i <= c.N; ++i)
    if (!std::isfinite(c.D(i))) return reject(c, 2);
  if (!readCellsAreFinite(c.N, c.G, c.p.LFACT)) return reject(c, 3);
  if (!c.p.LFACT) {
    c.s.DIAG = 0.0;
    for (Integer j = 1; j <= c.N; ++j) {
      if (c.G(j, j) == 0.0) return reject(c, 3);
      for (Integer i = 1; i <= j; ++i) c.R(i, j) = c.G(i, j);
    }
    return std::nullopt;
  }
  // Z is formed after the factor, so its block serves the factorisation as scratch.
  const EnlargementStorage storage{c.W.from(c.L.KR + 1), c.W.from(c.L.KD + 1), c.W.from(1),
                                   Mat1<Real>(c.W.at(c.L.KZ + 1), c.N)};
  c.s.DIAG = factorWithDiagonalEnlargement(c.N, c.G, c.p.VSMALL, false, storage).shift;
  bool usable = std::isfinite(c.s.DIAG);
  for (Integer j = 1; j <= c.N && usable; ++j) {
    for (Integer i = 1; i <= j; ++i) usable = usable && std::isfinite(c.R(i, j));
    usable = usable && c.R(j, j) != 0.0;
  }
  if (usable) return std::nullopt;
  for (Integer i = 1; i <= c.N; ++i) c.G(i, i) = storage.saved(i);
  return reject(c, 3);
}

void setInverseFactor(const Context& c) {
  das::formInverseFactor(c.N, c.W.at(c.L.KR + 1), c.W.at(c.L.KZ + 1));
}

// The minimum of the objective on the active set: the shift onto the active constraints, the step in
// the null space of their normals, and the multipliers; then any active inequality with a negative
// multiplier is dropped.
Outcome minimumOnActiveSet(const Context& c) {
  DasState& s = c.s;
  if (s.NACT > 0) das::shiftOntoActiveSet(c);
  das::coordinatesInZ(c);
  if (s.NACT < c.N) {
    // X(i) -= sum_{j>NACT} Z(i,j) SP(j), the row sums gathered column by column in V (free now).
    for (Integer i = 1; i <= c.N; ++i) c.V(i) = 0.0;
    for (Integer j = s.NACT + 1; j <= c.N; ++j) {
      const Real spj = c.SP(j);
      const Real* z = c.Zcolumn(j);
      for (Integer i = 1; i <= c.N; ++i) c.V(i) += z[i - 1] * spj;
    }
    for (Integer i = 1; i <= c.N; ++i) c.X(i) -= c.V(i);
    s.INFO = 0;
  }
  if (s.NACT > 0) {
    das::solveMultipliers(c);
    for (Integer p = 1; p <= s.NACT; ++p) c.multiplier(p) += c.V(p);
  }
  das::magnitudeUpdate(c);
  if (s.IENTRY == 1 && s.NREFIN == 1) {
    s.next = DasStep::refinement;
    return std::nullopt;
  }
  for (Integer p = 1; p <= s.NACT; ++p) {
    if (c.multiplier(p) < 0.0 && c.IACT(p) > c.ME) {
      das::dropPosition(c, p, s.NACT);
      s.next = DasStep::refinement;
      return std::nullopt;
    }
  }
  s.next = DasStep::search;
  return std::nullopt;
}

Outcome coldStart(const Context& c) {
  DasState& s = c.s;
  s.IENTRY = 1;
  for (Integer i = 1; i <= c.N; ++i) {
    c.X(i) = 0.0;
    c.V(i) = c.D(i);
  }
  s.KS = c.L.KV - c.N;
  for (Integer p = 1; p <= s.NACT; ++p) {
    c.multiplier(p) = 0.0;
    const Integer ic = c.IACT(p);
    if (c.isGeneral(ic)) {
      c.SP(p) = c.B(ic);
    } else if (c.isLowerBound(ic)) {
      c.SP(p) = c.XL(c.boundVariable(ic));
    } else {
      c.SP(p) = -c.XU(c.boundVariable(ic));
    }
  }
  s.XSIZE = 0.0;
  s.XSCALE = 1.0;
  return minimumOnActiveSet(c);
}

Outcome refinement(const Context& c) {
  c.s.IENTRY = 2;
  das::setGradientResidual(c);
  return minimumOnActiveSet(c);
}

// The more violated of the crossing bounds of variable k.
void crossedBoundCandidate(const Context& c, Integer k) {
  DasState& s = c.s;
  const Real below = c.XL(k) - c.X(k);
  const Real above = c.X(k) - c.XU(k);
  if (above > below && above > s.VIOL) {
    s.VIOL = above;
    s.RADD = -above;
    s.KADD = c.MN + k;
  } else if (below > s.VIOL) {
    s.VIOL = below;
    s.RADD = -below;
    s.KADD = c.M + k;
  }
}

// The most violated constraint, by normalised violation; ties go to the first candidate met. The
// residuals of the general constraints are summed eight rows at a time, down the columns of A (which
// hold those eight rows next to each other), together with the sums of the magnitudes of their terms;
// each sum keeps its terms in the order j = 1..N. The rows are then judged one by one, in order.
void findMostViolated(const Context& c) {
  DasState& s = c.s;
  s.VIOL = 0.0;
  constexpr Integer kRows = 8;
  const Integer lda = c.A.ld();
  for (Integer i0 = 1; i0 <= c.M; i0 += kRows) {
    const Integer rows = std::min(kRows, c.M - i0 + 1);
    bool anyCandidate = false;
    for (Integer r = 0; r < rows; ++r) anyCandidate = anyCandidate || c.W(c.L.KA + i0 + r) > 0.0;
    if (!anyCandidate) continue;
    Real sum[kRows] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    Real size[kRows] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    const Real* a = &c.A(i0, 1);
    // A full group of rows runs two to a register where the machine has them; a short last group, or
    // every group elsewhere, runs one row after another with the same sums in the same order.
    if (KEVROG_QP_SSE2 && rows == kRows) {
#if KEVROG_QP_SSE2
      const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
      __m128d s0 = _mm_setzero_pd(), s1 = s0, s2 = s0, s3 = s0;
      __m128d m0 = s0, m1 = s0, m2 = s0, m3 = s0;
      for (Integer j = 1; j <= c.N; ++j, a += lda) {
        const __m128d xj = _mm_set1_pd(c.X(j));
        const __m128d t0 = _mm_mul_pd(_mm_loadu_pd(a), xj);
        const __m128d t1 = _mm_mul_pd(_mm_loadu_pd(a + 2), xj);
        const __m128d t2 = _mm_mul_pd(_mm_loadu_pd(a + 4), xj);
        const __m128d t3 = _mm_mul_pd(_mm_loadu_pd(a + 6), xj);
        s0 = _mm_add_pd(s0, t0);
        s1 = _mm_add_pd(s1, t1);
        s2 = _mm_add_pd(s2, t2);
        s3 = _mm_add_pd(s3, t3);
        m0 = _mm_add_pd(m0, _mm_and_pd(t0, magnitude));
        m1 = _mm_add_pd(m1, _mm_and_pd(t1, magnitude));
        m2 = _mm_add_pd(m2, _mm_and_pd(t2, magnitude));
        m3 = _mm_add_pd(m3, _mm_and_pd(t3, magnitude));
      }
      storeEight(sum, s0, s1, s2, s3);
      storeEight(size, m0, m1, m2, m3);
#endif
    } else {
      for (Integer j = 1; j <= c.N; ++j, a += lda) {
        const Real xj = c.X(j);
        for (Integer r = 0; r < rows; ++r) {
          const Real term = a[r] * xj;
          sum[r] += term;
          size[r] += std::fabs(term);
        }
      }
    }
    for (Integer r = 0; r < rows; ++r) {
      const Integer i = i0 + r;
      const Real weight = c.W(c.L.KA + i);
      if (!(weight > 0.0)) continue;
      const Real residual = sum[r] - c.B(i);
      Real v = -weight * residual;
      if (i <= c.ME) v = std::fabs(v);
      if (!(v > s.VIOL)) continue;
      if (das::countsAgainst(residual, std::fabs(c.B(i)) + size[r])) {
        s.VIOL = v;
        s.RADD = residual;
        s.KADD = i;
      }
    }
  }
  for (Integer k = 1; k <= c.N; ++k) {
    // Bounds that cross can both be violated, and one of them even while the other is active (the
    // shared cell hides it); the worse one is a candidate like any other.
    if (c.XL(k) > c.XU(k)) {
      crossedBoundCandidate(c, k);
      continue;
    }
    if (!(c.W(c.L.KA + c.M + k) > 0.0)) continue;
    const Real below = c.XL(k) - c.X(k);
    Real v;
    Integer candidate;
    if (below > 0.0) {
      v = below;
      candidate = c.M + k;
    } else if (below < 0.0) {
      v = c.X(k) - c.XU(k);
      candidate = c.MN + k;
    } else {
      continue;
    }
    if (v > s.VIOL) {
      s.VIOL = v;
      s.RADD = -v;
      s.KADD = candidate;
    }
  }
}

void savePoint(const Context& c) {
  for (Integer i = 1; i <= c.N; ++i) c.X0(i) = c.X(i);
}

// Whether the point that the method is about to return as feasible is one: X and the multipliers are
// finite numbers, every general constraint can be evaluated at X, every active one holds beyond
// rounding, and both bounds of a variable with an active bound hold within VSMALL. The search passes
// over what it cannot measure and over active constraints; with data so large that the rounding of the
// gradient residual leaks into the coordinates of the active constraints (a linear term of 1e163
// beside bounds of order 1), or with sums that overflowed, this is where it shows.
bool pointHoldsUp(const Context& c) {
  DasState& s = c.s;
  for (Integer i = 1; i <= c.N; ++i)
    if (!std::isfinite(c.X(i))) return false;
  for (Integer p = 1; p <= s.NACT; ++p)
    if (!std::isfinite(c.multiplier(p))) return false;
  for (Integer i = 1; i <= c.M; ++i) {
    const Real weight = c.W(c.L.KA + i);
    if (weight == 0.0) continue;
    Real sum = 0.0;
    Real size = 0.0;
    for (Integer j = 1; j <= c.N; ++j) {
      sum += c.A(i, j) * c.X(j);
      size += std::fabs(c.X(j) * c.A(i, j));
    }
    const Real r = sum - c.B(i);
    if (!(std::isfinite(r) || (i > c.ME && r > 0.0))) return false;
    // An active constraint (its cell negated) holds up to the rounding of its terms, a few units of the
    // last place of their size; one that misses by far more has been lost in the rounding of larger
    // quantities.
    if (weight > 0.0) continue;
    const Real miss = i <= c.ME ? std::fabs(r) : -r;
    if (-weight * miss > c.p.VSMALL && miss > kActiveSlack * (std::fabs(c.B(i)) + size)) return false;
  }
  // A variable with an active bound: its shared cell hides both bounds from the search. A bound that is
  // not a number (which a continued solve may meet) is passed over by the search everywhere.
  for (Integer k = 1; k <= c.N; ++k) {
    if (std::isnan(c.XL(k)) || std::isnan(c.XU(k))) return false;
    if (c.W(c.L.KA + c.M + k) > 0.0) continue;
    if (c.XL(k) - c.X(k) > c.p.VSMALL || c.X(k) - c.XU(k) > c.p.VSMALL) return false;
  }
  return true;
}

Outcome search(const Context& c) {
  DasState& s = c.s;
  findMostViolated(c);
  // VIOL stays 0 when no candidate was found, whatever the accuracy.
  if (s.VIOL <= c.p.VSMALL || s.VIOL == 0.0) {
    s.INFO = 0;
    s.next = DasStep::endEvent;
    return std::nullopt;
  }
  s.KCHECK += 1;
  if (s.KCHECK == 0) savePoint(c);
  if (s.KCHECK == kCheckPeriod) {
    if (!das::objectiveIncreased(c)) {
      s.INFO = 2;
      s.next = DasStep::endEvent;
      return std::nullopt;
    }
    s.KCHECK = 0;
    savePoint(c);
  }
  s.NITER += 1;
  s.next = DasStep::addConstraint;
  if (s.NITER > c.p.MAXITQ) {
    s.INFO = 1;
    return DasExit::iterationLimit;
  }
  s.INFO = 0;
  return std::nullopt;
}

// The first end event starts the one refinement pass; the second ends the solve, as solved only at a
// point that holds up.
Outcome endEvent(const Context& c) {
  DasState& s = c.s;
  s.NREFIN += 1;
  s.KCHECK = -1;
  if (s.NREFIN == 1) {
    s.next = DasStep::refinement;
    return std::nullopt;
  }
  if (s.INFO == 0 && !pointHoldsUp(c)) s.INFO = 2;
  s.next = DasStep::search;
  return DasExit::finished;
}

// The new normal is independent of the active normals when, after subtracting their combination with
// the solved multipliers, some component stands out against the sizes of the terms.
bool normalIsIndependent(const Context& c) {
  DasState& s = c.s;
  das::solveMultipliers(c);
  const bool general = c.isGeneral(s.KADD);
  for (Integer i = 1; i <= c.N; ++i) {
    Real u = c.normal(s.KADD, i);
    Real t = std::fabs(u);
    for (Integer p = 1; p <= s.NACT; ++p) {
      const Integer ic = c.IACT(p);
      Real q = 0.0;
      if (c.isGeneral(ic)) {
        q = c.V(p) * c.A(ic, i);
      } else if (c.boundVariable(ic) == i) {
        q = c.isLowerBound(ic) ? c.V(p) : -c.V(p);
      }
      u -= q;
      t += std::fabs(q);
    }
    if (general && u <= c.p.VSMALL) continue;
    if (das::significant(u, t)) return true;
  }
  return false;
}

// Bring the normal of KADD into the factorisation: its coordinates SP in the columns of Z, gathered
// into SP(NACT+1) by rotations, then decide between a step and the ratio test without a step.
Outcome addConstraint(const Context& c) {
  DasState& s = c.s;
  s.KS = c.L.KR + s.NACT * (s.NACT + 1) / 2;
  if (c.isGeneral(s.KADD)) {
    for (Integer i = 1; i <= c.N; ++i) c.V(i) = c.A(s.KADD, i);
    das::coordinatesInZ(c);
  } else {
    const Integer k = c.boundVariable(s.KADD);
    const Real sign = c.isLowerBound(s.KADD) ? 1.0 : -1.0;
    for (Integer i = 1; i <= c.N; ++i) c.V(i) = 0.0;
    c.V(k) = sign;
    for (Integer i = 1; i <= c.N; ++i) c.SP(i) = sign * c.Z(k, i);
  }
  s.UADD = 0.0;
  if (s.NACT < c.N) das::rotationSweep(c, c.N);

  if (s.NACT == c.N) {
    s.next = DasStep::ratioNoStep;
  } else if (s.NACT == 0) {
    s.next = DasStep::step;
  } else {
    const Real* z = c.Zcolumn(s.NACT + 1);
    Real a = 0.0;
    Real b = 0.0;
    Real zz = 0.0;
    for (Integer i = 1; i <= c.N; ++i) {
      const Real term = c.V(i) * z[i - 1];
      a += term;
      b += std::fabs(term);
    }
    for (Integer i = 1; i <= c.N; ++i) zz += z[i - 1] * z[i - 1];
    Real nz = std::sqrt(zz);
    if (c.isGeneral(s.KADD)) nz = nz / c.W(c.L.KA + s.KADD);
    if (!das::significant(a, b) || b <= c.p.VSMALL) {
      s.next = DasStep::ratioNoStep;
    } else if (das::significant(a, nz)) {
      s.next = DasStep::step;
    } else {
      s.next = normalIsIndependent(c) ? DasStep::step : DasStep::ratioNoStep;
    }
  }
  return std::nullopt;
}

// The blocking active inequality: the least ratio of multiplier to multiplier change among those whose
// multipliers fall along the step.
void ratioTest(const Context& c) {
  DasState& s = c.s;
  s.JDROP = 0;
  for (Integer p = 1; p <= s.NACT; ++p) {
    if (c.IACT(p) <= c.ME || !(s.RADD * c.V(p) < 0.0)) continue;
    const Real ratio = c.multiplier(p) / c.V(p);
    if (s.JDROP == 0 || std::fabs(ratio) < std::fabs(s.TDROP)) {
      s.JDROP = p;
      s.TDROP = ratio;
    }
  }
}

void reviseMultipliers(const Context& c) {
  DasState& s = c.s;
  for (Integer p = 1; p <= s.NACT; ++p) {
    c.multiplier(p) -= s.TD * c.V(p);
    if (c.IACT(p) > c.ME) c.multiplier(p) = std::max(0.0, c.multiplier(p));
  }
}

// Drop the blocking inequality, then take the step again.
void dropDuringStep(const Context& c) {
  DasState& s = c.s;
  s.NU = s.NACT + 1;
  das::dropPosition(c, s.JDROP, s.NU);
  das::movePendingColumn(c);
  s.next = DasStep::step;
}

Outcome step(const Context& c) {
  DasState& s = c.s;
  s.ZN = c.SP(s.NACT + 1);
  if (s.ZN == 0.0) {
    s.INFO = 3;
    s.next = DasStep::search;
    return DasExit::finished;
  }
  s.TP = -s.RADD / s.ZN;
  s.TD = s.TP / s.ZN;
  if (s.NACT > 0) {
    das::solveMultipliers(c);
    ratioTest(c);
    if (s.JDROP != 0) {
      const Real theta = 1.0 - s.TDROP / s.TD;
      if (theta <= 0.0) {
        s.JDROP = 0;
      } else {
        s.TP = s.TDROP * s.ZN;
        s.TD = s.TDROP;
        s.RADD = theta * s.RADD;
      }
    }
  } else {
    s.JDROP = 0;
  }
  const Real* z = c.Zcolumn(s.NACT + 1);
  for (Integer i = 1; i <= c.N; ++i) c.X(i) += s.TP * z[i - 1];
  s.UADD += s.TD;
  if (s.stopAtFirstStep) {
    s.next = DasStep::search;
    return DasExit::firstStep;
  }
  reviseMultipliers(c);
  if (s.JDROP == 0) {
    s.next = DasStep::addToActiveSet;
  } else {
    dropDuringStep(c);
  }
  return std::nullopt;
}

Outcome ratioNoStep(const Context& c) {
  DasState& s = c.s;
  das::solveMultipliers(c);
  ratioTest(c);
  s.INFO = -s.KADD;
  if (s.JDROP == 0) {
    s.next = DasStep::endEvent;
    return std::nullopt;
  }
  s.TD = s.TDROP;
  s.UADD = s.TDROP;
  reviseMultipliers(c);
  dropDuringStep(c);
  return std::nullopt;
}

// KADD joins the active set; a point whose magnitude has collapsed against the largest seen is
// recomputed from a cold start.
Outcome addToActiveSet(const Context& c) {
  DasState& s = c.s;
  s.NACT += 1;
  c.multiplier(s.NACT) = s.UADD;
  c.IACT(s.NACT) = s.KADD;
  Real& cell = c.weight(s.KADD);
  cell = -cell;
  const Real sum = das::magnitudeUpdate(c);
  if (sum < kRestartRatio * s.XSIZE) {
    s.next = DasStep::coldStart;
  } else if (s.NREFIN > 0) {
    s.next = DasStep::refinement;
  } else {
    s.next = DasStep::search;
  }
  return std::nullopt;
}

DasExit run(const Context& c) {
  for (;;) {
    Outcome outcome;
    switch (c.s.next) {
      case DasStep::coldStart:
        outcome = coldStart(c);
        break;
      case DasStep::refinement:
        outcome = refinement(c);
        break;
      case DasStep::search:
        outcome = search(c);
        break;
      case DasStep::endEvent:
        outcome = endEvent(c);
        break;
      case DasStep::addConstraint:
        outcome = addConstraint(c);
        break;
      case DasStep::step:
        outcome = step(c);
        break;
      case DasStep::ratioNoStep:
        outcome = ratioNoStep(c);
        break;
      case DasStep::addToActiveSet:
        outcome = addToActiveSet(c);
        break;
    }
    if (outcome) return *outcome;
  }
}

}  // namespace

namespace das {

// Column c of Z holds Z(c,c) = 1/R(c,c) and, above the diagonal, Z(i,c) = -(sum_{k=i..c-1} Z(i,k) R(k,c))
// / R(c,c), each sum with its terms in the order k = i, i+1, .., c-1 (the order of the row-by-row
// recurrence). The columns are formed four at a time, and every finished column k of Z adds its terms
// to all four in one pass down the column: four independent sums per row, each finished column read once
// per group, two of them per pass (two rows to a register with paired lanes). The sums grow in the
// columns being formed, so no scratch is needed.
void formInverseFactor(Integer N, const Real* R, Real* Z) {
  const auto zColumn = [Z, N](Integer j) { return Z + (j - 1) * N; };         // zColumn(j)[i - 1] = Z(i,j)
  const auto rColumn = [R](Integer j) { return R + packedColumnOffset(j); };  // rColumn(j)[i - 1] = R(i,j)
  constexpr Integer kGroup = 4;
  for (Integer c0 = 1; c0 <= N; c0 += kGroup) {
    const Integer width = std::min(kGroup, N - c0 + 1);
    for (Integer q = 0; q < width; ++q) {
      Real* a = zColumn(c0 + q);
      for (Integer i = 0; i < N; ++i) a[i] = 0.0;
    }
    if (width == kGroup) {
      Real* a0 = zColumn(c0);
      Real* a1 = zColumn(c0 + 1);
      Real* a2 = zColumn(c0 + 2);
      Real* a3 = zColumn(c0 + 3);
      const Real* r0 = rColumn(c0);
      const Real* r1 = rColumn(c0 + 1);
      const Real* r2 = rColumn(c0 + 2);
      const Real* r3 = rColumn(c0 + 3);
      Integer k = 1;
      // Columns k and k+1 together: rows 1..k take the term of k, then that of k+1; row k+1 only the
      // latter.
      for (; k + 1 < c0; k += 2) {
        const Real* z = zColumn(k);
        const Real* y = zColumn(k + 1);
        const Real p0 = r0[k - 1], p1 = r1[k - 1], p2 = r2[k - 1], p3 = r3[k - 1];
        const Real s0 = r0[k], s1 = r1[k], s2 = r2[k], s3 = r3[k];
        Integer i = 0;
#if KEVROG_QP_SSE2
        const __m128d P0 = _mm_set1_pd(p0), P1 = _mm_set1_pd(p1), P2 = _mm_set1_pd(p2), P3 = _mm_set1_pd(p3);
        const __m128d S0 = _mm_set1_pd(s0), S1 = _mm_set1_pd(s1), S2 = _mm_set1_pd(s2), S3 = _mm_set1_pd(s3);
        for (; i + 1 < k; i += 2) {
          const __m128d zi = _mm_loadu_pd(z + i);
          const __m128d yi = _mm_loadu_pd(y + i);
          _mm_storeu_pd(a0 + i,
                        _mm_add_pd(_mm_add_pd(_mm_loadu_pd(a0 + i), _mm_mul_pd(zi, P0)), _mm_mul_pd(yi, S0)));
          _mm_storeu_pd(a1 + i,
                        _mm_add_pd(_mm_add_pd(_mm_loadu_pd(a1 + i), _mm_mul_pd(zi, P1)), _mm_mul_pd(yi, S1)));
          _mm_storeu_pd(a2 + i,
                        _mm_add_pd(_mm_add_pd(_mm_loadu_pd(a2 + i), _mm_mul_pd(zi, P2)), _mm_mul_pd(yi, S2)));
          _mm_storeu_pd(a3 + i,
                        _mm_add_pd(_mm_add_pd(_mm_loadu_pd(a3 + i), _mm_mul_pd(zi, P3)), _mm_mul_pd(yi, S3)));
        }
#endif
        for (; i < k; ++i) {
          const Real zi = z[i];
          const Real yi = y[i];
          a0[i] = (a0[i] + zi * p0) + yi * s0;
          a1[i] = (a1[i] + zi * p1) + yi * s1;
          a2[i] = (a2[i] + zi * p2) + yi * s2;
          a3[i] = (a3[i] + zi * p3) + yi * s3;
        }
        const Real yk = y[k];
        a0[k] += yk * s0;
        a1[k] += yk * s1;
        a2[k] += yk * s2;
        a3[k] += yk * s3;
      }
      for (; k < c0; ++k) {
        const Real* z = zColumn(k);
        const Real p0 = r0[k - 1], p1 = r1[k - 1], p2 = r2[k - 1], p3 = r3[k - 1];
        Integer i = 0;
#if KEVROG_QP_SSE2
        const __m128d P0 = _mm_set1_pd(p0), P1 = _mm_set1_pd(p1), P2 = _mm_set1_pd(p2), P3 = _mm_set1_pd(p3);
        for (; i + 1 < k; i += 2) {
          const __m128d zi = _mm_loadu_pd(z + i);
          _mm_storeu_pd(a0 + i, _mm_add_pd(_mm_loadu_pd(a0 + i), _mm_mul_pd(zi, P0)));
          _mm_storeu_pd(a1 + i, _mm_add_pd(_mm_loadu_pd(a1 + i), _mm_mul_pd(zi, P1)));
          _mm_storeu_pd(a2 + i, _mm_add_pd(_mm_loadu_pd(a2 + i), _mm_mul_pd(zi, P2)));
          _mm_storeu_pd(a3 + i, _mm_add_pd(_mm_loadu_pd(a3 + i), _mm_mul_pd(zi, P3)));
        }
#endif
        for (; i < k; ++i) {
          const Real zi = z[i];
          a0[i] += zi * p0;
          a1[i] += zi * p1;
          a2[i] += zi * p2;
          a3[i] += zi * p3;
        }
      }
    } else {
      for (Integer k = 1; k < c0; ++k) {
        const Real* z = zColumn(k);
        for (Integer q = 0; q < width; ++q) {
          Real* a = zColumn(c0 + q);
          const Real p = rColumn(c0 + q)[k - 1];
          for (Integer i = 0; i < k; ++i) a[i] += z[i] * p;
        }
      }
    }
    // Within the group, column by column: the terms of the columns just formed, then the division.
    for (Integer c = c0; c < c0 + width; ++c) {
      Real* a = zColumn(c);
      const Real* rc = rColumn(c);
      for (Integer k = c0; k < c; ++k) {
        const Real* z = zColumn(k);
        const Real p = rc[k - 1];
        for (Integer i = 0; i < k; ++i) a[i] += z[i] * p;
      }
      const Real d = rc[c - 1];
      for (Integer i = 0; i < c - 1; ++i) a[i] = -a[i] / d;
      a[c - 1] = 1.0 / d;
    }
  }
}

}  // namespace das

DasExit dasFreshStart(const DasProblem& p, DasState& s, const DasArrays& a, bool stopAtFirstStep) {
  s.layout = dzWorkLayout(p.M, p.NMAX);
  s.stopAtFirstStep = stopAtFirstStep;
  s.INFO = 0;
  const Context c(p, s, a);
  if (const Outcome rejected = setWeights(c)) return *rejected;
  if (const Outcome rejected = setFactor(c)) return *rejected;
  setInverseFactor(c);
  s.NACT = 0;
  s.NITER = 1;
  s.NREFIN = 0;
  s.KCHECK = -std::max(kCheckDelay, p.N);
  s.next = DasStep::coldStart;
  return run(c);
}

DasExit dasContinue(const DasProblem& p, DasState& s, const DasArrays& a, bool stopAtFirstStep) {
  s.stopAtFirstStep = stopAtFirstStep;
  s.INFO = 0;
  s.next = DasStep::search;
  return run(Context(p, s, a));
}

DasExit dasContinueNewQp(const DasProblem& p, DasState& s, const DasArrays& a) {
  s.NREFIN = 0;
  return dasContinue(p, s, a, false);
}

DasExit dasResumeAfterLimit(const DasProblem& p, DasState& s, const DasArrays& a) {
  s.NITER = 1;
  s.INFO = 0;
  return run(Context(p, s, a));
}

void dasDropPosition(const DasProblem& p, DasState& s, const DasArrays& a, Integer position) {
  das::dropPosition(Context(p, s, a), position, s.NACT);
}

void dasStepBack(const DasProblem& p, const DasState& s, const DasArrays& a) {
  const Integer column = s.NACT + 1;
  const Real* z = a.W + s.layout.KZ + (column - 1) * p.N;
  for (Integer i = 0; i < p.N; ++i) a.X[i] -= s.TP * z[i];
}

}  // namespace kevrog
