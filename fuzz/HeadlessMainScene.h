#pragma once
// HeadlessMainScene is the real main scene started without a window, as the fuzz targets that feed
// the running game need it: the shipped tables, a data folder of the process's own under the
// temporary folder, a fixed seed, a phone-sized screen and the interface, event and tween systems.

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/TweenSystem.h"
#include "platform/widgets/UiSystem.h"

struct HeadlessMainScene {
    explicit HeadlessMainScene(const std::string& folder_prefix) {
        const auto folder = std::filesystem::temp_directory_path() / (folder_prefix + std::to_string(::getpid()));
        Storage::SetDataFolder(folder.string());
        Resources::SetRoots({GAME_SOURCE_RES});
        Layers::Load();
        Random::Seed(1);
        Screen::SetSize(540, 960);
        Log::SetConsoleDebug(false);
        world = std::make_unique<World>();
        ui = std::make_unique<UiSystem>(*world);
        events = std::make_unique<EventSystem>(*world, *ui);
        tweens = std::make_unique<TweenSystem>(*world);
        Templates::LoadScene("Scenes/main");
    }
    std::unique_ptr<World> world;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<TweenSystem> tweens;
};
