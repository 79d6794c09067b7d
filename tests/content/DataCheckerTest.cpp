// The data checker on the shipped tables and on copies of them broken in one place each: every
// break must be named by file, row (index and id) and column, and cause nothing else.

#include "data/DataChecker.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so the text holds the file's exact bytes and no line ending is converted
// on the way. A path that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The stream closes when the function returns, so a checker run started
// afterwards reads the complete text.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A copy of the shipped Json and Rules folders under a temporary resource folder.
class BrokenCopy {
public:
    // Each test that breaks something builds its own copy, so an edit never reaches the shipped
    // files or another test. Both folders are copied one level deep, file by file; `copy_file`
    // reports failure by throwing, which ends the test instead of leaving it to run on half a
    // copy.
    BrokenCopy() {
        for (const char* folder : {"Json", "Rules"}) {
            fs::create_directories(dir_.path() / folder);
            for (const auto& entry : fs::directory_iterator(fs::path(GAME_SOURCE_RES) / folder))
                fs::copy_file(entry.path(), dir_.path() / folder / entry.path().filename());
        }
    }

    // Replaces the one place `from` stands in the effect table with `to`.
    void EditEffects(const std::string& from, const std::string& to) {
        // The edit works on raw text, not on parsed JSON, so `from` has to match the shipped file
        // down to its spaces and quotes. That also lets a case rename a member or cut one out,
        // which `Set` cannot do. The ASSERT macros return from this function only: the test is
        // marked as failed, but the caller's next lines still run, on the unedited copy.
        const fs::path file = dir_.path() / "Rules" / "effects.json";
        std::string text = ReadFile(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        // A second hit would make it unclear which entry the case breaks, so `from` must carry
        // enough context to be unique. Searching on from `at + 1`, not from the end of the match,
        // catches overlapping hits too.
        ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from << " stands more than once";
        text.replace(at, from.size(), to);
        WriteFile(file, text);
    }

    std::string res() const { return dir_.str(); }

    // Sets `column` of the row with `id` in table `table` to the JSON value `value`; returns the
    // row's index.
    int Set(const std::string& table, int id, const std::string& column, const std::string& value) {
        // Parses the table, swaps one member of one row and writes the whole table back. The
        // checks in here are EXPECT, since ASSERT cannot be used in a function that returns a
        // value. `value` is JSON text: `"28"` with its quotes stores a string, a bare `28` stores
        // a number.
        const fs::path file = dir_.path() / "Json" / (table + ".json");
        rapidjson::Document doc;
        doc.Parse(ReadFile(file).c_str());
        EXPECT_TRUE(doc.IsArray()) << table;
        // Parsing into the table's own allocator keeps the new value's memory alive as long as the
        // document it is put into.
        rapidjson::Document replacement(&doc.GetAllocator());
        replacement.Parse(value.c_str());
        EXPECT_FALSE(replacement.HasParseError()) << value;
        // Stays -1 when no row has the id; the check after the loop then fails the test.
        int index = -1;
        for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
            // The first row with the id is the one changed. The id is compared before the edit, so
            // a case that changes the `id` column itself still finds its row by the old id.
            if (doc[i]["id"].GetInt() != id) continue;
            index = static_cast<int>(i);
            rapidjson::Value name(column.c_str(), doc.GetAllocator());
            // `AddMember` does not look for an existing member of that name, so without the erase
            // the row would hold the column twice. Erasing a column the row lacks does nothing, so
            // `Set` can also add one. The changed column ends up last in its row, which is
            // harmless because members are looked up by name.
            doc[i].EraseMember(column.c_str());
            doc[i].AddMember(name, rapidjson::Value(replacement, doc.GetAllocator()), doc.GetAllocator());
            break;
        }
        EXPECT_GE(index, 0) << table << " has no row " << id;
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        doc.Accept(writer);
        // The file is written back in compact form, so its layout changes but the order of the
        // rows does not. The returned index is therefore still the row's place when the checker
        // reads the file.
        WriteFile(file, buffer.GetString());
        return index;
    }

    // Deletes the table's file from the copy. A misspelled table name raises no error here, since
    // `fs::remove` just returns false when there is nothing to delete; the test's expected finding
    // would then be absent.
    void Remove(const std::string& table) { fs::remove(dir_.path() / "Json" / (table + ".json")); }

private:
    TempDir dir_;
};

// Turns the findings into the message of a failed check, each on its own indented line, so a wrong
// count also shows what was reported. An empty list gives an empty text.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

