#pragma once
// EquitComData is a row of the fragment table: the equipment a fragment combines into, how many fragments one
// combine uses, its quality and its recycling price. EquitComManager indexes the rows.
// Table resource: Json/equip_com.

#include <string>

#include "data/DataBase.h"

class EquitComData : public DataBase {
public:
    std::string icon;
    int com_id = 0;
    int num = 0;
    int quality = 0;
    int price = 0;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("com_id", com_id);
        v("num", num);
        v("quality", quality);
        v("price", price);
        DataBase::Visit(v);
    }

    bool operator==(const EquitComData&) const = default;
};
