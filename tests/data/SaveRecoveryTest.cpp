// Saves that are damaged, unreadable, unopenable or held by another copy of the game: what the
// player keeps, what is kept aside on disk, what they are told, and that nothing is ever written
// over a file that could not be read.

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>

#include "SaveFixture.h"
#include "platform/storage/FolderLock.h"

namespace {

// A returning player's save, as the game writes it; the cases below damage one place of it.
std::string GoodSave() {
    // Cases below find their spot by exact text, such as "lottery_count":3 or the whole entry of
    // achievement 1, and check values such as 500 coins or key 1001. A value changed here has to
    // be changed in those patterns and checks too.
    GameData d;
    d.SetDefault();
    d.player_name = "勇者";
    d.last_time = "2026-12-23 08:00:00";  // today: the daily refresh leaves the record alone
    d.coin_num = 500;
    d.lottery_count = 3;
    d.equit_local_data_list.Add(1001, EquitLocalData{1001});
    // Two talents, so that the case which drops 40001 can show that 40002 stays.
    d.talent_local_data_list.Add(40001, TalentLocalData{40001, 2, 1, 1, false, true});
    d.talent_local_data_list.Add(40002, TalentLocalData{40002, 1, 2, 1, false, false});
    d.achievement_local_data_list.Add(1, AchievementLocalData{1, 5, true, false});
    d.achievement_local_data_list.Add(2, AchievementLocalData{2, 9, true, true});
    d.skill_local_data_list.Add(11015, SkillLocalData{11015, true, 2});
    d.level_local_data_list.Add(1, LevelLocalData{1, 1, 95, 3});
    return WriteGameData(d);
}

// Swaps the first place where the pattern occurs. A pattern that is not found fails the test and
// gives the text back unchanged; without that check a case could run on an undamaged save and seem
// to test something.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class SaveRecoveryTest : public SaveFixture {
protected:
    // The stamp is the same moment that a new record gets as its last_time below, 2026-12-23
    // 10:30:00. The tests expect each bad save to be put aside within that one second.
    const std::string kKept = "GameData.json.bad-20261223-103000";
    std::string KeptPath(const std::string& name) const { return Folder() + "/" + name; }
};

