// Drop boxes: a drop text's boxes beside the dead monster with their own draws, an empty count, the
// end phase (the choice at once, no box), opening a box by running into it (paused, lid, the choice a
// real second later, the box gone) and taking its contents through the box screen's own buttons.

#include "app/ChoicePresses.h"
#include "battle/BattleFixture.h"
#include "battle/BoxAction.h"
#include "battle/BoxManager.h"
#include "battle/BoxQueue.h"
#include "data/GlobalAction.h"
#include "data/SettingManager.h"
#include "platform/anim/Animator.h"
#include "progress/EquitComManager.h"
#include "progress/EquitManager.h"
#include "ui/ChoiceRequests.h"

namespace {
// The run begins without the stage's schedule, so the tests place their own boxes with CreateDrop.
// boxes_ is borrowed from the scene and is fetched after Start, which loads that scene.
class BoxTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Start();
        BeginRun();
        boxes_ = BoxManager::Instance();
    }
    // A reference in the drop list tests false once its object is destroyed, and such entries are
    // skipped. The pointers returned are plain ones, good only as long as their boxes live, so
    // tests call this again after a change.
    std::vector<BoxAction*> Boxes() const {
        std::vector<BoxAction*> out;
        for (const auto& ref : boxes_->drop_list)
            if (ref) out.push_back(ref->GetComponent<BoxAction>());
        return out;
    }
    BoxManager* boxes_ = nullptr;
};
}  // namespace

// A drop text holds entries split by "/", each a box type and a number of draws. Here the first
// box lands at x = 10 with three items and the second at 10 + 3 = 13 with two. The height 5 of the
// given place is not used.
TEST_F(BoxTest, EachEntryOfADropIsABoxThreeUnitsFurtherAlongX) {
    boxes_->CreateDrop("10005;3/10007;2", Vector3(10, 5, -4));
    auto list = Boxes();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->transform()->position(), Vector3(10, 0, -4));  // at the template's own height
    EXPECT_EQ(list[1]->transform()->position(), Vector3(13, 0, -4));
    EXPECT_EQ(list[0]->box_type, 10005);
    EXPECT_EQ(list[1]->box_type, 10007);
    EXPECT_EQ(list[0]->id_list.size(), 3u);
    EXPECT_EQ(list[1]->id_list.size(), 2u);
    // Every draw is an item of its own loot list.
    const std::string skills = SettingManager::Instance()->GetStringValue(10005);
    // A loot list is text made of "id;weight" entries. Searching for the id with its semicolon
    // keeps a short id from matching the beginning of a longer one.
    for (int id : list[0]->id_list) EXPECT_NE(skills.find(std::to_string(id) + ";"), std::string::npos) << id;
    EXPECT_TRUE(Logged("setting_id:10005"));
    EXPECT_TRUE(Logged("setting_id:10007"));
}

TEST_F(BoxTest, ACountOfZeroMakesAnEmptyBoxAndAnEmptyDropNothing) {
    boxes_->CreateDrop("10005;0", Vector3(0, 0, 9));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Boxes()[0]->id_list.empty());
    boxes_->CreateDrop("", Vector3(0, 0, 9));
    // Still the one box of the first drop.
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(BoxTest, LootIsDrawnByWeight) {
    auto& settings = SettingManager::Instance()->setting_data_list;
    auto row = std::make_shared<SettingData>();
    row->id = 77001;
    row->vale = "5;1|6;3";
    // Putting the row into the loaded settings lets DrawLoot find it by its id like any row of the
    // table.
    settings.Set(77001, row);
    auto drawn = BoxManager::DrawLoot(77001, 4000);
    const double sixes = std::count(drawn.begin(), drawn.end(), 6) / 4000.0;
    // The weights are 1 and 3, so a 6 is expected in 3 / (1 + 3) = 0.75 of the draws. With 4000
    // draws the standard deviation is about 0.007, so the tolerance of 0.03 leaves more than four
    // of them.
    EXPECT_NEAR(sixes, 0.75, 0.03);
}

