// The result converters: the first DL(k) elements of a solver array into result k, which the gateway
// has created. They test nothing.
#include <algorithm>
#include <cstdint>

#include "mex/utility.h"

namespace kevrog::mex {

namespace {

// Copies solver arrays into the host's result arrays, whose data addresses arrive as Integers in
// tables indexed from 1. Numeric types other than Real are first converted in the caller's
// scratch, which must hold DL(k) elements, and then copied as one block. Text goes either straight
// into character data or, as codes, through a host function that replaces the result.
Real* realAt(Integer address) {
  return reinterpret_cast<Real*>(static_cast<std::uintptr_t>(address));
}

// A negative length counts as 0; cast directly, it would become an enormous element count.
std::size_t count(const Integer* DL, Integer k) {
  return static_cast<std::size_t>(std::max<Integer>(DL[k - 1], 0));
}

}  // namespace

void zind(const Real* SRC, Integer k, const Integer* DL, const Integer* RL) {
  platform::mxCopyReal8ToPtr(SRC, realAt(RL[k - 1]), count(DL, k));
}

// Real represents integers exactly only up to 2^53 in magnitude; larger ones may be rounded.
void zini(const Integer* SRC, Integer k, const Integer* DL, const Integer* RL, Real* scratch) {
  const std::size_t n = count(DL, k);
  for (std::size_t i = 0; i < n; ++i) scratch[i] = static_cast<Real>(SRC[i]);
  platform::mxCopyReal8ToPtr(scratch, realAt(RL[k - 1]), n);
}

void zinr(const float* SRC, Integer k, const Integer* DL, const Integer* RL, Real* scratch) {
  const std::size_t n = count(DL, k);
  for (std::size_t i = 0; i < n; ++i) scratch[i] = static_cast<Real>(SRC[i]);
  platform::mxCopyReal8ToPtr(scratch, realAt(RL[k - 1]), n);
}

void zinl(const Logical* SRC, Integer k, const Integer* DL, const Integer* RL, Real* scratch) {
  const std::size_t n = count(DL, k);
  for (std::size_t i = 0; i < n; ++i) scratch[i] = isTrue(SRC[i]) ? 1.0 : 0.0;
  platform::mxCopyReal8ToPtr(scratch, realAt(RL[k - 1]), n);
}

// The host keeps real and imaginary parts in separate blocks: (1,2), (3,4) is stored as 1, 3 and
// 2, 4. Both passes share scratch, so the real parts must be copied out before the second loop
// overwrites them.
void zinc(const std::complex<float>* SRC, Integer k, const Integer* DL, const Integer* RL, const Integer* IL,
          Real* scratch) {
  const std::size_t n = count(DL, k);
  for (std::size_t i = 0; i < n; ++i) scratch[i] = static_cast<Real>(SRC[i].real());
  platform::mxCopyReal8ToPtr(scratch, realAt(RL[k - 1]), n);
  // A result without imaginary data has nowhere to take the imaginary parts.
  if (IL[k - 1] == 0) return;
  for (std::size_t i = 0; i < n; ++i) scratch[i] = static_cast<Real>(SRC[i].imag());
  platform::mxCopyReal8ToPtr(scratch, realAt(IL[k - 1]), n);
}

void zinz(const std::complex<Real>* SRC, Integer k, const Integer* DL, const Integer* RL, const Integer* IL,
          Real* scratch) {
  const std::size_t n = count(DL, k);
  for (std::size_t i = 0; i < n; ++i) scratch[i] = SRC[i].real();
  platform::mxCopyReal8ToPtr(scratch, realAt(RL[k - 1]), n);
  // Zero stands for a real result; the imaginary parts of SRC are then dropped.
  if (IL[k - 1] == 0) return;
  for (std::size_t i = 0; i < n; ++i) scratch[i] = SRC[i].imag();
  platform::mxCopyReal8ToPtr(scratch, realAt(IL[k - 1]), n);
}

// No DL limits this copy: the result must have room for STR.size() characters, and no terminator
// is added.
void zins(std::string_view STR, Integer k, const Integer* RL) {
  auto* data = reinterpret_cast<platform::Char*>(static_cast<std::uintptr_t>(RL[k - 1]));
  platform::mxCopyCharacterToPtr(STR.data(), data, STR.size());
}

void zinx(std::string_view STR, Integer k, const Integer* DL, Array** plhs, Real* scratch) {
  // The numeric array's handle is saved because the call below stores its result in the same plhs
  // entry.
  Array* handle = plhs[k - 1];
  const std::size_t n = count(DL, k);
  // Codes as unsigned bytes; positions beyond the text read as blanks rather than beyond its end.
  for (std::size_t i = 0; i < n; ++i) {
    // With DL(k) = 4, "AB" gives 65, 66, 32, 32.
    scratch[i] = i < STR.size() ? static_cast<Real>(static_cast<unsigned char>(STR[i])) : Real{' '};
  }
  platform::mxCopyReal8ToPtr(scratch, platform::mxGetPr(handle), n);
  platform::mexCallMATLAB(1, &plhs[k - 1], 1, &handle, "setstr");
}

}  // namespace kevrog::mex
