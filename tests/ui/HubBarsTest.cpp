// The hub's two bars on the real main scene: the top bar's name and coins (and coins added for
// other screens), the tab bar's five tabs, switching between them (including names it ignores),
// the row they are laid out in, and the chapter tab selected whenever the hub opens.

#include "HubScreenFixture.h"
#include "data/GlobalAction.h"
#include "platform/res/SceneReload.h"
#include "platform/widgets/RectTransform.h"
#include "services/UISound.h"
#include "ui/BottomPanel.h"
#include "ui/TopPanel.h"

namespace {
const std::vector<std::string> kTabs = {"hero", "talent", "level", "achievement", "shop"};

class HubBarsTest : public HubScreenFixture {
protected:
    // The tab buttons that show, in the bar's order.
    std::vector<std::string> ShownButtons() const {
        std::vector<std::string> out;
        for (GameObject* child : Panel("BottomPanel")->gameObject()->children())
            if (child->activeSelf()) out.push_back(child->name());
        return out;
    }
    BottomPanel* Bar() const { return PanelAs<BottomPanel>("BottomPanel"); }
};

TEST_F(HubBarsTest, TheTopBarShowsTheSavedNameAndCoins) {
    GameData record = Player();
    record.player_name = "雷霆大女士";
    record.coin_num = 1234;
    StartHub(record);
    EXPECT_TRUE(IsOpen("TopPanel"));
    EXPECT_EQ(TextAt("TopPanel/player_name"), "雷霆大女士");
    EXPECT_EQ(TextAt("TopPanel/coin_num/num"), "1234");
}

TEST_F(HubBarsTest, CoinsAddedThroughTheEventAreShownAndSavedWhetherOrNotTheHubShows) {
    GameData record = Player();
    record.coin_num = 10;
    StartHub(record);
    GlobalAction::AddCoinNumAction.Raise(500);
    EXPECT_EQ(TextAt("TopPanel/coin_num/num"), "510");
    EXPECT_EQ(Saved().coin_num, 510);

    ui_mgr_->ClosePanel(Define::PanelName::MainPanel);
    GlobalAction::AddCoinNumAction.Raise(-60);
    EXPECT_EQ(Saved().coin_num, 450);
    ui_mgr_->OpenPanel(Define::PanelName::MainPanel);
    Tick();
    EXPECT_EQ(TextAt("TopPanel/coin_num/num"), "450");
}

TEST_F(HubBarsTest, TheNameOpensTheSettingsAndTheTrophyTheAchievements) {
    StartHub();
    const long clicks = UISound::requests();
    // The trophy goes where the achievements tab goes, and the tab bar follows.
    Click("TopPanel/rank_btn");
    Tick();
    EXPECT_EQ(UISound::requests() - clicks, 1);
    EXPECT_TRUE(IsOpen("AchievementPanel"));
    EXPECT_FALSE(IsOpen("LevelPanel"));
    EXPECT_TRUE(Shown("BottomPanel/achievement_press_btn"));
    EXPECT_FALSE(Shown("BottomPanel/achievement_normal_btn"));
    EXPECT_TRUE(Shown("BottomPanel/level_normal_btn"));
    // Pressed again there: only the click.
    Click("TopPanel/rank_btn");
    EXPECT_EQ(UISound::requests() - clicks, 2);
    EXPECT_TRUE(IsOpen("AchievementPanel"));

    Click("TopPanel/player_name");
    EXPECT_EQ(UISound::requests() - clicks, 3);
    EXPECT_TRUE(IsOpen("SettingPanel"));
    EXPECT_TRUE(IsOpen("AchievementPanel"));  // the settings open over the hub
}

TEST_F(HubBarsTest, AGameStartedOverLeavesNoHubScreenListeningToTheEventHub) {
    StartHub();
    const size_t coins = GlobalAction::AddCoinNumAction.Count();
    const size_t next = GlobalAction::NextLevelAction.Count();
    const size_t unlock = GlobalAction::UnlockNextLevelAction.Count();
    // The settings' "delete all data" starts the scene over.
    SceneReload::Request();
    Tick();
    EXPECT_EQ(GlobalAction::AddCoinNumAction.Count(), coins - 1);
    EXPECT_EQ(GlobalAction::NextLevelAction.Count(), next - 1);
    EXPECT_EQ(GlobalAction::UnlockNextLevelAction.Count(), unlock - 1);
    // Raised before the new hub exists, nothing answers (and nothing destroyed is called).
    GlobalAction::AddCoinNumAction.Raise(5);
    GlobalAction::NextLevelAction.Raise();
    GlobalAction::UnlockNextLevelAction.Raise(2);
    TickSeconds(1);
    ui_mgr_ = UIMainManager::Instance();
    Click("LoginPanel/begin_btn");
    Tick(2);
    GlobalAction::AddCoinNumAction.Raise(7);
    EXPECT_EQ(Saved().coin_num, 7);
    EXPECT_EQ(TextAt("TopPanel/coin_num/num"), "7");
}

TEST_F(HubBarsTest, ANewHubShowsAllFiveTabsInARowWithTheChapterTabSelected) {
    StartHub();
    EXPECT_TRUE(IsOpen("LevelPanel"));
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"hero_normal_btn", "talent_normal_btn", "level_press_btn",
                                                         "achievement_normal_btn", "shop_normal_btn"}));
    EXPECT_EQ(Bar()->current_panel, Define::PanelName::LevelPanel);
    // 124 units wide, 20 apart, centred on the bar; each keeps its height.
    const float xs[] = {-288, -144, 0, 144, 288};
    const std::vector<std::string> shown = ShownButtons();
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i]);
        const Vector3 p = At("BottomPanel/" + shown[i])->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, xs[i]);
        EXPECT_FLOAT_EQ(p.y, 4);
    }
}

