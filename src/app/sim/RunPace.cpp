/*
 * Turns per-frame observations into per-second pace figures. Observe notes level gains and passes
 * a changed clock to Second, which tracks empty stretches and samples the crowd at the marks. The
 * figures build up in the object until Fill copies them into a record.
 */
#include "app/sim/RunPace.h"

#include <algorithm>

#include "battle/CopyTimeManager.h"
#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/Define.h"
#include "platform/scene/GameObject.h"

namespace {
// The second the end is armed: from then on nothing spawns, and an empty screen is the run's end.
constexpr int kEndSecond = 240;

int Alive() {
    const MonsterManager* roster = MonsterManager::Instance();
    if (!roster) return 0;
    int n = 0;
    for (const auto& entry : roster->GetMonsterList()) {
        const GameObject* monster = entry.monster.Get();
        n += monster && monster->activeInHierarchy() && !entry.action->is_death;
    }
    return n;
}
}  // namespace

void RunPace::Observe() {
    const CopyTimeManager* schedule = CopyTimeManager::Instance();
    if (!schedule) return;
    const int clock = schedule->add_second_time;
    if (!started_) {
        started_ = true;
        last_second_ = clock;
        last_level_ = Define::run.current_level;
    }
    // A jump of two levels between two calls adds one entry, because the check asks only whether
    // the level rose.
    if (Define::run.current_level > last_level_ && levels_at_.size() < RunRecord::kLevelUps) levels_at_.push_back(clock);
    last_level_ = Define::run.current_level;
    if (clock != last_second_) {
        last_second_ = clock;
        Second(clock);
    }
}

void RunPace::Second(int clock) {
    if (clock > kEndSecond) return;
    BotView::Look(view_);
    const int on_screen = static_cast<int>(view_.monsters.size());
    empty_now_ = on_screen == 0 ? empty_now_ + 1 : 0;
    empty_longest_ = std::max(empty_longest_, empty_now_);
    const auto& marks = RunRecord::kPaceMarks;
    // The number of samples taken so far picks the mark to wait for: with two stored, the third is
    // taken when the clock reads 120.
    if (alive_.size() < marks.size() && clock == marks[alive_.size()]) {
        alive_.push_back(Alive());
        screen_.push_back(on_screen);
    }
}

void RunPace::Fill(RunRecord& record) const {
    record.alive = alive_;
    record.screen = screen_;
    record.levels_at = levels_at_;
    record.empty = empty_longest_;
}
