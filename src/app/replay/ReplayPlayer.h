#pragma once
// ReplayPlayer plays a recording back (`game --replay FILE`), headless to verify or in a window to
// watch: the game starts as the recorded one did (same seed, screen, scene and options, the same
// save in a folder of the replay's own, never the player's), and then, frame by frame, it gets the
// recorded frame times and input in place of the devices: the keys, the joystick and shoot button,
// the taps on widgets found again by their paths, typed text, the SDK's messages, the clock and the
// automation's shortcut commands. Live input (a person at the window) is shut out. At every frame
// that carries a recorded digest it takes its own and compares; at the end it compares the state
// the session ended in, and tells the first frame that differs (or the first recorded input that
// could no longer be made) in words.

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/replay/Recording.h"
#include "platform/input/InputTape.h"

class Automation;
class EventSystem;
class World;

class ReplayPlayer : public InputTape::Source {
public:
    // Exit codes of a replay beside 0 (the same run, or stopped by the person watching).
    static constexpr int kRefused = 2;
    static constexpr int kDiffers = 3;

    // Reads and checks `file`; null with the reason when it is no recording this game can read.
    static std::unique_ptr<ReplayPlayer> Open(const std::string& file, std::string* error);
    ~ReplayPlayer() override;

    const Recording& recording() const { return recording_; }
    // Why this game will not play the recording (another version of the game, other tables); ""
    // when it will. Needs the resource folders set.
    std::string Refusal() const;
    // A note worth telling before playing (another compiler built the recording game); "" for none.
    std::string Caution() const;
    // Writes the save the session began with into `folder` (the replay's own data folder).
    bool PrepareFolder(const std::string& folder, std::string* error) const;
    // Stands in for the devices of `world` from now on: the input layer, the clock, an automation
    // of its own for the recorded shortcut commands, and a hand among the frame's updates (made now:
    // call it where the recorded game made its --stage entry and autopilot).
    void Attach(World& world);
    // What a script did during this frame's updates in the recorded session (ReplayHand calls it).
    void PlayLate();

    // What a windowed replay does around each frame: `before` polls the window and answers why the
    // replay stops there ("the window was closed"), "" to go on; `after` shows the frame.
    struct WindowHooks {
        std::function<std::string()> before;
        std::function<void()> after;
    };
    // Plays every recorded frame (or until the window closes or the game quits), writes the verdict
    // to `out`, and gives the exit code: 0 the same run, kDiffers not.
    int Play(World& world, const WindowHooks& window, std::ostream& out);

    // InputTape::Source
    bool Joystick(Vector2& axis) override;
    bool Shoot() override;
    void FeedPointers(EventSystem& events) override;
    bool NextMessage(std::string& text) override;

private:
    ReplayPlayer(std::string file, Recording recording);
    void ApplyBefore(const ReplayEvent& e);
    // `in_frame`: during the frame's deliveries and updates rather than before it; `lay_out`: as a
    // script's tap does, lay the screens out before looking where to press.
    void ApplyPointer(const ReplayEvent& e, EventSystem& events, bool in_frame, bool lay_out);
    void BeginStage(const ReplayEvent& e, long frame);
    void Compare(const RunDigest& recorded, const char* when);
    // Notes the first difference (the later ones are only counted).
    void Differs(const std::string& what);

    std::string file_;
    Recording recording_;
    World* world_ = nullptr;
    std::unique_ptr<Automation> automation_;
    const ReplayFrame* frame_ = nullptr;  // the recorded line of the frame being played, if any
    size_t message_ = 0;                  // the next message of that line
    bool joystick_held_ = false;
    Vector2 joystick_{0, 0};
    bool shoot_ = false;
    double frame_time_ = 0;
    bool screen_warned_ = false;
    // Where each replayed pointer went down, in pixels; pointers whose press could not be made are
    // left out, and so are their moves.
    std::map<int64_t, Vector2> pressed_at_;
    long digests_ = 0;
    long differing_ = 0;
    std::string first_difference_;
};
