/*
 * Turns skill grants into three linked records: the gained list for this run, the summed values
 * that game rules read, and the entries in the save record that a replay starts from. Preparation
 * fills the table and value maps first, because grants and pool additions look ids up there and
 * ignore what they do not find. Offers are then filtered from the pool by what is gained, and
 * picks come back through the grant forms, which update the lists, save, and add the row's values.
 * The values are not part of the save record; a replay rebuilds them by applying each kept entry
 * as many times as its count says.
 */
#include "progress/SkillManager.h"

#include <string>
#include <utility>
#include <vector>

#include "data/Counter.h"
#include "data/Define.h"
#include "data/GameDataManager.h"
#include "data/LoadDataManager.h"
#include "data/NumberText.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/res/ComponentRegistry.h"
#include "progress/SkillIds.h"

REGISTER_COMPONENT(SkillManager);

void SkillManager::Start() { instance = this; }

void SkillManager::OnDestroy() {
    // Only the registered object clears the pointer, so destroying an older manager after a newer
    // one has started leaves the newer one reachable.
    if (instance == this) instance = nullptr;
}

void SkillManager::DataPrepare(std::shared_ptr<GameData> data) {
    gameData = std::move(data);
    scene_skill_data_list.Clear();
    LoadDataManager* tables = LoadDataManager::Instance();
    if (!tables) return;
    for (const auto& sd : tables->GetTable<SkillData>(JsonNames::skills)) {
        if (sd->id == 0 || sd->unlock == kSwitchedOff) continue;
        skill_data_list.TryAdd(sd->id, sd);
        // The pool refuses ids missing from the table map, so the row has to be added there first.
        if (sd->type == kOfferPoolType) AddSceneSkill(sd);
        if (!skill_list.Contains(sd->id)) skill_list.Add(sd->id, Skill{});
    }
}

void SkillManager::Init() {
    // Zeroing comes before the restore because grants add to the values; left-over sums would
    // otherwise be counted again.
    for (auto& [id, skill] : skill_list) skill.Clear();
    gain_skill_data_list.Clear();
    if (!gameData) return;
    if (Define::run.is_same_copy_num) {
        // A replay of the chapter: the kept skills come back with as many applications as they had.
        // The counter and the kept list stay as they are.
        for (int id : gameData->skill_local_data_list.Keys()) {
            const SkillLocalData* saved = gameData->skill_local_data_list.Find(id);
            if (!saved) continue;
            const SkillLocalData entry = *saved;
            // Restoring goes through the normal grant path, which leaves an existing entry's count
            // and flag alone. An entry whose row is no longer in the table is skipped but stays in
            // the record.
            if (auto sd = GetSkillDataById(id)) AddGainSkill(sd, entry.count, entry.is_enable_reset);
        }
        return;
    }
    gameData->add_feisheng_skill_count = 0;
    gameData->skill_local_data_list.Clear();
    Save();
}

SkillManager::SkillDataMap SkillManager::GetSkillData(int num) {
    std::vector<std::shared_ptr<SkillData>> candidates;
    for (const auto& [id, sd] : scene_skill_data_list) {
        if (gain_skill_data_list.Contains(id)) continue;
        if (!DemandMet(*sd)) continue;
        candidates.push_back(sd);
    }
    return Draw(std::move(candidates), num);
}

SkillManager::SkillDataMap SkillManager::GetLastSkillData(int num) {
    std::vector<std::shared_ptr<SkillData>> candidates;
    for (const auto& [id, sd] : skill_data_list) {
        // Searches the whole table rather than the pool. A row with a demand is left out even when
        // that demand is met.
        if (sd->type == kFallbackType && sd->com_demand.empty()) candidates.push_back(sd);
    }
    return Draw(std::move(candidates), num);
}

SkillManager::SkillDataMap SkillManager::Draw(std::vector<std::shared_ptr<SkillData>> candidates, int num) const {
    SkillDataMap result;
    if (static_cast<int>(candidates.size()) <= num) {
        for (const auto& sd : candidates) result.TryAdd(sd->id, sd);
        return result;
    }
    // Draws without replacement: with 5 candidates and `num` 3, the picks are made from 5, then 4,
    // then 3 rows. The row must be stored before the erase, which shifts the later ones down. A
    // `num` of 0 or less gives an empty result.
    for (int i = 0; i < num; ++i) {
        const int index = Random::Range(0, static_cast<int>(candidates.size()));
        result.TryAdd(candidates[index]->id, candidates[index]);
        candidates.erase(candidates.begin() + index);
    }
    return result;
}

