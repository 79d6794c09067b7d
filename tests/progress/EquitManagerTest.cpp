// Equipment between runs: the sorted table and package, a new player's default items, wearing from
// the equipment screen with the set bonus, the package's capacity and the run list.

#include "EquitSkillFixture.h"

namespace {
// Runs EquitManager on small tables written for each case and checks both the live record and the
// save file. A test writes its tables and settings first, because Prepare loads them and hands one
// GameData to the managers. That record stays shared as record_, so Package and Worn see a change
// at once, while Saved flushes and reads the file back. Key order matters throughout: the expected
// vectors check sorting and placement as well as membership.
class EquitManagerTest : public EquitSkillFixture {
protected:
    // The values are written as strings, each the id of a default item. Settings(0, 0) leaves
    // nothing to wear by default, so a test starts with just the record it passes.
    void Settings(int first, int second) {
        WriteTable("setting", R"([{"id":20001,"vale":")" + std::to_string(first) + R"("},{"id":20002,"vale":")" +
                                  std::to_string(second) + R"("}])");
    }
    // Needs Prepare first: record_ is null until then.
    std::vector<int> Package() { return record_->equit_local_data_list.Keys(); }
    std::vector<int> Worn() { return record_->equited_data_list.Keys(); }
    // Items go in as listed, so a test can start from an unsorted package or a worn list in an
    // unusual order. Ids are not checked against a table here.
    static std::shared_ptr<GameData> Record(const std::vector<int>& package, const std::vector<EquitData>& worn = {}) {
        auto record = std::make_shared<GameData>();
        record->SetDefault();
        for (int id : package) record->equit_local_data_list.Add(id, EquitLocalData{id});
        for (const EquitData& ed : worn) record->equited_data_list.Add(ed.id, ed);
        return record;
    }
    // Fills only these four fields; att and the rest keep their defaults, unlike a row loaded from
    // the table.
    static EquitData Worn(int id, int part, int quality, int type = 1) {
        EquitData ed;
        ed.id = id;
        ed.part = part;
        ed.quality = quality;
        ed.type = type;
        return ed;
    }
};

TEST_F(EquitManagerTest, TheTableIsOrderedByQualityThenPartHighestFirstTiesInTableOrder) {
    WriteTable("equip", Table({
                            EquipRow(1001, 2, 3),
                            EquipRow(1002, 5, 3),
                            EquipRow(1003, 2, 5),
                            EquipRow(0, 7, 9),
                            EquipRow(1004, 2, 3),
                            EquipRow(1005, 7, 1),
                            EquipRow(1006, 1, 5),
                        }));
    Settings(0, 0);
    Prepare();
    // Quality 5 gives 1003 (part 2) before 1006 (part 1). Quality 3 gives 1002 (part 5), then 1001
    // and 1004, equal on both keys and so in table order. 1005 comes last despite part 7, since
    // quality counts first.
    EXPECT_EQ(equit_->GetEquitDataList().Keys(), (std::vector<int>{1003, 1006, 1002, 1001, 1004, 1005}));
    // The row with id 0 would lead the list with quality 9, but it is left out of the table
    // altogether.
    EXPECT_EQ(equit_->GetEquitData(0), nullptr);
    EXPECT_EQ(equit_->GetEquitData(4242), nullptr);
}

TEST_F(EquitManagerTest, WearingReSortsThePackage) {
    WriteTable("equip", Table({EquipRow(3001, 2, 5), EquipRow(3002, 6, 3), EquipRow(3003, 4, 5), EquipRow(3004, 1, 1)}));
    Settings(0, 0);
    Prepare(Record({3001, 3002, 3003, 3004, 4242}));
    // Wearing takes 3004 out of the package, then sorts the rest: 3003 (quality 5, part 4), 3001
    // (quality 5, part 2), 3002 (quality 3).
    equit_->AddEquitedData(*equit_->GetEquitData(3004));
    // An id the table no longer has stays the player's, after the sorted items.
    EXPECT_EQ(Package(), (std::vector<int>{3003, 3001, 3002, 4242}));
    EXPECT_EQ(Saved().equit_local_data_list.Keys(), (std::vector<int>{3003, 3001, 3002, 4242}));
    // The package holds four keys, but 4242 has no table row and is not counted.
    EXPECT_EQ(equit_->GetEquitLocalDataLenght(), 3);
    EXPECT_EQ(Saved().equited_data_list.Keys(), (std::vector<int>{3004}));
}

