/*
 * Builds the read-out's text from the live managers. Each list function asks its manager's
 * instance, returns an empty text when there is none, walks the list and adds what the matching
 * line function writes for each entry. The line functions work from their arguments alone, so they
 * can also be called with rows that come from no manager. Talent and skill descriptions are
 * templates: they are cut into pieces at a separator and the "+N" in each piece is replaced by
 * that piece's value. Every call reads the managers anew, as no text is kept here.
 */
#include "ui/DebugListing.h"

#include <charconv>
#include <vector>

#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "data/NumberText.h"
#include "progress/EquitManager.h"
#include "progress/SkillManager.h"
#include "progress/TalentManager.h"
#include "run/HeroAction.h"
#include "run/HeroManager.h"

namespace {
// Both marks are full-width and take several bytes in UTF-8, so the code steps over them by their
// size(), not by one character.
constexpr std::string_view kPieceSeparator = "；";
constexpr std::string_view kLabelEnd = "、";

std::string Label(const char* name) { return std::string("<color=white>") + name + ":</color>"; }

// The search goes on behind the text just put in, so a replacement that itself contains `from` is
// not replaced again. `from` must not be empty, or it would be found at every step.
std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// What follows a piece's label ("射速、+N%" gives "+N%"); the whole piece when it has no label.
std::string AfterLabel(std::string_view piece) {
    // The cut is at the first mark, so a later "、" stays in the text.
    const size_t at = piece.find(kLabelEnd);
    return std::string(at == std::string_view::npos ? piece : piece.substr(at + kLabelEnd.size()));
}
}  // namespace

