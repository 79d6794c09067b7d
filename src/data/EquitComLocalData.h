#pragma once
// EquitComLocalData is a fragment count in the save record (GameData.equit_com_local_data_list): how many of one
// fragment the player holds, at least 1 while the entry exists. EquitComManager keeps these entries.
// Fields are listed in save file order.

struct EquitComLocalData {
    int id = 0;
    int num = 0;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("num", num);
    }

    bool operator==(const EquitComLocalData&) const = default;
};
