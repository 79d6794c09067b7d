/*
 * Plays a recording back by standing in for the player: it is the InputTape's source and also
 * drives the world's frames. Attach must come before Play, as it sets the world, the clock and the
 * automation that Play relies on. For each frame Play finds the recorded entry, applies what came
 * before the tick, then ticks; within the tick the game asks Joystick, Shoot, FeedPointers and
 * NextMessage for input, and PlayLate repeats the script's actions. All of them read the current
 * entry through frame_. Digests and failed actions feed one count of differences, which decides
 * the result.
 */
#include "app/replay/ReplayPlayer.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "app/Automation.h"
#include "app/GameVersion.h"
#include "app/replay/ReplayCommands.h"
#include "app/replay/ReplayHand.h"
#include "app/replay/ReplayReader.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/TableDigest.h"
#include "app/replay/WidgetPath.h"
#include "app/StageEntry.h"
#include "data/GameDataManager.h"
#include "platform/system/QuitSignals.h"
#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiSystem.h"
#include "platform/window/Window.h"

namespace {
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", s);
    return buf;
}
}  // namespace

std::unique_ptr<ReplayPlayer> ReplayPlayer::Open(const std::string& file, std::string* error) {
    auto recording = ReplayReader::ReadFile(file, error);
    if (!recording) return nullptr;
    return std::unique_ptr<ReplayPlayer>(new ReplayPlayer(file, std::move(*recording)));
}

ReplayPlayer::ReplayPlayer(std::string file, Recording recording)
    : file_(std::move(file)), recording_(std::move(recording)) {}

// The tape holds a plain pointer to this object, which would dangle after destruction. It is
// cleared only while it still points here, so a source set later is left in place.
ReplayPlayer::~ReplayPlayer() {
    if (InputTape::source() == this) InputTape::SetSource(nullptr);
}

// An empty text means the recording may be played. Version and table digest must match exactly,
// and the version is reported first when both differ.
std::string ReplayPlayer::Refusal() const {
    const Recording::Header& h = recording_.header;
    if (h.version != kGameVersion)
        return file_ + " was recorded with version " + h.version + " of the game; this is version " + kGameVersion +
               ", which may play it differently";
    const std::string tables = TableDigest::Current();
    if (h.tables != tables)
        return file_ + " was recorded with other tables (res/Json and res/Rules, digest " + h.tables + "); these are " + tables;
    return {};
}

// A different build only earns a warning, because its floats may still come out equal; if they do
// not, the digests tell.
std::string ReplayPlayer::Caution() const {
    if (recording_.header.build != ReplayRecorder::kBuild)
        return "the recording was made by a game built with " + recording_.header.build + ", this one with " +
               std::string(ReplayRecorder::kBuild) + ": their arithmetic may differ in the last bits";
    return {};
}

// Must run before the game loads its save. For a session that began without one nothing is
// written, so the folder must not already hold a save.
bool ReplayPlayer::PrepareFolder(const std::string& folder, std::string* error) const {
    // Only ever this one name in the replay's own folder, whatever the recording holds.
    const std::string path = folder + "/" + GameDataManager::game_data_name;
    const Recording::Header& h = recording_.header;
    // This tests whether a save was recorded, not whether it has text: an empty save file is
    // written as an empty file.
    if (h.save && !Storage::WriteTextAtomic(path, *h.save)) {
        *error = "cannot write the recorded save into " + folder;
        return false;
    }
    if (h.save_unreadable) {
        // Something there that is no file to read, as the recorded game found it.
        std::error_code ec;
        std::filesystem::create_directory(path, ec);
    }
    return true;
}

// The world is kept as a plain pointer and must outlive the playing. A start time that does not
// parse leaves the clock as it was.
void ReplayPlayer::Attach(World& world) {
    world_ = &world;
    frame_time_ = recording_.header.frame_time;
    if (auto now = Clock::Parse(recording_.header.recorded)) Clock::Set(*now);
    automation_ = std::make_unique<Automation>(world);
    ReplayCommands::Install(*automation_);
    InputTape::SetSource(this);
    world.CreateGameObject("ReplayHand")->AddComponent<ReplayHand>()->player = this;
}

// Only the first difference is kept in words, since later ones often just follow from it; the rest
// are counted for the report.
void ReplayPlayer::Differs(const std::string& what) {
    ++differing_;
    if (first_difference_.empty()) first_difference_ = what;
}

// A mismatch is noted and the playing goes on, so the report can also say how many differences
// came later.
void ReplayPlayer::Compare(const RunDigest& recorded, const char* when) {
    ++digests_;
    const RunDigest now = RunDigest::Take();
    if (now == recorded) return;
    Differs(std::string(when) + " (" + Seconds(world_->realtimeSinceStartup()) + " into the session): " +
            recorded.Differences(now) + "\n  recorded: " + recorded.GlanceText() +
            "\n  replayed: " + now.GlanceText());
}

