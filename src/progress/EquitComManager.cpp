/*
 * Keeps the player's fragment stacks in the shared save record, beside an index of the fragment
 * table's rows. DataPrepare comes first: it stores the record and builds the index, and until then
 * changes do nothing and the stack list reads as empty. The change methods edit the record in
 * place and then call Save, which hands the writing to GameDataManager.
 */
#include "progress/EquitComManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/Counter.h"
#include "data/GameDataManager.h"
#include "data/LoadDataManager.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(EquitComManager);

namespace {
// Returned by reference when there is no record, so it has to outlive the call.
const OrderedMap<int, EquitComLocalData> kNoFragments;
}

void EquitComManager::Start() { instance = this; }

void EquitComManager::OnDestroy() {
    // A successor may have started before this one is destroyed; its registration must survive.
    if (instance == this) instance = nullptr;
}

void EquitComManager::DataPrepare(std::shared_ptr<GameData> data) {
    gameData = std::move(data);
    sort_equit_com_data_list.clear();
    if (LoadDataManager* tables = LoadDataManager::Instance()) {
        for (const auto& ecd : tables->GetTable<EquitComData>(JsonNames::equip_com))
            if (ecd->id != 0) sort_equit_com_data_list.push_back(ecd);
    }
    SortQuality(sort_equit_com_data_list);
    // The map is filled in sorted order, so walking it later yields the highest quality first.
    for (const auto& ecd : sort_equit_com_data_list) equit_com_data_list.TryAdd(ecd->id, ecd);
    sort_equit_com_data_list.clear();
}

void EquitComManager::SortQuality(std::vector<std::shared_ptr<EquitComData>>& list) {
    // Highest first; equals keep their order (the table's, or the order of gain).
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->quality > b->quality; });
}

EquitComLocalData EquitComManager::EquitComDataToLocal(const EquitComData& ecd) {
    EquitComLocalData local;
    local.id = ecd.id;
    local.num = 1;
    return local;
}

std::shared_ptr<EquitComData> EquitComManager::GetEquitComData(int id) const {
    if (const auto* ecd = equit_com_data_list.Find(id)) return *ecd;
    Log::Debug("not contant id:" + std::to_string(id));
    return nullptr;
}

const OrderedMap<int, EquitComLocalData>& EquitComManager::GetEquitComLocalDataList() const {
    return gameData ? gameData->equit_com_local_data_list : kNoFragments;
}

void EquitComManager::AddEquitComData(const EquitComData& ecd) {
    if (!gameData) return;
    if (EquitComLocalData* held = gameData->equit_com_local_data_list.Find(ecd.id))
        held->num = Counter::Add(held->num, 1);
    else
        gameData->equit_com_local_data_list.Add(ecd.id, EquitComDataToLocal(ecd));
    Save();
}

void EquitComManager::AddEquitComData(int id) {
    // An unknown id adds nothing and saves nothing.
    if (const auto* ecd = equit_com_data_list.Find(id)) AddEquitComData(**ecd);
}

void EquitComManager::RemoveEquitComData(int id) {
    if (!gameData || !gameData->equit_com_local_data_list.Remove(id)) return;
    Save();
}

void EquitComManager::CompoundEquitData(int id, int num) {
    if (!gameData) return;
    if (EquitComLocalData* held = gameData->equit_com_local_data_list.Find(id)) {
        held->num = Counter::Add(held->num, -num);
        // With 12 held, using 10 leaves 2; using 12 leaves 0 and the stack goes. `held` points
        // into the map, so nothing may use it after Remove.
        if (held->num <= 0) gameData->equit_com_local_data_list.Remove(id);
    }
    Save();
}

void EquitComManager::Save() const {
    if (GameDataManager* save = GameDataManager::Instance()) save->Save();
}
