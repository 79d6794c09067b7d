/*
 * Holds one constant table that describes the hero modifiers, and answers three questions from it:
 * all the rows, the modifier with a given text name, and the row of a given modifier. The table is
 * the only state. It is fixed at compile time, so the lookups need no set-up and can be called in
 * any order. A row's position equals the numeric value of its modifier, and the compile-time
 * checks below the table hold it to that. A new modifier therefore needs its row at the matching
 * position and a larger array size.
 */
#include "data/HeroModifier.h"

#include <array>

namespace {
// name, whole number, read by a rule. Three talent values have no rule of their own: the second value
// of 40003, the first of 40503 and the marks of 40008, which the game does not offer.
constexpr std::array<HeroModifierInfo, 51> kModifiers{{
    {HeroModifier::skill_spawn_bullet_speed, "skill_spawn_bullet_speed", false, true},
    {HeroModifier::skill_bullet_attack, "skill_bullet_attack", false, true},
    {HeroModifier::skill_bullet_speed, "skill_bullet_speed", false, true},
    {HeroModifier::skill_bullet_diffuse, "skill_bullet_diffuse", false, true},
    {HeroModifier::skill_bullet_num, "skill_bullet_num", true, true},
    {HeroModifier::skill_repel, "skill_repel", false, true},
    {HeroModifier::skill_penetrate, "skill_penetrate", true, true},
    {HeroModifier::skill_bullet_scale, "skill_bullet_scale", false, true},
    {HeroModifier::skill_less_kill, "skill_less_kill", false, true},
    {HeroModifier::skill_change_bullet_speed, "skill_change_bullet_speed", false, true},
    {HeroModifier::skill_critical_rota, "skill_critical_rota", false, true},
    {HeroModifier::skill_add_hp_rota, "skill_add_hp_rota", false, true},
    {HeroModifier::skill_add_hp_num, "skill_add_hp_num", false, true},
    {HeroModifier::skill_add_att_num, "skill_add_att_num", false, true},
    {HeroModifier::skill_add_repel_base, "skill_add_repel_base", false, true},
    {HeroModifier::skill_add_fire_ball_rota, "skill_add_fire_ball_rota", false, true},
    {HeroModifier::skill_add_fire_ball_num, "skill_add_fire_ball_num", false, true},
    {HeroModifier::skill_add_lightning_rota, "skill_add_lightning_rota", false, true},
    {HeroModifier::skill_add_lightning_num, "skill_add_lightning_num", false, true},
    {HeroModifier::skill_magazine_num, "skill_magazine_num", false, true},
    {HeroModifier::skill_magzine_count, "skill_magzine_count", true, true},
    {HeroModifier::skill_not_consume_bullet_rota, "skill_not_consume_bullet_rota", false, true},
    {HeroModifier::skill_move_speed, "skill_move_speed", false, true},
    {HeroModifier::spawn_bullet_num, "spawn_bullet_num", true, true},
    {HeroModifier::talent_spawn_bullet_speed, "talent_spawn_bullet_speed", false, true},
    {HeroModifier::talent_change_bullet_speed, "talent_change_bullet_speed", false, true},
    {HeroModifier::talent_burn_rota, "talent_burn_rota", false, true},
    {HeroModifier::talent_frozen_rota, "talent_frozen_rota", false, true},
    {HeroModifier::talent_bullet_att, "talent_bullet_att", false, true},
    {HeroModifier::talent_summon_att, "talent_summon_att", false, false},
    {HeroModifier::talent_visual_scope_att, "talent_visual_scope_att", false, true},
    {HeroModifier::talent_burn_bullet_speed, "talent_burn_bullet_speed", false, true},
    {HeroModifier::talent_frozen_change_bullet_speed, "talent_frozen_change_bullet_speed", false, true},
    {HeroModifier::talent_last_bullet_att, "talent_last_bullet_att", false, true},
    {HeroModifier::talent_half_blood_bullet_att, "talent_half_blood_bullet_att", false, true},
    {HeroModifier::talent_half_blood_bullet_speed, "talent_half_blood_bullet_speed", false, true},
    {HeroModifier::talent_dua_summon_imprint, "talent_dua_summon_imprint", false, false},
    {HeroModifier::talent_infect_status_rota, "talent_infect_status_rota", false, true},
    {HeroModifier::talent_third_bullet_att, "talent_third_bullet_att", false, true},
    {HeroModifier::talent_one_summon_att, "talent_one_summon_att", false, true},
    {HeroModifier::talent_one_summon_att_speed, "talent_one_summon_att_speed", false, true},
    {HeroModifier::talent_dua_not_consume_bullet, "talent_dua_not_consume_bullet", false, true},
    {HeroModifier::talent_change_bullet_speed2, "talent_change_bullet_speed2", false, true},
    {HeroModifier::talent_change_bullet_repel, "talent_change_bullet_repel", false, true},
    {HeroModifier::talent_less_half_spawn_bullet_speed, "talent_less_half_spawn_bullet_speed", false, true},
    {HeroModifier::talent_less_half_repel, "talent_less_half_repel", false, true},
    {HeroModifier::talent_visual_scope, "talent_visual_scope", false, false},
    {HeroModifier::talent_burn_frozen_invincible, "talent_burn_frozen_invincible", false, true},
    {HeroModifier::talent_pickup_move_speed, "talent_pickup_move_speed", false, true},
    {HeroModifier::talent_defend_repel_enemy, "talent_defend_repel_enemy", false, true},
    {HeroModifier::talent_pickup_scope_factor, "talent_pickup_scope_factor", false, true},
}};

// Compares each row's enum value with its index and stops at the first mismatch. If rows 5 and 6
// (skill_repel and skill_penetrate) changed places, index 5 would hold the value 6 and the result
// would be false.
constexpr bool InEnumOrder() {
    for (size_t i = 0; i < kModifiers.size(); ++i)
        if (static_cast<size_t>(kModifiers[i].modifier) != i) return false;
    return true;
}
// Ties the row count to the enumerator named here: its value is 50, so 51 rows are needed. A
// modifier added after it in the enum must take its place in this line, or the check goes on
// measuring against the old end.
static_assert(kModifiers.size() == static_cast<size_t>(HeroModifier::talent_pickup_scope_factor) + 1);
// Without this order, HeroModifierInfoOf would return another modifier's row with no sign of an
// error.
static_assert(InEnumOrder());
}  // namespace

// The span views the static table itself, so it stays valid for the whole run and lists the rows
// in enum order.
std::span<const HeroModifierInfo> AllHeroModifiers() { return kModifiers; }

// Searches the rows from the top for an exact match, case included: "skill_penetrate" yields the
// modifier of row 6. An unknown or empty name yields nullopt, so the caller has to test the result
// before using it.
std::optional<HeroModifier> HeroModifierFromName(std::string_view name) {
    for (const HeroModifierInfo& info : kModifiers)
        if (info.name == name) return info.modifier;
    return std::nullopt;
}

// Indexes the table directly instead of searching. The modifier must be one of the table's, with a
// value from 0 to 50, because the index is not checked. The reference points into the static table
// and does not expire.
const HeroModifierInfo& HeroModifierInfoOf(HeroModifier modifier) {
    return kModifiers[static_cast<size_t>(modifier)];
}
