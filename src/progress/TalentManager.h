#pragma once
// TalentManager holds the talent table ("props"), the player's talent entries in the save record, the
// opening of talent tiers, learning and equipping. Talents have a side (type: 1 attack, 2 defence) and
// a tier (type_lv, from 1): every tier-1 talent is available from the start, a talent raised to level
// 5 opens the next tier of its side, and one talent per side and tier is equipped. When a run begins it
// turns each equipped talent into a Talent record for the hero. The talent and debug screens call it.
//
// A talent the hero has no rule for is not offered: it gets no entry, so it is never learned, charged
// or equipped, and the talent screen leaves its place empty. Levels a player bought in it before are
// paid back in coins at start-up.

#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/TalentData.h"
#include "platform/scene/Behaviour.h"
#include "platform/util/OrderedMap.h"
#include "progress/Talent.h"

class TalentManager : public Behaviour {
public:
    static TalentManager* Instance() { return instance; }

    enum class TalentLevel { first = 1, second = 2, three = 3, four = 4, five = 5 };

    // Indexes the table and makes every tier-1 talent available (the file is not written).
    void DataPrepare(std::shared_ptr<GameData> gameData);
    // False for a talent whose text describes nothing the game has (40008's marks on summons).
    static bool IsOffered(int id);
    // At run start: the records of the equipped talents.
    void Init() { AddEquitTalentData(); }
    void AddEquitTalentData();

    const OrderedMap<int, std::shared_ptr<TalentData>>& GetTalentDataList() const { return talent_data_list; }
    std::shared_ptr<TalentData> GetTalentData(int id) const;
    OrderedMap<int, TalentLocalData>* GetTalentLocalList() const;
    TalentLocalData* GetTalentLocalData(int id) const;
    const std::vector<Talent>& GetEquitTalentList() const { return equit_talent_list; }

    void AddTalent(const TalentData& td);
    void AddTalent(int id);
    static TalentLocalData TalentDataToLocal(const TalentData& td);

    // One level more (no cap here: the screen stops at 5), saved; then the next tier may open.
    void UpgradeTalent(int id);
    void CheckTalent(int id);
    // Equips this talent and unequips the others of its side and tier.
    void EquitTalent(int id);

    void AddInitiativeProperty(const TalentLocalData& tld);
    // Slot 1, 2 or 3 sets value_01, value_02 or value_03; any other slot is ignored.
    static void AddValue(Talent& talent, float id, float value);

    std::vector<Talent> equit_talent_list;
    OrderedMap<int, std::shared_ptr<TalentData>> talent_data_list;
    std::shared_ptr<GameData> gameData;

    void Start() override;
    void OnDestroy() override;

private:
    static const std::string& LevelText(const TalentData& row, int level);
    void Save();
    // Gives back the coins of the levels bought in a talent no longer offered; true when it did.
    bool RefundUnoffered(TalentLocalData& local, const TalentData& row);

    static inline TalentManager* instance = nullptr;
};