bool SkillManager::DemandMet(const SkillData& sd) const {
    if (sd.com_demand.empty()) return true;
    for (std::string_view piece : NumberText::Split(sd.com_demand, ";")) {
        // A demand that does not read as an id can never be met.
        const auto id = NumberText::ToInt(piece);
        if (!id || !gain_skill_data_list.Contains(*id)) return false;
    }
    return true;
}

int SkillManager::GetSkillCount() const {
    if (!gameData) return 0;
    int count = 0;
    for (const auto& [id, saved] : gameData->skill_local_data_list)
        if (saved.is_enable_reset) ++count;
    return count;
}

void SkillManager::ResetSkill() {
    if (!gameData) return;
    // Not saved here: the take-back is written together with the re-picks that follow it.
    std::vector<int> picked;
    for (const auto& [id, saved] : gameData->skill_local_data_list)
        if (saved.is_enable_reset) picked.push_back(id);
    // Removal waits for a second pass so that the kept list does not change while it is being
    // walked. The pool is untouched, so a skill taken back can be offered again if it is still
    // there.
    for (int id : picked) {
        gameData->skill_local_data_list.Remove(id);
        gain_skill_data_list.Remove(id);
    }
}

void SkillManager::AddSceneSkill(int id) {
    if (auto sd = GetSkillDataById(id)) AddSceneSkill(sd);
}

void SkillManager::AddSceneSkill(const std::shared_ptr<SkillData>& sd) {
    if (!sd || !skill_data_list.Contains(sd->id)) return;
    scene_skill_data_list.TryAdd(sd->id, sd);
}

void SkillManager::AddGainSkill(int id, bool is_enable_reset) {
    auto sd = GetSkillDataById(id);
    if (!sd) return;
    if (gain_skill_data_list.Contains(id)) {
        // Equipment re-granting a stacking skill adds its values again but does not count as a pick.
        if (SkillIds::IsStacking(id)) AddSkillValue(*sd);
        return;
    }
    Gain(sd, is_enable_reset, 1);
    AddSkillValue(*sd);
}

void SkillManager::AddGainSkill(const std::shared_ptr<SkillData>& sd, bool is_enable_reset) {
    if (!sd || !skill_data_list.Contains(sd->id)) return;
    const int id = sd->id;
    if (gain_skill_data_list.Contains(id)) {
        if (!SkillIds::IsStacking(id)) return;
        SkillLocalData* saved = gameData ? gameData->skill_local_data_list.Find(id) : nullptr;
        // The entry can be missing, for example without a save record; the values are still added
        // for this run, but no count is raised for a replay.
        if (saved) saved->count = Counter::Add(saved->count, 1);
        AddSkillValue(*sd);
        // The count decides how often a replay re-applies the skill, so it is written at once.
        if (saved) Save();
        return;
    }
    // Tested after the gained check, so picks made once 11015 is gained no longer move the
    // counter. Picks one and two only raise it to 1 and 2; the third reaches 3 and grants.
    if (id == SkillIds::feisheng) {
        if (!gameData) return;
        gameData->add_feisheng_skill_count = Counter::Add(gameData->add_feisheng_skill_count, 1);
        if (gameData->add_feisheng_skill_count < SkillIds::feisheng_picks) {
            // The pick counts toward the three even if the game is closed before anything else saves.
            Save();
            return;
        }
        GainFeisheng(sd, is_enable_reset);
        return;
    }
    Gain(sd, is_enable_reset, 1);
    AddSkillValue(*sd);
}

// The count comes before the flag. Swapping them still compiles, since int and bool convert to
// each other.
void SkillManager::AddGainSkill(const std::shared_ptr<SkillData>& sd, int count, bool is_enable_reset) {
    if (!sd || !skill_data_list.Contains(sd->id)) return;
    if (gain_skill_data_list.Contains(sd->id)) return;
    if (sd->id == SkillIds::feisheng) {
        // The kept entry shows that 11015 was already earned, so it is granted without the three
        // picks.
        if (gameData) gameData->add_feisheng_skill_count = 0;
        GainFeisheng(sd, is_enable_reset);
        return;
    }
    Gain(sd, is_enable_reset, count);
    // A count of 0 or less lists the skill as gained but adds no values.
    for (int i = 0; i < count; ++i) AddSkillValue(*sd);
}

