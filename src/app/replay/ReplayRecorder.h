#pragma once
// ReplayRecorder writes a recording of the session (`game --record FILE`): how it began (version,
// tables, seed, screen, the save it started from, the options that shape it), then, frame by frame,
// everything that reached the game where it entered (InputTape: keys, the joystick and shoot button
// as they read their devices, pointers on widgets, typed text, the SDK's messages, the clock), the
// frame times, the automation's shortcut commands and the window's focus, and every second a digest
// of the game's state; at the end the closing line. Whoever plays (a person in the window, a script
// over automation, the autopilot) is recorded the same way. GameApp makes it before the scene is
// built and finishes it before the World goes; see docs/replays.md for the file.

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/replay/Recording.h"
#include "platform/input/InputTape.h"
#include "platform/scene/World.h"

class Automation;

class ReplayRecorder : public InputTape::Listener, public World::TickListener {
public:
    // Opens `file` for writing (replacing it); null with the reason when it cannot be.
    static std::unique_ptr<ReplayRecorder> Open(const std::string& file, std::string* error);
    ~ReplayRecorder() override;

    // Takes what the session begins with; call once the services are set up and before the game
    // reads its save (the seed, the data folder and the resource folders are known then).
    void Begin(const std::string& made_by, const std::string& scene, std::optional<int> stage, bool no_ads,
               double interstitial_load, bool ads = false);
    // Listens to the input layer and to the frames of `world`.
    void Attach(World& world);
    // Keeps the automation's shortcut commands that succeed.
    void WatchCommands(Automation& automation);
    // The window got or lost the focus.
    void Focus(bool focused);
    // Writes what arrived after the last frame and the closing line, with the final digest, and
    // stops listening. Call while the World still stands.
    void Finish();

    // The compiler that built this game: another one may round some sums differently.
#ifdef __clang__
    static constexpr const char* kBuild = "clang " __clang_version__;
#else
    static constexpr const char* kBuild = "gcc " __VERSION__;
#endif

    // A windowed frame's measured time, kept to the microsecond so that its text stays short.
    static double Measured(double dt);

    // World::TickListener
    void BeforeTick(double real_dt) override;
    void AfterTick() override;

    // InputTape::Listener
    void Key(const char* name, bool down) override;
    void ReleaseAll() override;
    void Joystick(bool held, Vector2 axis) override;
    void Shoot(bool pressed) override;
    void Press(int64_t pointer, const Component* target, Vector2 pixels) override;
    void Move(int64_t pointer, Vector2 pixels) override;
    void Release(int64_t pointer, Vector2 pixels) override;
    void Scroll(const Component* target, Vector2 pixels, Vector2 wheel) override;
    void Unfocus() override;
    void Text(const Component* field, const std::string& utf8) override;
    void Message(const std::string& text) override;
    void ClockRead(const LocalDateTime& now) override;

private:
    explicit ReplayRecorder(const std::string& file) : file_(file), out_(file, std::ios::binary | std::ios::trunc) {}
    // Where an event goes: the frame being played when it arrived during one (pointer events and
    // messages to its deliveries, the rest before it), else the next frame.
    void Add(ReplayEvent event);
    void WriteLine(const std::string& line);
    void WriteHeaderOnce();
    // Where a pixel lies in `target`'s rectangle, 0..1 from its bottom left.
    static Vector2 PointIn(const Component* target, Vector2 pixels);

    std::string file_;
    std::ofstream out_;
    bool failed_ = false;
    Recording::Header header_;
    bool header_written_ = false;
    bool finished_ = false;
    bool game_quit_ = false;
    World* world_ = nullptr;

    ReplayFrame current_, next_;
    bool in_tick_ = false;
    double frame_time_ = -1;
    bool joystick_held_ = false;
    Vector2 joystick_{0, 0};
    bool shoot_ = false;
    std::string clock_;
    long digest_second_ = -1;
    long digest_frame_ = 0;
    size_t lines_ = 0;
    uint64_t bytes_ = 0;
    // Where each recorded pointer went down, in pixels.
    std::map<int64_t, Vector2> pressed_at_;
};
