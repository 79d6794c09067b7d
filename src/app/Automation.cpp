#include "app/Automation.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "data/Define.h"
#include "data/GameDataJson.h"
#include "data/GameDataManager.h"
#include "platform/input/Input.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/system/QuitSignals.h"
#include "platform/widgets/Utf8.h"

namespace {
// Writes each Define field as a member.
struct DefineWriter {
    JsonWriter& w;
    void operator()(const char* name, bool v) { w.Key(name).Bool(v); }
    void operator()(const char* name, int v) { w.Key(name).Int(v); }
    void operator()(const char* name, float v) { w.Key(name).Float(v); }
};

// Longer than any test should ask for in one command; keeps a typo from hanging a script.
constexpr long kMaxFramesPerTick = 60L * 60 * 30;
// Input echoed in an error is cut to this many bytes, and every error to kMaxError, whatever a
// handler put into it: a script's mistake needs no megabyte back.
constexpr size_t kMaxEcho = 64;
constexpr size_t kMaxError = 512;

// `text` as far as `max` bytes go, never splitting a character, with "..." when it was cut.
std::string Cut(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}
std::string Echo(std::string_view text) { return Cut(text, kMaxEcho); }
}  // namespace

Automation::Automation(World& world) : world_(world) {
    commands_["tick"] = [this](const JsonValue& c, JsonWriter& a) { return Tick(c, a); };
    commands_["get"] = [this](const JsonValue& c, JsonWriter& a) { return Get(c, a); };
    commands_["quit"] = [this](const JsonValue&, JsonWriter&) {
        quit_ = true;
        return std::string();
    };

    queries_["define"] = [](const JsonValue&, JsonWriter& a) {
        a.Key("define").StartObject();
        DefineWriter writer{a};
        Define::Visit(writer);
        a.EndObject();
        return std::string();
    };
    queries_["save"] = [](const JsonValue&, JsonWriter& a) {
        GameDataManager* save = GameDataManager::Instance();
        if (!save || !save->GetGameData()) return std::string("no save record yet");
        a.Key("save").Raw(WriteGameData(*save->GetGameData()));
        return std::string();
    };
    queries_["log"] = [](const JsonValue&, JsonWriter& a) {
        a.Key("lines").StartArray();
        for (const auto& line : Log::EndCapture()) a.String(line);
        a.EndArray();
        Log::BeginCapture();
        return std::string();
    };
}

void Automation::AddCommand(std::string name, Handler handler) { commands_[std::move(name)] = std::move(handler); }
Automation::Handler Automation::Command(std::string_view name) const {
    auto found = commands_.find(name);
    return found == commands_.end() ? Handler() : found->second;
}

void Automation::AddQuery(std::string name, Handler handler) { queries_[std::move(name)] = std::move(handler); }

std::string Automation::Handle(std::string_view line) {
    auto failure = [](std::string_view error) {
        JsonWriter w;
        w.StartObject().Key("ok").Bool(false).Key("error").String(Cut(error, kMaxError)).EndObject();
        return w.str();
    };
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) return failure("an empty line is no command");
    std::string parse_error;
    auto doc = JsonDocument::Parse(line, &parse_error);
    if (!doc) return failure("not JSON: " + parse_error);
    const JsonValue command = doc->Root();
    if (!command.IsObject() || !command.Get("cmd").IsString()) return failure("a command is an object with a \"cmd\" text");
    auto found = commands_.find(command.Get("cmd").AsStringView());
    if (found == commands_.end()) return failure("unknown command \"" + Echo(command.Get("cmd").AsStringView()) + "\"");

    const std::string_view name = found->first;
    size_t inputs = 0;
    if (name != "tick" && name != "get" && name != "quit") {
        inputs = kInputsPerCommand;
        if (name == "type") inputs += Utf8::Decode(command.Get("text").AsStringView()).size();
        if (inputs_this_frame_ + inputs > kMaxInputsPerFrame)
            return failure("at most " + std::to_string(kMaxInputsPerFrame) +
                           " inputs between two frames (a command counts " + std::to_string(kInputsPerCommand) +
                           ", typed text one more a character): tick first");
    }
    JsonWriter answer;
    answer.StartObject().Key("ok").Bool(true);
    const std::string error = found->second(command, answer);
    if (!error.empty()) return failure(error);
    inputs_this_frame_ += inputs;
    answer.EndObject();
    return answer.str();
}

