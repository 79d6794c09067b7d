// Granting skills: the three forms on new and already gained skills, stacking 33001-33005 and the
// saved count, the values a row adds, grants that find no skill, removal and the skill reset.

#include "EquitSkillFixture.h"

namespace {
// Checks each grant in three places that have to agree: the gained list, the values on the live
// skill, and the saved record with its count and reset flag. SetUp writes a small skill table,
// then a test calls Prepare, starts a run and grants skills through one of the three AddGainSkill
// forms. BeginRun(false) starts with nothing kept, while BeginRun(true) replays the same chapter
// and grants the saved skills again. Later tests undo grants with RemoveSkill and ResetSkill,
// which differ in what they do to the values.
class SkillGrantTest : public EquitSkillFixture {
protected:
    // Prepare is left to the tests, so one of them can write another table first. In a row,
    // "1;100|2;0.5" gives value1 100 and value2 0.5; the trailing 1 on 106 switches that skill
    // off.
    void SetUp() override {
        EquitSkillFixture::SetUp();
        WriteTable("skills", Table({
                                 SkillRow(33002, 3, "1;100|2;0.5"),
                                 SkillRow(20011, 3, "1;7"),
                                 SkillRow(21011, 3, "1;3|2;4"),
                                 SkillRow(22011, 3, "1;2"),
                                 SkillRow(24011, 2, "1;10|2;1"),
                                 SkillRow(106, 3, "1;1", "", 1),
                             }));
    }
    enum class Form { Id, Row, Count3 };
    // Row and Count3 look the row up first, so an id without a usable row reaches AddGainSkill as
    // a null pointer. The flag marks a grant that ResetSkill may take back.
    void Grant(int id, Form form, bool is_enable_reset = true) {
        switch (form) {
            case Form::Id: skill_->AddGainSkill(id, is_enable_reset); break;
            case Form::Row: skill_->AddGainSkill(skill_->GetSkillDataById(id), is_enable_reset); break;
            case Form::Count3: skill_->AddGainSkill(skill_->GetSkillDataById(id), 3, is_enable_reset); break;
        }
    }
    // Dereferences without a check, so pass only ids the table has switched on; GetSkill gives
    // null for an unknown id.
    float Value1(int id) { return skill_->GetSkill(id)->value1; }
    // Returns -1 when there is no saved entry, so a missing record can't pass for a count of 1.
    int SavedCount(int id) {
        const GameData saved = Saved();  // kept: Find points into it
        const auto* entry = saved.skill_local_data_list.Find(id);
        return entry ? entry->count : -1;
    }
};

TEST_F(SkillGrantTest, ANewSkillIsGainedKeptAndSavedWithItsValues) {
    struct Case {
        const char* name;
        Form form;
        float value1;
        int saved_count;
    };
    const Case cases[] = {
        {"id form", Form::Id, 7, 1},
        {"row form", Form::Row, 7, 1},
        // Granted three times at once, and kept as three so a replay gives the same.
        {"count form", Form::Count3, 21, 3},
    };
    Prepare();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run per case makes 20011 new again; still gained from the case before, it would
        // not stack and the form would go untested.
        BeginRun(false);
        // Passes false, the opposite of the helper's default, so the last check proves the flag
        // travels to the save.
        Grant(20011, c.form, false);
        EXPECT_TRUE(skill_->GetGainSkillList().Contains(20011));
        EXPECT_FLOAT_EQ(Value1(20011), c.value1);
        const auto saved = Saved();
        ASSERT_TRUE(saved.skill_local_data_list.Contains(20011));
        EXPECT_EQ(saved.skill_local_data_list.Find(20011)->count, c.saved_count);
        EXPECT_FALSE(saved.skill_local_data_list.Find(20011)->is_enable_reset);
    }
}

TEST_F(SkillGrantTest, AGainedSkillStacksOnlyInTheStackingRange) {
    struct Case {
        const char* name;
        int id;
        Form again;
        float value1_after;  // after a first grant (row form) and one more in the form of the case
        int saved_count;
    };
    // The first grant gives 33002 value1 100 and count 1. Another by id adds 100 but leaves the
    // count at 1, another by row makes it 200 and 2, and the count form changes neither.
    const Case cases[] = {
        {"stacking, id form: values again, count kept", 33002, Form::Id, 200, 1},
        {"stacking, row form: values again, counted", 33002, Form::Row, 200, 2},
        {"stacking, count form: nothing", 33002, Form::Count3, 100, 1},
        {"other, id form: nothing", 20011, Form::Id, 7, 1},
        {"other, row form: nothing", 20011, Form::Row, 7, 1},
        {"other, count form: nothing", 20011, Form::Count3, 7, 1},
    };
    Prepare();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginRun(false);
        Grant(c.id, Form::Row);
        Grant(c.id, c.again);
        EXPECT_FLOAT_EQ(Value1(c.id), c.value1_after);
        EXPECT_EQ(SavedCount(c.id), c.saved_count);
    }
}