// The baseline for the tests that break a copy. They compare the complete list of findings, so a
// single finding on the shipped tables would turn up in their results as well and fail them along
// with this one.
TEST(DataChecker, ShippedTablesAreClean) {
    const auto findings = DataChecker::Check(GAME_SOURCE_RES);
    EXPECT_TRUE(findings.empty()) << Join(findings);
}

// One edit for `BrokenCopy::Set` and the findings it must cause. The first four strings are plain
// pointers to literals, so a case costs nothing to copy except its `expect` list. An empty
// `expect` means that the edit must be accepted without a finding.
struct BreakCase {
    const char* what;
    const char* table;
    int id;
    const char* column;
    const char* value;  // JSON text
    // Each expected finding: "{row}" stands for the broken row's place, "Json/<table>: row N (id I)".
    std::vector<std::string> expect;
};

// GoogleTest finds this overload by argument lookup, so it must stay in the same namespace as
// `BreakCase`. Without it a failing case would be shown as raw bytes instead of its description.
void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.what; }

class DataCheckerBreak : public testing::TestWithParam<BreakCase> {};

TEST_P(DataCheckerBreak, NamesTheBrokenPlaceAndNothingElse) {
    const BreakCase& c = GetParam();
    BrokenCopy copy;
    // The index depends on the order of the shipped rows, so it is taken from `Set` and not
    // written into the cases. Rows can be added to a table without touching the cases that use
    // "{row}".
    const int index = copy.Set(c.table, c.id, c.column, c.value);
    const std::string place =
        std::string("Json/") + c.table + ": row " + std::to_string(index) + " (id " + std::to_string(c.id) + ")";

    const auto findings = DataChecker::Check(copy.res());
    // Has to be an ASSERT: the loop indexes `findings` by the size of `expect` and would read past
    // the end if there were fewer findings. The comparison is by position, so a case with several
    // findings must list them in the checker's order.
    ASSERT_EQ(findings.size(), c.expect.size()) << Join(findings);
    for (size_t i = 0; i < c.expect.size(); ++i) {
        std::string expected = c.expect[i];
        // The 5 is the length of "{row}". Only the first one in a text is replaced. `place`
        // carries the id from before the edit, so cases that change the id spell the place out:
        // 60002 set to 60001 is reported as "row 1 (id 60001)", while `place` would say "(id
        // 60002)". Cases reported on another row or on the whole table do the same.
        if (auto at = expected.find("{row}"); at != std::string::npos) expected.replace(at, 5, place);
        EXPECT_EQ(findings[i], expected);
    }
}

