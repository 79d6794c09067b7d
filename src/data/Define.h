#pragma once
// Define holds what every manager shares: the run state (`run`, see RunState), the physics layer
// numbers of the game's layers and the camera's fields of view, plus the enumerations the screens,
// equipment and sound share. Values are read and written directly; the run controller begins the
// run state afresh when a run begins.

#include "data/RunState.h"

struct Define {
    static inline RunState run;

    static inline int hero_layer = 0;
    static inline int monster_layer = 0;
    static inline int bullet_layer = 0;
    static inline int gem_layer = 0;
    static inline int lock_layer = 0;
    static inline int map_layer = 0;
    static inline int box_layer = 0;

    static inline float near_field_of_view = 60;
    static inline float far_field_of_view = 60;

    // Every field by name, for tools that show or check the run state (the automation protocol) and
    // for the replays' digest, which hashes them in this order.
    template <class V>
    static void Visit(V& v) {
        v("is_pause", run.is_pause);
        v("is_game_over", run.is_game_over);
        v("current_copy_id", run.current_copy_id);
        v("current_exp", run.current_exp);
        v("current_level", run.current_level);
        v("current_hp", run.current_hp);
        v("kill_monster_count", run.kill_monster_count);
        v("copy_hp", run.copy_hp);
        v("is_same_copy_num", run.is_same_copy_num);
        v("enable_end", run.enable_end);
        v("hero_layer", hero_layer);
        v("monster_layer", monster_layer);
        v("bullet_layer", bullet_layer);
        v("gem_layer", gem_layer);
        v("lock_layer", lock_layer);
        v("map_layer", map_layer);
        v("box_layer", box_layer);
        v("burn_count", run.burn_count);
        v("frozen_count", run.frozen_count);
        v("near_field_of_view", near_field_of_view);
        v("far_field_of_view", far_field_of_view);
        v("kill_boss_count", run.kill_boss_count);
        v("is_success", run.is_success);
    }

    enum class PanelName {
        LoginPanel = 0,
        MainPanel = 1,
        TopPanel = 2,
        HeroPanel = 3,
        BottomPanel = 4,
        TalentPanel = 5,
        LevelPanel = 6,
        AchievementPanel = 7,
        ShopPanel = 8,
        GamePanel = 9,
        PlayingPanel = 10,
        PausePanel = 11,
        ResultPanel = 12,
        UpgradePanel = 13,
        CombinPanel = 14,
        OpenBoxPanel = 15,
        SettingPanel = 16,
        DebugPanel = 17,
    };

    // The equipment column `type`.
    enum class EquitType { one = 1, two = 2, three = 3 };

    // The equipment column `part`: the seven body parts; part one is the weapon.
    enum class EquitPart { one = 1, two = 2, three = 3, four = 4, five = 5, six = 6, seven = 7 };

    enum class SoundIndex {
        bgm = 0,
        pistol = 1,
        change_bullet = 2,
        death = 3,
        rocket_launcher = 4,
        click = 5,
        electric_shock = 6,
        shotgun = 7,
        // What happens in a run besides the guns. An index may hold several clips: a hit picks one
        // at random, a gem the next one of its streak.
        monster_hit = 8,
        monster_death = 9,
        gem_pickup = 10,
        level_up = 11,
        box_open = 12,
        hero_hurt = 13,
        low_health = 14,
        boss_arrival = 15,
        escape = 16,
        defeat = 17,
    };
};
