#pragma once
// HeroModifier names every hero modifier a skill or talent may change through the effect table
// (res/Rules/effects.json), and tells for each whether it is a whole number and whether any rule of
// the game reads it. EffectTable resolves the table's modifier names here, HeroModifiers stores the
// values, and the data checker reports a table entry that writes a modifier nothing reads.
// The names are the fields of HeroModifiers, word for word.

#include <optional>
#include <span>
#include <string_view>

enum class HeroModifier {
    // skills: fractions and counts that add up over the skills gained
    skill_spawn_bullet_speed,
    skill_bullet_attack,
    skill_bullet_speed,
    skill_bullet_diffuse,
    skill_bullet_num,
    skill_repel,
    skill_penetrate,
    skill_bullet_scale,
    skill_less_kill,
    skill_change_bullet_speed,
    skill_critical_rota,
    skill_add_hp_rota,
    skill_add_hp_num,
    skill_add_att_num,
    skill_add_repel_base,
    skill_add_fire_ball_rota,
    skill_add_fire_ball_num,
    skill_add_lightning_rota,
    skill_add_lightning_num,
    skill_magazine_num,
    skill_magzine_count,
    skill_not_consume_bullet_rota,
    skill_move_speed,
    spawn_bullet_num,
    // talents: each set once from its level's values
    talent_spawn_bullet_speed,
    talent_change_bullet_speed,
    talent_burn_rota,
    talent_frozen_rota,
    talent_bullet_att,
    talent_summon_att,
    talent_visual_scope_att,
    talent_burn_bullet_speed,
    talent_frozen_change_bullet_speed,
    talent_last_bullet_att,
    talent_half_blood_bullet_att,
    talent_half_blood_bullet_speed,
    talent_dua_summon_imprint,
    talent_infect_status_rota,
    talent_third_bullet_att,
    talent_one_summon_att,
    talent_one_summon_att_speed,
    talent_dua_not_consume_bullet,
    talent_change_bullet_speed2,
    talent_change_bullet_repel,
    talent_less_half_spawn_bullet_speed,
    talent_less_half_repel,
    talent_visual_scope,
    talent_burn_frozen_invincible,
    talent_pickup_move_speed,
    talent_defend_repel_enemy,
    talent_pickup_scope_factor,
};

struct HeroModifierInfo {
    HeroModifier modifier;
    std::string_view name;
    bool whole;  // an integer: a value is truncated toward zero, never divided
    bool read;   // some rule of the game reads it
};

// Every modifier, in the order of the enumeration.
std::span<const HeroModifierInfo> AllHeroModifiers();
std::optional<HeroModifier> HeroModifierFromName(std::string_view name);
const HeroModifierInfo& HeroModifierInfoOf(HeroModifier modifier);
