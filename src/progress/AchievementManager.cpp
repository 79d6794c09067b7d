/*
 * Matches what a run reports against the achievement table and records the results in the player's
 * save record. DataPrepare must run first, with the table loader already in place: it indexes the
 * rows and links the record, and until then reports are ignored. Progress lives in the shared
 * GameData, so each change is made there and then written through GameDataManager.
 */
#include "progress/AchievementManager.h"

#include "data/GameDataManager.h"
#include "data/LoadDataManager.h"
#include "data/NumberText.h"
#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(AchievementManager);

void AchievementManager::Start() { instance = this; }

void AchievementManager::OnDestroy() {
    // Cleared only if it still points here, so a newer manager that has taken over stays
    // registered.
    if (instance == this) instance = nullptr;
}

void AchievementManager::Save() {
    if (GameDataManager* save = GameDataManager::Instance()) save->Save();
}

AchievementLocalData AchievementManager::AchievementDataToLocal(const AchievementData& row) {
    return AchievementLocalData{row.id, 0, false, false};
}

void AchievementManager::DataPrepare(std::shared_ptr<GameData> data) {
    gameData = std::move(data);
    achievement_data_list.Clear();
    for (const auto& row : LoadDataManager::Instance()->GetTable<AchievementData>(JsonNames::achievement)) {
        if (row->id == 0) continue;
        achievement_data_list.TryAdd(row->id, row);
        // Adds an entry only where the record has none, so saved progress survives each start.
        if (gameData) gameData->achievement_local_data_list.TryAdd(row->id, AchievementDataToLocal(*row));
    }
}

OrderedMap<int, AchievementLocalData>* AchievementManager::GetAchievementLocalDataList() const {
    return gameData ? &gameData->achievement_local_data_list : nullptr;
}

void AchievementManager::CompleteAchievement(int condition0, int condition1, int condition2) {
    if (!gameData) return;
    for (const auto& [id, row] : achievement_data_list) {
        const auto parts = NumberText::Split(row->type2, ";");
        // A condition without three integers can never be met, so its row is passed over; parts
        // after the third are ignored.
        if (parts.size() < 3) continue;
        const auto a = NumberText::ToInt(parts[0]);
        const auto b = NumberText::ToInt(parts[1]);
        const auto c = NumberText::ToInt(parts[2]);
        if (!a || !b || !c) continue;
        // With the condition "3;7;5", the report (3, 7, 6) completes the achievement, while (3, 7,
        // 4) falls short of the threshold and (3, 8, 6) has another subject.
        if (condition0 != *a || condition1 != *b || condition2 < *c) continue;
        AchievementLocalData* local = gameData->achievement_local_data_list.Find(id);
        if (!local) continue;
        local->is_complete = true;
        Save();
    }
}

void AchievementManager::GetAchievementAward(int id) {
    // Sets the collected mark only; handing out the reward itself is left to the caller.
    if (gameData)
        if (AchievementLocalData* local = gameData->achievement_local_data_list.Find(id)) local->is_get = true;
    Save();
}
