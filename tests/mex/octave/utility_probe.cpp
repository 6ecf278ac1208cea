// A MEX file of its own for the utility routines that the gateway does not call, so that they run in
// the real host too: the text converters, the single-precision and complex converters both ways, the
// global-dimension reader, the host-function call and the destruction of arrays.
//
//   r = utility_probe(routine, value)
//
// routine names what to run on value; the result shows what the routines made of it. The probe stands
// in for the gateway's call routine behind the host's binding, and names its second argument "value" in
// messages.
#include <complex>
#include <string>
#include <vector>

#include "mex/gateway.h"
#include "mex/utility.h"

namespace kevrog::mex {

namespace {

using platform::Array;

const std::string kFname = std::string("kevro") + std::string(250, ' ');

struct Intake {
  std::vector<Integer> RR, IR, X, Y, DR;
  explicit Intake(int nrhs, const Array* prhs[]) : RR(nrhs), IR(nrhs), X(nrhs), Y(nrhs), DR(nrhs) {
    zarg0(kFname, 0, prhs, RR.data(), IR.data(), X.data(), Y.data(), DR.data(), nrhs);
  }
  Integer count() const { return DR[1]; }
};

// Creates results 1 to n, each rows by cols, with the given complexity.
struct Results {
  std::vector<Integer> RL, IL, XL, YL, FLAG, DL;
  Results(Array* plhs[], int n, Integer rows, Integer cols, Integer flag)
      : RL(n), IL(n), XL(n, rows), YL(n, cols), FLAG(n, flag), DL(n, rows * cols) {
    zarg1(plhs, RL.data(), IL.data(), XL.data(), YL.data(), FLAG.data(), n);
  }
};

// A text result made through the character codes and the host's "setstr".
void textResult(Array* plhs[], const std::string& text) {
  const Integer n = static_cast<Integer>(text.size());
  Results r(plhs, 1, 1, n, 0);
  std::vector<Real> scratch(text.size() + 1);
  zinx(text, 1, r.DL.data(), plhs, scratch.data());
}

}  // namespace

void zmexfun(int nlhs, Array* plhs[], int nrhs, const Array* prhs[]) {
  writeArgList("kevro", "routine,value");
  ztest(kFname, nlhs, nrhs, 1, 2);
  std::string routine(16, ' ');
  zouts(kFname, 0, 1, routine.data(), 16, prhs);
  routine.erase(routine.find(' '));

  if (routine == "zouts") {
    std::string text(1500, '#');
    zouts(kFname, 0, 2, text.data(), 1500, prhs);
    textResult(plhs, text);
  } else if (routine == "zoutx") {
    const Intake in(nrhs, prhs);
    // Three characters more than the argument holds, to show that only DR of them are written.
    std::string text(static_cast<std::size_t>(in.count()) + 3, '#');
    zoutx(kFname, 0, 2, text.data(), in.DR.data(), prhs);
    textResult(plhs, text);
  } else if (routine == "zidset") {
    std::string name(65, ' ');
    zouts(kFname, 0, 2, name.data(), 65, prhs);
    const Integer dimension = zidset(kFname, name.substr(0, name.find(' ')));
    Results r(plhs, 1, 1, 1, 0);
    Real scratch[1];
    zini(&dimension, 1, r.DL.data(), r.RL.data(), scratch);
  } else if (routine == "zoutz" || routine == "zoutc") {
    // Through the complex converters and back into a complex result.
    const Intake in(nrhs, prhs);
    const std::size_t n = static_cast<std::size_t>(in.count());
    std::vector<Real> scratch(n + 1);
    Results r(plhs, 1, in.X[1], in.Y[1], 1);
    if (routine == "zoutz") {
      std::vector<std::complex<Real>> values(n + 1);
      zoutz(kFname, 0, 2, values.data(), in.DR.data(), in.RR.data(), in.IR.data(), scratch.data());
      zinz(values.data(), 1, r.DL.data(), r.RL.data(), r.IL.data(), scratch.data());
    } else {
      std::vector<std::complex<float>> values(n + 1);
      zoutc(kFname, 0, 2, values.data(), in.DR.data(), in.RR.data(), in.IR.data(), scratch.data());
      zinc(values.data(), 1, r.DL.data(), r.RL.data(), r.IL.data(), scratch.data());
    }
  } else if (routine == "zoutr") {
    const Intake in(nrhs, prhs);
    const std::size_t n = static_cast<std::size_t>(in.count());
    std::vector<Real> scratch(n + 1);
    std::vector<float> values(n + 1);
    zoutr(kFname, 0, 2, values.data(), in.DR.data(), in.RR.data(), in.IR.data(), scratch.data());
    Results r(plhs, 1, in.X[1], in.Y[1], 0);
    zinr(values.data(), 1, r.DL.data(), r.RL.data(), scratch.data());
  } else if (routine == "zmatfcn") {
    // The host function "upper" on the argument; the host owns what it returns.
    Array* arguments[1] = {const_cast<Array*>(prhs[1])};
    zmatfcn(1, plhs, 1, arguments, "upper");
  } else if (routine == "zfree") {
    // Three arrays made and destroyed here, two from the first list and one from the second.
    Array* made[3];
    const Integer rows[3] = {2, 3, 4}, cols[3] = {1, 1, 1}, flags[3] = {0, 1, 0};
    zstore(made, rows, cols, flags, 3);
    zfree(made, 2, made + 2, 1);
    Results r(plhs, 1, 1, 1, 0);
  } else {
    zmexerr("unknown routine");
  }
}

}  // namespace kevrog::mex
