#include "data/GameDataManager.h"

#include "data/Define.h"
#include "data/GameDataJson.h"
#include "data/GlobalAction.h"
#include "data/TimeUtil.h"
#include "platform/clock/Clock.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/storage/Storage.h"

REGISTER_COMPONENT(GameDataManager);

void GameDataManager::Awake() { instance = this; }

void GameDataManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string GameDataManager::GetPath(const std::string& fileName) const {
    if (fileName.empty()) return {};
    const std::string folder = Storage::DataFolder() + "/";
    if (!Storage::DirectoryExists(folder)) {
        Log::Debug("create floder:" + folder);
        Storage::CreateDirectory(folder);
    }
    return folder + fileName;
}

void GameDataManager::Load() { StartRoutine(LoadRoutine()); }

void GameDataManager::ReadRecord() {
    std::string text;
    if (Storage::FileExists(path)) {
        Log::Debug("--->load game date json<---");
        text = Storage::ReadText(path).value_or(std::string());
    }
    if (text.empty()) {
        Log::Debug("not game data,new");
        datas = std::make_shared<GameData>();
        datas->SetDefault();
        return;
    }
    auto record = ReadGameData(text);
    if (record) {
        datas = std::make_shared<GameData>(std::move(record).value());
        return;
    }
    // Keep the unreadable file for whoever wants to look at it, and start a new record.
    const std::string kept = path + ".bad-" + Clock::FileStamp(Clock::Now());
    const bool moved = Storage::Rename(path, kept);
    Log::Warning("unreadable save (" + record.error() + "), " +
                 (moved ? "kept as " + kept : std::string("could not be moved aside")) + "; starting a new one");
    datas = std::make_shared<GameData>();
    datas->SetDefault();
}

Routine GameDataManager::LoadRoutine() {
    path = GetPath(game_data_name);
    ReadRecord();
    co_await WaitForSeconds(0.5);
    InitParam();
    GlobalAction::DataPrepareAction.Raise(datas);
}

void GameDataManager::InitParam() {
    if (!datas) return;
    const LocalDateTime now = Clock::Now();
    if (!datas->last_time || datas->last_time->empty()) {
        datas->lottery_count = 1;
    } else {
        const auto last = Clock::Parse(*datas->last_time);
        if (last && TimeUtil::IsOneDay(*last, now)) {
            SetDefine();
            return;
        }
        // A time that cannot be read back counts as another day, so the refresh writes a good one.
        if (!last) Log::Warning("last_time \"" + *datas->last_time + "\" is not a date; treated as another day");
        datas->lottery_count += 1;
    }
    datas->last_time = Clock::ToText(now);
    SetDefine();
}

void GameDataManager::SetDefine() {
    if (datas) Define::current_level = datas->level;
}

void GameDataManager::Save() {
    if (!datas) return;
    if (path.empty()) path = GetPath(game_data_name);
    const std::string text = WriteGameData(*datas);
    if (text.empty()) return;
    if (!Storage::WriteTextAtomic(path, text)) Log::Error("could not write the save file " + path);
}

void GameDataManager::Delete() {
    datas = std::make_shared<GameData>();
    datas->SetDefault();
    if (path.empty()) path = GetPath(game_data_name);
    Storage::Delete(path);
}