TEST_F(BoxTest, InTheEndPhaseADropOpensTheChoiceForEachEntryAndPlacesNoBox) {
    // Set before the drop, since the flag decides there and then whether boxes are placed or
    // choices opened. The test ticks no frame before its checks.
    Define::run.enable_end = true;
    boxes_->CreateDrop("10005;3/10007;2", Vector3(10, 0, 10));
    EXPECT_TRUE(Boxes().empty());
    // The first box shows; the second waits its turn.
    EXPECT_EQ(BoxQueue::ShownBox().box_type, 10005);
    ASSERT_EQ(BoxQueue::BoxesWaiting(), 1u);
    EXPECT_EQ(BoxQueue::WaitingBoxes()[0].box_type, 10007);
    EXPECT_EQ(ChoiceRequests::WaitingFor(), "OpenBoxPanel");
    EXPECT_TRUE(Define::run.is_pause);
}

TEST_F(BoxTest, RunningIntoABoxPausesOpensTheLidAndAsksForTheChoiceARealSecondLater) {
    boxes_->CreateDrop("10007;2", Vector3(0, 0, 4));
    BoxAction* box = Boxes()[0];
    // The plain pointer says nothing once the box is destroyed; this reference turns false then,
    // which the last check relies on.
    const Ref<GameObject> object(box->gameObject());
    // The box is 4 units ahead, so at 6 units a second the hero needs less than a second. The
    // loop's limit of 120 frames ends the test if the two never meet.
    hero_->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 6));
    int frames = 0;
    while (!Define::run.is_pause && frames++ < 120) Tick();
    ASSERT_TRUE(Define::run.is_pause) << "the hero never reached the box";
    EXPECT_EQ(box->animator->GetInteger("open"), 1);
    EXPECT_FALSE(ChoiceRequests::Waiting());
    // 0.9 s and then 0.2 s more enclose the one-second wait: no choice yet at 0.9, a choice by
    // 1.1.
    TickSeconds(0.9);
    EXPECT_FALSE(ChoiceRequests::Waiting());
    TickSeconds(0.2);
    ASSERT_TRUE(ChoiceRequests::Waiting());
    EXPECT_EQ(BoxQueue::ShownBox().box_type, 10007);
    EXPECT_EQ(BoxQueue::ShownBox().id_list.size(), 2u);
    Tick();
    EXPECT_TRUE(boxes_->drop_list.empty());
    EXPECT_FALSE(object) << "the opened box is destroyed";
}

TEST_F(BoxTest, WhileTheRunIsOverABoxIgnoresTheHero) {
    boxes_->CreateDrop("10007;2", Vector3(0, 0, 4));
    Define::run.is_game_over = true;
    hero_->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 6));
    // Two seconds at 6 units a second is three times the distance to the box, ample time for a
    // touch that must have no effect.
    TickSeconds(2);
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(BoxTest, ANewRunDestroysTheBoxesLeftOnTheGround) {
    boxes_->CreateDrop("10007;2/10007;1", Vector3(30, 0, 30));
    boxes_->Init();
    Tick();
    EXPECT_TRUE(boxes_->drop_list.empty());
}

namespace {
// The box screen is first started in the frame after it first opens; then its buttons answer.
class BoxChoiceTest : public BoxTest {
protected:
    // Opens the choice through the queue without a box on the ground, so a test decides exactly
    // which ids are inside.
    void Open(const std::vector<int>& ids, int box_type) {
        BoxQueue::Open(ids, box_type);
        Tick();
    }
};
}

