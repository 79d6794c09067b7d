#pragma once
// DataBase is the common part of every configuration table row: the row's id, its display name and
// its description text. The table reader creates rows of the derived types (EquitData, SkillData, ...)
// and hands them out as DataBase pointers; managers cast them back to their table's row type and
// index them by id when they prepare.
//
// Every record lists its fields once in Visit, in file order; the JSON mapper reads and writes
// through it. Derived rows list their own columns first and then call DataBase::Visit.

#include <string>

class DataBase {
public:
    DataBase() = default;
    DataBase(const DataBase&) = default;
    DataBase(DataBase&&) = default;
    DataBase& operator=(const DataBase&) = default;
    DataBase& operator=(DataBase&&) = default;
    virtual ~DataBase();

    int id = 0;
    std::string name;
    std::string src;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("src", src);
    }

    bool operator==(const DataBase&) const = default;
};
