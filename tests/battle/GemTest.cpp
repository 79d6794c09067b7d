// Experience gems and levelling: a gem's hop away and flight home, experience with the bonus skill,
// level-ups that pause the run and settle over several levels, the pick-up radius, collection after
// the run ended, and the sweep of gems far off the screen.

#include "app/ChoicePresses.h"
#include "battle/BattleFixture.h"
#include "battle/GemAction.h"
#include "battle/LevelUpBeat.h"
#include "data/GlobalAction.h"
#include "platform/render/Camera.h"
#include "run/CameraManager.h"
#include "ui/ChoiceRequests.h"

namespace {
class GemTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        WriteTable("hero_lv", R"([{"id":1,"name":"","src":"","lv":1,"lv_xp":100,"all_xp":100},
                                  {"id":2,"name":"","src":"","lv":2,"lv_xp":120,"all_xp":220},
                                  {"id":3,"name":"","src":"","lv":3,"lv_xp":150,"all_xp":370}])");
        Start();
        Define::run.current_level = 0;
        BeginRun();
        gems_ = GemManager::Instance();
        slider_token_ = GlobalAction::ExpSliderAction.Subscribe([this](float f) { slider_.push_back(f); });
        level_token_ = GlobalAction::LevelAction.Subscribe([this](int l) { levels_.push_back(l); });
    }
    void TearDown() override {
        GlobalAction::ExpSliderAction.Unsubscribe(slider_token_);
        GlobalAction::LevelAction.Unsubscribe(level_token_);
        BattleFixture::TearDown();
    }
    void Collect(float exp) {
        GameObject* gem = gems_->CreateGem(Vector3(40, 0, 40), exp, "");
        gems_->CollectGemCallBack(exp, gem);
    }
    // The choice screen's confirmation as the levelling hears it.
    void Choose() {
        ASSERT_EQ(ChoiceRequests::WaitingFor(), "UpgradePanel");
        // The run slows into the pause first; the screen answers from the frame after it opens.
        std::string error = "never tried";
        for (int frame = 0; frame < 60 && !error.empty(); ++frame) {
            Tick();
            error = ChoicePresses::Choose(0);
        }
        ASSERT_EQ(error, "");
    }

    GemManager* gems_ = nullptr;
    std::vector<float> slider_;
    std::vector<int> levels_;
    Action<float>::Token slider_token_ = 0;
    Action<int>::Token level_token_ = 0;
};
}  // namespace

TEST_F(GemTest, AGemLiesAtItsFixedHeightWhereverTheMonsterWas) {
    GameObject* gem = gems_->CreateGem(Vector3(7, 12, -3), 1, "");
    EXPECT_EQ(gem->transform()->position(), Vector3(7, 0.34f, -3));
    EXPECT_EQ(gems_->gem_list.size(), 1u);
}

TEST_F(GemTest, ATouchedGemHopsFiveUnitsAwayThenFliesIntoTheHero) {
    GameObject* gem = gems_->CreateGem(Vector3(2.9f, 0, 0), 3, "");
    auto* action = gem->GetComponent<GemAction>();
    float farthest = 0;
    int frames = 0;
    while (gem->activeSelf() && frames < 240) {
        Tick();
        ++frames;
        if (action->is_move) farthest = std::max(farthest, Math::Distance(gem->transform()->position(), action->pre_pos));
    }
    EXPECT_FALSE(gem->activeSelf()) << "the gem never arrived";
    EXPECT_GE(farthest, 5);
    EXPECT_LT(farthest, 5.6f);
    EXPECT_FLOAT_EQ(Define::run.current_exp, 3);
    EXPECT_TRUE(gems_->gem_list.empty());
    EXPECT_EQ(PoolUtil::Instance().Count("Gem"), 1u);
    // Back from the pool it lies still and can be touched again.
    GameObject* again = gems_->CreateGem(Vector3(20, 0, 0), 1, "");
    EXPECT_EQ(again, gem);
    EXPECT_FALSE(action->is_move);
}

