#pragma once
// GameData is the save record: everything the player keeps between runs, in one object that lives in
// "GameData.json". GameDataManager reads it at start-up (or makes a new one with SetDefault) and hands
// it to every manager, which change it in place and ask for it to be written whole after each change.
// Fields are listed in save file order; the maps keep insertion order, which is the order of lists
// shown and of entries restored.
//
// A freshly constructed record has null texts, zeros, false and empty maps: that is what a save file
// without a field reads as. A new player's record is SetDefault.

#include <optional>
#include <string>

#include "data/AchievementLocalData.h"
#include "data/EquitComLocalData.h"
#include "data/EquitData.h"
#include "data/EquitLocalData.h"
#include "data/LevelLocalData.h"
#include "data/SkillLocalData.h"
#include "data/TalentLocalData.h"
#include "platform/util/OrderedMap.h"

struct GameData {
    std::optional<std::string> player_name;  // null until a name is chosen
    std::optional<std::string> last_time;    // null until the first daily refresh
    int coin_num = 0;
    int lottery_count = 0;
    int copy_num = 0;
    int add_feisheng_skill_count = 0;
    int level = 0;
    bool is_sound = false;
    bool is_music = false;
    bool is_shake = false;
    OrderedMap<int, EquitLocalData> equit_local_data_list;            // package, by equipment id
    OrderedMap<int, EquitData> equited_data_list;                     // dressed items, whole rows, by id
    OrderedMap<int, EquitComLocalData> equit_com_local_data_list;     // fragments, by fragment id
    OrderedMap<int, TalentLocalData> talent_local_data_list;          // by talent id
    OrderedMap<int, AchievementLocalData> achievement_local_data_list;  // by achievement id
    OrderedMap<int, SkillLocalData> skill_local_data_list;            // by skill id
    OrderedMap<int, LevelLocalData> level_local_data_list;            // by chapter number

    // Makes this the record of a new player: empty maps, null texts, zeros and false, except sound,
    // music and vibration on and one lottery draw.
    void SetDefault();

    template <class V>
    void Visit(V& v) {
        v("player_name", player_name);
        v("last_time", last_time);
        v("coin_num", coin_num);
        v("lottery_count", lottery_count);
        v("copy_num", copy_num);
        v("add_feisheng_skill_count", add_feisheng_skill_count);
        v("level", level);
        v("is_sound", is_sound);
        v("is_music", is_music);
        v("is_shake", is_shake);
        v("equit_local_data_list", equit_local_data_list);
        v("equited_data_list", equited_data_list);
        v("equit_com_local_data_list", equit_com_local_data_list);
        v("talent_local_data_list", talent_local_data_list);
        v("achievement_local_data_list", achievement_local_data_list);
        v("skill_local_data_list", skill_local_data_list);
        v("level_local_data_list", level_local_data_list);
    }

    bool operator==(const GameData&) const = default;
};
