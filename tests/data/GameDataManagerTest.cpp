// The save manager: new records, the daily refresh, saving and reading back through the file,
// and Delete. Damaged, unreadable and locked saves are in SaveRecoveryTest, batching in
// SaveBatchingTest.

#include <filesystem>

#include "DataFixture.h"
#include "data/Define.h"
#include "data/GameDataJson.h"
#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "platform/storage/Storage.h"

namespace {
// The tests drive a GameDataManager in a headless world and compare three things: the record it
// holds, the record carried by DataPrepareAction and the save file on disk. A test that needs an
// earlier save writes the file first, then loads and lets game time run until the record arrives.
// Changes are made directly on that shared record, and Save followed by Flush brings them to the
// file. The manager is made on first use and kept, so all calls within one test reach the same
// record.
class SaveTest : public DataFixture {
protected:
    GameDataManager* Manager() {
        if (!manager_) manager_ = world_->CreateGameObject("save")->AddComponent<GameDataManager>();
        return manager_;
    }
    // Runs the loading routine to its end and returns what DataPrepareAction carried.
    std::shared_ptr<GameData> LoadAndWait() {
        std::shared_ptr<GameData> prepared;
        // Subscribed before Load so that the event cannot be missed. The handler writes to a local
        // variable by reference, so it has to be unsubscribed before this method returns.
        auto token = GlobalAction::DataPrepareAction.Subscribe([&](std::shared_ptr<GameData> d) { prepared = d; });
        Manager()->Load();
        // A little more than the half second the manager waits. If the event still has not come,
        // the result stays null, which callers check for.
        TickSeconds(0.6);
        GlobalAction::DataPrepareAction.Unsubscribe(token);
        return prepared;
    }
    // Null until Manager() is first called.
    GameDataManager* manager_ = nullptr;
};
}  // namespace

TEST_F(SaveTest, FirstStartMakesADefaultRecordAndWritesNothingYet) {
    auto data = LoadAndWait();
    ASSERT_NE(data, nullptr);
    // Shared pointers compare by address, so the event carries the manager's own record and not a
    // copy. The other tests rely on this when they change the record and then call Save.
    EXPECT_EQ(data, Manager()->GetGameData());
    EXPECT_EQ(data->lottery_count, 1);
    EXPECT_TRUE(data->is_sound && data->is_music && data->is_shake);
    EXPECT_FALSE(data->player_name.has_value());
    EXPECT_EQ(data->last_time, "2026-12-23 10:30:00");
    EXPECT_TRUE(Logged("not game data,new"));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveTest, TheRecordArrivesOnlyAfterHalfASecondOfGameTime) {
    int raised = 0;
    auto token = GlobalAction::DataPrepareAction.Subscribe([&](std::shared_ptr<GameData>) { ++raised; });
    Manager()->Load();
    TickSeconds(0.45);
    EXPECT_EQ(raised, 0);
    // Paused time does not count.
    world_->SetTimeScale(0);
    TickSeconds(1);
    EXPECT_EQ(raised, 0);
    world_->SetTimeScale(1);
    // 0.45 seconds had counted before the pause, so 0.1 more makes 0.55 and passes the half
    // second.
    TickSeconds(0.1);
    EXPECT_EQ(raised, 1);
    GlobalAction::DataPrepareAction.Unsubscribe(token);
}

