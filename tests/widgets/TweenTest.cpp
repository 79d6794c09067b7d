// Tweens: eased moves and scales on scaled time, loops that restart or go back and forth, completion
// callbacks, and tweens that end with their object.

#include "WidgetFixture.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/Tween.h"

// Checks easing curves as plain functions, then runs tweens through the fixture's world. Each
// tween test starts tweens through the static calls, steps time with Tick, whose argument counts
// frames of a sixtieth of a second, and then reads the object's transform or a local variable that
// the tween's callback writes. Frame counts add up within a test, so a changed Tick shifts the
// checks after it.
TEST(Easing, CurvesStartAtZeroEndAtOneAndShapeTheMiddle) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack, Ease::OutBack,
                   Ease::OutBounce, Ease::OutElastic}) {
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-4) << static_cast<int>(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-4) << static_cast<int>(e);
    }
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.25f), 0.25f);
    // Half way in, the quadratic gives 0.5 × 0.5 = 0.25; easing out mirrors it, 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_EQ(Easing::FromName("inOutCubic"), Ease::InOutCubic);
    EXPECT_EQ(Easing::FromName("nonsense", Ease::Linear), Ease::Linear);
}

TEST_F(WidgetFixture, MoveAndScaleTweensRunOnScaledTimeAndCallBackOnce) {
    GameObject* g = world_->CreateGameObject("num");
    int done = 0;
    Tween::Move(g, {0, 120, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++done; });
    Tween::Scale(g, {2, 2, 2}, 0.5f)->SetEase(Ease::Linear);
    Tick(30);  // half a second
    // Half of 120; a frame moves 2 units, so the tolerance of 0.5 catches a tween that is one
    // frame off.
    EXPECT_NEAR(g->transform()->localPosition().y, 60, 0.5);
    EXPECT_NEAR(g->transform()->localScale().x, 2, 1e-4);
    // Paused: nothing moves.
    world_->SetTimeScale(0);
    Tick(30);
    EXPECT_NEAR(g->transform()->localPosition().y, 60, 0.5);
    world_->SetTimeScale(1);
    // With the 30 frames before the pause this makes 61, one past the full second, so rounding in
    // the summed frame times can't leave the move unfinished.
    Tick(31);
    EXPECT_FLOAT_EQ(g->transform()->localPosition().y, 120);
    EXPECT_EQ(done, 1);
    Tick(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens_->count(), 0u);
    // Unscaled tweens go on while paused.
    world_->SetTimeScale(0);
    float v = 0;
    // No object is needed here: the setter alone receives the value.
    Tween::Value(nullptr, 0, 10, 0.5f, [&](float x) { v = x; })->SetEase(Ease::Linear)->SetUnscaled();
    Tick(31);
    EXPECT_FLOAT_EQ(v, 10);
}

TEST_F(WidgetFixture, LoopsRestartOrGoBackAndForth) {
    float restart = -1, yoyo = -1;
    int yoyo_done = 0;
    Tween::Value(nullptr, 0, 1, 1.0f, [&](float x) { restart = x; })->SetEase(Ease::Linear)->SetLoops(-1);
    Tween::Value(nullptr, 0, 1, 1.0f, [&](float x) { yoyo = x; })
        ->SetEase(Ease::Linear)
        ->SetLoops(2, Tween::LoopType::Yoyo)
        ->OnComplete([&] { ++yoyo_done; });
    Tick(90);  // 1.5 s
    EXPECT_NEAR(restart, 0.5f, 0.02);
    EXPECT_NEAR(yoyo, 0.5f, 0.02);  // on its way back
    Tick(31);  // just past 2 s
    EXPECT_EQ(yoyo_done, 1);
    // The second loop runs from 1 back to 0, so a finished yoyo with an even loop count rests at
    // its start value.
    EXPECT_FLOAT_EQ(yoyo, 0);
    Tick(14);
    // 90 + 31 + 14 = 135 frames, or 2.25 s: a quarter into the third round.
    EXPECT_NEAR(restart, 0.25f, 0.02);
    EXPECT_EQ(tweens_->count(), 1u);  // the endless one is still running
}

TEST_F(WidgetFixture, TweensEndSilentlyWithTheirObjectAndCanBeKilled) {
    GameObject* a = world_->CreateGameObject("a");
    GameObject* b = world_->CreateGameObject("b");
    int completed = 0;
    Tween::Move(a, {10, 0, 0}, 1.0f)->OnComplete([&] { ++completed; });
    Tween::Move(b, {10, 0, 0}, 1.0f)->OnComplete([&] { ++completed; });
    Tick(10);
    world_->Destroy(a);
    Tick(100);
    EXPECT_EQ(completed, 1);  // only b's
    Tween::Move(b, {0, 0, 0}, 1.0f)->OnComplete([&] { ++completed; });
    // Passing true finishes the tween: b jumps from 10 to the target 0 and the callback runs
    // before the call returns.
    EXPECT_EQ(Tween::KillAll(b, true), 1);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 0);
    // A plain Kill leaves b where it is and skips the callback.
    Tween::Move(b, {5, 0, 0}, 1.0f)->OnComplete([&] { ++completed; })->Kill();
    Tick(100);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 0);
}
