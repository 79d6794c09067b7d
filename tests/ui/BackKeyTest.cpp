// The back key on the hub and the login screen (Escape, a pad's B or Back): it closes the topmost
// thing that can close first, and only with nothing left to close asks whether to quit; the
// question's cancel (or the key again) stays, its confirm quits normally.

#include "HubFixture.h"

#include <SDL.h>

#include "../input/InputEvents.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/bridge/DesktopSdk.h"
#include "platform/widgets/FocusNavigator.h"
#include "ui/LoginPanel.h"
#include "ui/SettingPanel.h"

namespace {
class BackKeyTest : public HubFixture {
public:
    void SetUp() override {
        HubFixture::SetUp();
        BridgeTransport::Install(std::make_unique<DesktopSdk>(true, 0));
    }
    void TearDown() override {
        HubFixture::TearDown();
        BridgeTransport::Install(nullptr);
    }
    // One press and release of the key, a frame each, as the window hands them over.
    void Back(SDL_Event down, SDL_Event up) {
        for (const SDL_Event& e : {down, up}) {
            Input::BeginFrame();
            Input::HandleEvent(e);
            Tick();
        }
    }
    void Escape() { Back(ev::Key(SDL_SCANCODE_ESCAPE, true), ev::Key(SDL_SCANCODE_ESCAPE, false)); }
    void PadB() { Back(ev::PadButton(1, SDL_CONTROLLER_BUTTON_B, true), ev::PadButton(1, SDL_CONTROLLER_BUTTON_B, false)); }
    void PadBack() {
        Back(ev::PadButton(1, SDL_CONTROLLER_BUTTON_BACK, true), ev::PadButton(1, SDL_CONTROLLER_BUTTON_BACK, false));
    }
    bool Open(const std::string& name) {
        PanelBase* p = ui_mgr_->GetPanel(name);
        return p && p->gameObject()->activeInHierarchy();
    }
    PanelBase* Question() { return ui_mgr_->GetPanel(std::string("QuitPanel")); }
};
}  // namespace

TEST_F(BackKeyTest, OnTheHubItClosesTheSettingsAndTheirBoxFirstThenAsksAndCancelStays) {
    WriteSave([](GameData&) {});
    StartHub();
    ASSERT_NE(Question(), nullptr) << "the question is a screen of the panel manager";
    auto* settings = OpenScreen<SettingPanel>(Define::PanelName::SettingPanel);
    ASSERT_NE(settings, nullptr);
    Press(settings, "delete_data_btn");
    ASSERT_TRUE(Shown(settings, "delete_data"));

    Escape();  // the confirmation box over the settings
    EXPECT_FALSE(Shown(settings, "delete_data"));
    EXPECT_TRUE(Open("SettingPanel"));
    PadB();  // then the settings themselves
    EXPECT_FALSE(Open("SettingPanel"));
    EXPECT_FALSE(Open("QuitPanel"));

    // Nothing left to close: the question, and each key there is its cancel.
    struct Key {
        const char* name;
        void (BackKeyTest::*press)();
    };
    for (Key k : {Key{"escape", &BackKeyTest::Escape}, Key{"B", &BackKeyTest::PadB}, Key{"back", &BackKeyTest::PadBack}}) {
        (this->*k.press)();
        ASSERT_TRUE(Open("QuitPanel")) << k.name;
        EXPECT_EQ(TextAt(Question(), "card/Text"), "确定退出游戏？");
        (this->*k.press)();
        EXPECT_FALSE(Open("QuitPanel")) << k.name;
        EXPECT_FALSE(world_->quitRequested()) << k.name;
    }
    EXPECT_TRUE(Open("MainPanel"));

    // The question's cancel is where the pad's focus lands, so a stray A press stays in the game.
    Escape();
    FocusNavigator* focus = FocusNavigator::Current();
    ASSERT_NE(focus, nullptr);
    focus->Move(FocusNavigator::Direction::Down);
    EXPECT_EQ(focus->focused()->gameObject()->name(), "cancel_btn");
    Press(Question(), "card/cancel_btn");
    EXPECT_FALSE(Open("QuitPanel"));
    Escape();
    Press(Question(), "card/confirm_btn");
    EXPECT_TRUE(world_->quitRequested());
    EXPECT_EQ(world_->exitCode(), 0);
}

TEST_F(BackKeyTest, OnTheLoginScreenTheAgeNoticeClosesBeforeTheQuestion) {
    ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
    TickSeconds(1);
    ui_mgr_ = UIMainManager::Instance();
    PanelBase* login = ui_mgr_->GetPanel(Define::PanelName::LoginPanel);
    Press(login, "cadpa_btn");
    ASSERT_TRUE(Shown(login, "cadpa"));
    Escape();
    EXPECT_FALSE(Shown(login, "cadpa"));
    EXPECT_TRUE(Shown(login, "cadpa_btn"));
    EXPECT_FALSE(Open("QuitPanel"));
    Escape();
    EXPECT_TRUE(Open("QuitPanel"));
    EXPECT_TRUE(Open("LoginPanel"));
}
