/*
 * Looks up the skill the effect table names for a rule, picks one of its five values by a number
 * from 1 to 5 (any other number gives 0) and divides it by the entry's divide, which must not be
 * 0.
 */
#include "progress/SkillRules.h"

#include "data/EffectTable.h"
#include "progress/SkillManager.h"

float SkillRules::Value(SkillRule rule, SkillManager* skills) {
    const RuleSource* source = EffectTable::Current().Source(rule);
    if (!source || !skills) return 0;
    const Skill* skill = skills->GetSkill(source->id);
    if (!skill) return 0;
    const float values[] = {skill->value1, skill->value2, skill->value3, skill->value4, skill->value5};
    const float value = source->value >= 1 && source->value <= 5 ? values[source->value - 1] : 0;
    return value / source->divide;
}

float SkillRules::Value(SkillRule rule) { return Value(rule, SkillManager::Instance()); }
