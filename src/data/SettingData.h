#pragma once
// SettingData is a row of the settings table: a tuning constant or a weighted loot list, kept as text and parsed
// by its reader. SettingManager answers lookups by id.
// Table resource: Json/setting.

#include <string>

#include "data/DataBase.h"

class SettingData : public DataBase {
public:
    std::string vale;

    template <class V>
    void Visit(V& v) {
        v("vale", vale);
        DataBase::Visit(v);
    }

    bool operator==(const SettingData&) const = default;
};
