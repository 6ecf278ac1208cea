// Every line that the library can write, prepared as the library prepares it: a record format that does
// not parse, or a message line that cannot be written, fails here rather than in a user's solve at a
// print level nobody tried. Each folder adds its tables to the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bnb/messages.h"
#include "bnb/report.h"
#include "common/message_table.h"
#include "mex/messages.h"
#include "miqp/vesk_messages.h"
#include "qp/dz_messages.h"
#include "sqp/kevro_messages.h"

namespace kevrog {
namespace {

struct Table {
  const char* name;
  const PreparedLines& lines;
};

std::vector<Table> everyTable() {
  return {
      {"engine messages", bnb::messageTable(bnb::HolvaMessage{}).lines()},
      {"engine report", bnb::reportLines()},
      {"dense QP messages", messageTable(DzMessage{}).lines()},
      {"mixed-integer QP messages", messageTable(VeskMessage{}).lines()},
      {"gateway texts", mex::messageTable(mex::GatewayText{}).lines()},
      {"trust-region SQP messages", messageTable(KevroMessage{}).lines()},
  };
}

TEST(EveryFormat, EveryLineOfEveryTablePrepares) {
  for (const Table& table : everyTable()) {
    EXPECT_GT(table.lines.size(), 0u) << table.name;
    for (const std::string& problem : table.lines.problems()) ADD_FAILURE() << table.name << ": " << problem;
  }
}

TEST(EveryFormat, ABrokenLineIsFoundAndWritesNothing) {
  PreparedLines lines;
  lines.add(formatted("('fine',I3)"));
  lines.add(formatted("('unterminated)"));
  lines.add(listed("TEXT {} AND {}"));
  ASSERT_EQ(lines.problems().size(), 1u);
  EXPECT_NE(lines.problems()[0].find("line 1"), std::string::npos) << lines.problems()[0];
  EXPECT_EQ(lines.render(0, {Integer{7}}), "fine  7\n");
  EXPECT_EQ(lines.render(1, {Integer{7}}), "");
  // Values fill the places in order; a place without a value is left out, extra values follow.
  EXPECT_EQ(lines.render(2, {Integer{1}}), " TEXT 1 AND \n");
  EXPECT_EQ(lines.render(2, {Integer{1}, Integer{2}, Integer{3}}), " TEXT 1 AND 2 3\n");
  // An index outside the list is a slip that writes nothing.
  EXPECT_EQ(lines.render(9, {}), "");
}

}  // namespace
}  // namespace kevrog
