// An escape and a death end on result screens told apart at a glance: a gold title on a dark
// ribbon against a black title on the pale one, each with its own sting.

#include "RunScreenFixture.h"

#include "battle/BoxQueue.h"
#include "platform/audio/NullAudioBackend.h"

namespace {
class ResultLookTest : public RunScreenFixture {
protected:
    struct Look {
        Color title, ribbon;
    };
    Look LookNow() const {
        Look l;
        if (GameObject* g = At("ResultPanel/card/title")) l.title = g->GetComponent<Text>()->color;
        if (GameObject* g = At("ResultPanel/card/ribbon")) l.ribbon = g->GetComponent<UiImage>()->color;
        return l;
    }
    static float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3; }
};
}  // namespace

TEST_F(ResultLookTest, AnEscapeIsGoldOnDarkAndADeathBlackOnPale) {
    WriteSave();
    BeginRun();
    CloseAdvert();
    NullAudioBackend* sound = Audio::UseNullBackend();
    // The escape: the end armed and its box dressed.
    Define::run.enable_end = true;
    BoxQueue::Open({}, 10007);
    Tick();
    Tap("OpenBoxPanel/card/dress_btn");
    Tick();
    ASSERT_TRUE(IsOpen("ResultPanel"));
    const Look escape = LookNow();
    EXPECT_EQ(sound->CountPlays("Sound/escape"), 1);
    EXPECT_EQ(sound->CountPlays("Sound/defeat"), 0);

    // Next, a death in a new run of the same process.
    TickSeconds(3.2);  // the ways on show after a moment
    CloseAdvert();
    Tap("ResultPanel/card/back_main_btn");
    Tick(2);
    BeginRun();
    CloseAdvert();
    ASSERT_NE(Hero(), nullptr);
    Hero()->Death();
    TickSeconds(1.1);
    CloseAdvert();
    ASSERT_TRUE(IsOpen("ResultPanel"));
    const Look death = LookNow();
    EXPECT_EQ(sound->CountPlays("Sound/defeat"), 1);

    // Gold: bright, warm, red and green well above blue.
    EXPECT_GT(escape.title.r, 0.8f);
    EXPECT_GT(escape.title.g, 0.6f);
    EXPECT_LT(escape.title.b, 0.45f);
    EXPECT_LT(Brightness(death.title), 0.1f);
    // The ribbons turn the other way, so each title stands off its own.
    EXPECT_LT(Brightness(escape.ribbon), 0.4f);
    EXPECT_GT(Brightness(death.ribbon), 0.9f);
}
