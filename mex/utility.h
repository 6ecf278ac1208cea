// The gateway's utility library: count, intake and shape checks with their error report, the intake of
// argument arrays and the creation of results, the converters between host double arrays and the
// solver's Integer, Real, Logical, single-precision, complex and text arrays, and a few other routines.
//
// The routines know nothing of the solver. They take the gateway's name `fname` (its leading run of
// characters above blank is the name shown in messages), a direction flag `iflag` (0: the arrays are
// the call's arguments and messages name them; otherwise they are its results and messages number
// them), and tables of Integers indexed from 1 by argument or result number. A table pointer points at
// entry 1. Data addresses are kept in the tables as Integers, which are as wide as an address.
//
// Every failure is a host error raised through mexErrMsgTxt, which does not return: the lines displayed
// before it stay in the host's console. Nothing here catches, allocates outside the host's allocator for
// longer than a routine, or keeps state from one call to the next other than the record `arglist`, which
// the gateway rewrites at the start of every call.
#pragma once

#include <complex>
#include <string_view>

#include "common/types.h"
#include "mex/platform.h"

namespace kevrog::mex {

using platform::Array;

// An entry of an argument address table that holds this value marks an argument whose data is not read
// as Reals: a character array, or an array that is not a full double array. The converters reject it.
inline constexpr Integer kCharacterMarker = -1010;

// The length of the message buffer: every message and displayed line is blank-padded or cut to it.
inline constexpr Integer kEchoLength = 72;

// --- Argument names --------------------------------------------------------------------------------

// The gateway's name and its argument names, for messages. Name field: character 1 has the code of '1'
// plus the length of the name, the name follows, then blanks. Argument-name field: the names in argument
// order separated by commas, then blanks.
struct ArgList {
  char name[30];
  char names[2048];
};
extern ArgList arglist;

// Writes both fields of `arglist` from the gateway's name and the comma-separated argument names (each cut
// to its field).
void writeArgList(std::string_view gatewayName, std::string_view argumentNames);

// S (of `length` characters) receives the name of argument k as messages show it, and L the number of its
// characters: the k-th name of `arglist` when `arglist` holds the gateway named by fname and at least k
// names, otherwise the digits of k. A name longer than S is cut to S; L keeps its full length.
void place_blame(Integer k, char* S, Integer length, Integer& L, std::string_view fname);

// text (of `length` characters) receives the decimal digits of value, left-justified and blank-filled, and
// count their number. When the digits do not fit, the leading ones that fit are written, a warning line
// and an empty line are displayed, and count keeps the full number.
void zitoc(Integer value, char* text, Integer length, Integer& count);

// count receives the length of the leading run of characters whose code (unsigned) is above blank.
void zstrln(std::string_view text, Integer& count);
Integer leadingRunLength(std::string_view text);

// --- Checks ----------------------------------------------------------------------------------------

// Count test: nrhs (tested first) must equal nrhsExpected, nlhs must equal nlhsExpected.
void ztest(std::string_view fname, int nlhs, int nrhs, Integer nlhsExpected, Integer nrhsExpected);

// Intake test of N arrays: marks the character arrays and those that are not full double arrays in RR,
// clears IR, records rows X, columns Y and elements DR, and raises the undefined-argument error for the
// first unmarked array without elements.
void zsize(std::string_view fname, Integer iflag, const Array* const* handles, Integer* RR, Integer* IR,
           Integer* X, Integer* Y, Integer* DR, Integer N);

// Shape check of N arrays against the expected rows XR and columns YR (0 leaves a dimension free). On
// acceptance DR(i) holds the number of elements that the conversion copies; the first array that fails
// raises the dimension error after its supplied and expected dimension lines.
void zcheck(std::string_view fname, Integer iflag, const Integer* X, const Integer* Y, Integer* XR,
            Integer* YR, Integer* DR, Integer N);

// --- Intake, result creation and single platform calls ----------------------------------------------

// zsize over the N arrays, then the real-data addresses (zpreal), then the imaginary-data addresses
// (zpimag).
void zarg0(std::string_view fname, Integer iflag, const Array* const* handles, Integer* RR, Integer* IR,
           Integer* X, Integer* Y, Integer* DR, Integer N);

// Clears RL and IL, creates the N results (zstore), then records their real and imaginary addresses.
void zarg1(Array** handles, Integer* RL, Integer* IL, const Integer* XL, const Integer* YL,
           const Integer* FLAG, Integer N);

// handles(i) receives a new double matrix of XL(i) by YL(i) with complexity FLAG(i) (nonzero: complex).
// A negative dimension asks for 0.
void zstore(Array** handles, const Integer* XL, const Integer* YL, const Integer* FLAG, Integer N);

// table(i) receives the address of the real data of handles(i), unless it holds the marker.
void zpreal(const Array* const* handles, Integer* table, Integer N);

// table(i) receives the address of the imaginary data of handles(i) (0 for a real array), unless it holds
// the marker. Only a full double array is asked: every other array has no imaginary data to give, and a
// host may raise its own error when asked for that of a cell or a structure.
void zpimag(const Array* const* handles, Integer* table, Integer N);

// True when the table entry is the marker.
bool zstrng(Integer entry);

// max(length, 1) zero-filled cells of 8 bytes from the host's call allocator.
void* zalreal(Integer length);

// Rows and columns of the array.
void zgetsiz(const Array* handle, Integer& rows, Integer& cols);

// Raises the host error with the message; never returns.
[[noreturn]] void zmexerr(std::string_view message);

// The array's first element truncated toward zero. The value only sizes allocations before any check
// has run, so it is read only where every host can give it (a full double array with elements) and only
// converted when its truncation lies in the Integer range; otherwise the result is 0.
Integer zgetsca(const Array* handle);

// 0 for a character array, after its characters are copied into text (of `length` characters, at most
// that many, no terminator); 1 otherwise.
Integer zgetstr(const Array* handle, char* text, Integer length);

// --- Input converters: argument k into DEST; they return only when the argument is accepted --------------

void zouti(std::string_view fname, Integer iflag, Integer k, Integer* DEST, const Integer* DR,
           const Integer* RR, const Integer* IR, Real* scratch);
void zoutr(std::string_view fname, Integer iflag, Integer k, float* DEST, const Integer* DR,
           const Integer* RR, const Integer* IR, Real* scratch);
void zoutd(std::string_view fname, Integer iflag, Integer k, Real* DEST, const Integer* DR, const Integer* RR,
           const Integer* IR);
void zoutc(std::string_view fname, Integer iflag, Integer k, std::complex<float>* DEST, const Integer* DR,
           const Integer* RR, const Integer* IR, Real* scratch);
void zoutz(std::string_view fname, Integer iflag, Integer k, std::complex<Real>* DEST, const Integer* DR,
           const Integer* RR, const Integer* IR, Real* scratch);
void zoutl(std::string_view fname, Integer iflag, Integer k, Logical* DEST, const Integer* DR,
           const Integer* RR, const Integer* IR, Real* scratch);
// DEST is a text of destLength characters: blanked, then the argument's characters (at most 1024).
void zouts(std::string_view fname, Integer iflag, Integer k, char* DEST, Integer destLength,
           const Array* const* prhs);
// DEST receives DR(k) characters of the argument (at most 1024; blanks beyond what the argument holds).
void zoutx(std::string_view fname, Integer iflag, Integer k, char* DEST, const Integer* DR,
           const Array* const* prhs);

// --- Result converters: the first DL(k) elements of SRC into result k, which exists ------------------

void zini(const Integer* SRC, Integer k, const Integer* DL, const Integer* RL, Real* scratch);
void zinr(const float* SRC, Integer k, const Integer* DL, const Integer* RL, Real* scratch);
void zind(const Real* SRC, Integer k, const Integer* DL, const Integer* RL);
void zinc(const std::complex<float>* SRC, Integer k, const Integer* DL, const Integer* RL, const Integer* IL,
          Real* scratch);
void zinz(const std::complex<Real>* SRC, Integer k, const Integer* DL, const Integer* RL, const Integer* IL,
          Real* scratch);
void zinl(const Logical* SRC, Integer k, const Integer* DL, const Integer* RL, Real* scratch);
// The whole of STR, trailing blanks included, into the character data of result k.
void zins(std::string_view STR, Integer k, const Integer* RL);
// The character codes of STR's first DL(k) characters into result k, which the host function "setstr"
// then replaces by the character array it returns.
void zinx(std::string_view STR, Integer k, const Integer* DL, Array** plhs, Real* scratch);

// --- Other routines ------------------------------------------------------------------------------

// The dimension held by the host global variable VNAME (at most 65 characters), truncated toward zero;
// raises an error naming the array (VNAME before its first underscore) when the variable does not exist
// or holds no dimension.
Integer zidset(std::string_view fname, std::string_view VNAME);

// Calls the host function `name`; returns its status.
int zmatfcn(int nlhs, Array* plhs[], int nrhs, Array* prhs[], std::string_view name);

// Destroys the first count1 arrays of list1, then the first count2 of list2; the lists keep their
// handles.
void zfree(Array* const* list1, Integer count1, Array* const* list2, Integer count2);

}  // namespace kevrog::mex
