// The talent screen on the real tables: slots filled from the talent table with levels, locks and
// outlines; selecting a locked talent; learning levels for their gold price up to 5/5, which opens
// the next tier of the side; equipping one talent per side and tier; a save with progress; and a
// table with more talents than slots.

#include "HubFixture.h"

#include "FakeSdk.h"
#include "platform/widgets/RectTransform.h"

#include "progress/TalentManager.h"
#include "ui/TalentItem.h"
#include "ui/TalentPanel.h"

namespace {
// Outline sprites as Outline() reports them. Selection wins over the worn mark: a talent that is
// both selected and equipped reads kSelected, and turns to kEquiped once another slot is selected.
constexpr const char* kSelected = "tianfukuangzhuangtai_1";
constexpr const char* kEquiped = "tianfukuangzhuangtai_2";
constexpr const char* kAvailable = "tianfukuangzhuangtai_3";
}  // namespace

class TalentPanelTest : public HubFixture {
protected:
    TalentPanel* Open() {
        auto* p = OpenScreen<TalentPanel>(Define::PanelName::TalentPanel);
        EXPECT_NE(p, nullptr);
        return p;
    }
    // The slot object showing the talent.
    TalentItem* Slot(int id) {
        // Looked up afresh on each call, so a check made after a press sees the present state.
        // Empty references in the list are skipped.
        for (const auto& ref : panel_->talent_item_list)
            if (ref.Get() && ref->id == id) return ref.Get();
        return nullptr;
    }
    // Builds the path from the slot's own parent and name, for example "attack/item_2", so a check
    // also proves on which side the talent landed. A talent without a slot gives text that matches
    // neither side's prefix, instead of a null dereference.
    std::string Path(int id) {
        TalentItem* ti = Slot(id);
        if (!ti) return "<no slot>";
        return ti->gameObject()->parent()->name() + "/" + ti->gameObject()->name();
    }
    std::string Level(int id) { return TextAt(panel_, Path(id) + "/level"); }
    bool Locked(int id) { return Shown(panel_, Path(id) + "/lock_img"); }
    bool Equiped(int id) { return Shown(panel_, Path(id) + "/is_equited"); }
    std::string Outline(int id) { return SpriteAt(panel_, Path(id) + "/icon_outline"); }
    void Select(int id) { Press(panel_, Path(id)); }

    // Set this from Open() before using the other helpers: each of them reaches the screen through
    // it.
    TalentPanel* panel_ = nullptr;
};

TEST_F(TalentPanelTest, AFreshSaveShowsTierOneOpenAtZeroAndEveryOtherTierLocked) {
    StartHub();
    panel_ = Open();
    ASSERT_NE(panel_, nullptr);
    // 40008 (marks on summons the game does not have) is not offered: its place stays empty.
    ASSERT_EQ(panel_->talent_item_list.size(), 17u);
    EXPECT_EQ(Slot(40008), nullptr);
    EXPECT_TRUE(Shown(panel_, "attack/item_6"));
    EXPECT_FALSE(Shown(panel_, "attack/item_6/icon"));
    EXPECT_FALSE(ButtonAt(panel_, "attack/item_6")->interactable());
    struct Case {
        int id;
        const char* list;
        bool locked;
    };
    const Case cases[] = {
        {40001, "attack", false}, {40004, "attack", false}, {40002, "attack", true}, {40012, "attack", true},
        {40501, "defence", false}, {40502, "defence", false}, {40503, "defence", true}, {40506, "defence", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Path(c.id).rfind(c.list, 0), 0u) << c.id;
        EXPECT_EQ(Level(c.id), "0/5") << c.id;
        EXPECT_EQ(Locked(c.id), c.locked) << c.id;
        EXPECT_FALSE(Equiped(c.id)) << c.id;
    }
    // Slots follow table order on each side; the first slot is the selected one.
    EXPECT_EQ(Path(40001), "attack/item_1");
    EXPECT_EQ(Path(40004), "attack/item_2");
    EXPECT_EQ(Path(40501), "defence/item_1");
    EXPECT_EQ(panel_->current_item.Get(), Slot(40001));
    EXPECT_EQ(Outline(40001), kSelected);
    EXPECT_EQ(Outline(40004), kAvailable);
    EXPECT_EQ(TextAt(panel_, "detail/detail_name"), "迅捷射击");
    EXPECT_EQ(TextAt(panel_, "detail/src"), "<color=yellow>描述：</color>射速和换弹速度提升");
    EXPECT_EQ(TextAt(panel_, "detail/level"), "等级 0/5");
    EXPECT_EQ(TextAt(panel_, "detail/upgrade_btn/cost/price"), "100");
    EXPECT_FALSE(Shown(panel_, "detail/condition"));
    EXPECT_TRUE(ButtonAt(panel_, "detail/upgrade_btn")->interactable());
    EXPECT_FALSE(ButtonAt(panel_, "detail/dress_btn")->interactable());  // level 0 cannot be worn
}

