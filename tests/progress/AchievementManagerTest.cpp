// Achievements: one entry per row at start-up, completion by the end-of-run reports, collecting.

#include "ProgressFixture.h"
#include "progress/AchievementManager.h"

namespace {
// Runs the achievement manager on a small table and checks completion mostly in the save file,
// while fresh and collected entries are read from the live list. Each report's three numbers line
// up with the three fields of type2: the kind, the subject and a value. SetUp writes the table, so
// it must run before Start loads it. The row whose type2 is "broken" still gets an entry, while
// the row with id 0 gets none.
constexpr const char* kAchievements = R"([
 {"id":1,"type2":"1;0;60"},
 {"id":2,"type2":"1;0;95"},
 {"id":3,"type2":"1;0;120"},
 {"id":4,"type2":"2;52003;1"},
 {"id":5,"type2":"3;2011;52003"},
 {"id":6,"type2":"3;2011;52004"},
 {"id":7,"type2":"4;1111;52001"},
 {"id":8,"type2":"5;0;1"},
 {"id":9,"type2":"6;0;1"},
 {"id":10,"type2":"broken"},
 {"id":0,"type2":"1;0;0"}
])";

class AchievementTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        WriteTable("achievement", kAchievements);
    }
    // Reads the saved record instead of the live list, so a completion that was never written
    // would be missing here.
    std::vector<int> Complete() const {
        std::vector<int> ids;
        for (const auto& [id, local] : Saved().achievement_local_data_list)
            if (local.is_complete) ids.push_back(id);
        return ids;
    }
};
}  // namespace

TEST_F(AchievementTest, EveryRowGetsAFreshEntryAtStartUp) {
    Start();
    auto* list = AchievementManager::Instance()->GetAchievementLocalDataList();
    EXPECT_EQ(list->Keys(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The number converts to true when it is not zero, so this one check covers all three fields.
    for (const auto& [id, local] : *list) EXPECT_FALSE(local.is_complete || local.is_get || local.num);
}

TEST_F(AchievementTest, ReportsCompleteWhatTheyMeet) {
    struct Case {
        const char* run;
        std::vector<std::array<int, 3>> reports;
        std::vector<int> complete;
    };
    // The value 95 meets the rows asking for 60 and 95 but not 120, so reaching the value exactly
    // is enough. The last case has high values with other subjects and completes nothing.
    const Case cases[] = {
        {"death after 95 seconds", {{1, 0, 95}}, {1, 2}},
        {"success on stage 52003 with the shotgun and item 1111",
         {{1, 0, 100}, {2, 52003, 1}, {3, 2011, 52003}, {4, 1111, 52003}},
         {1, 2, 4, 5, 7}},
        {"success at full health with a maximum of 1", {{5, 0, 1}, {6, 0, 1}}, {8, 9}},
        {"reports of the wrong subject", {{2, 52002, 1}, {3, 2001, 52009}, {4, 1101, 52009}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        Start();
        for (const auto& r : c.reports) AchievementManager::Instance()->CompleteAchievement(r[0], r[1], r[2]);
        // Nothing was completed, so there may be no save file; its existence is tested first so
        // that Complete only reads a file that is there.
        if (c.complete.empty()) {
            FlushSave();
            EXPECT_FALSE(std::filesystem::exists(SavePath()) && !Complete().empty());
        } else {
            EXPECT_EQ(Complete(), c.complete);
        }
        // Next case from a clean slate.
        world_ = std::make_unique<World>();
        // Without this, the ids completed here would load into the next case, and {8, 9} would
        // also hold 1 and 2.
        std::filesystem::remove(SavePath());
        Log::EndCapture();
        Log::BeginCapture();
    }
}

TEST_F(AchievementTest, CollectingKeepsAcrossARestartAndNewRowsGetEntries) {
    Start();
    AchievementManager::Instance()->CompleteAchievement(1, 0, 60);
    AchievementManager::Instance()->GetAchievementAward(1);
    AchievementManager::Instance()->GetAchievementAward(4242);  // no entry: only saves

    // The new table drops row 2 and brings row 11, so the second start has to merge the saved
    // entries with a changed table.
    WriteTable("achievement", R"([{"id":1,"type2":"1;0;60"},{"id":11,"type2":"2;52001;1"}])");
    world_ = std::make_unique<World>();
    Log::EndCapture();
    Log::BeginCapture();
    Start();
    auto* list = AchievementManager::Instance()->GetAchievementLocalDataList();
    EXPECT_TRUE(list->Find(1)->is_complete);
    EXPECT_TRUE(list->Find(1)->is_get);
    ASSERT_NE(list->Find(11), nullptr);
    EXPECT_FALSE(list->Find(11)->is_complete);
    // Entries of rows that left the table stay in the save.
    EXPECT_NE(list->Find(2), nullptr);
}
