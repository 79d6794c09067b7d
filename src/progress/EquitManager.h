#pragma once
// EquitManager owns the equipment: the rows of the equipment table in sorted order, the package (owned
// items not worn), the worn items (one per body part, saved as whole rows) and the items gained in
// this run. The run controller prepares it first of the managers and calls Init at every run start.
// The box choice and the HUD reward give items (GainEquitData) and dress the run's gains after a box
// (DressEquit); the
// equipment screen wears items from the package and recycles them; fragment combining asks whether
// the package is full. The hero builds its attributes from the worn items itself.
//
// Order of the worn items: a weapon is always put first; any other item takes the place of the item
// it replaces on its part, or goes to the end. The hero walks the worn items in order and must switch
// to its weapon before anything else, so every weapon worn through this manager comes first. Other
// maps never reuse a freed place: a new entry goes to the end.

#include <memory>
#include <string>
#include <vector>

#include "data/EquitData.h"
#include "data/EquitLocalData.h"
#include "data/GameData.h"
#include "platform/scene/Behaviour.h"
#include "platform/util/OrderedMap.h"

class EquitManager : public Behaviour {
public:
    using EquitDataMap = OrderedMap<int, std::shared_ptr<EquitData>>;

    static EquitManager* Instance() { return instance; }

    static constexpr int Max_Packge_Count = 60;
    // Settings naming the items a new player wears on parts still empty.
    static constexpr int kDefaultEquitSetting = 20001;
    static constexpr int kSecondDefaultEquitSetting = 20002;

    // Keeps the record, sorts and indexes the table, wears the default items on empty parts and
    // grants the set bonus (which finds no skills yet at start-up). Writes nothing.
    void DataPrepare(std::shared_ptr<GameData> gameData);
    // Run start: nothing gained in this run yet.
    void Init();

    // Stable bubble sorts, largest first; sorting is always SortPart then SortQuality, which orders by
    // quality, then part, then the order before.
    static void SortPart(std::vector<std::shared_ptr<EquitData>>& list);
    static void SortQuality(std::vector<std::shared_ptr<EquitData>>& list);
    // Rebuilds the package in sorted order; ids the table lacks keep their entries, after the rest.
    void Sort(OrderedMap<int, EquitLocalData>& package);
    static EquitLocalData EquitDataToLocal(const EquitData& ed);

    std::shared_ptr<EquitData> GetEquitData(int id) const;
    // Items in the package that the table knows (what the package screen shows).
    int GetEquitLocalDataLenght() const;
    // Only combining checks this; nothing else refuses an item.
    bool IsFullPackge() const;
    const EquitDataMap& GetEquitDataList() const { return equit_data_list; }
    const OrderedMap<int, EquitLocalData>& GetEquitLocalDataList() const;
    const OrderedMap<int, EquitData>& GetEquitedDataList() const;
    const EquitDataMap& GetRoundEuitDataList() const { return round_equit_data_list; }

    void AddRoundEquitData(int id);
    void AddRoundEquitData(const std::shared_ptr<EquitData>& ed);
    // Into the package if not there yet (never refused), then saved. Also how the screens move an item
    // between its worn slot and the package, so it does not look at the worn items.
    void AddEquitData(const EquitData& ed);
    void AddEquitData(int id);
    // A new item for the player (a box, a reward): one id is owned once, worn or in the package, so an
    // item already owned is paid instead at its recycle price in coins. True when the item is new.
    bool GainEquitData(const EquitData& ed);
    bool GainEquitData(int id);
    // Worn or in the package.
    bool IsOwned(int id) const;
    // Out of the package (recycling).
    void RemoveEquitData(int id);
    // Wears the item in place of the one on its part (which is not returned to the package here),
    // takes it out of the package, re-sorts the package, grants the set bonus when due and saves.
    void AddEquitedData(const EquitData& ed);
    void RemoveEquitedData(int id);
    // Wears each item gained in this run whose part is empty or worn at a lower quality; a replaced
    // item goes back to the package with its skills taken away.
    void DressEquit();
    // The item's `skill` ids are gained, its `skill2` ids join the offer pool.
    void AddEquitSkll(const EquitData& ed);
    void RemoveEquitSkill(const EquitData& ed);

    EquitDataMap equit_data_list;                              // every row, sorted
    std::vector<std::shared_ptr<EquitData>> sort_equit_data_list;  // working list of the sorts
    EquitDataMap round_equit_data_list;                        // gained in this run, in order of gain
    std::shared_ptr<GameData> gameData;

    void Start() override;
    void OnDestroy() override;

private:
    // An id both worn and in the package (left by earlier versions) keeps the worn copy only.
    void MendDuplicates();
    // Puts the row among the worn items: first for a weapon, else at `position` (-1: at the end).
    void Wear(const EquitData& ed, int position);
    // 28011 for 2-3 set pieces worn, 28012 for 4-5, 28016 for 6 or more.
    void GrantSetBonus();
    static std::vector<int> SkillIdList(const std::string& text);
    void Save() const;

    static inline EquitManager* instance = nullptr;
};