SkillLocalData SkillManager::SkllDataToLocal(const SkillData& sd, bool is_enable_reset) const {
    SkillLocalData local;
    local.id = sd.id;
    local.is_enable_reset = is_enable_reset;
    local.count = 1;
    return local;
}

void SkillManager::Gain(const std::shared_ptr<SkillData>& sd, bool is_enable_reset, int count) {
    gain_skill_data_list.TryAdd(sd->id, sd);
    // An entry already kept wins over the new grant, so its count and reset flag survive both a
    // restore and a grant from elsewhere.
    if (gameData && !gameData->skill_local_data_list.Contains(sd->id)) {
        SkillLocalData local = SkllDataToLocal(*sd, is_enable_reset);
        // A skill granted several times at once is kept with that many applications, so a replay of
        // the chapter restores what was granted.
        if (count > 1) local.count = count;
        gameData->skill_local_data_list.Add(sd->id, local);
    }
    Save();
}

void SkillManager::GainFeisheng(const std::shared_ptr<SkillData>& sd, bool is_enable_reset) {
    gain_skill_data_list.TryAdd(sd->id, sd);
    auto bonus = GetSkillDataById(SkillIds::feisheng_bonus);
    if (bonus) gain_skill_data_list.TryAdd(bonus->id, bonus);
    // 11013 gets no entry of its own; restoring 11015 comes through here again and brings it back.
    if (gameData && !gameData->skill_local_data_list.Contains(sd->id))
        gameData->skill_local_data_list.Add(sd->id, SkllDataToLocal(*sd, is_enable_reset));
    Save();
    if (bonus) AddSkillValue(*bonus);
}

void SkillManager::RemoveSkill(int id) {
    const std::string id_text = std::to_string(id);
    if (gain_skill_data_list.Contains(id)) {
        Log::Debug("移除已获的技能：" + id_text);
        gain_skill_data_list.Remove(id);
    }
    if (scene_skill_data_list.Contains(id)) {
        Log::Debug("移除场景技能：" + id_text);
        scene_skill_data_list.Remove(id);
    }
    if (skill_data_list.Contains(id)) {
        Log::Debug("移除技能数据：" + id_text);
        // The table row itself stays, so the skill can be granted again later, starting from 0. To
        // be offered again it must also be put back in the pool.
        if (Skill* skill = skill_list.Find(id)) skill->Clear();
    }
    if (gameData && gameData->skill_local_data_list.Contains(id)) {
        Log::Debug("移除保存的技能：" + id_text);
        gameData->skill_local_data_list.Remove(id);
        Save();
    }
}

void SkillManager::AddSkillValue(const SkillData& sd) {
    if (sd.type1.empty()) return;
    Skill* skill = skill_list.Find(sd.id);
    if (!skill) return;
    // For example, "1;0.5|3;10" adds 0.5 to value1 and 10 to value3; applied twice, the row gives
    // 1 and 20.
    for (std::string_view piece : NumberText::Split(sd.type1, "|")) {
        const auto parts = NumberText::Split(piece, ";");
        if (parts.size() < 2) continue;
        const auto index = NumberText::ToInt(parts[0]);
        const auto value = NumberText::ToFloat(parts[1]);
        // A piece that does not read as "index;value" adds nothing; the rest of the row still counts.
        if (!index || !value) continue;
        AddValue(*skill, *index, *value);
    }
}

void SkillManager::AddValue(Skill& skill, int index, float value) {
    switch (index) {
        case 1: skill.value1 += value; break;
        case 2: skill.value2 += value; break;
        case 3: skill.value3 += value; break;
        case 4: skill.value4 += value; break;
        case 5: skill.value5 += value; break;
        // An index outside 1 to 5 is ignored.
        default: break;
    }
}

// Returns the live record, not a copy, so a write through the pointer changes the skill's values
// for every reader.
Skill* SkillManager::GetSkill(int id) { return skill_list.Find(id); }

std::shared_ptr<SkillData> SkillManager::GetSkillDataById(int id) const {
    const auto* sd = skill_data_list.Find(id);
    return sd ? *sd : nullptr;
}

void SkillManager::Save() const {
    if (GameDataManager* save = GameDataManager::Instance()) save->Save();
}
