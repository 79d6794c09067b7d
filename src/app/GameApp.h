#pragma once
// GameApp is one run of the program: it sets up the services from the options (storage folder, log
// file, resource folders, random seed, layers), opens the window with its renderer, sound device
// and input feed (or the null renderer and silence when headless), the interface (its layout,
// drawing, pointer events and text entry), builds the
// start-up scene and drives the World's frame loop until the game quits, the window is closed, a
// screenshot is written or the --seconds/--frames limit is reached. With --automation the commands
// drive the frames, in a window when a display exists and --headless is not given. Its exit code is the World's
// (0, or 2 when the scene or game data could not be loaded); 1 when the window cannot be opened or
// the screenshot cannot be written.

#include "app/AppOptions.h"

class World;
class Window;
class Renderer;

class GameApp {
public:
    explicit GameApp(AppOptions options) : options_(std::move(options)) {}
    int Run(const char* argv0);

private:
    void SetUpServices(const char* argv0);
    long FrameLimit() const;
    int RunHeadless();
    int RunWindowed();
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
    AppOptions options_;
};
