// Walking and shooting through the on-screen controls (held by a script, as a thumb would): speeds,
// turning only the model, the field of view, the fire interval, the magazine, reloads and their
// cancelling, the reload bar, bullets a standing shot may keep, healing shots and the speed-ups.

#include "run/HeroFixture.h"

#include <SDL.h>

#include "data/GlobalAction.h"
#include "platform/input/ShootButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/render/Camera.h"
#include "run/CameraManager.h"
#include "run/ChangeBulletSlider.h"

namespace {
// Drives the hero mostly through the real joystick and button, which keep their state until the
// test lets go of them; a few tests call the hero's methods directly to reach one rule alone. At
// 2.5 shots a second the pistol needs 0.4 s between shots, which explains many of the waits below.
class HeroShootingTest : public HeroFixture {
protected:
    HeroAction* Pistol() {
        Dress({2001, 3001});  // 2.5 shots a second, reload 1.2 s
        HeroAction* hero = MakeHero();
        CameraManager::Instance()->Init(hero->gameObject());
        Tick(6);
        shots_ = 0;
        // A test may make several heroes: one counter only, or the others outlive the fixture.
        GlobalAction::BulletNumAction.Unsubscribe(token_);
        // The handler captures this fixture, so it must not outlive it: TearDown takes it off
        // again before the base class takes the world down.
        token_ = GlobalAction::BulletNumAction.Subscribe([this](int, int) { ++shots_; });
        return hero;
    }
    void TearDown() override {
        GlobalAction::BulletNumAction.Unsubscribe(token_);
        HeroFixture::TearDown();
    }
    VirtualJoystick* Stick() const { return HeroManager::Instance()->m_joystick.Get(); }
    ShootButton* Button() const { return HeroManager::Instance()->m_button.Get(); }

    int shots_ = 0;
    // Still 0 when the first Pistol() unsubscribes it, so 0 must not be the token of a live
    // subscription.
    Action<int, int>::Token token_ = 0;
};
}  // namespace

TEST_F(HeroShootingTest, WalkingSpeedDependsOnShooting) {
    HeroAction* hero = Pistol();
    struct Case {
        bool shooting;
        float skill_move_speed;
        float speed;
    };
    // Shooting slows the walk from 5 to 3 units a second, and the skill raises the slowed speed by
    // its share: 3 * (1 + 0.5) = 4.5.
    for (const Case c : {Case{false, 0, 5.0f}, Case{true, 0, 3.0f}, Case{true, 0.5f, 4.5f}}) {
        hero->modifiers.skill_move_speed = c.skill_move_speed;
        // Refilled so that the shot does not empty the magazine: a hero that reloads walks at full
        // speed, and the shooting cases would then measure 5.
        hero->magazine.count = 5;
        Stick()->Hold({0, 1});
        Button()->SetScriptPressed(c.shooting);
        Tick(2);
        EXPECT_NEAR(glm::length(hero->Body()->velocity()), c.speed, 1e-3) << c.shooting << " " << c.skill_move_speed;
        Button()->SetScriptPressed(false);
        Stick()->LetGo();
        Tick(2);
        EXPECT_EQ(hero->Body()->velocity(), Vector3(0));
        // Releasing the button starts a reload of 1.2 s; it is over before the next case begins.
        TickSeconds(1.5);
    }
}

TEST_F(HeroShootingTest, WalkingTurnsTheModelNeverTheBody) {
    HeroAction* hero = Pistol();
    Stick()->Hold({1, 0});
    Vector3 last = hero->transform()->position();
    for (int i = 0; i < 60; ++i) {
        Tick();
        const Vector3 p = hero->transform()->position();
        // At 5 units a second a physics step of 0.02 s moves the hero 0.1, so 0.2 leaves room for
        // a normal step but not for a jump.
        EXPECT_LT(glm::length(p - last), 0.2f) << "no jump at frame " << i;
        last = p;
    }
    EXPECT_NEAR(hero->FacingYaw(), 90, 1) << "faces +x, where it walks";
    // The turn goes to the model below the body, so the body's own rotation must still be the
    // identity after a second of walking sideways.
    EXPECT_NEAR(Math::Angle(hero->transform()->rotation(), Math::Identity()), 0, 1e-3) << "the body never turns";
    EXPECT_TRUE(hero->is_move);
    Stick()->LetGo();
    Tick();
    EXPECT_FALSE(hero->is_move);
}

