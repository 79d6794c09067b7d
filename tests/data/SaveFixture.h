#pragma once
// A save manager alone in a headless world over an empty data folder: Load() runs the loading
// routine to its end. The record tests read back what reached the disk, as the next start would.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "data/GameDataJson.h"
#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "platform/storage/Storage.h"

class SaveFixture : public DataFixture {
protected:
    GameDataManager* Manager() {
        if (!manager_) manager_ = world_->CreateGameObject("save")->AddComponent<GameDataManager>();
        return manager_;
    }
    // Runs the loading routine to its end and returns what DataPrepareAction carried.
    std::shared_ptr<GameData> Load() {
        std::shared_ptr<GameData> prepared;
        auto token = GlobalAction::DataPrepareAction.Subscribe([&](std::shared_ptr<GameData> d) { prepared = d; });
        Manager()->Load();
        TickSeconds(0.6);
        GlobalAction::DataPrepareAction.Unsubscribe(token);
        return prepared;
    }
    // The game quits and starts again on the same folder.
    void Restart() {
        world_ = std::make_unique<World>();
        manager_ = nullptr;
        Log::EndCapture();
        Log::BeginCapture();
    }
    std::string Folder() const { return (data_.path() / "save").string(); }
    // The file names in the data folder, sorted; the log and lock files left out.
    std::vector<std::string> FolderFiles() const {
        std::vector<std::string> names;
        if (!std::filesystem::exists(Folder())) return names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            const std::string name = entry.path().filename().string();
            if (name != GameDataManager::lock_name) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The save file as the next start reads it (strictly: a salvaged save is written clean).
    GameData OnDisk() const {
        const auto text = Storage::ReadText(SavePath());
        EXPECT_TRUE(text.has_value()) << "no save file";
        if (!text) return {};
        auto record = ReadGameData(*text);
        EXPECT_TRUE(record) << record.error();
        return record ? std::move(record).value() : GameData{};
    }
    int LogLinesWith(const std::string& part) const {
        int n = 0;
        for (const auto& line : Log::Captured())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
    static GameData NewPlayer() {
        GameData d;
        d.SetDefault();
        return d;
    }

    GameDataManager* manager_ = nullptr;
};
