#pragma once
// TalentData is a row of the talent table (resource "props"): the talent's side (type) and tier (type_lv), the
// description list for the debug screen, the per-level gold prices and the per-level value texts.
// TalentManager indexes the rows; the id is also the hero property the talent drives.
// Table resource: Json/props.

#include <string>

#include "data/DataBase.h"

class TalentData : public DataBase {
public:
    std::string icon;
    int type = 0;
    int type_lv = 0;
    int unlock = 0;
    std::string type2;
    int lv1_gold = 0;
    int lv2_gold = 0;
    int lv3_gold = 0;
    int lv4_gold = 0;
    int lv5_gold = 0;
    std::string lv1_add;
    std::string lv2_add;
    std::string lv3_add;
    std::string lv4_add;
    std::string lv5_add;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("type", type);
        v("type_lv", type_lv);
        v("unlock", unlock);
        v("type2", type2);
        v("lv1_gold", lv1_gold);
        v("lv2_gold", lv2_gold);
        v("lv3_gold", lv3_gold);
        v("lv4_gold", lv4_gold);
        v("lv5_gold", lv5_gold);
        v("lv1_add", lv1_add);
        v("lv2_add", lv2_add);
        v("lv3_add", lv3_add);
        v("lv4_add", lv4_add);
        v("lv5_add", lv5_add);
        DataBase::Visit(v);
    }

    bool operator==(const TalentData&) const = default;
};
