#pragma once
// The headless game for the data tests: the fixture tables copied, with the shipped scene, layers
// and hero, to the test's own resource folder (so a test may break one) and nothing else found.

#include <filesystem>
#include <fstream>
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
#include "platform/storage/Storage.h"
#include "support/GameFixture.h"

class DataFixture : public GameFixture {
protected:
    std::vector<std::string> ResourceRoots() override {
        // The shipped scene and layers with the fixture's tables in place of the shipped ones.
        const std::filesystem::path shipped = GAME_SOURCE_RES;
        for (const char* folder : {"Scenes", "Physics", "Hero", "Rules"})
            std::filesystem::copy(shipped / folder, res_.path() / folder, std::filesystem::copy_options::recursive);
        std::filesystem::copy(std::filesystem::path(__FILE__).parent_path() / "fixture", res_.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        return {res_.str()};
    }

    void WriteSave(const std::string& text) {
        std::filesystem::create_directories(data_.path() / "save");
        std::ofstream(SavePath()) << text;
    }
};
