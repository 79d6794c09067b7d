#pragma once
// The headless game with its interface for the screen tests: the shipped resources copied to the
// test's own folder (so a test may change the blocked-word list) and a World with the interface,
// event and tween systems on a 720 × 1280 screen (one pixel per canvas unit).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Layers.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TweenSystem.h"
#include "platform/widgets/UiSystem.h"
#include "support/GameFixture.h"
#include "data/SpriteUtil.h"

class UiFixture : public GameFixture {
protected:
    // With `generated_art`, the screens find the generated atlases beside the game binary, as the
    // game does, and look their frames and pictures up by name from a fresh sprite cache.
    explicit UiFixture(bool generated_art = false) : GameFixture(11), generated_art_(generated_art) {}

    void SetUp() override {
        Screen::SetSize(720, 1280);
        Text::SetTextScale(1);  // a player's text size is process-wide
        if (generated_art_) {
            SpriteUtil::sprites.clear();
            SpriteUtil::sp_atlas.clear();
        }
        GameFixture::SetUp();
        MakeWorld();
    }
    std::vector<std::string> ResourceRoots() override {
        std::filesystem::copy(GAME_SOURCE_RES, res_.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        if (generated_art_) return {res_.str(), GeneratedArt()};
        return {res_.str()};
    }
    // The interface systems on a new World (the one SetUp made, or after DropWorld).
    void MakeWorld() {
        if (!world_) world_ = std::make_unique<World>();
        ui_ = std::make_unique<UiSystem>(*world_);
        events_ = std::make_unique<EventSystem>(*world_, *ui_);
        tweens_ = std::make_unique<TweenSystem>(*world_);
    }
    void DropWorld() override {
        tweens_.reset();
        events_.reset();
        ui_.reset();
        GameFixture::DropWorld();
    }

    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<TweenSystem> tweens_;

private:
    bool generated_art_;
};
