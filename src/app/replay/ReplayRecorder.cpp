/*
 * Collects what happens in a session into frames and writes a frame's line when its tick ends.
 * Events that arrive between ticks wait in next_; BeforeTick turns next_ into current_, which also
 * takes what arrives during the tick, and AfterTick writes it if it holds something. Begin fills
 * the header, but the line waits for the first tick, when the frame time is known. Begin and
 * Attach therefore come before the first tick, and Finish comes last; AfterTick calls Finish
 * itself when the recording is full.
 */
#include "app/replay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "app/GameVersion.h"
#include "app/replay/ReplayCommands.h"
#include "app/replay/ReplayReader.h"
#include "app/replay/ReplayWriter.h"
#include "app/replay/TableDigest.h"
#include "app/replay/WidgetPath.h"
#include "app/StageEntry.h"
#include "data/GameDataManager.h"
#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiSystem.h"

// The constructor opens and truncates the file, so testing the stream right after it tells whether
// the file can be written. It is private, which rules out make_unique here.
std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const std::string& file, std::string* error) {
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(file));
    if (!recorder->out_) {
        *error = "cannot write the recording " + file;
        return nullptr;
    }
    return recorder;
}

ReplayRecorder::~ReplayRecorder() {
    if (InputTape::listener() == this) InputTape::SetListener(nullptr);
    // The begin listener captures this recorder and must not outlive it; when finished_ is set,
    // Finish has already removed it.
    if (world_ && !finished_) StageEntry::SetBeginListener(nullptr);
}

// For example 0.016683491 becomes 16683.491 microseconds, rounds to 16683 and comes back as
// 0.016683.
double ReplayRecorder::Measured(double dt) { return std::round(dt * 1e6) / 1e6; }

void ReplayRecorder::Begin(const std::string& made_by, const std::string& scene, std::optional<int> stage, bool no_ads,
                           double interstitial_load, bool ads) {
    header_.version = kGameVersion;
    header_.tables = TableDigest::Current();
    header_.build = ReplayRecorder::kBuild;
    header_.made_by = made_by;
    header_.recorded = Clock::ToText(Clock::Now());
    header_.seed = Random::seed();
    header_.scene = scene;
    header_.stage = stage;
    header_.no_ads = no_ads;
    header_.interstitial_load = interstitial_load;
    header_.ads = ads;
    const Storage::FileRead save = Storage::ReadFile(Storage::DataFolder() + "/" + GameDataManager::game_data_name);
    // Three outcomes stay apart: Ok stores the text, Failed stores none and raises
    // save_unreadable, and any other status stores none without the flag.
    if (save.status == Storage::ReadStatus::Ok) header_.save = save.text;
    header_.save_unreadable = save.status == Storage::ReadStatus::Failed;
}

void ReplayRecorder::Attach(World& world) {
    world_ = &world;
    world.SetTickListener(this);
    InputTape::SetListener(this);
    StageEntry::SetBeginListener([this](int stage) {
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::Begin;
        e.stage = stage;
        Add(std::move(e));
    });
}

void ReplayRecorder::WatchCommands(Automation& automation) {
    ReplayCommands::Watch(automation, [this](const std::string& canonical) {
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::Command;
        e.text = canonical;
        Add(std::move(e));
    });
}

void ReplayRecorder::Focus(bool focused) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Command;
    // Command text goes into the line raw, so it is built here as a whole JSON object, such as
    // {"cmd":"focus","focused":true}.
    e.text = std::string("{\"cmd\":\"focus\",\"focused\":") + (focused ? "true" : "false") + "}";
    Add(std::move(e));
}

void ReplayRecorder::WriteLine(const std::string& line) {
    if (failed_) return;
    out_ << line << '\n';
    ++lines_;
    // The extra one is the newline; the file is open in binary mode, so it stays a single byte and
    // bytes_ follows the file's size.
    bytes_ += line.size() + 1;
    if (!out_) {
        failed_ = true;
        Log::Error("the recording " + file_ + " could not be written on; it ends here");
    }
}

void ReplayRecorder::WriteHeaderOnce() {
    if (header_written_) return;
    header_written_ = true;
    header_.width = Screen::width();
    header_.height = Screen::height();
    header_.pixel_scale = Screen::pixelScale();
    const Vector2 window = Input::screenSize();
    header_.input_width = static_cast<int>(window.x);
    header_.input_height = static_cast<int>(window.y);
    // frame_time_ is still -1 when Finish writes the header of a session without a tick; the
    // header's own default then stays.
    if (frame_time_ > 0) header_.frame_time = frame_time_;
    WriteLine(ReplayWriter::HeaderLine(header_));
}

