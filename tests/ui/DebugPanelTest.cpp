// The developer read-out: the listing lines of talents, worn equipment, skills and monsters; the
// buttons filling and hiding the text; the hero's values and the first ten monsters of a run;
// closing empties it; F1 opens and closes it over any screen.

#include "HubFixture.h"
#include "RunScreenFixture.h"

#include "battle/MonsterAction.h"
#include "battle/MonsterManager.h"
#include "input/InputEvents.h"
#include "platform/widgets/RichText.h"
#include "progress/EquitManager.h"
#include "progress/SkillManager.h"
#include "progress/TalentManager.h"
#include "services/UISound.h"
#include "ui/DebugListing.h"
#include "ui/DebugPanel.h"

namespace {
// Builds the same item for each part, so the lines compared below differ only by what the part
// selects. The figures differ from one another, so a figure printed behind the wrong label shows
// up.
EquitData Item(int part) {
    EquitData e;
    e.name = "枪";
    e.quality = 3;
    e.part = part;
    e.att = "10";
    e.bullet = "2.5";
    e.bullet2 = "1.5";
    e.number = "1";
    e.capacity = "5";
    e.cooling = "1.2";
    e.hp = "4";
    e.src = "好枪";
    return e;
}
}  // namespace

TEST(DebugListing, TalentLinesShowTheBonusesAfterTheirLabelsInHundredths) {
    TalentData row;
    row.name = "迅捷射击";
    row.type = 1;
    row.type_lv = 2;
    // The two middle values are in hundredths: 250 shows as 2.5 and 1000 as 10. The last one, 7,
    // appears nowhere in the expected line.
    Talent t{40001, 250, 1000, 7};
    struct Case {
        const char* type2;
        const char* bonus;  // "" for no line at all
    };
    // The text is cut at "；" and each piece takes the next value for its N: the first case gives
    // 2.5% from 250 and 10% from 1000. A label before "、" is dropped, while one without "、" stays,
    // as in 印记2.5; the plus sign goes in both. Three pieces are more than the two values, so the
    // whole line is left out.
    for (const Case& c : {Case{"射速、+N%；换弹、+N%", "2.5%；10%"}, Case{"伤害、+N%", "2.5%"}, Case{"印记+N", "印记2.5"},
                          Case{"a、+N；b、+N；c、+N", ""}}) {
        row.type2 = c.type2;
        // The effect at the end is the same for each case with a line, because it follows from the
        // talent's id and values and not from type2.
        const std::string want = std::string(c.bonus).empty() ? ""
                                     : "<color=white>名称:</color>迅捷射击 <color=white>类型:</color>1 "
                                       "<color=white>类型等级:</color>2 <color=white>加成:</color>" +
                                           std::string(c.bonus) + " <color=white>效果:</color>射速+2.5% 换弹加快10%\n";
        EXPECT_EQ(DebugListing::TalentLine(row, t), want) << c.type2;
    }
}

TEST(DebugListing, EquipmentLinesShowTheWeaponsFiguresTheArmoursLifeOrTheDescription) {
    const std::string head = "<color=white>名称:</color>枪 <color=white>品质:</color>3 <color=white>部位:</color>";
    // Part 1 is the weapon: bullet is printed as 射速 and bullet2 as 弹速.
    EXPECT_EQ(DebugListing::EquitLine(Item(1)),
              head + "1 <color=white>攻击:</color>10 <color=white>射速:</color>2.5 <color=white>弹速:</color>1.5 "
                     "<color=white>子弹数:</color>1 <color=white>弹匣:</color>5 <color=white>换弹:</color>1.2 "
                     "<color=white>描述:</color>好枪\n");
    EXPECT_EQ(DebugListing::EquitLine(Item(2)), head + "2 <color=white>生命:</color>4 <color=white>描述:</color>好枪\n");
    for (int part : {3, 4, 5, 6, 7}) EXPECT_EQ(DebugListing::EquitLine(Item(part)), head + std::to_string(part) + " <color=white>描述:</color>好枪\n");
    // A part outside 1 to 7 gives an empty string without even a line break, so it adds no blank
    // line to a listing.
    EXPECT_EQ(DebugListing::EquitLine(Item(8)), "");
    // As it shows: every tag pairs up, so none is written out.
    for (int part : {1, 2, 3, 7}) {
        const std::string shown = RichText::Strip(DebugListing::EquitLine(Item(part)));
        EXPECT_EQ(shown.find('<'), std::string::npos) << shown;
    }
    // Stripping takes out only the colour tags; the labels, figures and the spaces between fields
    // remain.
    EXPECT_NE(RichText::Strip(DebugListing::EquitLine(Item(1))).find("弹匣:5 换弹:1.2 描述:好枪"), std::string::npos);
}

