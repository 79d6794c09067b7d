#pragma once
// SkillIds names the skills whose ids the game's rules refer to; every other skill acts only through
// its table row and the effect table (its effects on the hero, or the rules that read its values,
// see SkillRules). SkillManager uses the grant rules (11013/11015, the stacking range); the level-up
// and box screens read the boss multiplier and the once-only box skills, the equipment its set bonus.

struct SkillIds {
    static constexpr int multiplier = 11012;      // value1: multiplier of a chosen skill (boss kills)
    static constexpr int feisheng_bonus = 11013;  // gained with 11015; its values are what 11015 gives
    static constexpr int feisheng = 11015;        // gained on the third pick only, brings 11013
    static constexpr int feisheng_picks = 3;
    static constexpr int set_two = 28011;          // 2 or 3 set pieces worn
    static constexpr int set_four = 28012;         // 4 or 5
    static constexpr int set_six = 28016;          // 6 or more
    static constexpr int box_once_hp = 31004;      // a skill box does not offer these again once gained
    static constexpr int box_once_magazine = 32001;
    static constexpr int first_stacking = 33001;  // 33001 to 33005 add their values again on every grant
    static constexpr int last_stacking = 33005;

    static constexpr bool IsStacking(int id) { return id >= first_stacking && id <= last_stacking; }
};
