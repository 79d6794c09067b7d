// A player with nothing but a game pad, on the real game: SDL's virtual joystick stands for the pad
// (mapped by a gamecontrollerdb.txt in the data folder, as a player would mend theirs), its events
// come through SDL's queue to Input as a window's would. The player names the hero with the name
// offered, begins a run from the chapter screen, walks, picks a level-up, pauses with Start and goes
// on, leaves the run from the pause screen and goes back to the hub from the result screen.

#include "RunScreenFixture.h"

#include <SDL.h>

#include <fstream>

#include "battle/GemManager.h"
#include "platform/input/Input.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"

namespace {
class PadPlayTest : public RunScreenFixture {
protected:
    void SetUp() override {
        RunScreenFixture::SetUp();
        UseAdverts(false);  // nothing covers the screens: the pad alone
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        // The mapping the player's file gives the pad: buttons and axes in SDL's own order.
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index_), guid, sizeof guid);
        std::filesystem::create_directories(data_.path() / "save");
        std::ofstream(data_.path() / "save" / Input::kUserMappingsFile)
            << guid << ",Studio Virtual Pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,"
            << "rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,"
            << "leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,platform:" << SDL_GetPlatform() << ",\n";
        Input::LoadGamepadMappings();
    }
    void TearDown() override {
        Input::Reset();  // closes the controller Input opened
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        RunScreenFixture::TearDown();
    }
    // One frame as the window runs it: SDL's queue into Input, then the World.
    void Frame() {
        Input::BeginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) Input::HandleEvent(e);
        Tick();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Press(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(joystick_, b, 1);
        Frame();
        SDL_JoystickSetVirtualButton(joystick_, b, 0);
        Frame();
    }
    std::string Focused() {
        FocusNavigator* f = FocusNavigator::Current();
        Selectable* s = f && f->visible() ? f->focused() : nullptr;
        return s ? s->gameObject()->name() : "";
    }
    // D-pad presses that way until the focus is on `name` (a few at most).
    bool FocusOn(const std::string& name, SDL_GameControllerButton way) {
        for (int i = 0; i < 6 && Focused() != name; ++i) Press(way);
        return Focused() == name;
    }

    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};
}  // namespace

TEST_F(PadPlayTest, APadOnlyPlayerNamesTheHeroBeginsARunPicksALevelUpPausesGoesOnAndReturnsToTheHub) {
    ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
    Frames(60);
    ui_mgr_ = UIMainManager::Instance();
    ASSERT_EQ(Input::gamepadCount(), 1) << "the virtual pad is opened as a game controller";

    // Naming: the pad cannot type, so a name is offered; the first A shows the focus on create.
    auto* input = At("LoginPanel/InputField")->GetComponent<InputField>();
    const std::string offered = input->text();
    EXPECT_FALSE(offered.empty());
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Focused(), "create_btn");
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    ASSERT_TRUE(IsOpen("MainPanel"));
    EXPECT_FALSE(IsOpen("LoginPanel"));
    EXPECT_EQ(*GameDataManager::Instance()->GetGameData()->player_name, offered);

    // The hub: the focus moves over to the chapter screen's begin button by itself.
    Frames(10);
    EXPECT_EQ(Focused(), "begin_btn");
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(30);
    ASSERT_TRUE(IsOpen("PlayingPanel"));
    EXPECT_EQ(Focused(), "") << "nothing of the in-run display takes the focus";

    // The left stick walks the hero.
    const float x0 = Hero()->transform()->position().x;
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frames(12);  // a short walk: further on the first monsters push back
    EXPECT_GT(Hero()->transform()->position().x, x0 + 0.8f);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Frames(2);

    // A level-up: the choice opens with the focus on its pick; A takes the first skill offered.
    GemManager* gems = GemManager::Instance();
    gems->CollectGemCallBack(100000, gems->CreateGem(Vector3(80, 0, 80), 100000, ""));
    Frames(30);  // the run eases to a stop over a quarter second first
    ASSERT_TRUE(IsOpen("UpgradePanel"));
    EXPECT_EQ(Focused(), "select_btn");
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    EXPECT_FALSE(IsOpen("UpgradePanel"));
    EXPECT_EQ(Define::run.current_level, 1);
    EXPECT_FALSE(Define::run.is_pause);

    // Start pauses, A on continue goes on; Start on the pause screen goes on too.
    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(IsOpen("PausePanel"));
    EXPECT_TRUE(Define::run.is_pause);
    Frames(2);
    EXPECT_EQ(Focused(), "continue_btn");
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(IsOpen("PausePanel"));
    EXPECT_FALSE(Define::run.is_pause);
    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(IsOpen("PausePanel"));
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(IsOpen("PausePanel"));

    // Leaving the run: pause, down to exit, A; the result screen, and B on it goes to the hub.
    Press(SDL_CONTROLLER_BUTTON_START);
    Frames(2);
    ASSERT_TRUE(FocusOn("exit_btn", SDL_CONTROLLER_BUTTON_DPAD_DOWN)) << "focus is on " << Focused();
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    // Leaving asks first; the confirm button is to the right of cancel.
    ASSERT_TRUE(FocusOn("confirm_btn", SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) << "focus is on " << Focused();
    Press(SDL_CONTROLLER_BUTTON_A);
    Frames(2);
    ASSERT_TRUE(IsOpen("ResultPanel"));
    Frames(4 * 60);  // its buttons show after 3 seconds
    Press(SDL_CONTROLLER_BUTTON_B);
    Frames(5);
    EXPECT_FALSE(IsOpen("GamePanel"));
    EXPECT_TRUE(IsOpen("MainPanel"));
    EXPECT_EQ(Focused(), "begin_btn") << "and the pad goes on from the chapter screen";
}
