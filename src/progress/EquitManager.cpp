/*
 * Keeps what the player wears and carries in the save record, and the equipment table's rows by
 * id. DataPrepare must run first: it builds the row index that id lookups rest on, then clears
 * duplicates from the record and puts default items on empty parts. Items are put on through Wear,
 * which sets their order, while skills go to SkillManager and weapon changes go out through
 * GlobalAction. An item belongs either to the worn list or to the package, and code that moves one
 * has to take it out of the other.
 */
#include "progress/EquitManager.h"

#include <algorithm>
#include <utility>

#include "data/Counter.h"
#include "data/Define.h"
#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "data/LoadDataManager.h"
#include "data/NumberText.h"
#include "data/SettingManager.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "progress/SkillIds.h"
#include "progress/SkillManager.h"

REGISTER_COMPONENT(EquitManager);

namespace {
constexpr int kWeaponPart = static_cast<int>(Define::EquitPart::one);
constexpr int kSetPieceType = static_cast<int>(Define::EquitType::three);

// Static empty maps let the getters return a valid reference when there is no record.
const OrderedMap<int, EquitLocalData> kNoPackage;
const OrderedMap<int, EquitData> kNothingWorn;
}  // namespace

void EquitManager::Start() { instance = this; }

void EquitManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void EquitManager::DataPrepare(std::shared_ptr<GameData> data) {
    gameData = std::move(data);
    sort_equit_data_list.clear();
    if (LoadDataManager* tables = LoadDataManager::Instance()) {
        for (const auto& ed : tables->GetTable<EquitData>(JsonNames::equip))
            if (ed->id != 0) sort_equit_data_list.push_back(ed);
    }
    SortPart(sort_equit_data_list);
    // Sorting by part first and then stably by quality makes quality the main key and part the
    // tie-breaker. Parts 1, 4, 2 with qualities 3, 2, 3 end as parts 2, 1, 4. Swapping the two
    // calls would make part the main key.
    SortQuality(sort_equit_data_list);
    for (const auto& ed : sort_equit_data_list) equit_data_list.TryAdd(ed->id, ed);
    sort_equit_data_list.clear();
    if (!gameData) return;
    MendDuplicates();

    // A new player's items, on parts nothing is worn on. Recomputed at every start, so not saved here.
    if (SettingManager* settings = SettingManager::Instance()) {
        for (int setting : {kDefaultEquitSetting, kSecondDefaultEquitSetting}) {
            const int id = settings->GetIntValue(setting);
            auto ed = GetEquitData(id);
            if (!ed) {
                if (id != 0)  // 0: the setting is absent or names nothing on purpose
                    Log::Warning("setting " + std::to_string(setting) + " names equipment " + std::to_string(id) +
                             ", which the equipment table does not have: a new player does not get it");
                continue;
            }
            if (gameData->equited_data_list.Contains(ed->id)) continue;
            bool part_worn = false;
            for (const auto& [id, worn] : gameData->equited_data_list)
                if (worn.part == ed->part) part_worn = true;
            if (part_worn) continue;
            // AddEquitedData would save, so Wear is called directly. The -1 asks for the end of
            // the worn list, though a weapon still goes first.
            Wear(*ed, -1);
            // The default may have been lying in the package; left there it would be held twice.
            gameData->equit_local_data_list.Remove(ed->id);
        }
    }
    GrantSetBonus();
}

// Forgets the items gained in the run; the save record is not touched.
void EquitManager::Init() { round_equit_data_list.Clear(); }

void EquitManager::SortPart(std::vector<std::shared_ptr<EquitData>>& list) {
    // Highest first; equals keep their order (the table's, or the order of gain).
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->part > b->part; });
}

void EquitManager::SortQuality(std::vector<std::shared_ptr<EquitData>>& list) {
    // Highest first; equals keep their order (the table's, or the order of gain).
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->quality > b->quality; });
}

void EquitManager::Sort(OrderedMap<int, EquitLocalData>& package) {
    sort_equit_data_list.clear();
    // An item the table no longer has stays the player's, untouched and after the rest: a later
    // table may bring it back. Nothing shows or uses it meanwhile (it has no row).
    OrderedMap<int, EquitLocalData> unknown;
    for (const auto& [id, local] : package) {
        if (auto ed = GetEquitData(id))
            sort_equit_data_list.push_back(ed);
        else
            unknown.TryAdd(id, local);
    }
    SortPart(sort_equit_data_list);
    SortQuality(sort_equit_data_list);
    package.Clear();
    // Known items are rebuilt from their rows, so nothing but the id carries over. A further field
    // in EquitLocalData would be reset here unless it is copied from the old entry.
    for (const auto& ed : sort_equit_data_list) package.TryAdd(ed->id, EquitDataToLocal(*ed));
    for (const auto& [id, local] : unknown) package.TryAdd(id, local);
    sort_equit_data_list.clear();
}

EquitLocalData EquitManager::EquitDataToLocal(const EquitData& ed) {
    EquitLocalData local;
    local.id = ed.id;
    return local;
}

