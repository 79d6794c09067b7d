#pragma once
// A headless game with its interface for the screen tests: the shipped resources copied to a temp
// folder (so a test may change the blocked-word list), an empty temp data folder, a pinned clock, a
// seeded random stream, the log captured, and a World with the interface, event and tween systems
// on a 720 × 1280 screen (one pixel per canvas unit).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TweenSystem.h"
#include "platform/widgets/UiSystem.h"
#include "support/TempDir.h"

class UiFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        std::filesystem::copy(GAME_SOURCE_RES, res_.path(), std::filesystem::copy_options::recursive);
        Resources::SetRoots({res_.str()});
        Resources::ClearCache();
        Layers::Load();
        Storage::SetDataFolder((data_.path() / "save").string());
        Clock::Set({2026, 12, 23, 10, 30, 0});
        Random::Seed(11);
        Screen::SetSize(720, 1280);
        Input::Reset();
        Text::SetTextScale(1);  // a player's text size is process-wide
        Log::BeginCapture();
        MakeWorld();
    }
    void TearDown() override {
        DropWorld();
        Log::EndCapture();
        Clock::Reset();
        Resources::ClearCache();
    }
    void MakeWorld() {
        world_ = std::make_unique<World>();
        ui_ = std::make_unique<UiSystem>(*world_);
        events_ = std::make_unique<EventSystem>(*world_, *ui_);
        tweens_ = std::make_unique<TweenSystem>(*world_);
    }
    void DropWorld() {
        tweens_.reset();
        events_.reset();
        ui_.reset();
        world_.reset();
    }

    void WriteResource(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((res_.path() / relative).parent_path());
        std::ofstream(res_.path() / relative) << text;
        Resources::ClearCache();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Tick(kFrame);
    }
    void TickSeconds(double seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5)); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : Log::Captured()) n += l == line;
        return n;
    }

    TempDir res_, data_;
    std::unique_ptr<World> world_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<TweenSystem> tweens_;
};