// Returns kDiffers once any difference was noted, otherwise 0, also when the replay was stopped
// early or the recording has no closing line.
int ReplayPlayer::Play(World& world, const WindowHooks& window, std::ostream& out) {
    const std::vector<ReplayFrame>& frames = recording_.frames;
    // Quiet frames are not listed, so the closing line may lie past the last entry: with entries 1
    // and 60 and an end at 75, the world runs to frame 75. Without a closing line it runs to 60,
    // and with no entries at all it does not tick.
    const long last = recording_.ended ? recording_.end_frame : (frames.empty() ? 0 : frames.back().frame);
    size_t next = 0;
    std::string stopped;
    bool quit_early = false;
    while (world.frameCount() < last) {
        // The count moves on inside Tick, so the frame about to run is one ahead of it.
        const long f = world.frameCount() + 1;
        Input::BeginFrame();
        if (window.before) stopped = window.before();
        // A reason given by the window wins over a signal. Either one ends the loop before the
        // frame is begun, so no half-applied frame is left.
        if (stopped.empty() && QuitSignals::Received()) stopped = "ended by signal " + std::to_string(QuitSignals::Received());
        if (!stopped.empty()) break;
        // `next` advances only on a match, which relies on entries in strictly rising frame order.
        // With entries 1 and 60, frames 2 to 59 get a null frame_ while `next` waits at the second
        // entry; an entry numbered below the current frame would block all that follow.
        frame_ = next < frames.size() && frames[next].frame == f ? &frames[next++] : nullptr;
        // NextMessage's place in the frame's `in` list; it starts over with each frame.
        message_ = 0;
        if (frame_) {
            // Frame time, joystick and button live in members, so a frame without an entry, or
            // without that value, goes on with the last one.
            if (frame_->dt) frame_time_ = *frame_->dt;
            if (frame_->joystick_changed) {
                joystick_held_ = frame_->joystick_held;
                joystick_ = frame_->joystick;
            }
            if (frame_->shoot) shoot_ = *frame_->shoot;
            for (const ReplayEvent& e : frame_->pre) ApplyBefore(e);
            // Set after the `pre` events, so this time wins over a Clock event among them and is
            // the one the tick reads.
            if (frame_->clock)
                if (auto now = Clock::Parse(*frame_->clock)) Clock::Set(*now);
        }
        world.Tick(frame_time_);
        // Compared after the tick because the recorded digest describes the state at the end of
        // the frame.
        if (frame_ && frame_->digest) Compare(*frame_->digest, ("frame " + std::to_string(f)).c_str());
        // Cleared so that a request for input outside the tick finds nothing and cannot deliver
        // this frame's events again.
        frame_ = nullptr;
        if (window.after) window.after();
        // Quitting in the last frame is no early quit; it is compared with the recorded ending
        // below.
        if (world.quitRequested() && world.frameCount() < last) {
            quit_early = true;
            break;
        }
    }

    std::string note;
    if (!stopped.empty()) {
        note = "stopped at frame " + std::to_string(world.frameCount()) + " of " + std::to_string(last) + " (" + stopped + ")";
    } else if (quit_early) {
        // An early quit counts as a difference, whereas a stop from outside is only a note, as it
        // says nothing about how the game plays.
        Differs("frame " + std::to_string(world.frameCount()) + ": the game quit, while the recorded session went on to frame " +
                std::to_string(last));
    } else if (recording_.ended) {
        frame_ = nullptr;
        // These arrived after the last frame, so no tick follows them, and they must be applied
        // before the end digest, which covers their effect. Their failures are reported under the
        // next frame number: 76 after an end at 75.
        for (const ReplayEvent& e : recording_.after) ApplyBefore(e);
        if (recording_.end_digest) Compare(*recording_.end_digest, "the end");
        if (recording_.quit != world.quitRequested())
            Differs(std::string("the end: the recorded game ") + (recording_.quit ? "quit" : "went on") +
                    ", the replayed one " + (world.quitRequested() ? "quit" : "goes on"));
    } else {
        note = "the recording has no closing line (the recorded game was stopped before it ended): played to its last frame";
    }
    // From here on the game gets no more input from the recording, even while this object lives
    // on.
    InputTape::SetSource(nullptr);

    out << "replay: " << file_ << ": ";
    if (!first_difference_.empty()) {
        out << "the game no longer plays this recording the same (its rules or code changed since it was recorded?)\n"
            << "  first difference at " << first_difference_ << "\n";
        // The first difference is already printed, so a count of 3 reads "2 later differences" and
        // a count of 2 reads "1 later difference".
        if (differing_ > 1) out << "  (" << differing_ - 1 << " later difference" << (differing_ > 2 ? "s" : "") << " not shown)\n";
        if (!note.empty()) out << "  " << note << "\n";
        out.flush();
        return kDiffers;
    }
    out << "the same run: " << world.frameCount() << " frames (" << Seconds(world.realtimeSinceStartup()) << "), "
        << digests_ << (digests_ == 1 ? " digest" : " digests") << " compared";
    if (!note.empty()) out << "; " << note;
    out << "\n";
    out.flush();
    return 0;
}