// to_chars writes the shortest digits that read back as the same float and ignores the locale, so
// the decimal mark is a point everywhere. It adds no closing null, so the string is built from the
// range it wrote.
std::string DebugListing::Number(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Piece 1 of the description takes value_01 and piece 2 takes value_02, which is why a description
// with more than two pieces gets no line.
std::string DebugListing::TalentLine(const TalentData& row, const Talent& talent) {
    const auto pieces = NumberText::Split(row.type2, kPieceSeparator);
    if (pieces.size() > 2) return "";
    // The values are hundredths of a percent, and the plus sign is replaced together with the N:
    // "射速、+N%" with 1500 loses its label and becomes "15%".
    std::string bonus = ReplaceAll(AfterLabel(pieces[0]), "+N", Number(talent.value_01 / 100));
    if (pieces.size() == 2)
        bonus += std::string(kPieceSeparator) + ReplaceAll(AfterLabel(pieces[1]), "+N", Number(talent.value_02 / 100));
    return Label("名称") + row.name + " " + Label("类型") + std::to_string(row.type) + " " + Label("类型等级") +
           std::to_string(row.type_lv) + " " + Label("加成") + bonus + " " + Label("效果") + TalentEffect(talent) + "\n";
}

std::string DebugListing::TalentEffect(const Talent& t) {
    // What the hero does with the values, in the words of the rules (percent figures in hundredths).
    const std::string a = Number(t.value_01 / 100), b = Number(t.value_02 / 100);
    // The texts are written by hand for each id and do not come from the talent's row, so a new
    // talent, or a changed rule for an old one, needs its case changed here too. An id without a
    // case reads "无".
    switch (t.id) {
        case 40001: return "射速+" + a + "% 换弹加快" + b + "%";
        case 40002: return "点燃几率" + a + "% 冰冻几率" + b + "%";
        case 40003: return "子弹攻击+" + a + "%";
        case 40004: return "视野内敌人受到伤害+" + a + "%";
        case 40005: return "累计点燃50次后射速+" + a + "%，冰冻50次后换弹加快" + b + "%，各1秒";
        case 40006: return "打空弹匣的一发伤害+" + a + "%";
        case 40007: return "开局生命减半，攻击+" + a + "% 射速+" + b + "%";
        case 40009: return "点燃和冰冻以" + a + "%几率传染5米内最近的敌人";
        case 40010: return "每第三次射击伤害+" + a + "%";
        case 40011: return "单道闪电伤害+" + a + "% 几率+" + b + "%";
        case 40012: return "射击" + a + "%几率不消耗子弹";
        // The second value is written as it stands, not divided by 100: here it is a knockback
        // strength and not a percentage.
        case 40501: return "换弹加快" + a + "%，换弹完成时击退10米内敌人" + Number(t.value_02);
        case 40502: return "生命低于一半时射速+" + a + "% 击退+" + b + "%";
        case 40503: return "拾取范围+" + b + "%";
        case 40504: return "累计点燃或冰冻50次后无敌时间+" + a + "%，5秒";
        case 40505: return "拾取经验后移速+" + a + "%，1秒";
        case 40506: return "受到攻击时击退10米内敌人" + a;
        default: return "无";
    }
}

std::string DebugListing::EquitLine(const EquitData& e) {
    std::string line = Label("名称") + e.name + " " + Label("品质") + std::to_string(e.quality) + " " + Label("部位") +
                       std::to_string(e.part);
    // Part 1 shows the weapon's figures, part 2 adds life to the description, and parts 3 to 7
    // share the plain description. The default drops the line already begun, so such an item
    // leaves no trace in the list.
    switch (e.part) {
        case 1:
            line += " " + Label("攻击") + e.att + " " + Label("射速") + e.bullet + " " + Label("弹速") + e.bullet2 + " " +
                    Label("子弹数") + e.number + " " + Label("弹匣") + e.capacity + " " + Label("换弹") + e.cooling + " " +
                    Label("描述") + e.src;
            break;
        case 2: line += " " + Label("生命") + e.hp + " " + Label("描述") + e.src; break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 7: line += " " + Label("描述") + e.src; break;
        default: return "";
    }
    return line + "\n";
}

std::string DebugListing::SkillLine(const SkillData& row, const Skill* values) {
    const auto pieces = NumberText::Split(row.type2, kPieceSeparator);
    std::string description;
    // There are five values, so a description with more pieces is left empty instead of reading
    // past the array; the rest of the line is still written.
    if (pieces.size() <= 5) {
        // Without values each "+N" is written as 0, so a skill that has a row but no values still
        // gets its line.
        const float v[5] = {values ? values->value1 : 0, values ? values->value2 : 0, values ? values->value3 : 0,
                            values ? values->value4 : 0, values ? values->value5 : 0};
        for (size_t i = 0; i < pieces.size(); ++i) {
            // Figures from 100 up are taken as hundredths and smaller ones as plain numbers: 1500
            // shows as 15, 50 stays 50, and 100 itself shows as 1.
            const float shown = v[i] < 100 ? v[i] : v[i] / 100;
            if (i) description += kPieceSeparator;
            // Piece i takes value i whether or not it contains "+N", so a piece without one still
            // uses up its value. Unlike a talent's pieces, these keep their labels.
            description += ReplaceAll(std::string(pieces[i]), "+N", Number(shown));
        }
    }
    return Label("名称") + row.name + " " + Label("类型") + std::to_string(row.type) + " " + Label("触发条件") +
           row.touch_src + " " + Label("描述") + description + "\n";
}

std::string DebugListing::MonsterLine(const MonsterData& row) {
    return Label("名称") + row.name + Label("类型") + std::to_string(row.type) + Label("经验") + row.xp + Label("攻击") +
           std::to_string(row.att) + Label("速度") + row.speed + Label("击退") + row.repel + Label("最大击退") +
           row.max_repel + "\n";
}

std::string DebugListing::Talents() {
    TalentManager* talents = TalentManager::Instance();
    if (!talents) return "";
    // Built from the save as a run start builds it, so the hub shows them too (the list is made only
    // when a run begins; the save does not change during a run).
    talents->AddEquitTalentData();
    std::string text;
    for (const Talent& t : talents->GetEquitTalentList())
        if (auto row = talents->GetTalentData(t.id)) text += TalentLine(*row, t);
    return text;
}

std::string DebugListing::Equipment() {
    EquitManager* equipment = EquitManager::Instance();
    if (!equipment) return "";
    std::string text;
    for (const auto& [id, item] : equipment->GetEquitedDataList()) text += EquitLine(item);
    return text;
}

std::string DebugListing::Skills() {
    SkillManager* skills = SkillManager::Instance();
    if (!skills) return "";
    std::string text;
    // GetSkill's result is passed on unchecked because SkillLine accepts null.
    for (const auto& [id, row] : skills->GetGainSkillList()) text += SkillLine(*row, skills->GetSkill(id));
    return text;
}

std::string DebugListing::Hero() {
    HeroManager* heroes = HeroManager::Instance();
    const HeroAction* hero = heroes ? heroes->GetCurrentHeroAction() : nullptr;
    return hero ? hero->GetDebugStr() : "";
}

std::string DebugListing::Monsters() {
    MonsterManager* monsters = MonsterManager::Instance();
    if (!monsters) return "";
    std::string text;
    size_t listed = 0;
    for (const MonsterManager::Entry& e : monsters->GetMonsterList()) {
        // The limit counts written lines, not roster entries: with three entries passed over among
        // the first thirteen, ten lines still come out.
        if (listed == kMonstersListed) break;
        // A monster whose object went (its run ended) has no row to show and is not counted.
        if (!e.monster || !e.action || !e.action->GetMonsterData()) continue;
        text += MonsterLine(*e.action->GetMonsterData());
        ++listed;
    }
    return text;
}
