// The level-up choice on a real run: the offer with its first entry selected and the outlines that
// follow the selection, a pick granting the skill and letting the run go on, the companion skills of
// the detail pane, the re-draw button revealed in real time while the run is paused, nothing to
// offer, the skill reset's countdown and its toast, 11015's picks, the keys, and the first boss's
// multiplier.

#include "RunScreenFixture.h"

#include "battle/GemManager.h"
#include "data/GlobalAction.h"
#include "platform/input/Input.h"
#include "progress/SkillIds.h"
#include "progress/SkillManager.h"
#include "ui/UpgradePanel.h"

#include <SDL.h>

namespace {
constexpr const char* kContent = "UpgradePanel/card/Scroll View/content";

// Drives the level-up choice through a whole run. A test calls Start first, since skills_ and
// panel_ are null until then, narrows the offer with Pool, opens it with LevelUp and taps widgets
// by path. Results are read back from raised_, the skill manager, the saved record and
// Define::run.
class UpgradePanelTest : public RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        // The handler holds this fixture's address, so the token has to be kept for TearDown.
        token_ = GlobalAction::UpgradeOverAction.Subscribe([this](int id) { raised_.push_back(id); });
    }
    void TearDown() override {
        // Ends the subscription while the fixture still exists; a handler left behind would write
        // to raised_ of a finished test.
        GlobalAction::UpgradeOverAction.Unsubscribe(token_);
        RunScreenFixture::TearDown();
    }
    void Start() {
        WriteSave();
        BeginRun();
        skills_ = SkillManager::Instance();
        panel_ = PanelAs<UpgradePanel>("UpgradePanel");
        ASSERT_NE(panel_, nullptr);
    }
    // Only these skills can be offered.
    void Pool(const std::vector<int>& ids) {
        // Cleared first, so nothing the run itself made available gets into the offer. The tests
        // expect entries in the order the ids are given here. With an empty list the panel turns
        // to the fallback rows, if there are any.
        skills_->scene_skill_data_list.Clear();
        for (int id : ids) skills_->AddSceneSkill(id);
    }
    // A skill row of the test's own, known to the skill manager.
    void AddRow(int id, const std::string& name, const std::string& type_ids = "", int type = 3) {
        auto row = std::make_shared<SkillData>();
        row->id = id;
        row->name = name;
        // Derived from the name, so the detail text alone tells which row is shown: 丙 gives 丙的说明.
        row->src = name + "的说明";
        row->icon = "skill_11014";
        row->type = type;
        row->typeid_ = type_ids;
        skills_->skill_data_list.Set(id, row);
        skills_->skill_list.Set(id, Skill{});
    }
    // A level-up as the gems make one: the run slows to a pause, the choice opens; then its first frame.
    void LevelUp() {
        // The gem is handed straight to the collect callback, so the player need not walk to it.
        // The pause comes some frames later, hence the wait of at most 60 frames, and one more
        // frame is run before the panel is expected open.
        GemManager* gems = GemManager::Instance();
        GameObject* gem = gems->CreateGem(Vector3(80, 0, 80), 100000, "");
        gems->CollectGemCallBack(100000, gem);
        for (int frame = 0; frame < 60 && !Define::run.is_pause; ++frame) Tick();
        ASSERT_TRUE(Define::run.is_pause);
        Tick();
        ASSERT_TRUE(IsOpen("UpgradePanel"));
        CloseAdvert();  // each offer asks for an interstitial, which the stand-in shows over it
    }
    std::vector<std::string> Entries() const { return ChildNames(kContent); }
    // Gives the sprite name of the entry's outline: xuanzhongkuang_red when selected,
    // jinengkuang_weixuanzhon when not.
    std::string Outline(const std::string& entry) const { return SpriteAt(std::string(kContent) + "/" + entry + "/outline"); }
    // Counts the selected entries. Tests expect exactly 1 after a selection moves, which also
    // proves that the former entry lost its red outline.
    int RedOutlines() const {
        int n = 0;
        for (const auto& e : Entries()) n += Outline(e) == "xuanzhongkuang_red";
        return n;
    }

    // Both pointers are borrowed from the run and set by Start.
    SkillManager* skills_ = nullptr;
    UpgradePanel* panel_ = nullptr;
    // The ids raised by UpgradeOverAction since SetUp, in order. A choice that ends with nothing
    // to offer adds a 0.
    std::vector<int> raised_;
    Action<int>::Token token_ = 0;
};
}  // namespace