// Each case goes through two starts. The first must salvage the record, keep the original aside
// and put a clean save in its place; the second must find nothing left to mend.
TEST_F(SaveRecoveryTest, ADamagedSaveKeepsEveryValueThatReadsAndSaysHowManyWereReset) {
    struct Case {
        const char* what;
        std::string text;
        // The number that both the notice and the log line must give. A dropped entry counts as
        // one, and so does a whole map of the wrong kind, however many fields went with it.
        size_t reset;
        std::function<void(const GameData&)> check;  // beyond "everything else is as it was"
    };
    const std::string good = GoodSave();
    const Case cases[] = {
        {"a null in one achievement flag",
         Replace(good, R"("1":{"id":1,"num":5,"is_complete":true,"is_get":false})",
                 R"("1":{"id":1,"num":5,"is_complete":true,"is_get":null})"),
         1,
         [](const GameData& d) {
             // Only the null flag falls back to false. The 5 and the true beside it come from the
             // good save, so the entry is mended field by field and not replaced as a whole.
             const auto* a = d.achievement_local_data_list.Find(1);
             ASSERT_NE(a, nullptr);
             EXPECT_EQ(a->num, 5);
             EXPECT_TRUE(a->is_complete);
             EXPECT_FALSE(a->is_get);
         }},
        {"a repeated map key: the first entry stays",
         Replace(good, R"("equit_local_data_list":{"1001":{"id":1001}})",
                 R"("equit_local_data_list":{"1001":{"id":1001},"1001":{"id":7}})"),
         1, [](const GameData& d) { EXPECT_EQ(d.equit_local_data_list.Find(1001)->id, 1001); }},
        {"a text where a count belongs takes a new player's count", Replace(good, R"("lottery_count":3)", R"("lottery_count":"3")"),
         1, [](const GameData& d) { EXPECT_EQ(d.lottery_count, 1); }},
        {"a null switch takes a new player's switch", Replace(good, R"("is_music":true)", R"("is_music":null)"), 1,
         [](const GameData& d) { EXPECT_TRUE(d.is_music); }},
        {"an entry that is no record is dropped",
         Replace(good, R"("40001":{"id":40001,"level":2,"type":1,"type_lv":1,"is_lock":false,"is_equit":true})",
                 R"("40001":7)"),
         1,
         [](const GameData& d) {
             EXPECT_EQ(d.talent_local_data_list.Keys(), (std::vector<int>{40002}));
         }},
        {"a map key that is no number is dropped",
         Replace(good, R"("level_local_data_list":{)", R"("level_local_data_list":{"one":{"copy_num":2},)"), 1,
         [](const GameData& d) { EXPECT_EQ(d.level_local_data_list.Keys(), (std::vector<int>{1})); }},
        {"a map of the wrong kind reads as empty", Replace(good, R"("skill_local_data_list":{"11015":{"id":11015,"is_enable_reset":true,"count":2}})", R"("skill_local_data_list":[1])"),
         1, [](const GameData& d) { EXPECT_TRUE(d.skill_local_data_list.Empty()); }},
        {"three bad places at once",
         Replace(Replace(Replace(good, R"("coin_num":500)", R"("coin_num":5e99)"), R"("num":9)", R"("num":true)"),
                 R"("level":3})", R"("level":1.5})"),
         3,
         [](const GameData& d) {
             // 5e99 does not fit an int, true is no number and 1.5 is no whole number, so each of
             // the three becomes 0. The closing brace in the "level":3} pattern ties it to the end
             // of the level entry. The neighbours is_get and survival_time show that the rest of
             // each entry survives.
             EXPECT_EQ(d.coin_num, 0);
             EXPECT_EQ(d.achievement_local_data_list.Find(2)->num, 0);
             EXPECT_TRUE(d.achievement_local_data_list.Find(2)->is_get);
             EXPECT_EQ(d.level_local_data_list.Find(1)->level, 0);
             EXPECT_EQ(d.level_local_data_list.Find(1)->survival_time, 95);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case's manager has to go before the folder is emptied, because a quitting
        // manager writes a pending change and that would land among the new case's files. Restart
        // also begins a new log capture, so the line counts below belong to this case alone.
        Restart();
        std::filesystem::remove_all(Folder());
        WriteSave(c.text);
        auto data = Load();
        ASSERT_NE(data, nullptr);
        // These hold for all the cases: damage stays in its own place. Even where the repeated key
        // 1001 or an achievement's field is bad, the sets of keys come through whole.
        EXPECT_EQ(data->player_name, "勇者");
        EXPECT_EQ(data->equit_local_data_list.Keys(), (std::vector<int>{1001}));
        EXPECT_EQ(data->achievement_local_data_list.Size(), 2u);
        EXPECT_EQ(data->last_time, "2026-12-23 08:00:00");
        c.check(*data);
        EXPECT_EQ(Manager()->notice(), GameDataManager::SalvagedNotice(c.reset));
        // Writing may go on because the damaged original lives on in the kept file. Where nothing
        // could be kept aside, as with a save that cannot be opened, saving is switched off
        // instead.
        EXPECT_TRUE(Manager()->savingEnabled());
        EXPECT_EQ(LogLinesWith("damaged save: " + std::to_string(c.reset) + " value(s)"), 1);

        // The original is kept byte for byte; the salvaged record is already the save, clean.
        EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"GameData.json", kKept}));
        EXPECT_EQ(Storage::ReadText(KeptPath(kKept)), c.text);
        // OnDisk reads strictly, so a damaged value carried over into the new file would fail here
        // even if the record in memory were right.
        EXPECT_EQ(OnDisk(), *data);

        // The next start reads it without a word.
        Restart();
        auto again = Load();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(*again, *data);
        EXPECT_EQ(Manager()->notice(), "");
        // Still the save and one kept file: a clean read puts nothing more aside.
        EXPECT_EQ(FolderFiles().size(), 2u);
    }
}

