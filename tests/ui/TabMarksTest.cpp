// The hub's tab bar marks the achievement tab while a finished achievement waits to be collected,
// on the real tables and a save written for each case; collecting the last one takes the mark off.

#include "HubFixture.h"

#include "progress/AchievementManager.h"
#include "ui/AchievementPanel.h"
#include "ui/TabMarks.h"

namespace {
class TabMarksTest : public HubFixture {
protected:
    bool Marked(const char* look = "achievement_normal_btn") const {
        PanelBase* bar = ui_mgr_->GetPanel(Define::PanelName::BottomPanel);
        return bar && Shown(bar, std::string(look) + "/mark");
    }
};
}  // namespace

TEST_F(TabMarksTest, TheAchievementTabIsMarkedWhileARewardWaits) {
    struct Case {
        const char* what;
        std::vector<std::pair<bool, bool>> progress;  // (complete, collected) for 60001, 60002, ...
        bool marked;
    };
    const Case cases[] = {
        {"nothing done", {}, false},
        {"done and collected", {{true, true}}, false},
        {"one waiting", {{true, true}, {true, false}}, true},
        {"three waiting", {{true, false}, {true, false}, {true, false}}, true},
        {"under way only", {{false, false}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSave([&](GameData& d) {
            int id = 60001;
            for (auto [complete, got] : c.progress) d.achievement_local_data_list.TryAdd(id, {id, 0, complete, got}), ++id;
        });
        StartHub();
        EXPECT_EQ(Marked(), c.marked);
        EXPECT_EQ(TabMarks::AchievementsToClaim(), static_cast<int>(std::count_if(
                                                       c.progress.begin(), c.progress.end(),
                                                       [](auto p) { return p.first && !p.second; })));
        DropWorld();
        MakeWorld();
    }
}

TEST_F(TabMarksTest, CollectingTheLastRewardTakesTheMarkOffBothLooksOfTheTab) {
    WriteSave([](GameData& d) { d.achievement_local_data_list.TryAdd(60002, {60002, 0, true, false}); });
    StartHub();
    EXPECT_TRUE(Marked());
    // The tab opened: its pressed look carries the mark too.
    Press(ui_mgr_->GetPanel(Define::PanelName::BottomPanel), "achievement_normal_btn");
    Tick();
    EXPECT_TRUE(Marked("achievement_press_btn"));
    AchievementManager::Instance()->GetAchievementAward(60002);
    TickSeconds(TabMarks::kLookSeconds + 0.05);
    EXPECT_FALSE(Marked("achievement_press_btn"));
    EXPECT_FALSE(Marked());
}
