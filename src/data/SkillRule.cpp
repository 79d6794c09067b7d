/*
 * Keeps one constant table that pairs each rule with its text name and count flag, and serves
 * lookups by name through a scan and by enumerator through direct indexing, which a compile-time
 * check of the row order makes possible.
 */
#include "data/SkillRule.h"

#include <array>

namespace {
constexpr std::array<SkillRuleInfo, 15> kRules{{
    {SkillRule::below_half_penetrate, "below_half_penetrate", true},
    {SkillRule::below_half_repel, "below_half_repel", false},
    {SkillRule::wounded_fire_speed, "wounded_fire_speed", false},
    {SkillRule::wounded_reload_speed, "wounded_reload_speed", false},
    {SkillRule::healed_attack, "healed_attack", false},
    {SkillRule::healed_scale, "healed_scale", false},
    {SkillRule::thunder_chance, "thunder_chance", false},
    {SkillRule::thunder_attack, "thunder_attack", false},
    {SkillRule::third_bolt_attack, "third_bolt_attack", false},
    {SkillRule::third_bolt_bullets, "third_bolt_bullets", true},
    {SkillRule::bolt_attack, "bolt_attack", false},
    {SkillRule::death_ring_bullets, "death_ring_bullets", true},
    {SkillRule::death_ring_attack, "death_ring_attack", false},
    {SkillRule::exp_bonus, "exp_bonus", false},
    {SkillRule::redraws, "redraws", true},
}};

// A forgotten row fails here too: with 14 rows the last slot is zero-filled, so it reads as rule 0
// at index 14.
constexpr bool InOrder() {
    for (size_t i = 0; i < kRules.size(); ++i)
        if (static_cast<size_t>(kRules[i].rule) != i) return false;
    // Ties the length to the last enumerator: redraws is 14, and 14 + 1 gives the 15 rows. A rule
    // added behind redraws must replace it here.
    return static_cast<size_t>(SkillRule::redraws) + 1 == kRules.size();
}
static_assert(InOrder(), "kRules lists every rule once, in the enumeration's order");
}  // namespace

std::span<const SkillRuleInfo> AllSkillRules() { return kRules; }

std::optional<SkillRule> SkillRuleFromName(std::string_view name) {
    for (const SkillRuleInfo& info : kRules)
        if (info.name == name) return info.rule;
    return std::nullopt;
}

// Indexes without a bounds check, so `rule` must be a declared enumerator.
const SkillRuleInfo& SkillRuleInfoOf(SkillRule rule) { return kRules[static_cast<size_t>(rule)]; }
