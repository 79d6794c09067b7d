// The autopilot's small readings and choices: the display's clock text, its taste in skills, and the
// simulation's line for one run, read back as the processes of --jobs and the chart tool read it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/BotView.h"
#include "app/bot/SkillPreference.h"
#include "app/sim/RunRecord.h"

TEST(BotChoicesTest, ReadsTheClockAsTheDisplayWritesIt) {
    const std::pair<const char*, int> cases[] = {
        {"00:00", 0}, {"03:25", 205}, {"04:00", 240}, {"60:00", 3600}, {"100:00", 6000},
        {"", -1},     {"3:60", -1},   {"ab:cd", -1},  {"04:00x", -1},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(BotView::ParseClock(text), seconds) << text;
    EXPECT_EQ(BotView::ParseClock(nullptr), -1);
}

TEST(BotChoicesTest, PrefersMoreBulletsAndAvoidsTheSkillThatCostsAHeart) {
    EXPECT_EQ(SkillPreference::Pick({}), -1);
    // A chain is followed in order of its ranks, below the better skills.
    EXPECT_GT(SkillPreference::Score(22011), SkillPreference::Score(22012));
    EXPECT_GT(SkillPreference::Score(33001), SkillPreference::Score(22011));
    const std::pair<std::vector<int>, int> offers[] = {
        {{11014, 33001, 24011}, 1},  // one more bullet per shot first
        {{31004, 99999}, 1},         // a skill it does not know before the one that costs a heart
        {{31004}, 0},                // and that one when nothing else is offered
        {{24011, 24011}, 0},         // the first of equals
    };
    for (const auto& [offer, expected] : offers) EXPECT_EQ(SkillPreference::Pick(offer), expected);
}

TEST(BotChoicesTest, ARunsLineReadsBackAndTheSummaryTakesMedians) {
    RunRecord r;
    r.run = 3;
    r.seed = 12345678901234ull;
    r.stage = 52013;
    r.outcome = "death";
    r.seconds = 187;
    r.level = 9;
    r.kills = 240;
    r.boxes = 2;
    r.hearts = 0;
    const std::string line = r.ToLine();
    EXPECT_EQ(line, "run=3 seed=12345678901234 stage=52013 outcome=death seconds=187 level=9 kills=240 boxes=2 hearts=0");
    auto back = RunRecord::Parse(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToLine(), line);

    for (const char* bad : {"", "summary runs=1", "run=1 seed=1", "run=x seed=1 stage=1 outcome=win seconds=1 level=1 kills=1 boxes=1 hearts=1",
                            "run=1 seed=1 stage=1 outcome=win seconds=1 level=1 kills=1 boxes=1 hearts=1 extra=2"})
        EXPECT_FALSE(RunRecord::Parse(bad)) << bad;

    std::vector<RunRecord> runs(4, r);
    runs[0].outcome = "win", runs[0].seconds = 250, runs[0].level = 12;
    runs[1].seconds = 100, runs[1].level = 5;
    runs[2].seconds = 200, runs[2].level = 8;
    runs[3].outcome = "win", runs[3].seconds = 260, runs[3].level = 13;
    EXPECT_EQ(RunRecord::Summary(runs), "summary runs=4 wins=2 win_rate=50.0% median_seconds=225 median_level=10");
    runs.pop_back();
    EXPECT_EQ(RunRecord::Summary(runs), "summary runs=3 wins=1 win_rate=33.3% median_seconds=200 median_level=8");
    EXPECT_EQ(RunRecord::Summary({}), "summary runs=0 wins=0 win_rate=0.0% median_seconds=0 median_level=0");
}
