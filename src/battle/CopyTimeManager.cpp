/*
 * Drives a run's clock and turns it into monster waves, boss groups and the armed end. IndexTable
 * files the whole schedule by row id once; Init narrows it to the current stage by minute and
 * calls Begin, which resets the counters and sends the opening wave. Update then keeps two timers
 * on the same frame time: one completes whole seconds and picks the row in force, the other spaces
 * the waves of that row. SkipTo rewrites this shared state so that the next Update plays the
 * wanted second.
 */
#include "battle/CopyTimeManager.h"

#include "battle/MonsterManager.h"
#include "data/Define.h"
#include "data/GlobalAction.h"
#include "data/LoadDataManager.h"
#include "data/Needed.h"
#include "data/NumberText.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/Time.h"
#include "services/SoundManager.h"

REGISTER_COMPONENT(CopyTimeManager);

void CopyTimeManager::Awake() { instance = this; }

void CopyTimeManager::Start() {
    instance = this;
    IndexTable();
}

// Only the current instance clears the pointer, so destroying an older manager does not unhook a
// newer one.
void CopyTimeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Runs once per manager, from Start or from Init, whichever comes first. Rows with id 0 are
// skipped.
void CopyTimeManager::IndexTable() {
    if (indexed_) return;
    indexed_ = true;
    for (const auto& row : LoadDataManager::Instance()->GetTable<CopyTimeData>(JsonNames::copy_time)) {
        if (row->id == 0) continue;
        copy_time_list.TryAdd(row->id, row);
    }
}

// Text that is not a number counts as 0, and with an interval of 0 the test in Update passes on
// each running frame.
float CopyTimeManager::Interval(const CopyTimeData& row) { return NumberText::ToFloat(row.interval).value_or(0.0f); }

void CopyTimeManager::Init() {
    // A run may begin in the frame the manager was made, before its first start.
    IndexTable();
    current_copy_time_list.Clear();
    const std::string stage = std::to_string(Define::run.current_copy_id);
    Log::Debug("map id:" + stage);
    for (const auto& [id, row] : copy_time_list) {
        if (row->copy.find(stage) == std::string::npos) continue;
        // The first row met for a minute stays in force; a later one is reported and dropped.
        if (!current_copy_time_list.TryAdd(row->time, row))
            Log::Error("wave schedule: stage " + stage + " has two rows for minute " + std::to_string(row->time) +
                       " (row " + std::to_string(row->id) + " is left out)");
    }
    Begin();
}

void CopyTimeManager::Begin() {
    is_delete_all = false;
    is_begin = true;
    Define::run.enable_end = false;
    current_time = 0;
    add_second_time = 0;
    add_count_down_time = 0;
    duation_count_down_time = 0;
    is_next_min = false;
    const auto* first = current_copy_time_list.Find(0);
    current_copytime_date = first ? *first : nullptr;
    if (current_copytime_date) {
        interval_time = Interval(*current_copytime_date);
        // The opening wave asks for 5 monsters whatever the row's own number is; the waves in
        // Update use that number.
        if (MonsterManager* monsters = Needed::Get<MonsterManager>("CopyTimeManager", "MonsterManager"))
            monsters->CreateNormalMonster(current_copytime_date->refresh, 5, current_copytime_date->multiple);
    } else {
        interval_time = 0;
        const std::string stage = std::to_string(Define::run.current_copy_id);
        if (current_copy_time_list.Empty())
            Log::Warning("wave schedule: stage " + stage + " has no rows; no monsters will come");
        else
            Log::Warning("wave schedule: stage " + stage + " has no row for minute 0; no monsters until minute " +
                         std::to_string(current_copy_time_list.begin()->first));
    }
    // Raised after the reset, so a listener that asks GetCurrentTime also reads 0.
    GlobalAction::GameTimeAction.Raise(0);
}

// For second 120 the clock is set to 119 and minute 1. The next frame completes second 120, which
// equals 60 * (1 + 1), so minute 2 begins there with its row and boss group. Going back, or
// skipping once the end is armed, does nothing.
void CopyTimeManager::SkipTo(int second) {
    if (second <= add_second_time || Define::run.enable_end) return;
    add_second_time = second - 1;
    current_time = add_second_time / 60;
    // The row in force: that minute's own, else the last one before it.
    int best = -1;
    for (const auto& [minute, row] : current_copy_time_list)
        if (minute <= current_time && minute > best) {
            best = minute;
            current_copytime_date = row;
            interval_time = Interval(*row);
        }
    // Applies to targets past the end minute: 241 gives 240 / 60 = 4 and arms the end here, while
    // 240 gives 239 / 60 = 3 and leaves that to Update.
    is_delete_all = current_time >= kEndMinute;
    if (is_delete_all) Define::run.enable_end = true;
    add_count_down_time = 1;  // the next frame completes the second
    duation_count_down_time = 0;
}

void CopyTimeManager::Update() {
    if (Define::run.is_game_over || Define::run.is_pause || !is_begin) return;
    const double dt = Time::deltaTime();
    add_count_down_time += dt;
    if (add_count_down_time >= 1) {
        // The timer restarts from zero, so one frame completes one second at most.
        add_count_down_time = 0;
        ++add_second_time;
        GlobalAction::GameTimeAction.Raise(add_second_time);
        // Tested before the end is armed below. Second 240 therefore still plays its row and boss
        // group, and the row is dropped at second 241.
        if (Define::run.enable_end) {
            current_copytime_date = nullptr;
            return;
        }
        if (add_second_time == 60 * (current_time + 1)) {
            current_time = add_second_time / 60;
            is_next_min = true;
        }
        if (current_time == kEndMinute && !is_delete_all) {
            is_delete_all = true;
            Define::run.enable_end = true;
        }
        // A minute without a row keeps the previous one in force, for its waves and its boss group
        // alike.
        if (const auto* row = current_copy_time_list.Find(current_time)) {
            current_copytime_date = *row;
            interval_time = Interval(**row);
        }
    }
    // Without a row the clock above still runs; just the spawning is left out.
    if (!current_copytime_date) return;
    MonsterManager* monsters = Needed::Get<MonsterManager>("CopyTimeManager", "MonsterManager");
    duation_count_down_time += dt;
    if (duation_count_down_time >= interval_time) {
        duation_count_down_time = 0;
        if (monsters)
            monsters->CreateNormalMonster(current_copytime_date->refresh, current_copytime_date->number,
                                          current_copytime_date->multiple);
    }
    // The flag waits until a row is in force, so the boss group comes from the row chosen for the
    // new minute, not from the one before.
    if (is_next_min) {
        is_next_min = false;
        if (monsters) monsters->CreateBossMonster(current_copytime_date->boss, current_copytime_date->drop);
        if (!current_copytime_date->boss.empty()) {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySceneSound(Define::SoundIndex::boss_arrival);
            GlobalAction::BossArrivalAction.Raise(add_second_time);
        }
    }
}
