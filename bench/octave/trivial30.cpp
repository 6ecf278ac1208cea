// A MEX file that does as little as a MEX function with kevrog's signature can: it takes 30 arguments,
// creates 13 double results of the shapes of the arguments they stand for and copies their data. Timed
// beside kevrog (bench_kevrog.m), it shows what the host itself spends on such a call.
#include <mex.h>

#include <cstring>

namespace {
// The argument (counted from 0) whose shape and data each result takes, as kevrog's results do.
constexpr int kSource[13] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 23, 24, 26, 28};
}  // namespace

extern "C" __attribute__((visibility("default"))) void mexFunction(int nlhs, mxArray* plhs[], int nrhs,
                                                                   const mxArray* prhs[]) {
  if (nrhs != 30) mexErrMsgTxt("trivial30 requires 30 RHS arguments");
  if (nlhs != 13) mexErrMsgTxt("trivial30 requires 13 LHS arguments");
  for (int k = 0; k < 13; ++k) {
    const mxArray* a = prhs[kSource[k]];
    plhs[k] = mxCreateDoubleMatrix(mxGetM(a), mxGetN(a), mxREAL);
    if (mxIsDouble(a) && !mxIsSparse(a))
      std::memcpy(mxGetPr(plhs[k]), mxGetPr(a), mxGetM(a) * mxGetN(a) * sizeof(double));
  }
}