TEST(DebugListing, EveryTalentOfTheTableSaysWhatItDoesAtItsValues) {
    struct Case {
        int id;
        float v1, v2;
        const char* effect;
    };
    // Values are mostly hundredths, so 1000 reads as 10%, but the unit depends on the talent:
    // 40501 turns 300 into 3% and shows its second value, 1, as it stands, while 40506 shows 300
    // as a plain 3. An id without an effect text, such as 40008, reads 无.
    const Case cases[] = {
        {40004, 1000, 0, "视野内敌人受到伤害+10%"},
        {40006, 5000, 0, "打空弹匣的一发伤害+50%"},
        {40009, 2500, 0, "点燃和冰冻以25%几率传染5米内最近的敌人"},
        {40010, 1000, 0, "每第三次射击伤害+10%"},
        {40011, 1000, 500, "单道闪电伤害+10% 几率+5%"},
        {40012, 500, 0, "射击5%几率不消耗子弹"},
        {40501, 300, 1, "换弹加快3%，换弹完成时击退10米内敌人1"},
        {40506, 300, 0, "受到攻击时击退10米内敌人3"},
        {40008, 100, 0, "无"},
    };
    for (const Case& c : cases) EXPECT_EQ(DebugListing::TalentEffect(Talent{c.id, c.v1, c.v2, 0}), c.effect) << c.id;
    // Every talent the shipped table offers has its own effect.
    const std::vector<int> offered = {40001, 40002, 40003, 40004, 40005, 40006, 40007, 40009, 40010, 40011,
                                      40012, 40501, 40502, 40503, 40504, 40505, 40506};
    for (int id : offered) EXPECT_NE(DebugListing::TalentEffect(Talent{id, 100, 100, 0}), "无") << id;
}

TEST(DebugListing, SkillValuesBelowAHundredShowAsTheyAreLargerOnesInHundredths) {
    SkillData row;
    row.name = "连射";
    row.type = 2;
    row.touch_src = "射击时";
    Skill values;
    // One value on each side of the limit: 50 is below a hundred and stays 50, 1500 is divided and
    // becomes 15.
    values.value1 = 50;
    values.value2 = 1500;
    row.type2 = "伤害+N；射速+N%";
    EXPECT_EQ(DebugListing::SkillLine(row, &values),
              "<color=white>名称:</color>连射 <color=white>类型:</color>2 <color=white>触发条件:</color>射击时 "
              "<color=white>描述:</color>伤害50；射速15%\n");
    // Too many pieces empty only the description; the line itself stays, unlike a talent's line,
    // which disappears.
    row.type2 = "1+N；2；3；4；5；6";
    EXPECT_EQ(DebugListing::SkillLine(row, &values).find("<color=white>描述:</color>\n") != std::string::npos, true);
}

TEST(DebugListing, AMonsterLineRunsItsTableValuesTogetherWithoutSpaces) {
    MonsterData row;
    row.name = "史莱姆";
    row.type = 2;
    // The text columns are printed as written, with no conversion to hundredths: "0.5" stays 0.5.
    row.xp = "3";
    row.att = 1;
    row.speed = "0.5";
    row.repel = "0.3";
    row.max_repel = "1";
    EXPECT_EQ(DebugListing::MonsterLine(row),
              "<color=white>名称:</color>史莱姆<color=white>类型:</color>2<color=white>经验:</color>3"
              "<color=white>攻击:</color>1<color=white>速度:</color>0.5<color=white>击退:</color>0.3"
              "<color=white>最大击退:</color>1\n");
}

