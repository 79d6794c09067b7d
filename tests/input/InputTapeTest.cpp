// Where a recording and a replay meet the input layer: a recording hears exactly what the joystick
// and the shoot button read, whatever device drove them, and the keys as they change; while a replay
// plays, the controls hear it alone, at its exact values, with the devices still held.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "input/InputEvents.h"
#include "platform/input/InputTape.h"
#include "platform/input/ShootButton.h"
#include "platform/input/VirtualJoystick.h"

namespace {
struct Heard : InputTape::Listener {
    std::vector<std::string> keys;
    std::vector<std::pair<bool, Vector2>> stick;
    std::vector<bool> shoot;
    int released = 0;
    void Key(const char* name, bool down) override { keys.push_back(std::string(name) + (down ? " down" : " up")); }
    void ReleaseAll() override { ++released; }
    void Joystick(bool held, Vector2 axis) override { stick.emplace_back(held, axis); }
    void Shoot(bool pressed) override { shoot.push_back(pressed); }
    void Press(int64_t, const Component*, Vector2) override {}
    void Move(int64_t, Vector2) override {}
    void Release(int64_t, Vector2) override {}
    void Scroll(const Component*, Vector2, Vector2) override {}
    void Unfocus() override {}
    void Text(const Component*, const std::string&) override {}
    void Message(const std::string&) override {}
    void ClockRead(const LocalDateTime&) override {}
};

struct Tape : InputTape::Source {
    bool held = false;
    Vector2 axis{0, 0};
    bool shoot = false;
    bool Joystick(Vector2& a) override {
        if (held) a = axis;
        return held;
    }
    bool Shoot() override { return shoot; }
    void FeedPointers(EventSystem&) override {}
    bool NextMessage(std::string&) override { return false; }
};

bool SameBits(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class InputTapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(1000, 2000);
        GameObject* go = world.CreateGameObject("controls");
        stick = go->AddComponent<VirtualJoystick>();
        button = go->AddComponent<ShootButton>();
        stick->onMove.Subscribe([this](Vector2 a) { moves.push_back(a); });
        stick->onMoveEnd.Subscribe([this] { ++ends; });
        button->onDown.Subscribe([this] { ++downs; });
        button->onUp.Subscribe([this] { ++ups; });
    }
    void TearDown() override {
        InputTape::SetListener(nullptr);
        InputTape::SetSource(nullptr);
        Input::Reset();
    }

    World world;
    VirtualJoystick* stick = nullptr;
    ShootButton* button = nullptr;
    std::vector<Vector2> moves;
    int ends = 0, downs = 0, ups = 0;
};
}  // namespace

TEST_F(InputTapeTest, ARecordingHearsWhatTheControlsReadWhateverDrivesThem) {
    Heard heard;
    InputTape::SetListener(&heard);
    Frame(world, {ev::Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f)});
    Frame(world, {ev::Finger(SDL_FINGERMOTION, 1, 0.33f, 0.47f)});
    Frame(world, {ev::Finger(SDL_FINGERUP, 1, 0.33f, 0.47f)});
    Frame(world, {ev::Key(SDL_SCANCODE_D, true), ev::Key(SDL_SCANCODE_J, true)});
    Frame(world, {ev::Key(SDL_SCANCODE_D, true, true)});  // the keyboard's repeat is no new press
    Frame(world, {ev::Key(SDL_SCANCODE_D, false), ev::Key(SDL_SCANCODE_J, false)});
    Frame(world, {ev::Window(SDL_WINDOWEVENT_FOCUS_LOST)});

    // Every frame's read, and the moves the hero got are among them to the bit.
    ASSERT_EQ(heard.stick.size(), 7u);
    std::vector<Vector2> held;
    for (const auto& [is_held, axis] : heard.stick)
        if (is_held) held.push_back(axis);
    ASSERT_EQ(held.size(), moves.size());
    for (size_t i = 0; i < held.size(); ++i) EXPECT_TRUE(SameBits(held[i], moves[i])) << i;
    EXPECT_FALSE(heard.stick[2].first) << "the finger lifted";
    EXPECT_EQ(heard.shoot, (std::vector<bool>{false, false, false, true, true, false, false}));
    EXPECT_EQ(heard.keys, (std::vector<std::string>{"D down", "J down", "D up", "J up"}));
    EXPECT_EQ(heard.released, 1);
}

TEST_F(InputTapeTest, WhileAReplayPlaysTheControlsHearItAloneAtItsExactValues) {
    Tape tape;
    InputTape::SetSource(&tape);
    // A value the stick would shorten by a hair if it capped it again: the replay's is taken as it is.
    tape.held = true;
    tape.axis = {0.70710677f, 0.70710683f};
    Frame(world, {ev::Key(SDL_SCANCODE_A, true), ev::MouseButton(true, 800, 1500)});
    Frame(world);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_TRUE(SameBits(moves[0], tape.axis));
    EXPECT_TRUE(SameBits(moves[1], tape.axis));
    EXPECT_EQ(downs, 0) << "the mouse on the shoot button is not heard";

    tape.held = false;
    tape.shoot = true;
    Frame(world);
    EXPECT_EQ(ends, 1) << "the replay let go, though A is still held";
    EXPECT_EQ(downs, 1);
    tape.shoot = false;
    Frame(world);
    EXPECT_EQ(ups, 1) << "the replay let go, though the mouse is still down";
    Frame(world);
    EXPECT_EQ(moves.size(), 2u);
}
