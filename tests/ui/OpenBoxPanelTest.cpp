// The box choice on a real run: what each kind of box lists (and leaves out), its frames and the
// selection, take versus take-and-wear, fragments counted only when taken, the end phase's way out
// through the dress button with the boxes of one drop shown one after another, an empty box, and the
// developers' test key.

#include "RunScreenFixture.h"

#include <SDL.h>

#include "battle/BoxManager.h"
#include "data/GlobalAction.h"
#include "platform/input/Input.h"
#include "progress/EquitComManager.h"
#include "progress/EquitManager.h"
#include "progress/LevelManager.h"
#include "progress/SkillManager.h"
#include "ui/BoxItem.h"
#include "ui/OpenBoxPanel.h"
#include "ui/UpgradePanel.h"

namespace {
constexpr const char* kContent = "OpenBoxPanel/card/Scroll View/content";

class OpenBoxPanelTest : public RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        token_ = GlobalAction::UpgradeOverAction.Subscribe([this](int id) { raised_.push_back(id); });
    }
    void TearDown() override {
        GlobalAction::UpgradeOverAction.Unsubscribe(token_);
        RunScreenFixture::TearDown();
    }
    void Start() {
        WriteSave();
        BeginRun();
        panel_ = PanelAs<OpenBoxPanel>("OpenBoxPanel");
        ASSERT_NE(panel_, nullptr);
    }
    // A box opened as an opened drop box shows its contents, then the screen's first frame.
    void Open(const std::vector<int>& ids, int box_type) {
        BoxQueue::Open(ids, box_type);
        Tick();
    }
    std::vector<std::string> Entries() const { return ChildNames(kContent); }
    // The n-th entry's path.
    std::string Entry(size_t n) const {
        const auto& list = panel_->ui_list;
        return n < list.size() && list[n] ? std::string(kContent) + "/" + list[n].Get()->gameObject()->name() : "";
    }
    std::vector<int> Worn() const {
        std::vector<int> ids;
        for (const auto& [id, ed] : EquitManager::Instance()->GetEquitedDataList()) ids.push_back(ed.id);
        return ids;
    }
    static bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    void PressKey(SDL_Scancode code) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            Input::BeginFrame();
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = code;
            Input::HandleEvent(e);
            Tick();
        }
    }

    OpenBoxPanel* panel_ = nullptr;
    std::vector<int> raised_;
    Action<int>::Token token_ = 0;
};
}  // namespace

TEST_F(OpenBoxPanelTest, EachKindOfBoxListsItsRowsOnTheirFramesAndLeavesOutIdsWithoutARow) {
    Start();
    struct Case {
        const char* what;
        int box_type;
        std::vector<int> ids;
        std::vector<std::string> entries;
        std::string first_name;
        std::string background;  // of the first entry
        bool chip;               // the fragment mark
    };
    const Case cases[] = {
        {"fragments", 10004, {42001, 42001, 999999}, {"chip_42001", "chip_42001_2"}, "破旧手枪碎片", "jinengkuangdi_weixuanzhon", true},
        {"rare fragments", 10006, {42004}, {"chip_42004"}, "", "jinengkuangdi_weixuanzhon", true},
        {"skills", 10005, {33001, 999999}, {"skill_33001"}, "多发子弹", "jinengkuangdi_weixuanzhon", false},
        {"equipment", 10007, {2003, 3003, 999999}, {"equip_2003", "equip_3003"}, "精良手枪", "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.ids, c.box_type);
        ASSERT_TRUE(IsOpen("OpenBoxPanel"));
        EXPECT_TRUE(Define::run.is_pause);
        EXPECT_EQ(Entries(), c.entries);
        if (!c.first_name.empty()) {
            EXPECT_EQ(TextAt("OpenBoxPanel/card/detail/name"), c.first_name);
        }
        EXPECT_EQ(SpriteAt(Entry(0) + "/bg"), c.background);
        EXPECT_EQ(SpriteAt(Entry(0) + "/outline"), "xuanzhongkuang_red") << "the first entry is selected";
        EXPECT_EQ(Shown(Entry(0) + "/chip"), c.chip);
        // The selection goes by id: a second entry of the same item is selected with it.
        if (c.entries.size() > 1) {
            const bool same = panel_->ui_list[1]->id == panel_->ui_list[0]->id;
            EXPECT_EQ(SpriteAt(Entry(1) + "/outline"), same ? "xuanzhongkuang_red" : "jinengkuang_weixuanzhon");
        }
        Tap("OpenBoxPanel/card/select_btn");
        EXPECT_FALSE(IsOpen("OpenBoxPanel"));
        EXPECT_FALSE(Define::run.is_pause);
    }
    EXPECT_GE(CountLogged("not contant id:999999"), 1);
    EXPECT_EQ(CountLogged("False   2003"), 1) << "an equipment box says whether each item is owned";
}

TEST_F(OpenBoxPanelTest, PressingAnEntryShowsItAndMovesTheSelectionWithinItsKind) {
    Start();
    Open({2003, 3003}, 10007);
    Tap(Entry(1));
    EXPECT_EQ(TextAt("OpenBoxPanel/card/detail/name"), "精良护甲");
    EXPECT_EQ(SpriteAt(Entry(0) + "/outline"), "jinengkuang_weixuanzhon");
    EXPECT_EQ(SpriteAt(Entry(1) + "/outline"), "xuanzhongkuang_red");
    EXPECT_FALSE(Shown("OpenBoxPanel/card/detail/items/slot_0")) << "equipment has no companion skills";
}

TEST_F(OpenBoxPanelTest, ASkillBoxLeavesOutGainedOnceOnlySkillsAndTakingRaisesEachSkillLastFirst) {
    Start();
    SkillManager* skills = SkillManager::Instance();
    skills->AddGainSkill(31004, false);
    skills->AddGainSkill(33001, false);
    Open({31004, 33001, 11014, 31004}, 10005);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"skill_33001", "skill_11014"}));
    Tap("OpenBoxPanel/card/select_btn");
    // Raised for a skill already gained too: the hero applies it again, the levelling settles a level.
    EXPECT_EQ(raised_, (std::vector<int>{11014, 33001}));
    EXPECT_TRUE(skills->GetGainSkillList().Contains(11014));
    EXPECT_TRUE(Record().skill_local_data_list.Find(11014)->is_enable_reset);
}

