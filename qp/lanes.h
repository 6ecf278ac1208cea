// Paired double lanes for the QP library's inner loops. On every x86-64 machine a register holds two
// doubles, and the loops that keep several independent sums run them two to a register; elsewhere the
// same sums run one by one. Each lane rounds exactly as the plain expression would (one multiplication,
// then one addition), so the results do not depend on the choice. Private to the QP library.
#pragma once

#ifndef KEVROG_QP_SSE2
#if defined(__SSE2__) || defined(_M_X64)
#define KEVROG_QP_SSE2 1
#else
#define KEVROG_QP_SSE2 0
#endif
#endif

#if KEVROG_QP_SSE2
#include <emmintrin.h>

namespace kevrog {

// Eight consecutive doubles p[0..7], two to each of four registers, in their order.
inline void loadEight(const double* p, __m128d& v0, __m128d& v1, __m128d& v2, __m128d& v3) {
  v0 = _mm_loadu_pd(p);
  v1 = _mm_loadu_pd(p + 2);
  v2 = _mm_loadu_pd(p + 4);
  v3 = _mm_loadu_pd(p + 6);
}

// The four registers back into p[0..7], the inverse of loadEight.
inline void storeEight(double* p, __m128d v0, __m128d v1, __m128d v2, __m128d v3) {
  _mm_storeu_pd(p, v0);
  _mm_storeu_pd(p + 2, v1);
  _mm_storeu_pd(p + 4, v2);
  _mm_storeu_pd(p + 6, v3);
}

}  // namespace kevrog
#endif
