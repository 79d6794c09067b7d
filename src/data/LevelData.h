#pragma once
// LevelData is a row of the chapter table: one playable stage, its chapter (copy_num) and stage number within it
// (mix_copy, 1 to 5), the stage that unlocks the chapter and the monster hit-point bonus in
// ten-thousandths. LevelManager and the chapter selection screen read it; its id is the stage id.
// Table resource: Json/copy.

#include <string>

#include "data/DataBase.h"

class LevelData : public DataBase {
public:
    int copy_num = 0;
    int mix_copy = 0;
    int generation = 0;
    int difficulty = 0;
    int unlock = 0;
    int copy_time = 0;
    int mobile_speed = 0;
    int gold = 0;
    int lucky = 0;
    int xp = 0;
    int hp = 0;
    int type = 0;
    int obstacles = 0;

    template <class V>
    void Visit(V& v) {
        v("copy_num", copy_num);
        v("mix_copy", mix_copy);
        v("generation", generation);
        v("difficulty", difficulty);
        v("unlock", unlock);
        v("copy_time", copy_time);
        v("mobile_speed", mobile_speed);
        v("gold", gold);
        v("lucky", lucky);
        v("xp", xp);
        v("hp", hp);
        v("type", type);
        v("obstacles", obstacles);
        DataBase::Visit(v);
    }

    bool operator==(const LevelData&) const = default;
};
