#pragma once
// A headless game environment for the data tests: a World, the fixture tables copied to a temp
// resource folder (so a test may break one), an empty temp data folder, a pinned clock, a seeded
// random stream, the run state back at its initial values and the log captured.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/Define.h"
#include "data/GameDataManager.h"
#include "platform/clock/Clock.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/storage/Storage.h"
#include "support/TempDir.h"

class DataFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        // The shipped scene and layers with the fixture's tables in place of the shipped ones.
        const std::filesystem::path shipped = GAME_SOURCE_RES;
        for (const char* folder : {"Scenes", "Physics", "Hero"})
            std::filesystem::copy(shipped / folder, res_.path() / folder, std::filesystem::copy_options::recursive);
        std::filesystem::copy(std::filesystem::path(__FILE__).parent_path() / "fixture", res_.path(),
                              std::filesystem::copy_options::recursive);
        Resources::SetRoots({res_.str()});
        Resources::ClearCache();
        Layers::Load();
        Storage::SetDataFolder((data_.path() / "save").string());
        Clock::Set({2026, 12, 23, 10, 30, 0});
        Random::Seed(7);
        ResetDefine();
        Log::BeginCapture();
        world_ = std::make_unique<World>();
    }

    void TearDown() override {
        world_.reset();
        Log::EndCapture();
        Clock::Reset();
        Resources::ClearCache();
    }

    static void ResetDefine() {
        Define::run.is_pause = false;
        Define::run.is_game_over = false;
        Define::run.current_copy_id = 52001;
        Define::run.current_exp = 0;
        Define::run.current_level = 0;
        Define::run.kill_monster_count = 0;
        Define::run.is_same_copy_num = false;
        Define::bullet_layer = Define::gem_layer = Define::monster_layer = Define::hero_layer = 0;
        Define::lock_layer = Define::map_layer = Define::box_layer = 0;
        Define::run.kill_boss_count = 0;
    }

    void WriteTable(const std::string& name, const std::string& text) {
        std::ofstream(res_.path() / "Json" / (name + ".json")) << text;
    }
    // Writes now what the game writes at the end of the frame, so the file can be read back at once.
    static void FlushSave() {
        if (GameDataManager* save = GameDataManager::Instance()) save->Flush();
    }
    std::string SavePath() const { return (data_.path() / "save" / "GameData.json").string(); }
    void WriteSave(const std::string& text) {
        std::filesystem::create_directories(data_.path() / "save");
        std::ofstream(SavePath()) << text;
    }

    void LoadMainScene() { ASSERT_TRUE(Templates::LoadScene("Scenes/main")); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Tick(kFrame);
    }
    void TickSeconds(double seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5)); }

    // The captured lines that are one of `wanted`, in the order they were written.
    static std::vector<std::string> LinesAmong(const std::vector<std::string>& wanted) {
        std::vector<std::string> seen;
        for (const auto& line : Log::Captured())
            for (const auto& w : wanted)
                if (line == w) seen.push_back(line);
        return seen;
    }
    static bool Logged(const std::string& line) {
        for (const auto& l : Log::Captured())
            if (l == line) return true;
        return false;
    }

    TempDir res_;
    TempDir data_;
    std::unique_ptr<World> world_;
};
