// What start-up meets in the tables and the game would otherwise pass over in silence: rows that
// no lookup can find and a new player's item that the equipment table lacks, one log line each.

#include "DataFixture.h"

namespace {
int LinesWith(const std::string& part) {
    int n = 0;
    for (const auto& line : Log::Captured())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}
}  // namespace

TEST_F(DataFixture, RowsWithoutAnIdAndAMissingStartingItemAreLoggedOnceEach) {
    WriteTable("achievement", R"([{"id":1,"name":"a"},{"name":"no id"},{"id":-1,"name":"b"},{"id":0}])");
    WriteTable("setting", R"([{"id":10000,"vale":"5.5"},{"id":20001,"vale":"0"},{"id":20002,"vale":"7777"}])");
    LoadMainScene();
    TickSeconds(0.6);
    ASSERT_TRUE(Logged("data prepare"));
    EXPECT_EQ(LinesAmong({"Json/achievement: row 1 has no id; no lookup finds it",
                          "Json/achievement: row 2 has the id -1; no lookup finds it",
                          "Json/achievement: row 3 has no id; no lookup finds it"}).size(),
              3u);
    EXPECT_EQ(LinesWith("no lookup finds it"), 3);
    EXPECT_TRUE(Logged("setting 20002 names equipment 7777, which the equipment table does not have: a new "
                       "player does not get it"));
    EXPECT_EQ(LinesWith("the equipment table does not have"), 1);
}