void ReplayRecorder::BeforeTick(double real_dt) {
    current_ = std::move(next_);
    next_ = ReplayFrame{};
    current_.frame = world_ ? world_->frameCount() + 1 : 0;
    if (!header_written_) {
        frame_time_ = real_dt;
        WriteHeaderOnce();
    } else {
        // Only a change of frame time is noted: with 0.016, 0.016, 0.017 the header holds the
        // first, the second frame has no dt and the third has 0.017.
        if (real_dt != frame_time_) current_.dt = frame_time_ = real_dt;
        // The window was resized since the last frame.
        const Vector2 window = Input::screenSize();
        if (Screen::width() != header_.width || Screen::height() != header_.height ||
            Screen::pixelScale() != header_.pixel_scale || static_cast<int>(window.x) != header_.input_width ||
            static_cast<int>(window.y) != header_.input_height) {
            // The header line is already written; from here on header_ serves as the last known
            // screen, against which the next tick compares.
            header_.width = Screen::width();
            header_.height = Screen::height();
            header_.pixel_scale = Screen::pixelScale();
            header_.input_width = static_cast<int>(window.x);
            header_.input_height = static_cast<int>(window.y);
            ReplayEvent e;
            e.kind = ReplayEvent::Kind::Screen;
            e.width = header_.width;
            e.height = header_.height;
            e.pixel_scale = header_.pixel_scale;
            e.input_width = header_.input_width;
            e.input_height = header_.input_height;
            // Pushed directly, not through Add: in_tick_ is still false, so Add would put the
            // event into next_, one frame too late.
            current_.pre.push_back(e);
        }
    }
    in_tick_ = true;
}

void ReplayRecorder::AfterTick() {
    in_tick_ = false;
    // Only the game's own wish to quit is part of the session; the window closed, a screenshot
    // taken or a script's end are not.
    if (world_ && world_->quitRequested()) game_quit_ = true;
    if (world_) {
        // digest_second_ starts at -1, so the first tick takes a digest whatever its time. Later
        // ticks at 0.98, 1.01 and 1.50 s give one only at 1.01, unless the frame gap forces
        // another.
        const long second = static_cast<long>(std::floor(world_->realtimeSinceStartup()));
        // Every second, and however short the frames, every so many frames (a reader holds a
        // recording to that).
        if (second > digest_second_ || current_.frame - digest_frame_ >= Recording::kMaxDigestGap) {
            digest_second_ = std::max(digest_second_, second);
            digest_frame_ = current_.frame;
            current_.digest = RunDigest::Take();
        }
    }
    if (!current_.Empty()) {
        WriteLine(ReplayWriter::FrameLine(current_));
        // A second's worth at a time reaches the disk, so a session cut short keeps nearly all of it.
        if (current_.digest) out_.flush();
    }
    current_ = ReplayFrame{};
    // A recording a replay would refuse for its size is closed while it still reads: the session
    // goes on unrecorded. Room is left for the closing line and what arrives before it.
    constexpr uint64_t kRoomForTheEnd = 4u << 20;
    // A tick adds at most one frame line, so with a limit of N lines this stops at N - 2 and the
    // closing line is number N - 1. By size it stops at 60 MiB, 4 below the reader's 64.
    if (lines_ + 2 >= Recording::kMaxLines || bytes_ + kRoomForTheEnd >= ReplayReader::kMaxFileBytes) {
        Log::Error("the recording " + file_ + " is full (" + std::to_string(lines_) + " lines); it ends at frame " +
                   std::to_string(world_ ? world_->frameCount() : 0));
        Finish();
    }
}

// A second call does nothing, which matters because AfterTick may already have closed a full
// recording before the owner calls this.
void ReplayRecorder::Finish() {
    if (finished_) return;
    finished_ = true;
    WriteHeaderOnce();
    Recording end;
    end.ended = true;
    end.end_frame = world_ ? world_->frameCount() : 0;
    end.quit = game_quit_;
    // What waits in next_ has no frame left to belong to, so its events go into the closing line.
    end.after = std::move(next_.pre);
    end.end_digest = RunDigest::Take();
    WriteLine(ReplayWriter::EndLine(end));
    out_.flush();
    // Buffered text may fail to reach the disk only at this flush; failed_ keeps an earlier
    // failure from being reported again.
    if (!out_ && !failed_) Log::Error("the recording " + file_ + " could not be written whole");
    if (InputTape::listener() == this) InputTape::SetListener(nullptr);
    StageEntry::SetBeginListener(nullptr);
    if (world_) world_->SetTickListener(nullptr);
    Log::Debug("recording written to " + file_ + " (" + std::to_string(end.end_frame) + " frames)");
}

