// Result creation, data addresses, the marker, the call allocator and the single platform calls.
#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/mex/gateway_fixture.h"

namespace kevrog::mextest {
namespace {

// Converts a pointer to the Integer form in which the gateway's tables hold it, so that table
// entries can be compared with what the host returns.
Integer address(const void* p) {
  return static_cast<Integer>(reinterpret_cast<std::uintptr_t>(p));
}

class IntakeRoutinesTest : public GatewayTest {};

TEST_F(IntakeRoutinesTest, ResultsAreCreatedBeforeTheirAddressesAreRecorded) {
  Array* handles[4] = {};
  // Stale entries, one of them the marker, must not survive.
  Integer RL[4] = {mex::kCharacterMarker, 5, 5, 5}, IL[4] = {mex::kCharacterMarker, 5, 5, 5};
  // Read by column, the four requests are 2 by 1, 0 by 0, 1 by 3 and a complex 3 by 3. The second
  // shows that an empty result still gets a handle.
  const Integer XL[4] = {2, 0, 1, 3}, YL[4] = {1, 0, 3, 3}, FLAG[4] = {0, 0, 0, 1};
  const auto outcome = mexhost::runCall([&] { mex::zarg1(handles, RL, IL, XL, YL, FLAG, 4); });
  ASSERT_FALSE(outcome.raised) << outcome.message;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    ASSERT_NE(handles[i], nullptr);
    EXPECT_EQ(mexhost::classOf(handles[i]), mexhost::ClassId::doubleClass);
    EXPECT_EQ(platform::mxGetM(handles[i]), static_cast<std::size_t>(XL[i]));
    EXPECT_EQ(platform::mxGetN(handles[i]), static_cast<std::size_t>(YL[i]));
    EXPECT_EQ(mexhost::isComplex(handles[i]), FLAG[i] != 0);
    EXPECT_EQ(RL[i], address(platform::mxGetPr(handles[i])));
    EXPECT_EQ(IL[i], address(platform::mxGetPi(handles[i])));
  }
  // The fourth result alone was asked for as complex, so it has an imaginary address, while a real
  // result records 0 in place of the stale value.
  EXPECT_NE(IL[3], 0);
  EXPECT_EQ(IL[0], 0);
}

TEST_F(IntakeRoutinesTest, AddressesSkipMarkedEntriesAndCellsAreNeverAskedForImaginaryData) {
  const Array* handles[3] = {mexhost::makeScalar(1), mexhost::makeCell(1, 1), mexhost::makeStruct(1, 1)};
  // The middle entry carries the marker before the call. zpreal has to leave it as it is, and the
  // request count below shows that the host is not asked about that handle at all.
  Integer table[3] = {0, mex::kCharacterMarker, 0};
  mex::zpreal(handles, table, 3);
  EXPECT_EQ(table[0], address(platform::mxGetPr(handles[0])));
  EXPECT_EQ(table[1], mex::kCharacterMarker);
  EXPECT_EQ(mexhost::requestCount("mxGetPr"), 3u);  // two for the table, one for the check above
  // The host raises when asked for the imaginary data of a cell or a structure.
  Integer imag[3] = {7, 7, 7};
  const auto outcome = mexhost::runCall([&] { mex::zpimag(handles, imag, 3); });
  EXPECT_FALSE(outcome.raised) << outcome.message;
  // The 7s must be overwritten. The real scalar has no imaginary data, and the cell and the
  // structure get 0 without the request that would raise.
  EXPECT_EQ(imag[0], 0);
  EXPECT_EQ(imag[1], 0);
  EXPECT_EQ(imag[2], 0);
}

TEST_F(IntakeRoutinesTest, MarkerIsTheOneValue) {
  EXPECT_TRUE(mex::zstrng(-1010));
  // The neighbours on both sides, zero and the value with its sign turned show that the test is
  // for equality, not for a range or a magnitude.
  for (Integer other : {Integer{-1009}, Integer{0}, Integer{1010}, Integer{-1011}})
    EXPECT_FALSE(mex::zstrng(other));
}

TEST_F(IntakeRoutinesTest, AllocatorGivesAtLeastOneZeroCell) {
  const auto outcome = mexhost::runCall([] {
    // A length of 0 or -5 still yields one cell, so the caller has a valid address to pass on. The
    // cells are read inside the call, before the host releases them.
    for (Integer length : {Integer{0}, Integer{-5}, Integer{3}}) {
      const auto* cells = static_cast<const Real*>(mex::zalreal(length));
      for (Integer i = 0; i < std::max<Integer>(length, 1); ++i) EXPECT_EQ(cells[i], 0.0);
    }
  });
  EXPECT_FALSE(outcome.raised);
  // The log of requests outlasts the blocks themselves: it still holds three entries after the
  // call, when no block is live.
  ASSERT_EQ(mexhost::allocations().size(), 3u);
  const std::size_t counts[3] = {1, 1, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mexhost::allocations()[i].count, counts[i]);
    EXPECT_EQ(mexhost::allocations()[i].size, 8u);
  }
  EXPECT_EQ(mexhost::liveBlocks(), 0u);
}