// The cases depend on shipped rows: changing a row named here can change what its edit causes. A
// finding may sit on another column or table than the edit. Giving row 520021 the stage 52001 is
// reported under `time`, because row 520011 already holds that stage's minute 1; moving row 520010
// to minute 7 is reported on the stage's row in Json/copy. Test names use the case's index, as
// `what` has spaces and GoogleTest names may not; a case inserted in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataCheckerBreak,
    testing::Values(
        BreakCase{"equipment skill2 names a missing skill", "equip", 1111, "skill2", R"("11013;99999")",
                  {R"({row}, column "skill2": skill 99999 is not in Json/skills (or is switched off there))"}},
        BreakCase{"equipment skill list with an empty entry", "equip", 2006, "skill", R"("20011;")",
                  {R"({row}, column "skill": entry "" of "20011;" is not an integer id)"}},
        BreakCase{"an integer attribute holding a fraction", "equip", 2001, "att", R"("1.5")",
                  {R"({row}, column "att": expected a whole number, found "1.5")"}},
        BreakCase{"a weapon that cannot fire", "equip", 2021, "bullet", R"("0")",
                  {R"({row}, column "bullet": a weapon needs a rate of fire above 0)"}},
        BreakCase{"a number where start-up wants text", "equip", 2005, "att", "28",
                  {R"({row}, column "att": expected a string, found a number)"}},
        BreakCase{"fragment combining into missing equipment", "equip_com", 42001, "com_id", "9999",
                  {R"({row}, column "com_id": equipment 9999 is not in Json/equip)"}},
        BreakCase{"skill demanding a missing skill", "skills", 30011, "com_demand", R"("30003;77777")",
                  {R"({row}, column "com_demand": skill 77777 is not in Json/skills (or is switched off there))"}},
        BreakCase{"skill component that is switched off", "skills", 11012, "unlock", "1",
                  {}},  // nothing names 11012, so switching it off is clean
        BreakCase{"skill values with an index beyond five", "skills", 33005, "type1", R"("1;800|7;9")",
                  {R"({row}, column "type1": piece "7;9" names value 7, but a skill has values 1 to 5)"}},
        BreakCase{"loot list weight of zero", "setting", 10005, "vale", R"("33001;0|33002;10")",
                  {R"({row}, column "vale": loot entry "33001;0" needs a weight above 0)"}},
        BreakCase{"loot list naming a missing fragment", "setting", 10004, "vale", R"("42001;10|49999;5")",
                  {R"({row}, column "vale": fragment 49999 is not in Json/equip_com)"}},
        BreakCase{"default equipment that does not exist", "setting", 20001, "vale", R"("7777")",
                  {R"({row}, column "vale": equipment 7777 is not in Json/equip)"}},
        BreakCase{"a speed that is not a number", "setting", 10000, "vale", R"("fast")",
                  {R"({row}, column "vale": expected a decimal number, found "fast")"}},
        BreakCase{"boss group naming a missing monster", "copy_time", 520013, "boss", R"("999;1")",
                  {R"({row}, column "boss": monster 999 is not in Json/monster)"}},
        BreakCase{"wave list with an empty entry", "copy_time", 520012, "refresh", R"("101;;103")",
                  {R"({row}, column "refresh": entry "" of "101;;103" is not an integer id)"}},
        BreakCase{"drop naming a missing loot list", "copy_time", 520011, "drop", R"("10099;3")",
                  {R"({row}, column "drop": setting 10099 is not in Json/setting)"}},
        BreakCase{"waves every frame", "copy_time", 520011, "interval", R"("0")",
                  {R"({row}, column "interval": the seconds between waves must be above 0, found "0")"}},
        BreakCase{"a stage that cannot be won", "copy_time", 520014, "drop", R"("")",
                  {R"({row}, column "drop": stage 52001 cannot be won: the boss group in force at minute 4 carries no drop)"}},
        BreakCase{"a stage without its minute-0 row", "copy_time", 520010, "time", "7",
                  {R"(Json/copy: row 0 (id 52001): no row of Json/copy_time for minute 0)"}},
        BreakCase{"a row moved into another stage's minute", "copy_time", 520021, "copy", R"("52001")",
                  {R"({row}, column "time": stage 52001 already has a row for minute 1 (row 1, id 520011))"}},
        BreakCase{"chapter unlocked by a missing stage", "copy", 52011, "unlock", "52099",
                  {R"({row}, column "unlock": stage 52099 is not in Json/copy)"}},
        BreakCase{"shop prize of weight zero", "shop", 70001, "pro", "0",
                  {R"({row}, column "pro": the weight must be above 0, found 0)"}},
        BreakCase{"shop prize naming a missing fragment", "shop", 70004, "drop", R"("49999;1")",
                  {R"({row}, column "drop": fragment 49999 is not in Json/equip_com)"}},
        BreakCase{"talent level with a slot name that does not end in a slot digit", "props", 40001, "lv3_add",
                  R"("value_0x;5")", {R"({row}, column "lv3_add": slot "value_0x" must end in 1, 2 or 3)"}},
        BreakCase{"achievement condition of two numbers", "achievement", 60001, "type2", R"("1;0")",
                  {R"({row}, column "type2": "1;0" is not three whole numbers separated by ";")"}},
        BreakCase{"achievement for a stage that does not exist", "achievement", 60011, "type2", R"("2;52099;1")",
                  {R"({row}, column "type2": stage 52099 is not in Json/copy)"}},
        BreakCase{"achievement for a weapon no run reports", "achievement", 60022, "type2", R"("3;2012;52011")",
                  {R"({row}, column "type2": weapon 2012 is never reported (runs report 2001, 2011 or 2021))"}},
        BreakCase{"achievement for an exclusive item that is not exclusive", "achievement", 60031, "type2",
                  R"("4;2001;52001")", {R"({row}, column "type2": equipment 2001 is not a part-7 item of Json/equip)"}},
        BreakCase{"a chapter out of order", "copy", 52035, "copy_num", "6",
                  {R"({row}, column "copy_num": chapter 6 follows chapter 4 (chapters are numbered 1, 2, 3 ... and their rows follow each other))"}},
        BreakCase{"monster hit points that are not a number", "monster", 101, "hp", R"("ten")",
                  {R"({row}, column "hp": expected a decimal number, found "ten")"}},
        BreakCase{"a repeated id", "achievement", 60002, "id", "60001",
                  {R"(Json/achievement: row 1 (id 60001), column "id": the id is already used by row 0 (only one of them is ever found))"}},
        BreakCase{"a row without an id", "achievement", 60002, "id", "0",
                  {R"(Json/achievement: row 1 (id 0), column "id": the row has no id (0 or none): the game leaves it out)"}},
        BreakCase{"a row with a negative id", "achievement", 60003, "id", "-1",
                  {R"(Json/achievement: row 2 (id -1), column "id": id -1 is below 1: no other row can name it)"}},
        BreakCase{"a new player's first item is no weapon", "setting", 20001, "vale", R"("3011")",
                  {R"({row}, column "vale": neither 20001 nor 20002 names a weapon (part 1): a new player would start without one)"}},
        BreakCase{"a new player's second item on the first one's part", "setting", 20002, "vale", R"("2002")",
                  {R"({row}, column "vale": equipment 2002 is worn on part 1 like 20001's, so a new player never gets it)"}},
        BreakCase{"a weapon that fires next to never", "equip", 2011, "bullet", R"("1e-30")",
                  {R"({row}, column "bullet": a rate of fire of 1e-30 is less than one shot a minute)"}},
        BreakCase{"no hero 1001", "hero", 1001, "id", "1002",
                  {R"(Json/hero: no row with id 1001 (every run creates hero 1001))"}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return "case" + std::to_string(info.index); });

