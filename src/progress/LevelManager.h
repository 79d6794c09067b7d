#pragma once
// LevelManager holds the chapter table and the player's way through it: one progress entry per
// unlocked chapter in the save record, saying which stage is next and how long the last run lasted.
// Winning a stage moves its chapter on; passing the fourth stage unlocks the next chapter, whose
// number goes out on UnlockNextLevelAction. The chapter screen reads it; the run controller passes
// stages and records survival times.

#include <memory>

#include "data/GameData.h"
#include "data/LevelData.h"
#include "platform/scene/Behaviour.h"
#include "platform/util/OrderedMap.h"

class LevelManager : public Behaviour {
public:
    static LevelManager* Instance() { return instance; }

    static constexpr int kFirstStageId = 52001;

    // Indexes the table and makes sure the first chapter is unlocked (saving the file).
    void DataPrepare(std::shared_ptr<GameData> gameData);

    const OrderedMap<int, std::shared_ptr<LevelData>>& GetLevelDataList() const { return level_data_list; }
    std::shared_ptr<LevelData> GetLevelData(int id) const;
    // The first row of the chapter with stage number min(mix_copy, 5).
    std::shared_ptr<LevelData> GetLevelData(int coype_num, int mix_copy) const;
    // The first row whose `unlock` names this stage.
    std::shared_ptr<LevelData> GetNextLevelData(int id) const;
    OrderedMap<int, LevelLocalData>* GetLevelLocalDataList() const;
    LevelLocalData* GetLevelLocalData(int id) const;

    void UnLockLevel(int id);
    void UnLockNextLevel(int id);
    void PassLevel(int id);
    // The last run's time replaces the old one, longer or not.
    void SetLevelSurvivalTime(int id, int second_time);

    OrderedMap<int, std::shared_ptr<LevelData>> level_data_list;
    std::shared_ptr<GameData> gameData;

    void Start() override;
    void OnDestroy() override;

private:
    // Adds the chapter's entry if it has none; true when one was added.
    bool AddLocalData(const LevelData& row);
    void Save();

    static inline LevelManager* instance = nullptr;
};