TEST_F(OpenBoxPanelTest, TakePacksTheEquipmentAndTakeAndWearAlsoWearsWhatBeatsTheWornItem) {
    Start();
    ASSERT_TRUE(Has(Worn(), 3001)) << "the new player's vest";
    Open({3003}, 10007);
    Tap("OpenBoxPanel/card/select_btn");
    EquitManager* equipment = EquitManager::Instance();
    EXPECT_TRUE(equipment->GetEquitLocalDataList().Contains(3003));
    EXPECT_TRUE(equipment->GetRoundEuitDataList().Contains(3003));
    EXPECT_FALSE(Has(Worn(), 3003)) << "take only packs it";

    Open({3005}, 10007);
    Tap("OpenBoxPanel/card/dress_btn");
    // Everything gained in the run is worn where it beats the part's item, in order of gain.
    EXPECT_TRUE(Has(Worn(), 3005));
    EXPECT_FALSE(Has(Worn(), 3001));
    EXPECT_FALSE(Has(Worn(), 3003));
    EXPECT_TRUE(equipment->GetEquitLocalDataList().Contains(3001)) << "the old vest goes back to the package";
    EXPECT_FALSE(Define::run.is_game_over) << "outside the end phase the run goes on";
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_TRUE(IsOpen("PlayingPanel"));
}

TEST_F(OpenBoxPanelTest, AFragmentBoxCountsEachListedFragmentOnlyWhenTaken) {
    Start();
    auto count = [] {
        const auto* kept = EquitComManager::Instance()->GetEquitComLocalDataList().Find(42001);
        return kept ? kept->num : 0;
    };
    const int before = count();
    Open({42001, 42001}, 10004);
    EXPECT_EQ(count(), before);
    Tap("OpenBoxPanel/card/select_btn");
    EXPECT_EQ(count(), before + 2);
}

TEST_F(OpenBoxPanelTest, InTheEndPhaseADropsBoxesShowInTurnAndDressEndsTheRunAsAnEscape) {
    Start();
    Define::run.enable_end = true;
    BoxManager::Instance()->CreateDrop("10007;1/10005;1/10007;1", Vector3(5, 0, 5));
    Tick();
    ASSERT_TRUE(IsOpen("OpenBoxPanel"));
    EXPECT_EQ(BoxQueue::ShownBox().box_type, 10007);
    EXPECT_EQ(BoxQueue::BoxesWaiting(), 2u);
    // The way out looks like one: its own colour, and a line saying the run ends.
    EXPECT_EQ(TextAt("OpenBoxPanel/card/dress_btn/Text"), "穿戴并撤离");
    EXPECT_EQ(SpriteAt("OpenBoxPanel/card/dress_btn"), "btn_red");
    EXPECT_TRUE(Shown("OpenBoxPanel/card/escape_note"));
    EXPECT_EQ(TextAt("OpenBoxPanel/card/select_btn/Text"), "收下") << "boxes still wait behind it";

    // Take: the run goes on (paused) with the next box of the drop.
    Tap("OpenBoxPanel/card/select_btn");
    EXPECT_TRUE(IsOpen("OpenBoxPanel"));
    EXPECT_EQ(BoxQueue::ShownBox().box_type, 10005);
    EXPECT_TRUE(Define::run.is_pause);
    EXPECT_FALSE(Define::run.is_game_over);

    // Take and wear: the escape. The box still waiting goes with the run.
    Tap("OpenBoxPanel/card/dress_btn");
    EXPECT_TRUE(Define::run.is_success);
    EXPECT_TRUE(Define::run.is_game_over);
    EXPECT_FALSE(IsOpen("OpenBoxPanel"));
    EXPECT_EQ(BoxQueue::BoxesWaiting(), 0u);
    EXPECT_FALSE(IsOpen("PlayingPanel"));
    EXPECT_TRUE(IsOpen("ResultPanel"));
    EXPECT_FALSE(Define::run.is_pause) << "the result screen lets time run";
    Tick();
    EXPECT_EQ(TextAt("ResultPanel/card/title"), "逃出生天");
    EXPECT_EQ(LevelManager::Instance()->GetLevelLocalData(1)->level, 2) << "the stage is passed";
}