class DebugPanelTest : public HubFixture {
protected:
    DebugPanel* Panel() {
        return dynamic_cast<DebugPanel*>(ui_mgr_->GetPanel(Define::PanelName::DebugPanel));
    }
    // Press and release each get their own input frame and tick, so two calls in a row count as
    // two separate presses.
    void PressKey(SDL_Scancode key) {
        Input::BeginFrame();
        Input::HandleEvent(ev::Key(key, true));
        Tick(1);
        Input::BeginFrame();
        Input::HandleEvent(ev::Key(key, false));
        Tick(1);
    }
    bool TextShown() { return Shown(Panel(), "src"); }
    std::string Text_() { return TextAt(Panel(), "src"); }
};

TEST_F(DebugPanelTest, F1OpensAndClosesTheReadOutOverTheLoginAndTheHub) {
    ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
    TickSeconds(1);
    // This test loads the scene itself instead of calling StartHub, so the manager must be set
    // here before Panel() uses it.
    ui_mgr_ = UIMainManager::Instance();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->gameObject()->activeSelf());
    PressKey(SDL_SCANCODE_F1);
    EXPECT_TRUE(Panel()->gameObject()->activeInHierarchy());
    PressKey(SDL_SCANCODE_F2);
    EXPECT_TRUE(Panel()->gameObject()->activeInHierarchy());
    PressKey(SDL_SCANCODE_F1);
    EXPECT_FALSE(Panel()->gameObject()->activeInHierarchy());
    // Over the hub too: the read-out does not belong to the hub.
    ui_mgr_->ClosePanel(Define::PanelName::LoginPanel);
    ui_mgr_->OpenPanel(Define::PanelName::MainPanel);
    Tick(1);
    PressKey(SDL_SCANCODE_F1);
    EXPECT_TRUE(Panel()->gameObject()->activeInHierarchy());
}

TEST_F(DebugPanelTest, TheButtonsFillTheReadOutAndClosingEmptiesIt) {
    WriteSave([](GameData& d) {
        d.talent_local_data_list.TryAdd(40001, {40001, 2, 1, 1, false, true});
        d.talent_local_data_list.TryAdd(40501, {40501, 1, 2, 1, false, true});
    });
    StartHub();
    ASSERT_TRUE(DebugPanel::Toggle());
    Tick(1);
    DebugPanel* p = Panel();
    EXPECT_TRUE(TextShown());
    EXPECT_EQ(Text_(), "");
    // Taken before the first button press and compared after the last, so one sound from any
    // button between them fails the test.
    const long clicks = UISound::requests();

    // The equipped talents as a run gets them, also in the hub before any run.
    Press(p, "talent_btn");
    const std::string talents = Text_();
    // Each listed entry ends with a line break, so counting the breaks counts the entries: two
    // talents saved, two lines.
    EXPECT_EQ(std::count(talents.begin(), talents.end(), '\n'), 2);
    EXPECT_NE(talents.find("迅捷射击"), std::string::npos);
    EXPECT_NE(talents.find("<color=white>加成:</color>4%；4%"), std::string::npos);
    EXPECT_NE(talents.find("<color=white>效果:</color>射速+4% 换弹加快4%"), std::string::npos);

    Press(p, "equit_btn");
    const std::string worn = Text_();
    EXPECT_EQ(static_cast<size_t>(std::count(worn.begin(), worn.end(), '\n')), EquitManager::Instance()->GetEquitedDataList().Size());
    // Without this check, an empty equipment list would pass the comparison above as 0 equal to 0.
    EXPECT_FALSE(worn.empty());

    // Outside a run nothing was gained, there is no hero and no monster: an empty read-out, shown.
    for (const char* button : {"skill_btn", "hero_btn", "enemy_btn"}) {
        // Fills the text first, so the empty result must come from the button under test and not
        // from text that was empty already.
        Press(p, "talent_btn");
        Press(p, button);
        EXPECT_EQ(Text_(), "") << button;
        EXPECT_TRUE(TextShown()) << button;
    }

    Press(p, "hide_btn");
    EXPECT_FALSE(TextShown());
    Press(p, "talent_btn");
    EXPECT_TRUE(TextShown());
    EXPECT_EQ(UISound::requests(), clicks);  // the read-out's buttons make no sound

    ui_mgr_->ClosePanel(Define::PanelName::DebugPanel);
    EXPECT_EQ(Text_(), "");
    // Looks at the text's own flag, since under a closed panel it would be inactive in the
    // hierarchy whatever that flag says.
    EXPECT_FALSE(At(p, "src")->activeSelf());
    ui_mgr_->OpenPanel(Define::PanelName::DebugPanel);
    EXPECT_TRUE(TextShown());
    EXPECT_EQ(Text_(), "");
}