TEST_F(TalentPanelTest, SelectingALockedTalentShowsWhenItOpensAndHidesTheButtons) {
    StartHub();
    panel_ = Open();
    Select(40002);
    EXPECT_EQ(Outline(40002), kSelected);
    // 40001 is open but not worn, so losing the selection returns it to the available outline.
    EXPECT_EQ(Outline(40001), kAvailable);
    EXPECT_EQ(TextAt(panel_, "detail/detail_name"), "元素弹药");
    EXPECT_TRUE(Shown(panel_, "detail/condition"));
    EXPECT_EQ(TextAt(panel_, "detail/condition"), "升级5级后开启");
    EXPECT_FALSE(Shown(panel_, "detail/upgrade_btn"));
    EXPECT_FALSE(Shown(panel_, "detail/dress_btn"));
    EXPECT_FALSE(Shown(panel_, "detail/level"));
    EXPECT_TRUE(Shown(panel_, "detail/lock_img"));
    Select(40001);
    EXPECT_FALSE(Shown(panel_, "detail/lock_img"));
}

TEST_F(TalentPanelTest, LearningPaysEachLevelsPriceAndStopsWhenTheCoinsDoNotReach) {
    struct Case {
        int coins;
        int presses;
        const char* level;
        int coins_left;
        const char* notice;
    };
    // Prices of 40001: 100, 200, 400, 800, 1600.
    const Case cases[] = {
        {0, 1, "0/5", 0, "金币不足！"},
        {99, 1, "0/5", 99, "金币不足！"},
        {100, 1, "1/5", 0, ""},
        {350, 3, "2/5", 50, "金币不足！"},
        {5000, 5, "5/5", 1900, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // SetUp has already made a world and the previous case left its progress in one, so each
        // case drops it, deletes the save folder and writes its own coins. The save must be
        // written before StartHub, as in the other tests that begin with progress.
        DropWorld();
        MakeWorld();
        std::filesystem::remove_all(data_.path() / "save");
        WriteSave([&](GameData& d) { d.coin_num = c.coins; });
        StartHub();
        panel_ = Open();
        // With 350 coins the first two presses cost 100 + 200 and leave 50; the third needs 400
        // and is refused, which is the notice the case expects. With 5000 the five levels cost
        // 3100 and leave 1900.
        for (int i = 0; i < c.presses; ++i) {
            // the notice of a refused press stays a second; let it go before the next one
            TickSeconds(1.1);
            Press(panel_, "detail/upgrade_btn");
        }
        EXPECT_EQ(Level(40001), c.level);
        EXPECT_EQ(Notice(), c.notice);
        auto saved = Saved();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->coin_num, c.coins_left);
        // Find is dereferenced in the zero-coin case too: a tier-one talent has an entry at level
        // 0 in the save before anything is learned.
        EXPECT_EQ(std::to_string(saved->talent_local_data_list.Find(40001)->level) + "/5", c.level);
    }
}

