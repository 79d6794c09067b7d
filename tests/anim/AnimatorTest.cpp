// Animator: integer parameters choose the state, clips move the model and are taken back off,
// speed and time scale drive the clip time, and templates configure it all.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/anim/Animator.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/World.h"
#include "support/TempDir.h"

namespace {
constexpr double kFrame = 1.0 / 50.0;

// A hero-like object: the animator on the root, the clips on its child "model".
const char* const kHero = R"({"name":"hero","components":[{"type":"Animator","speed":2,"parameters":{"play":2},
    "states":[
      {"name":"dead","when":{"play":0},"clips":[{"preset":"fall","target":"model"}]},
      {"name":"walk","when":{"play":1},"clips":[{"preset":"walk","target":"model","amount":[0,0.2,0]}]},
      {"name":"idle","when":{"play":2},"clips":[{"preset":"idle","target":"model"}]}]}],
    "children":[{"name":"model","position":[0,1,0]}]})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("Hero/hero.json", kHero);
        Write("Item/Box.json", R"({"name":"Box","components":[{"type":"Animator","update":"unscaled",
            "states":[{"name":"open","when":{"open":1},"clips":[{"preset":"open"}]}]}],
            "children":[{"name":"lid"}]})");
        Resources::SetRoots({dir.str()});
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir.path() / path).parent_path());
        std::ofstream(dir.path() / path) << text;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    // How far the local rotation is from a pure pitch of `degrees` (Euler readings wrap, so compare turns).
    static float OffPitch(Transform* t, float degrees) { return Math::Angle(t->localRotation(), Math::Euler({degrees, 0, 0})); }

    TempDir dir;
    World world;
};
}  // namespace

TEST_F(AnimatorTest, TheParameterChoosesTheClip) {
    GameObject* hero = Templates::Instantiate("Hero/hero");
    auto* anim = hero->GetComponent<Animator>();
    Transform* model = hero->Find("model")->transform();
    Frames(1);
    ASSERT_NE(anim->currentState(), nullptr);
    EXPECT_EQ(anim->currentState()->name, "idle");
    EXPECT_EQ(anim->GetInteger("play"), 2);
    EXPECT_EQ(anim->GetInteger("never_set"), 0);

    anim->SetInteger("play", 1);
    float lowest = 10, highest = -10;
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        lowest = std::min(lowest, model->localPosition().y);
        highest = std::max(highest, model->localPosition().y);
    }
    EXPECT_EQ(anim->currentState()->name, "walk");
    EXPECT_NEAR(lowest, 1.0f, 0.02f) << "the bob starts on the ground";
    EXPECT_NEAR(highest, 1.2f, 0.02f) << "and peaks at the template's amount";
    EXPECT_NEAR(model->localScale().y, 1.0f, 1e-5) << "the idle breathing was taken off";

    anim->SetInteger("play", 0);
    Frames(1);
    EXPECT_FLOAT_EQ(model->localPosition().y, 1.0f) << "leaving the walk puts the model back";
    Frames(25);  // 0.5 s at speed 2 is past the 0.6 s fall
    EXPECT_EQ(anim->currentState()->name, "dead");
    EXPECT_TRUE(anim->stateFinished());
    EXPECT_LT(OffPitch(model, -90.0f), 0.1f);
    Frames(20);
    EXPECT_LT(OffPitch(model, -90.0f), 0.1f) << "a ramp holds its end";
}

TEST_F(AnimatorTest, SpeedScalesClipTime) {
    struct Case { float speed; float seconds; float pitch; };
    // The fall eases in: a quarter of its angle at half its time.
    const Case cases[] = {{1, 0.3f, -22.5f}, {3, 0.1f, -22.5f}, {2, 0.3f, -90}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        GameObject* hero = Templates::Instantiate("Hero/hero");
        auto* anim = hero->GetComponent<Animator>();
        anim->SetSpeed(c.speed);
        anim->SetInteger("play", 0);
        Frames(1);  // enters the state
        Frames(static_cast<int>(std::lround(c.seconds / kFrame)));
        EXPECT_LT(OffPitch(hero->Find("model")->transform(), c.pitch), 0.5f);
        world.DestroyImmediate(hero);
    }
}

TEST_F(AnimatorTest, AnUnscaledAnimatorPlaysWhileTheGameIsPaused) {
    GameObject* box = Templates::Instantiate("Item/Box");
    GameObject* hero = Templates::Instantiate("Hero/hero");
    box->GetComponent<Animator>()->SetInteger("open", 1);
    hero->GetComponent<Animator>()->SetInteger("play", 0);
    world.SetTimeScale(0);
    Frames(30);
    EXPECT_LT(OffPitch(box->Find("lid")->transform(), -110.0f), 0.1f);
    EXPECT_LT(OffPitch(hero->Find("model")->transform(), 0.0f), 1e-3f);
}