TEST_F(UpgradePanelTest, AnOfferShowsItsSkillsTheFirstSelectedAndAPickGrantsItAndResumes) {
    Start();
    Pool({33001, 11014});
    // Taken before the level-up, so that requests made earlier in the run do not count.
    const int interstitials = SentCount(3);
    LevelUp();
    EXPECT_EQ(SentCount(3), interstitials + 1) << "the offer asked for an interstitial";
    EXPECT_EQ(Entries(), (std::vector<std::string>{"skill_33001", "skill_11014"}));
    EXPECT_EQ(Outline("skill_33001"), "xuanzhongkuang_red");
    EXPECT_EQ(Outline("skill_11014"), "jinengkuang_weixuanzhon");
    EXPECT_EQ(TextAt("UpgradePanel/card/detail/name"), "多发子弹");
    EXPECT_EQ(TextAt(std::string(kContent) + "/skill_11014/name"), "经验加成");
    EXPECT_EQ(SpriteAt(std::string(kContent) + "/skill_11014/icon"), "skill_11014");
    // The label is filled even while hidden, so its text and its visibility are checked
    // separately.
    EXPECT_EQ(TextAt("UpgradePanel/card/skill_count"), "技能点:0");
    EXPECT_FALSE(Shown("UpgradePanel/card/skill_count")) << "the points show during a skill reset only";

    Tap(std::string(kContent) + "/skill_11014");
    EXPECT_EQ(RedOutlines(), 1);
    EXPECT_EQ(Outline("skill_11014"), "xuanzhongkuang_red");
    EXPECT_EQ(TextAt("UpgradePanel/card/detail/name"), "经验加成");
    EXPECT_EQ(TextAt("UpgradePanel/card/detail/src"), skills_->GetSkillDataById(11014)->src);
    EXPECT_TRUE(raised_.empty()) << "selecting grants nothing";

    Tap("UpgradePanel/card/select_btn");
    EXPECT_EQ(raised_, (std::vector<int>{11014}));
    EXPECT_TRUE(skills_->GetGainSkillList().Contains(11014));
    // The grant must reach the saved record as well as the live list, marked as one that a skill
    // reset may give back.
    const auto* kept = Record().skill_local_data_list.Find(11014);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->is_enable_reset);
    EXPECT_FALSE(IsOpen("UpgradePanel"));
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_EQ(Define::run.current_level, 1);
}

TEST_F(UpgradePanelTest, TheFrameThePanelOpensInShowsItsEntriesWithTheirLevelsAndValues) {
    Start();
    Pool({22011, 20012, 11015});
    skills_->AddGainSkill(skills_->GetSkillDataById(20011), true);
    GemManager* gems = GemManager::Instance();
    // Unlike LevelUp, this stops on the very frame the panel opens and runs no further one, so
    // entries filled a frame late would be caught. It also leaves the interstitial open, which is
    // why CloseAdvert comes before the tap further down.
    auto level_up = [&] {
        gems->CollectGemCallBack(100000, gems->CreateGem(Vector3(80, 0, 80), 100000, ""));
        for (int frame = 0; frame < 60 && !IsOpen("UpgradePanel"); ++frame) Tick();
    };
    // The first opening of the panel: whatever frame it opens in is drawn with its entries filled.
    level_up();
    ASSERT_TRUE(IsOpen("UpgradePanel"));
    const std::string at = std::string(kContent) + "/";
    ASSERT_EQ(Entries(), (std::vector<std::string>{"skill_22011", "skill_20012", "skill_11015"}));
    for (const auto& e : Entries()) {
        EXPECT_FALSE(TextAt(at + e + "/name").empty()) << e;
        EXPECT_FALSE(SpriteAt(at + e + "/icon").empty()) << e;
    }
    EXPECT_EQ(TextAt(at + "skill_22011/figures"), "攻击力 +2");
    EXPECT_EQ(TextAt(at + "skill_22011/level/Text"), "Lv.1");
    EXPECT_EQ(TextAt(at + "skill_20012/figures"), "暴击几率 +5%");
    EXPECT_EQ(TextAt(at + "skill_20012/level/Text"), "Lv.2") << "the second tier of its series";
    // 11015 shows its progress in picks instead of a level: this would be the first of the three
    // it needs.
    EXPECT_EQ(TextAt(at + "skill_11015/level/Text"), "1/3");
    EXPECT_EQ(TextAt("UpgradePanel/card/detail/name"), "锋利Ⅰ");
    EXPECT_EQ(TextAt("UpgradePanel/card/detail/src"), skills_->GetSkillDataById(22011)->src);
    EXPECT_EQ(TextAt("UpgradePanel/card/detail/figures"), "攻击力 +2");

    // A stacking skill offered again counts the grants it has had.
    CloseAdvert();
    Tap("UpgradePanel/card/select_btn");
    // Emptied so that the second offer comes from the fallback rows, among them 33002 and 33003.
    Pool({});
    // The level shown is the grants so far plus the one on offer: two grants give Lv.3, while
    // 33003 with none stands at Lv.1.
    skills_->AddGainSkill(skills_->GetSkillDataById(33002), true);
    skills_->AddGainSkill(skills_->GetSkillDataById(33002), true);
    level_up();
    ASSERT_TRUE(IsOpen("UpgradePanel"));
    EXPECT_EQ(TextAt(at + "skill_33002/figures"), "射速 +5%");
    EXPECT_EQ(TextAt(at + "skill_33002/level/Text"), "Lv.3") << "gained twice, this pick is its third";
    EXPECT_EQ(TextAt(at + "skill_33003/level/Text"), "Lv.1");
}

