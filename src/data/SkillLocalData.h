#pragma once
// SkillLocalData is a skill kept between runs of one chapter, in the save record
// (GameData.skill_local_data_list): whether a skill reset may give it back and how many times it was
// gained. SkillManager creates these entries (count starting at 1) and restores skills from them.
// Fields are listed in save file order.

struct SkillLocalData {
    int id = 0;
    bool is_enable_reset = false;
    int count = 0;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("is_enable_reset", is_enable_reset);
        v("count", count);
    }

    bool operator==(const SkillLocalData&) const = default;
};
