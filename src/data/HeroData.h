#pragma once
// HeroData is a row of the hero table. Only the id is used: a run always creates hero 1001. HeroManager
// indexes the rows.
// Table resource: Json/hero.

#include <string>

#include "data/DataBase.h"

class HeroData : public DataBase {
public:
    std::string model;
    int unlock = 0;

    template <class V>
    void Visit(V& v) {
        v("model", model);
        v("unlock", unlock);
        DataBase::Visit(v);
    }

    bool operator==(const HeroData&) const = default;
};