TEST_F(EquitManagerTest, ANewPlayerWearsTheDefaultItemsOnEmptyPartsWithoutSaving) {
    const std::vector<std::string> equip = {EquipRow(2001, 1, 1), EquipRow(1001, 2, 1), EquipRow(1002, 2, 2)};
    struct Case {
        const char* name;
        int first, second;
        std::shared_ptr<GameData> record;
        std::vector<int> worn;
        std::vector<int> package;
    };
    // A null record means a new player's. Part 1 is the weapon's and leads the worn list,
    // whichever setting names it. A default item is worn only if its part is free: with 1001 and
    // 1002 both on part 2, the second finds it taken.
    const Case cases[] = {
        {"both parts empty", 2001, 1001, nullptr, {2001, 1001}, {}},
        {"the weapon goes first", 1001, 2001, nullptr, {2001, 1001}, {}},
        {"one part already worn", 2001, 1001, Record({}, {Worn(1002, 2, 2)}), {2001, 1002}, {}},
        {"a default item in the package leaves it", 1001, 0, Record({1002, 1001}), {1001}, {1002}},
        {"both on one part: the first only", 1001, 1002, nullptr, {1001}, {}},
        {"already worn", 1001, 0, Record({}, {Worn(1001, 2, 1)}), {1001}, {}},
        {"not in the table", 5555, 0, nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes any save file left by the previous case, so the SaveExists check speaks for this
        // case alone.
        NewGame();
        WriteTable("equip", Table(equip));
        Settings(c.first, c.second);
        Prepare(c.record);
        EXPECT_EQ(Worn(), c.worn);
        EXPECT_EQ(Package(), c.package);
        // SaveExists flushes first, so a write still pending would show up here too.
        EXPECT_FALSE(SaveExists());
    }
}

TEST_F(EquitManagerTest, WearingFromTheScreenReplacesThePartsItemInItsPlace) {
    WriteTable("equip", Table({EquipRow(2001, 1, 1), EquipRow(2011, 1, 2), EquipRow(1001, 2, 1), EquipRow(3001, 3, 1),
                               EquipRow(1002, 2, 3)}));
    Settings(0, 0);
    // An older save whose weapon is not first.
    Prepare(Record({1002, 2011}, {Worn(1001, 2, 1), Worn(3001, 3, 1), Worn(2001, 1, 1)}));

    // 1002 shares part 2 with 1001 and takes over its first position; the other two do not move.
    equit_->AddEquitedData(*equit_->GetEquitData(1002));
    EXPECT_EQ(Worn(), (std::vector<int>{1002, 3001, 2001}));
    // The replaced item is not put back here (the screen returns it itself).
    EXPECT_EQ(Package(), (std::vector<int>{2011}));

    // The weapon is the exception to keeping the place: 2001 was last, yet its replacement 2011
    // moves to the front.
    equit_->AddEquitedData(*equit_->GetEquitData(2011));
    EXPECT_EQ(Worn(), (std::vector<int>{2011, 1002, 3001}));
    const GameData saved = Saved();
    EXPECT_EQ(saved.equited_data_list.Keys(), (std::vector<int>{2011, 1002, 3001}));
    EXPECT_TRUE(saved.equit_local_data_list.Empty());
    // Quality 3 is that of 1002's own table row, not the 1 of the item it replaced.
    EXPECT_EQ(saved.equited_data_list.Find(1002)->quality, 3);
}

TEST_F(EquitManagerTest, SetPiecesGrantTheirBonusAtTwoFourAndSixAndNothingTakesItBack) {
    std::vector<std::string> equip;
    for (int part = 1; part <= 7; ++part) {
        equip.push_back(EquipRow(5000 + part, part, 2, 3));  // set pieces
        equip.push_back(EquipRow(6000 + part, part, 3, 1));  // better, not of the set
    }
    WriteTable("equip", Table(equip));
    WriteTable("skills", Table({SkillRow(28011, 2, "1;1"), SkillRow(28012, 2, "1;2"), SkillRow(28016, 2, "1;3")}));
    Settings(0, 0);
    Prepare();
    BeginRun(false);

    struct Step {
        int pieces;
        std::vector<int> set_skills;
    };
    // The steps build on each other: step n puts 5000 + n on the still empty part n, so n set
    // pieces are worn. Steps 3 and 5 must add nothing.
    const Step steps[] = {
        {1, {}},
        {2, {28011}},
        {3, {28011}},
        {4, {28011, 28012}},
        {5, {28011, 28012}},
        {6, {28011, 28012, 28016}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pieces);
        equit_->AddEquitedData(*equit_->GetEquitData(5000 + step.pieces));
        EXPECT_EQ(skill_->GetGainSkillList().Keys(), step.set_skills);
        EXPECT_EQ(Saved().skill_local_data_list.Keys(), step.set_skills);
    }
    // Each item replaces the set piece on its part, so the count falls from six to none, passing
    // four and two again on the way.
    for (int part = 1; part <= 6; ++part) equit_->AddEquitedData(*equit_->GetEquitData(6000 + part));
    EXPECT_EQ(skill_->GetGainSkillList().Keys(), (std::vector<int>{28011, 28012, 28016}));
    // Still the single value from "1;1": passing the thresholds again on the way down did not add
    // it twice.
    EXPECT_FLOAT_EQ(skill_->GetSkill(28011)->value1, 1);
}

TEST_F(EquitManagerTest, TheSetBonusAtStartUpFindsNoSkillsYet) {
    WriteTable("equip", Table({EquipRow(5001, 1, 2, 3), EquipRow(5002, 2, 2, 3)}));
    WriteTable("skills", Table({SkillRow(28011, 2, "1;1")}));
    Settings(5001, 5002);
    Prepare();
    EXPECT_EQ(Worn(), (std::vector<int>{5001, 5002}));
    // Two set pieces are enough for 28011, but Prepare runs the equipment's DataPrepare before the
    // skills', so there is nothing to grant yet.
    EXPECT_TRUE(skill_->GetGainSkillList().Empty());
}

TEST_F(EquitManagerTest, ThePackageTakesASixtyFirstItemAndIsFullFromSixty) {
    std::vector<std::string> equip;
    // Spreads the items over parts 1 to 7 and qualities 1 to 5; item 61 gets part 6 and quality 2.
    for (int i = 1; i <= 61; ++i) equip.push_back(EquipRow(7000 + i, 1 + i % 7, 1 + i % 5));
    WriteTable("equip", Table(equip));
    Settings(0, 0);
    Prepare();
    for (int i = 1; i <= 59; ++i) equit_->AddEquitData(7000 + i);
    EXPECT_EQ(equit_->GetEquitLocalDataLenght(), 59);
    EXPECT_FALSE(equit_->IsFullPackge());
    equit_->AddEquitData(7060);
    EXPECT_TRUE(equit_->IsFullPackge());
    // Being full is only reported: AddEquitData itself does not refuse, so a caller that wants the
    // limit has to ask IsFullPackge first.
    equit_->AddEquitData(7061);
    EXPECT_EQ(equit_->GetEquitLocalDataLenght(), 61);
    EXPECT_TRUE(equit_->IsFullPackge());
    const GameData saved = Saved();
    EXPECT_EQ(saved.equit_local_data_list.Size(), 61u);
    // Gaining appends without sorting; sorted, 7061 with quality 2 would stand ahead of the
    // quality 1 items.
    EXPECT_EQ(saved.equit_local_data_list.Keys().back(), 7061);
}

TEST_F(EquitManagerTest, OwningIsYesOrNoAndUnknownIdsAreIgnored) {
    WriteTable("equip", Table({EquipRow(1001, 2, 1), EquipRow(1002, 3, 1)}));
    Settings(0, 0);
    Prepare();
    equit_->AddEquitData(4242);
    EXPECT_FALSE(SaveExists());
    equit_->AddEquitData(1002);
    equit_->AddEquitData(1001);
    // The overload taking a row follows the same rule: 1002 is already owned, so it stays once and
    // in its place.
    equit_->AddEquitData(*equit_->GetEquitData(1002));
    EXPECT_EQ(Saved().equit_local_data_list.Keys(), (std::vector<int>{1002, 1001}));

    // Recycled and gained again: at the end, not in its old place.
    equit_->RemoveEquitData(1002);
    EXPECT_EQ(Saved().equit_local_data_list.Keys(), (std::vector<int>{1001}));
    equit_->AddEquitData(1002);
    EXPECT_EQ(Saved().equit_local_data_list.Keys(), (std::vector<int>{1001, 1002}));
}

TEST_F(EquitManagerTest, AnItemGainedWhileOwnedIsPaidAtItsRecyclePriceInstead) {
    WriteTable("equip", Table({R"({"id":1001,"part":2,"quality":1,"type":1,"price":40,"att":"1"})",
                               R"({"id":1002,"part":3,"quality":1,"type":1,"price":75,"att":"1"})"}));
    Settings(0, 0);
    Prepare();
    // Set on the shared record, so the next save carries it.
    record_->coin_num = 10;
    struct Step {
        const char* name;
        int id;
        bool wear_first;
        bool is_new;
        int coins;
        std::vector<int> package;
    };
    // Coins run on from step to step: 10, then 10 + 40 = 50, then 50 + 75 = 125. The unknown id
    // pays nothing, and false is returned for it just as for an owned item.
    const Step steps[] = {
        {"new", 1001, false, true, 10, {1001}},
        {"in the package", 1001, false, false, 50, {1001}},
        {"worn", 1002, true, false, 125, {1001}},
        {"unknown id", 4242, false, false, 125, {1001}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // 1002 is worn without having been in the package, so only the worn list can show that it
        // is owned.
        if (s.wear_first) equit_->AddEquitedData(*equit_->GetEquitData(s.id));
        EXPECT_EQ(equit_->GainEquitData(s.id), s.is_new);
        const GameData saved = Saved();
        EXPECT_EQ(saved.coin_num, s.coins);
        EXPECT_EQ(saved.equit_local_data_list.Keys(), s.package);
    }
    // Never both worn and in the package.
    EXPECT_TRUE(Saved().equited_data_list.Contains(1002));
    EXPECT_FALSE(Saved().equit_local_data_list.Contains(1002));
}

TEST_F(EquitManagerTest, ASaveHoldingAnItemBothWornAndInThePackageKeepsTheWornCopy) {
    WriteTable("equip", Table({EquipRow(1001, 2, 1), EquipRow(1002, 3, 1), EquipRow(1003, 4, 1)}));
    Settings(0, 0);
    auto record = std::make_shared<GameData>();
    record->SetDefault();
    for (int id : {1002, 1001, 1003}) record->equit_local_data_list.TryAdd(id, EquitLocalData{id});
    EquitData worn;
    worn.id = 1001;
    worn.part = 2;
    worn.att = "7";  // the worn copy keeps its own saved row
    record->equited_data_list.TryAdd(1001, worn);
    // Preparing mends the record and saves it, which is why Saved finds a file although nothing
    // was changed by play.
    Prepare(record);
    EXPECT_TRUE(Logged("equipment 1001 was both worn and in the package: the package copy is removed"));
    const GameData saved = Saved();
    EXPECT_EQ(saved.equit_local_data_list.Keys(), (std::vector<int>{1002, 1003}));
    ASSERT_TRUE(saved.equited_data_list.Contains(1001));
    // The table row for 1001 has att "1", so "7" shows that the saved worn row was not refreshed
    // from the table.
    EXPECT_EQ(saved.equited_data_list.Find(1001)->att, "7");
    // A clean save is left as it is: nothing mended, nothing written.
    NewGame();
    Prepare();
    EXPECT_FALSE(SaveExists());
}

TEST_F(EquitManagerTest, TheRunListHoldsEachGainOnceInOrderUntilTheNextRun) {
    WriteTable("equip", Table({EquipRow(1001, 2, 1), EquipRow(1002, 3, 1)}));
    Settings(0, 0);
    Prepare();
    equit_->AddRoundEquitData(1002);
    equit_->AddRoundEquitData(4242);
    // The pointer overload feeds the same list as the id one.
    equit_->AddRoundEquitData(equit_->GetEquitData(1001));
    equit_->AddRoundEquitData(1002);
    // 4242 has no table row and is skipped; the second 1002 neither repeats nor moves the first.
    EXPECT_EQ(equit_->GetRoundEuitDataList().Keys(), (std::vector<int>{1002, 1001}));
    // Init is the equipment's run-start step, called here without the skills' one.
    equit_->Init();
    EXPECT_TRUE(equit_->GetRoundEuitDataList().Empty());
}
}  // namespace
