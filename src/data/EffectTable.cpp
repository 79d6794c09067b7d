/*
 * Turns the text of the effects JSON into a checked EffectTable and holds the table the game plays
 * by. Read parses the text, passes each of its two lists through a ListReader, then ties every
 * rule named in a skill's reads to the one skill value that feeds it. The first fault ends the
 * read with a one-line message, and no half-filled table gets out. LoadCurrent, SetCurrent and
 * Current share one table and one flag, and the flag says whether a table has been set or a load
 * tried, not whether it worked.
 */
#include "data/EffectTable.h"

#include <memory>

#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"

namespace {
// Serves both as the name the resource is loaded by and as the start of each error message.
constexpr std::string_view kFile = EffectTable::kPath;

// Pairs a reaction with its spelling in the JSON; takes_value says whether the effect must give a
// "value" or must leave it out.
struct ReactionName {
    HeroReaction reaction;
    std::string_view name;
    bool takes_value;
};
// A reaction without a row here cannot be named from the JSON: ReadEffect would report it as no
// reaction of the hero.
constexpr ReactionName kReactions[] = {
    {HeroReaction::magazine, "magazine", false},         {HeroReaction::lower_max_hp, "lower_max_hp", true},
    {HeroReaction::halve_health, "halve_health", false}, {HeroReaction::pickup_scope, "pickup_scope", false},
    {HeroReaction::log_value, "log_value", true},
};

struct OpName {
    Effect::Op op;
    std::string_view name;
};
// The message for a bad "op" in ReadEffect spells these names out by hand, so a new row needs that
// text changed too.
constexpr OpName kOps[] = {
    {Effect::Op::add, "add"},
    {Effect::Op::subtract, "subtract"},
    {Effect::Op::set, "set"},
    {Effect::Op::set_one_plus, "set_one_plus"},
};

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

// Reads one list ("skills" or "talents"); the first fault ends the read.
class ListReader {
public:
    // max_value is the highest value number an entry of this list may name, and reads says whether
    // its entries may have a "reads" member.
    ListReader(std::string_view list, int max_value, bool reads) : list_(list), max_value_(max_value), reads_(reads) {}

    bool Read(const JsonValue& array, std::vector<EffectEntry>& out, std::string& error) {
        if (!array.IsArray()) return Fail(error, std::string(kFile) + ": " + Quote(list_) + " must be a list of entries");
        // An empty list passes and leaves out empty.
        for (size_t i = 0; i < array.Size(); ++i) {
            EffectEntry entry;
            entry.index = i;
            if (!ReadEntry(array[i], entry, error)) return false;
            // Two inclusive ranges overlap when each starts no later than the other ends. With 5-8
            // already read, 8-10 fails (8 <= 8 and 5 <= 10) while 9-10 passes (9 <= 8 is false).
            // Find relies on this, since it stops at the first entry that has the id.
            for (const EffectEntry& earlier : out)
                if (entry.from <= earlier.to && earlier.from <= entry.to)
                    return Fail(error, Where(entry) + ": its ids overlap " + list_ + " entry " +
                                           std::to_string(earlier.index));
            out.push_back(std::move(entry));
        }
        return true;
    }

private:
    // Returns false in every case, so a check can set the message and leave in one return
    // statement.
    static bool Fail(std::string& error, std::string message) {
        error = std::move(message);
        return false;
    }

    std::string Where(const EffectEntry& entry) const {
        std::string ids = entry.from == entry.to ? "id " + std::to_string(entry.from)
                                                 : "ids " + std::to_string(entry.from) + "-" + std::to_string(entry.to);
        // Valid ids start at 1, so a from of 0 means the fault came before the ids were read, and
        // the entry's index alone has to locate it.
        if (entry.from == 0) ids = "no id";
        return std::string(kFile) + ": " + list_ + " entry " + std::to_string(entry.index) + " (" + ids + ")";
    }

