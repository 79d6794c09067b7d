#pragma once
// AchievementLocalData is an achievement's progress in the save record (GameData.achievement_local_data_list):
// whether its condition has been met and whether its reward has been collected.
// AchievementManager creates and changes these entries.
// Fields are listed in save file order.

struct AchievementLocalData {
    int id = 0;
    int num = 0;
    bool is_complete = false;
    bool is_get = false;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("num", num);
        v("is_complete", is_complete);
        v("is_get", is_get);
    }

    bool operator==(const AchievementLocalData&) const = default;
};