TEST_F(SkillGrantTest, ThreeStackedPicksAreSavedAndAReplayOfTheChapterRestoresThem) {
    Prepare();
    BeginRun(false);
    for (int i = 0; i < 3; ++i) Grant(33002, Form::Row);
    EXPECT_FLOAT_EQ(skill_->GetSkill(33002)->value1, 300);
    EXPECT_FLOAT_EQ(skill_->GetSkill(33002)->value2, 1.5f);
    EXPECT_EQ(SavedCount(33002), 3);

    // The game is closed and started again; the next run is of the same chapter.
    Restart();
    // Loading alone restores no values; they return when the replay grants the skill three times,
    // 3 x 100 and 3 x 0.5.
    EXPECT_FLOAT_EQ(skill_->GetSkill(33002)->value1, 0);
    BeginRun(true);
    EXPECT_TRUE(skill_->GetGainSkillList().Contains(33002));
    EXPECT_FLOAT_EQ(skill_->GetSkill(33002)->value1, 300);
    EXPECT_FLOAT_EQ(skill_->GetSkill(33002)->value2, 1.5f);
    // Still 3: the replay's own grants must not be added to the saved count.
    EXPECT_EQ(SavedCount(33002), 3);
}

TEST_F(SkillGrantTest, ARunStartZeroesValuesAndAReplayRestoresTheKeptSkillsInSavedOrder) {
    Prepare();
    BeginRun(false);
    // The ids are granted out of numeric order, so the key check below can tell saved order from
    // sorted order.
    Grant(22011, Form::Row);
    Grant(20011, Form::Id, false);
    Grant(21011, Form::Row);
    BeginRun(true);
    EXPECT_EQ(skill_->GetGainSkillList().Keys(), (std::vector<int>{22011, 20011, 21011}));
    // 7 and not 14, because the run start zeroes the value before the kept skill is granted again.
    EXPECT_FLOAT_EQ(Value1(20011), 7);
    EXPECT_FLOAT_EQ(skill_->GetSkill(21011)->value2, 4);
    EXPECT_TRUE(Saved().skill_local_data_list.Find(22011)->is_enable_reset);
    EXPECT_FALSE(Saved().skill_local_data_list.Find(20011)->is_enable_reset);
}

TEST_F(SkillGrantTest, ARunOfAnotherChapterEmptiesTheKeptSkillsAndWritesTheFileEvenWhenEmpty) {
    Prepare();
    ASSERT_FALSE(SaveExists());
    BeginRun(false);
    ASSERT_TRUE(SaveExists());
    EXPECT_TRUE(Saved().skill_local_data_list.Empty());

    Grant(20011, Form::Row);
    Grant(33002, Form::Row);
    BeginRun(false);
    EXPECT_TRUE(skill_->GetGainSkillList().Empty());
    EXPECT_FLOAT_EQ(Value1(20011), 0);
    EXPECT_FLOAT_EQ(Value1(33002), 0);
    EXPECT_TRUE(Saved().skill_local_data_list.Empty());
}

TEST_F(SkillGrantTest, TheValuesOfARowAddUpByIndex) {
    struct Case {
        const char* type1;
        // values[k] is the expected value k+1. Pieces with the same index are summed: "1;2|1;3"
        // gives 2 + 3 = 5 in value1.
        float values[5];
    };
    const Case cases[] = {
        {"1;5|7;9|2;0.5", {5, 0.5f, 0, 0, 0}},  // index 7 is no value
        {"3;2|4;1|5;-1.25", {0, 0, 2, 1, -1.25f}},
        {"1;2|1;3", {5, 0, 0, 0, 0}},
        {"1;x|2;3", {0, 3, 0, 0, 0}},  // a piece that is not a number adds nothing
        {"", {0, 0, 0, 0, 0}},
    };
    std::vector<std::string> rows;
    for (size_t i = 0; i < std::size(cases); ++i) rows.push_back(SkillRow(900 + int(i), 2, cases[i].type1));
    WriteTable("skills", Table(rows));
    Prepare();
    BeginRun(false);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].type1);
        skill_->AddGainSkill(900 + int(i), false);
        const Skill* skill = skill_->GetSkill(900 + int(i));
        ASSERT_NE(skill, nullptr);
        const float got[5] = {skill->value1, skill->value2, skill->value3, skill->value4, skill->value5};
        for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(got[k], cases[i].values[k]) << "value" << k + 1;
    }
}

