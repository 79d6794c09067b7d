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
    r.alive = {14, 52, 97, 150};
    r.screen = {12, 30, 41, 48};
    r.levels_at = {8, 19, 31, 44, 58};
    r.empty = 2;
    const std::string line = r.ToLine();
    EXPECT_EQ(line,
              "run=3 seed=12345678901234 stage=52013 outcome=death seconds=187 level=9 kills=240 boxes=2 hearts=0 "
              "alive=14,52,97,150 screen=12,30,41,48 levels_at=8,19,31,44,58 empty=2");
    auto back = RunRecord::Parse(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToLine(), line);
    // A run over before its first mark and its first level-up has empty lists, and reads back so.
    RunRecord short_run = r;
    short_run.alive.clear(), short_run.screen.clear(), short_run.levels_at.clear();
    auto short_back = RunRecord::Parse(short_run.ToLine());
    ASSERT_TRUE(short_back) << short_run.ToLine();
    EXPECT_TRUE(short_back->alive.empty() && short_back->screen.empty() && short_back->levels_at.empty());
    // Lines written before the pace was counted still read (the chart redraws old measurements).
    auto old = RunRecord::Parse("run=1 seed=1 stage=1 outcome=win seconds=1 level=1 kills=1 boxes=1 hearts=1");
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->alive.empty());

    const std::string core = "run=1 seed=1 stage=1 outcome=win seconds=1 level=1 kills=1 boxes=1 hearts=1";
    const std::vector<std::string> refused = {"", "summary runs=1", "run=1 seed=1",
                                  "run=x seed=1 stage=1 outcome=win seconds=1 level=1 kills=1 boxes=1 hearts=1",
                                  core + " extra=2", core + " run=2",
                                  core + " alive=1,2",  // the pace comes whole
                                  core + " alive=1, screen=1 levels_at= empty=0",
                                  core + " alive=1,,2 screen=1 levels_at= empty=0",
                                  core + " alive=a screen=1 levels_at= empty=0",
                                  core + " alive=1 screen=1 levels_at= empty=0 alive=2"};
    for (const std::string& bad : refused)
        EXPECT_FALSE(RunRecord::Parse(bad)) << bad;

    std::vector<RunRecord> runs(4, r);
    runs[0].outcome = "win", runs[0].seconds = 250, runs[0].level = 12;
    runs[1].seconds = 100, runs[1].level = 5;
    runs[2].seconds = 200, runs[2].level = 8;
    runs[3].outcome = "win", runs[3].seconds = 260, runs[3].level = 13;
    // The crowd at each mark is the median of the runs that lived to see it.
    runs[0].alive = {10, 40, 90, 140, 200}, runs[0].screen = {8, 20, 30, 40, 50}, runs[0].empty = 0;
    runs[1].alive = {20, 60}, runs[1].screen = {9, 25}, runs[1].levels_at = {10, 30}, runs[1].empty = 12;
    runs[2].alive = {30, 50, 100}, runs[2].screen = {10, 30, 35}, runs[2].levels_at = {}, runs[2].empty = 4;
    runs[3].alive = {40, 70, 110, 160, 220}, runs[3].screen = {11, 35, 45, 55, 65}, runs[3].empty = 6;
    EXPECT_EQ(RunRecord::Summary(runs),
              "summary runs=4 wins=2 win_rate=50.0% median_seconds=225 median_level=10 alive=25,55,100,150,210 "
              "screen=9.5,27.5,35,47.5,57.5 levels_at=8,19,31,44,58 median_empty=5 longest_empty=12");
    runs.pop_back();
    EXPECT_EQ(RunRecord::Summary(runs),
              "summary runs=3 wins=1 win_rate=33.3% median_seconds=200 median_level=8 alive=20,50,95,140,200 "
              "screen=9,25,32.5,40,50 levels_at=9,24.5,31,44,58 median_empty=4 longest_empty=12");
    EXPECT_EQ(RunRecord::Summary({}), "summary runs=0 wins=0 win_rate=0.0% median_seconds=0 median_level=0 alive= "
                                      "screen= levels_at= median_empty=0 longest_empty=0");
}
