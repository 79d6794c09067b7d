// The achievement list on the real tables: one entry per achievement in table order, each showing
// the state of its progress entry (to reach, to collect, collected); collecting shows the badge,
// saves and pays the reward's coins once; the list is emptied on closing and built afresh on
// opening, also after a restart.

#include "HubFixture.h"

#include "progress/AchievementManager.h"
#include "services/UISound.h"
#include "ui/AchievementItem.h"
#include "ui/AchievementPanel.h"

class AchievementPanelTest : public HubFixture {
protected:
    AchievementPanel* Open() {
        return OpenScreen<AchievementPanel>(Define::PanelName::AchievementPanel);
    }
    AchievementItem* Entry(int id) {
        for (const auto& ref : panel_->achievement_item_list)
            if (ref.Get() && ref->id == id) return ref.Get();
        return nullptr;
    }
    static bool On(GameObject* g) { return g && g->activeInHierarchy(); }
    // "go", "get" or "have" for the one control the entry shows; "" for none, "many" for more.
    std::string State(int id) {
        AchievementItem* a = Entry(id);
        if (!a) return "<no entry>";
        std::string s;
        int shown = 0;
        if (a->go_btn && On(a->go_btn->gameObject())) s = "go", ++shown;
        if (a->get_btn && On(a->get_btn->gameObject())) s = "get", ++shown;
        if (On(a->have_get.Get())) s = "have", ++shown;
        return shown > 1 ? "many" : s;
    }
    void Progress(GameData& d, int id, bool complete, bool got) {
        d.achievement_local_data_list.TryAdd(id, {id, 0, complete, got});
    }
    AchievementPanel* panel_ = nullptr;
};

TEST(AchievementReward, CoinsAreReadFromTheRewardText) {
    struct Case {
        const char* drop;
        int coins;
    };
    for (const Case& c : {Case{"金币*100", 100}, Case{"金币*2000", 2000}, Case{"金币*", 0}, Case{"钻石*5", 0},
                          Case{"金币*-5", 0}, Case{"金币*1x", 0}, Case{"", 0}})
        EXPECT_EQ(AchievementPanel::RewardCoins(c.drop), c.coins) << c.drop;
}

TEST_F(AchievementPanelTest, EveryAchievementHasAnEntryShowingItsState) {
    WriteSave([&](GameData& d) {
        Progress(d, 60001, true, true);
        Progress(d, 60002, true, false);
        Progress(d, 60011, false, false);
    });
    StartHub();
    panel_ = Open();
    ASSERT_NE(panel_, nullptr);
    ASSERT_EQ(panel_->achievement_item_list.size(), 17u);
    EXPECT_EQ(panel_->achievement_item_list.front()->id, 60001);
    EXPECT_EQ(panel_->achievement_item_list.back()->id, 60051);
    struct Case {
        int id;
        const char* state;
    };
    for (const Case& c : {Case{60001, "have"}, Case{60002, "get"}, Case{60011, "go"}, Case{60051, "go"}})
        EXPECT_EQ(State(c.id), c.state) << c.id;
    AchievementItem* a = Entry(60002);
    EXPECT_EQ(a->src->text(), "单局存活120秒");
    EXPECT_EQ(a->name->text(), "坚持不懈");
    EXPECT_EQ(a->icon_num->text(), "200");
    EXPECT_EQ(a->num->text(), "0");
    // The entries sit in the list's content, the template stays hidden.
    EXPECT_EQ(a->gameObject()->parent(), panel_->item_parent.Get());
    EXPECT_FALSE(Shown(panel_, "item"));
}

TEST_F(AchievementPanelTest, CollectingShowsTheBadgeSavesAndPaysTheRewardOnce) {
    WriteSave([&](GameData& d) {
        d.coin_num = 50;
        Progress(d, 60002, true, false);
    });
    StartHub();
    panel_ = Open();
    const long clicks = UISound::requests();
    Entry(60002)->get_btn->Click();
    EXPECT_EQ(UISound::requests() - clicks, 1);
    EXPECT_EQ(State(60002), "have");
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->achievement_local_data_list.Find(60002)->is_get);
    EXPECT_EQ(saved->coin_num, 250);
    // The button is gone; a press of a stale binding pays nothing more.
    panel_->OnGetBtnListener(Entry(60002));
    EXPECT_EQ(Saved()->coin_num, 250);

    // Closing empties the list; opening builds it once again, with the collected badge.
    ui_mgr_->ClosePanel(Define::PanelName::AchievementPanel);
    EXPECT_TRUE(panel_->achievement_item_list.empty());
    ui_mgr_->OpenPanel(Define::PanelName::AchievementPanel);
    ui_mgr_->OpenPanel(Define::PanelName::AchievementPanel);  // opened twice: still one entry each
    Tick(1);
    ASSERT_EQ(panel_->achievement_item_list.size(), 17u);
    EXPECT_EQ(panel_->item_parent->children().size(), 17u);
    EXPECT_EQ(State(60002), "have");

    // And after the game is started again from the save.
    DropWorld();
    MakeWorld();
    StartHub();
    panel_ = Open();
    EXPECT_EQ(State(60002), "have");
    EXPECT_EQ(Record().coin_num, 250);
}

TEST_F(AchievementPanelTest, ARunsReportCompletesAnEntryShownAtTheNextOpening) {
    StartHub();
    panel_ = Open();
    EXPECT_EQ(State(60001), "go");
    ui_mgr_->ClosePanel(Define::PanelName::AchievementPanel);
    AchievementManager::Instance()->CompleteAchievement(1, 0, 95);
    ui_mgr_->OpenPanel(Define::PanelName::AchievementPanel);
    Tick(1);
    EXPECT_EQ(State(60001), "get");
    EXPECT_EQ(State(60002), "go");
}
