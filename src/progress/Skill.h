#pragma once
// Skill is what one known skill has contributed in the current run: the sum of its `type1` pieces over
// every time it was applied, by value index 1 to 5. SkillManager keeps one per skill row, zeroes them
// when a run begins, and adds to them on every grant; the hero, bullets, gems, lightning, the choice
// screens and the debug screen read them through SkillManager::GetSkill.

struct Skill {
    int id = 0;  // left at 0: the manager's map key names the skill
    float value1 = 0;
    float value2 = 0;
    float value3 = 0;
    float value4 = 0;
    float value5 = 0;

    void Clear() { value1 = value2 = value3 = value4 = value5 = 0; }
};
