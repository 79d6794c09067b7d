// The real binary, headless: a fresh data folder goes through the whole start-up chain and exits 0;
// a second start reads the save; a broken table stops it with exit code 2 and one line that names
// the place.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/json/JsonValue.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Positions of the lines in the output, or npos for a missing one.
std::vector<size_t> Positions(const std::string& out, const std::vector<std::string>& lines) {
    std::vector<size_t> at;
    // Each search begins at the start of the output, so an entry is the first occurrence of its
    // line and the result keeps the order asked for, whatever order they were printed in.
    for (const auto& l : lines) at.push_back(out.find(l));
    return at;
}

// Each test gets a new fixture with its own copy of the resources, so it can overwrite a table
// without touching the shipped ones or another test's.
class StartupE2E : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(GAME_SOURCE_RES, res_.path(), fs::copy_options::recursive);
        // Only the path is made here, not the folder, so the first start meets a data folder that
        // does not exist yet.
        data_dir_ = (data_.path() / "fresh").string();
    }
    // Repeated calls in one test share the data folder, so a later start sees what the earlier one
    // left there.
    GameProcessResult Start() {
        return RunGame({"--headless", "--seconds", "2", "--data-dir", data_dir_, "--res", res_.str(), "--seed", "1"});
    }
    // A failed parse is recorded as a test failure and returned as null, so callers must check the
    // pointer before using Root().
    std::shared_ptr<JsonDocument> ReadJson(const fs::path& file) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto doc = JsonDocument::Parse(text);
        EXPECT_TRUE(doc) << file;
        return doc;
    }

    // What a new player's first start writes, checked against the shipped tables.
    void ExpectNewPlayerSave() {
        auto save_doc = ReadJson(fs::path(data_dir_) / "GameData.json");
        auto settings = ReadJson(res_.path() / "Json/setting.json");
        auto talents = ReadJson(res_.path() / "Json/props.json");
        auto achievements = ReadJson(res_.path() / "Json/achievement.json");
        if (!save_doc || !settings || !talents || !achievements) return;
        const JsonValue save = save_doc->Root();

        const JsonValue chapter = save.Get("level_local_data_list").Get("1");
        EXPECT_EQ(chapter.Get("level").AsInt(), 1);
        EXPECT_EQ(save.Get("level_local_data_list").Size(), 1u);

        for (size_t i = 0; i < settings->Root().Size(); ++i) {
            const JsonValue row = settings->Root()[i];
            const int id = row.Get("id").AsInt();
            if (id == 20001 || id == 20002) {
                EXPECT_TRUE(save.Get("equited_data_list").Has(row.Get("vale").AsString())) << "default item " << id;
            }
        }
        // Counted from the table so that the size check below also rules out entries for talents
        // of other tiers.
        size_t tier_one = 0;
        for (size_t i = 0; i < talents->Root().Size(); ++i) {
            const JsonValue row = talents->Root()[i];
            if (row.Get("type_lv").AsInt() != 1) continue;
            ++tier_one;
            const JsonValue entry = save.Get("talent_local_data_list").Get(std::to_string(row.Get("id").AsInt()));
            // The default of -1 makes a missing level fail, where a default of 0 would pass for a
            // new talent.
            EXPECT_EQ(entry.Get("level").AsInt(-1), 0) << row.Get("id").AsInt();
        }
        // Without this, a table with no tier-one rows and an empty talent list would agree at 0
        // and prove nothing.
        EXPECT_GT(tier_one, 0u);
        EXPECT_EQ(save.Get("talent_local_data_list").Size(), tier_one);
        EXPECT_EQ(save.Get("achievement_local_data_list").Size(), achievements->Root().Size());
    }

    TempDir res_, data_;
    std::string data_dir_;
};
}  // namespace

TEST_F(StartupE2E, FreshStartThenSavedStart) {
    auto first = Start();
    ASSERT_EQ(first.exit_code, 0) << first.output;
    const auto at = Positions(first.output, {"<-----load json----->", "not game data,new", "data prepare"});
    // This must come before the order checks: npos is the largest size_t, so a missing last line
    // would still satisfy the less-than.
    for (size_t p : at) ASSERT_NE(p, std::string::npos) << first.output;
    EXPECT_LT(at[0], at[1]);
    EXPECT_LT(at[1], at[2]);
    EXPECT_TRUE(fs::exists(fs::path(data_dir_) / "game.log"));
    ExpectNewPlayerSave();

    // A save written by an earlier run is read back on the next start.
    std::ofstream(fs::path(data_dir_) / "GameData.json") << R"({"player_name":"\u52C7\u8005","coin_num":5})";
    // The save was truncated to two fields, and its temporary stream closed at the end of that
    // statement, so the file is complete before the process starts.
    auto second = Start();
    ASSERT_EQ(second.exit_code, 0) << second.output;
    EXPECT_NE(second.output.find("--->load game date json<---"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("not game data,new"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("data prepare"), std::string::npos);
}

TEST_F(StartupE2E, BrokenTableExitsWithCodeTwoNamingThePlace) {
    // Rows are counted from 0, so the number 7 in the name of id 2 is reported as row 1.
    std::ofstream(res_.path() / "Json" / "hero_lv.json") << R"([{"id":1},{"id":2,"name":7}])";
    auto run = Start();
    EXPECT_EQ(run.exit_code, 2) << run.output;
    EXPECT_NE(run.output.find(R"(Json/hero_lv: row 1 (id 2), column "name": expected a string, found a number)"),
              std::string::npos)
        << run.output;
    // The load must stop before the step that creates a new record.
    EXPECT_EQ(run.output.find("not game data,new"), std::string::npos);
}

TEST_F(StartupE2E, CheckDataIsCleanOnTheShippedTablesAndNamesABrokenCopy) {
    auto clean = RunGame({"--check-data", GAME_SOURCE_RES});
    EXPECT_EQ(clean.exit_code, 0) << clean.output;
    EXPECT_NE(clean.output.find("data check: clean"), std::string::npos) << clean.output;

    // Both values are strings, as the column's type wants; the row to be named is the second, with
    // 999999. A failed check exits with 1, unlike the 2 of a start stopped by a broken table.
    std::ofstream(res_.path() / "Json" / "setting.json") << R"([{"id":20001,"vale":"2001"},{"id":20002,"vale":"999999"}])";
    auto broken = RunGame({"--check-data", res_.str()});
    EXPECT_EQ(broken.exit_code, 1) << broken.output;
    EXPECT_NE(broken.output.find("Json/setting: row 1 (id 20002)"), std::string::npos) << broken.output;
}
