// The effect table's reader: what a sound file gives, and one line naming the entry and member for
// each kind of fault, as the tables' reader does.

#include "data/EffectTable.h"

#include <gtest/gtest.h>

namespace {

// The tests hand JSON text straight to EffectTable::Read and look at one of its two outcomes, a
// table or an error string. A table is then asked by id through Skill and Talent, or by rule
// through Source, and a null pointer means that nothing matched. The fault tests pair short texts
// with the message each must give, so the wording of the reader's errors is fixed here too. The
// last test reads no table: it walks the modifier and rule lists and checks that names and enum
// values lead to each other. The tests share no state, so they can run in any order.
TEST(EffectTableTest, ReadsEntriesRangesAndEffectsInOrder) {
    const auto table = EffectTable::Read(R"({
        "skills": [
            {"from": 21011, "to": 21016, "effects": [
                {"value": 1, "modifier": "skill_add_hp_rota", "op": "add", "divide": 100},
                {"value": 2, "modifier": "skill_add_hp_num", "op": "add"}]},
            {"id": 31004, "effects": [{"value": 1, "hero": "lower_max_hp"},
                                      {"value": 3, "modifier": "skill_bullet_num", "op": "subtract"}]},
            {"id": 30012, "acts_in": "the death-bullet ring"}],
        "talents": [
            {"id": 40503, "effects": [{"value": 2, "modifier": "talent_pickup_scope_factor", "op": "set_one_plus",
                                       "divide": 10000}, {"hero": "pickup_scope"}]},
            {"id": 40008, "acts_on_nothing": "not offered"}]})");
    // Stops the test on a failed read, before value() is taken from a result that holds only an
    // error.
    ASSERT_TRUE(table) << table.error();
    const EffectTable& t = table.value();
    // The first range starts at 21011, so 21010 lies just outside it. 21016 on the next line shows
    // that the upper end of a range belongs to it.
    EXPECT_EQ(t.Skill(21010), nullptr);
    ASSERT_NE(t.Skill(21016), nullptr);
    // 21013 is written nowhere in the text. It is found because it lies between 21011 and 21016,
    // and it gets the effects of the whole range.
    const EffectEntry& heal = *t.Skill(21013);
    ASSERT_EQ(heal.effects.size(), 2u);
    EXPECT_EQ(heal.effects[0].modifier, HeroModifier::skill_add_hp_rota);
    EXPECT_FLOAT_EQ(heal.effects[0].divide, 100);
    EXPECT_EQ(heal.effects[1].value, 2);
    // The second effect gives no "divide" and reads as 1, which leaves its value unscaled.
    EXPECT_FLOAT_EQ(heal.effects[1].divide, 1);
    const EffectEntry& cut = *t.Skill(31004);
    // An effect on the hero fills the reaction and leaves the modifier empty, so code using an
    // effect has to look at which of the two is set before reading the modifier.
    EXPECT_EQ(cut.effects[0].reaction, HeroReaction::lower_max_hp);
    EXPECT_FALSE(cut.effects[0].modifier.has_value());
    EXPECT_EQ(cut.effects[1].op, Effect::Op::subtract);
    EXPECT_EQ(t.Skill(30012)->acts_in, "the death-bullet ring");
    // An entry with "acts_in" is still found by its id, but its effect list is empty.
    EXPECT_TRUE(t.Skill(30012)->effects.empty());
    EXPECT_EQ(t.Talent(40503)->effects[0].op, Effect::Op::set_one_plus);
    EXPECT_EQ(t.Talent(40008)->acts_on_nothing, "not offered");
    EXPECT_EQ(t.Talent(31004), nullptr) << "skills and talents are separate lists";
}