std::shared_ptr<EquitData> EquitManager::GetEquitData(int id) const {
    const auto* ed = equit_data_list.Find(id);
    return ed ? *ed : nullptr;
}

int EquitManager::GetEquitLocalDataLenght() const {
    if (!gameData) return 0;
    // Only items with a row take a place in the package the player sees.
    int count = 0;
    for (const auto& [id, local] : gameData->equit_local_data_list)
        if (equit_data_list.Contains(id)) ++count;
    return count;
}

// AddEquitData does not check this limit, so a caller that must respect it asks first, as
// EquitCombine does.
bool EquitManager::IsFullPackge() const { return GetEquitLocalDataLenght() >= Max_Packge_Count; }

const OrderedMap<int, EquitLocalData>& EquitManager::GetEquitLocalDataList() const {
    return gameData ? gameData->equit_local_data_list : kNoPackage;
}

const OrderedMap<int, EquitData>& EquitManager::GetEquitedDataList() const {
    return gameData ? gameData->equited_data_list : kNothingWorn;
}

void EquitManager::AddRoundEquitData(int id) {
    if (auto ed = GetEquitData(id)) AddRoundEquitData(ed);
}

void EquitManager::AddRoundEquitData(const std::shared_ptr<EquitData>& ed) {
    if (ed) round_equit_data_list.TryAdd(ed->id, ed);
}

// Looks neither at the worn items nor at the package limit. Adding an item that is still worn
// would leave two copies until MendDuplicates runs at the next DataPrepare.
void EquitManager::AddEquitData(const EquitData& ed) {
    if (!gameData) return;
    gameData->equit_local_data_list.TryAdd(ed.id, EquitDataToLocal(ed));
    Save();
}

void EquitManager::AddEquitData(int id) {
    if (auto ed = GetEquitData(id)) AddEquitData(*ed);
}

bool EquitManager::IsOwned(int id) const {
    return gameData && (gameData->equited_data_list.Contains(id) || gameData->equit_local_data_list.Contains(id));
}

// True means the item went into the package. An owned item is paid out at its price instead, so
// 100 coins and a price of 50 give 150, and the result is false, as it is without a record.
bool EquitManager::GainEquitData(const EquitData& ed) {
    if (!gameData) return false;
    if (!IsOwned(ed.id)) {
        AddEquitData(ed);
        return true;
    }
    Log::Debug("equipment " + std::to_string(ed.id) + " is owned already: paid as " + std::to_string(ed.price) + " coins");
    gameData->coin_num = Counter::Add(gameData->coin_num, ed.price);
    Save();
    // Adding nothing shows the record's coins on the hub's top bar.
    GlobalAction::AddCoinNumAction.Raise(0);
    return false;
}

bool EquitManager::GainEquitData(int id) {
    auto ed = GetEquitData(id);
    return ed && GainEquitData(*ed);
}

void EquitManager::MendDuplicates() {
    // Collecting the ids first lets one save cover all removals, with none when nothing was
    // doubled.
    std::vector<int> twice;
    for (const auto& [id, worn] : gameData->equited_data_list)
        if (gameData->equit_local_data_list.Contains(id)) twice.push_back(id);
    for (int id : twice) {
        gameData->equit_local_data_list.Remove(id);
        Log::Warning("equipment " + std::to_string(id) + " was both worn and in the package: the package copy is removed");
    }
    if (!twice.empty()) Save();
}

void EquitManager::RemoveEquitData(int id) {
    if (!gameData || !gameData->equit_local_data_list.Remove(id)) return;
    Save();
}

// Puts the item on and takes its copy out of the package. An item it displaces from the same part
// is dropped, not packed, so a caller that wants to keep it must add it to the package, as
// DressEquit does.
void EquitManager::AddEquitedData(const EquitData& ed) {
    if (!gameData) return;
    auto& worn = gameData->equited_data_list;
    int freed = -1;
    int position = 0;
    for (const auto& [id, item] : worn) {
        if (item.part == ed.part) {
            freed = position;
            break;
        }
        ++position;
    }
    // The replacement takes the old item's place. With parts 1, 3, 2 worn, a new part 3 item has
    // freed = 1; removal leaves 1, 2 and Wear inserts before index 1, giving 1, 3, 2 again.
    // Removing after the loop keeps its iteration valid.
    if (freed >= 0) worn.Remove(worn.Keys()[freed]);
    if (!worn.Contains(ed.id)) Wear(ed, freed);
    gameData->equit_local_data_list.Remove(ed.id);
    Sort(gameData->equit_local_data_list);
    GrantSetBonus();
    Save();
}

void EquitManager::RemoveEquitedData(int id) {
    if (!gameData) return;
    gameData->equited_data_list.Remove(id);
    Save();
}

