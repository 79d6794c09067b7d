#pragma once
// SkillFigures are what a skill card says in numbers: the values one pick of a skill gives, worded
// from the row's own labels (the `type2` pieces, "暴击几率+N%") with the `type1` amounts turned into
// the units the hero applies them in ("暴击几率 +5%": 500 ten-thousandths), and the level the pick
// brings the skill to: the tier of a series ("暴击Ⅲ" is level 3, counted along the rows it demands
// that share its name), the grants so far of a stacking skill plus this one, the picks of 11015
// towards its three. The level-up choice (UpgradePanel) shows them on its entries and detail pane.

#include <string>
#include <vector>

class SkillData;
class SkillManager;

class SkillFigures {
public:
    // One line per value the row gives, zero amounts left out: "攻击力 +2", "攻击 -20%",
    // "每次射击 +1发", "换弹速度 +5%". A piece without "+N" (11015's) stands as written.
    static std::vector<std::string> Lines(const SkillData& sd);
    // The lines joined by "，" ("" when the row gives none).
    static std::string Text(const SkillData& sd);
    // The level after this pick; 1 for a skill that is neither a tier, stacking nor 11015.
    // `skills` may be null (then only the tiers count, as far as the rows can be found: none).
    static int Level(const SkillData& sd, const SkillManager* skills);
    // "Lv.3"; 11015's reads "1/3".
    static std::string LevelText(const SkillData& sd, const SkillManager* skills);
    // A number as the cards write it: no trailing zeros, at most two decimals ("0.2", "5", "12.5").
    static std::string Number(double value);
};
