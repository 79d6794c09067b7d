// The battlefield's automation answers, driven in-process on a running battlefield: the monsters,
// the run's state and the choice it waits for, and "choose" completing it.

#include "app/Automation.h"
#include "app/BattleAutomation.h"
#include "battle/BattleFixture.h"
#include "battle/BoxManager.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "ui/ChoiceRequests.h"

namespace {
// Each test starts with a run already going: the scene is loaded, the stage's schedule is started,
// which supplies the opening wave, and an Automation on the same world answers JSON lines
// directly. Tests change the battlefield through its managers and check what the answers say about
// it.
class BattleAutomationTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Start();
        BeginRun(true);
        automation_ = std::make_unique<Automation>(*world_);
        BattleAutomation::Install(*automation_);
    }
    // The answer parsed; the document is kept so the value stays readable.
    JsonValue Ask(const std::string& line) {
        answers_.push_back(JsonDocument::Parse(automation_->Handle(line)));
        // An answer that does not parse leaves a null entry in the list, and the empty value
        // returned here keeps that null from being dereferenced.
        return answers_.back() ? answers_.back()->Root() : JsonValue();
    }
    std::unique_ptr<Automation> automation_;
    std::vector<std::shared_ptr<JsonDocument>> answers_;
};
}  // namespace

TEST_F(BattleAutomationTest, MonstersAreListedWithTheirPlaceHitPointsAndEffects) {
    // The stage's opening wave: thirty slimes, the first made a little tougher so that it outlives
    // the first burn tick.
    MonsterAction* first = MonsterManager::Instance()->GetMonsterList()[0].action;
    first->transform()->SetPosition(Vector3(2.5f, 0, -7));
    first->current_hp = 4;
    // The test ticks no frame between this call and the request, so the hit points read below
    // already include the burn's first tick: 4 − 3 = 1.
    first->EnableBurn(100);
    JsonValue a = Ask(R"({"cmd":"get","what":"monsters"})");
    ASSERT_TRUE(a.Get("ok").AsBool());
    EXPECT_EQ(a.Get("count").AsInt(), 30);
    ASSERT_EQ(a.Get("monsters").Size(), 30u);
    JsonValue m = a.Get("monsters")[0];
    EXPECT_EQ(m.Get("id").AsInt(), 101);
    EXPECT_FLOAT_EQ(m.Get("x").AsFloat(), 2.5f);
    EXPECT_FLOAT_EQ(m.Get("z").AsFloat(), -7);
    EXPECT_FLOAT_EQ(m.Get("hp").AsFloat(), 1);  // 4 − the first burn tick of 3
    EXPECT_TRUE(m.Get("burning").AsBool());
    EXPECT_FALSE(m.Get("frozen").AsBool());
}

