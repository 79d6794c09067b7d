// The wave schedule on small tables of its own: the opening wave, the interval waves, minute rows and
// boss groups, the end armed at 240 seconds with nothing spawned after it, the stage picked by a
// substring, a pause, and a stage without a row for minute 0.

#include <sstream>

#include "battle/BattleFixture.h"
#include "data/GlobalAction.h"

namespace {
// Each test describes its stage as a few rows, which Table turns into JSON and Begin writes as the
// copy_time table before the game starts. Begin then picks the stage, listens for the announced
// seconds and starts the run. After that the tests move time on with ticks and compare the
// monsters alive, the schedule's fields and the collected seconds. The row table, the stage id and
// the listener must all be in place before BeginRun, because the opening wave and second 0 come
// during it.
struct Row {
    int id;
    std::string copy;
    int time;
    std::string refresh, interval;
    int number;
    std::string boss;
    int multiple;
    std::string drop;
};

// Builds the JSON by hand: texts go in without escaping, so a row must not hold quotes or
// backslashes. Columns that the tests don't vary get fixed values. The comma is written before
// each row but the first, so none trails at the end.
std::string Table(const std::vector<Row>& rows) {
    std::ostringstream out;
    out << "[";
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        out << (i ? "," : "") << R"({"id":)" << r.id << R"(,"name":"","src":"","copy":")" << r.copy << R"(","time":)"
            << r.time << R"(,"refresh":")" << r.refresh << R"(","interval":")" << r.interval << R"(","number":)"
            << r.number << R"(,"boss":")" << r.boss << R"(","multiple":)" << r.multiple << R"(,"src1":"","drop":")"
            << r.drop << R"(","event_type":""})";
    }
    return out.str() + "]";
}

class WaveScheduleTest : public BattleFixture {
protected:
    void Begin(const std::vector<Row>& rows, int stage = 90001) {
        WriteTable("copy_time", Table(rows));
        Start();
        Define::run.current_copy_id = stage;
        // Subscribed before the run begins, or second 0 would be missed: the first test finds it
        // in the list before any tick.
        seconds_token_ = GlobalAction::GameTimeAction.Subscribe([this](int s) { seconds_.push_back(s); });
        BeginRun(true);
        schedule_ = CopyTimeManager::Instance();
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture while the action is shared, so it has to be
        // removed before the fixture is gone.
        GlobalAction::GameTimeAction.Unsubscribe(seconds_token_);
        BattleFixture::TearDown();
    }
    size_t Alive() const { return MonsterManager::Instance()->GetMonsterList().size(); }
    // Monsters of that id alive, and how many of them carry a drop.
    std::pair<int, int> Count(int id) const {
        int n = 0, with_drop = 0;
        for (const auto& e : MonsterManager::Instance()->GetMonsterList())
            if (e.action->md->id == id) {
                ++n;
                with_drop += !e.action->drop.empty();
            }
        return {n, with_drop};
    }

    CopyTimeManager* schedule_ = nullptr;
    std::vector<int> seconds_;
    Action<int>::Token seconds_token_ = 0;
};
}  // namespace

