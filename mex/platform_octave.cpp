// The real host's binding of the platform layer: every routine of mex/platform.h forwards to the MEX and
// matrix routines of the host's installed mex.h, and the host's entry point hands the call to zmexfun.
//
// The host's mex.h makes its array type void, so any pointer would convert to it silently; every
// conversion here is written out, between the layer's Array and the host's handle, and nowhere else.
#include <mex.h>

#include <cstddef>
#include <limits>
#include <vector>

#include "mex/gateway.h"
#include "mex/platform.h"

namespace kevrog::platform {
namespace {

const mxArray* host(const Array* array) {
  return static_cast<const mxArray*>(array);
}
mxArray* host(Array* array) {
  return static_cast<mxArray*>(array);
}
Array* ours(mxArray* array) {
  return static_cast<Array*>(array);
}

// The host raises its own error for arrays that hold no numbers (cells, structures) when asked for a
// scalar; an array that the host can read a number from is numeric, logical or character data.
bool holdsNumbers(const mxArray* array) {
  return ::mxIsNumeric(array) || ::mxIsLogical(array) || ::mxIsChar(array);
}

}  // namespace

Real mxGetScalar(const Array* array) {
  const mxArray* a = host(array);
  if (::mxIsEmpty(a) || !holdsNumbers(a)) return 0.0;
  return ::mxGetScalar(a);
}

std::size_t mxGetM(const Array* array) {
  return ::mxGetM(host(array));
}

std::size_t mxGetN(const Array* array) {
  return ::mxGetN(host(array));
}

bool mxIsChar(const Array* array) {
  return ::mxIsChar(host(array));
}

bool mxIsFullDouble(const Array* array) {
  const mxArray* a = host(array);
  return ::mxIsDouble(a) && !::mxIsSparse(a);
}

bool mxIsNumeric(const Array* array) {
  return ::mxIsNumeric(host(array));
}

int mxGetString(const Array* array, char* buffer, std::size_t buflen) {
  const mxArray* a = host(array);
  if (!::mxIsChar(a)) return 1;
  return ::mxGetString(a, buffer, buflen);
}

Real* mxGetPr(const Array* array) {
  return ::mxGetPr(host(array));
}

// The host raises its own error when a cell or a structure is asked for imaginary data; an array that is
// not complex has none.
Real* mxGetPi(const Array* array) {
  const mxArray* a = host(array);
  if (!::mxIsComplex(a)) return nullptr;
  return ::mxGetPi(a);
}

// The host multiplies count and size unchecked: a product beyond the address range is refused here with
// the host's error, as the host refuses a request it cannot satisfy.
void* mxCalloc(std::size_t n, std::size_t size) {
  if (size != 0 && n > std::numeric_limits<std::size_t>::max() / size)
    ::mexErrMsgTxt("out of memory: the requested array is larger than the address space");
  void* storage = ::mxCalloc(n, size);
  if (storage == nullptr) ::mexErrMsgTxt("out of memory: the requested array could not be allocated");
  return storage;
}

Array* mxCreateDoubleMatrix(std::size_t m, std::size_t n, Complexity flag) {
  return ours(::mxCreateDoubleMatrix(m, n, flag == Complexity::complex ? mxCOMPLEX : mxREAL));
}

void mxDestroyArray(Array* array) {
  ::mxDestroyArray(host(array));
}

int mexEvalString(const char* command) {
  return ::mexEvalString(command);
}

// The host's routine unwinds the call with a C++ exception of its own and never returns.
void mexErrMsgTxt(const char* message) {
  ::mexErrMsgTxt(message);
  __builtin_unreachable();
}

const Array* mexGetVariablePtr(const char* workspace, const char* name) {
  return static_cast<const Array*>(::mexGetVariablePtr(workspace, name));
}

int mexCallMATLAB(int nlhs, Array* plhs[], int nrhs, Array* prhs[], const char* name) {
  std::vector<mxArray*> results(nlhs > 0 ? static_cast<std::size_t>(nlhs) : 0, nullptr);
  std::vector<mxArray*> arguments(nrhs > 0 ? static_cast<std::size_t>(nrhs) : 0, nullptr);
  for (std::size_t i = 0; i < arguments.size(); ++i) arguments[i] = host(prhs[i]);
  int status = ::mexCallMATLAB(nlhs, results.data(), nrhs, arguments.data(), name);
  for (std::size_t i = 0; i < results.size(); ++i) plhs[i] = ours(results[i]);
  return status;
}

}  // namespace kevrog::platform

// The host calls this once for every call of the MEX function. It is the one symbol that the MEX file
// exports; the handles pass unchanged to the gateway.
extern "C" __attribute__((visibility("default"))) void mexFunction(int nlhs, mxArray* plhs[], int nrhs,
                                                                   const mxArray* prhs[]) {
  static_assert(sizeof(mxArray*) == sizeof(kevrog::platform::Array*));
  kevrog::mex::zmexfun(nlhs, reinterpret_cast<kevrog::platform::Array**>(plhs), nrhs,
                       reinterpret_cast<const kevrog::platform::Array**>(prhs));
}
