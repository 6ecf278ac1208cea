// The input converters against arguments of every class, and the result converters into results the
// gateway created: values both ways, the kinds refused, and every message whole.
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "tests/mex/gateway_fixture.h"

namespace kevrog::mextest {
namespace {

using mexhost::ClassId;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The intake of k arguments: k - 1 scalars, then the array under test, so that messages name it as
// argument k.
Intake argumentAt(Integer k, Array* array) {
  // The arrays belong to the host and last until mexhost::reset(), so the returned Intake stays
  // usable only until then. Tests that loop over cases therefore reset first and build the intake
  // afterwards.
  std::vector<const Array*> arrays;
  // Arguments count from 1, so this adds k - 1 fillers. For k = 4 the array under test ends up at
  // arrays[3], and its count is read from in.DR[3].
  for (Integer i = 1; i < k; ++i) arrays.push_back(mexhost::makeScalar(1.0));
  arrays.push_back(array);
  Intake in(arrays);
  const auto outcome = in.run();
  EXPECT_FALSE(outcome.raised) << outcome.message;
  return in;
}

// Runs one numeric input converter on argument k into a destination of its element type, prefilled with
// a sentinel, in one simulated call.
template <typename T>
struct Conversion {
  mexhost::CallOutcome outcome;
  // What the converter left behind, after a refusal too. Several converters store elements before
  // they raise, and the tests pin down those partial results.
  std::vector<T> dest;
  // Compared byte by byte with the prefilled state, so it is true only if the destination's bytes
  // are exactly as they were before the call.
  bool untouched = true;
};

// The element type T must be named by the caller because it cannot be deduced from the arguments.
// The converter may be a function of any signature that accepts the eight arguments passed below.
template <typename T, typename Convert>
Conversion<T> convert(Convert converter, const Intake& in, Integer k, Integer iflag = 0) {
  // At least one element is allocated even when the count is 0. An empty argument still gets a
  // real destination that way, and a stray write to its first element shows up in untouched.
  const std::size_t n = static_cast<std::size_t>(std::max<Integer>(in.DR[k - 1], 1));
  Conversion<T> c;
  c.dest.resize(n);
  std::memset(static_cast<void*>(c.dest.data()), 0x5a, n * sizeof(T));
  // The copy has to be taken after the fill and before the call, as it is the reference for the
  // comparison at the end.
  const std::vector<T> before = c.dest;
  std::vector<Real> scratch(n);
  c.outcome = mexhost::runCall([&] {
    // The call runs inside runCall because a refusal unwinds as a HostError, which must be caught
    // for dest to be examined afterwards.
    converter(kFname, iflag, k, c.dest.data(), in.DR.data(), in.RR.data(), in.IR.data(), scratch.data());
  });
  // A comparison with == would not do here, since a floating-point pattern may compare equal to
  // different bytes or unequal to itself.
  c.untouched = std::memcmp(before.data(), c.dest.data(), n * sizeof(T)) == 0;
  return c;
}

// zoutd has no scratch: DEST serves as its own.
void zoutdWithScratch(std::string_view fname, Integer iflag, Integer k, Real* DEST, const Integer* DR,
                      const Integer* RR, const Integer* IR, Real*) {
  // The unnamed last parameter swallows the scratch pointer, which gives zoutd the same
  // eight-argument shape as the other converters so that convert can drive it.
  mex::zoutd(fname, iflag, k, DEST, DR, RR, IR);
}

// Builds the expected text from the gateway's own naming routine: place_blame fills a 15-character
// field and sets L to the part in use. The suffix has to bring the closing parenthesis with it.
std::string converterMessage(Integer k, const std::string& suffix) {
  std::string name(15, ' ');
  Integer L = 0;
  mex::place_blame(k, name.data(), 15, L, kFname);
  return pad72("RHS argument (" + name.substr(0, static_cast<std::size_t>(L)) + suffix);
}

// Checks the origin, the whole padded message and the console. The console must match exactly, so
// a test that has already caused a report has to call clearConsole or reset before the next one.
void expectReport(const mexhost::CallOutcome& outcome, const std::string& message) {
  EXPECT_TRUE(outcome.gatewayError());
  EXPECT_EQ(outcome.message, message);
  EXPECT_EQ(mexhost::console(), reportLines());
}

class ConverterTest : public GatewayTest {};

// The stored values show that conversion goes on past a bad element and the error comes last: [1;
// 2.5; 3] leaves 1, 2, 3. Fractions are cut toward zero, so 2.5 gives 2 and -0.5 gives 0, while
// NaN, infinities and values out of range give 0. With a nonzero imaginary part the real part is
// still stored.
TEST_F(ConverterTest, IntegerConverterStoresWholeNumbersAndRejectsEveryOtherValue) {
  // This is one more than the largest Integer, and it is exact as a double. The range is therefore
  // lopsided: -2^63 is accepted as the smallest Integer, and +2^63 is refused.
  const double two63 = std::ldexp(1.0, 63);
  const struct {
    const char* what;
    // A function rather than an array, because reset() at the start of each round destroys every
    // array, including any made while the table was built.
    std::function<Array*()> make;
    bool accepted;
    std::vector<Integer> stored;  // DEST afterwards, also after a failure
  } cases[] = {
      {"2.0", [] { return mexhost::makeScalar(2.0); }, true, {2}},
      {"-0.0", [] { return mexhost::makeScalar(-0.0); }, true, {0}},
      {"-7", [] { return mexhost::makeScalar(-7.0); }, true, {-7}},
      {"2^53 + 2", [] { return mexhost::makeScalar(9007199254740994.0); }, true, {9007199254740994}},
      {"-2^63", [&] { return mexhost::makeScalar(-two63); }, true, {std::numeric_limits<Integer>::min()}},
      {"complex(3,0)", [] { return mexhost::makeComplex(1, 1, {3}, {0}); }, true, {3}},
      {"column [1;2;3]",
       [] {
         return mexhost::makeColumn({1, 2, 3});
       },
       true,
       {1, 2, 3}},
      {"2.5", [] { return mexhost::makeScalar(2.5); }, false, {2}},
      {"-0.5", [] { return mexhost::makeScalar(-0.5); }, false, {0}},
      {"NaN", [] { return mexhost::makeScalar(kNaN); }, false, {0}},
      {"Inf", [] { return mexhost::makeScalar(kInf); }, false, {0}},
      {"-Inf", [] { return mexhost::makeScalar(-kInf); }, false, {0}},
      {"1e19", [] { return mexhost::makeScalar(1e19); }, false, {0}},
      {"2^63", [&] { return mexhost::makeScalar(two63); }, false, {0}},
      {"-1e19", [] { return mexhost::makeScalar(-1e19); }, false, {0}},
      {"complex(3,1)", [] { return mexhost::makeComplex(1, 1, {3}, {1}); }, false, {3}},
      {"complex(3,NaN)", [] { return mexhost::makeComplex(1, 1, {3}, {kNaN}); }, false, {3}},
      {"one fraction among three",
       [] {
         return mexhost::makeColumn({1, 2.5, 3});
       },
       false,
       {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mexhost::reset();
    // The names must be written after the reset and before the conversion, as the expected message
    // calls argument 4 by its name, nint.
    mex::writeArgList("kevro", kArgumentNames);
    const Intake in = argumentAt(4, c.make());
    const auto result = convert<Integer>(mex::zouti, in, 4);
    EXPECT_EQ(result.dest, c.stored);
    if (c.accepted) {
      EXPECT_FALSE(result.outcome.raised) << result.outcome.message;
      // Acceptance also means silence: no report line may be displayed for a valid value.
      EXPECT_TRUE(mexhost::console().empty());
    } else {
      expectReport(result.outcome, pad72("RHS argument (nint) must be INTEGER"));
    }
  }
}

TEST_F(ConverterTest, LogicalConverterTakesZeroAndOneOnly) {
  const struct {
    const char* what;
    std::function<Array*()> make;
    bool accepted;
    // The values left after a refusal fit a test of the truncated number against 1: 1.5 becomes 1
    // and is stored as true, while 2, 0.5 and -1 are stored as false. As with integers, the
    // remaining elements are still converted.
    std::vector<Logical> stored;
  } cases[] = {
      {"1", [] { return mexhost::makeScalar(1.0); }, true, {kTrue}},
      {"0", [] { return mexhost::makeScalar(0.0); }, true, {kFalse}},
      {"-0.0", [] { return mexhost::makeScalar(-0.0); }, true, {kFalse}},
      {"complex(1,0)", [] { return mexhost::makeComplex(1, 1, {1}, {0}); }, true, {kTrue}},
      {"[1 0 1]",
       [] {
         return mexhost::makeRow({1, 0, 1});
       },
       true,
       {kTrue, kFalse, kTrue}},
      {"2", [] { return mexhost::makeScalar(2.0); }, false, {kFalse}},
      {"0.5", [] { return mexhost::makeScalar(0.5); }, false, {kFalse}},
      {"1.5", [] { return mexhost::makeScalar(1.5); }, false, {kTrue}},
      {"-1", [] { return mexhost::makeScalar(-1.0); }, false, {kFalse}},
      {"NaN", [] { return mexhost::makeScalar(kNaN); }, false, {kFalse}},
      {"Inf", [] { return mexhost::makeScalar(kInf); }, false, {kFalse}},
      {"complex(1,1)", [] { return mexhost::makeComplex(1, 1, {1}, {1}); }, false, {kTrue}},
      {"[1 0 2 1.5]",
       [] {
         return mexhost::makeRow({1, 0, 2, 1.5});
       },
       false,
       {kTrue, kFalse, kFalse, kTrue}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mexhost::reset();
    mex::writeArgList("kevro", kArgumentNames);
    const Intake in = argumentAt(20, c.make());
    const auto result = convert<Logical>(mex::zoutl, in, 20);
    EXPECT_EQ(result.dest, c.stored);
    if (c.accepted) {
      EXPECT_FALSE(result.outcome.raised) << result.outcome.message;
    } else {
      expectReport(result.outcome, pad72("RHS argument (resopt) must be LOGICAL"));
    }
  }
}

TEST_F(ConverterTest, RealConverterCopiesEveryDoubleAndRefusesImaginaryParts) {
  // The list holds the values that arithmetic or a careless copy would alter: NaN, a negative zero
  // and a subnormal (DBL_MIN / 4), besides infinities and a large magnitude.
  const double values[] = {kNaN, kInf, -kInf, -0.0, 1.5, DBL_MIN / 4, -1e308};
  Intake in = argumentAt(6, mexhost::makeColumn({std::begin(values), std::end(values)}));
  auto result = convert<Real>(zoutdWithScratch, in, 6);
  EXPECT_FALSE(result.outcome.raised);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    // Bytes are compared because NaN never equals itself and -0.0 equals 0.0, so EXPECT_EQ would
    // fail on the first and miss a lost sign on the second.
    EXPECT_EQ(std::memcmp(&result.dest[i], &values[i], sizeof(Real)), 0) << i;
  }

  in = argumentAt(6, mexhost::makeComplex(2, 1, {1, 2}, {0, 0}));
  // A complex array is acceptable as long as its imaginary parts are all zero; the class of
  // storage alone is no reason to refuse it.
  result = convert<Real>(zoutdWithScratch, in, 6);
  EXPECT_FALSE(result.outcome.raised);
  EXPECT_EQ(result.dest, (std::vector<Real>{1, 2}));

  in = argumentAt(6, mexhost::makeComplex(2, 1, {1, 2}, {0, 5}));
  // One nonzero imaginary part among the elements is enough for a refusal. The destination has
  // then been overwritten, unlike that of zoutr, which tests the imaginary parts in its separate
  // scratch.
  result = convert<Real>(zoutdWithScratch, in, 6);
  expectReport(result.outcome, pad72("RHS argument (x) must be REAL"));
  EXPECT_EQ(result.dest, (std::vector<Real>{0, 5}));  // the imaginary parts, copied for the test
}

TEST_F(ConverterTest, SingleConverterRoundsToNearestSingle) {
  const double flt = FLT_MAX;
  // FLT_MAX is 2^128 - 2^104, so adding 2^103 lands exactly on the midpoint. The tie goes to the
  // even neighbour, which is 2^128 and overflows to infinity, while the next double below the
  // midpoint still rounds to FLT_MAX.
  const double topMidpoint = flt + std::ldexp(1.0, 103);  // halfway between FLT_MAX and 2^128
  const struct {
    double value;
    float single;
  } cases[] = {
      {0.1, 0.1f},
      {1.0 + std::ldexp(1.0, -24), 1.0f},                              // a tie rounds to even
      {1.0 + 3 * std::ldexp(1.0, -24), 1.0f + std::ldexp(1.0f, -22)},  // a tie rounds to even
      {flt, FLT_MAX},
      {std::nextafter(topMidpoint, 0.0), FLT_MAX},
      {topMidpoint, std::numeric_limits<float>::infinity()},
      {1e300, std::numeric_limits<float>::infinity()},
      {-1e300, -std::numeric_limits<float>::infinity()},
      {1e-50, 0.0f},
  };
  // All values travel as one column, so element i of the result belongs to cases[i].
  std::vector<double> column;
  for (const auto& c : cases) column.push_back(c.value);
  Intake in = argumentAt(15, mexhost::makeColumn(column));
  const auto result = convert<float>(mex::zoutr, in, 15);
  // Stops here on an error, since the comparisons below would otherwise only report leftover fill
  // bytes.
  ASSERT_FALSE(result.outcome.raised) << result.outcome.message;
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(result.dest[i], cases[i].single) << i;

  in = argumentAt(15, mexhost::makeScalar(kNaN));
  // NaN has a call of its own because the equality check used for the table could never succeed on
  // it.
  EXPECT_TRUE(std::isnan(convert<float>(mex::zoutr, in, 15).dest[0]));

  // The imaginary parts are refused before any real part is read.
  in = argumentAt(15, mexhost::makeComplex(1, 1, {1}, {1}));
  const auto refused = convert<float>(mex::zoutr, in, 15);
  expectReport(refused.outcome, pad72("RHS argument (acc) must be REAL"));
  EXPECT_TRUE(refused.untouched);
}

TEST_F(ConverterTest, ComplexConvertersTakeBothPartsOrZeroImaginaryParts) {
  Intake in = argumentAt(11, mexhost::makeComplex(1, 2, {1.5, 0.1}, {-2, 1e300}));
  const auto z = convert<std::complex<Real>>(mex::zoutz, in, 11);
  EXPECT_FALSE(z.outcome.raised);
  EXPECT_EQ(z.dest, (std::vector<std::complex<Real>>{{1.5, -2}, {0.1, 1e300}}));
  // The same intake serves both converters, and the narrower one turns the imaginary part 1e300
  // into infinity without raising an error.
  const auto c = convert<std::complex<float>>(mex::zoutc, in, 11);
  EXPECT_FALSE(c.outcome.raised);
  EXPECT_EQ(c.dest, (std::vector<std::complex<float>>{{1.5f, -2.0f},
                                                      {0.1f, std::numeric_limits<float>::infinity()}}));

  in = argumentAt(11, mexhost::makeRow({3, kNaN}));
  // A real argument has no imaginary data, so the converter has to supply zeros. The NaN in the
  // second element checks that the imaginary part is a true 0 and is not contaminated by the real
  // part.
  const auto real = convert<std::complex<Real>>(mex::zoutz, in, 11);
  EXPECT_FALSE(real.outcome.raised);
  EXPECT_EQ(real.dest[0], std::complex<Real>(3, 0));
  EXPECT_TRUE(std::isnan(real.dest[1].real()));
  EXPECT_EQ(real.dest[1].imag(), 0.0);
}

TEST_F(ConverterTest, NumericConvertersRefuseEveryOtherClassWithoutReadingIt) {
  const struct {
    const char* name;
    const char* suffix;
    // Each converter yields a Conversion of a different element type. Wrapping the calls so that
    // only the untouched flag comes back lets one table hold them all.
    std::function<bool(const Intake&, Integer, Integer)> untouched;
  } converters[] = {
      {"zouti", ") must be INTEGER",
       [](const Intake& in, Integer k, Integer iflag) {
         return convert<Integer>(mex::zouti, in, k, iflag).untouched;
       }},
      {"zoutr", ") must be REAL",
       [](const Intake& in, Integer k, Integer iflag) {
         return convert<float>(mex::zoutr, in, k, iflag).untouched;
       }},
      {"zoutd", ") must be REAL",
       [](const Intake& in, Integer k, Integer iflag) {
         return convert<Real>(zoutdWithScratch, in, k, iflag).untouched;
       }},
      {"zoutc", ") must be COMPLEX",
       [](const Intake& in, Integer k, Integer iflag) {
         return convert<std::complex<float>>(mex::zoutc, in, k, iflag).untouched;
       }},
      {"zoutz", ") must be COMPLEX",
       [](const Intake& in, Integer k, Integer iflag) {
         return convert<std::complex<Real>>(mex::zoutz, in, k, iflag).untouched;
       }},
      {"zoutl", ") must be LOGICAL",
       [](const Intake& in, Integer k, Integer iflag) {
         return convert<Logical>(mex::zoutl, in, k, iflag).untouched;
       }},
  };
  const struct {
    const char* what;
    std::function<Array*()> make;
  } refused[] = {
      {"char", [] { return mexhost::makeText("3"); }},
      {"empty char", [] { return mexhost::makeText(""); }},
      {"logical", [] { return mexhost::makeNumeric(ClassId::logical, 1, 1, {1}); }},
      {"single", [] { return mexhost::makeNumeric(ClassId::single, 1, 1, {3}); }},
      {"int8", [] { return mexhost::makeNumeric(ClassId::int8, 1, 1, {3}); }},
      {"uint8", [] { return mexhost::makeNumeric(ClassId::uint8, 1, 1, {3}); }},
      {"int16", [] { return mexhost::makeNumeric(ClassId::int16, 1, 1, {3}); }},
      {"uint16", [] { return mexhost::makeNumeric(ClassId::uint16, 1, 1, {3}); }},
      {"int32", [] { return mexhost::makeNumeric(ClassId::int32, 1, 1, {3}); }},
      {"uint32", [] { return mexhost::makeNumeric(ClassId::uint32, 1, 1, {3}); }},
      {"int64", [] { return mexhost::makeNumeric(ClassId::int64, 1, 1, {3}); }},
      {"uint64", [] { return mexhost::makeNumeric(ClassId::uint64, 1, 1, {3}); }},
      {"sparse", [] { return mexhost::makeSparse(1, 1, {3}); }},
      {"cell", [] { return mexhost::makeCell(1, 1); }},
      {"struct", [] { return mexhost::makeStruct(1, 1); }},
  };
  for (const auto& converter : converters) {
    for (const auto& array : refused) {
      SCOPED_TRACE(std::string(converter.name) + " " + array.what);
      mexhost::reset();
      mex::writeArgList("kevro", kArgumentNames);
      const Intake in = argumentAt(7, array.make());
      mexhost::clearConsole();
      // The count is taken after the intake, so that only requests made by the converter itself
      // can change it.
      const std::size_t dataRequests = mexhost::requestCount("mxGetPr");
      // A refused class must leave the destination alone even when it has no elements: the empty
      // text is reported like the others, so the class is judged before the count can end the work
      // early.
      EXPECT_TRUE(converter.untouched(in, 7, 0));
      // An unchanged count shows that the converter never asked the host for the data address of
      // the refused array.
      EXPECT_EQ(mexhost::requestCount("mxGetPr"), dataRequests);
      EXPECT_EQ(mexhost::console(), reportLines());
    }
    // Numbered when the arrays are results.
    const Intake in = argumentAt(3, mexhost::makeText("x"));
    // The last round of the inner loop left its report on the console, which would make the exact
    // comparison below fail.
    mexhost::clearConsole();
    EXPECT_TRUE(converter.untouched(in, 3, 1));
    EXPECT_EQ(mexhost::console(), reportLines());
  }
}

TEST_F(ConverterTest, MessagesOfEveryNumericConverter) {
  const Intake text = argumentAt(3, mexhost::makeText("x"));
  const Intake f = argumentAt(7, mexhost::makeText("x"));
  // The conversions run while this table is built, so six reports pile up on the console. That is
  // why the loop compares the outcomes only and does not use expectReport. An iflag of 1 or 2
  // gives the numbered LHS form, and 0 gives the name.
  const std::pair<mexhost::CallOutcome, std::string> cases[] = {
      {convert<Integer>(mex::zouti, text, 3, 1).outcome, "LHS argument (3) must be INTEGER"},
      {convert<float>(mex::zoutr, text, 3, 1).outcome, "LHS argument (3) must be REAL"},
      {convert<Real>(zoutdWithScratch, f, 7).outcome, "RHS argument (f) must be REAL"},
      {convert<std::complex<float>>(mex::zoutc, f, 7).outcome, "RHS argument (f) must be COMPLEX"},
      {convert<std::complex<Real>>(mex::zoutz, text, 3, 2).outcome, "LHS argument (3) must be COMPLEX"},
      {convert<Logical>(mex::zoutl, f, 7).outcome, "RHS argument (f) must be LOGICAL"},
  };
  for (const auto& [outcome, message] : cases) {
    EXPECT_TRUE(outcome.gatewayError());
    EXPECT_EQ(outcome.message, pad72(message));
  }
  // Blanks in front of a name in the argument list are kept: eight blanks and the six letters of
  // maxpen make 14 characters, which still fit the 15-character field.
  EXPECT_EQ(converterMessage(18, ") must be INTEGER"),
            pad72("RHS argument (        maxpen) must be INTEGER"));
}

TEST_F(ConverterTest, DataWithoutAnAddressIsRefusedAndNoElementsAreAccepted) {
  // This intake is never run. Its tables are filled by hand to get a state with one element but a
  // zero address.
  Intake in({mexhost::makeScalar(1)});
  in.DR = {1};
  in.RR = {0};
  in.IR = {0};
  // The zero address gives the ordinary type message and no write, instead of an access through a
  // null pointer.
  const auto missing = convert<Integer>(mex::zouti, in, 1);
  expectReport(missing.outcome, pad72("RHS argument (m) must be INTEGER"));
  EXPECT_TRUE(missing.untouched);

  // With a count of 0 the same zero addresses are harmless and the call is accepted. The
  // destination still has one element to catch a stray write.
  in.DR = {0};
  const auto none = convert<Real>(zoutdWithScratch, in, 1);
  EXPECT_FALSE(none.outcome.raised);
  EXPECT_TRUE(none.untouched);
}

TEST_F(ConverterTest, TextConverters) {
  const std::string longText(2000, 'w');
  const Array* prhs[4] = {mexhost::makeText("hello"), mexhost::makeScalar(1), mexhost::makeText(longText),
                          mexhost::makeCharMatrix(2, 2, "acbd")};

  // The destination is a fixed-length field: the five characters are followed by blanks up to 10,
  // with no terminating null. The shorter field below simply cuts the text, without an error.
  std::string dest(10, '#');
  EXPECT_FALSE(mexhost::runCall([&] { mex::zouts(kFname, 0, 1, dest.data(), 10, prhs); }).raised);
  EXPECT_EQ(dest, "hello     ");
  dest.assign(3, '#');
  mexhost::runCall([&] { mex::zouts(kFname, 0, 1, dest.data(), 3, prhs); });
  EXPECT_EQ(dest, "hel");
  // At most 1024 characters, whatever the host does with a buffer too short for the whole text.
  dest.assign(1500, '#');
  mexhost::runCall([&] { mex::zouts(kFname, 0, 3, dest.data(), 1500, prhs); });
  EXPECT_EQ(dest, std::string(1024, 'w') + std::string(476, ' '));
  // A matrix comes column by column.
  dest.assign(4, '#');
  mexhost::runCall([&] { mex::zouts(kFname, 0, 4, dest.data(), 4, prhs); });
  EXPECT_EQ(dest, "acbd");
  // Not character data: the text is blanked and the error follows.
  dest.assign(4, '#');
  mexhost::clearConsole();
  // A refusal by zouts blanks the destination before the error, whereas zoutx, tested further
  // down, leaves its destination as it was.
  auto outcome = mexhost::runCall([&] { mex::zouts(kFname, 0, 2, dest.data(), 4, prhs); });
  expectReport(outcome, pad72("RHS argument (me) must be STRING"));
  EXPECT_EQ(dest, "    ");

  // The character-array converter writes DR(k) characters and nothing beyond them.
  const Integer DR[4] = {3, 1, 1030, 4};
  // The count for argument 1 is 3 while the buffer has 7 characters, so the four fill characters
  // at the end prove where writing stops.
  dest.assign(7, '#');
  mexhost::runCall([&] { mex::zoutx(kFname, 0, 1, dest.data(), DR, prhs); });
  EXPECT_EQ(dest, "hel####");
  // A count of 7 exceeds the five characters of the text, and the difference is filled with
  // blanks. One entry is enough here because only the count of argument 1 is needed.
  const Integer DRlonger[1] = {7};
  mexhost::runCall([&] { mex::zoutx(kFname, 0, 1, dest.data(), DRlonger, prhs); });
  EXPECT_EQ(dest, "hello  ");
  // The count is 1030 and the text has 2000 characters, so the 1024-character limit applies first
  // and the last six places become blanks.
  dest.assign(1030, '#');
  mexhost::runCall([&] { mex::zoutx(kFname, 0, 3, dest.data(), DR, prhs); });
  EXPECT_EQ(dest, std::string(1024, 'w') + std::string(6, ' '));
  dest.assign(2, '#');
  mexhost::clearConsole();
  outcome = mexhost::runCall([&] { mex::zoutx(kFname, 1, 2, dest.data(), DR, prhs); });
  expectReport(outcome, pad72("LHS argument (2) must be STRING"));
  EXPECT_EQ(dest, "##");

  // The whole-text copy comes from the call's own storage: a copy the host cannot make ends the call
  // with the host's error, never with an exception of the library's own escaping into the host.
  mexhost::setRequestLimit(1000);
  dest.assign(4, '#');
  // The destination takes only 4 characters, yet the copy covers the whole 2000-character text and
  // so exceeds the 1000-byte limit. runCall catches HostError alone, so any other exception type
  // would escape and fail the test.
  outcome = mexhost::runCall([&] { mex::zouts(kFname, 0, 3, dest.data(), 4, prhs); });
  EXPECT_TRUE(outcome.raised);
  EXPECT_EQ(outcome.origin, mexhost::HostError::Origin::host);
  // The unwinding skips any release the converter would do itself, and it is the end of the call
  // that returns the blocks.
  EXPECT_EQ(mexhost::liveBlocks(), 0u);
}

// Results created as the gateway creates them, with their address tables.
struct Results {
  std::vector<Array*> handles;
  // Members are initialized in the order of declaration. The handles, RL and IL take their size
  // from rows before XL moves it away, so XL must stay declared after them.
  std::vector<Integer> RL, IL, XL, YL, FLAG;

  Results(std::vector<Integer> rows, std::vector<Integer> cols, std::vector<Integer> flags)
      : handles(rows.size()),
        RL(rows.size()),
        IL(rows.size()),
        XL(std::move(rows)),
        YL(std::move(cols)),
        FLAG(std::move(flags)) {
    // Fills the handles and the address tables RL and IL, which the result converters write
    // through. It runs last because it needs every table at its full size.
    mex::zarg1(handles.data(), RL.data(), IL.data(), XL.data(), YL.data(), FLAG.data(),
               static_cast<Integer>(handles.size()));
  }
  // k counts from 1, like the argument numbers given to the converters.
  std::vector<double> real(std::size_t k) const { return mexhost::realValues(handles[k - 1]); }
  std::vector<double> imag(std::size_t k) const { return mexhost::imagValues(handles[k - 1]); }
};

TEST_F(ConverterTest, ResultConvertersWriteTheirElements) {
  Results r({4, 4, 3, 2, 2, 1}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 0});
  // The counts match the rows above except for the last: result 6 has one element but a count of
  // 0, which sets up the check that nothing is written.
  std::vector<Integer> DL{4, 4, 3, 2, 2, 0};
  std::vector<Real> scratch(4);

  // 2^53 + 1 has no double of its own and rounds to 2^53. Likewise the largest Integer, 2^63 - 1,
  // comes out as 2^63, so large integers do not survive the trip exactly.
  const Integer big = (Integer{1} << 53) + 1;
  const Integer ints[4] = {-3, 0, big, std::numeric_limits<Integer>::max()};
  mex::zini(ints, 1, DL.data(), r.RL.data(), scratch.data());
  EXPECT_EQ(r.real(1), (std::vector<double>{-3, 0, std::ldexp(1.0, 53), std::ldexp(1.0, 63)}));

  // The expected 1, 0, 0, 1 shows that values other than the two constants are judged by their
  // lowest bit: 2 is binary 10 and gives 0, 3 is binary 11 and gives 1.
  const Logical logicals[4] = {kTrue, kFalse, 2, 3};
  mex::zinl(logicals, 2, DL.data(), r.RL.data(), scratch.data());
  EXPECT_EQ(r.real(2), (std::vector<double>{1, 0, 0, 1}));

  const Real reals[3] = {-0.0, kInf, 2.5};
  mex::zind(reals, 3, DL.data(), r.RL.data());
  EXPECT_EQ(r.real(3)[1], kInf);
  // Equality cannot tell -0.0 from 0.0, so the sign bit is tested directly.
  EXPECT_TRUE(std::signbit(r.real(3)[0]));
  EXPECT_EQ(r.real(3)[2], 2.5);

  const std::complex<Real> z[2] = {{1, -1}, {0.1, 7}};
  mex::zinz(z, 4, DL.data(), r.RL.data(), r.IL.data(), scratch.data());
  EXPECT_EQ(r.real(4), (std::vector<double>{1, 0.1}));
  EXPECT_EQ(r.imag(4), (std::vector<double>{-1, 7}));
  // A real result takes the real parts only.
  const std::complex<float> c[2] = {{0.1f, 2}, {3, 4}};
  mex::zinc(c, 5, DL.data(), r.RL.data(), r.IL.data(), scratch.data());
  // Widening is exact and keeps the rounding error of the single: the double made from 0.1f
  // differs from the literal 0.1.
  EXPECT_EQ(r.real(5), (std::vector<double>{static_cast<double>(0.1f), 3}));
  EXPECT_TRUE(r.imag(5).empty());
  const float singles[2] = {0.1f, -2.0f};
  // Result 5 is written a second time, and its second element going from 3 to -2 shows that the
  // new values replace the old.
  mex::zinr(singles, 5, DL.data(), r.RL.data(), scratch.data());
  EXPECT_EQ(r.real(5), (std::vector<double>{static_cast<double>(0.1f), -2}));

  // DL(k) = 0 writes nothing.
  platform::mxGetPr(r.handles[5])[0] = 42;
  mex::zind(reals, 6, DL.data(), r.RL.data());
  mex::zini(ints, 6, DL.data(), r.RL.data(), scratch.data());
  mex::zinl(logicals, 6, DL.data(), r.RL.data(), scratch.data());
  EXPECT_EQ(r.real(6), (std::vector<double>{42}));
}

TEST_F(ConverterTest, TextResults) {
  // Into a character result: the whole text, trailing blanks included.
  Array* text = mexhost::makeText(std::string(8, '.'));
  // The converters take data addresses as Integers, so the pointer is converted by hand to the
  // form in which zarg1 fills RL.
  const Integer RL[1] = {static_cast<Integer>(reinterpret_cast<std::uintptr_t>(platform::mxGetPr(text)))};
  // No count is passed, so the length comes from the text itself: four characters are written and
  // the four dots after them stay.
  mex::zins("ab  ", 1, RL);
  EXPECT_EQ(mexhost::textOf(text), "ab  ....");

  // Through the codes and the host's "setstr": the result becomes a character array.
  Results r({1, 1}, {3, 5}, {0, 0});
  const Integer DL[2] = {3, 5};
  std::vector<Real> scratch(5);
  // zinx replaces the entry in the handle table, so the original handle is saved to examine the
  // numeric array afterwards.
  Array* numeric = r.handles[1];
  const auto outcome =
      mexhost::runCall([&] { mex::zinx("h\xe9llo", 2, DL, r.handles.data(), scratch.data()); });
  ASSERT_FALSE(outcome.raised) << outcome.message;
  EXPECT_NE(r.handles[1], numeric);
  EXPECT_EQ(mexhost::classOf(r.handles[1]), ClassId::character);
  EXPECT_EQ(mexhost::textOf(r.handles[1]), "h\xe9llo");
  // The replaced array still exists and holds the character codes that were handed to setstr.
  // Codes are unsigned: the byte e9 must appear as 233, where a plain conversion from a signed
  // char would give -23.
  EXPECT_EQ(mexhost::realValues(numeric), (std::vector<double>{104, 233, 108, 108, 111}));
}

}  // namespace
}  // namespace kevrog::mextest
