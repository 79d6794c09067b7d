// The virtual joystick and the shoot button from hand-made events: which devices drive them, the
// events they report and their values, hiding, and both held at once by two fingers.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/InputEvents.h"
#include "platform/input/ShootButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "support/TempDir.h"

namespace {
// Screen 1000 x 2000 and radius 0.1: full deflection is a 100-pixel drag.
class OnScreenControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(1000, 2000);
        GameObject* go = world.CreateGameObject("controls");
        stick = go->AddComponent<VirtualJoystick>();
        button = go->AddComponent<ShootButton>();
        button->SetRect({0.7f, 0.7f, 0.2f, 0.1f});  // pixels x 700..900, y 1400..1600
        Record();
    }
    void TearDown() override { Input::Reset(); }

    // All handlers write to one log, so it shows the order of events across both controls. In
    // frames where both report, the tests expect the stick's events before the button's, the order
    // in which SetUp adds the components. Axis values go to moves, which gains one entry for each
    // "move" in the log.
    void Record() {
        stick->onMoveStart.Subscribe([this] { log.push_back("start"); });
        stick->onMove.Subscribe([this](Vector2 a) { moves.push_back(a); log.push_back("move"); });
        stick->onMoveEnd.Subscribe([this] { log.push_back("end"); });
        button->onDown.Subscribe([this] { log.push_back("down"); });
        button->onHeld.Subscribe([this] { log.push_back("held"); });
        button->onUp.Subscribe([this] { log.push_back("up"); });
    }
    // Emptying the log means each expectation covers only what happened since the last Take. The
    // moves list is not emptied, so moves.back() still works after a Take and an index into it
    // counts from the start of the test.
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    using Log = std::vector<std::string>;

    World world;
    VirtualJoystick* stick = nullptr;
    ShootButton* button = nullptr;
    std::vector<std::string> log;
    std::vector<Vector2> moves;
};

// Scaling to length 1 and turning fractions into pixels both round, so axes are compared within a
// thousandth.
void ExpectAxis(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
}
}  // namespace

TEST_F(OnScreenControlsTest, ADragOnTheLeftHalfStartsMovesAndEnds) {
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f)});  // (250, 1000)
    EXPECT_EQ(Take(), (Log{"start", "move"}));
    // The stick centres itself where the finger lands, so the first move, sent in the same frame
    // as the start, is zero.
    ExpectAxis(moves.back(), {0, 0});
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->centre(), Vector2(250, 1000));

    Frame(world, {ev::Finger(SDL_FINGERMOTION, 1, 0.3f, 0.5f)});  // 50 px right
    ExpectAxis(moves.back(), {0.5f, 0});
    Frame(world, {ev::Finger(SDL_FINGERMOTION, 1, 0.25f, 0.4f)});  // 200 px up: clamped to full deflection
    ExpectAxis(moves.back(), {0, 1});
    // The axis counts up as positive, but the knob offset is in screen pixels, where up is
    // negative. The 200 px drag is cut to the 100 px radius.
    ExpectAxis(stick->knobOffset(), {0, -100});
    Frame(world, {ev::Finger(SDL_FINGERMOTION, 1, 0.35f, 0.55f)});  // down-right, beyond the radius
    // The finger is 100 px right of and 100 px below the centre, a length of about 141. Scaling
    // that to length 1 gives 0.707 on each axis, so a diagonal is no faster than a straight push.
    ExpectAxis(moves.back(), {std::sqrt(0.5f), -std::sqrt(0.5f)});
    Frame(world);  // held still: the move is reported every frame
    EXPECT_EQ(Take(), (Log{"move", "move", "move", "move"}));

    Frame(world, {ev::Finger(SDL_FINGERUP, 1, 0.35f, 0.55f)});
    // The frame of the lift reports the end alone, with no last move, although the finger was
    // still away from the centre.
    EXPECT_EQ(Take(), (Log{"end"}));
    EXPECT_FALSE(stick->isHeld());
    ExpectAxis(stick->axis(), {0, 0});
    Frame(world);
    EXPECT_TRUE(Take().empty());
}

