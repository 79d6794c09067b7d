/*
 * Holds the numbers that skills and talents change, and applies effects to them. Apply asks Whole
 * for an integer field first and then Fraction for a float one; both answer with a pointer into
 * this object, so the change is written straight to the field the other code reads. A modifier
 * known to neither lookup changes nothing. The temporary fields appear in neither, so effects
 * cannot reach them: they are written directly, as HeroAction's timed speed-ups do, and the two
 * resets clear them along with the lasting values.
 */
#include "run/HeroModifiers.h"

// Zero is neutral for these fields, as they are added to a base or used as 1 + x. A new skill
// field needs its own line here, or it keeps its value through a reset.
void HeroModifiers::ResetSkills() {
    // This one starts at 1 and not at 0, so a whole-number add counts on from one: adding 2 gives
    // 3.
    spawn_bullet_num = 1;
    skill_spawn_bullet_speed = 0;
    skill_bullet_attack = 0;
    skill_bullet_speed = 0;
    skill_bullet_diffuse = 0;
    skill_bullet_num = 0;
    skill_repel = 0;
    skill_penetrate = 0;
    skill_bullet_scale = 0;
    skill_less_kill = 0;
    skill_change_bullet_speed = 0;
    skill_critical_rota = 0;
    skill_add_hp_rota = 0;
    skill_add_hp_num = 0;
    skill_add_att_num = 0;
    skill_add_repel_base = 0;
    skill_add_fire_ball_rota = 0;
    skill_add_fire_ball_num = 0;
    skill_add_lightning_rota = 0;
    skill_add_lightning_num = 0;
    skill_magazine_num = 0;
    skill_magzine_count = 0;
    skill_not_consume_bullet_rota = 0;
    skill_move_speed = 0;
    // The temporary values go too, so a boost still running at the reset does not carry over.
    skill_penetrate_temp = 0;
    skill_repel_temp = 0;
    skill_bullet_spawn_temp = 0;
    skill_bullet_change_temp = 0;
}

void HeroModifiers::ResetTalents() {
    talent_spawn_bullet_speed = 0;
    talent_change_bullet_speed = 0;
    talent_burn_rota = 0;
    talent_frozen_rota = 0;
    talent_bullet_att = 0;
    talent_summon_att = 0;
    talent_visual_scope_att = 0;
    talent_burn_bullet_speed = 0;
    talent_frozen_change_bullet_speed = 0;
    talent_last_bullet_att = 0;
    talent_half_blood_bullet_att = 0;
    talent_half_blood_bullet_speed = 0;
    talent_dua_summon_imprint = 0;
    talent_infect_status_rota = 0;
    talent_third_bullet_att = 0;
    talent_one_summon_att = 0;
    talent_one_summon_att_speed = 0;
    talent_dua_not_consume_bullet = 0;
    talent_change_bullet_speed2 = 0;
    talent_change_bullet_repel = 0;
    talent_less_half_spawn_bullet_speed = 0;
    talent_less_half_repel = 0;
    talent_visual_scope = 0;
    talent_burn_frozen_invincible = 0;
    talent_pickup_move_speed = 0;
    talent_defend_repel_enemy = 0;
    // HeroAction's routines copy lasting talents into some of these for a few seconds and then
    // write 0, which is the same value the reset leaves.
    talent_burn_bullet_spawn_temp = 0;
    talent_frozen_bullet_change_temp = 0;
    talent_less_half_bullet_spawn_speed_temp = 0;
    talent_less_half_repel_temp = 0;
    talent_burn_frozen_invincible_temp = 0;
    talent_move_speed_temp = 0;
    // This is a plain factor, so its neutral value is 1. Effects that set it fit the set_one_plus
    // operation, which keeps that base.
    talent_pickup_scope_factor = 1;
}

