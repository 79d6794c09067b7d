// The recycling tab of the equipment screen on the real main scene and the shipped tables: what is
// listed (package items and whole fragment stacks, never the worn items), the quality filter and
// single toggles (the filter leaves alone the fragment stacks still being collected), and confirming:
// the button shows what the selection pays, a question names the count and coins, then the selected
// entries go and their prices arrive as coins, one coin event per entry.

#include "HubScreenFixture.h"
#include "data/EquitComLocalData.h"
#include "data/GlobalAction.h"
#include "platform/widgets/Dropdown.h"
#include "progress/EquitComManager.h"
#include "ui/HeroPanel.h"
#include "ui/RecycleItem.h"

namespace {
class RecycleTest : public HubScreenFixture {
protected:
    void SetUp() override {
        HubScreenFixture::SetUp();
        GameData record = Player();
        record.coin_num = 1000;
        StartHub(record);
        // Worn: the default pistol 2001 and armour 3001. Package: quality 1, 2, 4 and 5 (worn 2001 too).
        for (int id : {2011, 3012, 3044, 3045, 2001}) Record().equit_local_data_list.Add(id, EquitLocalData{id});
        // Fragments of the owned pistol 2001, and of 2004, 8001 and 2021, which are not owned.
        for (auto [id, num] : {std::pair{42001, 5}, std::pair{42004, 5}, std::pair{48001, 2}, std::pair{42021, 3}}) {
            EquitComLocalData e;
            e.id = id;
            e.num = num;
            Record().equit_com_local_data_list.Add(id, e);
        }
        coin_token_ = GlobalAction::AddCoinNumAction.Subscribe([this](int n) { paid_.push_back(n); });
        OpenTab("hero");
        Click("HeroPanel/right/recycle_btn");
    }
    void TearDown() override {
        GlobalAction::AddCoinNumAction.Unsubscribe(coin_token_);
        HubScreenFixture::TearDown();
    }
    HeroPanel* Screen() const { return PanelAs<HeroPanel>("HeroPanel"); }
    RecycleItem* Entry(const std::string& name) const {
        GameObject* g = At("HeroPanel/right/recycle_scroll/content/" + name);
        return g ? g->GetComponent<RecycleItem>() : nullptr;
    }
    // The listed entries (not the blank cells) that are selected, in list order.
    std::vector<std::string> Selected() const {
        std::vector<std::string> out;
        for (const auto& ref : Screen()->item_list) {
            auto* ri = ref.Get() ? ref.Get()->GetComponent<RecycleItem>() : nullptr;
            if (ri && ri->is_select) out.push_back(ref.Get()->name());
        }
        return out;
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        for (const auto& ref : Screen()->item_list)
            if (ref.Get() && !ref.Get()->name().starts_with("blank")) out.push_back(ref.Get()->name());
        return out;
    }
    void Filter(int index) { Screen()->recycle_dropdown.Get()->SetValue(index); }

    Action<int>::Token coin_token_ = 0;
    std::vector<int> paid_;
};

TEST_F(RecycleTest, TheListHoldsThePackageAndTheFragmentStacksWithTheWhiteOnesSelected) {
    EXPECT_TRUE(Shown("HeroPanel/right/recycle_scroll"));
    EXPECT_FALSE(Shown("HeroPanel/right/scroll_view"));
    EXPECT_TRUE(Shown("HeroPanel/right/recycle_confirm_btn"));
    EXPECT_EQ(Screen()->recycle_dropdown.Get()->value(), 0);
    EXPECT_EQ(Screen()->recycle_dropdown.Get()->options(), HeroPanel::RecycleOptions());
    // The package as the screen finds it; the pistol that is also worn is the package's copy.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"recycle_2011", "recycle_3012", "recycle_3044", "recycle_3045",
                                                  "recycle_2001", "recycle_chip_42001", "recycle_chip_42004",
                                                  "recycle_chip_48001", "recycle_chip_42021"}));
    // White fragments of an item not owned yet are being collected: not selected.
    EXPECT_EQ(Selected(), (std::vector<std::string>{"recycle_2011", "recycle_2001", "recycle_chip_42001"}));
    EXPECT_EQ(TextAt("HeroPanel/right/recycle_confirm_btn/Text"), "回收 +65金币");  // 20 + 20 + 5 × 5
    EXPECT_EQ(TextAt("HeroPanel/right/recycle_scroll/content/recycle_chip_42004/num"), "x5");
    EXPECT_TRUE(Shown("HeroPanel/right/recycle_scroll/content/recycle_2011/selecting"));
    EXPECT_FALSE(Shown("HeroPanel/right/recycle_scroll/content/recycle_3012/selecting"));
    // Worn items are not listed: the armour 3001 is not in the package.
    EXPECT_EQ(Entry("recycle_3001"), nullptr);
    // Blank cells for every item and fragment not owned.
    const size_t rows = EquitManager::Instance()->GetEquitDataList().Size() +
                        EquitComManager::Instance()->GetEquitComDataList().Size();
    EXPECT_EQ(Screen()->item_list.size(), rows);
}

