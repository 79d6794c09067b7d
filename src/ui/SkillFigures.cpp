/*
 * Turns a skill row into the text of its card. Lines pairs each `type2` label with the amount that
 * Amounts has summed from `type1` for the same index, scales percentages through PercentDivisor,
 * and replaces the label's verb with a plus or minus sign. Level chooses between three ways of
 * counting: saved grants, picks so far, or the length of the chain of earlier tiers that Tier
 * follows. Nothing is stored here; the rows and the SkillManager are only read.
 */
#include "ui/SkillFigures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "data/SkillData.h"
#include "progress/SkillIds.h"
#include "progress/SkillManager.h"

namespace {
constexpr std::string_view kPieceSep = "\xEF\xBC\x9B";  // "；", between the pieces of `type2`
constexpr std::string_view kLineSep = "\xEF\xBC\x8C";   // "，"
constexpr std::string_view kRaise = "提升";
constexpr std::string_view kGrow = "增加";
constexpr std::string_view kLower = "降低";
constexpr std::string_view kQuicker = "加快";

// Keeps empty pieces, so positions stay meaningful: "a||b" split at "|" gives three pieces, and an
// empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, std::string_view sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + sep.size();
    }
    return out;
}

bool EndsWith(std::string_view s, std::string_view tail) { return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail; }

// The amount of each value index one application adds (the `type1` pieces, summed per index).
void Amounts(const SkillData& sd, double (&out)[6]) {
    for (double& v : out) v = 0;
    if (sd.type1.empty()) return;
    for (const std::string& piece : Split(sd.type1, "|")) {
        const size_t semi = piece.find(';');
        if (semi == std::string::npos) continue;
        const int index = std::atoi(piece.substr(0, semi).c_str());
        // "1;500|1;200|3;40" gives 700 at index 1 and 40 at index 3. Indexes run from 1 to 5; slot
        // 0 stays 0, and other indexes are ignored so that the array is not overrun.
        if (index >= 1 && index <= 5) out[index] += std::atof(piece.c_str() + semi + 1);
    }
}

// What a percentage amount is divided by to read as a percentage: the hero takes most of them in
// ten-thousandths of a whole, or in hundredths of a chance out of 100 (both "/100" here); a few
// bullet speeds and sizes it takes in hundred-thousandths.
double PercentDivisor(int id, int index) {
    // With these pairs an amount of 15000 reads as 15 instead of 150.
    if ((id == 30002 && (index == 1 || index == 3)) || (id == 30003 && index == 3) || (id == 30021 && index == 3) ||
        (id == 31004 && index == 3))
        return 1000;
    return 100;
}

// The name without a trailing tier numeral ("暴击Ⅲ" → "暴击"); "" when it has none.
std::string SeriesStem(const std::string& name) {
    // Ⅰ … Ⅻ are U+2160 … U+216B: E2 85 A0 … E2 85 AB.
    if (name.size() < 3) return "";
    // Each numeral is one character of three bytes, so checking the last three bytes is enough,
    // even for Ⅻ. The cast to unsigned matters, because bytes above 0x7F could compare as negative
    // in a plain char.
    const auto* tail = reinterpret_cast<const unsigned char*>(name.data() + name.size() - 3);
    if (tail[0] != 0xE2 || tail[1] != 0x85 || tail[2] < 0xA0 || tail[2] > 0xAB) return "";
    return name.substr(0, name.size() - 3);
}

int Tier(const SkillData& sd, const SkillManager* skills, int depth) {
    const std::string stem = SeriesStem(sd.name);
    // The depth limit ends the recursion when rows demand each other in a circle.
    if (stem.empty() || !skills || depth > 16 || sd.com_demand.empty()) return 1;
    for (const std::string& piece : Split(sd.com_demand, ";")) {
        const auto before = skills->GetSkillDataById(std::atoi(piece.c_str()));
        // Only a demanded row with the same stem counts as the previous tier. A Ⅲ that demands Ⅱ,
        // which demands Ⅰ, gives 1 + 1 + 1 = 3; demands on other skills add nothing.
        if (before && SeriesStem(before->name) == stem) return 1 + Tier(*before, skills, depth + 1);
    }
    return 1;
}
}  // namespace

