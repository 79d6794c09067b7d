#pragma once
// SkillRule names each rule of the game that reads a skill's value where it acts rather than through a
// hero modifier: the health bonuses, the healed shot, thunder bullets, the lightning's every-third
// bolt, the death-bullet ring, the experience bonus, the level-up redraw. Which skill and value a rule
// reads and how it scales is the effect table's ("reads" in res/Rules/effects.json); the rules ask
// for their value by name through SkillRules, and the data checker reports a rule no entry feeds.

#include <optional>
#include <span>
#include <string_view>

enum class SkillRule {
    below_half_penetrate,  // below half health: more enemies a bullet passes through
    below_half_repel,      // below half health: more push-back
    wounded_fire_speed,    // below full health: faster fire
    wounded_reload_speed,  // below full health: faster reload
    healed_attack,         // the shot after a heal: more attack
    healed_scale,          // the shot after a heal: bigger bullets
    thunder_chance,        // a bullet's chance of calling a bolt
    thunder_attack,        // that bolt's attack
    third_bolt_attack,     // every third bolt hits harder
    third_bolt_bullets,    // and hands the hero bullets
    bolt_attack,           // every bolt hits harder
    death_ring_bullets,    // bullets flying out of a monster killed by a bullet
    death_ring_attack,     // each one's share of the killing bullet's attack
    exp_bonus,             // more experience from each gem
    redraws,               // re-draws of a level-up's offer
};

struct SkillRuleInfo {
    SkillRule rule;
    std::string_view name;
    bool whole;  // a count: the value is taken as it is (truncated where used), never divided
};

// Every rule, in the order of the enumeration.
std::span<const SkillRuleInfo> AllSkillRules();
std::optional<SkillRule> SkillRuleFromName(std::string_view name);
const SkillRuleInfo& SkillRuleInfoOf(SkillRule rule);
