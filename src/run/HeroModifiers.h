#pragma once
// HeroModifiers is what the skills and talents of a run have made of the hero: the fractions and counts
// its shooting, walking, healing, push-back and summons read, and the short-lived bonuses that health,
// burns, frost and pick-ups switch on. HeroAction owns one, resets it when the run's skills or talents
// are applied again and hands it each effect of the effect table (EffectTable) to apply; the rest of the
// hero reads the fields by name. Values are applied in the table's order, one effect at a time, so the
// sums come out to the same bits whatever reads them.

#include "data/EffectTable.h"

struct HeroModifiers {
    // Skills back to none: every skill field 0, one bullet per shot.
    void ResetSkills();
    // Talents back to none, the pick-up factor to 1.
    void ResetTalents();
    // One effect of the table with the value it names: a whole modifier takes the value truncated, a
    // fraction the value divided by the effect's divisor. Effects that name no modifier are the hero's.
    void Apply(const Effect& effect, float value);

    // The field a modifier names; null when the modifier is of the other kind.
    float* Fraction(HeroModifier modifier);
    int* Whole(HeroModifier modifier);

    // --- skills ------------------------------------------------------------------------------------
    int spawn_bullet_num = 1;
    float skill_spawn_bullet_speed = 0;
    float skill_bullet_attack = 0;
    float skill_bullet_speed = 0;
    float skill_bullet_diffuse = 0;
    int skill_bullet_num = 0;
    float skill_repel = 0;
    int skill_penetrate = 0;
    float skill_bullet_scale = 0;
    float skill_less_kill = 0;
    float skill_change_bullet_speed = 0;
    float skill_critical_rota = 0;
    float skill_add_hp_rota = 0;
    float skill_add_hp_num = 0;
    float skill_add_att_num = 0;
    float skill_add_repel_base = 0;
    float skill_add_fire_ball_rota = 0;
    float skill_add_fire_ball_num = 0;
    float skill_add_lightning_rota = 0;
    float skill_add_lightning_num = 0;
    float skill_magazine_num = 0;
    int skill_magzine_count = 0;
    float skill_not_consume_bullet_rota = 0;
    float skill_move_speed = 0;
    // Set by the hero's health from the rules that read a skill where it acts (SkillRules): below half
    // health, below full health.
    int skill_penetrate_temp = 0;
    float skill_repel_temp = 0;
    float skill_bullet_spawn_temp = 0;
    float skill_bullet_change_temp = 0;

    // --- talents -----------------------------------------------------------------------------------
    float talent_spawn_bullet_speed = 0;
    float talent_change_bullet_speed = 0;
    float talent_burn_rota = 0;
    float talent_frozen_rota = 0;
    float talent_bullet_att = 0;
    float talent_summon_att = 0;
    float talent_visual_scope_att = 0;
    float talent_burn_bullet_speed = 0;
    float talent_frozen_change_bullet_speed = 0;
    float talent_last_bullet_att = 0;
    float talent_half_blood_bullet_att = 0;
    float talent_half_blood_bullet_speed = 0;
    float talent_dua_summon_imprint = 0;
    float talent_infect_status_rota = 0;
    float talent_third_bullet_att = 0;
    float talent_one_summon_att = 0;
    float talent_one_summon_att_speed = 0;
    float talent_dua_not_consume_bullet = 0;
    float talent_change_bullet_speed2 = 0;
    float talent_change_bullet_repel = 0;
    float talent_less_half_spawn_bullet_speed = 0;
    float talent_less_half_repel = 0;
    float talent_visual_scope = 0;
    float talent_burn_frozen_invincible = 0;
    float talent_pickup_move_speed = 0;
    float talent_defend_repel_enemy = 0;
    // Switched on for a while by the hero (burns, frost, half health, pick-ups), not by the table.
    float talent_burn_bullet_spawn_temp = 0;
    float talent_frozen_bullet_change_temp = 0;
    float talent_less_half_bullet_spawn_speed_temp = 0;
    float talent_less_half_repel_temp = 0;
    float talent_burn_frozen_invincible_temp = 0;
    float talent_move_speed_temp = 0;
    // The pick-up radius factor of talent 40503 (1 + value2 / 10000); 1 without it. The gems take it
    // over whenever they set the radius for a new run.
    float talent_pickup_scope_factor = 1;
};