TEST_F(HeroShootingTest, WalkingUpOrDownEasesTheFieldOfView) {
    HeroAction* hero = Pistol();
    Camera* cam = CameraManager::Instance()->GetCam();
    // Both limits are globals that outlive the test, so they are kept here and put back at the
    // end.
    const float far = Define::far_field_of_view, near = Define::near_field_of_view;
    Define::far_field_of_view = 70;
    Define::near_field_of_view = 50;
    Stick()->Hold({0, 1});
    Tick();
    // One frame covers a sixtieth of the 10 degrees between the starting 60 and the far limit of
    // 70, which makes about 60.17.
    EXPECT_NEAR(cam->fieldOfView(), 60 + 10.0f / 60, 1e-3);
    TickSeconds(5);
    EXPECT_GT(cam->fieldOfView(), 65);
    Stick()->Hold({0, -1});
    TickSeconds(10);
    EXPECT_LT(cam->fieldOfView(), 51);
    Define::far_field_of_view = far;
    Define::near_field_of_view = near;
    (void)hero;
}

TEST_F(HeroShootingTest, HoldingTheButtonFiresAtTheFireRate) {
    struct Case {
        float rate;
        int shots_in_a_second;
    };
    // The first shot falls at once and the others one interval apart: at 2.5 a second they come at
    // 0, 0.4 and 0.8 s, so three fit. At 2 a second they come at 0 and 0.5 s.
    for (const Case c : {Case{2, 2}, Case{2.5f, 3}, Case{4, 4}, Case{1, 1}}) {
        HeroAction* hero = Pistol();
        hero->hero.bullet = c.rate;
        // Capacity and content are raised together, so that no case runs dry and starts a reload
        // in the middle of the count.
        hero->max_bullet_count = 50;
        hero->magazine.count = 50;
        Button()->SetScriptPressed(true);
        // A little under a second, because the rates 1, 2 and 4 have another shot due at exactly 1
        // s, which would make the count depend on rounding.
        TickSeconds(0.98);
        Button()->SetScriptPressed(false);
        Tick();
        EXPECT_EQ(50 - hero->magazine.count, c.shots_in_a_second) << "rate " << c.rate;
        TickSeconds(2);
    }
}

TEST_F(HeroShootingTest, TheLastShotReloadsAtOnceAndAnEmptyMagazineWaits) {
    HeroAction* hero = Pistol();
    hero->magazine.count = 1;
    Button()->SetScriptPressed(true);
    Tick();
    EXPECT_EQ(hero->magazine.count, 0);
    EXPECT_TRUE(hero->magazine.reloading);
    // The button is still held here, so it is the reload and not the release that gives the speed
    // back.
    EXPECT_FLOAT_EQ(hero->current_move_speed, hero->move_speed) << "reloading walks at full speed";
    EXPECT_EQ(sound_->CountPlays("Sound/change_bullet"), 1);
    TickSeconds(1.1);  // still held: nothing to fire
    EXPECT_EQ(hero->magazine.count, 0);
    TickSeconds(0.2);  // reloaded after 1.2 s, and the held button fires again
    // The wait ends about 0.1 s after the reload. At 0.4 s between shots the held button can have
    // fired once at most, so 5 and 4 are both right and 3 would not be.
    EXPECT_TRUE(hero->magazine.count == 5 || hero->magazine.count == 4) << hero->magazine.count;
    EXPECT_FALSE(hero->magazine.reloading);
}

TEST_F(HeroShootingTest, ReleasingReloadsAPartMagazineAndAShotCancelsIt) {
    HeroAction* hero = Pistol();
    std::vector<std::pair<float, bool>> bar;
    auto token = GlobalAction::SetChangeBulletAction.Subscribe([&](Vector3, float v, bool on) { bar.emplace_back(v, on); });
    Button()->SetScriptPressed(true);
    Tick();
    Button()->SetScriptPressed(false);
    Tick();
    EXPECT_EQ(hero->magazine.count, 4);
    EXPECT_TRUE(hero->magazine.reloading) << "releasing reloads a part-used magazine";
    EXPECT_EQ(sound_->CountPlays("Sound/change_bullet"), 0) << "only an empty magazine sounds the reload";
    TickSeconds(0.6);
    ASSERT_FALSE(bar.empty());
    EXPECT_TRUE(bar.back().second);
    // Half of the 1.2 s has run. The tolerance of 0.03 is about 0.036 s, some two frames.
    EXPECT_NEAR(bar.back().first, 0.6f / 1.2f, 0.03f);
    Button()->SetScriptPressed(true);
    Tick();
    Button()->SetScriptPressed(false);
    EXPECT_FALSE(bar.back().second) << "the bar hides";
    // From 4 to 3 by the one shot. Had the reload been finished instead, the magazine would have
    // gone to 5 and then to 4.
    EXPECT_EQ(hero->magazine.count, 3) << "the reload was cancelled, not finished";
    Tick();
    EXPECT_TRUE(hero->magazine.reloading) << "and starts again from the beginning on release";
    // One frame's worth exactly: the 0.6 s run before the shot are not carried over.
    EXPECT_FLOAT_EQ(hero->magazine.reload_elapsed, 1.0f / 60);
    TickSeconds(1.3);
    EXPECT_EQ(hero->magazine.count, 5);
    EXPECT_FALSE(bar.back().second);
    GlobalAction::SetChangeBulletAction.Unsubscribe(token);
}

