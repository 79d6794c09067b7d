// Dressing the run's gains after a box: only a higher quality replaces the worn item of a part, the
// replaced item returns to the package with its skills taken away, a new weapon reaches the hero once.

#include "EquitSkillFixture.h"
#include "data/GlobalAction.h"

namespace {
// Plays the dress step after a box and checks what is worn, what lies in the package, what is
// logged and which weapon ids are announced. StartWearing builds a player already in a run,
// TakeAndDress adds gains to both the package and the run list, and DressEquit then goes through
// that run list. Since the list keeps its gains until the next run, each later dressing meets the
// earlier ones again. Weapon switches are collected in switched_ through a subscription that lasts
// as long as the test.
class EquitDressTest : public EquitSkillFixture {
protected:
    void SetUp() override {
        EquitSkillFixture::SetUp();
        weapon_token_ = GlobalAction::SwitchWeaponAction.Subscribe([this](int id) { switched_.push_back(id); });
    }
    void TearDown() override {
        // The subscribed lambda holds a pointer to this test, so it must be gone before the test
        // object is; otherwise a later switch would call into a destroyed object.
        GlobalAction::SwitchWeaponAction.Unsubscribe(weapon_token_);
        EquitSkillFixture::TearDown();
    }
    // A player wearing `worn` (with the skills the hero grants at run start), in a run.
    void StartWearing(const std::vector<std::string>& equip, const std::vector<int>& worn) {
        WriteTable("equip", Table(equip));
        WriteTable("setting", "[]");
        auto record = std::make_shared<GameData>();
        record->SetDefault();
        Prepare(record);
        // Items go straight into the record, past AddEquitedData, so the setup neither sorts the
        // package nor writes a save. Prepare has to come first because the lookup needs the loaded
        // table.
        for (int id : worn) record_->equited_data_list.Add(id, *equit_->GetEquitData(id));
        BeginRun(false);
        // Skills are granted after BeginRun, since its Init calls belong to the start of the run
        // and come before any gains.
        for (int id : worn) equit_->AddEquitSkll(*equit_->GetEquitData(id));
        // Drops anything announced during the setup, so only switches made by dressing are
        // counted.
        switched_.clear();
    }
    // What the box choice's dress button does with an equipment box.
    void TakeAndDress(const std::vector<int>& ids) {
        for (int id : ids) {
            // The package entry makes the item owned, and the run list entry makes DressEquit
            // consider it; both are needed.
            equit_->AddEquitData(*equit_->GetEquitData(id));
            equit_->AddRoundEquitData(equit_->GetEquitData(id));
        }
        equit_->DressEquit();
    }
    // Keeps only log lines that start with one of the four dressing prefixes, in the order they
    // were logged; rfind with position 0 matches at the start of the line only.
    std::vector<std::string> DressLines() {
        std::vector<std::string> lines;
        for (const auto& line : Log::Captured())
            for (const char* prefix : {"本局游戏获取装备：", "已装备：", "替换：", "穿戴："})
                if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }

