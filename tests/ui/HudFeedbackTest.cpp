// The in-run display's feedback on a real run: the advert gifts folded behind one button, the red
// edge that flashes on a lost heart, and the beat of the last heart.

#include "RunScreenFixture.h"

#include "data/GlobalAction.h"
#include "ui/HurtFlash.h"
#include "ui/RunGoalBar.h"

namespace {
class HudFeedbackTest : public RunScreenFixture {
protected:
    void Start() {
        WriteSave();
        BeginRun();
        CloseAdvert();
        flash_ = At("PlayingPanel") ? At("PlayingPanel")->GetComponent<HurtFlash>() : nullptr;
        ASSERT_NE(flash_, nullptr);
        // The hearts are told here; the crowd must not tell them otherwise.
        ASSERT_NE(Hero(), nullptr);
        Hero()->ineffect_time = 1e6f;
        Hero()->is_ineffective = true;
    }
    void Hearts(float hp, int max_hp = 5) {
        GlobalAction::RedHeartAction.Raise(hp, max_hp);
        Tick();
    }
    float HeartScale(int i) const {
        GameObject* hearts = At("PlayingPanel/top/red_heart");
        return hearts && i < static_cast<int>(hearts->children().size()) ? hearts->children()[i]->transform()->localScale().x : 0;
    }
    HurtFlash* flash_ = nullptr;
};
}  // namespace

TEST_F(HudFeedbackTest, TheAdvertGiftsOpenFromOneButtonAndFoldAgain) {
    Start();
    EXPECT_TRUE(Shown("PlayingPanel/gifts_btn"));
    EXPECT_FALSE(Shown("PlayingPanel/gifts/get_btn_1")) << "folded at the start of a run";
    Tap("PlayingPanel/gifts_btn");
    Tick();
    for (const char* b : {"get_btn_1", "get_btn_2", "reset_btn"}) EXPECT_TRUE(Shown(std::string("PlayingPanel/gifts/") + b)) << b;
    Tap("PlayingPanel/gifts_btn");
    Tick();
    EXPECT_FALSE(Shown("PlayingPanel/gifts/get_btn_1")) << "a second tap folds it";
    // Choosing a gift folds the column behind the advert it opens.
    Tap("PlayingPanel/gifts_btn");
    Tick();
    Tap("PlayingPanel/gifts/get_btn_1");
    Tick();
    EXPECT_FALSE(Shown("PlayingPanel/gifts/get_btn_1"));
    EXPECT_TRUE(Define::run.is_pause) << "the advert was asked for all the same";
}

TEST_F(HudFeedbackTest, ALostHeartFlashesTheEdgeRedForUnderHalfASecond) {
    Start();
    Hearts(5);
    EXPECT_FALSE(Shown("PlayingPanel/hurt_edge"));
    Hearts(4);
    EXPECT_GT(flash_->edgeAlpha(), 0.6f);
    EXPECT_TRUE(Shown("PlayingPanel/hurt_edge"));
    TickSeconds(HurtFlash::kFlashSeconds + 0.05);
    EXPECT_FALSE(Shown("PlayingPanel/hurt_edge")) << "gone again";
    // Healing or a revival's full hearts do not flash.
    Hearts(5);
    EXPECT_EQ(flash_->edgeAlpha(), 0);
}

TEST_F(HudFeedbackTest, TheLastHeartBeatsUntilTheHeroHasMore) {
    Start();
    struct Case {
        float hp;
        bool beats;
    };
    for (const Case& c : {Case{3, false}, Case{2, false}, Case{1, true}, Case{0.5f, true}, Case{2, false}, Case{0, false}}) {
        SCOPED_TRACE(c.hp);
        Hearts(c.hp);
        TickSeconds(1.0);  // past the hit's flash
        float largest = 0, faintest_edge = 1;
        for (int frame = 0; frame < 60; ++frame) {
            Tick();
            largest = std::max(largest, HeartScale(0));
            faintest_edge = std::min(faintest_edge, flash_->edgeAlpha());
        }
        EXPECT_EQ(flash_->beating(), c.beats);
        if (c.beats) {
            EXPECT_GT(largest, 1.15f) << "the heart swells";
            EXPECT_GT(faintest_edge, 0.05f) << "the edge keeps a faint red";
        } else {
            EXPECT_FLOAT_EQ(HeartScale(0), 1.0f) << "back to its size";
            EXPECT_EQ(flash_->edgeAlpha(), 0);
        }
    }
}

TEST_F(HudFeedbackTest, TheGoalBarFillsTowardMinuteFourMarksTheBossMinutesAndAnnouncesEachBoss) {
    Start();
    RunGoalBar* bar = At("PlayingPanel")->GetComponent<RunGoalBar>();
    ASSERT_NE(bar, nullptr);
    // Stage 52001's schedule: the marks shown are exactly its boss minutes.
    const std::array<bool, 4> bosses = RunGoalBar::BossMinutes();
    EXPECT_TRUE(bosses[0]) << "the stage brings its first boss group at minute one";
    for (int m = 1; m <= 4; ++m)
        EXPECT_EQ(Shown("PlayingPanel/top/goal/mark_" + std::to_string(m)), bosses[m - 1]) << "minute " << m;
    struct Case {
        int seconds;
        float fill;
        bool end_line;
    };
    for (const Case& c : {Case{0, 0, false}, Case{60, 0.25f, false}, Case{180, 0.75f, false}, Case{240, 1, true}, Case{300, 1, true}}) {
        GlobalAction::GameTimeAction.Raise(c.seconds);
        Tick();
        EXPECT_FLOAT_EQ(bar->fill(), c.fill) << c.seconds;
        EXPECT_EQ(Shown("PlayingPanel/top/goal_line"), c.end_line) << c.seconds;
    }
    EXPECT_EQ(TextAt("PlayingPanel/top/goal_line"), "打开首领宝箱即可逃出生天");
    // A boss group: the banner for a couple of seconds, in real time (a pause does not hold it).
    EXPECT_FALSE(bar->bannerShown());
    GlobalAction::BossArrivalAction.Raise(60);
    Tick();
    EXPECT_TRUE(Shown("PlayingPanel/boss_banner"));
    EXPECT_EQ(TextAt("PlayingPanel/boss_banner/Text"), "首领来袭");
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    TickSeconds(RunGoalBar::kBannerSeconds + 0.1);
    EXPECT_FALSE(Shown("PlayingPanel/boss_banner"));
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
}
