/*
 * Turns the JSON table texts into typed rows, holds them in one map and answers lookups by table,
 * by id or at random. Awake fills the list of names and starts LoadAllJson, which runs LoadAll and
 * then, at the end of the frame, asks the save manager to load. LoadAll gathers everything in a
 * local map and swaps it in last, so the lookups see a complete set of tables or the previous
 * state.
 */
#include "data/LoadDataManager.h"

#include <cctype>

#include "data/EffectTable.h"
#include "data/GameDataManager.h"
#include "data/Random_nameData.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Resources.h"
#include "platform/scene/World.h"

REGISTER_COMPONENT(LoadDataManager);

// The new object is not returned directly: Awake has to set `instance` while AddComponent runs,
// and the flag is up just for that call so that Awake starts no loading.
LoadDataManager* LoadDataManager::Instance() {
    if (!instance) {
        World* world = World::Current();
        if (!world) return nullptr;
        making_empty_ = true;
        world->CreateGameObject("LoadDataManager")->AddComponent<LoadDataManager>();
        making_empty_ = false;
    }
    return instance;
}

void LoadDataManager::Awake() {
    instance = this;
    // Cleared first so that waking again does not list each table twice.
    fileNameList.clear();
    for (JsonNames name : kAllJsonNames) fileNameList.emplace_back(JsonNamesToString(name));
    // An empty loader made on demand by Instance() loads nothing.
    if (!making_empty_) StartRoutine(LoadAllJson());
}

void LoadDataManager::OnDestroy() {
    jsonDataList.Clear();
    // A loader that woke later has already taken over `instance`; destroying the older one must
    // not unset it.
    if (instance == this) instance = nullptr;
}

bool LoadDataManager::LoadAll(std::string* error) {
    OrderedMap<std::string, std::optional<TableRows>> tables;
    for (const std::string& name : fileNameList) {
        const auto member = JsonNamesFromString(name);
        const std::string path = "Json/" + name;
        const auto text = Resources::LoadText(path);
        if (!text || !member) {
            if (error) *error = path + ": the table is missing";
            return false;
        }
        // The text must exist even for this table, but the entry stays without rows, so
        // GetDataBase gives null for it.
        if (*member == JsonNames::copy_event) {
            tables.Set(name, std::nullopt);
            continue;
        }
        auto rows = ReadTable(*member, *text);
        if (!rows) {
            if (error) *error = rows.error();
            return false;
        }
        // The managers leave such rows out without a word; the log says it once per row. Random
        // names are drawn by position, so their ids mean nothing.
        for (size_t i = 0; *member != JsonNames::random_name && i < rows.value().size(); ++i) {
            const int id = rows.value()[i]->id;
            if (id > 0) continue;
            Log::Warning(path + ": row " + std::to_string(i) +
                         (id == 0 ? std::string(" has no id") : " has the id " + std::to_string(id)) +
                         "; no lookup finds it");
        }
        tables.Set(name, std::move(rows).value());
    }
    // How skills and talents act is read with them: a fault there stops start-up the same way.
    if (!EffectTable::LoadCurrent(error)) return false;
    // Reached after the tables and the effect table have all been read; an earlier return leaves
    // jsonDataList as it was.
    jsonDataList = std::move(tables);
    return true;
}

Routine LoadDataManager::LoadAllJson() {
    Log::Debug("<-----load json----->");
    std::string error;
    if (!LoadAll(&error)) {
        load_error_ = error;
        Log::Error(error);
        if (World* world = World::Current()) world->Quit(2);
        co_return;
    }
    // Looking for the save manager after the frame ends lets objects that wake later in the same
    // frame be found.
    co_await WaitForEndOfFrame();
    if (GameDataManager* save = GameDataManager::Instance())
        save->Load();
    else
        Log::Error("no save manager in the scene: the game data cannot be prepared");
}

const TableRows* LoadDataManager::GetDataBase(JsonNames jsonName) const {
    const auto* entry = jsonDataList.Find(std::string(JsonNamesToString(jsonName)));
    if (!entry || !entry->has_value()) return nullptr;
    // The pointer leads into jsonDataList, so it is good until LoadAll replaces the map or
    // OnDestroy clears it.
    return &**entry;
}

std::shared_ptr<DataBase> LoadDataManager::GetDataBase(JsonNames jsonName, int id) const {
    const TableRows* rows = GetDataBase(jsonName);
    if (!rows || rows->empty()) return nullptr;
    std::shared_ptr<DataBase> found = rows->front();
    // The scan runs to the end, so the last duplicate wins: with ids 1, 2, 2, asking for 2 gives
    // the third row and asking for 9 gives the first. A caller that needs an exact match must
    // compare the id.
    for (const auto& row : *rows)
        if (row->id == id) found = row;
    return found;
}

int LoadDataManager::GetDataBaseLenght(JsonNames jsonName) const {
    const TableRows* rows = GetDataBase(jsonName);
    return rows ? static_cast<int>(rows->size()) : 0;
}

std::string LoadDataManager::GetRandomName(JsonNames jsonName) const {
    const TableRows* rows = GetDataBase(jsonName);
    // The first row is never drawn, so a name needs at least two rows.
    if (!rows || rows->size() < 2 || jsonName != JsonNames::random_name) return {};
    const int count = static_cast<int>(rows->size());
    auto pick = [&]() -> const Random_nameData& {
        // The cast is valid because the check above admits random_name alone. Range excludes its
        // upper bound, so five rows give indexes 1 to 4, and each call draws again, so the parts
        // can come from different rows.
        return static_cast<const Random_nameData&>(*(*rows)[Random::Range(1, count)]);
    };
    std::string name;
    name += pick().name_front;
    name += pick().name_center;
    name += pick().name_later;
    return name;
}

std::string LoadDataManager::ToFirstUpper(std::string_view str) {
    std::string out(str);
    // toupper needs a value in unsigned char range, and a plain char may be negative.
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}