// Two unrelated breaks in one copy: losing one table must not stop the checks between the tables
// that remain. The missing table is expected first, ahead of the finding about the equipment row.
TEST(DataChecker, NamesAMissingTableAndStillChecksTheOthers) {
    BrokenCopy copy;
    copy.Remove("shop");
    copy.Set("equip", 1111, "skill2", R"("99999")");
    const auto findings = DataChecker::Check(copy.res());
    ASSERT_EQ(findings.size(), 2u) << Join(findings);
    // `rfind` with position 0 can match only at the start, so this is a "begins with" test. The
    // rest of the message is left open.
    EXPECT_EQ(findings[0].rfind("Json/shop: missing", 0), 0u) << findings[0];
    EXPECT_NE(findings[1].find("column \"skill2\": skill 99999"), std::string::npos) << findings[1];
}

TEST(DataChecker, AnUnreadableTableSkipsTheChecksThatPointIntoIt) {
    // With the skills table unreadable, its one error stands for every equipment skill that points
    // into it: they cannot be judged, so they are not reported.
    BrokenCopy copy;
    // The text is still valid JSON; only the type of one column in one row is wrong, and that is
    // enough to make the table count as unreadable. The single finding also shows that the skill
    // entries of Rules/effects are left unjudged, not reported as naming missing skills.
    copy.Set("skills", 11011, "type", R"("3")");
    const auto findings = DataChecker::Check(copy.res());
    ASSERT_EQ(findings.size(), 1u) << Join(findings);
    EXPECT_EQ(findings[0], R"(Json/skills: row 0 (id 11011), column "type": expected an integer, found a string)");
}

TEST(DataChecker, AFolderWithoutTablesNamesEveryTable) {
    TempDir empty;
    const auto findings = DataChecker::Check(empty.str());
    // Fourteen findings, from achievement to shop, come before the one for the effect table, which
    // is last. A new table changes this count and may move the positions checked below. The ASSERT
    // also keeps those indexes within the list.
    ASSERT_EQ(findings.size(), 15u) << Join(findings);
    EXPECT_EQ(findings[0].rfind("Json/achievement: missing", 0), 0u);
    EXPECT_EQ(findings[13].rfind("Json/shop: missing", 0), 0u);
    EXPECT_EQ(findings[14].rfind("Rules/effects: missing", 0), 0u);
}

// The effect table held against the skill and talent tables: each break is named once, and the
// talent hidden on purpose (40008, marked as acting on nothing) is never reported.
struct EffectBreak {
    // Describes the case when a test fails, through `PrintTo`. It takes no part in the test's
    // name.
    const char* what;
    // Must stand exactly once in the shipped effect table, or `EditEffects` fails the case.
    // Rewording or reformatting that file can therefore break a case even if its meaning is
    // unchanged.
    const char* from;  // text of the shipped effect table ...
    const char* to;    // ... and what it becomes
    std::vector<std::string> expect;
};

// Needed beside the overload for `BreakCase`, because GoogleTest picks the printer by the
// parameter's type.
void PrintTo(const EffectBreak& c, std::ostream* out) { *out << c.what; }

class DataCheckerEffects : public testing::TestWithParam<EffectBreak> {};

TEST_P(DataCheckerEffects, NamesTheIdOrEffectThatActsOnNothing) {
    const EffectBreak& c = GetParam();
    BrokenCopy copy;
    copy.EditEffects(c.from, c.to);
    const auto findings = DataChecker::Check(copy.res());
    // Compares the whole lists, so the number, the order and the full text of the findings must
    // match. No placeholder is filled in here: the expected texts name rows and entries by fixed
    // index, and reordering the shipped tables means updating them.
    EXPECT_EQ(findings, c.expect) << Join(findings);
}