TEST_F(SkillGrantTest, GrantsThatFindNoSkillDoNothing) {
    // Before preparation (the set bonus at start-up asks this early).
    GameObject* early = world_->CreateGameObject("early");
    SkillManager* unprepared = early->AddComponent<SkillManager>();
    unprepared->AddGainSkill(20011, false);
    EXPECT_TRUE(unprepared->GetGainSkillList().Empty());
    world_->DestroyImmediate(early);

    Prepare();
    BeginRun(false);
    // Writes out what the run start left pending, so the text read next is a settled baseline for
    // the comparison at the end.
    FlushSave();
    const std::string before = *Storage::ReadText(SavePath());
    // A well-formed row whose id is not in the table: holding a row object is not enough to be
    // granted.
    auto stranger = std::make_shared<SkillData>();
    stranger->id = 999;
    stranger->type1 = "1;1";
    skill_->AddGainSkill(999, true);
    skill_->AddGainSkill(106, true);  // switched off
    skill_->AddGainSkill(std::shared_ptr<SkillData>(), true);
    skill_->AddGainSkill(stranger, true);
    skill_->AddGainSkill(stranger, 2, true);
    skill_->AddSceneSkill(106);
    EXPECT_TRUE(skill_->GetGainSkillList().Empty());
    EXPECT_FALSE(skill_->scene_skill_data_list.Contains(106));
    EXPECT_EQ(skill_->GetSkill(999), nullptr);
    FlushSave();
    EXPECT_EQ(*Storage::ReadText(SavePath()), before);
}

TEST_F(SkillGrantTest, RemoveSkillLogsEachPlaceItLeaves) {
    // The expected lines are in removal order: gained list, scene pool, skill values, saved
    // record. Comparing the whole list checks that order too.
    const std::vector<std::string> lines = {"移除已获的技能：24011", "移除场景技能：24011", "移除技能数据：24011",
                                            "移除保存的技能：24011"};
    Prepare();
    BeginRun(false);
    skill_->AddGainSkill(24011, false);
    // Prepare does not pool a skill of kind 2, so it is added by hand to be in all four places.
    skill_->AddSceneSkill(24011);
    ASSERT_FLOAT_EQ(Value1(24011), 10);
    skill_->RemoveSkill(24011);
    EXPECT_EQ(LinesAmong(lines), lines);
    EXPECT_FALSE(skill_->GetGainSkillList().Contains(24011));
    EXPECT_FALSE(skill_->scene_skill_data_list.Contains(24011));
    // The skill itself stays known after removal, with its values zeroed, so GetSkill can still be
    // read.
    EXPECT_FLOAT_EQ(Value1(24011), 0);
    EXPECT_FLOAT_EQ(skill_->GetSkill(24011)->value2, 0);
    EXPECT_FALSE(Saved().skill_local_data_list.Contains(24011));
}

TEST_F(SkillGrantTest, RemoveSkillWritesOnlyTheLinesOfThePlacesItWasIn) {
    Prepare();
    BeginRun(false);
    skill_->RemoveSkill(20011);  // only in the pool and known
    skill_->RemoveSkill(4242);   // nowhere
    EXPECT_EQ(LinesAmong({"移除已获的技能：20011", "移除场景技能：20011", "移除技能数据：20011",
                          "移除保存的技能：20011", "移除技能数据：4242", "移除场景技能：4242"}),
              (std::vector<std::string>{"移除场景技能：20011", "移除技能数据：20011"}));
}

TEST_F(SkillGrantTest, ResetSkillTakesBackThePickedSkillsAndKeepsTheirValues) {
    Prepare();
    BeginRun(false);
    Grant(20011, Form::Row);
    Grant(21011, Form::Row);
    Grant(33002, Form::Row);
    Grant(22011, Form::Id, false);  // from equipment: not the player's pick
    // Four skills are gained, but the count takes in only those granted with the reset flag.
    EXPECT_EQ(skill_->GetSkillCount(), 3);
    FlushSave();  // the end of the frame of those picks

    skill_->ResetSkill();
    EXPECT_EQ(skill_->GetSkillCount(), 0);
    // The record in memory is already trimmed here, before Saved is asked for the file.
    EXPECT_EQ(record_->skill_local_data_list.Keys(), (std::vector<int>{22011}));
    EXPECT_EQ(skill_->GetGainSkillList().Keys(), (std::vector<int>{22011}));
    // Unlike RemoveSkill, the reset leaves the values of the skills it takes back untouched.
    EXPECT_FLOAT_EQ(Value1(20011), 7);
    EXPECT_FLOAT_EQ(skill_->GetSkill(21011)->value2, 4);
    EXPECT_FLOAT_EQ(Value1(33002), 100);
    // The take-back reaches the file at the end of its frame, as every change to the record does.
    EXPECT_EQ(Saved().skill_local_data_list.Keys(), (std::vector<int>{22011}));
    // A skill taken back can be picked again and is saved as a new entry, behind 22011.
    Grant(21011, Form::Row);
    EXPECT_EQ(Saved().skill_local_data_list.Keys(), (std::vector<int>{22011, 21011}));
}
}  // namespace
