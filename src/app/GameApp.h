#pragma once
// GameApp is one run of the program: it sets up the services from the options (storage folder, log
// file, resource folders, random seed, layers), opens the window with its renderer, sound device
// and input feed (or the null renderer and silence when headless), the interface (its layout,
// drawing, pointer events and text entry), builds the
// start-up scene and drives the World's frame loop until the game quits, the window is closed, a
// screenshot is written or the --seconds/--frames limit is reached. With --automation the commands
// drive the frames, in a window when a display exists and --headless is not given. Its exit code is the World's
// (0, or 2 when the scene or game data could not be loaded); 1 when the window cannot be opened
// (no display: say so and point to --headless), the interface font has no Chinese glyphs (a
// message box names the font package) or the screenshot cannot be written. --record writes a recording of the session as it plays;
// --replay plays one back instead of the devices and gives its verdict (see docs/replays.md).

#include <memory>

#include "app/AppOptions.h"
#include "platform/window/WindowSettings.h"

class Automation;
class ReplayPlayer;
class ReplayRecorder;
class World;
class Window;
class Renderer;

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    int Run(const char* argv0);

private:
    void SetUpServices(const char* argv0);
    long FrameLimit() const;
    int RunHeadless();
    int RunWindowed();
    // What the window opens with: size, the saved full-screen switch, the game's names and icon.
    static WindowSettings WindowSettingsFor(const AppOptions& options);
    // Whether a window could be opened here (a display is named).
    static bool DisplayAvailable();
    // Writes a screenshot of the back buffer to `file`; the error text ("" on success), logged.
    std::string TakeScreenshot(Renderer& renderer, const std::string& file);
    // --stage: an object that begins the stage once the data are ready.
    void AddStageEntry(World& world);
    // --autopilot: the bot that plays.
    void AddAutoPilot(World& world);
    // --simulate: headless runs played by the bot, one line each.
    int RunSimulation(const char* argv0);
    int CheckData(const char* argv0);

    // Recording and replaying sessions (GameAppReplay.cpp). --replay: reads the recording and
    // takes the options it was made with, the data folder a fresh one of its own; non-zero to stop.
    int OpenReplay();
    // Once the services are set up: the replay's checks and save, or the recording's beginning.
    int PrepareReplay();
    // The recorded screen, headless.
    void SetRecordedScreen() const;
    // After the scene is built: the recorder listens to `world`; with `automation` its shortcuts too.
    void AttachRecorder(World& world, Automation* automation);
    void FinishRecording();
    int PlayReplayWindowed(World& world, Window& window, Renderer& renderer);
    void RemoveReplayFolder();

    AppOptions options_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayPlayer> player_;
    std::string replay_folder_;
};
