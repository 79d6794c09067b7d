#pragma once
// EffectTable is the rules of what skills and talents do to the hero, read from res/Rules/effects.json:
// for each skill id (or range of ids) and each talent id, the effects of its values in order, each
// either a change to a hero modifier (which value, added, taken off or set, divided by what) or a
// reaction of the hero (refresh the magazine, lower the maximum health, halve the health, widen the
// pick-up radius, log the value). A skill whose values are read where they act says which rule reads
// which value and how it scales ("reads", see SkillRule); an id that acts on nothing on purpose says
// so in words instead. The numbers the effects scale are the tables'
// (skills.json type1, props.json lvN_add); this file says only how they act.
//
// The table loader reads it at start-up beside the fourteen tables (a fault stops start-up with one
// line naming the entry), HeroAction applies it through HeroModifiers, and the data checker holds it
// against the skill and talent tables.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/HeroModifier.h"
#include "data/SkillRule.h"
#include "platform/json/JsonResult.h"

// What a hero does itself when an effect names it rather than a modifier.
enum class HeroReaction {
    magazine,      // show the magazine's capacity again
    lower_max_hp,  // the maximum health drops by the whole value; health above it is cut
    halve_health,  // the health is halved
    pickup_scope,  // the gems' pick-up radius takes the new factor
    log_value,     // a debug line "<id>:<value>"
};

struct Effect {
    enum class Op { add, subtract, set, set_one_plus };

    int value = 0;  // which value of the skill (1 to 5) or talent (1 or 2); 0 for none
    std::optional<HeroModifier> modifier;
    Op op = Op::add;
    float divide = 1;  // the value is divided by this first (whole modifiers are truncated instead)
    std::optional<HeroReaction> reaction;
    // Why a value is written to a modifier no rule reads (kept so the design's value has its place).
    std::string unread;
};

// A skill's value that a rule reads where it acts: value / divide (a count's rule takes it whole).
struct RuleRead {
    SkillRule rule = SkillRule::exp_bonus;
    int value = 0;  // which value of the skill, 1 to 5
    float divide = 1;
};

// Where a rule's value comes from: the skill that feeds it, which value and the divisor.
struct RuleSource {
    int id = 0;
    int value = 0;
    float divide = 1;
};

struct EffectEntry {
    int from = 0;  // the ids from..to, both included
    int to = 0;
    std::vector<Effect> effects;
    std::vector<RuleRead> reads;  // skills of one id only, beside effects or acts_in
    // Instead of effects: where the id's values are read ("acts_in"), or why it acts on nothing.
    std::string acts_in;
    std::string acts_on_nothing;
    size_t index = 0;  // place in its list, for messages

    bool Has(int id) const { return id >= from && id <= to; }
};

class EffectTable {
public:
    static constexpr const char* kPath = "Rules/effects";

    // Reads the file's text; a fault is one line naming the list, the entry and the member.
    static JsonResult<EffectTable> Read(std::string_view text);

    // The table the game plays by: the one the loader read, else read from the resources on first
    // use (a fault is logged once, and the table is then empty).
    static const EffectTable& Current();
    static void SetCurrent(EffectTable table);
    // Reads Rules/effects from the resources into Current(); false with the message on a fault, and
    // then the table in use stays.
    static bool LoadCurrent(std::string* error);

    // The entry of a skill or talent id; null when the table has none.
    const EffectEntry* Skill(int id) const { return Find(skills_, id); }
    const EffectEntry* Talent(int id) const { return Find(talents_, id); }
    const std::vector<EffectEntry>& Skills() const { return skills_; }
    const std::vector<EffectEntry>& Talents() const { return talents_; }
    // The skill value that feeds a rule; null when no entry reads it for the rule (it then reads 0).
    const RuleSource* Source(SkillRule rule) const {
        const auto& s = sources_[static_cast<size_t>(rule)];
        return s ? &*s : nullptr;
    }

private:
    static const EffectEntry* Find(const std::vector<EffectEntry>& entries, int id);
    std::vector<EffectEntry> skills_;
    std::vector<EffectEntry> talents_;
    std::vector<std::optional<RuleSource>> sources_ = std::vector<std::optional<RuleSource>>(AllSkillRules().size());
};
