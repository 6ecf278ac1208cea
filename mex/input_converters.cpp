// The input converters: argument k of the call, tested for the kind of its destination and stored into
// it; an argument of the wrong kind raises the converter's error.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "mex/error_report.h"
#include "mex/integer_range.h"
#include "mex/text_read.h"
#include "mex/utility.h"

namespace kevrog::mex {

namespace {

const Real* realAt(Integer address) {
  return reinterpret_cast<const Real*>(static_cast<std::uintptr_t>(address));
}

std::size_t count(const Integer* DR, Integer k) {
  return static_cast<std::size_t>(std::max<Integer>(DR[k - 1], 0));
}

// The acceptance test made before any of the argument's data is read: a marked argument, and one with
// elements but no real data, are rejected at once.
void acceptanceTest(std::string_view fname, Integer iflag, Integer k, const Integer* DR, const Integer* RR,
                    GatewayText suffix) {
  if (zstrng(RR[k - 1]) || (DR[k - 1] >= 1 && RR[k - 1] == 0)) {
    detail::raiseConverterError(fname, iflag, k, suffix);
  }
}

// True when every imaginary part is zero (a NaN is not); they pass through scratch. Without imaginary
// data there is nothing to test.
bool imaginaryPartsZero(Integer address, std::size_t n, Real* scratch) {
  if (address == 0) return true;
  platform::mxCopyPtrToReal8(realAt(address), scratch, n);
  return std::all_of(scratch, scratch + n, [](Real v) { return v == 0.0; });
}

// The nearest single-precision value, as IEEE rounding gives it: beyond the largest single, a value
// rounds to it up to the midpoint between it and 2^128, and to an infinity from there on. Converting
// such a value with a cast would be undefined.
float toSingle(Real v) {
  if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
  const Real largest = FLT_MAX;
  if (std::fabs(v) <= largest) return static_cast<float>(v);
  const Real midpoint = largest + std::ldexp(1.0, FLT_MAX_EXP - FLT_MANT_DIG - 1);
  const float magnitude = std::fabs(v) >= midpoint ? std::numeric_limits<float>::infinity() : FLT_MAX;
  return v < 0 ? -magnitude : magnitude;
}

}  // namespace

void zouti(std::string_view fname, Integer iflag, Integer k, Integer* DEST, const Integer* DR,
           const Integer* RR, const Integer* IR, Real* scratch) {
  acceptanceTest(fname, iflag, k, DR, RR, GatewayText::mustBeInteger);
  const std::size_t n = count(DR, k);
  bool failed = !imaginaryPartsZero(IR[k - 1], n, scratch);
  platform::mxCopyPtrToReal8(realAt(RR[k - 1]), scratch, n);
  for (std::size_t i = 0; i < n; ++i) {
    const Real v = scratch[i];
    // A value without a truncation in the Integer range (a NaN, an infinity, a huge value) stores 0.
    const Integer t = detail::truncationFitsInteger(v) ? static_cast<Integer>(v) : 0;
    DEST[i] = t;
    if (!detail::truncationFitsInteger(v) || static_cast<Real>(t) != v) failed = true;
  }
  if (failed) detail::raiseConverterError(fname, iflag, k, GatewayText::mustBeInteger);
}

void zoutr(std::string_view fname, Integer iflag, Integer k, float* DEST, const Integer* DR,
           const Integer* RR, const Integer* IR, Real* scratch) {
  acceptanceTest(fname, iflag, k, DR, RR, GatewayText::mustBeReal);
  const std::size_t n = count(DR, k);
  if (!imaginaryPartsZero(IR[k - 1], n, scratch)) {
    detail::raiseConverterError(fname, iflag, k, GatewayText::mustBeReal);
  }
  platform::mxCopyPtrToReal8(realAt(RR[k - 1]), scratch, n);
  for (std::size_t i = 0; i < n; ++i) DEST[i] = toSingle(scratch[i]);
}

void zoutd(std::string_view fname, Integer iflag, Integer k, Real* DEST, const Integer* DR, const Integer* RR,
           const Integer* IR) {
  acceptanceTest(fname, iflag, k, DR, RR, GatewayText::mustBeReal);
  const std::size_t n = count(DR, k);
  // DEST serves as the scratch of the imaginary parts.
  if (!imaginaryPartsZero(IR[k - 1], n, DEST)) {
    detail::raiseConverterError(fname, iflag, k, GatewayText::mustBeReal);
  }
  platform::mxCopyPtrToReal8(realAt(RR[k - 1]), DEST, n);
}

void zoutc(std::string_view fname, Integer iflag, Integer k, std::complex<float>* DEST, const Integer* DR,
           const Integer* RR, const Integer* IR, Real* scratch) {
  acceptanceTest(fname, iflag, k, DR, RR, GatewayText::mustBeComplex);
  const std::size_t n = count(DR, k);
  platform::mxCopyPtrToReal8(realAt(RR[k - 1]), scratch, n);
  for (std::size_t i = 0; i < n; ++i) DEST[i] = std::complex<float>(toSingle(scratch[i]), 0.0f);
  if (IR[k - 1] == 0) return;
  platform::mxCopyPtrToReal8(realAt(IR[k - 1]), scratch, n);
  for (std::size_t i = 0; i < n; ++i) DEST[i] += std::complex<float>(0.0f, toSingle(scratch[i]));
}

void zoutz(std::string_view fname, Integer iflag, Integer k, std::complex<Real>* DEST, const Integer* DR,
           const Integer* RR, const Integer* IR, Real* scratch) {
  acceptanceTest(fname, iflag, k, DR, RR, GatewayText::mustBeComplex);
  const std::size_t n = count(DR, k);
  platform::mxCopyPtrToReal8(realAt(RR[k - 1]), scratch, n);
  for (std::size_t i = 0; i < n; ++i) DEST[i] = std::complex<Real>(scratch[i], 0.0);
  if (IR[k - 1] == 0) return;
  platform::mxCopyPtrToReal8(realAt(IR[k - 1]), scratch, n);
  for (std::size_t i = 0; i < n; ++i) DEST[i] += std::complex<Real>(0.0, scratch[i]);
}

void zoutl(std::string_view fname, Integer iflag, Integer k, Logical* DEST, const Integer* DR,
           const Integer* RR, const Integer* IR, Real* scratch) {
  acceptanceTest(fname, iflag, k, DR, RR, GatewayText::mustBeLogical);
  const std::size_t n = count(DR, k);
  bool failed = !imaginaryPartsZero(IR[k - 1], n, scratch);
  platform::mxCopyPtrToReal8(realAt(RR[k - 1]), scratch, n);
  for (std::size_t i = 0; i < n; ++i) {
    const Real v = scratch[i];
    if (v != 0.0 && v != 1.0) failed = true;
    // True exactly when the truncation is 1, tested without converting (a NaN has no truncation).
    DEST[i] = v >= 1.0 && v < 2.0 ? kTrue : kFalse;
  }
  if (failed) detail::raiseConverterError(fname, iflag, k, GatewayText::mustBeLogical);
}

void zouts(std::string_view fname, Integer iflag, Integer k, char* DEST, Integer destLength,
           const Array* const* prhs) {
  constexpr std::size_t kMostCharacters = 1024;
  const std::size_t room = static_cast<std::size_t>(std::max<Integer>(destLength, 0));
  std::memset(DEST, ' ', room);
  const Array* handle = prhs[k - 1];
  if (!platform::mxIsChar(handle)) detail::raiseConverterError(fname, iflag, k, GatewayText::mustBeString);
  const std::string_view text = detail::characters(handle);
  std::memcpy(DEST, text.data(), std::min({text.size(), room, kMostCharacters}));
}

void zoutx(std::string_view fname, Integer iflag, Integer k, char* DEST, const Integer* DR,
           const Array* const* prhs) {
  constexpr std::size_t kBufferLength = 1024;
  const Array* handle = prhs[k - 1];
  if (!platform::mxIsChar(handle)) detail::raiseConverterError(fname, iflag, k, GatewayText::mustBeString);
  // BUFFER holds the first 1024 characters; positions beyond what the argument delivers read as blanks.
  char buffer[kBufferLength];
  std::memset(buffer, ' ', kBufferLength);
  const std::string_view text = detail::characters(handle);
  std::memcpy(buffer, text.data(), std::min(text.size(), kBufferLength));
  const std::size_t n = count(DR, k);
  for (std::size_t i = 0; i < n; ++i) DEST[i] = i < kBufferLength ? buffer[i] : ' ';
}

}  // namespace kevrog::mex
