// The thin layer between the gateway and its host: exactly the MEX and matrix routines that the gateway
// and its utility library call, under their usual names, over an opaque array type.
//
// Two bindings define the routines declared here without a body: the real host (the MEX file built
// against the host's own mex.h, mex/platform_octave.cpp) and the in-process test host of the unit tests
// (tests/support/mex_host.*). A program links exactly one of them. The three copy routines that some
// hosts lack are plain copies, written once here for every binding.
//
// Contract of every binding:
// - Routines that can raise the host's error (mexErrMsgTxt always; mxCalloc and mxCreateDoubleMatrix
//   when the host cannot satisfy the request; mexCallMATLAB when the function is missing or fails) end
//   the call by unwinding: the gateway never catches anything, so nothing in mex/ may hold a handler.
// - mxCalloc never returns null: a request that the host cannot satisfy ends the call with the host's
//   error. The storage is zero-filled and is released by the host when the call ends, normally or by an
//   error; the gateway never frees it.
// - mxGetScalar and mxGetPi may raise the host's error for arrays that are not numeric (an empty array,
//   a cell, a structure): the utility library reads a scalar only from a numeric array with at least one
//   element and asks for imaginary data only of a full double array.
// - mxGetPr is non-null for every array that has elements.
#pragma once

#include <cstddef>
#include <cstring>

#include "common/types.h"

namespace kevrog::platform {

// A host array. The gateway only ever holds pointers to it; the bindings convert to and from the host's
// own handle type.
struct Array;

// One character of a host character array. The host stores one byte per character.
using Char = char;

// The complexity flag of a new double matrix.
enum class Complexity { real = 0, complex = 1 };

// --- Arrays handed over by the host -------------------------------------------------------------

// The value of the first element as a double. Only for a numeric array with at least one element.
Real mxGetScalar(const Array* array);

// Rows and columns.
std::size_t mxGetM(const Array* array);
std::size_t mxGetN(const Array* array);

// True for a character array.
bool mxIsChar(const Array* array);

// True for a full (not sparse) array of class double, real or complex.
bool mxIsFullDouble(const Array* array);

// True for an array of a numeric class (double, full or sparse, single, an integer class); false for
// logical and character data, cells and structures.
bool mxIsNumeric(const Array* array);

// Copies the characters of a character array into buffer, followed by a terminator; buflen counts the
// terminator. Returns 0 on success; 1, writing nothing, when the array is not a character array or its
// characters and the terminator do not fit.
int mxGetString(const Array* array, char* buffer, std::size_t buflen);

// Address of the real data (for a character array: of its characters).
Real* mxGetPr(const Array* array);

// Address of the imaginary data of a double array; null for a real array.
Real* mxGetPi(const Array* array);

// --- Storage and new arrays ---------------------------------------------------------------------

// n zero-filled elements of `size` bytes each, released by the host at the end of the call.
void* mxCalloc(std::size_t n, std::size_t size);

// A new double matrix of m rows and n columns, its data zero.
Array* mxCreateDoubleMatrix(std::size_t m, std::size_t n, Complexity flag);

// Destroys an array that the caller owns.
void mxDestroyArray(Array* array);

// --- The host's interpreter ---------------------------------------------------------------------

// Runs one command of the host's language (the gateway uses it for "disp '...'"). Returns 0 when the
// command ran, nonzero otherwise.
int mexEvalString(const char* command);

// Raises the host's error with the message and ends the call; never returns.
[[noreturn]] void mexErrMsgTxt(const char* message);

// The variable `name` of the workspace `workspace` ("global", "caller" or "base"), or null when it
// does not exist. The array belongs to the host.
const Array* mexGetVariablePtr(const char* workspace, const char* name);

// Calls the host function `name` with nrhs arguments and asks for nlhs results, which are stored in
// plhs. Returns 0 when the call succeeded.
int mexCallMATLAB(int nlhs, Array* plhs[], int nrhs, Array* prhs[], const char* name);

// --- Plain copies, the same for every binding --------------------------------------------------

// n doubles from host storage at `address` into y.
inline void mxCopyPtrToReal8(const Real* address, Real* y, std::size_t n) {
  if (n > 0) std::memcpy(y, address, n * sizeof(Real));
}

// n doubles from y into host storage at `address`.
inline void mxCopyReal8ToPtr(const Real* y, Real* address, std::size_t n) {
  if (n > 0) std::memcpy(address, y, n * sizeof(Real));
}

// n characters of text into the character data of a host character array at `address`.
inline void mxCopyCharacterToPtr(const char* text, Char* address, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) address[i] = static_cast<Char>(text[i]);
}

}  // namespace kevrog::platform
