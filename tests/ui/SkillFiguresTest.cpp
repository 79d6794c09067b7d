// What a skill card says in numbers: the table's labels with one pick's amounts in the units the hero
// applies them in (ten-thousandths and hundredths as percentages, the hundred-thousandths of a few
// bullet speeds and sizes, plain counts), lowered values with a minus, zero amounts left out.

#include <gtest/gtest.h>

#include "data/SkillData.h"
#include "ui/SkillFigures.h"

namespace {
SkillData Row(int id, const std::string& type1, const std::string& type2) {
    SkillData sd;
    sd.id = id;
    sd.type1 = type1;
    sd.type2 = type2;
    return sd;
}

struct Case {
    int id;
    const char* type1;
    const char* type2;
    const char* text;
};
}  // namespace

TEST(SkillFiguresTest, RowsReadAsTheValuesTheHeroApplies) {
    const Case cases[] = {
        {22011, "1;2", "攻击力+N", "攻击力 +2"},
        {20011, "1;500", "暴击几率+N%", "暴击几率 +5%"},
        {11014, "1;2000", "经验提升+N%", "经验 +20%"},
        {23011, "1;0.2", "击退+N", "击退 +0.2"},
        // hundred-thousandths: 10000 is a tenth faster, 20000 a fifth bigger
        {30002, "1;10000|2;1|3;20000", "弹速提升+N%；穿透+N；体积提升+N%", "弹速 +10%，穿透 +1，体积 +20%"},
        {30003, "1;1000|2;2000|3;10000", "弹速提升+N%；攻击提升+N%；体积提升+N%", "弹速 +10%，攻击 +20%，体积 +10%"},
        {31004, "1;1|2;5|3;20000", "生命上限降低+N；攻击力+N；体积提升+N%", "生命上限 -1，攻击力 +5，体积 +20%"},
        {30023, "1;1|2;1000|3;2000", "每次射击+N发；射速提升+N%；攻击降低+N%", "每次射击 +1发，射速 +10%，攻击 -20%"},
        {11013, "1;2000|2;5000", "换弹时间增加+N%；射速提升+N%", "换弹时间 +20%，射速 +50%"},
        {33004, "1;500", "换弹加快+N%", "换弹速度 +5%"},
        // a piece whose amount is 0 says nothing; the pieces follow the value indices, not type1's order
        {21012, "1;100|2;0", "回复几率+N%；回复生命+N", "回复几率 +1%"},
        {30001, "3;1|1;1000|2;2000", "弹速提升+N%；扩散降低+N%；子弹数量+N", "弹速 +10%，扩散 -20%，子弹数量 +1"},
        // one index given twice adds up; an index beyond 5 is no value
        {22015, "1;2|1;2|7;9", "攻击力+N", "攻击力 +4"},
        {24011, "1;800|2;1", "火球几率+N%；火球数量+N", "火球几率 +8%，火球数量 +1"},
        {11015, "", "选择三次后获得飞升之力", "选择三次后获得飞升之力"},
        {11016, "1;5", "", ""},
        {30024, "1;3000", "不耗弹几率+N%；子弹数量+N", "不耗弹几率 +30%"},
        {12001, "1;12.5", "伤害+N%", "伤害 +0.13%"},
    };
    for (const Case& c : cases) EXPECT_EQ(SkillFigures::Text(Row(c.id, c.type1, c.type2)), c.text) << c.id << " " << c.type2;
}

TEST(SkillFiguresTest, NumbersDropTheirTrailingZeros) {
    EXPECT_EQ(SkillFigures::Number(5), "5");
    EXPECT_EQ(SkillFigures::Number(0.2f), "0.2");
    EXPECT_EQ(SkillFigures::Number(12.5), "12.5");
    EXPECT_EQ(SkillFigures::Number(1.0 / 3), "0.33");
    EXPECT_EQ(SkillFigures::Number(-0.001), "0");
}

TEST(SkillFiguresTest, ALineWithoutATierOrManagerIsLevelOne) {
    SkillData sd = Row(20012, "1;500", "暴击几率+N%");
    sd.name = "暴击Ⅱ";
    sd.com_demand = "20011";
    EXPECT_EQ(SkillFigures::Level(sd, nullptr), 1);
    EXPECT_EQ(SkillFigures::LevelText(sd, nullptr), "Lv.1");
}