TEST_F(WaveScheduleTest, TheOpeningWaveIsFivePassesThenAWaveEveryInterval) {
    Begin({{1, "90001", 0, "101", "2.5", 1, "", 2, ""}});
    // 5 × multiple 2 passes, whatever `number` says.
    EXPECT_EQ(Alive(), 10u);
    ASSERT_EQ(seconds_, (std::vector<int>{0}));
    std::vector<double> wave_times;
    size_t alive = Alive();
    // Eight seconds at 60 frames a second, checked after every frame so that a wave's time is
    // known to the frame. At 2.5 s apart, three waves fit and the fourth would come at 10 s.
    for (int frame = 1; frame <= 8 * 60; ++frame) {
        Tick();
        if (Alive() != alive) {
            EXPECT_EQ(Alive() - alive, 2u) << "number 1 × multiple 2 passes over one id";
            wave_times.push_back(frame / 60.0);
            alive = Alive();
        }
    }
    ASSERT_EQ(wave_times.size(), 3u);
    // A wave can only show on a whole frame, about 0.017 s long. The tolerance grows by 0.01 a
    // wave to allow for lateness that adds up.
    EXPECT_NEAR(wave_times[0], 2.5, 0.04);
    EXPECT_NEAR(wave_times[1], 5.0, 0.05);
    EXPECT_NEAR(wave_times[2], 7.5, 0.06);
    EXPECT_EQ(seconds_, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// Minute 1 has no row, so minute 0's row stays in force and its boss group comes at 60 s. At 120 s
// the row for minute 2 takes over, bringing two of 103 without a drop and no second 102.
TEST_F(WaveScheduleTest, AMinuteWithoutItsRowRepeatsTheBossGroupAndKeepsTheWaves) {
    Begin({{1, "90001", 0, "", "1", 0, "102;1", 1, "10005;1"},
           {2, "90001", 2, "", "1", 0, "103;2", 1, ""}});
    EXPECT_EQ(Alive(), 0u);  // no boss group at second 0
    TickSeconds(59.9);
    EXPECT_EQ(Alive(), 0u);
    TickSeconds(0.2);
    EXPECT_EQ(Count(102), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(schedule_->current_time, 1);
    // The ticks add up to 119.9 s here and to 120.2 s after the next step, one on each side of the
    // minute.
    TickSeconds(59.8);
    EXPECT_EQ(Count(103).first, 0);
    TickSeconds(0.3);
    EXPECT_EQ(Count(103), (std::pair<int, int>{2, 0}));
    EXPECT_EQ(Count(102).first, 1);
    EXPECT_EQ(schedule_->current_copytime_date->id, 2);
}

TEST_F(WaveScheduleTest, TheEndIsArmedAtTwoHundredAndFortySecondsAndNothingSpawnsAfter) {
    std::vector<Row> rows;
    for (int minute = 0; minute <= 4; ++minute)
        rows.push_back({10 + minute, "90001", minute, "101", "20", 1, "109;1", 1, "10005;1"});
    Begin(rows);
    TickSeconds(239.9);
    EXPECT_FALSE(Define::run.enable_end);
    // Taken just before 240 s, so the check below counts only the boss that comes with minute 4.
    const auto bosses_before = Count(109).first;
    TickSeconds(0.2);
    EXPECT_TRUE(Define::run.enable_end);
    EXPECT_EQ(schedule_->add_second_time, 240);
    // The boss group of minute 4 still comes in the tick that arms the end.
    EXPECT_EQ(Count(109).first, bosses_before + 1);
    const size_t alive = Alive();
    // With waves every 20 s, at least one would fall in these 30 s if spawning went on. The clock
    // itself keeps running, so the seconds 0 to 270 make 271 announcements.
    TickSeconds(30);
    EXPECT_EQ(Alive(), alive);
    EXPECT_EQ(schedule_->current_copytime_date, nullptr);
    EXPECT_EQ(schedule_->add_second_time, 270);
    EXPECT_EQ(seconds_.back(), 270);
    EXPECT_EQ(seconds_.size(), 271u);
}

// Stage 9000 is no full id in either row, but its digits occur inside 90001, so row 1 is chosen,
// while 80000 doesn't contain them. Any stage id that is part of a longer one matches in the same
// way.
TEST_F(WaveScheduleTest, AStageIdInsideAnotherIdOfTheCopyTextSelectsTheRow) {
    Begin({{1, "90001|90002", 0, "101", "5", 1, "", 1, ""},
           {2, "80000", 0, "102", "5", 1, "", 1, ""}},
          9000);
    ASSERT_EQ(schedule_->current_copy_time_list.Size(), 1u);
    EXPECT_EQ((*schedule_->current_copy_time_list.Find(0))->id, 1);
    EXPECT_TRUE(Logged("map id:9000"));
    EXPECT_EQ(Count(101).first, 5);
}

TEST_F(WaveScheduleTest, PausedOrOverTheClockStands) {
    Begin({{1, "90001", 0, "101", "1", 1, "", 1, ""}});
    TickSeconds(3.1);
    EXPECT_EQ(schedule_->add_second_time, 3);
    const size_t alive = Alive();
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    TickSeconds(10);
    EXPECT_EQ(schedule_->add_second_time, 3);
    EXPECT_EQ(Alive(), alive);
    // Full speed is restored before the game-over flag is set, so that the flag alone holds the
    // clock in the next step.
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
    Define::run.is_game_over = true;
    TickSeconds(5);
    EXPECT_EQ(schedule_->add_second_time, 3);
    Define::run.is_game_over = false;
    // The stopped time is not made up: 3.1 s + 1.05 s gives 4, where counting the 15 s spent
    // paused or over would give far more.
    TickSeconds(1.05);
    EXPECT_EQ(schedule_->add_second_time, 4);
}

TEST_F(WaveScheduleTest, AStageWithoutAMinuteZeroRowSaysSoAndWaitsForItsFirstRow) {
    Begin({{1, "90001", 1, "101", "2", 1, "", 1, ""}});
    EXPECT_TRUE(Logged("wave schedule: stage 90001 has no row for minute 0; no monsters until minute 1"));
    EXPECT_EQ(Alive(), 0u);
    TickSeconds(30);
    EXPECT_EQ(Alive(), 0u);
    EXPECT_EQ(schedule_->add_second_time, 30);
    // That makes 63 s in all, 3 s into minute 1, enough for the 2 s interval to have brought a
    // wave.
    TickSeconds(33);
    EXPECT_GT(Alive(), 0u);
}

TEST_F(WaveScheduleTest, AStageWithNoRowsAtAllRunsItsClockAlone) {
    Begin({{1, "90001", 0, "101", "2", 1, "", 1, ""}}, 77777);
    EXPECT_TRUE(Logged("wave schedule: stage 77777 has no rows; no monsters will come"));
    TickSeconds(5);
    EXPECT_EQ(Alive(), 0u);
    EXPECT_EQ(schedule_->add_second_time, 5);
}

// The roster is destroyed in mid-run, with waves due every second. The schedule has to look for it
// again at each wave and get by without it. The count of 0 beforehand ties the message to the
// loss, and the count of 1 after six waves shows that it isn't repeated.
TEST_F(WaveScheduleTest, WithoutTheMonsterRosterTheClockRunsAndTheMissingRosterIsLoggedOnce) {
    Begin({{1, "90001", 0, "101", "1", 1, "", 1, ""}});
    const std::string missing = "CopyTimeManager: no MonsterManager in the scene";
    TickSeconds(2.1);
    EXPECT_EQ(CountLogged(missing), 0) << "the roster is there";
    World::Current()->Destroy(MonsterManager::Instance()->gameObject());
    Tick();
    ASSERT_EQ(MonsterManager::Instance(), nullptr);
    TickSeconds(6);  // six waves due
    EXPECT_EQ(CountLogged(missing), 1);
    EXPECT_EQ(schedule_->add_second_time, 8);
}