TEST_F(RecycleTest, TheFilterSelectsByQualityAndReplacesToggles) {
    struct Case {
        int index;
        std::vector<std::string> selected;
    };
    const Case cases[] = {
        {1, {"recycle_2011", "recycle_3012", "recycle_2001", "recycle_chip_42001"}},
        {3, {"recycle_2011", "recycle_3012", "recycle_3044", "recycle_2001", "recycle_chip_42001"}},
        // even "所有" leaves the stacks being collected to the player's own taps
        {6, {"recycle_2011", "recycle_3012", "recycle_3044", "recycle_3045", "recycle_2001", "recycle_chip_42001"}},
        {0, {"recycle_2011", "recycle_2001", "recycle_chip_42001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Click("HeroPanel/right/recycle_scroll/content/recycle_3045");  // a toggle the filter overrides
        Filter(c.index);
        EXPECT_EQ(Selected(), c.selected);
    }
}

TEST_F(RecycleTest, ConfirmingAsksThenRemovesTheSelectedEntriesAndPaysEachOnce) {
    const std::string list = "HeroPanel/right/recycle_scroll/content/";
    Filter(3);  // "紫色及以下"
    Click(list + "recycle_3012");  // kept
    EXPECT_FALSE(Entry("recycle_3012")->is_select);
    EXPECT_EQ(SpriteAt(list + "recycle_3012/outline"), "xuanzhongkuang");
    Click(list + "recycle_chip_42004");  // a stack being collected, selected by hand
    EXPECT_EQ(TextAt("HeroPanel/right/recycle_confirm_btn/Text"), "回收 +315金币");

    // The question names the count and the coins; cancelling keeps everything and the selection.
    Click("HeroPanel/right/recycle_confirm_btn");
    EXPECT_TRUE(Shown("HeroPanel/recycle_ask"));
    EXPECT_EQ(TextAt("HeroPanel/recycle_ask/text"), "回收选中的5件，获得315金币？");
    EXPECT_TRUE(paid_.empty());
    Click("HeroPanel/recycle_ask/cancel_btn");
    EXPECT_FALSE(Shown("HeroPanel/recycle_ask"));
    EXPECT_TRUE(paid_.empty());
    EXPECT_EQ(Record().equit_local_data_list.Size(), 5u);
    EXPECT_EQ(Record().coin_num, 1000);

    Click("HeroPanel/right/recycle_confirm_btn");
    Click("HeroPanel/recycle_ask/confirm_btn");
    EXPECT_FALSE(Shown("HeroPanel/recycle_ask"));
    // From the last entry to the first: 42004 (5 × 20), 42001 (5 × 5), 2001, 3044, 2011.
    EXPECT_EQ(paid_, (std::vector<int>{100, 25, 20, 150, 20}));
    const GameData saved = Saved();
    EXPECT_EQ(saved.coin_num, 1000 + 315);
    EXPECT_EQ(TextAt("TopPanel/coin_num/num"), "1315");
    EXPECT_EQ(saved.equit_local_data_list.Keys(), (std::vector<int>{3012, 3045}));
    EXPECT_EQ(saved.equit_com_local_data_list.Keys(), (std::vector<int>{48001, 42021}));
    EXPECT_TRUE(saved.equited_data_list.Contains(2001));  // the worn pistol stays worn
    EXPECT_EQ(Listed(), (std::vector<std::string>{"recycle_3012", "recycle_3045", "recycle_chip_48001", "recycle_chip_42021"}));

    // Nothing selected: the button offers nothing and asks nothing.
    EXPECT_EQ(TextAt("HeroPanel/right/recycle_confirm_btn/Text"), "确认回收");
    EXPECT_FALSE(Screen()->recycle_confirm_btn.Get()->interactable());
    Screen()->OnRecycleConfirmBtnListener();
    EXPECT_FALSE(Shown("HeroPanel/recycle_ask"));
    EXPECT_EQ(Saved().coin_num, 1315);
}

TEST_F(RecycleTest, LeavingTheTabWithTheQuestionOpenPutsItAway) {
    Click("HeroPanel/right/recycle_confirm_btn");
    ASSERT_TRUE(Shown("HeroPanel/recycle_ask"));
    Screen()->OnEquitBtnListener();
    EXPECT_FALSE(Shown("HeroPanel/recycle_ask"));
    OpenTab("level");
    OpenTab("hero");
    EXPECT_FALSE(Shown("HeroPanel/recycle_ask"));
    EXPECT_TRUE(paid_.empty());
}

TEST_F(RecycleTest, LeavingTheTabDiscardsTheSelection) {
    Filter(6);
    Click("HeroPanel/right/equit_btn");
    Click("HeroPanel/right/recycle_btn");
    EXPECT_EQ(Screen()->recycle_dropdown.Get()->value(), 0);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"recycle_2011", "recycle_2001", "recycle_chip_42001"}));
}
}  // namespace
