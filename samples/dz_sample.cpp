// A sample solve with the dense QP solver: a small portfolio-like problem
//   minimise 1/2 x'Gx + D'x  subject to  x1 + x2 + x3 = 1,  x1 - x3 >= 0.1,  0 <= x <= 0.7,
// solved from the Cholesky factor of G. Prints the solution, the multipliers and the objective.
#include <cstdio>
#include <vector>

#include "miqp/vesk.h"
#include "qp/dz.h"
#include "qp/work_layout.h"

int main() {
  using kevrog::Integer;
  using kevrog::Real;
  const Integer M = 2, ME = 1, MMAX = 2, N = 3, NMAX = 3, MNN = M + 2 * N;
  std::vector<Real> G{4.0, 1.0, 0.5, 1.0, 3.0, 0.2, 0.5, 0.2, 2.0};
  const std::vector<Real> hessian = G;
  std::vector<Real> D{-1.0, -0.5, -0.2};
  // Rows: x1 + x2 + x3 - 1 = 0 and x1 - x3 - 0.1 >= 0, stored by columns.
  std::vector<Real> A{1.0, 1.0, 1.0, 0.0, 1.0, -1.0};
  std::vector<Real> B{-1.0, -0.1};
  std::vector<Real> XL(N, 0.0), XU(N, 0.7), X(N), U(MNN);

  // The solver works on the upper-triangular factor R with G = R'R.
  std::vector<Real> R(NMAX * N), scratch(kevrog::enlargementScratchLayout(N).LWC);
  Integer shifts = 0;
  kevrog::cholky(N, NMAX, G.data(), R.data(), 1e-12, shifts, scratch.data(),
                 static_cast<Integer>(scratch.size()));

  const Integer LWAR = kevrog::dzFrontLayout(M, MMAX, NMAX).LWARMIN;
  std::vector<Real> WAR(LWAR);
  std::vector<Integer> IWAR(N);
  Integer IFAIL = -1;
  kevrog::dz(M, ME, MMAX, N, NMAX, MNN, R.data(), D.data(), A.data(), B.data(), XL.data(), XU.data(),
             X.data(), U.data(), 1e-12, 0, 6, IFAIL, 0, WAR.data(), LWAR, IWAR.data(), N);

  Real f = 0.0;
  for (Integer i = 0; i < N; ++i) {
    Real gx = 0.0;
    for (Integer j = 0; j < N; ++j) gx += hessian[i + j * N] * X[j];
    f += 0.5 * X[i] * gx + D[i] * X[i];
  }
  std::printf("IFAIL = %ld\n", static_cast<long>(IFAIL));
  std::printf("x = (%.10f, %.10f, %.10f)\n", X[0], X[1], X[2]);
  std::printf("multipliers of the constraints = (%.10f, %.10f)\n", U[0], U[1]);
  std::printf("objective = %.10f\n", f);
  return IFAIL == 0 ? 0 : 1;
}
