// The shipped tables read through the same reader as start-up, and hold what the game's design
// needs of them: the hero and its level curve, a new player's outfit, the weapon families, every
// skill the rules act on, four chapters that unlock one another, monsters and bosses, talents,
// achievements of every kind, shop wheels, names and the blocked-word list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/AchievementData.h"
#include "data/CopyTimeData.h"
#include "data/EquitData.h"
#include "data/HeroData.h"
#include "data/HeroLvData.h"
#include "data/LevelData.h"
#include "data/MonsterData.h"
#include "data/SettingData.h"
#include "data/ShopData.h"
#include "data/SkillData.h"
#include "data/TableReader.h"
#include "data/NumberText.h"
#include "data/TalentData.h"

namespace fs = std::filesystem;

namespace {

// `path` is relative to the shipped resource folder. A missing file reads as an empty string, so
// callers see it as a failed read or an empty text.
std::string ReadRes(const std::string& path) {
    std::ifstream in(fs::path(GAME_SOURCE_RES) / path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The caller must pair `Row` with the right table: the cast from the reader's common row type is
// not checked at run time, and a wrong pair compiles. A table that cannot be read fails the test
// but returns an empty list, so a loop over it simply does nothing. Rows keep the file's order.
template <class Row>
std::vector<std::shared_ptr<Row>> Table(JsonNames table) {
    auto rows = ReadTable(table, ReadRes("Json/" + std::string(JsonNamesToString(table)) + ".json"));
    EXPECT_TRUE(rows.ok()) << rows.error();
    std::vector<std::shared_ptr<Row>> typed;
    if (rows.ok())
        for (auto& row : rows.value()) typed.push_back(std::static_pointer_cast<Row>(row));
    return typed;
}

// Sorted by id, not in file order; tests that care about the order use `Table`. When an id is
// repeated, `try_emplace` keeps the first row and drops the later ones.
template <class Row>
std::map<int, std::shared_ptr<Row>> ById(JsonNames table) {
    std::map<int, std::shared_ptr<Row>> by_id;
    for (auto& row : Table<Row>(table)) by_id.try_emplace(row->id, row);
    return by_id;
}

TEST(ShippedContent, EveryTableReadsThroughTheTableReader) {
    for (JsonNames table : kAllJsonNames) {
        const std::string file = "Json/" + std::string(JsonNamesToString(table)) + ".json";
        ASSERT_TRUE(fs::exists(fs::path(GAME_SOURCE_RES) / file)) << file;
        auto rows = ReadTable(table, ReadRes(file));
        ASSERT_TRUE(rows.ok()) << rows.error();
        // `copy_event` is the one table allowed to have no rows; it must still exist and be
        // readable.
        if (table != JsonNames::copy_event) {
            EXPECT_FALSE(rows.value().empty()) << file;
        }
    }
}

TEST(ShippedContent, HeroAndARisingLevelCurve) {
    EXPECT_EQ(ById<HeroData>(JsonNames::hero).count(1001), 1u);
    std::map<int, int> need;
    for (auto& row : Table<HeroLvData>(JsonNames::hero_lv)) need[row->lv] = row->lv_xp;
    // Checked before the comparison because `need[lv]` would insert a missing level with a need of
    // 0, and the next loop would then report a misleading drop in the curve.
    for (int lv = 1; lv <= 40; ++lv) ASSERT_EQ(need.count(lv), 1u) << "level " << lv;
    for (int lv = 2; lv <= 40; ++lv) EXPECT_GT(need[lv], need[lv - 1]) << "level " << lv;
}

TEST(ShippedContent, ANewPlayersOutfitIsAPistolAndFiveHearts) {
    auto settings = ById<SettingData>(JsonNames::setting);
    auto equip = ById<EquitData>(JsonNames::equip);
    // Default items are stored as text in `vale`. `at` throws when the setting row is missing,
    // which GoogleTest reports as a failure of this test.
    const int first = *NumberText::ToInt(settings.at(20001)->vale);
    const int second = *NumberText::ToInt(settings.at(20002)->vale);
    ASSERT_TRUE(equip.count(first) && equip.count(second));
    EXPECT_TRUE(first >= 2001 && first <= 2006) << "the first default item is a pistol";
    // Two items for the same part cannot be worn together, so the player would never get the
    // second one.
    EXPECT_NE(equip.at(first)->part, equip.at(second)->part);
    EXPECT_EQ(*NumberText::ToInt(equip.at(first)->hp) + *NumberText::ToInt(equip.at(second)->hp), 5);
    // Walking must be faster than walking while shooting, and gems are picked up from a few units.
    EXPECT_GT(*NumberText::ToFloat(settings.at(10000)->vale), *NumberText::ToFloat(settings.at(20003)->vale));
    const float pickup = *NumberText::ToFloat(settings.at(10012)->vale);
    EXPECT_TRUE(pickup >= 1 && pickup <= 6) << pickup;
}

TEST(ShippedContent, WeaponFamiliesExclusivesAndSets) {
    auto equip = ById<EquitData>(JsonNames::equip);
    // Builds 19 ids: 8001 and three families of six. For q = 1 the loop adds 2001, 2011 and 2021,
    // and for q = 6 it adds 2006, 2016 and 2026.
    std::vector<int> weapons = {8001};
    for (int q = 1; q <= 6; ++q) weapons.insert(weapons.end(), {2000 + q, 2010 + q, 2020 + q});
    for (int id : weapons) {
        ASSERT_EQ(equip.count(id), 1u) << id;
        EXPECT_EQ(equip.at(id)->part, 1) << id;
        EXPECT_GT(*NumberText::ToFloat(equip.at(id)->bullet), 0) << id;
    }
    for (int id : {1101, 1111, 1121}) {
        ASSERT_EQ(equip.count(id), 1u) << id;
        EXPECT_EQ(equip.at(id)->part, 7) << id;
    }
    // Collects the part and quality pairs present in the table. The loop further down then wants
    // all 42 combinations of parts 2 to 7 with qualities 1 to 7; part 1 is covered by the weapon
    // ids above.
    std::set<std::pair<int, int>> part_quality;
    std::set<int> set_parts;
    bool lists_11013 = false;
    for (auto& [id, row] : equip) {
        part_quality.insert({row->part, row->quality});
        // A set keeps each part once, so several set pieces for one part count as one towards the
        // six.
        if (row->type == 3) set_parts.insert(row->part);
        // Whole entries are compared after the split. A plain text search would also accept 11013
        // inside a longer number.
        for (auto part : NumberText::Split(row->skill2, ";")) lists_11013 |= part == "11013";
    }
    for (int part = 2; part <= 7; ++part)
        for (int quality = 1; quality <= 7; ++quality)
            EXPECT_TRUE(part_quality.count({part, quality})) << "part " << part << " quality " << quality;
    EXPECT_GE(set_parts.size(), 6u) << "six set pieces on six parts reach the six-piece bonus";
    EXPECT_TRUE(lists_11013);
}

TEST(ShippedContent, EverySkillTheRulesActOnExists) {
    auto skills = ById<SkillData>(JsonNames::skills);
    std::vector<int> ids = {11011, 11012, 11013, 11014, 11015, 11111, 11112, 11113, 11121,
                            11123, 11124, 28011, 28012, 28013, 28016, 31004, 32001};
    // Both ends are included, so `range(20011, 20015)` adds five ids, and each base in the list
    // below adds six, such as 21011 to 21016.
    auto range = [&](int from, int to) {
        for (int id = from; id <= to; ++id) ids.push_back(id);
    };
    range(20011, 20015);
    for (int base : {21011, 22011, 23011, 24011, 25011}) range(base, base + 5);
    range(30001, 30004);
    range(30011, 30014);
    range(30021, 30024);
    range(33001, 33005);
    int pool = 0, fallback = 0;
    for (int id : ids) {
        ASSERT_EQ(skills.count(id), 1u) << id;
        // An `unlock` of 1 switches a skill off, so a skill that is present can still be out of
        // play.
        EXPECT_NE(skills.at(id)->unlock, 1) << id << " is switched off";
    }
    for (auto& [id, row] : skills) {
        // The comparison counts as 1 or 0. Skills of type 3 make up the pool, and more than four
        // of them are needed. The fallback count takes only skills of type 6 that demand no other
        // skill.
        pool += row->type == 3;
        fallback += row->type == 6 && row->com_demand.empty();
    }
    EXPECT_GT(pool, 4) << "a level-up offers four";
    EXPECT_GT(fallback, 0);
}

TEST(ShippedContent, ChaptersOfFiveStagesUnlockedByTheFourthStageBefore) {
    // Chapter number, then stage number within the chapter. Two rows with the same pair overwrite
    // each other, which shows up below as a chapter with fewer than five stages.
    std::map<int, std::map<int, std::shared_ptr<LevelData>>> chapters;
    std::vector<std::shared_ptr<LevelData>> rows = Table<LevelData>(JsonNames::copy);
    ASSERT_FALSE(rows.empty());
    // Depends on file order, which is why the rows come from `Table` and not from `ById`.
    EXPECT_EQ(rows.front()->id, 52001);
    for (auto& row : rows) chapters[row->copy_num][row->mix_copy] = row;
    ASSERT_GE(chapters.size(), 4u);
    // Carried across chapters, so hit points must rise through the whole game: stage 1 of chapter
    // 2 has to beat stage 5 of chapter 1. Starting at -1 lets the very first stage have 0.
    int previous_hp = -1;
    for (auto& [chapter, stages] : chapters) {
        ASSERT_EQ(stages.size(), 5u) << "chapter " << chapter;
        if (chapter > 1) {
            // Stage 1 of chapter 2 must name the id of chapter 1's stage 4. A gap in the chapter
            // numbers makes `at` throw and fails the test.
            EXPECT_EQ(stages.at(1)->unlock, chapters.at(chapter - 1).at(4)->id) << "chapter " << chapter;
        }
        for (auto& [stage, row] : stages) {
            EXPECT_GT(row->hp, previous_hp) << row->id;
            previous_hp = row->hp;
        }
    }
}

TEST(ShippedContent, BossesAreBiggerAndTougherThanOrdinaryMonsters) {
    std::vector<std::shared_ptr<MonsterData>> ordinary, bosses;
    // Type 3 marks a boss; rows of other types go to the ordinary list. Each boss is then compared
    // with each ordinary monster, so the weakest boss must still beat the strongest of them.
    for (auto& row : Table<MonsterData>(JsonNames::monster)) (row->type == 3 ? bosses : ordinary).push_back(row);
    ASSERT_GE(ordinary.size(), 8u);
    ASSERT_GE(bosses.size(), 4u);
    for (auto& boss : bosses)
        for (auto& monster : ordinary) {
            EXPECT_GT(*NumberText::ToFloat(boss->model), *NumberText::ToFloat(monster->model)) << boss->id;
            EXPECT_GT(*NumberText::ToFloat(boss->hp), *NumberText::ToFloat(monster->hp)) << boss->id;
        }
}

TEST(ShippedContent, LaterStagesSendMoreMonstersThanTheRosterHolds) {
    // Ordinary monsters per minute at minute 3, the busiest minute, by stage.
    std::map<std::string, double> per_minute;
    for (auto& row : Table<CopyTimeData>(JsonNames::copy_time)) {
        if (row->time != 3) continue;
        const double ids = static_cast<double>(NumberText::Split(row->refresh, ";").size());
        // Two ids with number 5, multiple 0 and interval 10 give 2 * 5 * 1 * 60 / 10 = 60 monsters
        // a minute: a multiple below 1 counts as 1. `ids` is a double, so nothing is rounded down.
        // An empty `refresh` still counts as one id, because splitting an empty text gives one
        // empty entry. The stage is kept as text, hence the string keys below.
        per_minute[row->copy] =
            ids * row->number * std::max(row->multiple, 1) * 60 / *NumberText::ToFloat(row->interval);
    }
    ASSERT_FALSE(per_minute.empty());
    EXPECT_LT(per_minute.at("52001"), 301) << "the first stage's crowd never outruns the cap";
    EXPECT_GT(per_minute.at("52035"), 301) << "the last stage outruns the 301-monster cap";
}

TEST(ShippedContent, TalentsOnBothSidesWithFiveLevels) {
    auto talents = ById<TalentData>(JsonNames::props);
    std::vector<int> ids;
    for (int id = 40001; id <= 40012; ++id) ids.push_back(id);
    for (int id = 40501; id <= 40506; ++id) ids.push_back(id);
    std::set<std::pair<int, int>> first_tiers;
    for (int id : ids) {
        ASSERT_EQ(talents.count(id), 1u) << id;
        const TalentData& row = *talents.at(id);
        // Ids 40001 to 40012 belong to side 1, and 40501 to 40506 to side 2.
        EXPECT_EQ(row.type, id < 40500 ? 1 : 2) << id;
        for (const std::string* level : {&row.lv1_add, &row.lv2_add, &row.lv3_add, &row.lv4_add, &row.lv5_add})
            EXPECT_FALSE(level->empty()) << id;
        // The second number is the same for all, so the size of the set is the number of sides
        // that have a first-tier talent.
        if (row.type_lv == 1) first_tiers.insert({row.type, 1});
    }
    EXPECT_EQ(first_tiers.size(), 2u) << "both sides open with a first tier";
}

TEST(ShippedContent, AchievementsOfEveryKindAndTwoShopWheels) {
    std::set<int> kinds;
    // The first number of `type2` is the kind: "3;2012;52011" is kind 3. Comparing whole sets also
    // fails on a kind outside 1 to 6, not just on a missing one.
    for (auto& row : Table<AchievementData>(JsonNames::achievement))
        kinds.insert(*NumberText::ToInt(NumberText::Split(row->type2, ";").front()));
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6}));
    std::set<int> wheels;
    for (auto& row : Table<ShopData>(JsonNames::shop)) wheels.insert(row->type);
    EXPECT_GE(wheels.size(), 2u);
}

TEST(ShippedContent, TwentyNamesForEveryPartAndABlockedWordList) {
    EXPECT_GE(ReadTable(JsonNames::random_name, ReadRes("Json/random_name.json")).value().size(), 21u);
    const std::string words = ReadRes("Text/pingbi.txt");
    ASSERT_FALSE(words.empty());
    size_t count = 0;
    // Words are separated by line breaks and by "|". Splitting keeps empty entries, so a line
    // break at the end of the file yields an empty word, which must not be counted.
    for (auto line : NumberText::Split(words, "\n"))
        for (auto word : NumberText::Split(line, "|")) count += !word.empty();
    EXPECT_GE(count, 10u);
}

}  // namespace