TEST_F(OnScreenControlsTest, TheJoystickIgnoresTouchesOutsideItsArea) {
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 1, 0.5f, 0.2f)});  // the right half starts at 500 px
    Frame(world, {ev::Finger(SDL_FINGERMOTION, 1, 0.1f, 0.2f)});  // sliding into the area later does not count
    // At (800, 300) the mouse is right of the stick's area and above the button's rect, which
    // starts at y 1400, so neither control may log anything.
    Frame(world, {ev::MouseButton(true, 800, 300)});
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(OnScreenControlsTest, AMouseDragDrivesTheJoystick) {
    Frame(world, {ev::MouseButton(true, 100, 1000)});
    Frame(world, {ev::MouseMove(100, 1100)});
    // 100 px down is exactly the radius, so the axis is full and negative.
    ExpectAxis(moves.back(), {0, -1});
    Frame(world, {ev::MouseButton(false, 100, 1100)});
    EXPECT_EQ(Take(), (Log{"start", "move", "move", "end"}));
}

TEST_F(OnScreenControlsTest, KeysSteerTheJoystick) {
    const float d = std::sqrt(0.5f);
    struct Case { std::vector<SDL_Scancode> keys; Vector2 axis; };
    const Case cases[] = {
        {{SDL_SCANCODE_W}, {0, 1}},   {{SDL_SCANCODE_S}, {0, -1}},  {{SDL_SCANCODE_A}, {-1, 0}},
        {{SDL_SCANCODE_D}, {1, 0}},   {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, {-d, d}}, {{SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT}, {d, -d}},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}},  // opposite keys cancel but still hold the stick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.keys[0]));
        Input::BeginFrame();
        // All keys of a row go in before the single tick, so the stick sees W and D together. With
        // a tick after each key, W alone would report a move first and the log would be longer.
        for (SDL_Scancode k : c.keys) Input::HandleEvent(ev::Key(k, true));
        world.Tick(1.0 / 60);
        Frame(world);
        // The first tick gives the start and a move, and the frame with the keys still held gives
        // the second move.
        EXPECT_EQ(Take(), (Log{"start", "move", "move"}));
        ExpectAxis(moves.back(), c.axis);
        Input::BeginFrame();
        for (SDL_Scancode k : c.keys) Input::HandleEvent(ev::Key(k, false));
        world.Tick(1.0 / 60);
        // Keys released together give one end. It also frees the stick, without which the next row
        // would see no start.
        EXPECT_EQ(Take(), (Log{"end"}));
    }
}

TEST_F(OnScreenControlsTest, AControllerStickSteersPastItsDeadZone) {
    Frame(world, {ev::PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 3000)});  // about 0.09: resting, not pushed
    EXPECT_TRUE(Take().empty());
    Frame(world, {ev::PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 32767), ev::PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -32767)});
    EXPECT_EQ(Take(), (Log{"start", "move"}));
    ExpectAxis(moves.back(), {std::sqrt(0.5f), std::sqrt(0.5f)});  // corner clamped to length 1
    Frame(world, {ev::PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0), ev::PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, 0)});
    EXPECT_EQ(Take(), (Log{"end"}));
    // The stick axes are back at zero, so this move comes from the d-pad alone, which counts as a
    // full push.
    Frame(world, {ev::PadButton(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)});
    ExpectAxis(moves.back(), {-1, 0});
}

TEST_F(OnScreenControlsTest, OneDeviceHoldsTheJoystickAtATime) {
    Frame(world, {ev::Key(SDL_SCANCODE_W, true)});
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 1, 0.2f, 0.5f), ev::Finger(SDL_FINGERMOTION, 1, 0.3f, 0.5f)});
    // The finger landed in the area and moved 100 px right, so it would read (1, 0) if it had
    // taken over.
    ExpectAxis(moves.back(), {0, 1});  // still the keys
    EXPECT_EQ(stick->source(), VirtualJoystick::Source::Keys);
    Frame(world, {ev::Key(SDL_SCANCODE_W, false)});
    // The finger is still down when W is released, yet the stick ends instead of passing to it.
    EXPECT_EQ(Take(), (Log{"start", "move", "move", "end"}));
    // The finger that was already down does not take over; a new one does.
    Frame(world);
    EXPECT_TRUE(Take().empty());
}

