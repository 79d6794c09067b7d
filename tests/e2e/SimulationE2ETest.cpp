// The autopilot and the balance simulation, through the real binary: the bot wins a stage made easy
// for the test and dies on one it cannot survive; the same arguments print the same lines, another
// seed other lines, and --jobs the lines of one process; a campaign goes on through the chapters; a
// kept save is read and never written; and the command line refuses what it cannot do.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/RunRecord.h"
#include "data/GameData.h"
#include "data/GameDataJson.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// One row of a fixture's wave schedule.
struct Wave {
    std::string refresh;
    std::string interval;
    int number = 0;
    int multiple = 1;
    std::string boss, drop;
};

// The game's resources copied, with a wave schedule of the test's own for every stage (minute 0 to
// 4) and the bats' speed set.
class FixtureTables {
public:
    using Schedule = Wave (*)(int stage, int minute);

    // Every stage a stroll (a slime now and then, an easy boss at minute four) except 52035, a
    // swarm of bats far quicker than the hero.
    static Wave Stroll(int stage, int minute) {
        const bool swarm = stage == 52035;
        if (minute == 4) return {"", "6", 0, 1, "201;1", "10007;1"};
        return {swarm ? "102" : "101", swarm ? "0.3" : "6", swarm ? 3 : 1, 1, "", ""};
    }

    explicit FixtureTables(Schedule schedule = Stroll, const char* bat_speed = "3.0") {
        fs::copy(GAME_SOURCE_RES, dir_.path(), fs::copy_options::recursive);
        const fs::path json = dir_.path() / "Json";
        JsonWriter rows;
        rows.StartArray();
        int id = 1;
        for (int chapter = 0; chapter < 4; ++chapter)
            for (int stage = 1; stage <= 5; ++stage) {
                const int copy = 52001 + 10 * chapter + (stage - 1);
                for (int minute = 0; minute <= 4; ++minute) {
                    const Wave w = schedule(copy, minute);
                    rows.StartObject();
                    rows.Key("id").Int(id++).Key("name").String("").Key("src").String("");
                    rows.Key("copy").String(std::to_string(copy)).Key("time").Int(minute);
                    rows.Key("src1").String("").Key("event_type").String("");
                    rows.Key("refresh").String(w.refresh).Key("interval").String(w.interval);
                    rows.Key("number").Int(w.number).Key("multiple").Int(w.multiple);
                    rows.Key("boss").String(w.boss).Key("drop").String(w.drop);
                    rows.EndObject();
                }
            }
        rows.EndArray();
        std::ofstream(json / "copy_time.json") << rows.str();
        std::ifstream in(json / "monster.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string monsters = text.str();
        const size_t at = monsters.find("\"id\": 102,");
        const size_t speed = monsters.find("\"speed\": \"", at);
        const size_t end = monsters.find('"', speed + 10);
        monsters.replace(speed + 10, end - speed - 10, bat_speed);
        std::ofstream(json / "monster.json") << monsters;
    }
    std::string path() const { return dir_.str(); }

private:
    TempDir dir_;
};

struct Simulated {
    int exit_code = -1;
    std::vector<RunRecord> runs;
    std::string summary;
    std::string output;
};

Simulated Simulate(std::vector<std::string> args) {
    args.insert(args.begin(), "--simulate");
    const GameProcessResult r = RunGame(args);
    Simulated s;
    s.exit_code = r.exit_code;
    s.output = r.output;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        if (auto record = RunRecord::Parse(line)) s.runs.push_back(*record);
        if (line.rfind("summary ", 0) == 0) s.summary = line;
    }
    return s;
}

// Only the lines of the runs and the summary (the console may carry warnings besides).
std::string Lines(const Simulated& s) {
    std::string out;
    for (const RunRecord& r : s.runs) out += r.ToLine() + "\n";
    return out + s.summary;
}

// Every file below a folder with its contents, to tell that nothing was written there.
std::string Snapshot(const fs::path& folder) {
    std::string out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        out += entry.path().string() + "\n";
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            out += text.str() + "\n" + std::to_string(fs::last_write_time(entry.path()).time_since_epoch().count()) + "\n";
        }
    }
    return out;
}
}  // namespace