// The pointer stays valid only as long as this object does. A new float modifier needs a case
// here, since without one Apply drops its effects silently.
float* HeroModifiers::Fraction(HeroModifier modifier) {
    switch (modifier) {
        case HeroModifier::skill_spawn_bullet_speed: return &skill_spawn_bullet_speed;
        case HeroModifier::skill_bullet_attack: return &skill_bullet_attack;
        case HeroModifier::skill_bullet_speed: return &skill_bullet_speed;
        case HeroModifier::skill_bullet_diffuse: return &skill_bullet_diffuse;
        case HeroModifier::skill_repel: return &skill_repel;
        case HeroModifier::skill_bullet_scale: return &skill_bullet_scale;
        case HeroModifier::skill_less_kill: return &skill_less_kill;
        case HeroModifier::skill_change_bullet_speed: return &skill_change_bullet_speed;
        case HeroModifier::skill_critical_rota: return &skill_critical_rota;
        case HeroModifier::skill_add_hp_rota: return &skill_add_hp_rota;
        // Not everything here is a fraction: this and the flat attack below are amounts that
        // HeroAction adds as they are.
        case HeroModifier::skill_add_hp_num: return &skill_add_hp_num;
        case HeroModifier::skill_add_att_num: return &skill_add_att_num;
        case HeroModifier::skill_add_repel_base: return &skill_add_repel_base;
        case HeroModifier::skill_add_fire_ball_rota: return &skill_add_fire_ball_rota;
        // Counts of fire balls and lightning bolts are kept as floats, so partial gains can add
        // up: two effects of 0.5 make one ball once Shoot cuts the sum to a whole number.
        case HeroModifier::skill_add_fire_ball_num: return &skill_add_fire_ball_num;
        case HeroModifier::skill_add_lightning_rota: return &skill_add_lightning_rota;
        case HeroModifier::skill_add_lightning_num: return &skill_add_lightning_num;
        case HeroModifier::skill_magazine_num: return &skill_magazine_num;
        case HeroModifier::skill_not_consume_bullet_rota: return &skill_not_consume_bullet_rota;
        case HeroModifier::skill_move_speed: return &skill_move_speed;
        case HeroModifier::talent_spawn_bullet_speed: return &talent_spawn_bullet_speed;
        case HeroModifier::talent_change_bullet_speed: return &talent_change_bullet_speed;
        case HeroModifier::talent_burn_rota: return &talent_burn_rota;
        case HeroModifier::talent_frozen_rota: return &talent_frozen_rota;
        case HeroModifier::talent_bullet_att: return &talent_bullet_att;
        case HeroModifier::talent_summon_att: return &talent_summon_att;
        case HeroModifier::talent_visual_scope_att: return &talent_visual_scope_att;
        case HeroModifier::talent_burn_bullet_speed: return &talent_burn_bullet_speed;
        case HeroModifier::talent_frozen_change_bullet_speed: return &talent_frozen_change_bullet_speed;
        case HeroModifier::talent_last_bullet_att: return &talent_last_bullet_att;
        case HeroModifier::talent_half_blood_bullet_att: return &talent_half_blood_bullet_att;
        case HeroModifier::talent_half_blood_bullet_speed: return &talent_half_blood_bullet_speed;
        case HeroModifier::talent_dua_summon_imprint: return &talent_dua_summon_imprint;
        case HeroModifier::talent_infect_status_rota: return &talent_infect_status_rota;
        case HeroModifier::talent_third_bullet_att: return &talent_third_bullet_att;
        case HeroModifier::talent_one_summon_att: return &talent_one_summon_att;
        case HeroModifier::talent_one_summon_att_speed: return &talent_one_summon_att_speed;
        case HeroModifier::talent_dua_not_consume_bullet: return &talent_dua_not_consume_bullet;
        case HeroModifier::talent_change_bullet_speed2: return &talent_change_bullet_speed2;
        case HeroModifier::talent_change_bullet_repel: return &talent_change_bullet_repel;
        case HeroModifier::talent_less_half_spawn_bullet_speed: return &talent_less_half_spawn_bullet_speed;
        case HeroModifier::talent_less_half_repel: return &talent_less_half_repel;
        case HeroModifier::talent_visual_scope: return &talent_visual_scope;
        case HeroModifier::talent_burn_frozen_invincible: return &talent_burn_frozen_invincible;
        case HeroModifier::talent_pickup_move_speed: return &talent_pickup_move_speed;
        case HeroModifier::talent_defend_repel_enemy: return &talent_defend_repel_enemy;
        case HeroModifier::talent_pickup_scope_factor: return &talent_pickup_scope_factor;
        // Whole-number modifiers end up here as well. Apply looks those up first, so null at this
        // point means that there is no field to change.
        default: return nullptr;
    }
}

// Fields listed here are changed in whole steps and skip the effect's divisor. A modifier should
// be in one lookup only, because a match here hides any case in Fraction.
int* HeroModifiers::Whole(HeroModifier modifier) {
    switch (modifier) {
        case HeroModifier::skill_bullet_num: return &skill_bullet_num;
        case HeroModifier::skill_penetrate: return &skill_penetrate;
        case HeroModifier::skill_magzine_count: return &skill_magzine_count;
        case HeroModifier::spawn_bullet_num: return &spawn_bullet_num;
        default: return nullptr;
    }
}

void HeroModifiers::Apply(const Effect& effect, float value) {
    // An effect may carry no modifier at all, and then it leaves the numbers alone.
    if (!effect.modifier) return;
    if (int* whole = Whole(*effect.modifier)) {
        // The cast cuts towards zero: 2.7 counts as 2 and -2.7 as -2. Anything below 1 in size
        // therefore has no effect when added.
        const int v = static_cast<int>(value);
        switch (effect.op) {
            case Effect::Op::add: *whole += v; break;
            case Effect::Op::subtract: *whole -= v; break;
            case Effect::Op::set:
            // For whole numbers both set operations store the value itself, so set_one_plus with 3
            // gives 3, not 4.
            case Effect::Op::set_one_plus: *whole = v; break;
        }
        return;
    }
    float* fraction = Fraction(*effect.modifier);
    if (!fraction) return;
    // The divisor turns table-style values into fractions: 15 with a divide of 100 becomes 0.15,
    // and a divide of 1 keeps the value as it is.
    const float v = value / effect.divide;
    switch (effect.op) {
        // Repeated effects add up linearly and do not compound: 0.15 applied twice gives 0.3.
        // Subtracting the same effect takes it back out.
        case Effect::Op::add: *fraction += v; break;
        case Effect::Op::subtract: *fraction -= v; break;
        // Setting discards whatever earlier effects had built up, so the order in which effects
        // are applied matters.
        case Effect::Op::set: *fraction = v; break;
        // Meant for multipliers: 50 with a divide of 100 stores 1.5. Applying it again stores 1.5
        // once more, as nothing accumulates.
        case Effect::Op::set_one_plus: *fraction = 1 + v; break;
    }
}
