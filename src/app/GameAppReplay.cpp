// GameApp's part in recording and replaying sessions: the options a replay takes from its recording,
// the replay's own data folder, the recorder's beginning and end, and the windowed replay's frames.

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "app/GameApp.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Window.h"

namespace {
// The file in a replay's folder that names the process it belongs to.
constexpr const char* kReplayOwner = "replay-owner";

// Removes the folders of replays whose process is gone (killed, crashed, aborted): each holds a
// copy of a player's save. A folder that names no owner yet is left alone for its first minutes
// (its replay may be starting now).
void RemoveStaleReplayFolders(const std::filesystem::path& temp) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path folder = it->path();
        if (folder.filename().string().rfind("game-replay-", 0) != 0 || !it->is_directory(ec) || it->is_symlink(ec))
            continue;
        long pid = 0;
        std::ifstream(folder / kReplayOwner) >> pid;
        bool stale = false;
        if (pid > 0) {
            stale = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        } else {
            const auto age = fs::file_time_type::clock::now() - fs::last_write_time(folder, ec);
            stale = !ec && age > std::chrono::minutes(10);
        }
        if (!stale) continue;
        fs::remove_all(folder, ec);
        Log::Debug("removed the folder a stopped replay left: " + folder.string());
    }
}
}  // namespace

int GameApp::OpenReplay() {
    if (options_.replay_file.empty()) return 0;
    std::string error;
    player_ = ReplayPlayer::Open(options_.replay_file, &error);
    if (!player_) {
        std::cerr << "replay refused: " << error << std::endl;
        return ReplayPlayer::kRefused;
    }
    // A folder of the replay's own: the recorded save goes there, the player's is never touched.
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    RemoveStaleReplayFolders(temp);
    std::string pattern = (temp / "game-replay-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::cerr << "replay: cannot make a folder for the replay in " << temp.string() << ": " << std::strerror(errno)
                  << std::endl;
        return 1;
    }
    replay_folder_ = name.data();
    // Whose folder it is, so that a later replay can tell one a crash left behind.
    std::ofstream(replay_folder_ + "/" + kReplayOwner) << ::getpid() << '\n';
    const Recording::Header& h = player_->recording().header;
    options_.data_dir = replay_folder_;
    options_.seed = h.seed;
    options_.scene = h.scene;
    // A stage begun at start-up is in the recording itself, where it was begun.
    options_.stage.reset();
    options_.no_ads = h.no_ads;
    options_.interstitial_load = h.interstitial_load;
    options_.ads = h.ads;
    options_.window_width = h.input_width;
    options_.window_height = h.input_height;
    // The replay's verdict is what it prints; the game's own lines stay in its log.
    Log::SetConsoleDebug(false);
    return 0;
}

int GameApp::PrepareReplay() {
    if (player_) {
        const std::string refusal = player_->Refusal();
        if (!refusal.empty()) {
            std::cerr << "replay refused: " << refusal << std::endl;
            return ReplayPlayer::kRefused;
        }
        std::string error;
        if (!player_->PrepareFolder(replay_folder_, &error)) {
            std::cerr << "replay: " << error << std::endl;
            return 1;
        }
        if (const std::string caution = player_->Caution(); !caution.empty())
            std::cerr << "replay: note: " << caution << std::endl;
        return 0;
    }
    if (options_.record_file.empty()) return 0;
    std::string error;
    recorder_ = ReplayRecorder::Open(options_.record_file, &error);
    if (!recorder_) {
        Log::Error(error);
        return 1;
    }
    const char* made_by = options_.autopilot    ? "autopilot"
                          : options_.automation ? "automation"
                          : options_.headless   ? "headless"
                                                : "window";
    recorder_->Begin(made_by, options_.scene, options_.stage, options_.no_ads, options_.interstitial_load, options_.ads);
    return 0;
}

// RunHeadless calls this after setting both sizes from the options, so the recorded drawn size and
// pixel scale replace the first guess.
void GameApp::SetRecordedScreen() const {
    if (!player_) return;
    const Recording::Header& h = player_->recording().header;
    Screen::SetSize(h.width, h.height, h.pixel_scale);
    Input::SetScreenSize(h.input_width, h.input_height);
}

void GameApp::AttachRecorder(World& world, Automation* automation) {
    if (!recorder_) return;
    recorder_->Attach(world);
    if (automation) recorder_->WatchCommands(*automation);
}

// Called from the destructor of a local in each run function, declared after the World, so it
// happens on whichever return ends the session and before the World is destroyed.
void GameApp::FinishRecording() {
    if (recorder_) recorder_->Finish();
}

// Run calls this whether or not there was a replay; the empty name guards remove_all. It comes
// after the log is closed, since the log file is opened in the data folder. A failed removal is
// ignored and does not change the exit code.
void GameApp::RemoveReplayFolder() {
    if (replay_folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(replay_folder_, ec);
    replay_folder_.clear();
}

int GameApp::PlayReplayWindowed(World& world, Window& window, Renderer& renderer) {
    const Recording::Header& h = player_->recording().header;
    // A different drawn size is only reported, because a window may not get the size asked for.
    if (Screen::width() != h.width || Screen::height() != h.height)
        std::cerr << "replay: note: the window draws " << Screen::width() << "x" << Screen::height()
                  << " pixels, the recorded one drew " << h.width << "x" << h.height
                  << ": what depends on the view may play differently" << std::endl;
    player_->Attach(world);
    FramePacer pacer;
    pacer.NextFrameTime();
    const bool wants_shot = !options_.screenshot.empty();
    bool shot_taken = false;
    int shot_failed = 0;
    ReplayPlayer::WindowHooks hooks;
    // A non-empty text is the reason to stop. The screenshot is tested first, so the frame after
    // it ends the replay without polling the window again.
    hooks.before = [&]() -> std::string {
        if (shot_taken) return "the screenshot was taken";
        window.PollEventsQuietly();
        return window.closeRequested() ? "the window was closed" : "";
    };
    hooks.after = [&] {
        // The small margin absorbs rounding, as summed frame times can land just under the
        // requested second. shot_taken is set before the attempt, so a failed screenshot is not
        // tried again.
        if (wants_shot && !shot_taken && world.realtimeSinceStartup() + 1e-9 >= options_.screenshot_after) {
            shot_taken = true;
            if (!TakeScreenshot(renderer, options_.screenshot).empty()) shot_failed = 1;
        }
        window.SwapBuffers();
        // At the pace of a played game, for the person watching.
        pacer.WaitForNextFrame(world.targetFrameRate());
        // The measured time is dropped: the pacer only slows the display and passes no frame time
        // to the replay.
        pacer.NextFrameTime();
    };
    const int code = player_->Play(world, hooks, std::cout);
    // A failed screenshot gives 1 whatever the replay's own verdict was.
    return shot_failed ? shot_failed : code;
}
