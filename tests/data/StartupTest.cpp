// The start-up chain on the real main scene: tables in one frame, the save read or made at the end of
// that frame, half a second of game time, the daily refresh, then the run controller prepares.

#include <filesystem>

#include "data/Define.h"
#include "data/GameDataManager.h"
#include "data/LoadDataManager.h"
#include "data/SettingManager.h"
#include "run/GameMainManager.h"
#include "DataFixture.h"

namespace {
// Log lines that mark the steps of the chain. Comparing the log's lines among these with an
// expected list checks their order and also that the others are absent. The second and third stand
// for the two outcomes, a save read or a new record made, so a start shows one of them.
const std::vector<std::string> kChain = {"<-----load json----->", "--->load game date json<---", "not game data,new",
                                         "data prepare"};
}

TEST_F(DataFixture, FirstStartRunsTheChainInOrderAndPreparesAfterHalfASecond) {
    LoadMainScene();
    Tick();
    // All tables are in after the first frame, and the save manager has made a new record.
    ASSERT_NE(LoadDataManager::Instance(), nullptr);
    // The exact number of tables, so a table added to or taken from the load has to change it.
    EXPECT_EQ(LoadDataManager::Instance()->jsonDataList.Size(), 14u);
    EXPECT_EQ(LinesAmong(kChain), (std::vector<std::string>{"<-----load json----->", "not game data,new"}));
    ASSERT_NE(GameDataManager::Instance()->GetGameData(), nullptr);

    // The two waits lie on either side of the half second: after 0.4 the run controller must not
    // have prepared yet, and after 0.6 in total it must have.
    TickSeconds(0.4);
    EXPECT_FALSE(Logged("data prepare"));
    TickSeconds(0.2);
    EXPECT_EQ(LinesAmong(kChain),
              (std::vector<std::string>{"<-----load json----->", "not game data,new", "data prepare"}));

    GameMainManager* main = GameMainManager::Instance();
    ASSERT_NE(main, nullptr);
    // The same record, not an equal copy, so what the controller changes in it is what the save
    // manager writes.
    EXPECT_EQ(main->gameData, GameDataManager::Instance()->GetGameData());
    EXPECT_EQ(world_->targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(SettingManager::Instance()->GetFloatValue(10000), 5.5f);
    // The layers of the shipped layer list.
    EXPECT_EQ(Define::bullet_layer, 8);
    EXPECT_EQ(Define::gem_layer, 9);
    EXPECT_EQ(Define::monster_layer, 10);
    EXPECT_EQ(Define::hero_layer, 11);
    EXPECT_EQ(Define::lock_layer, 12);
    EXPECT_EQ(Define::map_layer, 13);
    EXPECT_EQ(Define::box_layer, 14);
    // Nothing is written until a manager saves.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(DataFixture, ASecondStartReadsTheSavedRecord) {
    LoadMainScene();
    TickSeconds(1);
    auto record = GameDataManager::Instance()->GetGameData();
    record->coin_num = 321;
    record->level = 4;
    // No frame runs between this and the end of the world, so it is the quit that brings the
    // record to the disk.
    GameDataManager::Instance()->Save();

    world_ = std::make_unique<World>();
    // A new capture keeps the first start's lines out of the list compared below.
    Log::EndCapture();
    Log::BeginCapture();
    LoadMainScene();
    TickSeconds(1);
    EXPECT_EQ(LinesAmong(kChain),
              (std::vector<std::string>{"<-----load json----->", "--->load game date json<---", "data prepare"}));
    EXPECT_EQ(GameDataManager::Instance()->GetGameData()->coin_num, 321);
    // The saved level is carried into the run state as well, not just into the record.
    EXPECT_EQ(Define::run.current_level, 4);
}

TEST_F(DataFixture, ABrokenTableStopsStartUpNamingFileRowAndColumn) {
    // Rows are counted from 0, so the message's row 1 is the second one, with id 2005. Its att is
    // the number 12 where the first row has the text "10".
    WriteTable("equip", R"([{"id":2001,"att":"10"},{"id":2005,"att":12}])");
    LoadMainScene();
    TickSeconds(1);
    EXPECT_TRUE(world_->quitRequested());
    EXPECT_EQ(world_->exitCode(), 2);
    EXPECT_TRUE(Logged(R"(Json/equip: row 1 (id 2005), column "att": expected a string, found a number)"));
    // The save manager was never asked.
    EXPECT_EQ(GameDataManager::Instance()->GetGameData(), nullptr);
    EXPECT_FALSE(Logged("data prepare"));
}

TEST_F(DataFixture, AMissingTableStopsStartUp) {
    std::filesystem::remove(res_.path() / "Json" / "copy_event.txt");
    LoadMainScene();
    TickSeconds(1);
    EXPECT_EQ(world_->exitCode(), 2);
    EXPECT_TRUE(Logged("Json/copy_event: the table is missing"));
    // This line would come at the end of the frame that loads the tables, so its absence shows
    // that the stop happens before the save is looked at.
    EXPECT_FALSE(Logged("not game data,new"));
}

TEST_F(DataFixture, BeginGameResetsTheRunStateAndKeepsItForTheSameChapter) {
    LoadMainScene();
    TickSeconds(1);
    GameMainManager* main = GameMainManager::Instance();
    auto record = main->gameData;

    struct Case {
        bool same_chapter;
        float exp_after;
        int level_after;
        int saved_level_after;
    };
    // In the same chapter 12.5 experience and level 3 carry over; in another one both go to 0, and
    // so does the level in the saved record.
    for (const Case c : {Case{true, 12.5f, 3, 3}, Case{false, 0, 0, 0}}) {
        Define::run.is_same_copy_num = c.same_chapter;
        Define::run.current_exp = 12.5f;
        Define::run.current_level = 3;
        record->level = 3;
        Define::run.is_game_over = Define::run.is_success = true;
        // A counter that was not cleared would leave its 9 in the sum checked below.
        Define::run.kill_monster_count = Define::run.burn_count = Define::run.frozen_count = 9;
        // Game time stands still at 0, so BeginGame has to set the scale back to 1.
        world_->SetTimeScale(0);
        main->BeginGame();
        EXPECT_FALSE(Define::run.is_game_over);
        EXPECT_FALSE(Define::run.is_success);
        EXPECT_FALSE(Define::run.is_pause);
        EXPECT_EQ(world_->timeScale(), 1.0f);
        EXPECT_EQ(Define::run.kill_monster_count + Define::run.burn_count + Define::run.frozen_count, 0);
        EXPECT_EQ(Define::run.current_exp, c.exp_after);
        EXPECT_EQ(Define::run.current_level, c.level_after);
        EXPECT_EQ(record->level, c.saved_level_after);
    }
    // Resurgence must lift the game-over flag by itself, without another BeginGame.
    main->GameOver(false);
    EXPECT_TRUE(Define::run.is_game_over);
    main->Resurgence();
    EXPECT_FALSE(Define::run.is_game_over);
}
