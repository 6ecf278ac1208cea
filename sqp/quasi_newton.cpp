// The damped BFGS update of the quasi-Newton matrix B after an accepted step.
//
// With s the step D and y the change of the Lagrangian gradient (both taken with the multipliers of the
// previous iterate), B becomes B + yy'/s'y - (Bs)(Bs)'/s'Bs. When the curvature s'y falls below
// P2*s'Bs, y is replaced by the combination THETA*y + (1 - THETA)*Bs that gives s'y = P2*s'Bs exactly,
// so that B stays positive definite. Only the leading N by N block changes: the row and column of the
// elastic variable are left alone.
#include <cmath>

#include "sqp/iteration_context.h"

namespace kevrog::sqp {

IterationStep quasiNewtonUpdate(IterationContext& c) {
  c.NUNS = 0;
  const Real sbs = curvatureOfStep(c, &c.BD);
  if (sbs <= c.EPS) {
    c.DBD = sbs;
  } else {
    lagrangianGradient(c, c.QPU0, c.GLNEW);
    Real sy = 0.0;
    for (Integer k = 1; k <= c.N; ++k) {
      c.YK(k) = c.GLNEW(k) - c.GL(k);
      sy += c.D(k) * c.YK(k);
    }
    if (!(sy >= c.P2 * sbs)) {
      const Real theta = (sbs - c.P2 * sbs) / (sbs - sy);
      for (Integer k = 1; k <= c.N; ++k) c.YK(k) = theta * c.YK(k) + (1.0 - theta) * c.BD(k);
      sy = c.P2 * sbs;
    }
    c.DBD = sbs;
    const Real bdScale = std::sqrt(1.0 / sbs);
    const Real ykScale = std::sqrt(1.0 / sy);
    for (Integer k = 1; k <= c.N; ++k) {
      c.BD(k) = c.BD(k) * bdScale;
      c.YK(k) = c.YK(k) * ykScale;
    }
    for (Integer i = 1; i <= c.N; ++i) {
      for (Integer k = i; k <= c.N; ++k) {
        c.B(i, k) = c.B(i, k) + c.YK(i) * c.YK(k) - c.BD(i) * c.BD(k);
        c.B(k, i) = c.B(i, k);
      }
    }
  }
  c.newViolation = c.MCVTR;
  return IterationStep::newIterate;
}

}  // namespace kevrog::sqp
