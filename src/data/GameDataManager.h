#pragma once
// GameDataManager owns the one save record, GameData, and its file "GameData.json" in the game's
// data folder. At start-up (asked by the table loader) it reads the record or makes a new one, waits
// half a second, applies the daily refresh and raises DataPrepareAction; afterwards every manager
// changes the record in place and calls Save right after each change, which writes it whole.
//
// A save file that is present but cannot be read is not thrown away: it is renamed beside the new
// one ("GameData.json.bad-<date>-<time>"), the log says so once, and the player starts afresh.

#include <memory>
#include <string>

#include "data/GameData.h"
#include "platform/scene/Behaviour.h"

class GameDataManager : public Behaviour {
public:
    static GameDataManager* Instance() { return instance; }

    static constexpr const char* game_data_name = "GameData.json";

    // Starts the loading routine.
    void Load();
    // Writes the whole record to the file; nothing when there is no record yet.
    void Save();
    // A new default record in memory, and the file deleted.
    void Delete();
    const std::shared_ptr<GameData>& GetGameData() const { return datas; }
    // The file's full path in the data folder (created, with a log line, if missing); "" for "".
    std::string GetPath(const std::string& fileName) const;
    // The daily refresh: one more lottery draw on the first start of a new day.
    void InitParam();
    // Copies the saved hero level into the run state.
    void SetDefine();

    std::string path;
    std::shared_ptr<GameData> datas;

    void Awake() override;
    void OnDestroy() override;

private:
    Routine LoadRoutine();
    // Reads or creates the record from the file at `path`.
    void ReadRecord();

    static inline GameDataManager* instance = nullptr;
};