TEST(EffectTableTest, AFaultIsOneLineNamingTheEntryAndTheMember) {
    struct Case {
        const char* text;
        // The start of the expected error, not always the whole of it.
        const char* message;
    };
    // Entries and effects are counted from 0, and the id follows in brackets, or "no id" when none
    // could be read. The limits depend on the list: a skill has values 1 to 5, so 6 is refused,
    // while a talent has 1 to 2, so 3 is refused. An overlap is reported at the later entry: id 5
    // lies within 1 to 9, so entry 1 is named and entry 0 is given as the one it collides with.
    const Case cases[] = {
        {"[", "Rules/effects: not JSON: "},
        {R"([])", "Rules/effects: expected an object"},
        {R"({"skills":[],"talents":[],"extra":1})", R"(Rules/effects: unknown member "extra")"},
        {R"({"skills":{},"talents":[]})", R"(Rules/effects: "skills" must be a list of entries)"},
        {R"({"skills":[],"talents":[{"id":0,"acts_in":"x"}]})",
         R"(Rules/effects: talents entry 0 (no id), member "id": expected one id of 1 or more (or "from" and "to"))"},
        {R"({"skills":[{"from":5,"to":4,"acts_in":"x"}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (no id): expected "id", or "from" and "to" with from <= to)"},
        {R"({"skills":[{"id":5}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5): give exactly one of "effects", "acts_in" and "acts_on_nothing")"},
        {R"({"skills":[{"id":5,"acts_in":"x","acts_on_nothing":"y"}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5): give exactly one of "effects", "acts_in" and "acts_on_nothing")"},
        {R"({"skills":[{"from":1,"to":9,"acts_in":"x"},{"id":5,"acts_in":"y"}],"talents":[]})",
         "Rules/effects: skills entry 1 (id 5): its ids overlap skills entry 0"},
        {R"({"skills":[{"id":5,"effects":[]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), member "effects": expected a list of one or more effects)"},
        {R"({"skills":[{"id":5,"effects":[{"value":6,"modifier":"skill_repel","op":"add"}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), effect 0, member "value": expected a value number from 1 to 5)"},
        {R"({"skills":[],"talents":[{"id":5,"effects":[{"value":3,"modifier":"talent_burn_rota","op":"set"}]}]})",
         R"(Rules/effects: talents entry 0 (id 5), effect 0, member "value": expected a value number from 1 to 2)"},
        {R"({"skills":[{"id":5,"effects":[{"value":1,"modifier":"skill_repel"}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), effect 0, member "op": expected "add", "subtract", "set" or "set_one_plus")"},
        {R"({"skills":[{"id":5,"effects":[{"value":1,"modifier":"skill_penetrate","op":"add","divide":10}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), effect 0: "skill_penetrate" is a whole number; its value is truncated, not divided)"},
        {R"({"skills":[{"id":5,"effects":[{"value":1,"modifier":"skill_repel","op":"add","divide":0}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), effect 0, member "divide": expected a number above 0)"},
        {R"({"skills":[{"id":5,"effects":[{"value":1,"modifier":"skill_repel","op":"add","hero":"magazine"}]}],"talents":[]})",
         "Rules/effects: skills entry 0 (id 5), effect 0: an effect names a modifier or the hero, not both"},
        {R"({"skills":[{"id":5,"effects":[{"hero":"lower_max_hp"}]}],"talents":[]})",
         "Rules/effects: skills entry 0 (id 5), effect 0: the hero's lower_max_hp needs a \"value\""},
        {R"({"skills":[{"id":5,"effects":[{"value":1,"hero":"fly"}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), effect 0, member "hero": "fly" is no reaction of the hero)"},
        {R"({"skills":[{"id":5,"effects":[{"value":1,"modifier":"skill_repel","op":"add","why":"x"}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), effect 0: unknown member "why")"},
    };
    for (const Case& c : cases) {
        // Adds the case's text to a failure message, since the checks below look the same for each
        // case.
        SCOPED_TRACE(c.text);
        const auto table = EffectTable::Read(c.text);
        // A failure here leaves the whole test, so the cases after it are not tried.
        ASSERT_FALSE(table);
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // error begins with the message. The first case needs this, because details follow after
        // "not JSON: ".
        EXPECT_EQ(table.error().rfind(c.message, 0), 0u) << table.error();
    }
}

TEST(EffectTableTest, ARuleReadsTheValueItsEntryNamesScaledAsTheEntrySays) {
    const auto table = EffectTable::Read(R"({
        "skills": [
            {"id": 11121, "acts_in": "thunder bullets",
             "reads": [{"value": 1, "rule": "thunder_chance", "divide": 100}, {"value": 2, "rule": "thunder_attack"}]},
            {"id": 11124, "effects": [{"value": 1, "modifier": "skill_bullet_attack", "op": "subtract", "divide": 10000}],
             "reads": [{"value": 2, "rule": "bolt_attack", "divide": 10000}]},
            {"id": 30012, "acts_in": "the ring", "reads": [{"value": 1, "rule": "death_ring_bullets"}]}],
        "talents": []})");
    ASSERT_TRUE(table) << table.error();
    const EffectTable& t = table.value();
    struct Want {
        SkillRule rule;
        int id, value;
        float divide;
    };
    // 11121 feeds two rules from two of its values: value 1 divided by 100 and value 2 as it
    // stands. The reads of thunder_attack and death_ring_bullets give no "divide", so 1 is
    // expected for them.
    for (const Want& w : {Want{SkillRule::thunder_chance, 11121, 1, 100}, Want{SkillRule::thunder_attack, 11121, 2, 1},
                          Want{SkillRule::bolt_attack, 11124, 2, 10000}, Want{SkillRule::death_ring_bullets, 30012, 1, 1}}) {
        SCOPED_TRACE(std::string(SkillRuleInfoOf(w.rule).name));
        // Source looks the other way from Skill: it starts at the rule and gives the skill id, the
        // number of the value within that skill and the divisor. It returns where the value is
        // found, not the value itself.
        const RuleSource* source = t.Source(w.rule);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->id, w.id);
        EXPECT_EQ(source->value, w.value);
        EXPECT_FLOAT_EQ(source->divide, w.divide);
    }
    EXPECT_EQ(t.Source(SkillRule::exp_bonus), nullptr) << "a rule no entry feeds has no source";
    EXPECT_EQ(t.Skill(11124)->effects.size(), 1u) << "reads sit beside an entry's effects";
}

