#pragma once
// Automation lets tests and tools drive the real game without a person: `game --automation` reads
// one JSON command per line on standard input and answers one JSON line per command on standard
// output (see docs/automation.md). Headless, the frame loop runs only when a command ticks it, so a
// script sees exactly the frames it asked for.
//
// Every answer is {"ok":true,...} or {"ok":false,"error":"..."}; a bad or unknown command changes
// nothing. Screens and later systems add their own commands and queries with AddCommand/AddQuery.

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class JsonValue;
class JsonWriter;
class World;

class Automation {
public:
    // Writes the answer's members after "ok":true; returns an error text instead to fail the command.
    using Handler = std::function<std::string(const JsonValue& command, JsonWriter& answer)>;

    explicit Automation(World& world);

    // {"cmd":name,...}
    void AddCommand(std::string name, Handler handler);
    // The handler installed for a command, empty when none (so a later one can hand on what it
    // does not answer itself).
    Handler Command(std::string_view name) const;
    // {"cmd":"get","what":name,...}
    void AddQuery(std::string name, Handler handler);

    // What one frame of a tick runs; by default World::Tick with the fixed frame time. A windowed run
    // also polls its window and swaps the buffers.
    void SetFrameRunner(std::function<void()> frame) { frame_ = std::move(frame); }
    void RunFrame();
    // Input a command gives the game (a key, a press) reaches it at the start of the next frame, after
    // the platform's own input, as a device's would. The default frame does that itself; a frame
    // runner calls FeedQueuedInput between reading its window's events and the World's tick.
    void QueueInput(std::function<void()> feed) { queued_input_.push_back(std::move(feed)); }
    void FeedQueuedInput();

    // One command line in, one answer line out (without the line break).
    std::string Handle(std::string_view line);
    bool quitRequested() const { return quit_; }

    // Reads commands until "quit", the end of input or the game quitting; returns the exit code.
    int Run(std::istream& in, std::ostream& out);

    static constexpr double kFrameTime = 1.0 / 60.0;
    // A command line longer than this is answered with an error and not kept whole in memory (the
    // longest a command needs, a 64 KB bridge message written with escapes, is well within it).
    static constexpr size_t kMaxLine = 4u << 20;
    // What the commands between two frames may give the game, counted generously in inputs: every
    // command but tick, get and quit counts kInputsPerCommand (a tap is a press and a release, a
    // dropdown's choice two taps), and typed text one more per character. A recording holds at most
    // ReplayReader's events per frame; below that, whatever a script does is recorded and reads back.
    static constexpr size_t kMaxInputsPerFrame = 9000;
    static constexpr size_t kInputsPerCommand = 8;

private:
    std::string Tick(const JsonValue& command, JsonWriter& answer);
    std::string Get(const JsonValue& command, JsonWriter& answer);

    World& world_;
    std::map<std::string, Handler, std::less<>> commands_;
    std::map<std::string, Handler, std::less<>> queries_;
    std::function<void()> frame_;
    std::vector<std::function<void()>> queued_input_;
    size_t inputs_this_frame_ = 0;
    bool quit_ = false;
};