TEST_F(UpgradePanelTest, TheDetailShowsTheSkillsATypeidListsAndPressingOneShowsThatSkill) {
    Start();
    AddRow(91001, "甲", "91002;91003");
    AddRow(91002, "乙");
    AddRow(91003, "丙");
    AddRow(91004, "丁", "91002;99999");  // the second id names no skill
    // 91002 and 91003 stay out of the pool, so they can be reached through the companion slots but
    // not as entries.
    Pool({91001, 91004});
    LevelUp();
    const std::string slots = "UpgradePanel/card/detail/items/";
    EXPECT_TRUE(Shown(slots + "slot_0"));
    EXPECT_TRUE(Shown(slots + "slot_1"));
    EXPECT_FALSE(Shown(slots + "slot_2"));
    EXPECT_FALSE(Shown(slots + "slot_3"));
    EXPECT_EQ(SpriteAt(slots + "slot_1/icon"), "skill_11014");
    EXPECT_TRUE(Shown("UpgradePanel/card/detail/items_title"));

    // Slots follow the order of the list: in "91002;91003" slot_1 is 91003, named 丙.
    Tap(slots + "slot_1");
    EXPECT_EQ(TextAt("UpgradePanel/card/detail/name"), "丙");
    EXPECT_EQ(TextAt("UpgradePanel/card/detail/src"), "丙的说明");

    // Selecting another entry refills the slots: 91002 goes to slot_0, and slot_1, which held
    // 91003, must lose both its visibility and its icon.
    Tap(std::string(kContent) + "/skill_91004");
    EXPECT_TRUE(Shown(slots + "slot_0"));
    EXPECT_FALSE(Shown(slots + "slot_1")) << "a slot whose id names no skill is cleared";
    EXPECT_EQ(SpriteAt(slots + "slot_1/icon"), "");
    // The slot answers for its new skill only.
    Tap(slots + "slot_0");
    EXPECT_EQ(TextAt("UpgradePanel/card/detail/name"), "乙");
    Tap(std::string(kContent) + "/skill_91001");
    // The detail now shows 91003 while the selected entry is still 91001, so the confirm below
    // tells the two apart.
    Tap(slots + "slot_1");
    Tap("UpgradePanel/card/select_btn");
    EXPECT_EQ(raised_, (std::vector<int>{91001})) << "showing a companion does not change the pick";
}

TEST_F(UpgradePanelTest, ReDrawsAreRevealedThreeRealSecondsAfterEachOfferWhileTheRunIsPaused) {
    Start();
    // value1 is the number of re-draws one level-up allows. It is set before the offer opens.
    skills_->GetSkill(11011)->value1 = 2;  // the level-up redraw
    LevelUp();
    const std::string reset = "UpgradePanel/card/reset_btn";
    EXPECT_FALSE(Shown(reset));
    // The two waits stand on either side of the three-second mark: 2.8 is too early, and 2.8 + 0.3
    // = 3.1 is past it.
    TickSeconds(2.8);
    EXPECT_FALSE(Shown(reset));
    TickSeconds(0.3);
    ASSERT_TRUE(Shown(reset)) << "revealed while the time scale is 0";
    EXPECT_TRUE(Define::run.is_pause);

    const std::vector<std::string> first = Entries();
    const int interstitials = SentCount(3);
    Tap(reset);
    CloseAdvert();
    EXPECT_FALSE(Shown(reset));
    EXPECT_EQ(SentCount(3), interstitials + 1) << "the new offer is an offer like any";
    // Compares the number of entries and not the skills, as a new draw may bring others.
    EXPECT_EQ(Entries().size(), first.size());
    TickSeconds(3.1);
    ASSERT_TRUE(Shown(reset)) << "the second re-draw";
    Tap(reset);
    CloseAdvert();
    TickSeconds(3.5);
    EXPECT_FALSE(Shown(reset)) << "two re-draws for this level-up, both spent";

    // The next level-up offers two again; closing the screen early ends the waiting reveal.
    Tap("UpgradePanel/card/select_btn");
    LevelUp();
    TickSeconds(1);
    Tap("UpgradePanel/card/select_btn");
    LevelUp();
    // The closed screen had already waited 1 second, so a reveal carried over from it would be due
    // by now (1 + 2.5 = 3.5). Counted from this offer alone, it comes after 2.5 + 0.6 = 3.1.
    TickSeconds(2.5);
    EXPECT_FALSE(Shown(reset)) << "the reveal of the closed screen did not carry over";
    TickSeconds(0.6);
    EXPECT_TRUE(Shown(reset));
}