TEST_F(BoxChoiceTest, TakingASkillBoxGrantsItsSkillsAndRaisesTheUpgradeForEach) {
    std::vector<int> raised;
    // The handler writes into a local vector while the action is global, so it has to be
    // unsubscribed before the test returns. The checks in between are EXPECTs, which do not leave
    // the test early.
    auto token = GlobalAction::UpgradeOverAction.Subscribe([&](int id) { raised.push_back(id); });
    Open({33002, 11014}, 10005);
    EXPECT_TRUE(Define::run.is_pause);
    // Choose returns an empty text on success and the reason otherwise. The refused index leaves
    // the box open, so the next call can still take it.
    EXPECT_EQ(ChoicePresses::Choose(2), "a box is taken with index 0 (take) or 1 (take and wear)");
    EXPECT_EQ(ChoicePresses::Choose(0), "");
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_EQ(raised, (std::vector<int>{11014, 33002}));  // the last entry first
    EXPECT_TRUE(SkillManager::Instance()->GetGainSkillList().Contains(33002));
    EXPECT_TRUE(SkillManager::Instance()->GetGainSkillList().Contains(11014));
    GlobalAction::UpgradeOverAction.Unsubscribe(token);
}

TEST_F(BoxChoiceTest, OnceOnlySkillsAlreadyGainedAreLeftOutOfASkillBox) {
    SkillManager::Instance()->AddGainSkill(31004, false);
    // Both entries of 31004 are left out, not just the repeated one, because the skill was gained
    // before the box opened.
    Open({31004, 33001, 31004}, 10005);
    EXPECT_EQ(ChoiceRequests::Offer(), (std::vector<int>{33001}));
}

TEST_F(BoxChoiceTest, AFragmentBoxAddsOneOfEachListedFragment) {
    const int id = EquitComManager::Instance()->GetEquitComDataList().begin()->first;
    // The same fragment is listed twice and 999999 is an unknown id. The unknown one is logged and
    // dropped from the offer, while the repeat stays and counts again, so the fragment's number
    // ends at 2.
    Open({id, id, 999999}, 10004);
    EXPECT_EQ(ChoiceRequests::Offer(), (std::vector<int>{id, id}));
    EXPECT_TRUE(Logged("not contant id:999999"));
    ChoicePresses::Choose(0);
    EXPECT_EQ(EquitComManager::Instance()->GetEquitComLocalDataList().Find(id)->num, 2);
}

TEST_F(BoxChoiceTest, TakingEquipmentPacksItAndWearingInTheEndPhaseEndsTheRunAsAnEscape) {
    Open({3003}, 10007);
    ChoicePresses::Choose(0);
    EXPECT_TRUE(EquitManager::Instance()->GetEquitLocalDataList().Contains(3003));
    EXPECT_FALSE(Define::run.is_game_over);
    EXPECT_FALSE(Define::run.is_pause);

    // From here taking with index 1 also ends the run as a success; the same kind of box taken
    // with index 0 above left the run going.
    Define::run.enable_end = true;
    Open({2026}, 10007);
    ChoicePresses::Choose(1);
    EXPECT_TRUE(Define::run.is_success);
    EXPECT_TRUE(Define::run.is_game_over);
    const auto& worn = EquitManager::Instance()->GetEquitedDataList();
    // The worn items are stored under a key of their own, so the item ids are gathered from the
    // values. 3003 was only packed by the first box, yet it is worn too: wearing looks at the
    // run's earlier gains, not just this box.
    std::vector<int> ids;
    for (const auto& [key, ed] : worn) ids.push_back(ed.id);
    // The run's gains are worn where they beat what the part wears: the legendary launcher, the armour.
    EXPECT_NE(std::find(ids.begin(), ids.end(), 2026), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 3003), ids.end());
}

TEST_F(BoxChoiceTest, ChoicesWaitInTurnAndTheRunResumesAfterTheLast) {
    Open({2001}, 10007);
    // Opened while the first choice is still showing, so it is queued behind it.
    Open({2002}, 10007);
    EXPECT_EQ(ChoicePresses::Choose(0), "");
    EXPECT_TRUE(Define::run.is_pause);
    // No frame is ticked between the two presses: the second box has to answer as soon as the
    // first is taken. With the queue empty the pause ends, and a third press is refused.
    EXPECT_EQ(ChoicePresses::Choose(0), "");
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_EQ(ChoicePresses::Choose(0), "the run waits for no choice");
}