TEST(SimulationE2E, TheBotWinsAnEasyStageAndDiesOnOneItCannotSurvive) {
    FixtureTables tables;
    const Simulated easy = Simulate({"3", "--stage", "52001", "--seed", "7", "--res", tables.path()});
    ASSERT_EQ(easy.exit_code, 0) << easy.output;
    ASSERT_EQ(easy.runs.size(), 3u) << easy.output;
    for (const RunRecord& r : easy.runs) {
        EXPECT_EQ(r.outcome, "win") << r.ToLine();
        EXPECT_GE(r.seconds, 240) << "the way out opens at minute four";
        EXPECT_GE(r.boxes, 1) << "the escape is the boss's box";
        EXPECT_GT(r.hearts, 0);
        EXPECT_GT(r.kills, 0);
        // A slime every six seconds, shot as it comes: the crowd is counted at every mark of a won
        // run and stays thin, with long spells of an empty screen.
        EXPECT_EQ(r.alive.size(), 5u) << r.ToLine();
        EXPECT_EQ(r.screen.size(), 5u) << r.ToLine();
        for (size_t i = 0; i < r.alive.size(); ++i) {
            EXPECT_LE(r.alive[i], 8) << r.ToLine();
            EXPECT_LE(r.screen[i], r.alive[i]) << r.ToLine();
        }
        EXPECT_GE(r.empty, 10) << r.ToLine();
        ASSERT_FALSE(r.levels_at.empty()) << r.ToLine();
        EXPECT_TRUE(std::is_sorted(r.levels_at.begin(), r.levels_at.end())) << r.ToLine();
    }
    EXPECT_NE(easy.summary.find("win_rate=100.0%"), std::string::npos) << easy.summary;

    const Simulated swarm = Simulate({"3", "--stage", "52035", "--seed", "7", "--res", tables.path()});
    ASSERT_EQ(swarm.exit_code, 0) << swarm.output;
    ASSERT_EQ(swarm.runs.size(), 3u) << swarm.output;
    for (const RunRecord& r : swarm.runs) {
        EXPECT_EQ(r.outcome, "death") << r.ToLine();
        EXPECT_LT(r.seconds, 240);
        EXPECT_EQ(r.hearts, 0);
    }
    EXPECT_NE(swarm.summary.find("win_rate=0.0%"), std::string::npos) << swarm.summary;
}

TEST(SimulationE2E, TheSameArgumentsPrintTheSameLinesAndJobsChangeNothing) {
    const std::vector<std::string> args = {"4", "--stage", "52001", "--seed", "11"};
    const Simulated first = Simulate(args);
    ASSERT_EQ(first.exit_code, 0) << first.output;
    ASSERT_EQ(first.runs.size(), 4u) << first.output;
    for (size_t i = 0; i < first.runs.size(); ++i) {
        EXPECT_EQ(first.runs[i].run, static_cast<int>(i) + 1);
        EXPECT_EQ(first.runs[i].seed, 11u + i) << "run i is seeded with --seed + i - 1";
        EXPECT_EQ(first.runs[i].stage, 52001);
    }
    const Simulated again = Simulate(args);
    EXPECT_EQ(Lines(again), Lines(first));

    std::vector<std::string> jobs = args;
    jobs.insert(jobs.end(), {"--jobs", "3"});
    const Simulated spread = Simulate(jobs);
    ASSERT_EQ(spread.exit_code, 0) << spread.output;
    EXPECT_EQ(Lines(spread), Lines(first)) << "three processes print what one prints";

    const Simulated other = Simulate({"4", "--stage", "52001", "--seed", "12"});
    ASSERT_EQ(other.runs.size(), 4u);
    // Seeds 12, 13 and 14 are runs 2 to 4 of the first simulation: run 1 is new.
    EXPECT_NE(other.runs[0].ToLine().substr(other.runs[0].ToLine().find(" stage")),
              first.runs[0].ToLine().substr(first.runs[0].ToLine().find(" stage")));
    for (int i = 1; i < 4; ++i) {
        RunRecord shifted = first.runs[static_cast<size_t>(i)];
        shifted.run = i;
        EXPECT_EQ(other.runs[static_cast<size_t>(i - 1)].ToLine(), shifted.ToLine()) << "a run is its seed";
    }
}

TEST(SimulationE2E, ACampaignGoesOnThroughTheChapters) {
    FixtureTables tables;
    const Simulated campaign = Simulate({"6", "--campaign", "--seed", "3", "--res", tables.path()});
    ASSERT_EQ(campaign.exit_code, 0) << campaign.output;
    ASSERT_EQ(campaign.runs.size(), 6u) << campaign.output;
    const int expected[] = {52001, 52002, 52003, 52004, 52011, 52012};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(campaign.runs[i].stage, expected[i]) << campaign.runs[i].ToLine();
        EXPECT_EQ(campaign.runs[i].outcome, "win") << campaign.runs[i].ToLine();
    }
    // The hero's level carries over inside a chapter and starts again in the next.
    EXPECT_GE(campaign.runs[3].level, campaign.runs[0].level);
    EXPECT_LE(campaign.runs[4].level, campaign.runs[3].level);
}

