// What the parts of the gateway share: the shape of an argument from the sizes, the arguments that own
// an array of the call, the source of every result, the gateway's name and its argument names.
#pragma once

#include <array>
#include <string_view>

#include "common/types.h"
#include "mex/gateway.h"

namespace kevrog::mex {

struct Shape {
  Integer rows;
  Integer cols;
  Integer cells() const;  // rows times columns, saturating
};

// The expected shape of argument k for these sizes; saturates instead of wrapping.
Shape argumentShape(Integer k, const Orvek& sizes);

// The arguments received into an array of the call, in the order of allocation.
inline constexpr std::array<Integer, 11> kArrayArguments = {
    arg::x, arg::g, arg::df, arg::dg, arg::u, arg::xl, arg::xu, arg::b, arg::rw, arg::iw, arg::lw};

// The argument whose storage fills result k (entry k - 1); its shape is the result's shape.
inline constexpr std::array<Integer, kResultCount> kResultSource = {
    arg::x,  arg::f, arg::g,     arg::df, arg::dg, arg::u, arg::xl,
    arg::xu, arg::b, arg::ifail, arg::rw, arg::iw, arg::lw};

// The six size arguments, in the order in which they are read and converted.
inline constexpr std::array<Integer, 6> kSizeArguments = {arg::m,   arg::me,  arg::n,
                                                          arg::lrw, arg::liw, arg::llw};

// The name in every message and name comparison, blank-padded to 255 characters as the utility routines
// receive it.
std::string_view gatewayName();

// The argument names for messages. Two of them carry eight leading blanks, which the messages show.
inline constexpr std::string_view kArgumentNames =
    "m,me,n,nint,nbin,x,f,g,df,dg,u,xl,xu,b,acc,accqp,maxit,        maxpen,maxund,resopt,nonmon,iprint,"
    "mode,ifail,rw,lrw,iw,        liw,lw,llw";
static_assert(kArgumentNames.size() == 137);

// Fields of orvek by argument number (1, 2, 3, 26, 28, 30).
Integer& sizeField(Orvek& sizes, Integer k);

// The header line and the empty line, then "RHS argument (<name of argument k>" and the suffix, as the
// checks of the arguments report; never returns.
[[noreturn]] void raiseArgumentError(Integer k, std::string_view suffix);

// Raises, before anything is allocated, the error for the first size that is an Integer but negative
// or too large for the arrays of one call. `sizes` holds the values read for sizing; a size whose
// argument does not hold an Integer is set to 0 there, since its conversion fails before any array is
// read.
void guardCallSizes(const platform::Array* const* prhs, Orvek& sizes);

}  // namespace kevrog::mex
