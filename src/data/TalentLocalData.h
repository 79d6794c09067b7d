#pragma once
// TalentLocalData is a talent entry in the save record (GameData.talent_local_data_list): the learned level
// (0 to 5), copies of the row's side and tier, and whether the talent is equipped. A talent is
// available exactly when its entry exists. TalentManager creates and changes these entries.
// Fields are listed in save file order.

struct TalentLocalData {
    int id = 0;
    int level = 0;
    int type = 0;
    int type_lv = 0;
    bool is_lock = false;
    bool is_equit = false;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("level", level);
        v("type", type);
        v("type_lv", type_lv);
        v("is_lock", is_lock);
        v("is_equit", is_equit);
    }

    bool operator==(const TalentLocalData&) const = default;
};
