// An in-process host for the gateway's unit tests: a binding of mex/platform.h with arrays of every
// class that the gateway must tell apart, a call-scoped zero-filling allocator, an error that unwinds to
// the test, a captured console, a global workspace and a registry of callable functions.
//
// It behaves as the real host was observed to: mxGetScalar raises for empty arrays, cells and structures;
// mxGetPi raises for cells and structures; mxGetPr is non-null for every array; mxGetString with too
// small a buffer returns 1 and writes nothing; mexEvalString("disp '...'") prints a line and a bad
// command returns 1; "global NAME" declares a global that is 0 by 0 until assigned; a missing or failing
// function called through mexCallMATLAB raises an error.
//
// Every array's data is allocated at its exact size, and the call allocator frees its blocks when the
// simulated call ends, so that the sanitizers see any access beyond what the host handed over.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "mex/platform.h"

namespace kevrog::mexhost {

using platform::Array;

enum class ClassId {
  doubleClass,
  single,
  character,
  logical,
  int8,
  uint8,
  int16,
  uint16,
  int32,
  uint32,
  int64,
  uint64,
  cell,
  structure,
};

// --- Making arrays. The host owns them until mxDestroyArray or reset(). ----------------------------

// A full double matrix; values (column by column) and imaginary parts are padded with zeros.
Array* makeDouble(std::size_t m, std::size_t n, std::vector<double> values = {});
Array* makeComplex(std::size_t m, std::size_t n, std::vector<double> real, std::vector<double> imag);
Array* makeScalar(double value);
Array* makeColumn(std::vector<double> values);
Array* makeRow(std::vector<double> values);
Array* makeEmpty();  // 0 by 0 double
Array* makeSparse(std::size_t m, std::size_t n, std::vector<double> values = {});
// A character array; makeText gives a 1 by n row.
Array* makeText(const std::string& text);
Array* makeCharMatrix(std::size_t m, std::size_t n, const std::string& columnMajor);
// An array of another numeric class (single, logical, integer classes), its values converted.
Array* makeNumeric(ClassId cls, std::size_t m, std::size_t n, std::vector<double> values = {});
Array* makeCell(std::size_t m, std::size_t n);
Array* makeStruct(std::size_t m, std::size_t n);

// --- Reading arrays --------------------------------------------------------------------------------

ClassId classOf(const Array* array);
bool isComplex(const Array* array);
std::vector<double> realValues(const Array* array);  // double arrays only
std::vector<double> imagValues(const Array* array);
std::string textOf(const Array* array);  // character arrays, column by column
// True while the array exists (it was made here and has not been destroyed).
bool exists(const Array* array);

// --- Simulated calls -------------------------------------------------------------------------------

// The error that ends a simulated call: raised by mexErrMsgTxt (the gateway's own) or by the host
// itself (a routine used outside its domain, an allocation it cannot satisfy, a failing function).
class HostError : public std::exception {
 public:
  enum class Origin { gateway, host };
  HostError(Origin origin, std::string message) : origin_(origin), message_(std::move(message)) {}
  Origin origin() const { return origin_; }
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  Origin origin_;
  std::string message_;
};

struct CallOutcome {
  bool raised = false;
  HostError::Origin origin = HostError::Origin::gateway;
  std::string message;  // the error's message, trailing blanks included
  // True for an error the gateway raised through mexErrMsgTxt.
  bool gatewayError() const { return raised && origin == HostError::Origin::gateway; }
};

void beginCall();
void endCall();  // releases every block of the call allocator

// Runs body as one MEX call: the call allocator is released at its end, after an error too, and an
// error that unwinds out of body is caught here and reported.
template <typename Body>
CallOutcome runCall(Body&& body) {
  CallOutcome outcome;
  beginCall();
  try {
    body();
  } catch (const HostError& error) {
    outcome.raised = true;
    outcome.origin = error.origin();
    outcome.message = error.message();
  }
  endCall();
  return outcome;
}

// --- What the gateway did --------------------------------------------------------------------------

// The lines displayed with "disp '...'", in order, as the user sees them.
const std::vector<std::string>& console();
// Every command given to mexEvalString.
const std::vector<std::string>& commands();
void clearConsole();

struct Allocation {
  std::size_t count;
  std::size_t size;
};
// Every mxCalloc request since reset().
const std::vector<Allocation>& allocations();
// Blocks of the call allocator not yet released.
std::size_t liveBlocks();
// The addresses of the arrays destroyed with mxDestroyArray, in order.
const std::vector<const Array*>& destroyed();
// The number of calls of a platform routine by name ("mxGetPr", "mxGetPi", ...) since reset().
std::size_t requestCount(const std::string& routine);

// --- The host's workspace and functions ---------------------------------------------------------

void setGlobal(const std::string& name, Array* value);
using HostFunction = std::function<int(int nlhs, Array* plhs[], int nrhs, Array* prhs[])>;
void registerFunction(const std::string& name, HostFunction function);

// Largest number of bytes that one mxCalloc or mxCreateDoubleMatrix may ask for (default 1 GiB); a
// larger request raises the host's out-of-memory error.
void setRequestLimit(std::size_t bytes);

// Destroys every array, releases every block, clears console, workspace and logs, and registers the
// host's own functions again ("setstr").
void reset();

}  // namespace kevrog::mexhost
