// The hero's attribute record: sums of the dressed items' columns, integer columns refusing
// decimals, and a failed rebuild leaving the record as it was.

#include <gtest/gtest.h>

#include "run/Hero.h"

namespace {
// These tests check how a hero's attribute record is rebuilt from dressed equipment, whose columns
// arrive as text. Item builds a row, the test adds rows to an ordered map, and Hero::SumEquipment
// parses and adds them up. A rebuild either replaces the record as a whole or reports the
// offending item and column and changes nothing.
EquitData Item(int id, std::string att, std::string hp, std::string bullet = "0", std::string critical_num = "0") {
    EquitData e;
    e.id = id;
    e.att = std::move(att);
    e.hp = std::move(hp);
    e.bullet = std::move(bullet);
    e.critical_num = std::move(critical_num);
    // An empty att is refused as not an integer (the last case below), so columns a test leaves
    // alone hold "0".
    for (std::string* column : {&e.def, &e.scope, &e.bullet2, &e.number, &e.capacity, &e.cooling, &e.penetrate,
                                &e.repel, &e.pond, &e.effect, &e.critical, &e.sustain})
        *column = "0";
    return e;
}
}  // namespace

TEST(HeroRecord, SumsEveryDressedItem) {
    OrderedMap<int, EquitData> dressed;
    dressed.Add(2001, Item(2001, "10", "100", "2.5", "2"));
    dressed.Add(3001, Item(3001, "5", "50", "0.25", "1"));
    Hero hero;
    ASSERT_TRUE(hero.SumEquipment(dressed));
    EXPECT_EQ(hero.att, 15);
    EXPECT_FLOAT_EQ(hero.hp, 150);
    EXPECT_FLOAT_EQ(hero.bullet, 2.75f);
    EXPECT_FLOAT_EQ(hero.critical_num, 3);
    EXPECT_FLOAT_EQ(hero.att_interval, 0);
}

// The stale att of 9 must vanish: a rebuild starts from zero instead of adding to the old record.
TEST(HeroRecord, NothingDressedIsAnEmptyRecord) {
    Hero hero;
    hero.att = 9;
    ASSERT_TRUE(hero.SumEquipment({}));
    EXPECT_EQ(hero, Hero());
}

TEST(HeroRecord, AColumnOfTheWrongKindFailsTheRebuildAndKeepsTheRecord) {
    struct Case {
        const char* att;
        const char* bullet;
        const char* critical_num;
        const char* named;
    };
    const Case cases[] = {
        {"1.5", "1", "2", "column att: \"1.5\" is not an integer"},
        {"1", "fast", "2", "column bullet: \"fast\" is not a number"},
        {"1", "1", "2.5", "column critical_num: \"2.5\" is not an integer"},
        {"", "1", "2", "column att: \"\" is not an integer"},
    };
    for (const Case& c : cases) {
        OrderedMap<int, EquitData> dressed;
        // A good row comes first, so a sum has begun when the second row fails; att staying 7, not
        // 10, shows no partial total leaks out.
        dressed.Add(2001, Item(2001, "10", "4"));
        dressed.Add(3005, Item(3005, c.att, "1", c.bullet, c.critical_num));
        Hero hero;
        hero.att = 7;
        std::string error;
        EXPECT_FALSE(hero.SumEquipment(dressed, &error)) << c.named;
        EXPECT_EQ(error, std::string("equipment 3005 ") + c.named);
        EXPECT_EQ(hero.att, 7) << "a failed rebuild leaves the record as it was";
    }
}
