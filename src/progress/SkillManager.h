#pragma once
// SkillManager owns every skill: the rows of the skill table, the pool a level-up may offer from, the
// skills gained in this run with the values each has added up, and the skills kept in the save record
// for the next run of the same chapter. The run controller prepares it once the data are ready and
// calls Init at every run start (after equipment, boxes and talents, before the hero is made). The
// level-up and box screens draw offers and grant picks; equipment grants its skills and feeds the
// pool; the hero reads the gained list and the values and applies them itself.
//
// Granting comes in three forms. The id form is used by equipment and the hero's weapon set-up, the
// row form by the level-up and box screens, the count form by the run-start restore. They differ only
// for a skill already gained (33001 to 33005 stack, the rest are not granted twice) and for 11015,
// which is gained on its third pick only and brings 11013 with it. A grant for a skill the table does
// not hold (switched off, unknown, or asked for before preparation) does nothing.
//
// Entries freed by a removal are not reused: a skill gained, pooled or saved again goes to the end of
// its map, so the saved list is always in order of gain.

#include <memory>
#include <vector>

#include "data/GameData.h"
#include "data/SkillData.h"
#include "data/SkillLocalData.h"
#include "platform/scene/Behaviour.h"
#include "platform/util/OrderedMap.h"
#include "progress/Skill.h"

class SkillManager : public Behaviour {
public:
    using SkillDataMap = OrderedMap<int, std::shared_ptr<SkillData>>;

    static SkillManager* Instance() { return instance; }

    static constexpr int kOfferPoolType = 3;  // `type` of rows in the offer pool from the start
    static constexpr int kFallbackType = 6;   // `type` of rows offered when the pool has nothing left
    static constexpr int kSwitchedOff = 1;    // `unlock` of a row the game leaves out

    // Keeps the record and builds the maps from the table. The pool is built afresh; the other maps
    // only gain what they lack, so preparing twice adds nothing twice.
    void DataPrepare(std::shared_ptr<GameData> gameData);
    // Run start: every value back to 0 and nothing gained; then either the kept skills are restored (a
    // replay of the same chapter) or the kept list and the 11015 pick counter are emptied and saved.
    void Init();

    // Up to `num` pool skills that are not gained and whose demands are all gained; all of them in pool
    // order when there are no more than `num`, else `num` drawn at random, in draw order.
    SkillDataMap GetSkillData(int num);
    // Up to `num` fallback rows (type 6, no demand), gained ones included.
    SkillDataMap GetLastSkillData(int num);
    // The kept skills the player picked (the points a skill reset gives back).
    int GetSkillCount() const;
    // Takes back the kept skills the player picked: out of the kept list and the gained list. Their
    // values stay; the re-picks that follow write the save.
    void ResetSkill();

    void AddSceneSkill(int id);
    void AddSceneSkill(const std::shared_ptr<SkillData>& sd);
    void AddGainSkill(int id, bool is_enable_reset);
    void AddGainSkill(const std::shared_ptr<SkillData>& sd, bool is_enable_reset);
    void AddGainSkill(const std::shared_ptr<SkillData>& sd, int count, bool is_enable_reset);
    SkillLocalData SkllDataToLocal(const SkillData& sd, bool is_enable_reset) const;
    // Takes a skill out of the gained list, the pool, its values and the kept list, writing one log
    // line for each place it was found in.
    void RemoveSkill(int id);
    // Adds the row's `type1` pieces to its value record once.
    void AddSkillValue(const SkillData& sd);
    static void AddValue(Skill& skill, int index, float value);

    // Null for a skill the table does not hold; callers read that as all values 0.
    Skill* GetSkill(int id);
    std::shared_ptr<SkillData> GetSkillDataById(int id) const;
    const SkillDataMap& GetGainSkillList() const { return gain_skill_data_list; }

    SkillDataMap skill_data_list;        // every kept row, in table order
    SkillDataMap scene_skill_data_list;  // the offer pool
    SkillDataMap gain_skill_data_list;   // gained in this run
    OrderedMap<int, Skill> skill_list;   // values of every known skill
    std::shared_ptr<GameData> gameData;

    void Start() override;
    void OnDestroy() override;

private:
    // True when every id of the row's `com_demand` is gained (an empty demand is met).
    bool DemandMet(const SkillData& sd) const;
    SkillDataMap Draw(std::vector<std::shared_ptr<SkillData>> candidates, int num) const;
    // Adds to the gained list, keeps an entry (with `count` when new) and saves. No values.
    void Gain(const std::shared_ptr<SkillData>& sd, bool is_enable_reset, int count);
    // 11015 with 11013: both gained, only 11015 kept, only 11013's values applied.
    void GainFeisheng(const std::shared_ptr<SkillData>& sd, bool is_enable_reset);
    void Save() const;

    static inline SkillManager* instance = nullptr;
};