TEST_F(OpenBoxPanelTest, AnEmptyBoxClosesWithEitherButtonAndTheRunGoesOn) {
    Start();
    for (const char* button : {"OpenBoxPanel/card/select_btn", "OpenBoxPanel/card/dress_btn"}) {
        SCOPED_TRACE(button);
        Open({}, 10007);
        EXPECT_TRUE(Entries().empty());
        EXPECT_FALSE(Shown("OpenBoxPanel/card/detail/items/slot_0"));
        Tap(button);
        EXPECT_FALSE(IsOpen("OpenBoxPanel"));
        EXPECT_FALSE(Define::run.is_pause);
    }
    // Out of the end phase the buttons are the ordinary ones.
    Open({2003}, 10007);
    EXPECT_EQ(SpriteAt("OpenBoxPanel/card/dress_btn"), "btn_primary");
    EXPECT_FALSE(Shown("OpenBoxPanel/card/escape_note"));
    EXPECT_EQ(TextAt("OpenBoxPanel/card/select_btn/Text"), "收下");
}

TEST_F(OpenBoxPanelTest, TheTestKeyEscapesOnlyWhileTheDeveloperReadOutIsOpen) {
    Start();
    Open({2003}, 10007);
    PressKey(SDL_SCANCODE_A);  // a desktop player walking left
    EXPECT_TRUE(IsOpen("OpenBoxPanel"));
    EXPECT_FALSE(Define::run.enable_end);
    ui_mgr_->OpenPanel(Define::PanelName::DebugPanel);
    Tick();
    PressKey(SDL_SCANCODE_A);
    EXPECT_TRUE(Define::run.enable_end);
    EXPECT_TRUE(Define::run.is_success);
    EXPECT_TRUE(IsOpen("ResultPanel"));
}

TEST_F(OpenBoxPanelTest, AnEscapeClosesEveryRunScreenAndTheNextRunStartsWithNone) {
    Start();
    auto* upgrade = PanelAs<UpgradePanel>("UpgradePanel");
    ASSERT_NE(upgrade, nullptr);
    // A skill reset owing picks left open under the box (its picks were paid before the box showed).
    SkillManager* skills = SkillManager::Instance();
    skills->AddGainSkill(skills->GetSkillDataById(33001), true);
    upgrade->ResetSkill();
    ASSERT_TRUE(upgrade->is_reset_skill);
    ui_mgr_->OpenPanel(Define::PanelName::UpgradePanel);
    Tick();
    Define::run.enable_end = true;
    BoxManager::Instance()->CreateDrop("10007;1/10007;1", Vector3(5, 0, 5));
    Tick();
    ASSERT_TRUE(IsOpen("OpenBoxPanel"));
    PanelAs<OpenBoxPanel>("OpenBoxPanel")->OnDressBtnListener();  // the two screens overlap: pressed as the button does
    EXPECT_TRUE(Define::run.is_game_over);
    EXPECT_TRUE(IsOpen("ResultPanel"));
    for (const char* screen : {"UpgradePanel", "OpenBoxPanel", "PausePanel", "CombinPanel", "PlayingPanel"})
        EXPECT_FALSE(IsOpen(screen)) << screen << " outlived the run";
    EXPECT_FALSE(upgrade->is_reset_skill) << "the reset's owed picks go with the run";
    EXPECT_EQ(BoxQueue::BoxesWaiting(), 0u);

    // The next run plays with no choice over it.
    ASSERT_EQ(StageEntry::Begin(52001), "");
    Tick(3);
    EXPECT_FALSE(IsOpen("ResultPanel"));
    EXPECT_TRUE(IsOpen("PlayingPanel"));
    EXPECT_FALSE(IsOpen("UpgradePanel"));
    EXPECT_FALSE(IsOpen("OpenBoxPanel"));
}
