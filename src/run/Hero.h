#pragma once
// Hero is the hero's attribute record: each field is the sum, over every dressed item, of the
// equipment column of the same name (attack, hit points, fire rate, bullet speed, reload time, the
// critical multiplier...). HeroAction builds it when a run begins and again whenever a new weapon is
// dressed; bullets carry a copy so the monster they hit can read the critical multiplier. Several
// totals are kept for the debug screen only.

#include <string>

#include "data/EquitData.h"
#include "platform/util/OrderedMap.h"

struct Hero {
    int att = 0;             // bullet attack
    float hp = 0;            // current hit points; starts as the total
    int def = 0;
    float scope = 0;
    float bullet = 0;        // shots per second
    float bullet2 = 0;       // bullet flight speed
    int number = 0;
    int capacity = 0;
    float cooling = 0;       // reload time in seconds
    int penetrate = 0;
    float repel = 0;
    int pond = 0;
    int effect = 0;
    int critical = 0;
    float critical_num = 0;  // critical damage multiplier (an integer column)
    float sustain = 0;
    float att_interval = 0;  // never filled

    // The sums over the dressed items, in map order. False, with the item and the column named in
    // `error`, when a column does not hold a number of its kind ("1.5" in an integer column); the
    // record is then left as it was.
    bool SumEquipment(const OrderedMap<int, EquitData>& dressed, std::string* error = nullptr);

    bool operator==(const Hero&) const = default;
};
