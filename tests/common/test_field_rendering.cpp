// Single fields against gfortran's renderings of the same edit descriptors and values.
#include <gtest/gtest.h>

#include <string>

#include "common/output.h"
#include "tests/common/reference_cases.h"

namespace kevrog {
namespace {

// The one value goes through a complete write with the descriptor as the whole format, so "I5" is
// rendered as "(I5)" and the result loses its line end. EXPECT is needed here because the fatal
// ASSERT form cannot be used in a function that returns a value. With an empty result the length
// wraps round and substr still returns an empty text, so the caller's comparison fails without a
// crash.
std::string field(const std::string& descriptor, const FormatValue& value) {
  const std::string records = RecordFormat("(" + descriptor + ")").render({value});
  EXPECT_FALSE(records.empty());
  return records.substr(0, records.size() - 1);  // without the line end
}

TEST(FieldRendering, RealFieldsMatchGfortran) {
  for (const reference::RealFieldCase& c : reference::kRealFieldCases) {
    EXPECT_EQ(field(c.format, c.value), c.expected) << c.format << " of " << c.value;
  }
}

TEST(FieldRendering, IntegerFieldsMatchGfortran) {
  for (const reference::IntegerFieldCase& c : reference::kIntegerFieldCases) {
    EXPECT_EQ(field(c.format, c.value), c.expected) << c.format << " of " << c.value;
  }
}

TEST(FieldRendering, RealFieldsKeepTheirWidth) {
  // Whatever the value, a field takes exactly its columns, so that the report's columns line up.
  const Real values[] = {0.0,
                         -0.0,
                         1.0,
                         -1.0,
                         0.5,
                         1e-320,
                         1e308,
                         -1e-5,
                         123456.789,
                         9.999999999e99,
                         reference::kInfinity,
                         -reference::kInfinity,
                         reference::kNaN};
  const char* descriptors[] = {"D16.8",  "D13.6", "D12.4", "D8.2",  "D1.1", "G16.8",
                               "G20.12", "G16.2", "G5.1",  "E10.3", "F9.3", "F1.0"};
  for (const char* descriptor : descriptors) {
    const std::string format = descriptor;
    // The digits between the letter and the point are the width: in "D16.8" the point is at
    // position 3, so two characters from position 1 give 16.
    const std::size_t width = std::stoul(format.substr(1, format.find('.') - 1));
    for (Real value : values) {
      EXPECT_EQ(field(format, value).size(), width) << descriptor << " of " << value;
    }
  }
}

// Only the lowest bit decides: 2 ends in a 0 bit and gives F, while -3 ends in a 1 bit in two's
// complement and gives T.
TEST(FieldRendering, LogicalFieldsReadTheLowestBit) {
  EXPECT_EQ(field("L5", FormatValue::logical(kTrue)), "    T");
  EXPECT_EQ(field("L5", FormatValue::logical(kFalse)), "    F");
  EXPECT_EQ(field("L1", FormatValue::logical(1)), "T");
  EXPECT_EQ(field("L1", FormatValue::logical(2)), "F");
  EXPECT_EQ(field("L1", FormatValue::logical(-3)), "T");
}

// A width larger than the text pads on the left, and a smaller one keeps the first characters.
// Without a width the blanks of the text itself survive.
TEST(FieldRendering, TextFields) {
  EXPECT_EQ(field("A", "  own length  "), "  own length  ");
  EXPECT_EQ(field("A", ""), "");
  EXPECT_EQ(field("A6", "abc"), "   abc");
  EXPECT_EQ(field("A2", "abc"), "ab");
}

// A value of another kind than the field expects keeps the record's layout.
TEST(FieldRendering, ValuesOfAnotherKind) {
  // An integer is converted for a real field, but a real is not rounded for I5: 2.5 fills the
  // field with asterisks. G follows the kind of the value, and A takes a number at its own length
  // without padding.
  EXPECT_EQ(field("D16.8", Integer{3}), "  0.30000000D+01");
  EXPECT_EQ(field("I5", FormatValue::logical(kTrue)), "   -1");
  EXPECT_EQ(field("G5.1", FormatValue::logical(kTrue)), "    T");
  EXPECT_EQ(field("L3", Integer{1}), "  T");
  EXPECT_EQ(field("I5", 2.5), "*****");
  EXPECT_EQ(field("L2", 2.5), "**");
  EXPECT_EQ(field("D8.2", "text"), "********");
  EXPECT_EQ(field("D8.2", FormatValue::logical(kTrue)), "********");
  EXPECT_EQ(field("A", Integer{-12}), "-12");
  EXPECT_EQ(field("A", 0.25), "0.25");
}

}  // namespace
}  // namespace kevrog