TEST(EffectTableTest, AFaultyReadIsNamedLikeAFaultyEffect) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A rule has one source at most. A second read of exp_bonus is refused both within one entry,
    // where read 1 is named, and across entries, where entry 1 is named along with skill 5 that
    // already feeds the rule. That source must also be a single skill id, so the range 5-6, a
    // talent and an entry that acts on nothing are each turned down at "reads" as a whole, not at
    // one read.
    const Case cases[] = {
        {R"({"skills":[{"id":5,"acts_in":"x","reads":[{"value":1,"rule":"flying"}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), read 0, member "rule": "flying" is no rule of the game)"},
        {R"({"skills":[{"id":5,"acts_in":"x","reads":[{"value":6,"rule":"exp_bonus"}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), read 0, member "value": expected a value number from 1 to 5)"},
        {R"({"skills":[{"id":5,"acts_in":"x","reads":[{"value":1,"rule":"death_ring_bullets","divide":10}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), read 0: "death_ring_bullets" counts whole things; its value is not divided)"},
        {R"({"skills":[{"id":5,"acts_in":"x","reads":[{"value":1,"rule":"exp_bonus","divide":0}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), read 0, member "divide": expected a number above 0)"},
        {R"({"skills":[{"id":5,"acts_in":"x","reads":[{"value":1,"rule":"exp_bonus"},{"value":2,"rule":"exp_bonus"}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), read 1: "exp_bonus" is read twice)"},
        {R"({"skills":[{"id":5,"acts_in":"x","reads":[{"value":1,"rule":"exp_bonus"}]},{"id":6,"acts_in":"y","reads":[{"value":1,"rule":"exp_bonus"}]}],"talents":[]})",
         R"(Rules/effects: skills entry 1 (id 6): the rule "exp_bonus" already reads skill 5)"},
        {R"({"skills":[{"from":5,"to":6,"acts_in":"x","reads":[{"value":1,"rule":"exp_bonus"}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (ids 5-6), member "reads": a rule reads the values of one skill id, not a range)"},
        {R"({"skills":[{"id":5,"acts_on_nothing":"x","reads":[{"value":1,"rule":"exp_bonus"}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), member "reads": an id that acts on nothing has no values read)"},
        {R"({"skills":[],"talents":[{"id":5,"acts_in":"x","reads":[{"value":1,"rule":"exp_bonus"}]}]})",
         R"(Rules/effects: talents entry 0 (id 5), member "reads": only a skill's values are read by the rules)"},
        {R"({"skills":[{"id":5,"acts_in":"x","reads":[]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), member "reads": expected a list of one or more reads)"},
        {R"({"skills":[{"id":5,"acts_in":"x","reads":[{"value":1,"rule":"exp_bonus","scale":2}]}],"talents":[]})",
         R"(Rules/effects: skills entry 0 (id 5), read 0: unknown member "scale")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto table = EffectTable::Read(c.text);
        ASSERT_FALSE(table);
        // The whole message is compared here, not just its start, so extra words at the end of an
        // error fail the test as well.
        EXPECT_EQ(table.error(), c.message);
    }
}

TEST(EffectTableTest, EveryModifierAndRuleNameReadsBackAsItself) {
    for (const HeroModifierInfo& info : AllHeroModifiers()) {
        // The lookup gives an optional, and an empty one never equals a plain value, so a name
        // that is not found fails here. Two modifiers sharing one name would fail too, since the
        // name can lead back to only one of them.
        EXPECT_EQ(HeroModifierFromName(info.name), info.modifier) << info.name;
        // The opposite direction: the info found for a modifier must be the one that carries this
        // name.
        EXPECT_EQ(HeroModifierInfoOf(info.modifier).name, info.name);
    }
    // A real name with one character too many. It must find nothing, which shows that names are
    // matched whole and not by their beginning.
    EXPECT_FALSE(HeroModifierFromName("skill_bullet_attack_").has_value());
    for (const SkillRuleInfo& info : AllSkillRules()) {
        EXPECT_EQ(SkillRuleFromName(info.name), info.rule) << info.name;
        EXPECT_EQ(SkillRuleInfoOf(info.rule).name, info.name);
    }
}

}  // namespace