TEST_F(BattleAutomationTest, TheRunTellsItsClockItsGemsAndBoxesAndTheChoiceItWaitsFor) {
    // The extra 0.05 carries the clock past the two-second mark whatever the rounding of the
    // summed frames, while the answer in whole seconds is still 2.
    TickSeconds(2.05);
    // The hero stands at the origin with a pick-up radius of 3. The gem is about 42 units away, so
    // it stays on the ground and is reported as not flying.
    GemManager::Instance()->CreateGem(Vector3(30, 0, 30), 1, "");
    // One entry makes one box, and the 1 after the semicolon is the number of draws inside it. The
    // box lies as far off as the gem, so the hero does not run into it.
    BoxManager::Instance()->CreateDrop("10007;1", Vector3(-30, 0, 30));
    JsonValue g = Ask(R"({"cmd":"get","what":"gems"})");
    ASSERT_EQ(g.Get("gems").Size(), 1u);
    EXPECT_FLOAT_EQ(g.Get("gems")[0].Get("x").AsFloat(), 30);
    EXPECT_FLOAT_EQ(g.Get("gems")[0].Get("exp").AsFloat(), 1);
    EXPECT_FALSE(g.Get("gems")[0].Get("flying").AsBool());
    JsonValue a = Ask(R"({"cmd":"get","what":"run"})");
    ASSERT_TRUE(a.Get("ok").AsBool());
    EXPECT_FLOAT_EQ(a.Get("time_scale").AsFloat(), 1);
    EXPECT_EQ(a.Get("seconds").AsInt(), 2);
    EXPECT_EQ(a.Get("gems").AsInt(), 1);
    EXPECT_EQ(a.Get("boxes").AsInt(), 1);
    EXPECT_TRUE(a.Get("waiting_for").IsNull());

    // Asked before anything is open, so "choose" has to refuse; the same command succeeds further
    // down once the upgrade waits.
    EXPECT_FALSE(Ask(R"({"cmd":"choose","index":0})").Get("ok").AsBool());
    // The test stops the time itself before it opens the upgrade. Completing the choice has to set
    // the scale back to 1, which the last check reads.
    TimeScaleUtil::SetTimeScale(0);
    ChoiceRequests::OpenUpgrade();
    Tick();  // the level-up screen draws its offer in its first frame
    a = Ask(R"({"cmd":"get","what":"run"})");
    EXPECT_EQ(a.Get("waiting_for").AsString(), "UpgradePanel");
    EXPECT_FLOAT_EQ(a.Get("time_scale").AsFloat(), 0);
    ASSERT_EQ(a.Get("offer").Size(), 4u);
    // The test does not assume which skills are offered. It remembers the second id and compares
    // it with the skill that index 1 reports as taken.
    const int second = a.Get("offer")[1].AsInt();

    // Four skills are offered, so the valid indices are 0 to 3. A refused index must leave the
    // request open, because the next line chooses from the same offer.
    JsonValue bad = Ask(R"({"cmd":"choose","index":9})");
    EXPECT_FALSE(bad.Get("ok").AsBool());
    EXPECT_EQ(bad.Get("error").AsString(), "index 9 is not one of the 4 skills offered");
    JsonValue chosen = Ask(R"({"cmd":"choose","index":1})");
    ASSERT_TRUE(chosen.Get("ok").AsBool()) << chosen.Get("error").AsString();
    EXPECT_EQ(chosen.Get("panel").AsString(), "UpgradePanel");
    EXPECT_EQ(chosen.Get("skill").AsInt(), second);
    EXPECT_TRUE(chosen.Get("waiting_for").IsNull());
    EXPECT_FLOAT_EQ(Ask(R"({"cmd":"get","what":"run"})").Get("time_scale").AsFloat(), 1);
}

TEST_F(BattleAutomationTest, AChooseWithAPathIsLeftToTheDropdownCommandInstalledBefore) {
    // A second Automation is needed because the fixture's own already has the battle commands, and
    // here another "choose" has to be there first.
    Automation automation(*world_);
    automation.AddCommand("choose", [](const JsonValue& c, JsonWriter& a) -> std::string {
        a.Key("dropdown").String(c.Get("path").AsStringView());
        return "";
    });
    // The order matters: the battle's "choose" can hand a request with a path on to the earlier
    // command only if that one is already registered.
    BattleAutomation::Install(automation);
    // Ask would send the line to the fixture's automation_, so the answer is parsed and stored by
    // hand.
    answers_.push_back(JsonDocument::Parse(automation.Handle(R"({"cmd":"choose","path":"RecyclePanel/filter","index":2})")));
    EXPECT_EQ(answers_.back()->Root().Get("dropdown").AsString(), "RecyclePanel/filter");
    // Without a path the battle's own handler answers. Its error shows that, since the dropdown
    // handler above returns no error.
    answers_.push_back(JsonDocument::Parse(automation.Handle(R"({"cmd":"choose","index":0})")));
    EXPECT_EQ(answers_.back()->Root().Get("error").AsString(), "the run waits for no choice");
}
