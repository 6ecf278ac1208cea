// What the utility tests share: a fresh host per test, the gateway's name and argument list as the
// gateway records them, and the texts a user sees.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "mex/utility.h"
#include "tests/mex/host/mex_host.h"

namespace kevrog::mextest {

using platform::Array;

// The gateway's name as it passes it: "kevro" blank-padded to 255 characters.
inline const std::string kFname = std::string("kevro") + std::string(250, ' ');

inline constexpr std::string_view kArgumentNames =
    "m,me,n,nint,nbin,x,f,g,df,dg,u,xl,xu,b,acc,accqp,maxit,        maxpen,maxund,resopt,nonmon,iprint,mode,"
    "ifail,rw,lrw,iw,        liw,lw,llw";

inline std::string pad72(std::string text) {
  text.resize(72, ' ');
  return text;
}

inline const std::string kHeader = pad72("??? Error using ==> kevro.m");
inline const std::string kEmptyLine = " ";

// The console of a report that shows the header, an empty line and `lines`.
inline std::vector<std::string> reportLines(std::vector<std::string> lines = {}) {
  std::vector<std::string> all{kHeader, kEmptyLine};
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

class GatewayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mexhost::reset();
    mex::writeArgList("kevro", kArgumentNames);
  }
  void TearDown() override { mexhost::reset(); }
};

// Intake tables of a list of arguments, as the gateway's intake fills them.
struct Intake {
  std::vector<const Array*> handles;
  std::vector<Integer> RR, IR, X, Y, DR;

  explicit Intake(std::vector<const Array*> arrays)
      : handles(std::move(arrays)),
        RR(handles.size()),
        IR(handles.size()),
        X(handles.size()),
        Y(handles.size()),
        DR(handles.size()) {}

  Integer N() const { return static_cast<Integer>(handles.size()); }

  // Runs the intake of all arrays in one simulated call.
  mexhost::CallOutcome run(Integer iflag = 0) {
    return mexhost::runCall([&] {
      mex::zarg0(kFname, iflag, handles.data(), RR.data(), IR.data(), X.data(), Y.data(), DR.data(), N());
    });
  }
};

}  // namespace kevrog::mextest