TEST(SimulationE2E, AKeptSaveIsReadAndNeverWritten) {
    FixtureTables tables;
    TempDir player;
    // A player in the middle of chapter 1, at level 30: a run of one of its stages goes on from there.
    GameData record;
    record.SetDefault();
    record.player_name = "keeper";
    record.copy_num = 1;
    record.level = 30;
    std::ofstream((player.path() / "GameData.json").string()) << WriteGameData(record);
    const std::string before = Snapshot(player.path());

    const Simulated fresh = Simulate({"2", "--stage", "52001", "--seed", "4", "--res", tables.path()});
    const Simulated kept = Simulate(
        {"2", "--stage", "52001", "--seed", "4", "--res", tables.path(), "--keep-progress", "--data-dir", player.str()});
    ASSERT_EQ(kept.exit_code, 0) << kept.output;
    ASSERT_EQ(kept.runs.size(), 2u) << kept.output;
    ASSERT_EQ(fresh.runs.size(), 2u) << fresh.output;
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(kept.runs[i].outcome, "win");
        EXPECT_GE(kept.runs[i].level, 30) << "the kept level";
        EXPECT_LT(fresh.runs[i].level, 30);
    }
    EXPECT_EQ(Snapshot(player.path()), before) << "the player's folder is as it was";

    TempDir nobody;
    const Simulated none = Simulate({"1", "--stage", "52001", "--seed", "4", "--res", tables.path(), "--keep-progress",
                                     "--data-dir", nobody.str()});
    EXPECT_EQ(none.exit_code, 0) << none.output;
    EXPECT_NE(none.output.find("no save"), std::string::npos) << "it says it starts from a fresh record";
    EXPECT_TRUE(fs::is_empty(nobody.path()));
}

TEST(SimulationE2E, TheCommandLineRefusesWhatItCannotDo) {
    const std::vector<std::vector<std::string>> refused = {
        {"--simulate", "2"},                                   // no stage, no campaign
        {"--simulate", "2", "--campaign", "--stage", "52001"}, // a campaign chooses its stages
        {"--simulate", "2", "--campaign", "--jobs", "2"},      // a campaign is one run after another
        {"--simulate", "0", "--stage", "52001"},
        {"--jobs", "2"},  // without --simulate
        {"--simulate", "2", "--stage", "52001", "--jobs", "0"},
        {"--simulate", "2", "--stage", "52001", "--record", "run.rec"},  // nothing would be recorded
    };
    for (const auto& args : refused) {
        const GameProcessResult r = RunGame(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_NE(r.exit_code, 0) << joined;
        EXPECT_EQ(r.output.find("run="), std::string::npos) << joined;
    }
    const Simulated unknown = Simulate({"1", "--stage", "99999", "--seed", "1"});
    EXPECT_NE(unknown.exit_code, 0) << "an unknown stage is no run: " << unknown.output;
}

namespace {
// A crowd: slimes, skeletons and zombies twenty-four a second, so the roster stays full (301) once
// the first seconds are over; elites and bosses with their boxes as in a real stage.
Wave Crowd(int, int minute) {
    switch (minute) {
        case 1: return {"101;103;104", "0.5", 2, 2, "109;1", "10005;3"};
        case 2: return {"101;103;104", "0.5", 2, 2, "109;1", "10004;3"};
        case 3: return {"101;103;104", "0.5", 2, 2, "201;1", "10007;1"};
        case 4: return {"", "5", 0, 1, "201;1", "10007;2"};
        default: return {"101;103;104", "0.5", 2, 2, "", ""};
    }
}

constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
    __has_feature(address_sanitizer);
#else
    false;
#endif
}  // namespace

// The CI soak: simulated runs at the monster cap, which under the sanitizer build (twenty of them)
// must end without a single report. The normal build plays two, to keep the soak itself working.
TEST(SimulationE2E, SoakRunsAtTheMonsterCap) {
    FixtureTables tables(Crowd, "0.8");
    TempDir data;
    // First, that the fixture does fill the roster, on a seed whose bot lives through the 30 seconds
    // (on some the crowd kills it sooner and the next run starts empty).
    const GameProcessResult look = RunGame(
        {"--automation", "--headless", "--no-ads", "--autopilot", "--stage", "52001", "--seed", "3", "--res", tables.path(),
         "--data-dir", data.str()},
        R"({"cmd":"tick","seconds":30})" "\n" R"({"cmd":"get","what":"monsters"})" "\n" R"({"cmd":"quit"})" "\n");
    ASSERT_EQ(look.exit_code, 0) << look.output;
    const size_t count = look.output.find("\"count\":");
    ASSERT_NE(count, std::string::npos) << look.output;
    // Full but for the monsters just killed (a creation is refused at 301).
    EXPECT_GE(std::stoi(look.output.substr(count + 8)), 290) << "the roster is full after 30 seconds";

    const int runs = kSanitized ? 20 : 2;
    const Simulated soak =
        Simulate({std::to_string(runs), "--stage", "52001", "--seed", "1", "--res", tables.path(), "--jobs", "2"});
    EXPECT_EQ(soak.exit_code, 0) << soak.output.substr(0, 4000);
    EXPECT_EQ(soak.runs.size(), static_cast<size_t>(runs)) << soak.output.substr(0, 4000);
    // The pace as counted: the roster near full ten seconds in, a crowd on the screen, most of it off.
    for (const RunRecord& r : soak.runs) {
        ASSERT_FALSE(r.alive.empty()) << r.ToLine();
        EXPECT_GE(r.alive[0], 200) << r.ToLine();
        EXPECT_GT(r.screen[0], 20) << r.ToLine();
        EXPECT_LT(r.screen[0], r.alive[0]) << r.ToLine();
    }
    for (const char* report : {"Sanitizer", "runtime error", "LeakSanitizer"})
        EXPECT_EQ(soak.output.find(report), std::string::npos) << soak.output.substr(0, 4000);
}
