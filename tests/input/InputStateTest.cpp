// Input's per-frame state from platform events: keys, mouse, fingers, controllers, focus loss.

#include <gtest/gtest.h>

#include <fstream>

#include "input/InputEvents.h"
#include "platform/res/Resources.h"
#include "platform/storage/Storage.h"
#include "support/TempDir.h"

namespace {
// Drives the static Input state with hand-made SDL events and reads back what a game script would
// see. Each Frame call opens a new input frame, hands over its events in order and ticks the
// World, so one-frame edges (down, up, began, ended) show only until the next Frame, while held
// state lasts. The tests therefore depend on their sequence of frames. Input is shared by the
// whole process, so the fixture resets it around every test.
class InputStateTest : public ::testing::Test {
protected:
    // The 1000 by 2000 screen turns finger fractions into round pixels and, being unequal, would
    // expose swapped axes.
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(1000, 2000);
    }
    void TearDown() override { Input::Reset(); }
    World world;
};
}  // namespace

TEST_F(InputStateTest, KeysGoDownAreHeldAndGoUpFrameByFrame) {
    struct Case { SDL_Scancode sc; KeyCode key; };
    // Two scancodes lead to KeyCode::Escape, so each case must end with the key released and its
    // key-up gone before the next one starts.
    const Case cases[] = {{SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
                          {SDL_SCANCODE_SPACE, KeyCode::Space},   {SDL_SCANCODE_A, KeyCode::A},
                          {SDL_SCANCODE_J, KeyCode::J},           {SDL_SCANCODE_UP, KeyCode::UpArrow},
                          {SDL_SCANCODE_0, KeyCode::Alpha0},      {SDL_SCANCODE_9, KeyCode::Alpha9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.sc));
        Frame(world, {ev::Key(c.sc, true)});
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));
        EXPECT_FALSE(Input::GetKeyUp(c.key));
        Frame(world, {ev::Key(c.sc, true, /*repeat=*/true)});
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << "auto-repeat is not a new press";
        EXPECT_TRUE(Input::GetKey(c.key));
        Frame(world, {ev::Key(c.sc, false)});
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
        // A frame without events is enough to clear the key-up edge.
        Frame(world);
        EXPECT_FALSE(Input::GetKeyUp(c.key));
    }
}

TEST_F(InputStateTest, APressAndReleaseInOneFrameIsSeenAsBoth) {
    // Both edges are kept apart from the held state, so a tap shorter than a frame is not lost
    // even though the key ends the frame up.
    Frame(world, {ev::Key(SDL_SCANCODE_SPACE, true), ev::Key(SDL_SCANCODE_SPACE, false)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // A release without a press (key held when the window opened) is no key-up.
    Frame(world, {ev::Key(SDL_SCANCODE_W, false), ev::Key(SDL_SCANCODE_F13, true)});
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
    // The F13 press does not count here, and the Space press of the frame before has expired.
    EXPECT_FALSE(Input::anyKeyDown());
}

// Names match by exact case; an unmatched or empty name gives None.
TEST_F(InputStateTest, KeyNamesFromTemplates) {
    EXPECT_EQ(KeyCodeFromName("J"), KeyCode::J);
    EXPECT_EQ(KeyCodeFromName("Space"), KeyCode::Space);
    EXPECT_EQ(KeyCodeFromName("Escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("F12"), KeyCode::F12);
    EXPECT_EQ(KeyCodeFromName("j"), KeyCode::None);
    EXPECT_EQ(KeyCodeFromName(""), KeyCode::None);
}

TEST_F(InputStateTest, MouseButtonsAndPositions) {
    Frame(world, {ev::MouseMove(10, 20), ev::MouseButton(true, 30, 40)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The press position comes from the button event itself (30, 40), not from the move before it
    // (10, 20).
    EXPECT_EQ(Input::mousePressPosition(0), Vector2(30, 40));
    Frame(world, {ev::MouseMove(50, 60)});
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 60));
    // Input numbers the buttons from 0 with right as 1, unlike SDL, where left is 1 and right is
    // 3. An index with no button behind it, such as 5, reads as not held.
    Frame(world, {ev::MouseButton(false, 55, 65), ev::MouseButton(true, 1, 1, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(5));
}

TEST_F(InputStateTest, FingersAndTheMouseAreNotCountedTwice) {
    // The platform mirrors a finger as a mouse and a mouse as a finger; each is taken once.
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), ev::MouseButton(true, 500, 1000, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                  ev::Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)});
    // Of the three events only finger 7 counts: the mouse event carries SDL's touch-mouse id and
    // finger 8 its mouse-touch id, which mark them as mirrored.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputStateTest, FingersMoveAndLiftInScreenPixels) {
    // Down and motion share a frame: the phase stays Began and the start stays at 0.25 * 1000 =
    // 250, while the position already follows the motion to 300.
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), ev::Finger(SDL_FINGERMOTION, 1, 0.3f, 0.5f)});
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::touches()[0];
    EXPECT_TRUE(t.began);
    EXPECT_EQ(t.phase, Touch::Phase::Began);
    EXPECT_EQ(t.startPosition, Vector2(250, 1000));
    EXPECT_NEAR(t.position.x, 300, 1e-3);

    // Finger 1 sends nothing in this frame, so its phase and delta must not linger from the last
    // one.
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 2, 0.75f, 0.75f)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touches()[0].phase, Touch::Phase::Stationary);
    EXPECT_FALSE(Input::touches()[0].began);
    EXPECT_EQ(Input::touches()[0].deltaPosition, Vector2(0, 0));

    // The delta is in pixels: (0.45 - 0.5) * 2000 = -100. A lifted finger stays listed as Ended
    // for this one frame, so that scripts can see it go.
    Frame(world, {ev::Finger(SDL_FINGERMOTION, 1, 0.3f, 0.45f), ev::Finger(SDL_FINGERUP, 2, 0.75f, 0.75f)});
    EXPECT_EQ(Input::FindTouch(1)->phase, Touch::Phase::Moved);
    EXPECT_NEAR(Input::FindTouch(1)->deltaPosition.y, -100, 1e-2);
    EXPECT_EQ(Input::FindTouch(2)->phase, Touch::Phase::Ended);
    Frame(world);
    EXPECT_EQ(Input::FindTouch(2), nullptr);
    EXPECT_EQ(Input::touchCount(), 1);

    // A resized window maps fingers to the new size.
    Frame(world, {ev::Window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 800), ev::Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    // Events apply in order, so the resize must precede the finger: 0.5 of 400 by 800 is (200,
    // 400).
    EXPECT_EQ(Input::FindTouch(3)->position, Vector2(200, 400));
}