// `axis` is written only while the stick is held; otherwise the caller's value stays as it was.
bool ReplayPlayer::Joystick(Vector2& axis) {
    if (joystick_held_) axis = joystick_;
    return joystick_held_;
}

bool ReplayPlayer::Shoot() { return shoot_; }

// Handles the pointer side of the `in` list. Messages in the same list are skipped here and handed
// out by NextMessage.
void ReplayPlayer::FeedPointers(EventSystem& events) {
    if (!frame_) return;
    for (const ReplayEvent& e : frame_->in)
        if (e.kind != ReplayEvent::Kind::Message) ApplyPointer(e, events, true, false);
}

// Runs during the world's updates, so failures carry the current frame number. A stage is begun
// without an interface; everything else needs a current EventSystem.
void ReplayPlayer::PlayLate() {
    if (!frame_) return;
    for (const ReplayEvent& e : frame_->late) {
        if (e.kind == ReplayEvent::Kind::Begin) {
            BeginStage(e, world_->frameCount());
        } else if (EventSystem* events = EventSystem::Current()) {
            ApplyPointer(e, *events, true, true);
        } else {
            Differs("frame " + std::to_string(world_->frameCount()) + ": a recorded tap finds no interface");
        }
    }
}

void ReplayPlayer::BeginStage(const ReplayEvent& e, long frame) {
    const std::string error = StageEntry::Begin(e.stage);
    if (!error.empty())
        Differs("frame " + std::to_string(frame) + ": the recorded beginning of stage " + std::to_string(e.stage) +
                " could not be made: " + error);
}

// Gives one message per call and false when none is left. For a press, message A, a release and
// message B, the calls return A, B, then false.
bool ReplayPlayer::NextMessage(std::string& text) {
    if (!frame_) return false;
    while (message_ < frame_->in.size()) {
        const ReplayEvent& e = frame_->in[message_++];
        if (e.kind == ReplayEvent::Kind::Message) {
            text = e.text;
            return true;
        }
    }
    return false;
}

// Applies what came between two frames. The tick has not run yet, so differences are reported
// under the coming frame's number.
void ReplayPlayer::ApplyBefore(const ReplayEvent& e) {
    const std::string at = "frame " + std::to_string(world_->frameCount() + 1);
    switch (e.kind) {
        case ReplayEvent::Kind::Key:
        case ReplayEvent::Kind::ReleaseAll: {
            // Made as an SDL event so that a replayed key takes the same way through Input as a
            // real one. ReleaseAll becomes the loss of focus that caused it.
            SDL_Event event{};
            if (e.kind == ReplayEvent::Kind::Key) {
                event.type = e.down ? SDL_KEYDOWN : SDL_KEYUP;
                event.key.state = e.down ? SDL_PRESSED : SDL_RELEASED;
                event.key.keysym.scancode = SDL_GetScancodeFromName(e.text.c_str());
            } else {
                event.type = SDL_WINDOWEVENT;
                event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            }
            Input::HandleEvent(event);
            break;
        }
        case ReplayEvent::Kind::Press:
        case ReplayEvent::Kind::Move:
        case ReplayEvent::Kind::Release:
        case ReplayEvent::Kind::Scroll:
        case ReplayEvent::Kind::Unfocus:
            if (EventSystem* events = EventSystem::Current()) ApplyPointer(e, *events, false, true);
            else Differs(at + ": a recorded tap finds no interface");
            break;
        case ReplayEvent::Kind::Text: {
            std::string error;
            // Two failures are told apart: no widget at that path, with the resolver's own reason,
            // or a widget that is no input field.
            GameObject* object = WidgetPath::Resolve(e.text, *world_, &error);
            InputField* field = object ? object->GetComponent<InputField>() : nullptr;
            if (!field) {
                Differs(at + ": the recorded typing into \"" + e.text + "\" could not be done: " +
                        (object ? "it is no input field" : error));
                break;
            }
            // A field that already has the focus is not focused again; the text goes in where the
            // typing stands.
            if (!field->focused()) field->Focus();
            field->InsertText(e.typed);
            break;
        }
        case ReplayEvent::Kind::Command: {
            // An answer that does not parse, or one without a true "ok", counts as a failure and
            // so as a difference.
            auto answer = JsonDocument::Parse(automation_->Handle(e.text));
            if (!answer || !answer->Root().Get("ok").AsBool(false))
                Differs(at + ": the recorded command " + e.text + " could not be done again: " +
                        (answer ? answer->Root().Get("error").AsString() : std::string("no answer")));
            break;
        }
        case ReplayEvent::Kind::Clock:
            if (auto now = Clock::Parse(e.text)) Clock::Set(*now);
            break;
        case ReplayEvent::Kind::Screen:
            // A real window keeps its size, with one warning per replay. Only without a window are
            // the recorded sizes applied, the drawn one to Screen and the window's own to Input.
            if (Window::Current()) {
                if (!screen_warned_) Log::Warning("replay: the recorded window was resized; this one keeps its size");
                screen_warned_ = true;
                break;
            }
            Screen::SetSize(e.width, e.height, e.pixel_scale);
            Input::SetScreenSize(e.input_width, e.input_height);
            break;
        case ReplayEvent::Kind::Begin: BeginStage(e, world_->frameCount() + 1); break;
        case ReplayEvent::Kind::Message: break;  // the reader keeps messages to the frames' deliveries
    }
}

