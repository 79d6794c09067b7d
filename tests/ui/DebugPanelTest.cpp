// The developer read-out: the listing lines of talents, worn equipment and skills; the buttons
// filling and hiding the text; closing empties it; F1 opens and closes it over any screen.

#include "HubFixture.h"

#include "input/InputEvents.h"
#include "platform/sound/UISound.h"
#include "platform/widgets/RichText.h"
#include "progress/EquitManager.h"
#include "progress/SkillManager.h"
#include "progress/TalentManager.h"
#include "ui/DebugListing.h"
#include "ui/DebugPanel.h"

namespace {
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
    Talent t{40001, 250, 1000, 7};
    struct Case {
        const char* type2;
        const char* bonus;  // "" for no line at all
    };
    for (const Case& c : {Case{"射速、+N%；换弹、+N%", "2.5%；10%"}, Case{"伤害、+N%", "2.5%"}, Case{"印记+N", "印记2.5"},
                          Case{"a、+N；b、+N；c、+N", ""}}) {
        row.type2 = c.type2;
        const std::string want = std::string(c.bonus).empty() ? ""
                                     : "<color=white>名称:</color>迅捷射击 <color=white>类型:</color>1 "
                                       "<color=white>类型等级:</color>2 <color=white>加成:</color>" +
                                           std::string(c.bonus) + "\n";
        EXPECT_EQ(DebugListing::TalentLine(row, t), want) << c.type2;
    }
}

TEST(DebugListing, EquipmentLinesShowTheWeaponsFiguresTheArmoursLifeOrTheDescription) {
    const std::string head = "<color=white>名称:</color>枪 <color=white>品质:</color>3 <color=white>部位:</color>";
    EXPECT_EQ(DebugListing::EquitLine(Item(1)),
              head + "1 <color=white>攻击:</color>10 <color=white>射速:</color>2.5 <color=white>弹速:</color>1.5 "
                     "<color=white>子弹数:</color>1 弹匣:</color>5 <color=white>换弹:1.2 <color=white>描述:</color>好枪\n");
    EXPECT_EQ(DebugListing::EquitLine(Item(2)), head + "2 <color=white>生命:</color>4 <color=white>描述:</color>好枪\n");
    for (int part : {3, 4, 5, 6, 7}) EXPECT_EQ(DebugListing::EquitLine(Item(part)), head + std::to_string(part) + " <color=white>描述:</color>好枪\n");
    EXPECT_EQ(DebugListing::EquitLine(Item(8)), "");
    // As it shows: the two labels whose tags do not pair up are written out and colour nothing.
    EXPECT_NE(RichText::Strip(DebugListing::EquitLine(Item(1))).find("弹匣:</color>5 <color=white>换弹:1.2 描述:好枪"),
              std::string::npos);
}

TEST(DebugListing, SkillValuesBelowAHundredShowAsTheyAreLargerOnesInHundredths) {
    SkillData row;
    row.name = "连射";
    row.type = 2;
    row.touch_src = "射击时";
    Skill values;
    values.value1 = 50;
    values.value2 = 1500;
    row.type2 = "伤害+N；射速+N%";
    EXPECT_EQ(DebugListing::SkillLine(row, &values),
              "<color=white>名称:</color>连射 <color=white>类型:</color>2 <color=white>触发条件:</color>射击时 "
              "<color=white>描述:</color>伤害50；射速15%\n");
    row.type2 = "1+N；2；3；4；5；6";
    EXPECT_EQ(DebugListing::SkillLine(row, &values).find("<color=white>描述:</color>\n") != std::string::npos, true);
}

class DebugPanelTest : public HubFixture {
protected:
    DebugPanel* Panel() {
        return dynamic_cast<DebugPanel*>(ui_mgr_->GetPanel(Define::PanelName::DebugPanel));
    }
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
    const long clicks = UISound::requests();

    // The talents are those made ready for a run.
    TalentManager::Instance()->Init();
    Press(p, "talent_btn");
    const std::string talents = Text_();
    EXPECT_EQ(std::count(talents.begin(), talents.end(), '\n'), 2);
    EXPECT_NE(talents.find("迅捷射击"), std::string::npos);
    EXPECT_NE(talents.find("<color=white>加成:</color>4%；4%"), std::string::npos);

    Press(p, "equit_btn");
    const std::string worn = Text_();
    EXPECT_EQ(static_cast<size_t>(std::count(worn.begin(), worn.end(), '\n')), EquitManager::Instance()->GetEquitedDataList().Size());
    EXPECT_FALSE(worn.empty());

    Press(p, "skill_btn");
    EXPECT_EQ(Text_(), "");  // nothing gained outside a run: an empty read-out, shown
    EXPECT_TRUE(TextShown());

    Press(p, "hide_btn");
    EXPECT_FALSE(TextShown());
    Press(p, "talent_btn");
    EXPECT_TRUE(TextShown());
    EXPECT_EQ(UISound::requests(), clicks);  // the read-out's buttons make no sound

    ui_mgr_->ClosePanel(Define::PanelName::DebugPanel);
    EXPECT_EQ(Text_(), "");
    EXPECT_FALSE(At(p, "src")->activeSelf());
    ui_mgr_->OpenPanel(Define::PanelName::DebugPanel);
    EXPECT_TRUE(TextShown());
    EXPECT_EQ(Text_(), "");
}
