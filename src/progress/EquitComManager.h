#pragma once
// EquitComManager owns the equipment fragments: the rows of the fragment table sorted by quality and
// the fragment counts in the save record. The run controller prepares it at start-up, after the
// equipment. Fragment boxes and the shop lottery add fragments one at a time; the equipment screen
// lists them, uses them up when its combine button turns them into equipment (after asking
// EquitManager whether the package is full) and recycles whole stacks.

#include <memory>
#include <vector>

#include "data/EquitComData.h"
#include "data/EquitComLocalData.h"
#include "data/GameData.h"
#include "platform/scene/Behaviour.h"
#include "platform/util/OrderedMap.h"

class EquitComManager : public Behaviour {
public:
    using EquitComDataMap = OrderedMap<int, std::shared_ptr<EquitComData>>;

    static EquitComManager* Instance() { return instance; }

    // Keeps the record and indexes the table by quality, highest first, ties in table order.
    void DataPrepare(std::shared_ptr<GameData> gameData);
    // Stable bubble sort by quality, highest first.
    static void SortQuality(std::vector<std::shared_ptr<EquitComData>>& list);
    static EquitComLocalData EquitComDataToLocal(const EquitComData& ecd);

    const EquitComDataMap& GetEquitComDataList() const { return equit_com_data_list; }
    // The row, or null with the log line "not contant id:" and the id.
    std::shared_ptr<EquitComData> GetEquitComData(int id) const;
    const OrderedMap<int, EquitComLocalData>& GetEquitComLocalDataList() const;
    const EquitComDataMap& GetRoundEquitComDataList() const { return round_equit_com_data_list; }

    // One more of the fragment (a new stack of 1 goes to the end), saved.
    void AddEquitComData(const EquitComData& ecd);
    void AddEquitComData(int id);
    // The whole stack goes (recycling).
    void RemoveEquitComData(int id);
    // Uses `num` of the fragment; a stack at 0 or less goes. Saved in every case.
    void CompoundEquitData(int id, int num);

    EquitComDataMap equit_com_data_list;                                 // every row, by quality
    std::vector<std::shared_ptr<EquitComData>> sort_equit_com_data_list;  // working list of the sort
    EquitComDataMap round_equit_com_data_list;                           // fragments of this run; nothing fills it
    std::shared_ptr<GameData> gameData;

    void Start() override;
    void OnDestroy() override;

private:
    void Save() const;

    static inline EquitComManager* instance = nullptr;
};
