#pragma once
// LevelLocalData is a chapter's progress in the save record (GameData.level_local_data_list, keyed by chapter
// number): the unlocking stage, the survival time of the last run and the next stage to play.
// LevelManager creates and changes these entries; the chapter selection screen reads them.
// Fields are listed in save file order.

struct LevelLocalData {
    int copy_num = 0;
    int unlock = 0;
    int survival_time = 0;
    int level = 0;

    template <class V>
    void Visit(V& v) {
        v("copy_num", copy_num);
        v("unlock", unlock);
        v("survival_time", survival_time);
        v("level", level);
    }

    bool operator==(const LevelLocalData&) const = default;
};