// Entry, effect and row numbers count from 0. An id changed in an entry is found from both sides:
// with 40010 turned into 49010, the talent's row in Json/props has lost its entry, and entry 9
// names a talent that does not exist, hence two findings. Shortening the range 20011 to 20015 by
// one leaves only skill 20015 uncovered, hence one. The index serves as the test name, as in the
// suite above.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataCheckerEffects,
    testing::Values(
        EffectBreak{"a talent without an entry", R"({"id": 40010,)", R"({"id": 49010,)",
                    {"Json/props: row 9 (id 40010): acts on nothing: Rules/effects has no entry for it",
                     "Rules/effects: talents entry 9 (id 49010): no such talent in Json/props"}},
        EffectBreak{"a skill range that misses one skill", R"("from": 20011, "to": 20015)",
                    R"("from": 20011, "to": 20014)",
                    {"Json/skills: row 15 (id 20015): acts on nothing: Rules/effects has no entry for it"}},
        EffectBreak{"an entry moved to a skill the table lacks", R"({"id": 11012, "acts_in")",
                    R"({"id": 11019, "acts_in")",
                    {"Json/skills: row 1 (id 11012): acts on nothing: Rules/effects has no entry for it",
                     "Rules/effects: skills entry 1 (id 11019): no such skill in Json/skills"}},
        EffectBreak{"a value written where nothing reads it", R"("talent_summon_att", "op": "set", "unread")",
                    R"("talent_summon_att", "op": "set", "note")",
                    {R"(Rules/effects: talents entry 2 (id 40003), effect 1: unknown member "note")"}},
        EffectBreak{"an effect on a modifier no rule reads", R"({"value": 1, "modifier": "talent_bullet_att")",
                    R"({"value": 1, "modifier": "talent_dua_summon_imprint")",
                    {"Rules/effects: talents entry 2 (id 40003), effect 0: nothing in the game reads "
                     "talent_dua_summon_imprint"}},
        EffectBreak{"an unread mark on a modifier that is read", R"("talent_visual_scope", "op")",
                    R"("talent_bullet_att", "op")",
                    {"Rules/effects: talents entry 14 (id 40503), effect 0: says nothing reads talent_bullet_att, "
                     "but the game does"}},
        EffectBreak{"a rule that no entry feeds", R"(, "reads": [{"value": 1, "rule": "exp_bonus", "divide": 10000}])", "",
                    {R"(Rules/effects: no skill entry reads a value for the rule "exp_bonus": it acts on nothing)"}},
        EffectBreak{"a name that is no rule", R"("rule": "exp_bonus")", R"("rule": "exp_bonuses")",
                    {R"(Rules/effects: skills entry 3 (id 11014), read 0, member "rule": "exp_bonuses" is no rule of the game)"}},
        EffectBreak{"a rule fed by two skills", R"(it brings 11013")",
                    R"(it brings 11013", "reads": [{"value": 1, "rule": "exp_bonus", "divide": 100}])",
                    {R"(Rules/effects: skills entry 4 (id 11015): the rule "exp_bonus" already reads skill 11014)"}},
        EffectBreak{"a name that is no modifier", R"("modifier": "skill_move_speed")",
                    R"("modifier": "skill_moving_speed")",
                    {R"(Rules/effects: skills entry 35 (id 33003), effect 0, member "modifier": "skill_moving_speed" is no modifier of the hero)"}}),
    [](const testing::TestParamInfo<EffectBreak>& info) { return "case" + std::to_string(info.index); });

TEST(DataChecker, AnEntryForNoTalentIsNamed) {
    BrokenCopy copy;
    // Splits one entry into two. The inserted text closes the entry for 40008 with a reason of "x"
    // and opens one for 40999, which takes over the rest of the original entry. The file stays
    // valid JSON, and 40008 is still marked as acting on nothing, so it adds no finding.
    copy.EditEffects(R"({"id": 40008, "acts_on_nothing")", R"({"id": 40008, "acts_on_nothing": "x"},
    {"id": 40999, "acts_on_nothing")");
    const auto findings = DataChecker::Check(copy.res());
    ASSERT_EQ(findings.size(), 1u) << Join(findings);
    // The new entry comes directly after the one for 40008, which is entry 7 when counted from 0.
    EXPECT_EQ(findings[0], "Rules/effects: talents entry 8 (id 40999): no such talent in Json/props");
}

}  // namespace
