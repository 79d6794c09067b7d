#pragma once
// CopyTimeData is a row of the wave schedule table: from which minute of a run it applies, the stages it belongs to,
// the ordinary wave (monster ids, interval, passes), the boss group and the boss drop text.
// CopyTimeManager picks the rows of the stage being played.
// Table resource: Json/copy_time.

#include <string>

#include "data/DataBase.h"

class CopyTimeData : public DataBase {
public:
    std::string copy;
    int time = 0;
    std::string refresh;
    std::string interval;
    int number = 0;
    std::string boss;
    int multiple = 0;
    std::string src1;
    std::string drop;
    std::string event_type;

    template <class V>
    void Visit(V& v) {
        v("copy", copy);
        v("time", time);
        v("refresh", refresh);
        v("interval", interval);
        v("number", number);
        v("boss", boss);
        v("multiple", multiple);
        v("src1", src1);
        v("drop", drop);
        v("event_type", event_type);
        DataBase::Visit(v);
    }

    bool operator==(const CopyTimeData&) const = default;
};
