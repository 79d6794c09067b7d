#pragma once
// AchievementManager owns the achievement table and the player's progress entries in the save record.
// Each achievement's condition is three integers (kind; subject; threshold); at the end of a run the
// hero reports what the run achieved as such triples and every achievement a report meets becomes
// complete. The achievement screen lists them and collects completed ones.
//
// Kinds: 1 survived at least c seconds, 2 passed stage b, 3 passed a stage with id at least c using
// weapon b, 4 passed a stage with id at least c wearing exclusive item b, 5 passed at full health,
// 6 passed with a maximum health of 1.

#include <memory>

#include "data/AchievementData.h"
#include "data/GameData.h"
#include "platform/scene/Behaviour.h"
#include "platform/util/OrderedMap.h"

class AchievementManager : public Behaviour {
public:
    static AchievementManager* Instance() { return instance; }

    // Indexes the table and gives every achievement without an entry a fresh one.
    void DataPrepare(std::shared_ptr<GameData> gameData);
    static AchievementLocalData AchievementDataToLocal(const AchievementData& row);

    const OrderedMap<int, std::shared_ptr<AchievementData>>& GetAchievementDataList() const {
        return achievement_data_list;
    }
    OrderedMap<int, AchievementLocalData>* GetAchievementLocalDataList() const;

    // Completes every achievement whose condition a;b;c this report meets (kind and subject equal,
    // value at least the threshold), saving once per match.
    void CompleteAchievement(int condition0, int condition1, int condition2);
    // Marks the reward collected and saves.
    void GetAchievementAward(int id);

    OrderedMap<int, std::shared_ptr<AchievementData>> achievement_data_list;
    std::shared_ptr<GameData> gameData;

    void Start() override;
    void OnDestroy() override;

private:
    void Save();

    static inline AchievementManager* instance = nullptr;
};