TEST_F(OnScreenControlsTest, AButtonPressInsideItsRectIsDownHeldAndUp) {
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 5, 0.8f, 0.75f)});
    // The frame of the press reports both down and held, so a handler on held alone misses no
    // frame.
    EXPECT_EQ(Take(), (Log{"down", "held"}));
    EXPECT_TRUE(button->pressed());
    Frame(world, {ev::Finger(SDL_FINGERMOTION, 5, 0.6f, 0.6f)});  // slid off the rect: still firing
    Frame(world);
    EXPECT_EQ(Take(), (Log{"held", "held"}));
    Frame(world, {ev::Finger(SDL_FINGERUP, 5, 0.6f, 0.6f)});
    EXPECT_EQ(Take(), (Log{"up"}));
    EXPECT_FALSE(button->pressed());
}

TEST_F(OnScreenControlsTest, PressesOutsideTheButtonDoNothing) {
    struct Case { const char* what; float x, y; };
    // The rect covers x 700 to 900 and y 1400 to 1600. Three points lie 10 or 20 px outside it,
    // while 0.9 falls exactly on the right edge, which counts as outside.
    const Case cases[] = {{"left of it", 0.69f, 0.75f}, {"above it", 0.8f, 0.69f},
                          {"on its right edge", 0.9f, 0.75f}, {"below it", 0.8f, 0.81f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame(world, {ev::Finger(SDL_FINGERDOWN, 9, c.x, c.y),
                      ev::MouseButton(true, static_cast<int>(c.x * 1000), static_cast<int>(c.y * 2000))});
        // The mouse is released at (0, 0), inside the stick's half. Only the place of a press
        // counts, so this starts nothing.
        Frame(world, {ev::Finger(SDL_FINGERUP, 9, c.x, c.y), ev::MouseButton(false, 0, 0)});
        // The stick writes to the same log, so its events are let through; a down, held or up from
        // the button fails the test.
        for (const std::string& e : Take()) EXPECT_TRUE(e == "start" || e == "move" || e == "end") << e;
        EXPECT_FALSE(button->pressed());
    }
}

TEST_F(OnScreenControlsTest, TheButtonTakesTheMouseTheJKeyAndTheController) {
    Frame(world, {ev::MouseButton(true, 800, 1500)});
    Frame(world, {ev::MouseButton(false, 800, 1500)});
    // The frame of the release reports up without another held.
    EXPECT_EQ(Take(), (Log{"down", "held", "up"}));
    Frame(world, {ev::Key(SDL_SCANCODE_J, true)});
    Frame(world, {ev::Key(SDL_SCANCODE_J, false)});
    EXPECT_EQ(Take(), (Log{"down", "held", "up"}));
    Frame(world, {ev::PadButton(0, SDL_CONTROLLER_BUTTON_A, true)});
    Frame(world, {ev::PadButton(0, SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_EQ(Take(), (Log{"down", "held", "up"}));
    // The right trigger presses past half way and lets go below 0.4.
    Frame(world, {ev::PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 14000)});
    // 14000 / 32767 is about 0.43, above the release point but short of half way, so a resting
    // trigger does not press.
    EXPECT_TRUE(Take().empty());
    Frame(world, {ev::PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000)});
    Frame(world, {ev::PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 14000)});
    Frame(world, {ev::PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 10000)});
    // 20000 is about 0.61 and presses. The 14000 that could not press before now keeps the button
    // held, and 10000, about 0.31, lets go. The gap between the two limits stops a trigger resting
    // near one of them from firing again and again.
    EXPECT_EQ(Take(), (Log{"down", "held", "held", "up"}));
    // Space is the hero's own key, not the button's.
    Frame(world, {ev::Key(SDL_SCANCODE_SPACE, true)});
    EXPECT_TRUE(Take().empty());
}