TEST_F(SaveRecoveryTest, AnUnreadableSaveIsKeptAsideAndANewRecordStartsWithANotice) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Here the text fails as a whole, so no single value can be salvaged. [1,2,3] and 12 are valid
    // JSON but hold no record. The 200000 open brackets would exhaust the stack of a reader that
    // calls itself for each level without a limit.
    const Case cases[] = {
        {"cut off in the middle", GoodSave().substr(0, 120)},
        {"not an object", "[1,2,3]"},
        {"nested far too deep", std::string(200000, '[')},
        {"a number", "12"},
        {"a byte-order mark cut to two bytes", "\xEF\xBB" + GoodSave()},
        {"a byte-order mark's last byte alone", "\xBF" + GoodSave()},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + GoodSave()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        std::filesystem::remove_all(Folder());
        WriteSave(c.text);
        auto data = Load();
        ASSERT_NE(data, nullptr);
        // The date is the one field in which a first start's record differs from the defaults.
        GameData expected = NewPlayer();
        expected.last_time = "2026-12-23 10:30:00";
        EXPECT_EQ(*data, expected);
        EXPECT_EQ(Manager()->notice(), GameDataManager::kNoticeUnreadable);
        EXPECT_EQ(LogLinesWith("unreadable save"), 1);
        // The bad file has been moved away and loading alone writes no new save, so the kept file
        // stands by itself. This differs from a salvaged save, which is written back during the
        // load.
        EXPECT_EQ(FolderFiles(), (std::vector<std::string>{kKept}));
        EXPECT_EQ(Storage::ReadText(KeptPath(kKept)), c.text);
        // Saving works as for a new player.
        data->coin_num = 3;
        Manager()->Save();
        Tick();
        EXPECT_EQ(OnDisk().coin_num, 3);
    }
}

TEST_F(SaveRecoveryTest, KeptFilesNeverReplaceEachOtherWithinOneSecond) {
    // The second text lacks its closing brace. With it, the text would be a record with one bad
    // value and would be salvaged, not put aside as unreadable.
    const std::vector<std::string> texts = {"first!", R"({"coin_num":"x")", "[]", "third"};
    for (const std::string& text : texts) {
        Restart();
        WriteSave(text);
        ASSERT_NE(Load(), nullptr);
        Manager()->Delete();  // as if the new record were never saved: the next start meets the next bad file
    }
    // The first file takes the plain stamp and later ones count up from 2, so texts[1] is in the
    // file ending in -2 and texts[3] in the one ending in -4. The plain name is the start of the
    // others and therefore sorts first.
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{kKept, kKept + "-2", kKept + "-3", kKept + "-4"}));
    EXPECT_EQ(Storage::ReadText(KeptPath(kKept)), texts[0]);
    EXPECT_EQ(Storage::ReadText(KeptPath(kKept + "-2")), texts[1]);
    EXPECT_EQ(Storage::ReadText(KeptPath(kKept + "-4")), texts[3]);
}

TEST_F(SaveRecoveryTest, ASaveThatCannotBeOpenedIsNeverWrittenOver) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        std::function<void(const std::string& path)> still_there;
    };
    // Opening a pipe for reading normally waits until someone opens it for writing, so the second
    // case also shows that the load does not hang on a path that is no ordinary file.
    const Case cases[] = {
        {"a folder in its place",
         [](const std::string& p) {
             // The file inside is read back at the end, which shows that the folder was neither
             // replaced nor emptied.
             std::filesystem::create_directories(p);
             std::ofstream(p + "/inside") << "kept";
         },
         [](const std::string& p) {
             EXPECT_TRUE(std::filesystem::is_directory(p));
             EXPECT_EQ(Storage::ReadText(p + "/inside"), "kept");
         }},
        {"a pipe in its place", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         [](const std::string& p) { EXPECT_TRUE(std::filesystem::is_fifo(p)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        c.make(SavePath());
        auto data = Load();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->lottery_count, 1);  // plays on as a new player
        EXPECT_FALSE(Manager()->savingEnabled());
        EXPECT_EQ(Manager()->notice(), GameDataManager::kNoticeCannotOpen);
        EXPECT_EQ(LogLinesWith("exists but cannot be read"), 1);
        // From here the case tries each way to the disk in turn: a save at the frame's end, a
        // delete, and the flush on quitting. The path must outlast them all, and no kept file may
        // appear beside it.
        data->player_name = "新人";
        Manager()->Save();
        Tick();
        Manager()->Delete();
        Restart();  // the quit's flush neither
        c.still_there(SavePath());
        EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"GameData.json"}));
    }
}

