// The test host's arrays, allocator, console, workspace and functions, and its binding of the platform
// layer.
#include "tests/mex/host/mex_host.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

namespace kevrog::platform {

// One layout serves all classes: raw bytes that are read and written according to cls. The sparse
// flag changes no storage, since values are kept in full; it just makes mxIsFullDouble and setstr
// turn the array down.
struct Array {
  mexhost::ClassId cls = mexhost::ClassId::doubleClass;
  bool sparse = false;
  bool complex = false;
  std::size_t m = 0;
  std::size_t n = 0;
  std::unique_ptr<unsigned char[]> real;  // exactly elements * elementSize bytes
  std::unique_ptr<unsigned char[]> imag;  // present for complex arrays
};

}  // namespace kevrog::platform

namespace kevrog::mexhost {

namespace {

// Gives the step between elements in the byte block, so it must agree with the types that store
// and load use for each class. Cells and structures get 8 zero bytes per element that stand for no
// content.
std::size_t elementSize(ClassId cls) {
  switch (cls) {
    case ClassId::doubleClass:
    case ClassId::int64:
    case ClassId::uint64:
    case ClassId::cell:
    case ClassId::structure:
      return 8;
    case ClassId::single:
    case ClassId::int32:
    case ClassId::uint32:
      return 4;
    case ClassId::int16:
    case ClassId::uint16:
      return 2;
    case ClassId::character:
    case ClassId::logical:
    case ClassId::int8:
    case ClassId::uint8:
      return 1;
  }
  return 8;
}

// Everything the host remembers sits here, so that reset can drop it with one assignment. The
// arrays vector owns the arrays, while globals and destroyed hold bare pointers; an entry in
// destroyed is good for comparing addresses, not for reading.
struct State {
  std::vector<std::unique_ptr<Array>> arrays;
  std::vector<std::unique_ptr<unsigned char[]>> blocks;
  std::vector<std::string> console;
  std::vector<std::string> commands;
  std::vector<Allocation> allocations;
  std::vector<const Array*> destroyed;
  std::map<std::string_view, std::size_t, std::less<>> requests;  // keys are the routines' literal names
  std::map<std::string, Array*> globals;
  std::map<std::string, HostFunction> functions;
  // 1 GiB by default. The limit applies to one request, not to the sum of them.
  std::size_t requestLimit = std::size_t{1} << 30;
};

// Declared ahead because state registers it, while its definition needs makeCharMatrix and through
// that state itself.
int setstr(int nlhs, Array* plhs[], int nrhs, Array* prhs[]);

State& state() {
  static State s;
  // The initializer runs once, on the first call of state, and the comma expression gives the bool
  // its value after the registration. It does not run again after reset, which therefore registers
  // setstr itself.
  static const bool withOwnFunctions = (s.functions["setstr"] = setstr, true);
  (void)withOwnFunctions;
  return s;
}

// The origin lets a test tell errors raised by the host from those that the gateway reports
// through mexErrMsgTxt.
[[noreturn]] void hostError(const std::string& message) {
  throw HostError(HostError::Origin::host, message);
}

// Called on entry to each platform function, before its checks, so requests that end in an error
// are counted too.
void count(const char* routine) {
  ++state().requests[routine];
}

// elements * size, or an out-of-memory error when it overflows or exceeds the request limit.
std::size_t checkedBytes(std::size_t elements, std::size_t size, const char* routine) {
  std::size_t bytes = 0;
  // The limit itself is still allowed: with 1 GiB, 134217728 doubles pass and one more fails.
  if (__builtin_mul_overflow(elements, size, &bytes) || bytes > state().requestLimit) {
    hostError(std::string(routine) + ": out of memory or dimension too large for Octave's index type");
  }
  return bytes;
}

// The returned pointer stays valid while the vector grows, because growth moves the owning
// pointers and not the arrays. It ends with mxDestroyArray or reset.
Array* adopt(std::unique_ptr<Array> array) {
  Array* raw = array.get();
  state().arrays.push_back(std::move(array));
  return raw;
}

Array* make(ClassId cls, std::size_t m, std::size_t n, bool complex, bool sparse) {
  auto array = std::make_unique<Array>();
  array->cls = cls;
  array->m = m;
  array->n = n;
  array->complex = complex;
  array->sparse = sparse;
  const std::size_t bytes = checkedBytes(m * n, elementSize(cls), "make");
  // The trailing parentheses zero the block, so elements for which no value is given read as 0.
  array->real.reset(new unsigned char[bytes]());
  if (complex) array->imag.reset(new unsigned char[bytes]());
  return adopt(std::move(array));
}

std::size_t elements(const Array* a) {
  return a->m * a->n;
}

template <typename T>
void store(Array* a, const std::vector<double>& values) {
  // A short list leaves the remaining elements at zero and a long one is cut off, so the copy
  // stays inside the block.
  const std::size_t n = std::min(values.size(), elements(a));
  for (std::size_t i = 0; i < n; ++i) {
    // Conversion to an integer type drops the fraction: 2.7 is stored as 2.
    const T v = static_cast<T>(values[i]);
    std::memcpy(a->real.get() + i * sizeof(T), &v, sizeof(T));
  }
}

template <typename T>
double load(const unsigned char* data, std::size_t i) {
  T v;
  // Copying the bytes avoids reading the unsigned char block through a pointer of another type.
  std::memcpy(&v, data + i * sizeof(T), sizeof(T));
  return static_cast<double>(v);
}

double elementValue(const Array* a, std::size_t i) {
  const unsigned char* d = a->real.get();
  switch (a->cls) {
    case ClassId::doubleClass:
      return load<double>(d, i);
    case ClassId::single:
      return load<float>(d, i);
    case ClassId::character:
      // Read as unsigned, so codes 128 to 255 come out positive.
      return load<unsigned char>(d, i);
    case ClassId::logical:
    case ClassId::uint8:
      return load<std::uint8_t>(d, i);
    case ClassId::int8:
      return load<std::int8_t>(d, i);
    case ClassId::int16:
      return load<std::int16_t>(d, i);
    case ClassId::uint16:
      return load<std::uint16_t>(d, i);
    case ClassId::int32:
      return load<std::int32_t>(d, i);
    case ClassId::uint32:
      return load<std::uint32_t>(d, i);
    case ClassId::int64:
      return load<std::int64_t>(d, i);
    case ClassId::uint64:
      return load<std::uint64_t>(d, i);
    case ClassId::cell:
    case ClassId::structure:
      break;
  }
  // Cells and structures have no numeric value. mxGetScalar rejects them before it gets here,
  // while realValues reports zeros for them.
  return 0.0;
}

// The host's own "setstr": a double array of character codes 0 to 255 becomes a character array of
// the same shape.
int setstr(int nlhs, Array* plhs[], int nrhs, Array* prhs[]) {
  // A nonzero return is turned into a host error by mexCallMATLAB. With nlhs = 0 the result is
  // still put in plhs[0], so the caller has to provide that slot.
  if (nrhs != 1 || nlhs > 1) return 1;
  const Array* codes = prhs[0];
  if (codes->cls != ClassId::doubleClass || codes->sparse) return 1;
  std::string text(elements(codes), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const double v = load<double>(codes->real.get(), i);
    // The range test is written in the negated form so that NaN, for which both comparisons are
    // false, is refused as well. The second part refuses fractions such as 65.5.
    if (!(v >= 0.0 && v <= 255.0) || v != std::trunc(v)) return 1;
    text[i] = static_cast<char>(static_cast<unsigned char>(v));
  }
  plhs[0] = makeCharMatrix(codes->m, codes->n, text);
  return 0;
}

}  // namespace

Array* makeDouble(std::size_t m, std::size_t n, std::vector<double> values) {
  Array* a = make(ClassId::doubleClass, m, n, false, false);
  store<double>(a, values);
  return a;
}

Array* makeComplex(std::size_t m, std::size_t n, std::vector<double> real, std::vector<double> imag) {
  Array* a = make(ClassId::doubleClass, m, n, true, false);
  store<double>(a, real);
  const std::size_t k = std::min(imag.size(), elements(a));
  // The guard avoids handing memcpy the data pointer of an empty vector, which may be null.
  if (k > 0) std::memcpy(a->imag.get(), imag.data(), k * sizeof(double));
  return a;
}

Array* makeScalar(double value) {
  return makeDouble(1, 1, {value});
}

Array* makeColumn(std::vector<double> values) {
  // The size is taken before the call, because the order in which arguments are evaluated is open
  // and the move could empty the vector first.
  const std::size_t m = values.size();
  return makeDouble(m, 1, std::move(values));
}

Array* makeRow(std::vector<double> values) {
  const std::size_t n = values.size();
  return makeDouble(1, n, std::move(values));
}

Array* makeEmpty() {
  return makeDouble(0, 0);
}

Array* makeSparse(std::size_t m, std::size_t n, std::vector<double> values) {
  Array* a = make(ClassId::doubleClass, m, n, false, true);
  store<double>(a, values);
  return a;
}

Array* makeText(const std::string& text) {
  // Empty text becomes 0 by 0, not 1 by 0.
  return makeCharMatrix(text.empty() ? 0 : 1, text.size(), text);
}

Array* makeCharMatrix(std::size_t m, std::size_t n, const std::string& columnMajor) {
  Array* a = make(ClassId::character, m, n, false, false);
  // Text runs down the columns: "acbd" as 2 by 2 has the rows "ab" and "cd".
  std::memcpy(a->real.get(), columnMajor.data(), std::min(columnMajor.size(), elements(a)));
  return a;
}

// Takes values as doubles and converts each to the element type of cls. For cells and structures
// the values are ignored.
Array* makeNumeric(ClassId cls, std::size_t m, std::size_t n, std::vector<double> values) {
  Array* a = make(cls, m, n, false, false);
  switch (cls) {
    case ClassId::doubleClass:
      store<double>(a, values);
      break;
    case ClassId::single:
      store<float>(a, values);
      break;
    case ClassId::logical:
    case ClassId::uint8:
    case ClassId::character:
      // Logical values are stored as given, not reduced to 0 or 1, so a 2 stays a 2.
      store<std::uint8_t>(a, values);
      break;
    case ClassId::int8:
      store<std::int8_t>(a, values);
      break;
    case ClassId::int16:
      store<std::int16_t>(a, values);
      break;
    case ClassId::uint16:
      store<std::uint16_t>(a, values);
      break;
    case ClassId::int32:
      store<std::int32_t>(a, values);
      break;
    case ClassId::uint32:
      store<std::uint32_t>(a, values);
      break;
    case ClassId::int64:
      store<std::int64_t>(a, values);
      break;
    case ClassId::uint64:
      store<std::uint64_t>(a, values);
      break;
    case ClassId::cell:
    case ClassId::structure:
      break;
  }
  return a;
}

Array* makeCell(std::size_t m, std::size_t n) {
  return make(ClassId::cell, m, n, false, false);
}

Array* makeStruct(std::size_t m, std::size_t n) {
  return make(ClassId::structure, m, n, false, false);
}

ClassId classOf(const Array* array) {
  return array->cls;
}

bool isComplex(const Array* array) {
  return array->complex;
}

// Returns a copy converted to double, which remains usable after the array is destroyed.
std::vector<double> realValues(const Array* array) {
  std::vector<double> values(elements(array));
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = elementValue(array, i);
  return values;
}

std::vector<double> imagValues(const Array* array) {
  // A real array gives an empty list, which differs from a complex array whose imaginary parts are
  // all zero.
  std::vector<double> values(array->complex ? elements(array) : 0);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = load<double>(array->imag.get(), i);
  return values;
}

std::string textOf(const Array* array) {
  // Takes one byte per element and does no conversion, so it suits character arrays.
  return std::string(reinterpret_cast<const char*>(array->real.get()), elements(array));
}

// Compares addresses without following the pointer, so a pointer to a destroyed array may be
// passed.
bool exists(const Array* array) {
  for (const auto& a : state().arrays) {
    if (a.get() == array) return true;
  }
  return false;
}

void beginCall() {
  // Blocks from mxCalloc last for one call, and leftovers from outside a call are dropped here.
  // Arrays are not touched, so arguments and results survive from call to call.
  state().blocks.clear();
}

void endCall() {
  state().blocks.clear();
}

const std::vector<std::string>& console() {
  return state().console;
}

const std::vector<std::string>& commands() {
  return state().commands;
}

// Empties the texts and the commands alone; arrays, counters and globals stay.
void clearConsole() {
  state().console.clear();
  state().commands.clear();
}

const std::vector<Allocation>& allocations() {
  return state().allocations;
}

std::size_t liveBlocks() {
  return state().blocks.size();
}

const std::vector<const Array*>& destroyed() {
  return state().destroyed;
}

std::size_t requestCount(const std::string& routine) {
  // Uses find instead of the subscript operator, so asking about a routine that was not called
  // adds no entry.
  const auto it = state().requests.find(std::string_view(routine));
  return it == state().requests.end() ? 0 : it->second;
}

void setGlobal(const std::string& name, Array* value) {
  // Ownership stays with the arrays list. mxDestroyArray removes the name again when it destroys
  // the array.
  state().globals[name] = value;
}

void registerFunction(const std::string& name, HostFunction function) {
  // An existing name is replaced, setstr included, until the next reset.
  state().functions[name] = std::move(function);
}

void setRequestLimit(std::size_t bytes) {
  state().requestLimit = bytes;
}

void reset() {
  State& s = state();
  // Frees the arrays and blocks, so pointers obtained before this are no longer valid. Recorded
  // calls, the request limit and registered functions go back to their start values as well.
  s = State();
  s.functions["setstr"] = setstr;
}

}  // namespace kevrog::mexhost