    bool ReadEntry(const JsonValue& v, EffectEntry& entry, std::string& error) {
        if (!v.IsObject()) return Fail(error, Where(entry) + ": expected an object, found " + v.KindName());
        // Refusing unknown members makes a misspelt optional one, such as "raeds", an error
        // instead of a setting that is silently dropped.
        for (size_t m = 0; m < v.Size(); ++m)
            if (!OneOf(v.MemberName(m), {"id", "from", "to", "effects", "acts_in", "acts_on_nothing", "reads"}))
                return Fail(error, Where(entry) + ": unknown member " + Quote(v.MemberName(m)));
        const JsonValue id = v.Get("id"), from = v.Get("from"), to = v.Get("to");
        if (id) {
            if (!id.IsInt() || id.AsInt() < 1 || from || to)
                return Fail(error, Where(entry) + ", member \"id\": expected one id of 1 or more (or \"from\" and \"to\")");
            // A single id is stored as a range of one, so Has and the overlap test need no
            // separate case for it.
            entry.from = entry.to = id.AsInt();
        } else {
            if (!from.IsInt() || !to.IsInt() || from.AsInt() < 1 || to.AsInt() < from.AsInt())
                return Fail(error, Where(entry) + ": expected \"id\", or \"from\" and \"to\" with from <= to");
            entry.from = from.AsInt();
            entry.to = to.AsInt();
        }
        const JsonValue effects = v.Get("effects"), acts_in = v.Get("acts_in"), nothing = v.Get("acts_on_nothing");
        // Counts the members present: an entry with none of the three fails just as one with two
        // does, so an id without effects has to say why.
        if ((effects ? 1 : 0) + (acts_in ? 1 : 0) + (nothing ? 1 : 0) != 1)
            return Fail(error, Where(entry) + ": give exactly one of \"effects\", \"acts_in\" and \"acts_on_nothing\"");
        // Runs before the branch below returns, so that "reads" is taken beside "acts_in" as well
        // as beside "effects".
        if (const JsonValue reads = v.Get("reads"); reads && !ReadRules(reads, entry, static_cast<bool>(nothing), error)) return false;
        if (acts_in || nothing) {
            const JsonValue text = acts_in ? acts_in : nothing;
            if (!text.IsString() || text.AsStringView().empty())
                return Fail(error, Where(entry) + ", member " + Quote(acts_in ? "acts_in" : "acts_on_nothing") +
                                       ": expected a text saying where or why");
            (acts_in ? entry.acts_in : entry.acts_on_nothing) = text.AsString();
            // Such an entry is complete with its effects list left empty.
            return true;
        }
        if (!effects.IsArray() || effects.Size() == 0)
            return Fail(error, Where(entry) + ", member \"effects\": expected a list of one or more effects");
        for (size_t e = 0; e < effects.Size(); ++e) {
            Effect effect;
            if (!ReadEffect(effects[e], effect, Where(entry) + ", effect " + std::to_string(e), error)) return false;
            entry.effects.push_back(effect);
        }
        return true;
    }

    // "reads": [{"value": 1, "rule": "exp_bonus", "divide": 10000}, ...]
    bool ReadRules(const JsonValue& reads, EffectEntry& entry, bool acts_on_nothing, std::string& error) {
        const std::string where = Where(entry) + ", member \"reads\"";
        if (!reads_) return Fail(error, where + ": only a skill's values are read by the rules");
        if (acts_on_nothing) return Fail(error, where + ": an id that acts on nothing has no values read");
        // RuleSource holds one id, so a range could not say which skill feeds the rule. A "from"
        // equal to "to" counts as one id and passes.
        if (entry.from != entry.to) return Fail(error, where + ": a rule reads the values of one skill id, not a range");
        if (!reads.IsArray() || reads.Size() == 0) return Fail(error, where + ": expected a list of one or more reads");
        for (size_t r = 0; r < reads.Size(); ++r) {
            const JsonValue v = reads[r];
            const std::string at = Where(entry) + ", read " + std::to_string(r);
            if (!v.IsObject()) return Fail(error, at + ": expected an object, found " + v.KindName());
            for (size_t m = 0; m < v.Size(); ++m)
                if (!OneOf(v.MemberName(m), {"value", "rule", "divide"}))
                    return Fail(error, at + ": unknown member " + Quote(v.MemberName(m)));
            RuleRead read;
            const JsonValue value = v.Get("value"), rule = v.Get("rule"), divide = v.Get("divide");
            if (!value.IsInt() || value.AsInt() < 1 || value.AsInt() > max_value_)
                return Fail(error, at + ", member \"value\": expected a value number from 1 to " + std::to_string(max_value_));
            read.value = value.AsInt();
            if (!rule.IsString() || !SkillRuleFromName(rule.AsStringView()))
                return Fail(error, at + ", member \"rule\": " + Quote(rule.IsString() ? rule.AsStringView() : "") +
                                       " is no rule of the game");
            read.rule = *SkillRuleFromName(rule.AsStringView());
            if (divide) {
                // Written as a negated "above 0" so that zero, negatives and a NaN are all
                // refused, as each fails the comparison.
                if (!divide.IsNumber() || !(divide.AsDouble() > 0))
                    return Fail(error, at + ", member \"divide\": expected a number above 0");
                // Any "divide" is refused for such a rule, even one of 1.
                if (SkillRuleInfoOf(read.rule).whole)
                    return Fail(error, at + ": " + Quote(rule.AsStringView()) + " counts whole things; its value is not divided");
                read.divide = divide.AsFloat();
            }
            // Catches a rule repeated within this entry; Read catches one repeated across entries.
            // The same value may still feed two different rules.
            for (const RuleRead& earlier : entry.reads)
                if (earlier.rule == read.rule) return Fail(error, at + ": " + Quote(rule.AsStringView()) + " is read twice");
            entry.reads.push_back(read);
        }
        return true;
    }

