// The effect table's reader: what a sound file gives, and one line naming the entry and member for
// each kind of fault, as the tables' reader does.

#include "data/EffectTable.h"

#include <gtest/gtest.h>

namespace {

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
    ASSERT_TRUE(table) << table.error();
    const EffectTable& t = table.value();
    EXPECT_EQ(t.Skill(21010), nullptr);
    ASSERT_NE(t.Skill(21016), nullptr);
    const EffectEntry& heal = *t.Skill(21013);
    ASSERT_EQ(heal.effects.size(), 2u);
    EXPECT_EQ(heal.effects[0].modifier, HeroModifier::skill_add_hp_rota);
    EXPECT_FLOAT_EQ(heal.effects[0].divide, 100);
    EXPECT_EQ(heal.effects[1].value, 2);
    EXPECT_FLOAT_EQ(heal.effects[1].divide, 1);
    const EffectEntry& cut = *t.Skill(31004);
    EXPECT_EQ(cut.effects[0].reaction, HeroReaction::lower_max_hp);
    EXPECT_FALSE(cut.effects[0].modifier.has_value());
    EXPECT_EQ(cut.effects[1].op, Effect::Op::subtract);
    EXPECT_EQ(t.Skill(30012)->acts_in, "the death-bullet ring");
    EXPECT_TRUE(t.Skill(30012)->effects.empty());
    EXPECT_EQ(t.Talent(40503)->effects[0].op, Effect::Op::set_one_plus);
    EXPECT_EQ(t.Talent(40008)->acts_on_nothing, "not offered");
    EXPECT_EQ(t.Talent(31004), nullptr) << "skills and talents are separate lists";
}

TEST(EffectTableTest, AFaultIsOneLineNamingTheEntryAndTheMember) {
    struct Case {
        const char* text;
        const char* message;
    };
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
        SCOPED_TRACE(c.text);
        const auto table = EffectTable::Read(c.text);
        ASSERT_FALSE(table);
        EXPECT_EQ(table.error().rfind(c.message, 0), 0u) << table.error();
    }
}

TEST(EffectTableTest, EveryModifierNameReadsBackAsItself) {
    for (const HeroModifierInfo& info : AllHeroModifiers()) {
        EXPECT_EQ(HeroModifierFromName(info.name), info.modifier) << info.name;
        EXPECT_EQ(HeroModifierInfoOf(info.modifier).name, info.name);
    }
    EXPECT_FALSE(HeroModifierFromName("skill_bullet_attack_").has_value());
}

}  // namespace
