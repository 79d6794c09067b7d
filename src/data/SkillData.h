#pragma once
// SkillData is a row of the skill table: its icon, kind, the skills shown beside it, the skills it demands, the
// values it contributes each time it is applied and the debug description. SkillManager indexes the
// rows (skipping switched-off ones) and draws offers from them.
// Table resource: Json/skills.

#include <string>

#include "data/DataBase.h"

class SkillData : public DataBase {
public:
    std::string icon;
    int type = 0;
    std::string typeid_;  // the column "typeid" (a C++ keyword)
    std::string com_demand;
    std::string com_result;
    int touch = 0;
    std::string touch_src;
    std::string type1;
    std::string type2;
    int unlock = 0;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("type", type);
        v("typeid", typeid_);
        v("com_demand", com_demand);
        v("com_result", com_result);
        v("touch", touch);
        v("touch_src", touch_src);
        v("type1", type1);
        v("type2", type2);
        v("unlock", unlock);
        DataBase::Visit(v);
    }

    bool operator==(const SkillData&) const = default;
};