namespace {
class DebugPanelRunTest : public RunScreenFixture {
protected:
    // Toggle returns true when it opens the read-out, so this must be called while the panel is
    // closed.
    DebugPanel* Open() {
        EXPECT_TRUE(DebugPanel::Toggle());
        Tick(1);
        return PanelAs<DebugPanel>("DebugPanel");
    }
    // Reads the text straight after the click without a tick, so the listing has to be written by
    // the click itself.
    std::string Press(DebugPanel* p, const char* button) {
        Button* b = p->GetTransform(button)->GetComponent<Button>();
        b->Click();
        return TextAt(std::string("DebugPanel/src"));
    }
    // The roster emptied and refilled with `n` monsters of three kinds in turn, the run held still so
    // the waves add none.
    void Roster(size_t n) {
        MonsterManager* monsters = MonsterManager::Instance();
        monsters->Releax();
        const int ids[] = {101, 102, 103};
        // The kinds alternate so that the order of the lines can be checked: 25 monsters are nine
        // of 101 and eight each of 102 and 103. ASSERT_NE returns from the function on failure,
        // which is why Roster must return void.
        for (size_t i = 0; i < n; ++i) ASSERT_NE(monsters->Create(ids[i % 3], ""), nullptr);
        ASSERT_EQ(monsters->GetMonsterList().size(), n);
    }
};
}  // namespace

TEST_F(DebugPanelRunTest, InARunTheHeroShowsItsValuesAndTheFirstTenMonstersTheirRows) {
    WriteSave();
    BeginRun();
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    DebugPanel* p = Open();
    ASSERT_NE(p, nullptr);

    const std::string hero = Press(p, "hero_btn");
    // Compares with the hero's values read after the click, which match only if nothing changes
    // them in between.
    EXPECT_EQ(hero, Hero()->GetDebugStr());
    EXPECT_NE(hero.find("<color=white>移动速度:</color>"), std::string::npos);

    // No monsters, fewer than the limit of ten, and more: 0, 3 and 25 give 0, 3 and 10 lines. As
    // the same panel is used throughout, this also shows that each press replaces the earlier
    // listing.
    for (size_t alive : {size_t(0), size_t(3), size_t(25)}) {
        SCOPED_TRACE(alive);
        Roster(alive);
        const std::string listed = Press(p, "enemy_btn");
        const size_t want = std::min<size_t>(alive, 10);
        ASSERT_EQ(static_cast<size_t>(std::count(listed.begin(), listed.end(), '\n')), want);
        // In the order they came: the roster's first entries, line by line.
        std::string expected;
        for (size_t i = 0; i < want; ++i)
            expected += DebugListing::MonsterLine(*MonsterManager::Instance()->GetMonsterList()[i].action->GetMonsterData());
        EXPECT_EQ(listed, expected);
        EXPECT_TRUE(Shown("DebugPanel/src"));
    }
}
