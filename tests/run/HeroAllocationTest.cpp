// A hero walking round and shooting, once its bullets and flashes are in the pool, allocates
// nothing a frame: every shot, reload and event reuses what exists.

#include "run/HeroFixture.h"

#include "data/GlobalAction.h"
#include "platform/input/ShootButton.h"
#include "platform/input/VirtualJoystick.h"
#include "services/SoundManager.h"
#include "support/alloc/AllocationCounter.h"

TEST_F(HeroFixture, AWalkingShootingHeroAllocatesNothingOnceWarm) {
    ui_.reset();  // the interface's own frame is not the hero's
    // The test's sound backend keeps a record of every play; the game's does not.
    SoundManager::Instance()->SetSound(false);
    Dress({2001, 3001});
    ASSERT_NE(MakeHero(), nullptr);
    VirtualJoystick* stick = HeroManager::Instance()->m_joystick.Get();
    ShootButton* button = HeroManager::Instance()->m_button.Get();
    button->SetScriptPressed(true);
    int shots = 0;
    auto token = GlobalAction::BulletNumAction.Subscribe([&](int, int) { ++shots; });
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const float a = static_cast<float>(i) * 0.05f;
            stick->Hold({std::cos(a), std::sin(a)});
            Tick();
        }
    };
    play(600);  // every bullet and flash a shot needs is made and back in the pool
    const long before = AllocationCounter::Count();
    shots = 0;
    play(600);  // ten seconds: shots, reloads, reload events, walking, turning
    const long allocated = AllocationCounter::Count() - before;
    GlobalAction::BulletNumAction.Unsubscribe(token);
    EXPECT_EQ(allocated, 0);
    EXPECT_GT(shots, 15) << "it did shoot";
}