TEST_F(TalentPanelTest, LevelFiveOpensTheNextTierOfTheSameSideOnly) {
    // Exactly the sum of the five prices, 100 + 200 + 400 + 800 + 1600, so the purse must end at
    // 0.
    WriteSave([](GameData& d) { d.coin_num = 3100; });
    StartHub();
    panel_ = Open();
    for (int i = 0; i < 5; ++i) Press(panel_, "detail/upgrade_btn");
    EXPECT_EQ(Level(40001), "5/5");
    EXPECT_FALSE(ButtonAt(panel_, "detail/upgrade_btn")->interactable());
    EXPECT_EQ(TextAt(panel_, "detail/upgrade_btn/Text"), "已满级");
    EXPECT_FALSE(Shown(panel_, "detail/upgrade_btn/cost"));
    EXPECT_TRUE(ButtonAt(panel_, "detail/dress_btn")->interactable());
    // One tier-one talent at level 5 is enough: 40004 is still at 0, yet both of these open.
    EXPECT_FALSE(Locked(40002));
    EXPECT_FALSE(Locked(40006));
    EXPECT_EQ(Level(40002), "0/5");
    EXPECT_EQ(Outline(40002), kAvailable);
    EXPECT_TRUE(Locked(40003));  // tier 3 waits for a tier-2 talent at 5
    EXPECT_TRUE(Locked(40503));  // the defence side is untouched
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->coin_num, 0);
    // An opened talent gains an entry in the save while still at level 0; a locked one such as
    // 40503 has none.
    EXPECT_TRUE(saved->talent_local_data_list.Contains(40002));
    EXPECT_TRUE(saved->talent_local_data_list.Contains(40006));
    EXPECT_FALSE(saved->talent_local_data_list.Contains(40503));
    // A further press at the top changes nothing.
    Press(panel_, "detail/upgrade_btn");
    // The save is read again because the copy above was taken before this press.
    EXPECT_EQ(Saved()->talent_local_data_list.Find(40001)->level, 5);
}

TEST_F(TalentPanelTest, EquippingMovesTheMarkWithinASideAndTierAndLeavesOtherTiersWorn) {
    // The second value is the level, at least 1 here because a level 0 talent cannot be worn. The
    // last flag is the worn mark, so 40501 alone starts equipped.
    WriteSave([](GameData& d) {
        d.talent_local_data_list.TryAdd(40001, {40001, 2, 1, 1, false, false});
        d.talent_local_data_list.TryAdd(40004, {40004, 1, 1, 1, false, false});
        d.talent_local_data_list.TryAdd(40501, {40501, 1, 2, 1, false, true});
    });
    StartHub();
    panel_ = Open();
    EXPECT_TRUE(Equiped(40501));
    EXPECT_EQ(Outline(40501), kEquiped);

    Press(panel_, "detail/dress_btn");  // 40001, the selected first slot
    EXPECT_TRUE(Equiped(40001));
    EXPECT_EQ(Outline(40001), kSelected);  // the selection frame stays on the selected slot
    EXPECT_FALSE(ButtonAt(panel_, "detail/dress_btn")->interactable());
    EXPECT_EQ(TextAt(panel_, "detail/dress_btn/Text"), "已装备");

    Select(40004);
    EXPECT_EQ(Outline(40001), kEquiped);
    EXPECT_TRUE(ButtonAt(panel_, "detail/dress_btn")->interactable());
    Press(panel_, "detail/dress_btn");
    EXPECT_TRUE(Equiped(40004));
    // 40001 and 40004 share the attack side and tier one, so wearing one takes off the other.
    // 40501 is on the defence side and keeps its mark.
    EXPECT_FALSE(Equiped(40001));
    EXPECT_EQ(Outline(40001), kAvailable);
    EXPECT_TRUE(Equiped(40501));

    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->talent_local_data_list.Find(40001)->is_equit);
    EXPECT_TRUE(saved->talent_local_data_list.Find(40004)->is_equit);
    EXPECT_TRUE(saved->talent_local_data_list.Find(40501)->is_equit);
}

TEST_F(TalentPanelTest, TalentsBeyondTheSlotsOfTheirSideAreNotShownAndUnusedSlotsArePutAway) {
    // Fourteen attack talents for twelve attack slots, one defence talent for six slots.
    std::string rows = "[";
    for (int i = 0; i < 15; ++i) {
        const int id = i < 14 ? 40001 + i : 40501;
        rows += std::string(i ? "," : "") + R"({"id":)" + std::to_string(id) + R"(,"name":"T)" + std::to_string(i) +
                R"(","src":"","icon":"talent_40001","type":)" + (i < 14 ? "1" : "2") +
                R"(,"type_lv":1,"unlock":0,"type2":"","lv1_gold":1,"lv2_gold":1,"lv3_gold":1,"lv4_gold":1,"lv5_gold":1,)"
                R"("lv1_add":"","lv2_add":"","lv3_add":"","lv4_add":"","lv5_add":""})";
    }
    WriteResource("Json/props.json", rows + "]");
    StartHub();
    panel_ = Open();
    EXPECT_EQ(panel_->talent_item_list.size(), 12u);  // 40008 keeps an empty place
    EXPECT_EQ(Path(40012), "attack/item_12");
    EXPECT_EQ(Slot(40013), nullptr);
    EXPECT_EQ(Slot(40014), nullptr);
    EXPECT_TRUE(Shown(panel_, "defence/item_1"));
    EXPECT_FALSE(Shown(panel_, "defence/item_2"));
    EXPECT_FALSE(Shown(panel_, "defence/item_6"));
}