std::string Automation::Tick(const JsonValue& command, JsonWriter& answer) {
    long frames = 0;
    if (command.Has("frames")) {
        if (!command.Get("frames").IsInt() || command.Get("frames").AsInt() < 0) return "\"frames\" must be a whole number >= 0";
        frames = command.Get("frames").AsInt();
    } else if (command.Has("seconds")) {
        const JsonValue s = command.Get("seconds");
        if (!s.IsNumber() || !(s.AsDouble() >= 0)) return "\"seconds\" must be a number >= 0";
        // Checked before rounding: a huge number of seconds has no frame count in a long.
        const double wanted = std::round(s.AsDouble() / kFrameTime);
        if (!(wanted <= static_cast<double>(kMaxFramesPerTick)))
            return "at most " + std::to_string(kMaxFramesPerTick) + " frames per tick";
        frames = static_cast<long>(wanted);
    } else {
        return "tick needs \"frames\" or \"seconds\"";
    }
    if (frames > kMaxFramesPerTick) return "at most " + std::to_string(kMaxFramesPerTick) + " frames per tick";
    for (long i = 0; i < frames && !world_.quitRequested() && !QuitSignals::Received(); ++i) RunFrame();
    answer.Key("frame").Int(world_.frameCount()).Key("time").Double(world_.time());
    return {};
}

void Automation::RunFrame() {
    if (frame_) {
        frame_();
        return;
    }
    // As a window's frame would: what went down or up last frame is forgotten, then new input arrives.
    Input::BeginFrame();
    FeedQueuedInput();
    world_.Tick(kFrameTime);
}

void Automation::FeedQueuedInput() {
    inputs_this_frame_ = 0;
    std::vector<std::function<void()>> feeds;
    feeds.swap(queued_input_);
    for (auto& feed : feeds) feed();
}

std::string Automation::Get(const JsonValue& command, JsonWriter& answer) {
    if (!command.Get("what").IsString()) return "get needs \"what\"";
    auto found = queries_.find(command.Get("what").AsStringView());
    if (found == queries_.end()) return "nothing to get named \"" + Echo(command.Get("what").AsStringView()) + "\"";
    return found->second(command, answer);
}

namespace {
// One line of `in` into `line`, at most Automation::kMaxLine bytes of it kept; false at the end of
// the input. `too_long` tells whether more was read (and dropped) than kept.
bool ReadLine(std::istream& in, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    bool any = false;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < Automation::kMaxLine) line.push_back(static_cast<char>(c));
        else too_long = true;
    }
    return any;
}
}  // namespace

int Automation::Run(std::istream& in, std::ostream& out) {
    // Lines written before Run (start-up) are kept for the first log query when a capture is running.
    if (!Log::Capturing()) Log::BeginCapture();
    std::string line;
    bool too_long = false;
    while (!quit_ && !world_.quitRequested() && !QuitSignals::Received() && ReadLine(in, line, too_long)) {
        // Every line gets its answer, a blank one too, so a script never waits for one that never comes.
        if (too_long) {
            JsonWriter w;
            w.StartObject().Key("ok").Bool(false);
            w.Key("error").String("a line is at most " + std::to_string(kMaxLine) + " bytes");
            w.EndObject();
            out << w.str() << '\n' << std::flush;
            continue;
        }
        out << Handle(line) << '\n' << std::flush;
    }
    Log::EndCapture();
    return world_.exitCode();
}
