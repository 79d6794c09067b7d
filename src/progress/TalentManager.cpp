/*
 * Keeps the player's talent entries in step with the talent table and turns equipped entries into
 * records the hero can apply. DataPrepare fills the table first, because entries, tiers and
 * records are all looked up in it. Learning and equipping change the entries in gameData, the
 * shared save record, and then save it. The records in equit_talent_list are rebuilt from those
 * entries at run start, before the hero reads them.
 */
#include "progress/TalentManager.h"

#include "data/Counter.h"
#include "data/GameDataManager.h"
#include "data/LoadDataManager.h"
#include "data/NumberText.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(TalentManager);

void TalentManager::Start() { instance = this; }

// Clears the pointer only while it still names this object, so destroying an old manager after a
// new one has started leaves the new one in place.
void TalentManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TalentManager::Save() {
    if (GameDataManager* save = GameDataManager::Instance()) save->Save();
}

bool TalentManager::IsOffered(int id) { return id != 40008; }

void TalentManager::DataPrepare(std::shared_ptr<GameData> data) {
    gameData = std::move(data);
    talent_data_list.Clear();
    bool refunded = false;
    for (const auto& row : LoadDataManager::Instance()->GetTable<TalentData>(JsonNames::props)) {
        if (row->id == 0) continue;
        // The row is indexed before AddTalent, which refuses an id the table does not contain.
        talent_data_list.TryAdd(row->id, row);
        if (row->type_lv == 1) AddTalent(*row);
        // RefundUnoffered stands left of the || so that it runs for every such row; the other way
        // round, the first refund would skip the rest.
        if (TalentLocalData* local = GetTalentLocalData(row->id); local && !IsOffered(row->id))
            refunded = RefundUnoffered(*local, *row) || refunded;
    }
    if (refunded) Save();
}

// Adds up the prices of the levels bought: level 3 pays back lv1_gold + lv2_gold + lv3_gold, and
// levels above 5 add nothing. Level and equipped flag are then cleared, so the next start finds
// nothing to repay.
bool TalentManager::RefundUnoffered(TalentLocalData& local, const TalentData& row) {
    if (local.level <= 0 && !local.is_equit) return false;
    int coins = 0;
    for (int level = 1; level <= local.level && level <= 5; ++level) {
        const int price = level == 1 ? row.lv1_gold : level == 2 ? row.lv2_gold : level == 3 ? row.lv3_gold
                                                      : level == 4 ? row.lv4_gold : row.lv5_gold;
        coins = Counter::Add(coins, price);
    }
    Log::Warning("talent " + std::to_string(row.id) + " is no longer offered: its " + std::to_string(local.level) +
                 " levels are paid back, " + std::to_string(coins) + " coins");
    gameData->coin_num = Counter::Add(gameData->coin_num, coins);
    local.level = 0;
    local.is_equit = false;
    return true;
}

std::shared_ptr<TalentData> TalentManager::GetTalentData(int id) const {
    const auto* row = talent_data_list.Find(id);
    return row ? *row : nullptr;
}

OrderedMap<int, TalentLocalData>* TalentManager::GetTalentLocalList() const {
    return gameData ? &gameData->talent_local_data_list : nullptr;
}

TalentLocalData* TalentManager::GetTalentLocalData(int id) const {
    return gameData ? gameData->talent_local_data_list.Find(id) : nullptr;
}

TalentLocalData TalentManager::TalentDataToLocal(const TalentData& td) {
    return TalentLocalData{td.id, 0, td.type, td.type_lv, false, false};
}

// TryAdd has to leave an existing entry alone: DataPrepare comes here for tier-1 rows at every
// start, when the entry may already hold bought levels.
void TalentManager::AddTalent(const TalentData& td) {
    if (!gameData || !talent_data_list.Contains(td.id) || !IsOffered(td.id)) return;
    gameData->talent_local_data_list.TryAdd(td.id, TalentDataToLocal(td));
}

void TalentManager::AddTalent(int id) {
    if (auto row = GetTalentData(id)) AddTalent(*row);
}