TEST_F(HeroShootingTest, TheReloadBarFollowsTheHeroWhileItFills) {
    HeroAction* hero = Pistol();
    GameObject* bar_object = world_->Find("ChangeBulletSlider");
    ASSERT_NE(bar_object, nullptr);
    ChangeBulletSlider* bar = bar_object->GetComponent<ChangeBulletSlider>();
    EXPECT_FALSE(bar->shown());
    hero->magazine.count = 1;
    Button()->SetScriptPressed(true);
    Tick();
    Button()->SetScriptPressed(false);
    TickSeconds(0.6);
    EXPECT_TRUE(bar->shown());
    EXPECT_NEAR(bar->value(), 0.5f, 0.03f);
    // Over the hero's head: at the screen point of a spot 3.2 units above its feet.
    Tick();  // laid out where the last event put it
    const Vector2 at = bar->canvasPosition();
    Camera* cam = CameraManager::Instance()->GetCam();
    const Vector3 head = cam->WorldToScreenPoint(hero->transform()->position() + Vector3(0, 3.2f, 0));
    const Vector3 feet = cam->WorldToScreenPoint(hero->transform()->position());
    // Screen pixels per unit of the 720 by 1280 canvas. The smaller ratio counts, so that the
    // whole canvas fits: a 1080 by 1920 screen gives 1.5, and a point at pixel 540 lies at 360 on
    // the canvas.
    const float per_unit = std::min(cam->pixelWidth() / 720.0f, cam->pixelHeight() / 1280.0f);
    EXPECT_NEAR(at.x, head.x / per_unit, 2);
    EXPECT_NEAR(at.y, head.y / per_unit, 2);
    EXPECT_GT(head.y, feet.y + 40) << "above the hero on screen";
    // It follows the hero.
    hero->Body()->MovePosition(hero->transform()->position() + Vector3(3, 0, 0));
    // The body moves at a physics step, and the bar is laid out only after the event that carries
    // the new position, so one frame is not enough.
    Tick(2);
    const Vector3 moved = cam->WorldToScreenPoint(hero->transform()->position() + Vector3(0, 3.2f, 0));
    EXPECT_NEAR(bar->canvasPosition().x, moved.x / per_unit, 2);
    TickSeconds(0.7);
    EXPECT_FALSE(bar->shown());
}

TEST_F(HeroShootingTest, AStandingShotMayKeepItsBulletAWalkingOneNever) {
    HeroAction* hero = Pistol();
    hero->modifiers.skill_not_consume_bullet_rota = 101;  // always
    hero->Shoot();
    EXPECT_EQ(hero->magazine.count, 5);
    // Longer than the 0.4 s between shots, so the second Shoot is not refused for coming too
    // early.
    TickSeconds(0.5);
    hero->MoveStart();
    hero->Shoot();
    // The chance is still certain, so losing a bullet here comes from walking alone.
    EXPECT_EQ(hero->magazine.count, 4);
}

TEST_F(HeroShootingTest, AHealingShotMarksTheHeroHealedOnlyWhenWounded) {
    HeroAction* hero = Pistol();
    hero->modifiers.skill_add_hp_rota = 101;  // always
    hero->modifiers.skill_add_hp_num = 1;
    hero->Shoot();
    EXPECT_FALSE(hero->is_reply) << "full health: nothing healed";
    EXPECT_FLOAT_EQ(hero->hero.hp, 5);
    TickSeconds(0.5);
    // Set directly to 3, so the heal of 1 has room below the maximum of 5 and must end at 4.
    hero->hero.hp = 3;
    hero->Shoot();
    EXPECT_TRUE(hero->is_reply);
    EXPECT_FLOAT_EQ(hero->hero.hp, 4);
}

