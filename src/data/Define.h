#pragma once
// Define is the run state every manager shares: which stage is played, experience and level, the
// pause and game-over flags, kill and effect counts, the physics layer numbers of the game's layers
// and the camera's fields of view, plus the enumerations the screens, equipment and sound share.
// Values are read and written directly; the run controller resets the per-run ones when a run begins.

struct Define {
    static inline bool is_pause = false;
    static inline bool is_game_over = false;
    static inline int current_copy_id = 52001;
    static inline float current_exp = 0;
    static inline int current_level = 0;
    static inline int current_hp = 5;  // heart slots the in-run display builds
    static inline int kill_monster_count = 0;
    static inline int copy_hp = 0;  // the stage's monster hit-point bonus, in ten-thousandths
    static inline bool is_same_copy_num = false;
    static inline bool enable_end = false;

    static inline int hero_layer = 0;
    static inline int monster_layer = 0;
    static inline int bullet_layer = 0;
    static inline int gem_layer = 0;
    static inline int lock_layer = 0;
    static inline int map_layer = 0;
    static inline int box_layer = 0;

    static inline int burn_count = 0;
    static inline int frozen_count = 0;
    static inline float near_field_of_view = 60;
    static inline float far_field_of_view = 60;
    static inline int kill_boss_count = 0;
    static inline bool is_success = false;

    // Every field by name, for tools that show or check the run state (the automation protocol).
    template <class V>
    static void Visit(V& v) {
        v("is_pause", is_pause);
        v("is_game_over", is_game_over);
        v("current_copy_id", current_copy_id);
        v("current_exp", current_exp);
        v("current_level", current_level);
        v("current_hp", current_hp);
        v("kill_monster_count", kill_monster_count);
        v("copy_hp", copy_hp);
        v("is_same_copy_num", is_same_copy_num);
        v("enable_end", enable_end);
        v("hero_layer", hero_layer);
        v("monster_layer", monster_layer);
        v("bullet_layer", bullet_layer);
        v("gem_layer", gem_layer);
        v("lock_layer", lock_layer);
        v("map_layer", map_layer);
        v("box_layer", box_layer);
        v("burn_count", burn_count);
        v("frozen_count", frozen_count);
        v("near_field_of_view", near_field_of_view);
        v("far_field_of_view", far_field_of_view);
        v("kill_boss_count", kill_boss_count);
        v("is_success", is_success);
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