void ReplayRecorder::Add(ReplayEvent event) {
    if (!in_tick_) {
        next_.pre.push_back(std::move(event));
        return;
    }
    switch (event.kind) {
        case ReplayEvent::Kind::Press:
        case ReplayEvent::Kind::Move:
        case ReplayEvent::Kind::Release:
        case ReplayEvent::Kind::Scroll:
        case ReplayEvent::Kind::Unfocus: {
            // The devices' pointers come at the event system's poll; a script's during the updates.
            const EventSystem* events = EventSystem::Current();
            (events && events->polling() ? current_.in : current_.late).push_back(std::move(event));
            break;
        }
        case ReplayEvent::Kind::Message: current_.in.push_back(std::move(event)); break;
        case ReplayEvent::Kind::Begin: current_.late.push_back(std::move(event)); break;
        // Anything else that arrives during a frame is played before it.
        default: current_.pre.push_back(std::move(event)); break;
    }
}

// The point is a fraction of the rectangle: with x 100 and width 200, canvas x 150 gives 0.25. It
// is not clamped, so canvas x 350 gives 1.25. Without a rectangle or a UI system, or along a side
// of zero length, the middle stands in.
Vector2 ReplayRecorder::PointIn(const Component* target, Vector2 pixels) {
    const auto* rt = target->gameObject()->GetComponent<RectTransform>();
    const UiSystem* ui = UiSystem::Current();
    if (!rt || !ui) return {0.5f, 0.5f};
    const UiRect r = rt->worldRect();
    const Vector2 c = ui->PixelsToCanvas(pixels);
    return {r.w != 0 ? (c.x - r.x) / r.w : 0.5f, r.h != 0 ? (c.y - r.y) / r.h : 0.5f};
}

void ReplayRecorder::Key(const char* name, bool down) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Key;
    e.text = name;
    e.down = down;
    Add(std::move(e));
}

void ReplayRecorder::ReleaseAll() {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::ReleaseAll;
    Add(std::move(e));
}

void ReplayRecorder::Joystick(bool held, Vector2 axis) {
    if (held == joystick_held_ && (!held || axis == joystick_)) return;
    joystick_held_ = held;
    joystick_ = held ? axis : Vector2(0, 0);
    // The joystick is a state, not an event, so it is set on the frame itself: a second change in
    // the same frame overwrites the first.
    ReplayFrame& f = in_tick_ ? current_ : next_;
    f.joystick_changed = true;
    f.joystick_held = held;
    f.joystick = joystick_;
}

void ReplayRecorder::Shoot(bool pressed) {
    if (pressed == shoot_) return;
    shoot_ = pressed;
    (in_tick_ ? current_ : next_).shoot = pressed;
}

void ReplayRecorder::Press(int64_t pointer, const Component* target, Vector2 pixels) {
    pressed_at_[pointer] = pixels;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Press;
    e.pointer = pointer;
    e.text = WidgetPath::Of(target->gameObject());
    e.at = PointIn(target, pixels);
    Add(std::move(e));
}

void ReplayRecorder::Move(int64_t pointer, Vector2 pixels) {
    auto it = pressed_at_.find(pointer);
    if (it == pressed_at_.end()) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Move;
    e.pointer = pointer;
    // The offset is from the press, not from the last move: down at (100, 100) and now at (130,
    // 90) gives (30, -10).
    e.at = pixels - it->second;
    Add(std::move(e));
}

void ReplayRecorder::Release(int64_t pointer, Vector2 pixels) {
    auto it = pressed_at_.find(pointer);
    if (it == pressed_at_.end()) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Release;
    e.pointer = pointer;
    e.at = pixels - it->second;
    // Erased only after the last use of the iterator; later moves of this pointer are dropped
    // until it is pressed again.
    pressed_at_.erase(it);
    Add(std::move(e));
}

void ReplayRecorder::Scroll(const Component* target, Vector2 pixels, Vector2 wheel) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Scroll;
    e.text = WidgetPath::Of(target->gameObject());
    e.at = PointIn(target, pixels);
    e.wheel = wheel;
    Add(std::move(e));
}

void ReplayRecorder::Unfocus() {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Unfocus;
    Add(std::move(e));
}

void ReplayRecorder::Text(const Component* field, const std::string& utf8) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Text;
    e.text = WidgetPath::Of(field->gameObject());
    e.typed = utf8;
    Add(std::move(e));
}

void ReplayRecorder::Message(const std::string& text) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Message;
    e.text = text;
    Add(std::move(e));
}

void ReplayRecorder::ClockRead(const LocalDateTime& now) {
    std::string text = Clock::ToText(now);
    if (text == clock_) return;
    clock_ = text;
    // The first new time in a tick goes into the frame's clock field; a further one in the same
    // tick, or one between ticks, becomes an event.
    if (in_tick_ && !current_.clock) {
        current_.clock = std::move(text);
        return;
    }
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Clock;
    e.text = std::move(text);
    Add(std::move(e));
}