void TalentManager::UpgradeTalent(int id) {
    if (!IsOffered(id)) return;
    if (TalentLocalData* local = GetTalentLocalData(id)) {
        local->level = Counter::Add(local->level, 1);
        Save();
    }
    CheckTalent(id);
}

void TalentManager::CheckTalent(int id) {
    const TalentLocalData* local = GetTalentLocalData(id);
    if (!local || local->level < 5) return;
    // Type and tier are copied out first, so nothing reads local while AddTalent grows the map it
    // points into.
    const int type = local->type;
    const int next_tier = local->type_lv + 1;
    const size_t before = gameData->talent_local_data_list.Size();
    for (const auto& [row_id, row] : talent_data_list)
        if (row->type == type && row->type_lv == next_tier) AddTalent(*row);
    // The upgrade was saved before the tier opened; without this save the new entries would be lost
    // with the next quit, and nothing opens a tier again later.
    if (gameData->talent_local_data_list.Size() != before) Save();
}

void TalentManager::EquitTalent(int id) {
    TalentLocalData* local = GetTalentLocalData(id);
    if (!local || !IsOffered(id)) return;
    // The loop clears this talent's own flag too, so it is set only afterwards.
    for (auto& [other_id, other] : gameData->talent_local_data_list)
        if (other.type == local->type && other.type_lv == local->type_lv) other.is_equit = false;
    local->is_equit = true;
    AddInitiativeProperty(*local);
    Save();
}

// Returns a reference, so the text for levels outside 1 to 5 is a static string that outlives the
// call. A talent still at level 0 gets it, and AddInitiativeProperty then makes no record.
const std::string& TalentManager::LevelText(const TalentData& row, int level) {
    static const std::string none;
    switch (level) {
        case 1: return row.lv1_add;
        case 2: return row.lv2_add;
        case 3: return row.lv3_add;
        case 4: return row.lv4_add;
        case 5: return row.lv5_add;
        default: return none;
    }
}

void TalentManager::AddInitiativeProperty(const TalentLocalData& tld) {
    if (!IsOffered(tld.id)) return;
    auto row = GetTalentData(tld.id);
    if (!row) {
        Log::Debug("not content talent:" + std::to_string(tld.id));
        return;
    }
    const std::string& text = LevelText(*row, tld.level);
    if (text.empty()) return;
    Talent talent;
    talent.id = tld.id;
    // Entries are separated by | and each reads slot;value: "1;20|2;0.5" sets value_01 to 20 and
    // value_02 to 0.5. A malformed entry is skipped with a warning and the others still count.
    for (std::string_view entry : NumberText::Split(text, "|")) {
        const auto pieces = NumberText::Split(entry, ";");
        if (pieces.size() < 2 || pieces[0].empty()) {
            Log::Warning("talent " + std::to_string(tld.id) + ": value entry \"" + std::string(entry) + "\" is not slot;value");
            continue;
        }
        // Only the last character names the slot, so a piece ending in 2 means slot 2 whatever
        // stands before it.
        const auto slot = NumberText::ToInt(pieces[0].substr(pieces[0].size() - 1));
        const auto value = NumberText::ToFloat(pieces[1]);
        if (!slot || !value) {
            Log::Warning("talent " + std::to_string(tld.id) + ": value entry \"" + std::string(entry) + "\" is not slot;value");
            continue;
        }
        AddValue(talent, static_cast<float>(*slot), *value);
    }
    equit_talent_list.push_back(talent);
}

void TalentManager::AddValue(Talent& talent, float id, float value) {
    if (id == 1) {
        talent.value_01 = value;
    } else if (id == 2) {
        talent.value_02 = value;
    } else if (id == 3) {
        talent.value_03 = value;
    }
}

void TalentManager::AddEquitTalentData() {
    equit_talent_list.clear();
    if (!gameData) return;
    for (const auto& [id, local] : gameData->talent_local_data_list)
        if (local.is_equit) AddInitiativeProperty(local);
}