void EquitManager::DressEquit() {
    if (!gameData) return;
    // A copy keeps the loop below valid whatever the skill calls and raised actions do to
    // round_equit_data_list.
    const std::vector<std::shared_ptr<EquitData>> gained = [&] {
        std::vector<std::shared_ptr<EquitData>> rows;
        for (const auto& [id, ed] : round_equit_data_list) rows.push_back(ed);
        return rows;
    }();
    for (const auto& ed : gained) {
        const std::string id_text = std::to_string(ed->id);
        Log::Debug("本局游戏获取装备：" + id_text);
        if (gameData->equited_data_list.Contains(ed->id)) {
            Log::Debug("已装备：" + id_text);
            continue;
        }
        // One item is worn per part, so the first worn item of this part, from the last, is the one.
        std::vector<EquitData> worn;
        // Copied by value because `old` is still read after RemoveEquitedData has erased its entry
        // from the record.
        for (const auto& [id, item] : gameData->equited_data_list) worn.push_back(item);
        bool part_found = false;
        for (auto it = worn.rbegin(); it != worn.rend(); ++it) {
            const EquitData& old = *it;
            if (old.part != ed->part) continue;
            part_found = true;
            // Equal quality keeps the worn item: against a worn 3, a gained 3 changes nothing and
            // a gained 4 replaces it.
            if (old.quality < ed->quality) {
                Log::Debug("替换：" + id_text + "   " + std::to_string(old.id));
                RemoveEquitedData(old.id);
                AddEquitData(old);
                // The old skills go before the new ones come. In the other order, an id that both
                // items name would reach RemoveSkill last and the new item would lose it.
                RemoveEquitSkill(old);
                AddEquitedData(*ed);
                AddEquitSkll(*ed);
                if (ed->part == kWeaponPart) GlobalAction::SwitchWeaponAction.Raise(ed->id);
            }
            break;
        }
        // Stays false only for an empty part; a worn item that won the comparison has set it, so
        // the gained one is not put on here.
        if (!part_found) {
            Log::Debug("穿戴：" + id_text);
            AddEquitedData(*ed);
            AddEquitSkll(*ed);
            // A first weapon must reach the hero as well, or it would fight on without one.
            if (ed->part == kWeaponPart) GlobalAction::SwitchWeaponAction.Raise(ed->id);
        }
    }
}

void EquitManager::AddEquitSkll(const EquitData& ed) {
    SkillManager* skills = SkillManager::Instance();
    if (!skills) return;
    for (int id : SkillIdList(ed.skill)) skills->AddGainSkill(id, false);
    for (int id : SkillIdList(ed.skill2)) skills->AddSceneSkill(id);
}

void EquitManager::RemoveEquitSkill(const EquitData& ed) {
    SkillManager* skills = SkillManager::Instance();
    for (int id : SkillIdList(ed.skill)) {
        Log::Debug("移除技能1:" + std::to_string(id));
        if (skills) skills->RemoveSkill(id);
    }
    for (int id : SkillIdList(ed.skill2)) {
        Log::Debug("移除技能2:" + std::to_string(id));
        if (skills) skills->RemoveSkill(id);
    }
}

// Inserts before index `position`, or at the end when that is negative or past the last item: 20
// at position 1 in 11, 12, 13 gives 11, 20, 12, 13. A weapon is forced to the front. The caller
// must have checked gameData and that the item is not worn yet.
void EquitManager::Wear(const EquitData& ed, int position) {
    auto& worn = gameData->equited_data_list;
    if (ed.part == kWeaponPart) position = 0;
    if (position < 0 || position >= static_cast<int>(worn.Size())) {
        worn.TryAdd(ed.id, ed);
        return;
    }
    OrderedMap<int, EquitData> reordered;
    int index = 0;
    for (const auto& [id, item] : worn) {
        if (index++ == position) reordered.TryAdd(ed.id, ed);
        reordered.TryAdd(id, item);
    }
    worn.Swap(reordered);
}

void EquitManager::GrantSetBonus() {
    if (!gameData) return;
    int pieces = 0;
    for (const auto& [id, item] : gameData->equited_data_list)
        if (item.type == kSetPieceType) ++pieces;
    // Just the highest tier reached is granted by a call: 3 pieces give set_two, 5 give set_four,
    // and 1 gives nothing.
    int bonus = 0;
    if (pieces >= 6)
        bonus = SkillIds::set_six;
    else if (pieces >= 4)
        bonus = SkillIds::set_four;
    else if (pieces >= 2)
        bonus = SkillIds::set_two;
    if (bonus == 0) return;
    // Before the skills are prepared (at start-up) this finds no skill and does nothing.
    if (SkillManager* skills = SkillManager::Instance()) skills->AddGainSkill(bonus, false);
}

// Reads ids separated by semicolons, so "101;102" gives 101 and 102. A piece that ToInt cannot
// turn into a number is skipped and the rest still count.
std::vector<int> EquitManager::SkillIdList(const std::string& text) {
    std::vector<int> ids;
    if (text.empty()) return ids;
    for (std::string_view piece : NumberText::Split(text, ";")) {
        if (auto id = NumberText::ToInt(piece)) ids.push_back(*id);
    }
    return ids;
}

void EquitManager::Save() const {
    // Without a GameDataManager the change stays in memory, in gameData.
    if (GameDataManager* save = GameDataManager::Instance()) save->Save();
}
