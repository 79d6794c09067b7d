#pragma once
// MonsterData is a row of the monster table: body scale, base hit points, gem experience, chase speed and
// knock-back term (texts holding one decimal number each) plus columns only the debug screen shows.
// MonsterManager indexes the rows and sets monsters up from them.
// Table resource: Json/monster.

#include <string>

#include "data/DataBase.h"

class MonsterData : public DataBase {
public:
    std::string icon;
    std::string model;
    int type = 0;
    std::string hp;
    std::string xp;
    int att = 0;
    std::string speed;
    std::string repel;
    std::string max_repel;
    std::string frozen;
    int kill = 0;
    int anomaly = 0;
    std::string skill_type;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("model", model);
        v("type", type);
        v("hp", hp);
        v("xp", xp);
        v("att", att);
        v("speed", speed);
        v("repel", repel);
        v("max_repel", max_repel);
        v("frozen", frozen);
        v("kill", kill);
        v("anomaly", anomaly);
        v("skill_type", skill_type);
        DataBase::Visit(v);
    }

    bool operator==(const MonsterData&) const = default;
};
