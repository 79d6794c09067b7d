#pragma once
// RunState is the state of the run in progress: which stage is played and its monster hit-point
// bonus, experience and level, the pause, game-over and success flags, the end being armed, and the
// kill and effect counts. One value lives in Define (`Define::run`) for the whole process; the run
// controller calls BeginRun when a run begins, the stage entry sets the stage fields just before,
// and every other manager reads and writes the fields directly.

struct RunState {
    bool is_pause = false;
    bool is_game_over = false;
    int current_copy_id = 52001;
    float current_exp = 0;
    int current_level = 0;
    int current_hp = 5;  // heart slots the in-run display builds
    int kill_monster_count = 0;
    int copy_hp = 0;  // the stage's monster hit-point bonus, in ten-thousandths
    bool is_same_copy_num = false;
    bool enable_end = false;
    int burn_count = 0;
    int frozen_count = 0;
    int kill_boss_count = 0;
    bool is_success = false;

    // A run begins: the flags and the run's own counts start over. A stage of the chapter just
    // played (`is_same_copy_num`) keeps the experience, the level and the boss count it reached.
    void BeginRun() {
        is_game_over = false;
        is_success = false;
        is_pause = false;
        kill_monster_count = 0;
        burn_count = 0;
        frozen_count = 0;
        if (!is_same_copy_num) {
            current_exp = 0;
            current_level = 0;
            kill_boss_count = 0;
        }
    }
};
