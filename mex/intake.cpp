// The intake of argument arrays, the creation of result arrays, the recording of their data addresses,
// and the wrappers of single platform calls.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "common/views.h"
#include "mex/integer_range.h"
#include "mex/text_read.h"
#include "mex/utility.h"

namespace kevrog::mex {

namespace {

Integer addressOf(const void* p) {
  return static_cast<Integer>(reinterpret_cast<std::uintptr_t>(p));
}

std::size_t nonNegative(Integer value) {
  return static_cast<std::size_t>(std::max<Integer>(value, 0));
}

}  // namespace

void zarg0(std::string_view fname, Integer iflag, const Array* const* handles, Integer* RR, Integer* IR,
           Integer* X, Integer* Y, Integer* DR, Integer N) {
  zsize(fname, iflag, handles, RR, IR, X, Y, DR, N);
  zpreal(handles, RR, N);
  zpimag(handles, IR, N);
}

void zarg1(Array** handles, Integer* RL, Integer* IL, const Integer* XL, const Integer* YL,
           const Integer* FLAG, Integer N) {
  const Vec1<Integer> rl(RL, N), il(IL, N);
  for (Integer i = 1; i <= N; ++i) {
    rl(i) = 0;
    il(i) = 0;
  }
  zstore(handles, XL, YL, FLAG, N);
  zpreal(handles, RL, N);
  zpimag(handles, IL, N);
}

void zstore(Array** handles, const Integer* XL, const Integer* YL, const Integer* FLAG, Integer N) {
  const Vec1<Array*> h(handles, N);
  const Vec1<const Integer> xl(XL, N), yl(YL, N), flag(FLAG, N);
  for (Integer i = 1; i <= N; ++i) {
    h(i) = platform::mxCreateDoubleMatrix(
        nonNegative(xl(i)), nonNegative(yl(i)),
        flag(i) != 0 ? platform::Complexity::complex : platform::Complexity::real);
  }
}

void zpreal(const Array* const* handles, Integer* table, Integer N) {
  const Vec1<const Array* const> h(handles, N);
  const Vec1<Integer> t(table, N);
  for (Integer i = 1; i <= N; ++i) {
    if (!zstrng(t(i))) t(i) = addressOf(platform::mxGetPr(h(i)));
  }
}

void zpimag(const Array* const* handles, Integer* table, Integer N) {
  const Vec1<const Array* const> h(handles, N);
  const Vec1<Integer> t(table, N);
  for (Integer i = 1; i <= N; ++i) {
    if (zstrng(t(i))) continue;
    t(i) = platform::mxIsFullDouble(h(i)) ? addressOf(platform::mxGetPi(h(i))) : 0;
  }
}

bool zstrng(Integer entry) {
  return entry == kCharacterMarker;
}

void* zalreal(Integer length) {
  return platform::mxCalloc(static_cast<std::size_t>(std::max<Integer>(length, 1)), 8);
}

void zgetsiz(const Array* handle, Integer& rows, Integer& cols) {
  constexpr std::size_t highest = static_cast<std::size_t>(std::numeric_limits<Integer>::max());
  rows = static_cast<Integer>(std::min(platform::mxGetM(handle), highest));
  cols = static_cast<Integer>(std::min(platform::mxGetN(handle), highest));
}

void zmexerr(std::string_view message) {
  // The host reads up to a terminator: hand it a terminated copy with the message's own length, so that
  // trailing blanks stay.
  const std::string text(message);
  platform::mexErrMsgTxt(text.c_str());
}

Integer zgetsca(const Array* handle) {
  if (!platform::mxIsFullDouble(handle)) return 0;
  if (platform::mxGetM(handle) == 0 || platform::mxGetN(handle) == 0) return 0;
  const Real value = platform::mxGetScalar(handle);
  return detail::truncationFitsInteger(value) ? static_cast<Integer>(value) : 0;
}

Integer zgetstr(const Array* handle, char* text, Integer length) {
  if (!platform::mxIsChar(handle)) return 1;
  const std::string_view characters = detail::characters(handle);
  std::copy_n(characters.data(), std::min(characters.size(), nonNegative(length)), text);
  return 0;
}

}  // namespace kevrog::mex
