// Fragments: the table by quality, gains one at a time, recycling a stack, and combining into
// equipment (what the equipment screen's combine button calls), up to a full package.

#include "EquitSkillFixture.h"
#include "progress/EquitCombine.h"

namespace {
// Each test gets small tables of its own and calls Prepare itself, which leaves room to replace a
// table first. Gains then go in through equit_com_, combines through EquitCombine, and results are
// read back from the saved data rather than from the managers' memory.
class EquitComManagerTest : public EquitSkillFixture {
protected:
    void SetUp() override {
        EquitSkillFixture::SetUp();
        // By the tests below, three of 9101 make item 1101, two of 9102 make 1102 and five of 9103
        // make 1103. The row with id 0 has the highest quality, 9, so it would head the sorted
        // list if it were not left out.
        WriteTable("equip_com", Table({FragmentRow(9101, 1101, 3, 2), FragmentRow(9102, 1102, 2, 4),
                                       FragmentRow(0, 1101, 1, 9), FragmentRow(9103, 1103, 5, 2)}));
        std::vector<std::string> equip = {EquipRow(1101, 7, 5), EquipRow(1102, 2, 4), EquipRow(1103, 3, 2)};
        // Sixty more items, 7001 to 7060, give the full-package test enough distinct ids, since
        // one id can be owned only once.
        for (int i = 1; i <= 60; ++i) equip.push_back(EquipRow(7000 + i, 1 + i % 7, 1));
        WriteTable("equip", Table(equip));
        WriteTable("setting", "[]");
    }
    void Gain(int id, int times) {
        for (int i = 0; i < times; ++i) equit_com_->AddEquitComData(id);
    }
    // True when the combine went through.
    static bool Combine(int id) { return EquitCombine::Combine(id).outcome == EquitCombine::Outcome::Combined; }
    // Gives 0 when no stack is saved, so a 0 alone does not tell a removed stack from one kept
    // with a count of zero; tests that care also check Contains.
    int SavedCount(int id) {
        const GameData saved = Saved();  // kept: Find points into it
        const auto* held = saved.equit_com_local_data_list.Find(id);
        return held ? held->num : 0;
    }
};

TEST_F(EquitComManagerTest, TheTableIsOrderedByQualityHighestFirstTiesInTableOrder) {
    Prepare();
    // 9102 leads with quality 4; 9101 and 9103 share quality 2 and keep their row order.
    EXPECT_EQ(equit_com_->GetEquitComDataList().Keys(), (std::vector<int>{9102, 9101, 9103}));
    EXPECT_TRUE(equit_com_->GetRoundEquitComDataList().Empty());
}

TEST_F(EquitComManagerTest, EachGainAddsOneFragmentAndIsSaved) {
    Prepare();
    Gain(9103, 1);
    equit_com_->AddEquitComData(*equit_com_->GetEquitComData(9101));
    Gain(9101, 1);
    Gain(4242, 1);  // not in the table: ignored, without a log line
    EXPECT_FALSE(Logged("not contant id:4242"));
    const GameData saved = Saved();
    // The saved list keeps the order of first gain, so 9103 stays ahead of 9101, and a second gain
    // raises the count without moving the stack.
    EXPECT_EQ(saved.equit_com_local_data_list.Keys(), (std::vector<int>{9103, 9101}));
    EXPECT_EQ(saved.equit_com_local_data_list.Find(9101)->num, 2);
    EXPECT_EQ(saved.equit_com_local_data_list.Find(9103)->num, 1);
}

TEST_F(EquitComManagerTest, LookingUpAMissingFragmentIsLogged) {
    Prepare();
    EXPECT_EQ(equit_com_->GetEquitComData(4242), nullptr);
    EXPECT_TRUE(Logged("not contant id:4242"));
    EXPECT_NE(equit_com_->GetEquitComData(9101), nullptr);
}

TEST_F(EquitComManagerTest, CombiningUsesTheFragmentsAndAddsTheItem) {
    struct Case {
        const char* name;
        int held;
        std::vector<int> counts;  // saved count after each combine; 0: the stack is gone
    };
    // Each combine takes three: 7 leaves 4, then 1, while 3 leaves 0.
    const Case cases[] = {
        {"seven of three", 7, {4, 1}},
        {"exactly three", 3, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh game: the one fragment left by the first case would make the
        // second end at 1 instead of 0.
        NewGame();
        Prepare();
        Gain(9101, c.held);
        for (int expected : c.counts) {
            // The item from the combine before is sold first: one id is owned once.
            equit_->RemoveEquitData(1101);
            const EquitCombine::Result r = EquitCombine::Combine(9101);
            ASSERT_EQ(r.outcome, EquitCombine::Outcome::Combined);
            EXPECT_EQ(r.left, expected);
            EXPECT_EQ(SavedCount(9101), expected);
            // A used-up stack must leave the list, not stay with a count of zero.
            EXPECT_EQ(Saved().equit_com_local_data_list.Contains(9101), expected > 0);
        }
        EXPECT_EQ(Saved().equit_local_data_list.Keys(), (std::vector<int>{1101}));
    }
}

TEST_F(EquitComManagerTest, AnItemOwnedAlreadyIsNotCombinedAndTheFragmentsAreKept) {
    // One id is owned once, in the package or worn: a second copy has no place in the record.
    struct Case {
        const char* name;
        bool in_package, worn;
        EquitCombine::Outcome outcome;
        int left;
        std::vector<int> package;
    };
    // Three fragments are held and a combine costs two, so success leaves 1 and a refusal leaves
    // all 3.
    const Case cases[] = {
        {"not owned", false, false, EquitCombine::Outcome::Combined, 1, {1102}},
        {"in the package", true, false, EquitCombine::Outcome::AlreadyOwned, 3, {1102}},
        {"worn", false, true, EquitCombine::Outcome::AlreadyOwned, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        Prepare();
        if (c.in_package) equit_->AddEquitData(1102);
        // The item is worn without being put in the package, so the worn case expects an empty
        // package.
        if (c.worn) equit_->AddEquitedData(*equit_->GetEquitData(1102));
        Gain(9102, 3);
        const EquitCombine::Result r = EquitCombine::Combine(9102);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(SavedCount(9102), c.left);
        EXPECT_EQ(Saved().equit_local_data_list.Keys(), c.package);
        EXPECT_EQ(Saved().equited_data_list.Contains(1102), c.worn);
    }
}

TEST_F(EquitComManagerTest, AFullPackageRefusesTheCombineAndKeepsTheFragments) {
    Prepare();
    // 59 items leave exactly one free place below the limit of 60.
    for (int i = 1; i <= 59; ++i) equit_->AddEquitData(7000 + i);
    Gain(9101, 3);
    Gain(9103, 5);
    // The 60th item comes from a combine; the next combine is refused.
    ASSERT_TRUE(Combine(9101));
    EXPECT_EQ(Saved().equit_local_data_list.Size(), 60u);
    // Five fragments are just enough for 9103, so only the full package can be the reason for the
    // refusal.
    const EquitCombine::Result refused = EquitCombine::Combine(9103);
    EXPECT_EQ(refused.outcome, EquitCombine::Outcome::PackageFull);
    EXPECT_EQ(refused.left, 5);
    EXPECT_EQ(SavedCount(9103), 5);
    EXPECT_EQ(Saved().equit_local_data_list.Size(), 60u);
    // Recycling one item makes room again.
    equit_->RemoveEquitData(7001);
    EXPECT_TRUE(Combine(9103));
    EXPECT_FALSE(Saved().equit_com_local_data_list.Contains(9103));
}

TEST_F(EquitComManagerTest, ACombineShortOfFragmentsOrOfARowChangesNothing) {
    // Replaces the table from SetUp. Fragment 9104 needs one piece and one is held, so its combine
    // can fail only because item 4242 is not in the equipment table.
    WriteTable("equip_com", Table({FragmentRow(9101, 1101, 3, 2), FragmentRow(9104, 4242, 1, 2)}));
    Prepare();
    Gain(9101, 2);
    Gain(9104, 1);
    struct Case {
        int id;
        EquitCombine::Outcome outcome;
        int left;
    };
    const Case cases[] = {
        {9101, EquitCombine::Outcome::TooFew, 2},   // two of three
        {9104, EquitCombine::Outcome::Unknown, 1},  // combines into equipment the table lacks
        {9999, EquitCombine::Outcome::Unknown, 0},  // no such fragment
    };
    // The cases share one game on purpose: a refusal that used up fragments would show in the
    // totals checked after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const EquitCombine::Result r = EquitCombine::Combine(c.id);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.left, c.left);
    }
    EXPECT_EQ(SavedCount(9101), 2);
    EXPECT_EQ(SavedCount(9104), 1);
    EXPECT_TRUE(Saved().equit_local_data_list.Empty());
}

TEST_F(EquitComManagerTest, UsingFragmentsNotHeldChangesNothingButSaves) {
    Prepare();
    // Prepare alone writes no save, so one present after the next call is that call's doing.
    ASSERT_FALSE(SaveExists());
    // Taking three from a stack that does not exist must not leave an entry with a zero or
    // negative count.
    equit_com_->CompoundEquitData(9101, 3);
    EXPECT_TRUE(Saved().equit_com_local_data_list.Empty());
}

TEST_F(EquitComManagerTest, RecyclingTakesTheWholeStackAndANewStackGoesLast) {
    Prepare();
    Gain(9101, 5);
    Gain(9102, 1);
    equit_com_->RemoveEquitComData(9101);
    EXPECT_EQ(Saved().equit_com_local_data_list.Keys(), (std::vector<int>{9102}));
    // The old place and count are forgotten: 9101 was first with 5, and comes back behind 9102
    // with 1.
    Gain(9101, 1);
    EXPECT_EQ(Saved().equit_com_local_data_list.Keys(), (std::vector<int>{9102, 9101}));
    EXPECT_EQ(SavedCount(9101), 1);
}
}  // namespace
