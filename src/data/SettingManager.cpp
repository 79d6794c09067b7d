/*
 * Indexes the settings rows by id and parses a row's text at each numeric lookup, so a malformed
 * value is logged every time it is read. Start registers the instance. DataPrepare has to run
 * after the tables are loaded, or it leaves the map empty.
 */
#include "data/SettingManager.h"

#include "data/LoadDataManager.h"
#include "data/NumberText.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"

REGISTER_COMPONENT(SettingManager);

void SettingManager::Start() { instance = this; }

void SettingManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SettingManager::DataPrepare() {
    setting_data_list.Clear();
    for (const auto& row : LoadDataManager::Instance()->GetTable<SettingData>(JsonNames::setting)) {
        if (row->id == 0) continue;
        setting_data_list.TryAdd(row->id, row);
    }
}

int SettingManager::GetIntValue(int id) const {
    const auto* row = setting_data_list.Find(id);
    // An absent id gives 0 silently, while text that does not parse is logged first: "3.5" read as
    // an integer warns and gives 0.
    if (!row) return 0;
    auto value = NumberText::ToInt((*row)->vale);
    if (!value) Log::Warning("setting " + std::to_string(id) + " is not an integer: " + (*row)->vale);
    return value.value_or(0);
}

float SettingManager::GetFloatValue(int id) const {
    const auto* row = setting_data_list.Find(id);
    if (!row) return 0;
    auto value = NumberText::ToFloat((*row)->vale);
    if (!value) Log::Warning("setting " + std::to_string(id) + " is not a number: " + (*row)->vale);
    return value.value_or(0.0f);
}

std::string SettingManager::GetStringValue(int id) const {
    const auto* row = setting_data_list.Find(id);
    return row ? (*row)->vale : std::string();
}
