// Dimensions from host globals, calls of host functions, and destroying arrays.
#include <functional>
#include <limits>

#include "tests/mex/gateway_fixture.h"

namespace kevrog::mextest {
namespace {

class OtherUtilitiesTest : public GatewayTest {};

// The value stays at -99 when the read raises, because the assignment from zidset is then never
// reached.
struct Read {
  mexhost::CallOutcome outcome;
  Integer value = -99;
};

// Reads a dimension inside a simulated call, so that a raise comes back in the outcome along with
// the value.
Read readDimension(std::string_view vname, const std::string& fname = kFname) {
  Read r;
  r.outcome = mexhost::runCall([&] { r.value = mex::zidset(fname, vname); });
  return r;
}

TEST_F(OtherUtilitiesTest, GlobalDimensionIsTruncatedTowardZero) {
  const struct {
    double value;
    Integer dimension;
  } cases[] = {{7.9, 7}, {-2.5, -2}, {0.0, 0}, {12.0, 12}};
  // Truncation drops the fraction on both sides of zero: 7.9 gives 7 and -2.5 gives -2. Zero and
  // negative values are returned like others, so a caller that needs a positive dimension has to
  // check for it.
  for (const auto& c : cases) {
    mexhost::setGlobal("x_dim", mexhost::makeScalar(c.value));
    const Read r = readDimension("x_dim");
    EXPECT_FALSE(r.outcome.raised) << r.outcome.message;
    EXPECT_EQ(r.value, c.dimension) << c.value;
  }
  // The global is declared before it is read, and a successful read prints nothing.
  EXPECT_EQ(mexhost::commands().front(), "global x_dim");
  EXPECT_TRUE(mexhost::console().empty());
  // A name padded to its text's length is declared as given and looked up without the padding.
  mexhost::clearConsole();
  const Read padded = readDimension("x_dim    ");
  // The 12 is the value left by the last case of the loop above. Finding it shows that the padded
  // name reaches the same global.
  EXPECT_EQ(padded.value, 12);
  EXPECT_EQ(mexhost::commands().front(), "global x_dim    ");
}

// A dimension is read from a global of any numeric class, full or sparse.
TEST_F(OtherUtilitiesTest, GlobalDimensionOfEveryNumericClass) {
  const struct {
    const char* what;
    // Each case holds a function instead of an array, so that the array is made after the reset of
    // its own case and not before the loop starts.
    std::function<Array*()> make;
  } cases[] = {
      {"single", [] { return mexhost::makeNumeric(mexhost::ClassId::single, 1, 1, {7.9}); }},
      {"int8", [] { return mexhost::makeNumeric(mexhost::ClassId::int8, 1, 1, {7}); }},
      {"uint8", [] { return mexhost::makeNumeric(mexhost::ClassId::uint8, 1, 1, {7}); }},
      {"int32", [] { return mexhost::makeNumeric(mexhost::ClassId::int32, 1, 1, {7}); }},
      {"uint64, a row",
       [] {
         // The row has three elements and the first one, 7, is the dimension. Likewise the complex
         // case uses its real part and ignores the 2.
         return mexhost::makeNumeric(mexhost::ClassId::uint64, 1, 3, {7, 8, 9});
       }},
      {"sparse double", [] { return mexhost::makeSparse(1, 1, {7}); }},
      {"complex double", [] { return mexhost::makeComplex(1, 1, {7}, {2}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mexhost::reset();
    mexhost::setGlobal("x_dim", c.make());
    const Read r = readDimension("x_dim");
    EXPECT_FALSE(r.outcome.raised) << r.outcome.message;
    EXPECT_EQ(r.value, 7);
  }
}

TEST_F(OtherUtilitiesTest, UnsetGlobalRaisesAfterItsLines) {
  // Builds the five console lines that come before the error. The array name and the full global
  // name are passed separately because the first is not always contained in the second as a
  // nonempty part.
  const auto lines = [](const std::string& array, const std::string& vname) {
    return std::vector<std::string>{
        pad72("??? Error using ==> " + kFname),
        " ",
        pad72("Undefined dimension for assumed size array \"" + array + "\""),
        pad72("  i.e. MATLAB global \"" + vname + "\" has not been set."),
        " ",
    };
  };
  const std::string message = pad72("see \"hxb_errors\" for further information.");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN, 1e19 and a cell are treated like a global that was never set, although zgetsca gives 0
  // for them. A result of 0 from zidset therefore means that the global really truncates to zero.
  // The array's name is the text before the first underscore: "big_x_dim" gives "big", while "dim"
  // and "_dim" give an empty name.
  const struct {
    const char* what;
    std::function<void()> prepare;
    std::string vname;
    std::string array;
  } cases[] = {
      {"missing", [] {}, "x_dim", "x"},
      {"zero rows", [] { mexhost::setGlobal("x_dim", mexhost::makeDouble(0, 3)); }, "x_dim", "x"},
      {"declared only", [] { platform::mexEvalString("global x_dim"); }, "x_dim", "x"},
      {"no underscore", [] {}, "dim", ""},
      {"leading underscore", [] {}, "_dim", ""},
      {"two underscores", [] {}, "big_x_dim", "big"},
      {"not a number", [nan] { mexhost::setGlobal("x_dim", mexhost::makeScalar(nan)); }, "x_dim", "x"},
      {"beyond the Integer range", [] { mexhost::setGlobal("x_dim", mexhost::makeScalar(1e19)); }, "x_dim",
       "x"},
      {"a cell", [] { mexhost::setGlobal("x_dim", mexhost::makeCell(1, 1)); }, "x_dim", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mexhost::reset();
    c.prepare();
    // The console is cleared after the preparation, so that the comparison covers the lines of the
    // read alone.
    mexhost::clearConsole();
    const Read r = readDimension(c.vname);
    EXPECT_TRUE(r.outcome.gatewayError()) << r.outcome.message;
    // The raised message is the same in each case; the array and the global are named on the
    // console alone.
    EXPECT_EQ(r.outcome.message, message);
    EXPECT_EQ(mexhost::console(), lines(c.array, c.vname));
  }
  // The header names the gateway as passed, up to the buffer, without ".m".
  const Read shortName = readDimension("x_dim", "kevro");
  EXPECT_TRUE(shortName.outcome.gatewayError());
  // The fixed text takes 20 characters, which leaves 8 for "kevro" and the three blanks that show
  // the padding.
  EXPECT_EQ(mexhost::console().front().substr(0, 28), "??? Error using ==> kevro   ");
}

TEST_F(OtherUtilitiesTest, HostFunctionsAreCalledWithTheirArgumentsAndStatus) {
  std::vector<std::string> seen;
  // The function notes the counts it was given and returns 0, the status that zmatfcn is expected
  // to hand back.
  mexhost::registerFunction("twice", [&](int nlhs, Array* plhs[], int nrhs, Array* prhs[]) {
    seen.push_back(std::to_string(nlhs) + " " + std::to_string(nrhs));
    plhs[0] = mexhost::makeScalar(2 * mexhost::realValues(prhs[0])[0]);
    return 0;
  });
  Array* in = mexhost::makeScalar(21);
  Array* out = nullptr;
  // The view ends after "twice" with no terminator there, so the name has to be taken by its
  // length; read further, it would name a function that was not registered.
  EXPECT_EQ(mex::zmatfcn(1, &out, 1, &in, std::string_view("twice and more").substr(0, 5)), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"1 1"}));
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(mexhost::realValues(out), (std::vector<double>{42}));
}

TEST_F(OtherUtilitiesTest, FreeDestroysTheCountedHandlesInOrder) {
  Array* first[2] = {mexhost::makeScalar(1), mexhost::makeScalar(2)};
  Array* second[3] = {mexhost::makeScalar(3), mexhost::makeScalar(4), mexhost::makeScalar(5)};
  // Copies of the handles, so that the comparisons below do not depend on what zfree does to the
  // arrays passed to it.
  Array* const keptFirst[2] = {first[0], first[1]};
  Array* const keptSecond[3] = {second[0], second[1], second[2]};

  // A count of 0 leaves the first list alone, and a count of 2 stops before the third handle of
  // the second. The entries themselves are not cleared, so second[0] still holds a handle to a
  // destroyed array.
  mex::zfree(first, 0, second, 2);
  EXPECT_EQ(mexhost::destroyed(), (std::vector<const Array*>{keptSecond[0], keptSecond[1]}));
  EXPECT_TRUE(mexhost::exists(first[0]));
  EXPECT_TRUE(mexhost::exists(second[2]));
  EXPECT_EQ(second[0], keptSecond[0]);

  // Negative counts act like 0: the log of destroyed arrays stays at two entries.
  mex::zfree(first, -1, second + 2, -3);
  EXPECT_EQ(mexhost::destroyed().size(), 2u);

  // The offset passes the one handle not yet destroyed, since the first two are already gone. The
  // log keeps growing across calls, and its order shows that the first list is finished before the
  // second begins.
  mex::zfree(first, 2, second + 2, 1);
  EXPECT_EQ(mexhost::destroyed(), (std::vector<const Array*>{keptSecond[0], keptSecond[1], keptFirst[0],
                                                             keptFirst[1], keptSecond[2]}));
}

}  // namespace
}  // namespace kevrog::mextest
