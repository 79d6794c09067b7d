#pragma once
// SettingManager answers the settings table by id: tuning constants (move speeds, pick-up range, the
// base attack of fire balls and lightning, a new player's default equipment) and weighted loot lists.
// The run controller prepares it first when the data are ready; every other manager reads through it.

#include <memory>
#include <string>

#include "data/SettingData.h"
#include "platform/scene/Behaviour.h"
#include "platform/util/OrderedMap.h"

class SettingManager : public Behaviour {
public:
    static SettingManager* Instance() { return instance; }

    // Builds the map from the table: rows with id 0 are skipped and the first row of an id wins.
    void DataPrepare();

    // `vale` as a decimal integer; 0 when the id is absent or the text is not one.
    int GetIntValue(int id) const;
    // `vale` as a decimal number with "." as the point; 0 when absent or not a number.
    float GetFloatValue(int id) const;
    // `vale` as it stands; the empty text when absent.
    std::string GetStringValue(int id) const;

    OrderedMap<int, std::shared_ptr<SettingData>> setting_data_list;

    void Start() override;
    void OnDestroy() override;

private:
    static inline SettingManager* instance = nullptr;
};
