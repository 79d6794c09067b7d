/*
 * Turns the chapter table into lookups and moves the player's saved progress through it. Table
 * rows are keyed by stage id but progress entries by chapter number, so the methods that change
 * progress find the row first and use its copy_num to reach the entry. DataPrepare has to run
 * before the rest: until then lookups find nothing and changes are dropped.
 */
#include "progress/LevelManager.h"

#include <algorithm>
#include <string>

#include "data/Counter.h"
#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "data/LoadDataManager.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(LevelManager);

void LevelManager::Start() { instance = this; }

void LevelManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelManager::DataPrepare(std::shared_ptr<GameData> data) {
    gameData = std::move(data);
    level_data_list.Clear();
    for (const auto& row : LoadDataManager::Instance()->GetTable<LevelData>(JsonNames::copy))
        if (row->id != 0) level_data_list.TryAdd(row->id, row);
    // Needs both the record and the index set above. An entry already there is kept as it is, so
    // earlier progress survives this call.
    UnLockLevel(kFirstStageId);
}

std::shared_ptr<LevelData> LevelManager::GetLevelData(int id) const {
    const auto* row = level_data_list.Find(id);
    return row ? *row : nullptr;
}

std::shared_ptr<LevelData> LevelManager::GetLevelData(int coype_num, int mix_copy) const {
    // A finished chapter stands at 6 after PassLevel; asking with that number looks for stage 5.
    const int stage = std::min(mix_copy, 5);
    for (const auto& [id, row] : level_data_list)
        if (row->copy_num == coype_num && row->mix_copy == stage) return row;
    return nullptr;
}

std::shared_ptr<LevelData> LevelManager::GetNextLevelData(int id) const {
    for (const auto& [row_id, row] : level_data_list)
        if (row->unlock == id) return row;
    return nullptr;
}

OrderedMap<int, LevelLocalData>* LevelManager::GetLevelLocalDataList() const {
    return gameData ? &gameData->level_local_data_list : nullptr;
}

LevelLocalData* LevelManager::GetLevelLocalData(int id) const {
    return gameData ? gameData->level_local_data_list.Find(id) : nullptr;
}

bool LevelManager::AddLocalData(const LevelData& row) {
    if (!gameData) return false;
    return gameData->level_local_data_list.TryAdd(row.copy_num, LevelLocalData{row.copy_num, row.unlock, 0, 1});
}

void LevelManager::Save() {
    if (GameDataManager* save = GameDataManager::Instance()) save->Save();
}

void LevelManager::UnLockLevel(int id) {
    auto row = GetLevelData(id);
    if (!row) return;
    AddLocalData(*row);
    Save();
}

void LevelManager::UnLockNextLevel(int id) {
    auto next = GetNextLevelData(id);
    if (!next) return;
    Log::Debug("UnLockNextLevel:" + std::to_string(next->id));
    AddLocalData(*next);
    // Raised after the entry is added, so a listener can already find the new chapter's progress.
    GlobalAction::UnlockNextLevelAction.Raise(next->copy_num);
    Save();
}

void LevelManager::PassLevel(int id) {
    auto row = GetLevelData(id);
    LevelLocalData* local = row ? GetLevelLocalData(row->copy_num) : nullptr;
    if (!local) return;
    local->level = Counter::Add(local->level, 1);
    // A chapter at 3 moves to 4 and stops there. At 4 it becomes 5, unlocks the next chapter and
    // ends at 6. A later win makes 7, comes through here again and returns to 6.
    if (local->level > 4) {
        UnLockNextLevel(id);
        // Looked up again: unlocking may have added an entry to the map.
        if (LevelLocalData* again = GetLevelLocalData(row->copy_num)) again->level = 6;
    }
    Save();
}

void LevelManager::SetLevelSurvivalTime(int id, int second_time) {
    auto row = GetLevelData(id);
    LevelLocalData* local = row ? GetLevelLocalData(row->copy_num) : nullptr;
    if (!local) return;
    local->survival_time = second_time;
    Save();
}