TEST_F(UpgradePanelTest, WithNothingToOfferTheChoiceEndsAtOnceAndTheLevelStillCompletes) {
    Start();
    Pool({});
    for (auto& [id, row] : skills_->skill_data_list) row->type = 0;  // no fallback rows either
    GemManager* gems = GemManager::Instance();
    // LevelUp cannot be used here, because it asserts that the panel is open.
    gems->CollectGemCallBack(100000, gems->CreateGem(Vector3(80, 0, 80), 100000, ""));
    Tick(30);
    EXPECT_FALSE(IsOpen("UpgradePanel"));
    // The end of the choice is still raised, with 0 for no skill, and the run resumes as after a
    // pick.
    EXPECT_EQ(raised_, (std::vector<int>{0}));
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_FALSE(gems->is_upgrade);
}

TEST_F(UpgradePanelTest, OnlyFallbackRowsLeftAGainedOneIsOfferedAgainAndItsIdStillRaised) {
    Start();
    Pool({});
    // Leaves 33002 as the single fallback row, so the offer can hold nothing else.
    for (auto& [id, row] : skills_->skill_data_list)
        if (row->type == SkillManager::kFallbackType && id != 33002) row->type = 0;
    skills_->AddGainSkill(33002, false);
    LevelUp();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"skill_33002"}));
    Tap("UpgradePanel/card/select_btn");
    EXPECT_EQ(raised_, (std::vector<int>{33002}));
}

TEST_F(UpgradePanelTest, ASkillResetCountsItsPointsDownOneOfferAtATime) {
    Start();
    // Three resettable grants, which become the three points counted down below.
    for (int id : {33001, 11014, 11011}) skills_->AddGainSkill(skills_->GetSkillDataById(id), true);
    skills_->AddGainSkill(30001, false);  // equipment's: not the player's pick
    // The in-run display's reset, paid by the stand-in's video.
    Tap("PlayingPanel/gifts_btn");  // the advert gifts sit folded behind it
    Tap("PlayingPanel/gifts/reset_btn");
    EXPECT_TRUE(Define::run.is_pause) << "the run waits for the advert";
    // Waits out the length of the rewarded video, with 0.2 seconds to spare for the panel to open.
    TickSeconds(DesktopSdk::kRewardSeconds + 0.2);
    ASSERT_TRUE(IsOpen("UpgradePanel"));
    CloseAdvert();
    EXPECT_TRUE(panel_->is_reset_skill);
    EXPECT_FALSE(skills_->GetGainSkillList().Contains(33001)) << "the picks were given back";
    EXPECT_TRUE(skills_->GetGainSkillList().Contains(30001));
    // The label counts the offer on screen among the points left, so it runs 3, 2, 1 and the panel
    // closes after the third pick without showing 0.
    for (const char* points : {"技能点:3", "技能点:2", "技能点:1"}) {
        SCOPED_TRACE(points);
        ASSERT_TRUE(IsOpen("UpgradePanel"));
        EXPECT_TRUE(Shown("UpgradePanel/card/skill_count"));
        EXPECT_EQ(TextAt("UpgradePanel/card/skill_count"), points);
        EXPECT_TRUE(Define::run.is_pause);
        Tap("UpgradePanel/card/select_btn");
        CloseAdvert();
    }
    EXPECT_FALSE(IsOpen("UpgradePanel"));
    EXPECT_FALSE(panel_->is_reset_skill);
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_EQ(raised_.size(), 3u);
    // Three picks were given back and three made anew; 30001, still held through the reset, does
    // not raise the count.
    EXPECT_EQ(skills_->GetSkillCount(), 3);
}