TEST_F(OnScreenControlsTest, TheButtonIsUpOnlyWhenEveryDeviceLetGo) {
    Frame(world, {ev::Key(SDL_SCANCODE_J, true)});
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 3, 0.8f, 0.75f)});
    Frame(world, {ev::Key(SDL_SCANCODE_J, false)});
    Frame(world, {ev::Finger(SDL_FINGERUP, 3, 0.8f, 0.75f)});
    // The finger joins while J is held and stays after J is released. A second device gives no
    // second down, and the first one leaving gives no up.
    EXPECT_EQ(Take(), (Log{"down", "held", "held", "held", "up"}));
}

TEST_F(OnScreenControlsTest, TwoFingersWalkAndShootAtOnce) {
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 1, 0.2f, 0.5f), ev::Finger(SDL_FINGERDOWN, 2, 0.8f, 0.75f)});
    Frame(world, {ev::Finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f)});
    Frame(world, {ev::Finger(SDL_FINGERUP, 2, 0.8f, 0.75f)});
    Frame(world, {ev::Finger(SDL_FINGERUP, 1, 0.25f, 0.5f)});
    // Frame by frame this is: start, move, down, held; then move, held; then move, up; then end.
    // Lifting the shooting finger leaves the stick alone.
    EXPECT_EQ(Take(), (Log{"start", "move", "down", "held", "move", "held", "move", "up", "end"}));
    // moves[0] is the zero move of the landing; the 50 px drag is the second entry.
    ExpectAxis(moves[1], {0.5f, 0});
}

TEST_F(OnScreenControlsTest, HiddenControlsReportNothing) {
    stick->Hide();
    button->Hide();
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 1, 0.2f, 0.5f), ev::Finger(SDL_FINGERDOWN, 2, 0.8f, 0.75f), ev::Key(SDL_SCANCODE_W, true)});
    Frame(world);
    EXPECT_TRUE(Take().empty());
    // Shown again, the keys still held start a move; the fingers already down do not.
    stick->Show();
    button->Show();
    Frame(world);
    // A key counts for as long as it is held, but a finger counts only if it lands while the
    // control is shown. So W starts the stick, and finger 2, resting on the button, gives no down.
    EXPECT_EQ(Take(), (Log{"start", "move"}));
}

TEST_F(OnScreenControlsTest, HidingWhileHeldEndsSilently) {
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 1, 0.2f, 0.5f), ev::Finger(SDL_FINGERDOWN, 2, 0.8f, 0.75f)});
    // Drops the events of the press, so the last check sees only what hiding and showing cause.
    Take();
    stick->Hide();
    button->Hide();
    // Hiding lets go at once, without waiting for a frame, and sends no end or up. Code that
    // relies on those events to stop something has to handle hiding itself.
    EXPECT_FALSE(stick->isHeld());
    EXPECT_FALSE(button->pressed());
    Frame(world, {ev::Finger(SDL_FINGERUP, 1, 0.2f, 0.5f), ev::Finger(SDL_FINGERUP, 2, 0.8f, 0.75f)});
    stick->Show();
    button->Show();
    Frame(world);
    EXPECT_TRUE(Take().empty());
}

TEST_F(OnScreenControlsTest, UnsubscribedHandlersHearNothingMore) {
    int heard = 0;
    CallbackToken t = button->onHeld.Subscribe([&] { ++heard; });
    CallbackToken self = 0;
    // The handler removes itself while the list is delivering to it. It captures self by
    // reference, so the variable must exist before Subscribe returns the token into it.
    self = button->onDown.Subscribe([&] { button->onDown.Unsubscribe(self); });
    Frame(world, {ev::Key(SDL_SCANCODE_J, true)});
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(button->onHeld.Unsubscribe(t));
    // A token works once; removing it again reports false and changes nothing.
    EXPECT_FALSE(button->onHeld.Unsubscribe(t));
    Frame(world);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(button->onDown.size(), 1u);  // the recorder's handler; the self-removing one is gone
}