    // Fills in either the reaction or the modifier, never both. On failure the effect may be
    // partly filled, and ReadEntry then drops it.
    bool ReadEffect(const JsonValue& v, Effect& effect, const std::string& where, std::string& error) {
        if (!v.IsObject()) return Fail(error, where + ": expected an object, found " + v.KindName());
        for (size_t m = 0; m < v.Size(); ++m)
            if (!OneOf(v.MemberName(m), {"value", "modifier", "op", "divide", "hero", "unread"}))
                return Fail(error, where + ": unknown member " + Quote(v.MemberName(m)));
        const JsonValue value = v.Get("value"), modifier = v.Get("modifier"), hero = v.Get("hero");
        if (value) {
            if (!value.IsInt() || value.AsInt() < 1 || value.AsInt() > max_value_)
                return Fail(error, where + ", member \"value\": expected a value number from 1 to " +
                                       std::to_string(max_value_));
            // Stays 0 when the member is absent. A written 0 was refused above, so from here on 0
            // can only mean that no value was given.
            effect.value = value.AsInt();
        }
        if (modifier && hero) return Fail(error, where + ": an effect names a modifier or the hero, not both");
        if (hero) {
            for (const ReactionName& r : kReactions) {
                if (r.name != hero.AsStringView() || !hero.IsString()) continue;
                // Both mismatches fail: "magazine" with a value 1 and "log_value" without one.
                if (r.takes_value != (effect.value != 0))
                    return Fail(error, where + ": the hero's " + std::string(r.name) +
                                           (r.takes_value ? " needs a \"value\"" : " takes no \"value\""));
                if (v.Get("op") || v.Get("divide") || v.Get("unread"))
                    return Fail(error, where + ": \"op\", \"divide\" and \"unread\" belong to a modifier's effect");
                effect.reaction = r.reaction;
                return true;
            }
            return Fail(error, where + ", member \"hero\": " + Quote(hero.AsStringView()) + " is no reaction of the hero");
        }
        if (!modifier) return Fail(error, where + ": expected a \"modifier\" or \"hero\"");
        if (!modifier.IsString() || !HeroModifierFromName(modifier.AsStringView()))
            return Fail(error, where + ", member \"modifier\": " + Quote(modifier.AsStringView()) +
                                   " is no modifier of the hero");
        effect.modifier = HeroModifierFromName(modifier.AsStringView());
        if (effect.value == 0) return Fail(error, where + ": a modifier's effect needs a \"value\"");
        const JsonValue op = v.Get("op");
        // Effect::op starts as add, so without this flag a missing or misspelt "op" would pass as
        // an addition.
        bool known = false;
        for (const OpName& o : kOps)
            if (op.IsString() && o.name == op.AsStringView()) {
                effect.op = o.op;
                known = true;
            }
        if (!known)
            return Fail(error, where + ", member \"op\": expected \"add\", \"subtract\", \"set\" or \"set_one_plus\"");
        const bool whole = HeroModifierInfoOf(*effect.modifier).whole;
        if (const JsonValue divide = v.Get("divide")) {
            if (!divide.IsNumber() || !(divide.AsDouble() > 0))
                return Fail(error, where + ", member \"divide\": expected a number above 0");
            if (whole) return Fail(error, where + ": " + Quote(modifier.AsStringView()) +
                                              " is a whole number; its value is truncated, not divided");
            effect.divide = divide.AsFloat();
        }
        if (const JsonValue unread = v.Get("unread")) {
            if (!unread.IsString() || unread.AsStringView().empty())
                return Fail(error, where + ", member \"unread\": expected a text saying why nothing reads it");
            effect.unread = unread.AsString();
        }
        // The value is meant as a fraction added to one, which a modifier kept as a whole number
        // could not hold.
        if (whole && effect.op == Effect::Op::set_one_plus)
            return Fail(error, where + ": \"set_one_plus\" is for fractions, not the whole number " +
                                   Quote(modifier.AsStringView()));
        return true;
    }