TEST_F(UpgradePanelTest, AResetWithoutPickedSkillsSaysSoAtOnceAndShowsNoVideo) {
    Start();
    CloseAdvert();
    Tap("PlayingPanel/gifts_btn");  // the advert gifts sit folded behind it
    auto alpha = [this] { return At("PlayingPanel/gifts/reset_btn/icon")->GetComponent<UiImage>()->color.a; };
    EXPECT_LT(alpha(), 0.5f) << "looks spent while nothing was picked";
    Tap("PlayingPanel/gifts/reset_btn");
    EXPECT_EQ(Notice(), "没有可用于重置的技能点.") << "said before any video";
    EXPECT_EQ(sdk_->screen() ? sdk_->screen()->showing() : AdStandInScreen::Showing::None, AdStandInScreen::Showing::None);
    // Gives a panel that opens late the time to appear before its absence is checked.
    TickSeconds(0.2);
    EXPECT_FALSE(IsOpen("UpgradePanel"));
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_TRUE(raised_.empty());
    LevelUp();
    Tap("UpgradePanel/card/select_btn");
    // One more frame after the pick, so that the button's look can follow the gained skill.
    Tick();
    EXPECT_FLOAT_EQ(alpha(), 1) << "usable once a skill has been picked";
}

TEST_F(UpgradePanelTest, Skill11015IsGainedOnItsThirdPickWith11013) {
    Start();
    Pool({SkillIds::feisheng});
    for (int pick = 1; pick <= 3; ++pick) {
        SCOPED_TRACE(pick);
        LevelUp();
        EXPECT_EQ(Entries(), (std::vector<std::string>{"skill_11015"}));
        Tap("UpgradePanel/card/select_btn");
        // raised_ grows over the three picks, so the newest id is the one to compare.
        EXPECT_EQ(raised_.back(), SkillIds::feisheng) << "raised with 11015 whether or not it was gained";
        // The first two picks raise the id but leave both skills ungained; the third grants 11015
        // and its bonus together.
        EXPECT_EQ(skills_->GetGainSkillList().Contains(SkillIds::feisheng), pick == 3);
        EXPECT_EQ(skills_->GetGainSkillList().Contains(SkillIds::feisheng_bonus), pick == 3);
    }
}

TEST_F(UpgradePanelTest, NumberKeysSelectAnEntryAndReturnConfirms) {
    Start();
    Pool({33001, 11014, 11011});
    LevelUp();
    auto key = [this](SDL_Scancode code) {
        // Press and release get a frame each. BeginFrame comes before the event and Tick after it,
        // so the panel sees the key in the frame it arrived.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            Input::BeginFrame();
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = code;
            Input::HandleEvent(e);
            Tick();
        }
    };
    // Keys count entries from 1 in the order shown, so 3 selects 11011, the last of the pool.
    key(SDL_SCANCODE_3);
    EXPECT_EQ(Outline("skill_11011"), "xuanzhongkuang_red");
    EXPECT_EQ(RedOutlines(), 1);
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(raised_, (std::vector<int>{11011}));
    EXPECT_FALSE(IsOpen("UpgradePanel"));
}

TEST_F(UpgradePanelTest, AfterTheFirstBossTheMultiplierGrantsThePickThatManyTimesOnce) {
    Start();
    auto multiplier = skills_->GetSkillDataById(SkillIds::multiplier);
    ASSERT_NE(multiplier, nullptr);
    // value1 is the factor, and the boss count below is what brings it into play. Both are set
    // before the offer opens, as its detail name already carries the x3.
    skills_->GetSkill(SkillIds::multiplier)->value1 = 3;
    Define::run.kill_boss_count = 1;
    Pool({33001});
    LevelUp();
    EXPECT_EQ(TextAt("UpgradePanel/card/detail/name"), "多发子弹x3");
    const float before = skills_->GetSkill(33001)->value1;
    Tap("UpgradePanel/card/select_btn");
    // Spent by the pick, so a later one is granted a single time.
    EXPECT_EQ(skills_->GetSkill(SkillIds::multiplier)->value1, 0);
    const auto* kept = Record().skill_local_data_list.Find(33001);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->count, 3);
    // Three times the values of one grant.
    const float thrice = skills_->GetSkill(33001)->value1 - before;
    // Adds one plain grant on top to measure its size. If a grant were worth 1, the value would go
    // from b to b + 3 and then b + 4, giving thrice = 3 and once = 1. This keeps the test free of
    // the row's actual figure.
    skills_->AddSkillValue(*skills_->GetSkillDataById(33001));
    const float once = skills_->GetSkill(33001)->value1 - before - thrice;
    EXPECT_GT(once, 0);
    EXPECT_NEAR(thrice, 3 * once, 1e-4);
}