TEST_F(InputStateTest, ControllerButtonsAndAxes) {
    // SDL reports a stick pushed up as negative, so LeftY is flipped. Both ends of the uneven
    // Sint16 range, -32768 and 32767, must read as a full 1.0.
    Frame(world, {ev::PadButton(4, SDL_CONTROLLER_BUTTON_A, true), ev::PadAxis(4, SDL_CONTROLLER_AXIS_LEFTY, -32768),
                  ev::PadAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 16384), ev::PadAxis(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)});
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), 1.0f) << "stick pushed up reads positive";
    EXPECT_NEAR(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::TriggerRight), 1.0f);

    // A second pad: buttons held on either count, the axis follows the pad pushed furthest.
    Frame(world, {ev::PadAxis(9, SDL_CONTROLLER_AXIS_LEFTX, -32767)});
    // Pad 9 is counted from its axis event alone; no device-added event is sent.
    EXPECT_EQ(Input::gamepadCount(), 2);
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::A));
    // Pad 4 still holds about 0.5 on this axis, but -1.0 is larger in size and wins with its sign
    // kept.
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -1.0f);

    // Unplugging releases what it held.
    Frame(world, {ev::PadRemoved(4)});
    // No button-up event arrives for pad 4, so the removal itself has to produce the up edge and
    // drop its axis values.
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::A));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), 0.0f);
    EXPECT_EQ(Input::gamepadCount(), 1);
}

TEST_F(InputStateTest, LosingFocusReleasesEverything) {
    Frame(world, {ev::Key(SDL_SCANCODE_W, true), ev::MouseButton(true, 1, 1), ev::Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f),
                  ev::PadButton(0, SDL_CONTROLLER_BUTTON_A, true), ev::PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 30000)});
    // The focus event stands in for all the releases that the window will not receive. Keys and
    // buttons get a normal up edge, but the finger ends as Canceled, so it can be told from a real
    // lift, and is gone a frame later.
    Frame(world, {ev::Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::FindTouch(1)->phase, Touch::Phase::Canceled);
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::A));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
    Frame(world);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputStateTest, ControllerMappingsLoadOnlyWhenTheFileExists) {
    TempDir dir;
    Resources::SetRoots({dir.str()});
    Storage::SetDataFolder((dir.path() / "data").string());
    // Neither the Input folder nor the data folder exists yet; that yields a count of 0, not a
    // failure.
    EXPECT_EQ(Input::LoadGamepadMappings(), 0);
    std::filesystem::create_directories(dir.path() / "Input");
    std::ofstream(dir.path() / "Input/gamecontrollerdb.txt")
        << "# test pad\n"
           "03000000aaaa0000bbbb000000000000,Studio Test Pad,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,"
           "leftshoulder:b4,rightshoulder:b5,leftx:a0,lefty:a1,rightx:a3,righty:a4,lefttrigger:a2,"
           "righttrigger:a5,platform:" << SDL_GetPlatform() << ",\n";
    // The count covers mappings new to SDL: the # line adds none. The platform field is filled in
    // at run time because SDL skips entries for other platforms.
    EXPECT_EQ(Input::LoadGamepadMappings(), 1);
    // The player's own file in the data folder comes on top of the shipped one.
    std::filesystem::create_directories(dir.path() / "data");
    std::ofstream(dir.path() / "data" / Input::kUserMappingsFile)
        << "03000000cccc0000dddd000000000000,Player Pad,a:b1,b:b0,x:b3,y:b2,back:b6,start:b7,"
           "leftx:a0,lefty:a1,platform:" << SDL_GetPlatform() << ",\n";
    EXPECT_EQ(Input::LoadGamepadMappings(), 1) << "the shipped mapping is known already; the player's is new";
    EXPECT_NE(SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString("03000000cccc0000dddd000000000000")), nullptr);
}
