// zmexfun: the start of every call of kevrog. The counts are tested, the six sizes read, the call's
// arrays allocated from them, and the rest of the call handed to fcnkevro.
#include <algorithm>
#include <limits>
#include <string>

#include "mex/error_report.h"
#include "mex/gateway.h"
#include "mex/gateway_internal.h"
#include "mex/utility.h"

namespace kevrog::mex {

Buffer buffer{nullptr};

std::string_view gatewayName() {
  static const std::string name = [] {
    std::string padded = "kevro";
    padded.resize(255, ' ');
    return padded;
  }();
  return name;
}

Integer& sizeField(Orvek& sizes, Integer k) {
  switch (k) {
    case arg::m:
      return sizes.m;
    case arg::me:
      return sizes.me;
    case arg::n:
      return sizes.n;
    case arg::lrw:
      return sizes.lrw;
    case arg::liw:
      return sizes.liw;
    default:
      return sizes.llw;
  }
}

void raiseArgumentError(Integer k, std::string_view suffix) {
  detail::Echo echo;
  detail::showHeader(echo, gatewayName());
  char S[detail::kShortNameLength];
  Integer L = 0;
  place_blame(k, S, detail::kShortNameLength, L, gatewayName());
  const auto shown = static_cast<std::size_t>(std::clamp<Integer>(L, 0, detail::kShortNameLength));
  echo.assign({gatewayText(GatewayText::rhsArgument), std::string_view(S, shown), suffix});
  echo.raise();
}

namespace {

// The texts of the size guard, completing "RHS argument (<name>".
constexpr std::string_view kMustNotBeNegative = ") must not be negative";
constexpr std::string_view kTooLarge = ") is too large for the arrays of one call";

// True, with the value, when the argument's first element is the Integer that the size's conversion
// will accept: a full double array with elements, a whole first value within the Integer range and no
// imaginary part. Any other size argument fails its presence or kind check before an array is read.
bool holdsInteger(const platform::Array* a, Integer& value) {
  if (!platform::mxIsFullDouble(a) || platform::mxGetM(a) == 0 || platform::mxGetN(a) == 0) return false;
  const Real* re = platform::mxGetPr(a);
  const Real* im = platform::mxGetPi(a);
  if (re == nullptr || (im != nullptr && im[0] != 0.0)) return false;
  constexpr Real low = static_cast<Real>(std::numeric_limits<Integer>::min());  // -2^63, exact
  const Real v = re[0];
  if (!(v >= low && v < -low)) return false;  // also a NaN
  const auto t = static_cast<Integer>(v);
  if (static_cast<Real>(t) != v) return false;
  value = t;
  return true;
}

}  // namespace

void guardCallSizes(const platform::Array* const* prhs, Orvek& sizes) {
  Orvek judged{};  // the sizes judged so far; those after them count as 0
  for (Integer k : kSizeArguments) {
    Integer value = 0;
    if (!holdsInteger(prhs[k - 1], value)) {
      sizeField(sizes, k) = 0;
      continue;
    }
    if (value < 0) raiseArgumentError(k, kMustNotBeNegative);
    sizeField(judged, k) = value;
    if (callCells(judged) > kCallCellLimit) raiseArgumentError(k, kTooLarge);
    sizeField(sizes, k) = value;
  }
}

void zmexfun(int nlhs, platform::Array* plhs[], int nrhs, const platform::Array* prhs[]) {
  writeArgList("kevro", kArgumentNames);
  ztest(gatewayName(), nlhs, nrhs, kResultCount, kArgumentCount);

  // The sizes as read here only size the arrays; they are converted and checked later.
  Orvek sizes{};
  for (Integer k : kSizeArguments) sizeField(sizes, k) = zgetsca(prhs[k - 1]);
  guardCallSizes(prhs, sizes);

  auto allocate = [&sizes](Integer k) { return zalreal(argumentShape(k, sizes).cells()); };
  auto* x = static_cast<Real*>(allocate(arg::x));
  auto* g = static_cast<Real*>(allocate(arg::g));
  auto* df = static_cast<Real*>(allocate(arg::df));
  auto* dg = static_cast<Real*>(allocate(arg::dg));
  auto* u = static_cast<Real*>(allocate(arg::u));
  auto* xl = static_cast<Real*>(allocate(arg::xl));
  auto* xu = static_cast<Real*>(allocate(arg::xu));
  auto* b = static_cast<Real*>(allocate(arg::b));
  auto* rw = static_cast<Real*>(allocate(arg::rw));
  auto* iw = static_cast<Integer*>(allocate(arg::iw));
  auto* lw = static_cast<Logical*>(allocate(arg::lw));
  Integer longest = 1;
  for (Integer k : kArrayArguments) longest = std::max(longest, argumentShape(k, sizes).cells());
  auto* scratch = static_cast<Real*>(zalreal(longest));
  buffer.address = scratch;

  fcnkevro(plhs, prhs, x, g, df, dg, u, xl, xu, b, rw, iw, lw, scratch);
}

}  // namespace kevrog::mex
