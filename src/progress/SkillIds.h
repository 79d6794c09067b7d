#pragma once
// SkillIds names the skills whose ids the game's rules refer to; every other skill acts only through
// its table row and the hero's effect table. SkillManager uses the grant rules (11013/11015, the
// stacking range); the level-up and box screens, the hero, bullets, gems, lightning and the equipment
// set bonus read the others.

struct SkillIds {
    static constexpr int redraw = 11011;          // value1 > 0: re-draws offered per level-up choice
    static constexpr int multiplier = 11012;      // value1: multiplier of a chosen skill (boss kills)
    static constexpr int feisheng_bonus = 11013;  // gained with 11015; its values are what 11015 gives
    static constexpr int exp_bonus = 11014;       // value1: experience bonus in ten-thousandths
    static constexpr int feisheng = 11015;        // gained on the third pick only, brings 11013
    static constexpr int feisheng_picks = 3;
    static constexpr int below_half_health = 11111;  // bonuses while below half health
    static constexpr int wounded = 11112;            // bonuses while below full health
    static constexpr int healed_bullet = 11113;      // bullet bonus after the hero has healed
    static constexpr int bullet_lightning = 11121;   // lightning chance and damage carried by bullets
    static constexpr int lightning_bonus = 11123;
    static constexpr int lightning_attack = 11124;
    static constexpr int spawner_bullets = 30012;  // extra bullets from the bullet spawner
    static constexpr int set_two = 28011;          // 2 or 3 set pieces worn
    static constexpr int set_four = 28012;         // 4 or 5
    static constexpr int set_six = 28016;          // 6 or more
    static constexpr int box_once_hp = 31004;      // a skill box does not offer these again once gained
    static constexpr int box_once_magazine = 32001;
    static constexpr int first_stacking = 33001;  // 33001 to 33005 add their values again on every grant
    static constexpr int last_stacking = 33005;

    static constexpr bool IsStacking(int id) { return id >= first_stacking && id <= last_stacking; }
};