std::string SkillFigures::Number(double value) {
    char buf[32];
    // Two decimals are printed every time, so the stripping below stops at the point and leaves
    // whole zeros alone: 100 becomes "100.00" and then "100", and 12.5 becomes "12.5". A tiny
    // negative value rounds to "-0", which is turned into "0".
    std::snprintf(buf, sizeof buf, "%.2f", std::round(value * 100) / 100);
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::vector<std::string> SkillFigures::Lines(const SkillData& sd) {
    std::vector<std::string> lines;
    if (sd.type2.empty()) return lines;
    double amount[6];
    Amounts(sd, amount);
    const std::vector<std::string> pieces = Split(sd.type2, kPieceSep);
    for (size_t i = 0; i < pieces.size() && i < 5; ++i) {
        const std::string& piece = pieces[i];
        const size_t at = piece.find("+N");
        if (at == std::string::npos) {
            if (!piece.empty()) lines.push_back(piece);
            continue;
        }
        // Labels are matched by place: the first piece takes index 1. A piece without "+N" still
        // uses up its place, and the loop's limit of 5 matches the size of `amount`.
        const int index = static_cast<int>(i) + 1;
        if (amount[index] == 0) continue;
        std::string label = piece.substr(0, at);
        std::string unit = piece.substr(at + 2);
        const bool percent = unit.rfind('%', 0) == 0;
        double shown = percent ? amount[index] / PercentDivisor(sd.id, index) : amount[index];
        // "攻击降低+N%" takes N off: the card says "攻击 -20%"; "射速提升+N%" says "射速 +15%".
        bool lower = shown < 0;
        if (EndsWith(label, kLower)) {
            label.resize(label.size() - kLower.size());
            // Flipped rather than set, so a negative amount under a lowering label comes out as a
            // plus. The number itself is printed without its sign.
            lower = !lower;
        } else if (EndsWith(label, kRaise) && label.size() > kRaise.size()) {
            label.resize(label.size() - kRaise.size());
        } else if (EndsWith(label, kGrow) && label.size() > kGrow.size()) {
            label.resize(label.size() - kGrow.size());
        } else if (EndsWith(label, kQuicker)) {
            // "换弹加快+N%": the reload's speed, not its time, goes up.
            label.resize(label.size() - kQuicker.size());
            label += "速度";
        }
        lines.push_back(label + (lower ? " -" : " +") + Number(std::fabs(shown)) + unit);
    }
    return lines;
}

std::string SkillFigures::Text(const SkillData& sd) {
    std::string text;
    for (const std::string& line : Lines(sd)) {
        if (!text.empty()) text += kLineSep;
        text += line;
    }
    return text;
}

int SkillFigures::Level(const SkillData& sd, const SkillManager* skills) {
    if (skills && SkillIds::IsStacking(sd.id) && skills->GetGainSkillList().Contains(sd.id)) {
        const SkillLocalData* saved = skills->gameData ? skills->gameData->skill_local_data_list.Find(sd.id) : nullptr;
        // A saved count of 2 gives level 3. A skill that was gained but has no saved entry counts
        // as granted once and gives 2.
        return (saved ? saved->count : 1) + 1;
    }
    if (sd.id == SkillIds::feisheng) {
        const int picks = skills && skills->gameData ? skills->gameData->add_feisheng_skill_count : 0;
        // Capped, so the text never reads above the full number of picks.
        return std::min(picks + 1, SkillIds::feisheng_picks);
    }
    return Tier(sd, skills, 0);
}

std::string SkillFigures::LevelText(const SkillData& sd, const SkillManager* skills) {
    const int level = Level(sd, skills);
    if (sd.id == SkillIds::feisheng) return std::to_string(level) + "/" + std::to_string(SkillIds::feisheng_picks);
    return "Lv." + std::to_string(level);
}