TEST_F(TalentPanelTest, ThePriceReadsWholeBesideItsCoin) {
    WriteSave([](GameData& d) { d.talent_local_data_list.TryAdd(40001, {40001, 4, 1, 1, false, false}); });
    StartHub();
    panel_ = Open();
    Tick(1);
    ASSERT_EQ(TextAt(panel_, "detail/upgrade_btn/cost/price"), "1600");
    auto rect = [&](const std::string& path) { return At(panel_, "detail/upgrade_btn" + path)->GetComponent<RectTransform>()->worldRect(); };
    Text* price = At(panel_, "detail/upgrade_btn/cost/price")->GetComponent<Text>();
    // The dearest level of the table is four digits as well; the widest of them must fit too.
    for (const char* text : {"1600", "9600", "8888"}) {
        SCOPED_TRACE(text);
        price->SetText(text);
        const float width = price->Measure(0, false).x;
        EXPECT_LE(rect("/cost/coin").xMax(), rect("/cost/price").x);  // the coin ends where the digits begin
        EXPECT_LE(rect("/cost/price").x + width, rect("").xMax());   // and the digits end on the button
    }
}

// The advert button pays what it says: one level of the selected talent, without gold, once the
// video was watched to its reward; nothing when it was closed early or none was ready.
TEST_F(TalentPanelTest, AnAdvertWatchedToItsRewardPaysOneFreeLevel) {
    FakeSdkInstalled bridge(*world_);
    FakeSdk* sdk = bridge.sdk;
    StartHub();  // no coins at all
    panel_ = Open();
    ASSERT_EQ(Level(40001), "0/5");
    EXPECT_EQ(TextAt(panel_, "detail/ad_btn/Text"), "看广告，免费升一级");
    ASSERT_TRUE(ButtonAt(panel_, "detail/ad_btn")->interactable());

    Press(panel_, "detail/ad_btn");
    EXPECT_EQ(sdk->Asked(FakeSdk::kShowRewardedVideo), 1);
    Tick(2);
    EXPECT_EQ(Level(40001), "0/5");  // nothing until the video was watched
    sdk->Post(FakeSdk::kWatched);
    Tick(1);
    EXPECT_EQ(Level(40001), "1/5");
    EXPECT_EQ(TextAt(panel_, "detail/level"), "等级 1/5");
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->talent_local_data_list.Find(40001)->level, 1);
    EXPECT_EQ(saved->coin_num, 0);

    struct Case {
        const char* what;
        bool video;
        const char* answer;  // nullptr: none comes
    };
    for (const Case& c : {Case{"closed early", true, FakeSdk::kClosedEarly}, Case{"no video ready", false, nullptr}}) {
        SCOPED_TRACE(c.what);
        TickSeconds(1.1);  // the last notice goes
        sdk->video = c.video;
        Press(panel_, "detail/ad_btn");
        if (c.answer) sdk->Post(c.answer);
        Tick(1);
        EXPECT_EQ(Level(40001), "1/5");
        EXPECT_EQ(Notice(), "未能获得免费升级");
    }
    EXPECT_EQ(Saved()->talent_local_data_list.Find(40001)->level, 1);
}

TEST_F(TalentPanelTest, TheAdvertButtonWaitsForATalentThatCanStillBeLearned) {
    WriteSave([](GameData& d) { d.talent_local_data_list.TryAdd(40001, {40001, 5, 1, 1, false, false}); });
    StartHub();
    panel_ = Open();
    EXPECT_FALSE(ButtonAt(panel_, "detail/ad_btn")->interactable());  // at the top level
    Select(40003);                                                     // locked
    EXPECT_FALSE(ButtonAt(panel_, "detail/ad_btn")->interactable());
    Select(40004);  // the other talent of tier 1, open at 0
    ASSERT_FALSE(Locked(40004)) << Level(40004);
    ASSERT_EQ(panel_->current_item.Get(), Slot(40004));
    EXPECT_TRUE(ButtonAt(panel_, "detail/ad_btn")->interactable());
}
