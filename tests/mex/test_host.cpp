// The test host behaves as the real host was observed to, where the gateway depends on it.
#include <cmath>

#include "tests/mex/gateway_fixture.h"

namespace kevrog::mextest {
namespace {

using mexhost::HostError;

class HostTest : public GatewayTest {};

// Each array goes through three requests. In this table the scalar request raises for the empty
// double, the cell and the structure, and the imaginary request for the cell and the structure.
TEST_F(HostTest, ScalarAndImaginaryDataRaiseOutsideNumericArrays) {
  struct Case {
    const char* what;
    Array* array;
    bool scalarRaises;
    bool imagRaises;
  };
  const Case cases[] = {
      {"empty double", mexhost::makeEmpty(), true, false},
      {"cell", mexhost::makeCell(1, 1), true, true},
      {"struct", mexhost::makeStruct(1, 1), true, true},
      {"char", mexhost::makeText("a"), false, false},
      {"single", mexhost::makeNumeric(mexhost::ClassId::single, 1, 1, {2.5}), false, false},
      {"int8", mexhost::makeNumeric(mexhost::ClassId::int8, 1, 1, {-3}), false, false},
      {"double", mexhost::makeScalar(4.0), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // runCall turns a raise into an outcome, so one failing request does not end the loop.
    const auto scalar = mexhost::runCall([&] { platform::mxGetScalar(c.array); });
    EXPECT_EQ(scalar.raised, c.scalarRaises);
    if (scalar.raised) {
      EXPECT_EQ(scalar.origin, HostError::Origin::host);
    }
    const auto imag = mexhost::runCall([&] { platform::mxGetPi(c.array); });
    EXPECT_EQ(imag.raised, c.imagRaises);
    // The real data address is expected to be non-null even for the empty array, the cell and the
    // structure, so it cannot be used to tell the classes apart.
    EXPECT_NE(platform::mxGetPr(c.array), nullptr);
  }
}

TEST_F(HostTest, StringsNeedRoomForTheTerminator) {
  const Array* text = mexhost::makeText("abc");
  char buffer[8] = "xxxxxxx";
  // "abc" takes four bytes with its terminator. Room for 3 gives status 1 and leaves the buffer
  // untouched; room for 4 gives 0.
  EXPECT_EQ(platform::mxGetString(text, buffer, 3), 1);
  EXPECT_STREQ(buffer, "xxxxxxx");
  EXPECT_EQ(platform::mxGetString(text, buffer, 4), 0);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(platform::mxGetString(mexhost::makeScalar(1.0), buffer, 8), 1);
}

TEST_F(HostTest, CallAllocatorIsZeroFilledAndReleasedAfterReturnAndAfterError) {
  const auto normal = mexhost::runCall([] {
    auto* cells = static_cast<double*>(platform::mxCalloc(4, 8));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cells[i], 0.0);
    // The block is counted inside the call because it is gone once runCall returns.
    EXPECT_EQ(mexhost::liveBlocks(), 1u);
  });
  EXPECT_FALSE(normal.raised);
  EXPECT_EQ(mexhost::liveBlocks(), 0u);

  const auto failed = mexhost::runCall([] {
    platform::mxCalloc(2, 8);
    platform::mexErrMsgTxt("stop  ");
  });
  EXPECT_TRUE(failed.gatewayError());
  EXPECT_EQ(failed.message, "stop  ");
  EXPECT_EQ(mexhost::liveBlocks(), 0u);

  mexhost::setRequestLimit(1024);
  // 2^62 cells of 8 bytes are 2^65 bytes, which wraps to 0 in 64 bits, so a limit compared with
  // the plain product would let the request through.
  const auto huge = mexhost::runCall([] { platform::mxCalloc(std::size_t{1} << 62, 8); });
  EXPECT_TRUE(huge.raised);
  EXPECT_EQ(huge.origin, HostError::Origin::host);
}

TEST_F(HostTest, ConsoleWorkspaceAndFunctions) {
  // A doubled quote inside the quoted text stands for one quote, so the console receives it's.
  EXPECT_EQ(platform::mexEvalString("disp 'it''s'"), 0);
  EXPECT_EQ(platform::mexEvalString("disp ' '"), 0);
  EXPECT_EQ(platform::mexEvalString("not a statement"), 1);
  EXPECT_EQ(mexhost::console(), (std::vector<std::string>{"it's", " "}));

  // The order matters: the name gives null until the global statement declares it, and a 0 by 0
  // array from then on.
  EXPECT_EQ(platform::mexGetVariablePtr("global", "n_dim"), nullptr);
  EXPECT_EQ(platform::mexEvalString("global n_dim"), 0);
  const Array* declared = platform::mexGetVariablePtr("global", "n_dim");
  ASSERT_NE(declared, nullptr);
  EXPECT_EQ(platform::mxGetM(declared), 0u);
  EXPECT_EQ(platform::mxGetN(declared), 0u);

  Array* codes = mexhost::makeRow({104, 105});
  Array* result = nullptr;
  EXPECT_EQ(platform::mexCallMATLAB(1, &result, 1, &codes, "setstr"), 0);
  EXPECT_EQ(mexhost::textOf(result), "hi");
  // An unknown function raises from the host instead of returning a nonzero status, so a caller
  // that tests the status alone does not see it.
  const auto missing = mexhost::runCall([&] { platform::mexCallMATLAB(1, &result, 1, &codes, "nosuch"); });
  EXPECT_TRUE(missing.raised);
  EXPECT_EQ(missing.origin, HostError::Origin::host);
}

}  // namespace
}  // namespace kevrog::mextest
