#pragma once
// HeroLvData is a row of the hero level table: a level and the experience needed to reach it from the level
// below. The levelling and the in-run display look up the need of the next level.
// Table resource: Json/hero_lv.

#include <string>

#include "data/DataBase.h"

class HeroLvData : public DataBase {
public:
    int lv = 0;
    int lv_xp = 0;
    int all_xp = 0;

    template <class V>
    void Visit(V& v) {
        v("lv", lv);
        v("lv_xp", lv_xp);
        v("all_xp", all_xp);
        DataBase::Visit(v);
    }

    bool operator==(const HeroLvData&) const = default;
};