TEST_F(SaveRecoveryTest, AnUnreadableFileIsLeftAloneWhenNotRoot) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    WriteSave(GoodSave());
    ::chmod(SavePath().c_str(), 0);
    auto data = Load();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Manager()->notice(), GameDataManager::kNoticeCannotOpen);
    // Mode 0 stops reading but not a rename over the file, which needs rights on the folder only.
    // The manager itself has to hold back.
    Manager()->Save();
    Tick();
    ::chmod(SavePath().c_str(), 0644);
    // The mode is put back first so that ReadText can open the file. GoodSave builds the same text
    // on each call, so a new call can stand for what was written.
    EXPECT_EQ(Storage::ReadText(SavePath()), GoodSave());
}

TEST_F(SaveRecoveryTest, ASecondCopyOfTheGameReadsTheSaveButNeverWritesIt) {
    struct Case {
        const char* what;
        std::string text;
        int coins;
    };
    const Case cases[] = {
        {"a good save", GoodSave(), 500},
        {"a damaged save is neither kept aside nor mended", Replace(GoodSave(), R"("is_music":true)", R"("is_music":0)"), 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        WriteSave(c.text);
        // The first copy, which holds the folder.
        std::filesystem::create_directories(Folder());
        // The test program plays the first copy itself, so the lock must also keep out a second
        // taker within the same process. Restart comes earlier so that no former manager still
        // holds it, and the lock is kept until after the quit below.
        auto first = FolderLock::TryTake(Folder() + "/" + GameDataManager::lock_name);
        ASSERT_NE(first, nullptr);
        auto data = Load();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->coin_num, c.coins);
        EXPECT_FALSE(Manager()->savingEnabled());
        // The damaged case gets this notice too, not the one about reset values, since a copy that
        // may not write cannot mend the file.
        EXPECT_EQ(Manager()->notice(), GameDataManager::kNoticeSecondCopy);
        // The change is then offered to the disk three times: at the frame's end, by Flush and by
        // the quit in Restart. The file must still match its first text byte for byte.
        data->coin_num = 1;
        Manager()->Save();
        Tick();
        Manager()->Flush();
        Restart();
        EXPECT_EQ(Storage::ReadText(SavePath()), c.text);
        EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"GameData.json"}));
        first.reset();
    }
    // With the first copy gone the folder is free again.
    ASSERT_NE(Load(), nullptr);
    // This manager was made after the lock was let go. A manager that started as the second copy
    // is not expected to gain the right to write later.
    EXPECT_TRUE(Manager()->savingEnabled());
}

TEST_F(SaveRecoveryTest, WhatKilledWritesLeftIsClearedAndNeverRead) {
    WriteSave(GoodSave());
    // Each leftover is a readable record with 1 coin, so if one were taken for the save the count
    // below would be 1 and not 500. The names cover the plain ending and the ones with a number.
    for (const char* leftover : {"GameData.json.tmp", "GameData.json.tmp-4242", "GameData.json.tmp-1"})
        std::ofstream(Folder() + "/" + leftover) << R"({"coin_num":1})";
    auto data = Load();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->coin_num, 500);
    EXPECT_EQ(Manager()->notice(), "");
    EXPECT_EQ(FolderFiles(), (std::vector<std::string>{"GameData.json"}));
}

TEST_F(SaveRecoveryTest, CountsStopAtTheTopInsteadOfWrappingRound) {
    GameData d = NewPlayer();
    // One more draw would overflow the int, which is undefined in C++ and often shows up as a
    // large negative count. The refresh has to leave 2147483647 as it is.
    d.lottery_count = INT_MAX;
    d.last_time = "2026-12-22 09:00:00";  // yesterday: the refresh adds a draw
    WriteSave(WriteGameData(d));
    auto data = Load();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->lottery_count, INT_MAX);
    Manager()->Save();
    Tick();
    // The top value must also survive the way to disk and back through the strict reader.
    EXPECT_EQ(OnDisk().lottery_count, INT_MAX);
}

}  // namespace
