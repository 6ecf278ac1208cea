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
#endif
