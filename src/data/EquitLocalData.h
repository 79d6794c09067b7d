#pragma once
// EquitLocalData is an entry of the equipment package in the save record (GameData.equit_local_data_list):
// an owned item that is not dressed. Its place in the package map is its place in the package list.
// EquitManager creates and sorts these entries.
// Fields are listed in save file order.

struct EquitLocalData {
    int id = 0;

    template <class V>
    void Visit(V& v) {
        v("id", id);
    }

    bool operator==(const EquitLocalData&) const = default;
};