// `in_frame` only chooses the frame number for reports: the current one during a tick, the coming
// one before it. `lay_out` asks for fresh layout before a widget is looked up.
void ReplayPlayer::ApplyPointer(const ReplayEvent& e, EventSystem& events, bool in_frame, bool lay_out) {
    const std::string at = "frame " + std::to_string(world_->frameCount() + (in_frame ? 0 : 1));
    UiSystem* ui = UiSystem::Current();
    if (e.kind == ReplayEvent::Kind::Unfocus) {
        events.SetSelected(nullptr);
        return;
    }
    if (e.kind == ReplayEvent::Kind::Move || e.kind == ReplayEvent::Kind::Release) {
        auto it = pressed_at_.find(e.pointer);
        if (it == pressed_at_.end()) return;  // its press could not be made: told there
        // Offsets count from where the press landed in this replay, not from the previous move: a
        // press at (100, 200) and a recorded (5, -3) give (105, 197). A drag so keeps its length
        // in pixels even if the widget sits elsewhere.
        const Vector2 pixels = it->second + e.at;
        if (e.kind == ReplayEvent::Kind::Move) {
            events.Move(e.pointer, pixels);
        } else {
            pressed_at_.erase(it);
            events.Release(e.pointer, pixels);
        }
        return;
    }
    // A press or a wheel turn: on the widget its path names, where in it the recorded one was.
    const char* what = e.kind == ReplayEvent::Kind::Press ? "tap" : "wheel turn";
    // A script's tap lays the screens out before it looks where to press; so does its replay.
    if (lay_out && ui) ui->UpdateLayout();
    std::string error;
    GameObject* object = WidgetPath::Resolve(e.text, *world_, &error);
    const auto* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    // Checked before any position is worked out, as a hidden widget or one without a rectangle
    // offers no place to press. The message names the first reason that holds.
    if (!object || !rt || !ui || !ui->IsShown(object)) {
        Differs(at + ": the recorded " + what + " on \"" + e.text + "\" could not be made: " +
                (!object ? error : !rt || !ui ? "it has no rectangle" : "it is hidden"));
        return;
    }
    // The recorded place is a share of the widget's rectangle, so it still fits when the layout
    // differs: with x 40 and width 200, a share of 0.25 lands at 90 on the canvas.
    const UiRect r = rt->worldRect();
    const Vector2 pixels = ui->CanvasToPixels({r.x + e.at.x * r.w, r.y + e.at.y * r.h});
    // A wheel turn is sent without the check for covering widgets below, and it leaves nothing to
    // release.
    if (e.kind == ReplayEvent::Kind::Scroll) {
        events.Scroll(pixels, e.wheel);
        return;
    }
    // The press goes to whatever lies at that point, so the target there must be this very widget;
    // otherwise another one would be tapped. A refused press leaves no entry in pressed_at_, and
    // its moves and release are then dropped without counting as further differences.
    Component* target = events.PointerTargetAt(pixels);
    if (!target || target->gameObject() != object) {
        Differs(at + ": the recorded tap on \"" + e.text + "\" could not be made: it is covered" +
                (target ? " by \"" + WidgetPath::Of(target->gameObject()) + "\"" : std::string()));
        return;
    }
    // Remembered per pointer, so that several fingers can be down at once; a new press by the same
    // pointer replaces the old place.
    pressed_at_[e.pointer] = pixels;
    events.Press(e.pointer, pixels);
}
