// Experience and level on a real run across every way a skill arrives: only a level-up's choice
// takes a level's experience off; a skill box (one to three skills) and a skill reset's re-picks
// leave level and experience as they were. A reset with no picked skill says so at once and asks
// for no video.

#include "RunScreenFixture.h"

#include <functional>

#include "app/ChoicePresses.h"
#include "battle/BoxQueue.h"
#include "battle/GemManager.h"
#include "data/HeroLvData.h"
#include "data/LoadDataManager.h"
#include "progress/SkillManager.h"
#include "services/OrvReceive.h"
#include "ui/ChoiceRequests.h"
#include "ui/OpenBoxPanel.h"

namespace {
struct ExpCase;

class RunExperienceTest : public RunScreenFixture, public ::testing::WithParamInterface<ExpCase> {
public:
    void Start() {
        WriteSave();
        BeginRun();
        CloseAdvert();
        skills_ = SkillManager::Instance();
        gems_ = GemManager::Instance();
    }
    static int Need(int level) {
        int need = 0;
        for (const auto& row : LoadDataManager::Instance()->GetTable<HeroLvData>(JsonNames::hero_lv))
            if (row->lv == level + 1) need = row->lv_xp;
        return need;
    }
    void Collect(float exp) { gems_->CollectGemCallBack(exp, gems_->CreateGem(Vector3(80, 0, 80), exp, "")); }
    // Takes whatever choice shows with its first entry, until the run plays again.
    void AnswerChoices() {
        // A level-up first eases the run to a stop (a quarter second) before its choice opens.
        for (int i = 0; i < 40 && (Define::run.is_pause || gems_->is_upgrade); ++i) {
            Tick();
            CloseAdvert();
            if (!ChoiceRequests::Waiting() || !ChoicePresses::Choose(0).empty()) TickSeconds(0.1);
        }
    }
    int Rewards() const { return SentCount(OrvReceive::SendAndroid::ShowRewardedVideo); }
    void TapReset() {
        // The advert gifts sit folded behind their button.
        if (!At("PlayingPanel/gifts/reset_btn")->activeInHierarchy()) Tap("PlayingPanel/gifts_btn");
        Tap("PlayingPanel/gifts/reset_btn");
    }
    void TickFor(double seconds) { TickSeconds(seconds); }

    SkillManager* skills_ = nullptr;
    GemManager* gems_ = nullptr;
};

struct ExpCase {
    const char* name;
    std::function<void(RunExperienceTest&)> act;
    int levels_gained;  // over the level the run stood at
    bool advert_asked;
    const char* notice;  // said at once ("" for none)
};

void OpenSkillBox(const std::vector<int>& ids) { BoxQueue::Open(ids, OpenBoxPanel::kSkillBox); }
}  // namespace

TEST_P(RunExperienceTest, OnlyALevelUpsChoiceSettlesALevelsExperience) {
    const ExpCase& c = GetParam();
    Start();
    // Half-way to level 2.
    Define::run.current_level = 1;
    gems_->need_exp = 0;
    const float part = static_cast<float>(Need(1)) / 2;
    ASSERT_GT(part, 0);
    Collect(part);
    ASSERT_FALSE(Define::run.is_pause);
    const int rewards = Rewards();

    c.act(*this);
    EXPECT_EQ(Notice(), c.notice);
    AnswerChoices();

    EXPECT_EQ(Define::run.current_level, 1 + c.levels_gained);
    // A level-up takes its need off what it collected; nothing else touches the half collected.
    EXPECT_FLOAT_EQ(Define::run.current_exp, part);
    EXPECT_EQ(Rewards() > rewards, c.advert_asked);
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_FALSE(gems_->is_upgrade);
}

INSTANTIATE_TEST_SUITE_P(
    WaysASkillArrives, RunExperienceTest,
    ::testing::Values(
        ExpCase{"gem levelup", [](RunExperienceTest& t) { t.Collect(static_cast<float>(RunExperienceTest::Need(1))); }, 1, false,
                ""},
        ExpCase{"skill box of one", [](RunExperienceTest&) { OpenSkillBox({33002}); }, 0, false, ""},
        ExpCase{"skill box of two", [](RunExperienceTest&) { OpenSkillBox({33002, 33003}); }, 0, false, ""},
        ExpCase{"skill box of three", [](RunExperienceTest&) { OpenSkillBox({33002, 33003, 33004}); }, 0, false, ""},
        ExpCase{"reset with no picked skill", [](RunExperienceTest& t) { t.TapReset(); }, 0, false, "没有可用于重置的技能点."},
        ExpCase{"reset of three picks",
                [](RunExperienceTest& t) {
                    for (int id : {33001, 11014, 11011}) t.skills_->AddGainSkill(t.skills_->GetSkillDataById(id), true);
                    t.TapReset();
                    t.TickFor(DesktopSdk::kRewardSeconds + 0.2);
                },
                0, true, ""}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::erase(name, ' ');
        return name;
    });
