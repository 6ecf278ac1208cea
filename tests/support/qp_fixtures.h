// Test support: small QPs of the method's form whose outcomes follow from its rules, shared by the
// tests of the method and of the front end.
#pragma once

#include "tests/support/dz0002_runner.h"

namespace kevrog::test {

// A fan of constraints through one point far from the origin, with accuracy zero: after the refinement
// rounding keeps producing violated constraints whose steps no longer increase the objective, and the
// objective check ends the solve (INFO 2).
inline MethodCase objectiveCheckFan() {
  MethodCase c;
  c.n = 2;
  c.m = 7;
  c.factor = {1, 0, 0, 1};
  c.D = {0x1.e1ce8092d1243p+39, -0x1.12b80cd1f3397p+36};
  c.A = {0x1.fd7435a7f0dcfp-1, 0x1.f8d868664bcc5p-1, 0x1.f701c139c8c6dp-1,  0x1.ff8492e3f0e89p-1,
         0x1.eef8b9051b92dp-1, 0x1.ea1d7372733c5p-1, 0x1.ebaf7c7ccd4e6p-1,  0x1.97f98f2038656p-4,
         0x1.552dbc4be2198p-3, 0x1.7e2a19679b1ccp-3, -0x1.636d852cca44ep-5, -0x1.05e4e9a9bd6c6p-2,
         0x1.282f1c89c0be7p-2, 0x1.1d952e9c50461p-2};
  c.B = {-0x1.94a17d54b067bp+34, -0x1.465e7419a4afap+34, -0x1.2e85bcbce0718p+34, -0x1.19ebcd27c3db9p+35,
         -0x1.86419c2abe292p+35, -0x1.6173fc61b2a4cp+33, -0x1.7b601c36999bap+33};
  c.XL = {-1e300, -1e300};
  c.XU = {1e300, 1e300};
  c.vsmall = 0.0;
  c.maxitq = 40 * (c.m + c.n);
  return c;
}

// A rounding-level multiplier change makes the ratio test drop a constraint whose removal frees no
// direction for the new one: the pivot of the next step is exactly zero (INFO 3).
inline MethodCase zeroPivotCase() {
  MethodCase c;
  c.n = 3;
  c.m = 4;
  c.factor = {2, 0, 0, 2, 2, 0, 0, 1, 3};
  c.A = {2, 0, 2, -1, 0, -1, 1, 0, 0, -2, 0, -1};
  c.B = {1, -2, 2, 1};
  c.D = {-3, 0, -3};
  c.XL = {-1, -2, -2};
  c.XU = {0, 0, 0};
  c.maxitq = 40 * (c.m + c.n);
  return c;
}

// The front end on a fixture: its constants are the negated right-hand sides, its accuracy the
// fixture's, the factor given (MODE 0).
inline Integer runDzOnFixture(const MethodCase& c, Integer iprint, Integer iout,
                              std::vector<Real>* u = nullptr) {
  std::vector<Real> B(c.B.size());
  for (std::size_t i = 0; i < B.size(); ++i) B[i] = -c.B[i];
  std::vector<Real> g = c.factor, x(c.n), mult(c.m + 2 * c.n, -5.0);
  std::vector<Real> war(dzFrontLayout(c.m, c.m, c.n).LWARMIN);
  std::vector<Integer> iwar(c.n);
  Integer ifail = -99;
  dz(c.m, c.me, c.m, c.n, c.n, c.m + 2 * c.n, g.data(), c.D.data(), c.A.data(), B.data(), c.XL.data(),
     c.XU.data(), x.data(), mult.data(), c.vsmall, 0, iout, ifail, iprint, war.data(),
     static_cast<Integer>(war.size()), iwar.data(), c.n);
  if (u) *u = mult;
  return ifail;
}

}  // namespace kevrog::test