    std::string list_;
    int max_value_;
    bool reads_;
};

// A static inside a function is built at the first call, so the table is ready whichever code asks
// for it first.
EffectTable& Shared() {
    static EffectTable table;
    return table;
}
bool& SharedLoaded() {
    static bool loaded = false;
    return loaded;
}
}  // namespace

JsonResult<EffectTable> EffectTable::Read(std::string_view text) {
    std::string error;
    auto doc = JsonDocument::Parse(text, &error);
    if (!doc) return JsonResult<EffectTable>::Fail(std::string(kFile) + ": not JSON: " + error);
    const JsonValue root = doc->Root();
    if (!root.IsObject()) return JsonResult<EffectTable>::Fail(std::string(kFile) + ": expected an object");
    for (size_t m = 0; m < root.Size(); ++m)
        if (!OneOf(root.MemberName(m), {"skills", "talents"}))
            return JsonResult<EffectTable>::Fail(std::string(kFile) + ": unknown member " + Quote(root.MemberName(m)));
    // Filled in place but handed out only by the last line, so a fault in either list or in the
    // rules discards all of it.
    EffectTable table;
    // A skill has five values; a talent hands the hero its first two.
    if (!ListReader("skills", 5, true).Read(root.Get("skills"), table.skills_, error) ||
        !ListReader("talents", 2, false).Read(root.Get("talents"), table.talents_, error))
        return JsonResult<EffectTable>::Fail(error);
    // Each rule reads one skill's value: a second entry feeding it would leave the game to pick one.
    for (const EffectEntry& entry : table.skills_)
        for (const RuleRead& read : entry.reads) {
            // The rule's enum number is the index, and sources_ has one slot per rule in
            // AllSkillRules, so the numbers must run from 0 without gaps.
            auto& source = table.sources_[static_cast<size_t>(read.rule)];
            // If skills 7 and 9 both feed "exp_bonus", the entry of 7 fills the slot and the entry
            // of 9 fails with a message naming skill 7.
            if (source)
                return JsonResult<EffectTable>::Fail(
                    std::string(kFile) + ": skills entry " + std::to_string(entry.index) + " (id " +
                    std::to_string(entry.from) + "): the rule " + Quote(SkillRuleInfoOf(read.rule).name) +
                    " already reads skill " + std::to_string(source->id));
            // entry.from is the whole id here, because ReadRules refuses "reads" on a range.
            source = RuleSource{entry.from, read.value, read.divide};
        }
    return JsonResult<EffectTable>::Ok(std::move(table));
}

// The pointer leads into the table's own vector, so it holds only until that table is replaced or
// destroyed.
const EffectEntry* EffectTable::Find(const std::vector<EffectEntry>& entries, int id) {
    for (const EffectEntry& entry : entries)
        if (entry.Has(id)) return &entry;
    return nullptr;
}

bool EffectTable::LoadCurrent(std::string* error) {
    // Set before the read, so a failed load also counts as tried: Current will not read the file
    // again or log the fault, and reporting it falls to the caller.
    SharedLoaded() = true;
    const auto text = Resources::LoadText(kFile);
    if (!text) {
        if (error) *error = std::string(kFile) + ": the table is missing";
        return false;
    }
    // Read into a local first, so that a fault leaves the shared table as it was.
    auto table = Read(*text);
    if (!table) {
        if (error) *error = table.error();
        return false;
    }
    // Replaces the entries, so pointers obtained earlier through Skill, Talent or Source must not
    // be used after this.
    Shared() = std::move(table).value();
    return true;
}

void EffectTable::SetCurrent(EffectTable table) {
    // Without the flag, the next Current would load from the resources and overwrite the table
    // given here.
    SharedLoaded() = true;
    Shared() = std::move(table);
}

const EffectTable& EffectTable::Current() {
    // Loads only if neither LoadCurrent nor SetCurrent has run yet. After a failure here the table
    // is still the default one with no entries, so lookups return null.
    if (!SharedLoaded()) {
        std::string error;
        if (!LoadCurrent(&error)) Log::Error(error + "; skills and talents act on nothing");
    }
    return Shared();
}
