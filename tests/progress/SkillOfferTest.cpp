// Level-up offers: the pool, demands, switched-off rows, draws when there are more candidates than
// asked, and the fallback rows when the pool has nothing left.

#include <set>

#include "EquitSkillFixture.h"
#include "platform/random/Random.h"

namespace {
class SkillOfferTest : public EquitSkillFixture {
protected:
    std::vector<int> Ids(const SkillManager::SkillDataMap& offer) { return offer.Keys(); }
};

TEST_F(SkillOfferTest, DemandsAndSwitchedOffRowsDecideWhatThePoolOffers) {
    WriteTable("skills", Table({
                             SkillRow(101, 3),
                             SkillRow(102, 3, "", "101"),
                             SkillRow(103, 3, "", "101;104"),
                             SkillRow(104, 2),
                             SkillRow(105, 3, "", "199"),  // demands a switched-off skill
                             SkillRow(106, 3, "", "", 1),  // switched off
                             SkillRow(0, 3),
                             SkillRow(199, 3, "", "", 1),
                         }));
    Prepare();
    EXPECT_EQ(skill_->scene_skill_data_list.Keys(), (std::vector<int>{101, 102, 103, 105}));
    EXPECT_EQ(skill_->GetSkillDataById(106), nullptr);
    EXPECT_EQ(skill_->GetSkill(106), nullptr);
    EXPECT_EQ(skill_->GetSkill(0), nullptr);

    struct Case {
        std::vector<int> gained;
        std::vector<int> offered;
    };
    const Case cases[] = {
        {{}, {101}},
        {{104}, {101}},
        {{101}, {102}},  // a gained skill is not offered again
        {{101, 104}, {102, 103}},
        {{101, 102, 103, 104}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.gained));
        BeginRun(false);
        for (int id : c.gained) skill_->AddGainSkill(id, false);
        EXPECT_EQ(Ids(skill_->GetSkillData(4)), c.offered);
    }
}

TEST_F(SkillOfferTest, FewerCandidatesThanAskedAreAllOfferedInPoolOrderWithoutADraw) {
    WriteTable("skills", Table({SkillRow(203, 3), SkillRow(201, 3), SkillRow(202, 3)}));
    Prepare();
    Random::Seed(99);
    EXPECT_EQ(Ids(skill_->GetSkillData(4)), (std::vector<int>{203, 201, 202}));
    const int after_offer = Random::Range(0, 1000000);
    Random::Seed(99);
    EXPECT_EQ(after_offer, Random::Range(0, 1000000)) << "the offer drew from the gameplay stream";
}

TEST_F(SkillOfferTest, MoreCandidatesThanAskedGiveDistinctRandomPicks) {
    std::vector<std::string> rows;
    for (int id = 301; id <= 306; ++id) rows.push_back(SkillRow(id, 3));
    WriteTable("skills", Table(rows));
    Prepare();
    std::set<int> seen;
    std::set<int> firsts;
    for (int i = 0; i < 300; ++i) {
        const auto offer = Ids(skill_->GetSkillData(4));
        ASSERT_EQ(offer.size(), 4u);
        EXPECT_EQ(std::set<int>(offer.begin(), offer.end()).size(), 4u);
        seen.insert(offer.begin(), offer.end());
        firsts.insert(offer.front());
    }
    EXPECT_EQ(seen, (std::set<int>{301, 302, 303, 304, 305, 306}));
    // Draw order, not pool order: any candidate may come first.
    EXPECT_EQ(firsts.size(), 6u);
}

TEST_F(SkillOfferTest, WhenThePoolIsSpentTheFallbackRowsAreOfferedGainedOnesIncluded) {
    WriteTable("skills", Table({
                             SkillRow(401, 3),
                             SkillRow(402, 6),
                             SkillRow(403, 6, "", "401"),  // a demand keeps it out of the fallback
                             SkillRow(404, 6),
                             SkillRow(405, 6, "", "", 1),
                             SkillRow(406, 6),
                         }));
    Prepare();
    BeginRun(false);
    skill_->AddGainSkill(401, false);
    skill_->AddGainSkill(402, false);
    EXPECT_TRUE(skill_->GetSkillData(4).Empty());
    EXPECT_EQ(Ids(skill_->GetLastSkillData(4)), (std::vector<int>{402, 404, 406}));

    // More fallback rows than asked: a draw of distinct rows.
    const auto two = Ids(skill_->GetLastSkillData(2));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    for (int id : two) EXPECT_TRUE(id == 402 || id == 404 || id == 406) << id;
}

TEST_F(SkillOfferTest, EquipmentPoolSkillsJoinTheOfferAndLeaveWithRemoveSkill) {
    WriteTable("skills", Table({SkillRow(501, 3), SkillRow(502, 2), SkillRow(503, 2, "", "", 1)}));
    Prepare();
    BeginRun(false);
    skill_->AddSceneSkill(502);
    skill_->AddSceneSkill(503);  // switched off: never pooled
    skill_->AddSceneSkill(777);  // no such skill
    EXPECT_EQ(Ids(skill_->GetSkillData(4)), (std::vector<int>{501, 502}));
    skill_->RemoveSkill(501);
    // A run start does not rebuild the pool; a freed place is not reused, the skill comes back last.
    BeginRun(false);
    skill_->AddSceneSkill(501);
    EXPECT_EQ(Ids(skill_->GetSkillData(4)), (std::vector<int>{502, 501}));
}
}  // namespace