TEST_F(IntakeRoutinesTest, ScalarIsTruncatedOnlyWhereItHasATruncation) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 2^63 is the first double above the Integer range. The double just below it is 2^63 - 1024,
  // which still converts exactly, and -2^63 is itself the smallest Integer. The cases sit on both
  // sides of these limits because converting a double outside the range is undefined in C++.
  const double two63 = std::ldexp(1.0, 63);
  const struct {
    const char* what;
    Array* array;
    Integer value;
  } cases[] = {
      {"2.9", mexhost::makeScalar(2.9), 2},
      {"-2.9", mexhost::makeScalar(-2.9), -2},
      {"0.5", mexhost::makeScalar(0.5), 0},
      {"first of [3 4]", mexhost::makeRow({3, 4}), 3},
      {"complex(3,1)", mexhost::makeComplex(1, 1, {3}, {1}), 3},
      {"largest below 2^63", mexhost::makeScalar(std::nextafter(two63, 0.0)),
       static_cast<Integer>(std::nextafter(two63, 0.0))},
      {"-2^63", mexhost::makeScalar(-two63), std::numeric_limits<Integer>::min()},
      {"2^63", mexhost::makeScalar(two63), 0},
      {"1e19", mexhost::makeScalar(1e19), 0},
      {"-1e19", mexhost::makeScalar(-1e19), 0},
      {"NaN", mexhost::makeScalar(nan), 0},
      {"Inf", mexhost::makeScalar(inf), 0},
      {"-Inf", mexhost::makeScalar(-inf), 0},
      {"[]", mexhost::makeEmpty(), 0},
      {"1 by 0", mexhost::makeDouble(1, 0), 0},
      {"cell", mexhost::makeCell(1, 1), 0},
      {"struct", mexhost::makeStruct(1, 1), 0},
      {"char '7'", mexhost::makeText("7"), 0},
      {"sparse", mexhost::makeSparse(1, 1, {4}), 0},
  };
  for (const auto& c : cases) {
    // No case expects -99, so a result that was never assigned cannot pass for a right one. Arrays
    // that the host would refuse, such as the cell, must give 0 without a raise.
    Integer value = -99;
    const auto outcome = mexhost::runCall([&] { value = mex::zgetsca(c.array); });
    EXPECT_FALSE(outcome.raised) << c.what << ": " << outcome.message;
    EXPECT_EQ(value, c.value) << c.what;
  }
}

TEST_F(IntakeRoutinesTest, StringCopiesUpToTheTextLength) {
  // The filler shows exactly which bytes were written. After "abc" the remaining three are still
  // '#', so neither a terminator nor blank padding is added.
  char text[6] = {'#', '#', '#', '#', '#', '#'};
  EXPECT_EQ(mex::zgetstr(mexhost::makeText("abc"), text, 6), 0);
  EXPECT_EQ(std::string(text, 6), "abc###");
  // Longer than the text: the leading characters, whatever the host does with a short buffer.
  EXPECT_EQ(mex::zgetstr(mexhost::makeText("abcdefghij"), text, 6), 0);
  EXPECT_EQ(std::string(text, 6), "abcdef");
  // The text is longer than the buffer by 976 characters, and the full 1024 are filled with text,
  // the last byte included.
  std::string big(2000, 'q');
  std::string into(1024, '#');
  EXPECT_EQ(mex::zgetstr(mexhost::makeText(big), into.data(), 1024), 0);
  EXPECT_EQ(into, std::string(1024, 'q'));
  // An array that holds no text gives status 1 and leaves the buffer with the contents of the last
  // successful copy.
  EXPECT_EQ(mex::zgetstr(mexhost::makeScalar(1), text, 6), 1);
  EXPECT_EQ(mex::zgetstr(mexhost::makeCell(1, 1), text, 6), 1);
  EXPECT_EQ(std::string(text, 6), "abcdef");
}

TEST_F(IntakeRoutinesTest, SizesAndErrorsPassThrough) {
  Integer rows = 0, cols = 0;
  mex::zgetsiz(mexhost::makeDouble(4, 7), rows, cols);
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(cols, 7);
  // The message keeps its own length: trailing blanks stay, what lies beyond it does not come along.
  const std::string longer = "message   and more";
  // The view covers 10 characters of a longer string with no terminator after them, so zmexerr has
  // to go by the view's length. "message" is 7 characters, and the 3 blanks after it belong to the
  // message.
  const auto outcome = mexhost::runCall([&] { mex::zmexerr(std::string_view(longer).substr(0, 10)); });
  EXPECT_TRUE(outcome.gatewayError());
  EXPECT_EQ(outcome.message, "message   ");
}

}  // namespace
}  // namespace kevrog::mextest
