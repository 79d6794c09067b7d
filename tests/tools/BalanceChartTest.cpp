// The balance chart tool: the simulator's run lines gathered by stage (runs, wins, medians), with
// whatever else the simulator prints passed over; and the chart drawn from them, a bar per stage
// as tall as its win rate, the stages grouped by chapter under their labels.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "BalanceChart.h"
#include "StageFigures.h"

namespace {
std::vector<StageFigure> Gather(const std::string& text) {
    StageFigures figures;
    std::istringstream in(text);
    figures.Read(in);
    return figures.Figures();
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

TEST(StageFigures, GathersRunLinesByStageAndPassesOverTheRest) {
    const std::vector<StageFigure> figures = Gather(
        "run=1 seed=1 stage=52011 outcome=death seconds=100 level=3 kills=50 boxes=0 hearts=0\n"
        "summary runs=2 wins=1 win_rate=50.0% median_seconds=150 median_level=4\n"
        "run=1 seed=1 stage=52001 outcome=win seconds=250 level=9 kills=300 boxes=4 hearts=2\n"
        "warning: something the game said\n"
        "run=2 seed=2 stage=52001 outcome=death seconds=90 level=4 kills=80 boxes=1 hearts=0\n"
        "run=3 seed=3 stage=52001 outcome=win seconds=260 level=10 kills=310 boxes=4 hearts=1\n"
        "run=2 seed=2 stage=52011 outcome=win seconds=200 level=6 kills=150 boxes=2 hearts=3\n"
        "run=3 seed=3 stage=52011 outcome=timeout seconds=900 level=5 kills=20 boxes=0 hearts=2\n"
        "run=4 seed=4 stage=52011 outcome=quit seconds=30 level=1 kills=2 boxes=0 hearts=5\n"
        "run=5 seed=5 stage=52001 outcome=win seconds=\n");
    ASSERT_EQ(figures.size(), 2u);
    // In stage order, whatever order the lines came in.
    EXPECT_EQ(figures[0].stage, 52001);
    EXPECT_EQ(figures[0].runs, 3);
    EXPECT_EQ(figures[0].wins, 2);
    EXPECT_DOUBLE_EQ(figures[0].median_seconds, 250);
    EXPECT_DOUBLE_EQ(figures[0].median_level, 9);
    EXPECT_NEAR(figures[0].WinRate(), 2.0 / 3, 1e-9);
    // Only a win is a win; an even count takes the middle two.
    EXPECT_EQ(figures[1].stage, 52011);
    EXPECT_EQ(figures[1].runs, 4);
    EXPECT_EQ(figures[1].wins, 1);
    EXPECT_DOUBLE_EQ(figures[1].median_seconds, 150);
    EXPECT_DOUBLE_EQ(figures[1].median_level, 4);
}

TEST(BalanceChart, ABarPerStageAsTallAsItsWinRateGroupedByChapter) {
    std::vector<StageFigure> figures;
    for (int stage : {52001, 52002, 52011, 52012, 52013}) {
        StageFigure f;
        f.stage = stage;
        f.runs = 100;
        f.wins = stage == 52001 ? 100 : stage == 52002 ? 50 : 0;
        f.median_seconds = stage == 52001 ? 250 : 60;
        figures.push_back(f);
    }
    const std::string svg = BalanceChart::Svg(figures, "A & B");
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_NE(svg.find(">A &amp; B</text>"), std::string::npos) << "the title is escaped";
    // The bars (the legend's swatch has the bar's colour too, but square corners).
    std::vector<double> heights;
    const std::regex bar(R"re(<rect x="[^"]+" y="[^"]+" width="[^"]+" height="([0-9.]+)" fill="#F0A040" rx="2")re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), bar), end; it != end; ++it)
        heights.push_back(std::stod((*it)[1].str()));
    ASSERT_EQ(heights.size(), 5u);
    EXPECT_GT(heights[0], 0);
    EXPECT_NEAR(heights[1], heights[0] / 2, 0.1);
    EXPECT_EQ(heights[2], 0);
    // Two chapters, each named once, the stages numbered within their chapter.
    EXPECT_EQ(Count(svg, ">chapter 1<"), 1u);
    EXPECT_EQ(Count(svg, ">chapter 2<"), 1u);
    EXPECT_EQ(Count(svg, ">chapter 3<"), 0u);
    for (const char* label : {">1-1<", ">1-2<", ">2-1<", ">2-2<", ">2-3<"}) EXPECT_EQ(Count(svg, label), 1u) << label;
    // One point of the survival line per stage.
    EXPECT_EQ(Count(svg, "<circle "), 5u);
    EXPECT_NE(svg.find("100 runs of the autopilot per stage"), std::string::npos);
}