TEST_F(GemTest, AGemOutsideTheRadiusLiesStillAndAPausedOneStaysPut) {
    GameObject* far = gems_->CreateGem(Vector3(3.6f, 0, 0), 1, "");
    GameObject* near = gems_->CreateGem(Vector3(0, 0, 2), 1, "");
    Tick(3);
    EXPECT_FALSE(far->GetComponent<GemAction>()->is_move);
    ASSERT_TRUE(near->GetComponent<GemAction>()->is_move);
    const Vector3 at = near->transform()->position();
    TimeScaleUtil::SetTimeScale(0);
    Tick(30);
    EXPECT_EQ(near->transform()->position(), at);
}

TEST_F(GemTest, OneHundredAndFiftyWithANeedOfOneHundredLevelsUpOnceAndLeavesFifty) {
    Collect(150);
    EXPECT_EQ(Define::run.current_level, 1);
    EXPECT_TRUE(gems_->is_upgrade);
    EXPECT_EQ(ChoiceRequests::WaitingFor(), "UpgradePanel") << "the run slows into the choice";
    EXPECT_EQ(GameDataManager::Instance()->GetGameData()->level, 1);
    EXPECT_FLOAT_EQ(slider_.back(), 1.5f);
    Choose();
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_FLOAT_EQ(Define::run.current_exp, 50);
    EXPECT_EQ(gems_->need_exp, 120);
    EXPECT_EQ(levels_, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(slider_.back(), 50.0f / 120);
}

TEST_F(GemTest, ALevelUpSlowsTheRunToAStopOverAQuarterSecondThenPausesForTheChoice) {
    Collect(150);
    ASSERT_TRUE(LevelUpBeat::Easing());
    std::vector<float> scales;
    int frames = 0;
    while (LevelUpBeat::Easing() && frames < 60) {
        EXPECT_FALSE(Define::run.is_pause) << "frame " << frames;
        EXPECT_EQ(ChoicePresses::Choose(0).empty(), false) << "nothing to press while it slows";
        Tick();
        ++frames;
        scales.push_back(world_->timeScale());
    }
    // A quarter second of real time at 60 frames a second, the scale falling every frame.
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 16);
    for (size_t i = 1; i + 1 < scales.size(); ++i) EXPECT_LT(scales[i], scales[i - 1]) << i;
    EXPECT_LT(scales.front(), 1.0f);
    EXPECT_TRUE(Define::run.is_pause);
    EXPECT_EQ(world_->timeScale(), 0);
    EXPECT_EQ(ChoiceRequests::WaitingFor(), "UpgradePanel");
    Choose();
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_EQ(world_->timeScale(), 1);
}

TEST_F(GemTest, APauseDuringTheSlowingHoldsTheLevelUpUntilTheRunGoesOn) {
    Collect(150);
    Tick(3);
    ASSERT_TRUE(LevelUpBeat::Easing());
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);  // the pause button, a box
    Tick(60);
    EXPECT_TRUE(LevelUpBeat::Easing()) << "no choice opens over another screen";
    EXPECT_EQ(world_->timeScale(), 0);
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);  // that screen closed
    int frames = 0;
    while (LevelUpBeat::Easing() && frames < 60) {
        Tick();
        ++frames;
    }
    EXPECT_GE(frames, 11) << "the rest of the quarter second";
    EXPECT_LE(frames, 13);
    EXPECT_TRUE(Define::run.is_pause);
    EXPECT_EQ(ChoiceRequests::WaitingFor(), "UpgradePanel");
    Choose();
    EXPECT_FALSE(Define::run.is_pause);
}