TEST_F(HeroShootingTest, TheSpaceBarFiresOncePerPress) {
    HeroAction* hero = Pistol();
    SDL_Event down{}, up{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_SPACE;
    up.type = SDL_KEYUP;
    up.key.keysym.scancode = SDL_SCANCODE_SPACE;
    // The test plays the input side of a frame by hand: begin the frame, hand over its events,
    // then tick. The loop below hands over no event, which is what a key held down looks like.
    Input::BeginFrame();
    Input::HandleEvent(down);
    Tick();
    EXPECT_EQ(hero->magazine.count, 4);
    for (int i = 0; i < 60; ++i) {
        Input::BeginFrame();
        Tick();
    }
    EXPECT_EQ(hero->magazine.count, 4) << "holding space does not fire again";
    Input::BeginFrame();
    Input::HandleEvent(up);
    Tick();
    EXPECT_TRUE(hero->magazine.reloading);
    Input::BeginFrame();
}

TEST_F(HeroShootingTest, ManyBurnsOrFreezesSpeedUpTheGunForASecond) {
    HeroAction* hero = Pistol();
    hero->modifiers.talent_burn_bullet_speed = 0.5f;
    hero->modifiers.talent_frozen_change_bullet_speed = 0.25f;
    hero->modifiers.talent_burn_frozen_invincible = 1;
    // The burns reach the 50 that set off the speed-up and the freezes stop one short, so a single
    // shot checks both sides of the limit.
    Define::run.burn_count = 50;
    Define::run.frozen_count = 49;
    hero->Shoot();
    EXPECT_EQ(Define::run.burn_count, 0);
    EXPECT_FLOAT_EQ(hero->modifiers.talent_burn_bullet_spawn_temp, 0.5f);
    EXPECT_FLOAT_EQ(hero->modifiers.talent_frozen_bullet_change_temp, 0);
    // Either of the two counters is enough for the longer invincibility.
    EXPECT_FLOAT_EQ(hero->modifiers.talent_burn_frozen_invincible_temp, 1);
    // Just over a second: the faster fire has ended, while the longer invincibility goes on.
    TickSeconds(1.05);
    EXPECT_FLOAT_EQ(hero->modifiers.talent_burn_bullet_spawn_temp, 0);
    EXPECT_FLOAT_EQ(hero->modifiers.talent_burn_frozen_invincible_temp, 1);
    Define::run.frozen_count = 50;
    hero->Shoot();
    EXPECT_FLOAT_EQ(hero->modifiers.talent_frozen_bullet_change_temp, 0.25f);
    TickSeconds(5.1);
    EXPECT_FLOAT_EQ(hero->modifiers.talent_burn_frozen_invincible_temp, 0);
}

TEST_F(HeroShootingTest, PickingUpGivesOneSecondOfSpeedThatDoesNotStack) {
    HeroAction* hero = Pistol();
    hero->modifiers.talent_pickup_move_speed = 0.3f;
    GlobalAction::ExpSliderAction.Raise(0.1f);
    EXPECT_FLOAT_EQ(hero->modifiers.talent_move_speed_temp, 0.3f);
    TickSeconds(0.6);
    GlobalAction::ExpSliderAction.Raise(0.2f);  // no extension
    // 1.05 s after the first pick-up but only 0.45 s after the second. Had the second started the
    // second anew, the bonus would still be on.
    TickSeconds(0.45);
    EXPECT_FLOAT_EQ(hero->modifiers.talent_move_speed_temp, 0);
    EXPECT_FALSE(hero->is_picking);
    hero->Move({1, 0});
    EXPECT_NEAR(hero->Body()->velocity().x, 5, 1e-4);
}

TEST_F(HeroShootingTest, APausedRunFiresNothingWhateverIsHeld) {
    HeroAction* hero = Pistol();
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    Button()->SetScriptPressed(true);
    // Half a second of frames, in which a running game would have fired at 0 and 0.4 s.
    Tick(30);
    EXPECT_EQ(hero->magazine.count, 5);
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
    Tick();
    // The button was held all along, so the first frame at full speed fires exactly one shot,
    // without a new press and without making up for those of the pause.
    EXPECT_EQ(hero->magazine.count, 4) << "and fires at once when the run goes on";
}
