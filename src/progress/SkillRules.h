#pragma once
// SkillRules answers a rule of the game that reads a skill's value where it acts (the health bonuses,
// thunder bullets, the lightning, the death-bullet ring, the experience bonus, the level-up redraw):
// the value of the skill the effect table names for the rule, scaled as the table says, or 0 while
// the hero lacks that skill (or no entry feeds the rule). The hero, bullets, lightning, gems and the
// level-up screen ask it by the rule's name.

#include "data/SkillRule.h"

class SkillManager;

class SkillRules {
public:
    // value / divide of the rule's skill value; 0 without the skill or the manager.
    static float Value(SkillRule rule, SkillManager* skills);
    static float Value(SkillRule rule);
    // A count's rule: its value truncated toward zero.
    static int Whole(SkillRule rule, SkillManager* skills) { return static_cast<int>(Value(rule, skills)); }
    static int Whole(SkillRule rule) { return static_cast<int>(Value(rule)); }
};