TEST_F(HubBarsTest, TabNamesSwitchScreensAndLooksOrAreIgnored) {
    StartHub();
    struct Case {
        const char* name;
        const char* button;  // the name handed to the bar, as its button would
        Define::PanelName current;
        const char* open;                  // the tab screen that shows afterwards ("" for none)
        std::vector<std::string> pressed;  // tabs showing their press button
    };
    const Case cases[] = {
        {"the equipment tab", "hero_normal_btn", Define::PanelName::HeroPanel, "HeroPanel", {"hero"}},
        {"back to chapters", "level_normal_btn", Define::PanelName::LevelPanel, "LevelPanel", {"level"}},
        {"the shop tab (its screen is another's)", "shop_normal_btn", Define::PanelName::ShopPanel, "", {"shop"}},
        {"the talent tab", "talent_normal_btn", Define::PanelName::TalentPanel, "", {"talent"}},
        {"the chapters again", "level_normal_btn", Define::PanelName::LevelPanel, "LevelPanel", {"level"}},
        // Pressing the selected tab's press button changes nothing.
        {"a press button", "level_press_btn", Define::PanelName::LevelPanel, "LevelPanel", {"level"}},
        // A name without "_" stops after the click.
        {"no underscore", "levelbtn", Define::PanelName::LevelPanel, "LevelPanel", {"level"}},
        {"empty", "", Define::PanelName::LevelPanel, "LevelPanel", {"level"}},
        // An unknown tab reopens the current screen and only the looks change: every tab normal.
        {"an unknown tab", "dragon_normal_btn", Define::PanelName::LevelPanel, "LevelPanel", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long clicks = UISound::requests();
        Bar()->OnClickListener(c.button);
        Tick();
        EXPECT_EQ(UISound::requests() - clicks, 1);
        EXPECT_EQ(Bar()->current_panel, c.current);
        for (const char* screen : {"HeroPanel", "LevelPanel"})
            EXPECT_EQ(IsOpen(screen), std::string(c.open) == screen) << screen;
        std::vector<std::string> expected;
        for (const std::string& tab : kTabs) {
            const bool pressed = std::find(c.pressed.begin(), c.pressed.end(), tab) != c.pressed.end();
            expected.push_back(tab + (pressed ? "_press_btn" : "_normal_btn"));
        }
        EXPECT_EQ(ShownButtons(), expected);
    }
}

TEST_F(HubBarsTest, EveryOpeningOfTheHubSelectsTheChapterTab) {
    StartHub();
    OpenTab("hero");
    ASSERT_TRUE(IsOpen("HeroPanel"));
    // A run and back: the hub closes and opens again.
    ui_mgr_->BeginGame();
    Tick();
    ui_mgr_->ClosePanel(Define::PanelName::GamePanel);
    ui_mgr_->OpenPanel(Define::PanelName::MainPanel);
    Tick();
    EXPECT_TRUE(IsOpen("TopPanel"));
    EXPECT_TRUE(IsOpen("LevelPanel"));
    EXPECT_FALSE(IsOpen("HeroPanel"));
    EXPECT_TRUE(Shown("BottomPanel/level_press_btn"));
    EXPECT_TRUE(Shown("BottomPanel/hero_normal_btn"));
}

// The row on its own: a bar of three tabs whose buttons differ in width, laid out from x = -178.
TEST_F(UiFixture, TheTabRowStartsAtItsFirstPlaceWithTwentyUnitGaps) {
    GameObject* bar = world_->CreateGameObject("bar");
    bar->AddComponent<RectTransform>();
    auto* panel = bar->AddComponent<BottomPanel>();
    const std::pair<const char*, float> buttons[] = {{"hero_normal_btn", 100}, {"hero_press_btn", 110},
                                                     {"level_normal_btn", 140}, {"level_press_btn", 160},
                                                     {"shop_normal_btn", 120}, {"shop_press_btn", 130}};
    for (const auto& [name, width] : buttons) {
        GameObject* b = world_->CreateGameObject(name, bar);
        b->AddComponent<RectTransform>()->SetSize({width, 90});
        b->AddComponent<Button>();
        b->transform()->SetLocalPosition({999, 7, 3});
    }
    Tick();
    ASSERT_EQ(panel->button_list.Size(), 6u);
    struct Expect {
        const char* name;
        float x;
    };
    for (const Expect& e : {Expect{"hero_normal_btn", -178}, Expect{"level_press_btn", -178 + 50 + 80 + 20},
                            Expect{"shop_normal_btn", -28 + 80 + 60 + 20}}) {
        SCOPED_TRACE(e.name);
        GameObject* b = bar->Find(e.name);
        ASSERT_TRUE(b->activeSelf());
        EXPECT_FLOAT_EQ(b->transform()->localPosition().x, e.x);
        EXPECT_FLOAT_EQ(b->transform()->localPosition().y, 7);
        EXPECT_FLOAT_EQ(b->transform()->localPosition().z, 0);
    }
    EXPECT_FALSE(bar->Find("level_normal_btn")->activeSelf());
    EXPECT_FALSE(bar->Find("hero_press_btn")->activeSelf());
}
}  // namespace
