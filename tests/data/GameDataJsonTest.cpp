// The save file's exact bytes: keys in record order, maps keyed by decimal text, dressed items as
// whole equipment rows, Chinese names as upper-case escapes; and old files missing newer fields.

#include <gtest/gtest.h>

#include "data/GameDataJson.h"

// Puts one entry in each list so that every section of the file shows up in the expected text.
// Reordering, renaming or adding a field changes the bytes and fails here.
TEST(GameDataJsonTest, WritesTheRecordByteForByte) {
    GameData d;
    d.SetDefault();
    d.player_name = "小明";
    d.coin_num = 20;
    d.equit_local_data_list.Add(1002, EquitLocalData{1002});
    // Only some columns are set; the others must still be written, as 0 or an empty string,
    // because a dressed item is saved as a full row.
    EquitData pistol;
    pistol.id = 2001;
    pistol.name = "手枪";
    pistol.icon = "q1";
    pistol.part = 1;
    pistol.att = "10";
    d.equited_data_list.Add(2001, pistol);
    d.equit_com_local_data_list.Add(6001, EquitComLocalData{6001, 3});
    // Filled by position: id, level 2, type 1, type_lv 1, is_lock false, is_equit true. Swapping
    // two members of the same type would still compile, and only the text below would show it.
    d.talent_local_data_list.Add(40001, TalentLocalData{40001, 2, 1, 1, false, true});
    d.achievement_local_data_list.Add(1, AchievementLocalData{1, 5, true, false});
    d.skill_local_data_list.Add(11015, SkillLocalData{11015, true, 2});
    // By position again: copy_num 1, unlock 1, survival_time 95, level 2.
    d.level_local_data_list.Add(1, LevelLocalData{1, 1, 95, 2});
    EXPECT_EQ(WriteGameData(d),
              R"({"player_name":"\u5C0F\u660E","last_time":null,"coin_num":20,"lottery_count":1,"copy_num":0,)"
              R"("add_feisheng_skill_count":0,"level":0,"is_sound":true,"is_music":true,"is_shake":true,)"
              R"("equit_local_data_list":{"1002":{"id":1002}},)"
              R"("equited_data_list":{"2001":{"icon":"q1","type":0,"part":1,"quality":0,"price":0,"att":"10","hp":"",)"
              R"("def":"","scope":"","bullet":"","bullet2":"","number":"","capacity":"","cooling":"","penetrate":"",)"
              R"("interval":"","repel":"","pond":"","effect":"","critical":"","sustain":"","critical_num":"","stop":0,)"
              R"("max_lv":0,"unlock":"","skill":"","skill2":"","id":2001,"name":"\u624B\u67AA","src":""}},)"
              R"("equit_com_local_data_list":{"6001":{"id":6001,"num":3}},)"
              R"("talent_local_data_list":{"40001":{"id":40001,"level":2,"type":1,"type_lv":1,"is_lock":false,"is_equit":true}},)"
              R"("achievement_local_data_list":{"1":{"id":1,"num":5,"is_complete":true,"is_get":false}},)"
              R"("skill_local_data_list":{"11015":{"id":11015,"is_enable_reset":true,"count":2}},)"
              R"("level_local_data_list":{"1":{"copy_num":1,"unlock":1,"survival_time":95,"level":2}}})");
    // Reading the text back must give an equal record, so writer and reader have to change
    // together.
    auto back = ReadGameData(WriteGameData(d));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), d);
}

TEST(GameDataJsonTest, AnOlderFileReadsMissingFieldsAsFreshNotDefault) {
    // retired_field is a key the record does not have; it is skipped, not refused.
    auto back = ReadGameData(R"({"coin_num":9,"talent_local_data_list":{"40001":{"id":40001}},"retired_field":[1]})");
    ASSERT_TRUE(back) << back.error();
    const GameData& d = back.value();
    EXPECT_EQ(d.coin_num, 9);
    // SetDefault would give lottery_count 1 and music on. Missing fields come back as 0, false or
    // unset instead, and the same holds inside a list entry, as the talent's level shows.
    EXPECT_EQ(d.lottery_count, 0);
    EXPECT_FALSE(d.is_music);
    EXPECT_FALSE(d.player_name.has_value());
    EXPECT_TRUE(d.equit_local_data_list.Empty());
    EXPECT_EQ(d.talent_local_data_list.Find(40001)->level, 0);
}

TEST(GameDataJsonTest, UnreadableSavesSayWhereTheyBreak) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The message gives the path to the bad value: the list, the map key in brackets, then the
    // field. A bad map key is reported against the list itself.
    const Case cases[] = {
        {R"({"coin_num":"9"})", "GameData.json: coin_num: expected an integer, found a string"},
        {R"({"talent_local_data_list":{"40001":{"level":1.5}}})",
         R"(GameData.json: talent_local_data_list["40001"].level: expected an integer, found a decimal number)"},
        {R"({"level_local_data_list":{"one":{}}})",
         R"(GameData.json: level_local_data_list: map key "one" is not a 32-bit integer)"},
    };
    for (const Case& c : cases) {
        auto back = ReadGameData(c.text);
        ASSERT_FALSE(back) << c.text;
        EXPECT_EQ(back.error(), c.message);
    }
    // Text cut off in the middle only has to be refused; its wording is not pinned here.
    EXPECT_FALSE(ReadGameData("{\"coin_num\":"));
}