TEST_F(SaveTest, DailyRefreshAddsOneDrawPerNewDayHoweverManyDaysPassed) {
    struct Case {
        const char* last_time;
        int lottery_after;
        const char* last_time_after;
    };
    // Each case starts with 3 draws. Any date other than today's gives 3 + 1 = 4 and moves
    // last_time to the present, while a time earlier today leaves both as they were.
    const Case cases[] = {
        {"2026-12-23 00:00:01", 3, "2026-12-23 00:00:01"},  // same day: nothing changes
        {"2026-12-22 23:59:59", 4, "2026-12-23 10:30:00"},  // the day before
        {"2025-01-01 08:00:00", 4, "2026-12-23 10:30:00"},  // long ago: still one draw
        {"yesterday", 4, "2026-12-23 10:30:00"},             // unreadable: counted as another day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last_time);
        GameData saved;
        saved.SetDefault();
        saved.lottery_count = 3;
        saved.level = 6;
        saved.last_time = c.last_time;
        WriteSave(WriteGameData(saved));
        // Cleared in each round, so the 6 checked below must come from the level in the save just
        // loaded and not from the round before.
        Define::run.current_level = 0;
        // The same manager loads again in each round and has to take up the file as it was just
        // rewritten.
        auto data = LoadAndWait();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->lottery_count, c.lottery_after);
        EXPECT_EQ(data->last_time, c.last_time_after);
        EXPECT_EQ(Define::run.current_level, 6);
    }
}

TEST_F(SaveTest, SaveWritesTheWholeRecordAndItReadsBackFromTheFile) {
    auto data = LoadAndWait();
    data->player_name = "勇者小明";
    data->coin_num = 1500;
    // 1002 goes in before 1001 on purpose: the key check at the end then shows that the file keeps
    // the order of insertion and does not sort.
    data->equit_local_data_list.Add(1002, EquitLocalData{});
    data->equit_local_data_list.Add(1001, EquitLocalData{});
    data->equit_local_data_list.Find(1002)->id = 1002;
    data->equit_local_data_list.Find(1001)->id = 1001;
    Manager()->Save();
    // Saves are batched, so Flush is needed before the file is read.
    Manager()->Flush();

    const auto text = Storage::ReadText(SavePath());
    ASSERT_TRUE(text.has_value());
    // Plain ASCII with upper-case escapes for the Chinese name.
    EXPECT_NE(text->find(R"("player_name":"\u52C7\u8005\u5C0F\u660E")"), std::string::npos) << *text;
    // The bytes are taken as unsigned: as a signed char, a byte above 0x7F would be negative and
    // pass the check.
    for (unsigned char ch : *text) EXPECT_LT(ch, 0x7F);

    auto back = ReadGameData(*text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), *data);
    EXPECT_EQ(back.value().equit_local_data_list.Keys(), (std::vector<int>{1002, 1001}));
}

TEST_F(SaveTest, AnEmptySaveFileCountsAsNone) {
    WriteSave("");
    auto data = LoadAndWait();
    ASSERT_NE(data, nullptr);
    // Both lines in this order: the empty file is first taken up for loading and only then counted
    // as no data.
    EXPECT_EQ(LinesAmong({"--->load game date json<---", "not game data,new"}),
              (std::vector<std::string>{"--->load game date json<---", "not game data,new"}));
}

TEST_F(SaveTest, DeleteRemovesTheFileAndStartsANewRecordObject) {
    auto data = LoadAndWait();
    data->coin_num = 77;
    Manager()->Save();
    Manager()->Flush();
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    Manager()->Delete();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    // The old record is still held by data, so its address cannot have been used again, and a
    // different pointer proves a new object.
    EXPECT_NE(Manager()->GetGameData(), data);
    EXPECT_EQ(Manager()->GetGameData()->coin_num, 0);
    EXPECT_EQ(Manager()->GetGameData()->lottery_count, 1);
    // The old object lives on for whoever still holds it.
    EXPECT_EQ(data->coin_num, 77);
}

TEST_F(SaveTest, SaveBeforeAnyRecordDoesNothing) {
    Manager()->Save();
    Manager()->Flush();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveTest, GetPathCreatesTheFolderOnce) {
    // An empty name gives an empty path.
    EXPECT_EQ(Manager()->GetPath(""), "");
    const std::string folder = Storage::DataFolder() + "/";
    EXPECT_EQ(Manager()->GetPath("GameData.json"), folder + "GameData.json");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    Manager()->GetPath("GameData.json");
    // Two calls with a file name leave a single line, because the second one finds the folder
    // already there.
    EXPECT_EQ(LinesAmong({"create floder:" + folder}).size(), 1u);
}