TEST_F(OnScreenControlsTest, AHandlerRemovedDuringDeliveryIsNotCalled) {
    CallbackList<> list;
    std::vector<int> calls;
    CallbackToken second = 0;
    // The first handler changes the list while it is being delivered: it removes the second before
    // its turn and adds a new one. The removed handler must not run any more, and the new one
    // waits for the next Invoke.
    list.Subscribe([&] { calls.push_back(1); list.Unsubscribe(second); list.Subscribe([&] { calls.push_back(3); }); });
    second = list.Subscribe([&] { calls.push_back(2); });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    list.Invoke();
    // The second Invoke calls the first handler again and then the 3 added during the first
    // Invoke. The 3 added during this one has not run yet.
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST_F(OnScreenControlsTest, TemplatesPlaceAndConfigureTheControls) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "UI");
    std::ofstream(dir.path() / "UI/controls.json") << R"({"name":"controls","components":[
        {"type":"VirtualJoystick","area":[0.5,0,0.5,1],"radius":0.2},
        {"type":"ShootButton","rect":[0,0,0.1,0.1],"key":"K","gamepad":false,"visible":false}]})";
    Resources::SetRoots({dir.str()});
    // The template is named by its path below the root, without the .json ending.
    GameObject* go = Templates::Instantiate("UI/controls");
    ASSERT_NE(go, nullptr);
    auto* s = go->GetComponent<VirtualJoystick>();
    auto* b = go->GetComponent<ShootButton>();
    ASSERT_TRUE(s && b);
    EXPECT_FALSE(b->visible());
    EXPECT_EQ(b->key(), KeyCode::K);
    // The fixture's own stick and button are still in the world, so this list subscribes to the
    // template's stick only.
    std::vector<Vector2> got;
    s->onMove.Subscribe([&](Vector2 a) { got.push_back(a); });
    // At 600 px the finger is in the right half, which the fixture's stick ignores, so a move here
    // shows that the template's area was applied.
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 1, 0.6f, 0.5f)});
    Frame(world, {ev::Finger(SDL_FINGERMOTION, 1, 0.7f, 0.5f)});  // 100 px of a 200 px radius
    ASSERT_EQ(got.size(), 2u);
    ExpectAxis(got[1], {0.5f, 0});
    // The template starts the button hidden, and a hidden button reports nothing.
    b->Show();
    Frame(world, {ev::PadButton(0, SDL_CONTROLLER_BUTTON_A, true), ev::Key(SDL_SCANCODE_K, true)});
    EXPECT_TRUE(b->pressed());
    // Only K is released; pad button A stays down and would keep the button pressed if it counted.
    Frame(world, {ev::Key(SDL_SCANCODE_K, false)});
    EXPECT_FALSE(b->pressed()) << "the controller is switched off for this button";
}

TEST_F(OnScreenControlsTest, AScriptHoldsTheStickAndTheButtonLikeAThumb) {
    // Hold and SetScriptPressed take effect at the next frame, where they give the same events as
    // a finger would.
    stick->Hold({0.3f, -0.4f});
    button->SetScriptPressed(true);
    Frame(world, {});
    EXPECT_EQ(Take(), (Log{"start", "move", "down", "held"}));
    ExpectAxis(moves.back(), {0.3f, -0.4f});
    EXPECT_EQ(stick->source(), VirtualJoystick::Source::Script);

    stick->Hold({3, 4});  // longer than full deflection
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f)});  // a finger waits while the script holds
    EXPECT_EQ(Take(), (Log{"move", "held"}));
    // (3, 4) has length 5 and is scaled to length 1, which keeps its direction. The stick was
    // already held, so a new value gives a move and no second start.
    ExpectAxis(moves.back(), {0.6f, 0.8f});

    stick->LetGo();
    button->SetScriptPressed(false);
    Frame(world, {});
    // Finger 1 is still down, but it landed while the script held the stick and does not take
    // over.
    EXPECT_EQ(Take(), (Log{"end", "up"}));
    EXPECT_FALSE(stick->isHeld());
}
