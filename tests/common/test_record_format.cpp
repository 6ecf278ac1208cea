#include <gtest/gtest.h>

#include "common/output.h"

namespace kevrog {
namespace {

std::string render(const char* format, const FormatValues& values = {}) {
  return RecordFormat(format).render(values);
}

TEST(RecordFormatSmoke, CommonItems) {
  EXPECT_EQ(render("(D16.8)", {1.5}), "  0.15000000D+01\n");
  EXPECT_EQ(render("(D16.8)", {1e100}), "  0.10000000+101\n");
  EXPECT_EQ(render("(D8.2)", {-1.5}), "-.15D+01\n");
  EXPECT_EQ(render("(G16.8)", {0.0}), "   0.0000000    \n");
  EXPECT_EQ(render("(G16.8)", {1e7}), "   10000000.    \n");
  EXPECT_EQ(render("(I5,1X,D13.6,6(2X,D8.2))", {Integer{1}, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0}),
            "    1  0.200000D+01  0.30D+01  0.40D+01  0.50D+01  0.60D+01  0.70D+01\n");
  EXPECT_EQ(render("(/,8X,'text ',I5,' more ',/,(10X,10I5))", {Integer{7}}), "\n        text     7 more \n\n");
  EXPECT_EQ(render("(A,5X)", {"abc"}), "abc\n");
  EXPECT_EQ(renderListDirected({"NODE ", Integer{5}, " ALREADY MARKED"}), " NODE 5 ALREADY MARKED\n");
}

}  // namespace
}  // namespace kevrog