namespace kevrog::platform {

using mexhost::ClassId;
using mexhost::state;

namespace {

// Logical and character arrays count here because they have a scalar value; mxIsNumeric excludes
// them separately.
bool isNumericClass(ClassId cls) {
  return cls != ClassId::cell && cls != ClassId::structure;
}

}  // namespace

Real mxGetScalar(const Array* array) {
  mexhost::count("mxGetScalar");
  if (!isNumericClass(array->cls)) mexhost::hostError("mxGetScalar: invalid type for mxArray::get_scalar");
  // An empty array has no first element, so this is an error and not a value of 0.
  if (mexhost::elements(array) == 0)
    mexhost::hostError("mxGetScalar: index (_,0): out of bound; value 0 out of bound 0");
  return mexhost::elementValue(array, 0);
}

std::size_t mxGetM(const Array* array) {
  mexhost::count("mxGetM");
  return array->m;
}

std::size_t mxGetN(const Array* array) {
  mexhost::count("mxGetN");
  return array->n;
}

bool mxIsChar(const Array* array) {
  mexhost::count("mxIsChar");
  return array->cls == ClassId::character;
}

bool mxIsFullDouble(const Array* array) {
  mexhost::count("mxIsFullDouble");
  // Complex arrays pass too, since only class and storage are tested.
  return array->cls == ClassId::doubleClass && !array->sparse;
}

bool mxIsNumeric(const Array* array) {
  mexhost::count("mxIsNumeric");
  return isNumericClass(array->cls) && array->cls != ClassId::logical && array->cls != ClassId::character;
}

int mxGetString(const Array* array, char* buffer, std::size_t buflen) {
  mexhost::count("mxGetString");
  if (array->cls != ClassId::character) return 1;
  const std::size_t n = mexhost::elements(array);
  // Room for the closing null is required: five characters need a buffer of 6. A shorter buffer is
  // left untouched and the status is 1.
  if (buflen < n + 1) return 1;
  std::memcpy(buffer, array->real.get(), n);
  buffer[n] = '\0';
  return 0;
}

Real* mxGetPr(const Array* array) {
  mexhost::count("mxGetPr");
  // This is the array's own storage and not a copy, so writes through it change the array even
  // though the parameter is const. The bytes are not converted, so they are meaningful as Real for
  // double arrays.
  return reinterpret_cast<Real*>(array->real.get());
}

Real* mxGetPi(const Array* array) {
  mexhost::count("mxGetPi");
  if (!isNumericClass(array->cls)) mexhost::hostError("invalid type for mxArray::get_imag_data");
  // A null pointer is how a caller learns that the array is real.
  return array->complex ? reinterpret_cast<Real*>(array->imag.get()) : nullptr;
}

void* mxCalloc(std::size_t n, std::size_t size) {
  mexhost::count("mxCalloc");
  // Recorded with the sizes as asked and before the limit check, so a refused request also appears
  // in the list.
  state().allocations.push_back({n, size});
  // Zero counts are raised to 1, so each request gets a block of its own: mxCalloc(0, 8) is
  // recorded as 0 and 8 but yields 8 bytes.
  const std::size_t bytes =
      mexhost::checkedBytes(std::max<std::size_t>(n, 1), std::max<std::size_t>(size, 1), "mxCalloc");
  state().blocks.emplace_back(new unsigned char[bytes]());
  return state().blocks.back().get();
}

Array* mxCreateDoubleMatrix(std::size_t m, std::size_t n, Complexity flag) {
  mexhost::count("mxCreateDoubleMatrix");
  std::size_t elements = 0;
  // The product is tested before it is used: with a 64-bit size_t, 2^32 by 2^32 would wrap to 0
  // elements and look harmless.
  if (__builtin_mul_overflow(m, n, &elements))
    mexhost::hostError("mxCreateDoubleMatrix: out of memory or dimension too large for Octave's index type");
  mexhost::checkedBytes(elements, sizeof(Real), "mxCreateDoubleMatrix");
  return mexhost::make(ClassId::doubleClass, m, n, flag == Complexity::complex, false);
}

void mxDestroyArray(Array* array) {
  mexhost::count("mxDestroyArray");
  auto& arrays = state().arrays;
  const auto it = std::find_if(arrays.begin(), arrays.end(), [&](const auto& a) { return a.get() == array; });
  // Destroying the same array twice ends here, because the first call has taken it off the list.
  if (it == arrays.end()) mexhost::hostError("mxDestroyArray: not an array of this host");
  state().destroyed.push_back(array);
  // Globals that refer to the array go first, so mexGetVariablePtr cannot return a dangling
  // pointer. Several names may share one array, hence the full pass; erase supplies the next
  // iterator.
  for (auto g = state().globals.begin(); g != state().globals.end();) {
    g = g->second == array ? state().globals.erase(g) : std::next(g);
  }
  arrays.erase(it);
}

// Understands two statements, disp with a quoted text and global with a list of names. Anything
// else returns 1, as a failed statement does, without throwing.
int mexEvalString(const char* command) {
  mexhost::count("mexEvalString");
  const std::string text(command);
  // Logged before it is parsed, so commands that fail are listed too.
  state().commands.push_back(text);
  const std::string disp = "disp '";
  // The length test demands a closing quote apart from the opening one; without it, the bare
  // prefix would pass, since it ends in a quote itself.
  if (text.size() >= disp.size() + 1 && text.compare(0, disp.size(), disp) == 0 && text.back() == '\'') {
    std::string line;
    const std::string inner = text.substr(disp.size(), text.size() - disp.size() - 1);
    for (std::size_t i = 0; i < inner.size(); ++i) {
      if (inner[i] == '\'') {
        if (i + 1 < inner.size() && inner[i + 1] == '\'') {
          // Two quotes stand for one: disp 'it''s' puts it's on the console.
          ++i;
        } else {
          return 1;  // a lone quote ends the text early: not a statement the host can run
        }
      }
      line.push_back(inner[i]);
    }
    state().console.push_back(line);
    return 0;
  }
  const std::string global = "global ";
  if (text.compare(0, global.size(), global) == 0) {
    std::size_t at = global.size();
    bool any = false;
    // Takes one blank-separated name per round. Names before an invalid one are already declared
    // when the statement fails.
    while (at < text.size()) {
      const std::size_t start = text.find_first_not_of(' ', at);
      if (start == std::string::npos) break;
      const std::size_t end = std::min(text.find(' ', start), text.size());
      const std::string name = text.substr(start, end - start);
      const bool identifier = (std::isalpha(static_cast<unsigned char>(name[0])) != 0) &&
                              std::all_of(name.begin(), name.end(), [](char c) {
                                return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
                              });
      if (!identifier) return 1;
      // A declared global that has not been assigned is 0 by 0.
      if (state().globals.count(name) == 0) state().globals[name] = mexhost::makeEmpty();
      any = true;
      at = end;
    }
    // A statement that lists no name at all fails.
    return any ? 0 : 1;
  }
  return 1;
}

void mexErrMsgTxt(const char* message) {
  mexhost::count("mexErrMsgTxt");
  // Leaves by exception, so the code after the call in the gateway does not run, and destructors
  // on the way out do.
  throw mexhost::HostError(mexhost::HostError::Origin::gateway, message);
}

const Array* mexGetVariablePtr(const char* workspace, const char* name) {
  mexhost::count("mexGetVariablePtr");
  // The host models the global workspace alone; for other workspaces and for undeclared names the
  // result is null.
  if (std::string(workspace) != "global") return nullptr;
  const auto it = state().globals.find(name);
  return it == state().globals.end() ? nullptr : it->second;
}

int mexCallMATLAB(int nlhs, Array* plhs[], int nrhs, Array* prhs[], const char* name) {
  mexhost::count("mexCallMATLAB");
  const auto it = state().functions.find(name);
  if (it == state().functions.end()) mexhost::hostError(std::string("'") + name + "' undefined");
  const int status = it->second(nlhs, plhs, nrhs, prhs);
  // A failing function throws here, so a caller that gets a return value gets 0.
  if (status != 0) mexhost::hostError(std::string(name) + ": failed");
  return status;
}

}  // namespace kevrog::platform
