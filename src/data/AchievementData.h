#pragma once
// AchievementData is a row of the achievement table: the text shown in the achievement list and the condition, three
// integers "kind;subject;threshold" that a run's report must meet. AchievementManager indexes the
// rows by id and completes entries against them.
// Table resource: Json/achievement.

#include <string>

#include "data/DataBase.h"

class AchievementData : public DataBase {
public:
    std::string type;
    std::string type1;
    std::string type2;
    std::string drop;

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("type1", type1);
        v("type2", type2);
        v("drop", drop);
        DataBase::Visit(v);
    }

    bool operator==(const AchievementData&) const = default;
};