TEST_F(AnimatorTest, ClipsAddToWhatElseMovesTheObject) {
    GameObject* go = world.CreateGameObject("monster");
    auto* anim = go->AddComponent<Animator>();
    AnimClip bob = AnimClip::Preset("walk");
    anim->AddState({"walk", {{"play", 1}}, {bob}});
    anim->SetInteger("play", 1);
    for (int i = 0; i < 40; ++i) {
        go->transform()->Translate({0.1f, 0, 0});  // the chase moves it every frame
        Frames(1);
    }
    EXPECT_NEAR(go->transform()->localPosition().x, 4.0f, 1e-4);
    anim->SetInteger("play", 0);  // no state matches: the bob comes off
    Frames(1);
    EXPECT_NEAR(go->transform()->localPosition().y, 0.0f, 1e-5);
    EXPECT_EQ(anim->currentState(), nullptr);
}

TEST_F(AnimatorTest, AReusedObjectStartsItsStateAgain) {
    GameObject* hero = Templates::Instantiate("Hero/hero");
    auto* anim = hero->GetComponent<Animator>();
    Transform* model = hero->Find("model")->transform();
    anim->SetInteger("play", 0);
    Frames(40);
    hero->SetActive(false);
    EXPECT_LT(OffPitch(model, 0.0f), 1e-3) << "put back when pooled";
    hero->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
    EXPECT_LT(OffPitch(model, 0.0f), 1e-3);
}

TEST_F(AnimatorTest, ClipFieldsOverridePresetsAndMissingTargetsAreSkipped) {
    Write("Thing.json", R"({"name":"thing","components":[{"type":"Animator","states":[
        {"clips":[{"preset":"open","target":"no/such/child"},
                  {"property":"scale","kind":"ramp","duration":0.2,"to":[2,2,2]},
                  {"preset":"idle","shape":"bounce","period":0.4,"amount":[0.5,0,0]}]}]}]})");
    GameObject* thing = Templates::Instantiate("Thing");
    auto* anim = thing->GetComponent<Animator>();
    ASSERT_EQ(anim->states().size(), 1u);
    const auto& clips = anim->states()[0].clips;
    EXPECT_EQ(clips[0].kind, AnimClip::Kind::Ramp);
    EXPECT_FLOAT_EQ(clips[0].to.x, -110);
    EXPECT_EQ(clips[2].shape, AnimClip::Shape::Bounce);
    EXPECT_EQ(clips[2].property, AnimClip::Property::Scale);
    Frames(1);
    EXPECT_EQ(anim->currentState()->name, "");  // the default state always matches
    Frames(10);
    // Scale ramps to 2 on y and z; x also carries the idle wave, which is back at 1 every 0.4 s.
    EXPECT_NEAR(thing->transform()->localScale().y, 2.0f, 1e-4);
    EXPECT_NEAR(clips[1].Evaluate(0.1f).x, 1.5f, 1e-5);
    EXPECT_NEAR(clips[2].Evaluate(0.2f).x, 1.5f, 1e-5);
    EXPECT_FALSE(anim->stateFinished());  // a wave never finishes
}

TEST_F(AnimatorTest, RotationClipsTurnAsTheirAnglesSayAndComeOffWithoutATrace) {
    // A clip about a single axis and one about all three, each on a part with a turn of its own
    // (one rotation clip per part: turns do not add up in any order).
    GameObject* go = world.CreateGameObject("monster");
    GameObject* tail = world.CreateGameObject("tail", go);
    GameObject* body = world.CreateGameObject("body", go);
    const Quaternion own = Math::Euler({10, 20, 30});
    tail->transform()->SetLocalRotation(own);
    body->transform()->SetLocalRotation(own);
    auto* anim = go->AddComponent<Animator>();
    AnimClip sway;
    sway.target = "tail";
    sway.property = AnimClip::Property::Rotation;
    sway.amount = {0, 0, 12};
    sway.period = 0.7f;
    AnimClip tumble = sway;
    tumble.target = "body";
    tumble.amount = {25, -40, 15};
    tumble.period = 1.3f;
    anim->AddState({"walk", {{"play", 1}}, {sway, tumble}});
    anim->SetInteger("play", 1);
    Frames(37);
    // The animator's clock starts on the frame it enters the state.
    const float clip_time = 36 * static_cast<float>(kFrame);
    EXPECT_LT(Math::Angle(tail->transform()->localRotation(), own * Math::Euler(sway.Evaluate(clip_time))), 0.05f);
    EXPECT_LT(Math::Angle(body->transform()->localRotation(), own * Math::Euler(tumble.Evaluate(clip_time))), 0.05f);
    anim->SetInteger("play", 0);
    Frames(1);
    // (Angles between turns this close read to a few hundredths of a degree in single precision.)
    EXPECT_LT(Math::Angle(tail->transform()->localRotation(), own), 0.1f) << "back to its own turn";
    EXPECT_LT(Math::Angle(body->transform()->localRotation(), own), 0.1f);
}