TEST(StageFigures, TheCrowdAtEachMarkIsTheMedianOfTheRunsStillGoing) {
    const std::vector<StageFigure> figures = Gather(
        "run=1 seed=1 stage=52001 outcome=win seconds=250 level=9 kills=300 boxes=4 hearts=2 "
        "alive=10,40,90,140,200 screen=8,20,30,40,50 levels_at=10,22,35 empty=3\n"
        "run=2 seed=2 stage=52001 outcome=death seconds=70 level=2 kills=20 boxes=0 hearts=0 "
        "alive=20,60 screen=9,25 levels_at=15 empty=12\n"
        "run=3 seed=3 stage=52001 outcome=win seconds=255 level=9 kills=310 boxes=4 hearts=1 "
        "alive=30,50,100,160,220 screen=10,30,35,55,65 levels_at=12,24,38 empty=5\n"
        "run=1 seed=1 stage=52002 outcome=win seconds=250 level=9 kills=300 boxes=4 hearts=2\n");
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].alive, (std::vector<double>{20, 50, 95, 150, 210}));
    EXPECT_EQ(figures[0].screen, (std::vector<double>{9, 25, 32.5, 47.5, 57.5}));
    EXPECT_EQ(figures[0].levels_at, (std::vector<double>{12, 23, 36.5}));
    EXPECT_DOUBLE_EQ(figures[0].median_empty, 5);
    EXPECT_EQ(figures[0].longest_empty, 12);
    // A line from before the crowd was counted: a stage without a crowd, not one of none.
    EXPECT_TRUE(figures[1].alive.empty());
    EXPECT_EQ(figures[1].runs, 1);
}

TEST(BalanceChart, TheCrowdOfEachStageIsALineOfItsMarksUpToTheRostersCap) {
    std::vector<StageFigure> figures(3);
    figures[0].stage = 52001, figures[0].runs = 100;
    figures[0].alive = {0, 50, 100, 150, 301};
    figures[0].screen = {0, 30, 40};
    figures[1].stage = 52002, figures[1].runs = 100;
    figures[1].alive = {400};  // above the cap: drawn at the cap
    figures[1].screen = {400};
    figures[2].stage = 52003, figures[2].runs = 100;  // no crowd counted: no line
    const std::string svg = BalanceChart::Svg(figures, "t");
    auto points = [&](const char* kind) {
        std::vector<std::vector<std::pair<double, double>>> lines;
        const std::regex path(std::string("<path class=\"") + kind + "\" d=\"([^\"]+)\"");
        const std::regex point(R"(([0-9.]+),([0-9.]+))");
        for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it) {
            const std::string d = (*it)[1].str();
            lines.emplace_back();
            for (std::sregex_iterator p(d.begin(), d.end(), point); p != end; ++p)
                lines.back().emplace_back(std::stod((*p)[1].str()), std::stod((*p)[2].str()));
        }
        return lines;
    };
    const auto alive = points("alive"), screen = points("screen");
    ASSERT_EQ(alive.size(), 2u);
    ASSERT_EQ(screen.size(), 2u);
    ASSERT_EQ(alive[0].size(), 5u);
    ASSERT_EQ(screen[0].size(), 3u) << "a line as long as the marks the runs reached";
    // Left to right in time, up with the count, evenly.
    const double zero = alive[0][0].second, cap = alive[0][4].second;
    EXPECT_LT(cap, zero);
    for (size_t m = 1; m < 5; ++m) EXPECT_GT(alive[0][m].first, alive[0][m - 1].first);
    EXPECT_NEAR(alive[0][2].second, zero + (cap - zero) * 100 / 301, 0.1);
    EXPECT_NEAR(screen[0][1].second, zero + (cap - zero) * 30 / 301, 0.1);
    EXPECT_DOUBLE_EQ(screen[0][0].second, zero);
    // Each stage's line within its own slot, and a count above the cap at the cap.
    EXPECT_GT(alive[1][0].first, alive[0][4].first);
    EXPECT_NEAR(alive[1][0].second, cap, 0.1);
    // Below the win rates: the crowd's zero is lower on the picture than the bars' base.
    const std::regex bar(R"re(<rect x="[^"]+" y="([0-9.]+)" width="[^"]+" height="([0-9.]+)" fill="#F0A040" rx="2")re");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, bar));
    EXPECT_LT(std::stod(m[1].str()) + std::stod(m[2].str()), cap);
}