    std::vector<int> switched_;
    Action<int>::Token weapon_token_ = 0;
};

TEST_F(EquitDressTest, OnlyAHigherQualityReplacesTheWornItemOfItsPart) {
    struct Case {
        const char* name;
        int gained;
        std::vector<int> worn;
        std::vector<int> package;
        std::vector<std::string> lines;
    };
    // Part 3 holds 3004 with quality 4, so a gain of quality 4 or 3 stays in the package and one
    // of quality 5 replaces it. Item 3502 is for part 5, where nothing is worn, so no quality is
    // compared and nothing returns to the package.
    const Case cases[] = {
        {"equal quality stays in the package", 3104, {2001, 3004}, {3104}, {"本局游戏获取装备：3104"}},
        {"lower quality stays in the package", 3103, {2001, 3004}, {3103}, {"本局游戏获取装备：3103"}},
        {"higher quality replaces", 3105, {2001, 3105}, {3004},
         {"本局游戏获取装备：3105", "替换：3105   3004"}},
        {"an empty part is worn", 3502, {2001, 3004, 3502}, {}, {"本局游戏获取装备：3502", "穿戴：3502"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        StartWearing({EquipRow(2001, 1, 2), EquipRow(3004, 3, 4), EquipRow(3103, 3, 3), EquipRow(3104, 3, 4),
                      EquipRow(3105, 3, 5), EquipRow(3502, 5, 2)},
                     {2001, 3004});
        TakeAndDress({c.gained});
        EXPECT_EQ(DressLines(), c.lines);
        const GameData saved = Saved();
        EXPECT_EQ(saved.equited_data_list.Keys(), c.worn);
        EXPECT_EQ(saved.equit_local_data_list.Keys(), c.package);
        // None of these gains is for part 1, the weapon part, so the hero must hear nothing.
        EXPECT_TRUE(switched_.empty());
    }
}

TEST_F(EquitDressTest, ANewWeaponReachesTheHeroOnceWhenItIsWorn) {
    struct Case {
        const char* name;
        std::vector<int> worn;
        int gained;
        std::vector<int> switched;
        std::vector<int> worn_after;
    };
    // The worn weapon 2001 has quality 2: 2011 with 3 beats it, 2012 with 2 does not. The weapon
    // also moves to the front of the worn list, so {3004, 2001} becomes {2011, 3004}.
    const Case cases[] = {
        {"a better weapon replaces the worn one", {3004, 2001}, 2011, {2011}, {2011, 3004}},
        {"an equal weapon is not worn", {2001}, 2012, {}, {2001}},
        // No weapon worn yet: the first one must reach the hero too.
        {"a weapon on an empty weapon part", {3004}, 2011, {2011}, {2011, 3004}},
        {"another part", {2001}, 3004, {}, {2001, 3004}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        StartWearing({EquipRow(2001, 1, 2), EquipRow(2011, 1, 3), EquipRow(2012, 1, 2), EquipRow(3004, 3, 4)}, c.worn);
        TakeAndDress({c.gained});
        EXPECT_EQ(switched_, c.switched);
        EXPECT_EQ(Saved().equited_data_list.Keys(), c.worn_after);
        // Dressing again meets the same gain again and changes nothing.
        equit_->DressEquit();
        // A second announcement would show up here as a second entry in the list.
        EXPECT_EQ(switched_, c.switched);
    }
}

TEST_F(EquitDressTest, GainsOfEarlierBoxesAreMetAgainAndTheirItemsKeptAsTheyAre) {
    StartWearing({EquipRow(2001, 1, 2), EquipRow(3004, 3, 4), EquipRow(3105, 3, 5), EquipRow(3106, 3, 6),
                  EquipRow(3104, 3, 4)},
                 {2001, 3004});
    TakeAndDress({3105, 3104});
    TakeAndDress({3106});
    // The first box puts on 3105 (5 over 4) and leaves 3104. The second dressing starts over with
    // 3105, now already worn, passes 3104 again, and only then puts on 3106 (6 over 5).
    EXPECT_EQ(DressLines(), (std::vector<std::string>{
                                "本局游戏获取装备：3105", "替换：3105   3004", "本局游戏获取装备：3104",
                                "本局游戏获取装备：3105", "已装备：3105", "本局游戏获取装备：3104",
                                "本局游戏获取装备：3106", "替换：3106   3105"}));
    const GameData saved = Saved();
    EXPECT_EQ(saved.equited_data_list.Keys(), (std::vector<int>{2001, 3106}));
    // Sorted again with the last wear: quality first.
    EXPECT_EQ(saved.equit_local_data_list.Keys(), (std::vector<int>{3105, 3104, 3004}));
}

TEST_F(EquitDressTest, AReplacedItemsSkillsLeaveAndTheNewItemsSkillsCome) {
    WriteTable("skills", Table({SkillRow(24011, 2, "1;10"), SkillRow(25011, 2, "1;5"), SkillRow(22011, 2, "1;2"),
                                SkillRow(23011, 2, "1;1")}));
    // The last two arguments are the item's two skills: the first goes to the gained skills, the
    // second to the scene skills.
    StartWearing({EquipRow(2001, 1, 2), EquipRow(3004, 3, 4, 1, "24011", "25011"),
                  EquipRow(3105, 3, 5, 1, "22011", "23011")},
                 {2001, 3004});
    // Makes sure the old skills were really there; otherwise their absence after dressing would
    // prove nothing.
    ASSERT_TRUE(skill_->GetGainSkillList().Contains(24011));
    ASSERT_TRUE(skill_->scene_skill_data_list.Contains(25011));

    TakeAndDress({3105});
    EXPECT_EQ(LinesAmong({"移除技能1:24011", "移除已获的技能：24011", "移除技能2:25011", "移除场景技能：25011"}),
              (std::vector<std::string>{"移除技能1:24011", "移除已获的技能：24011", "移除技能2:25011",
                                        "移除场景技能：25011"}));
    EXPECT_EQ(skill_->GetGainSkillList().Keys(), (std::vector<int>{22011}));
    // The skill can still be looked up after leaving the gained list, but its value must be back
    // at 0.
    EXPECT_FLOAT_EQ(skill_->GetSkill(24011)->value1, 0);
    EXPECT_FLOAT_EQ(skill_->GetSkill(22011)->value1, 2);
    EXPECT_FALSE(skill_->scene_skill_data_list.Contains(25011));
    EXPECT_TRUE(skill_->scene_skill_data_list.Contains(23011));
    // Only the gained skill is saved; the scene skill 23011 is active but does not appear in this
    // list.
    EXPECT_EQ(Saved().skill_local_data_list.Keys(), (std::vector<int>{22011}));
}
}  // namespace
