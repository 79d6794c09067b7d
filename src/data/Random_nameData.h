#pragma once
// Random_nameData is a row of the random-name table: one candidate for each of the three parts of a generated player
// name. The table loader draws the parts from rows 1 onward for the login screen.
// Table resource: Json/random_name.

#include <string>

#include "data/DataBase.h"

class Random_nameData : public DataBase {
public:
    Random_nameData() = default;
    Random_nameData(int id_, std::string name_front_, std::string name_center_, std::string name_later_);

    std::string name_front;
    std::string name_center;
    std::string name_later;

    template <class V>
    void Visit(V& v) {
        v("name_front", name_front);
        v("name_center", name_center);
        v("name_later", name_later);
        DataBase::Visit(v);
    }

    bool operator==(const Random_nameData&) const = default;
};