TEST_F(GemTest, ExperienceSettlesOneLevelPerChoiceAcrossSeveralLevels) {
    struct Step {
        float gem;
        int level;      // after the gem
        bool choosing;  // the gem started a level-up
        float left;     // experience after the choice (or after the gem when none)
    };
    const Step steps[] = {
        {350, 1, true, 250},  // 350 − 100; 250 is past level 2's need but waits for a gem
        {1, 2, true, 131},    // 251 − 120
        {1, 2, false, 132},   // below level 3's 150
        {20, 3, true, 2},     // 152 − 150
        {160, 4, true, 12},   // above the table: the last need (150) repeats
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.gem);
        Collect(s.gem);
        EXPECT_EQ(Define::run.current_level, s.level);
        EXPECT_EQ(ChoiceRequests::Waiting(), s.choosing);
        if (s.choosing) Choose();
        EXPECT_FLOAT_EQ(Define::run.current_exp, s.left);
    }
    EXPECT_EQ(levels_, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(GemTest, TheExperienceSkillAddsItsShare) {
    auto row = std::make_shared<SkillData>();
    row->id = 11014;
    row->type1 = "1;5000";
    SkillManager::Instance()->skill_data_list.Set(11014, row);
    SkillManager::Instance()->AddGainSkill(row, false);
    Collect(10);
    EXPECT_FLOAT_EQ(Define::run.current_exp, 15);
}

TEST_F(GemTest, AfterTheRunEndedAGemOnlyLeavesTheList) {
    GameObject* gem = gems_->CreateGem(Vector3(40, 0, 40), 500, "");
    Define::run.is_game_over = true;
    gems_->CollectGemCallBack(500, gem);
    EXPECT_TRUE(gems_->gem_list.empty());
    EXPECT_FLOAT_EQ(Define::run.current_exp, 0);
    EXPECT_FALSE(ChoiceRequests::Waiting());
}

TEST_F(GemTest, ThePickUpRadiusComesFromTheSettingAndCanBeLockedOpen) {
    Collider* sphere = hero_->Find("gem")->GetComponent<Collider>();
    EXPECT_FLOAT_EQ(gems_->current_gem_scope, 3);  // setting 10012
    EXPECT_FLOAT_EQ(sphere->radius(), 3);
    gems_->SetScope(5);
    EXPECT_FLOAT_EQ(sphere->radius(), 5);
    gems_->SetScope(0);
    EXPECT_FLOAT_EQ(sphere->radius(), 3);
    gems_->OpenPickScope(10, true);
    gems_->SetScope(4);
    EXPECT_FLOAT_EQ(sphere->radius(), 10);
    gems_->OpenPickScope(4, false);
    EXPECT_FLOAT_EQ(sphere->radius(), 4);
    gems_->PickUpAllGem(2);
    EXPECT_FLOAT_EQ(sphere->radius(), 20);
    TickSeconds(2.1);
    EXPECT_FLOAT_EQ(sphere->radius(), 3);
}

namespace {
class GemSweepTest : public GemTest {
protected:
    // A point on the ground (gem height) seen at viewport (vx, vy) by the main camera.
    static Vector3 OnGroundAt(float vx, float vy) {
        const Ray ray = Camera::Main()->ViewportPointToRay(Vector2(vx, vy));
        const float t = (GemManager::kGemHeight - ray.origin.y) / ray.direction.y;
        return ray.origin + ray.direction * t;
    }
};
}  // namespace

TEST_F(GemSweepTest, EverySixtySecondsTheGemsFarOffTheScreenGoBackToThePool) {
    CameraManager::Instance()->Init(hero_);
    gems_->OpenPickScope(0.01f, true);  // the hero picks nothing up here
    Tick();
    gems_->check_gem_count_down_time = 0;  // the sweep's clock runs from start-up, not per run
    ASSERT_NE(Camera::Main(), nullptr);
    // The field the camera sees, and one and a half screens beyond its middle either way.
    struct Case {
        float vx, vy;
        bool swept;
    };
    const Case cases[] = {
        {0.3f, 0.6f, false}, {1.3f, 0.5f, false}, {-0.7f, 0.5f, false}, {0.5f, 1.4f, false},
        {2.3f, 0.5f, true},  {-1.4f, 0.4f, true}, {0.5f, -1.3f, true},
    };
    std::vector<GameObject*> placed;
    for (const Case& c : cases) placed.push_back(gems_->CreateGem(OnGroundAt(c.vx, c.vy), 1, ""));
    // One far behind the camera, where its view does not reach at all.
    GameObject* behind = gems_->CreateGem(Vector3(0, 0, -400), 1, "");
    TickSeconds(59.5);
    for (size_t i = 0; i < placed.size(); ++i) EXPECT_TRUE(placed[i]->activeSelf()) << i;
    TickSeconds(0.6);
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(!placed[i]->activeSelf(), cases[i].swept) << "viewport " << cases[i].vx << ", " << cases[i].vy;
    EXPECT_FALSE(behind->activeSelf());
    EXPECT_EQ(gems_->gem_list.size(), 4u);
    EXPECT_EQ(PoolUtil::Instance().Count("Gem"), 4u);
    // The next sweep comes a minute later and puts nothing away twice.
    TickSeconds(60);
    EXPECT_EQ(PoolUtil::Instance().Count("Gem"), 4u);
}
