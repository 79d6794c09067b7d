#include "app/GameApp.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/BattleAutomation.h"
#include "app/BridgeAutomation.h"
#include "app/GameName.h"
#include "app/PadAutomation.h"
#include "app/RunAutomation.h"
#include "app/RunScreensAutomation.h"
#include "app/ScreenAutomation.h"
#include "app/StageEntry.h"
#include "app/UiAutomation.h"
#include "app/WidgetAutomation.h"
#include "app/bot/AutoPilot.h"
#include "app/sim/Simulation.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "data/DataChecker.h"
#include "data/GameDataManager.h"
#include "data/LoadDataManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/audio/Audio.h"
#include "platform/bridge/BridgeDelivery.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/bridge/DesktopSdk.h"
#include "platform/clock/Clock.h"
#include "platform/input/Input.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/res/ResourceFolders.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/storage/SettingsFile.h"
#include "platform/storage/Storage.h"
#include "platform/system/QuitSignals.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Font.h"
#include "platform/widgets/FontCheck.h"
#include "platform/widgets/GlTextureCache.h"
#include "platform/widgets/GlUiRenderer.h"
#include "platform/widgets/SpriteAtlas.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/TweenSystem.h"
#include "platform/widgets/UiSystem.h"
#include "platform/window/FramePacer.h"
#include "platform/window/IdlePacing.h"
#include "platform/window/Window.h"

namespace {
constexpr double kFrameTime = 1.0 / 60.0;
// The icon gen_art draws, at the size task bars show.
const std::string kWindowIcon = std::string("icons/hicolor/64x64/apps/") + kGameName;

std::filesystem::path ExePath(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return exe;
}

std::filesystem::path ExeDir(const char* argv0) { return ExePath(argv0).parent_path(); }

// The layout of the first screen a window shows (the wait for the save, then the login).
constexpr const char* kFirstScreenLayout = "UI/LoginPanel.json";

// Every atlas a layout's images name, but the built-in shapes (made in memory).
void CollectAtlases(const JsonValue& node, std::vector<std::string>& out) {
    if (node.IsArray()) {
        for (size_t i = 0; i < node.Size(); ++i) CollectAtlases(node[i], out);
    } else if (node.IsObject()) {
        node.ForEachMember([&](std::string_view key, JsonValue value) {
            if (key == "atlas" && value.IsString()) {
                if (value.AsStringView() != "builtin") out.emplace_back(value.AsStringView());
            } else {
                CollectAtlases(value, out);
            }
        });
    }
}

// The first screen's pictures decode on threads of their own while the window opens, so its first
// frame finds them read.
void ReadAheadFirstScreen() {
    const std::optional<std::string> text = Resources::LoadText(kFirstScreenLayout);
    const std::shared_ptr<JsonDocument> layout = text ? JsonDocument::Parse(*text) : nullptr;
    if (!layout) return;  // the screen's own loading says what is wrong
    std::vector<std::string> atlases;
    CollectAtlases(layout->Root(), atlases);
    for (const std::string& atlas : atlases) SpriteAtlas::ReadAhead(atlas);
}

// res/ (or --res) first, then the generated art and sound, from the build tree or the install.
void SetResourceRoots(const char* argv0, const std::string& res_option) {
    const ResourceFolders found = ResourceFolders::Find(ExeDir(argv0), kGameName);
    Resources::SetRoots({res_option.empty() ? found.res.string() : res_option, found.res_gen.string()});
}
}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

void GameApp::SetUpServices(const char* argv0) {
    if (!options_.data_dir.empty()) Storage::SetDataFolder(options_.data_dir);
    std::string folder = Storage::DataFolder();
    if (!Storage::DirectoryExists(folder)) Storage::CreateDirectory(folder);
    Log::OpenFile(folder + "/game.log");

    // Generated art and sound come with the executable whatever --res says.
    SetResourceRoots(argv0, options_.res_dir);

    uint64_t seed = options_.seed ? *options_.seed
                                  : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Random::Seed(seed);
    Layers::Load();
    if (!options_.font.empty()) Font::SetDefaultFile(options_.font);
    // Off Android the SDK is the desktop stand-in; --no-ads gives it no advert to show.
    BridgeTransport::Install(std::make_unique<DesktopSdk>(options_.no_ads, options_.interstitial_load, options_.ads));
}

WindowSettings GameApp::WindowSettingsFor(const AppOptions& options) {
    WindowSettings settings;
    settings.width = options.window_width;
    settings.height = options.window_height;
    // The saved switch, unless the command line asks for a size (scripts and screenshots do).
    const bool scripted = options.window_size_given || !options.screenshot.empty() || options.automation;
    settings.fullscreen = options.fullscreen || (!scripted && SettingsFile::GetBool(SettingsFile::kFullscreen, false));
    settings.title = kGameTitle;
    settings.window_class = kGameName;
    settings.app_id = kGameDesktopId;
    std::string error;
    if (std::optional<Image> icon = Image::LoadPngResource(kWindowIcon, &error)) settings.icon = std::move(*icon);
    else Log::Warning("window icon: " + error);
    return settings;
}

bool GameApp::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int GameApp::CheckData(const char* argv0) {
    std::string dir = options_.check_data_dir;
    if (dir.empty())
        dir = options_.res_dir.empty() ? ResourceFolders::Find(ExeDir(argv0), kGameName).res.string() : options_.res_dir;
    const auto findings = DataChecker::Check(dir);
    for (const auto& line : findings) std::cout << line << '\n';
    std::cout << (findings.empty() ? "data check: clean" : "data check: " + std::to_string(findings.size()) + " finding(s)")
              << std::endl;
    return findings.empty() ? 0 : 1;
}

long GameApp::FrameLimit() const {
    long frame_limit = -1;
    if (options_.frames) frame_limit = *options_.frames;
    if (options_.seconds) frame_limit = static_cast<long>(*options_.seconds / kFrameTime + 0.5);
    return frame_limit;
}

int GameApp::Run(const char* argv0) {
    // Before SDL starts: it then leaves these signals to us, windowed too.
    QuitSignals::Install();
    if (options_.check_data) return CheckData(argv0);
    if (options_.simulate) return RunSimulation(argv0);
    if (int stop = OpenReplay()) return stop;
    SetUpServices(argv0);
    if (int stop = PrepareReplay()) {
        Log::CloseFile();
        RemoveReplayFolder();
        return stop;
    }
    // Automation runs the frames itself, one command at a time: in a window when there is a display
    // (so screenshots work), else headless. So does a replay.
    const bool headless = options_.headless || ((options_.automation || player_) && !DisplayAvailable());
    int code = headless ? RunHeadless() : RunWindowed();
    // A signal ends the game as closing its window does: cleanly, with the game's own exit code.
    if (QuitSignals::Received()) Log::Warning("ended by signal " + std::to_string(QuitSignals::Received()));
    // Progress was lost: never a success, whatever else went well.
    if (GameDataManager::QuitUnsaved() && code == 0) code = 1;
    Log::CloseFile();
    RemoveReplayFolder();
    return code;
}

int GameApp::RunHeadless() {
    // The camera's screen conversions assume the window the game would have had.
    Screen::SetSize(options_.window_width, options_.window_height);
    // The on-screen controls take their places from the same size.
    Input::SetScreenSize(options_.window_width, options_.window_height);
    SetRecordedScreen();
    NullRenderer renderer;
    World world;
    PhysicsWorld physics(world);
    ParticleSystem particles(world);
    RenderSystem render_system(world, renderer);
    // The interface is laid out and answers pointers headless too; it draws nothing.
    UiSystem ui(world);
    EventSystem events(world, ui);
    TweenSystem tweens(world);
    BridgeDelivery bridge(world);
    if (options_.automation) {
        // The protocol owns stdout; the console keeps warnings and errors only, and the log query
        // answers with every line from start-up on.
        Log::SetConsoleDebug(false);
        Log::BeginCapture();
    }
    if (!Templates::LoadScene(options_.scene)) return 2;
    AddStageEntry(world);
    AddAutoPilot(world);
    if (player_) {
        player_->Attach(world);
        return player_->Play(world, {}, std::cout);
    }
    // The recording ends (its closing line, the final digest) while the World still stands.
    struct Finish {
        GameApp& app;
        ~Finish() { app.FinishRecording(); }
    } finish_recording{*this};
    if (options_.automation) {
        Automation automation(world);
        UiAutomation::Install(automation, nullptr);
        RunAutomation::Install(automation);
        BridgeAutomation::Install(automation);
        ScreenAutomation::Install(automation);
        WidgetAutomation::Install(automation);
        BattleAutomation::Install(automation);
        RunScreensAutomation::Install(automation);
        PadAutomation::Install(automation);
        AttachRecorder(world, &automation);
        return automation.Run(std::cin, std::cout);
    }
    AttachRecorder(world, nullptr);

    long frame_limit = FrameLimit();
    // Headless runs as fast as it can with a fixed frame time, so a run is the same on any machine.
    for (long frame = 0; !world.quitRequested() && !QuitSignals::Received() && (frame_limit < 0 || frame < frame_limit);
         ++frame)
        world.Tick(kFrameTime);
    return world.exitCode();
}

int GameApp::RunWindowed() {
    if (options_.automation) {
        // As headless: stdout is the protocol's, the log query answers from start-up on.
        Log::SetConsoleDebug(false);
        Log::BeginCapture();
    }
    std::string error;
    std::unique_ptr<Window> window = Window::Open(WindowSettingsFor(options_), &error);
    if (!window) {
        Log::Error(std::string(kGameName) + ": " + error + "; run with --headless to play without a window");
        return 1;
    }
    // Only once the window is open: opening it may fork (the desktop's message bus is started on
    // demand), and a child forked while these threads hold the allocator's lock can hang before it
    // runs its program. The pictures still decode while the renderer starts and the scene loads.
    ReadAheadFirstScreen();
    // Every text is Chinese: without a face that has the glyphs the player would see blank labels.
    std::string font_box;
    if (std::string problem = FontCheck::Problem(&font_box); !problem.empty()) {
        Log::Error(std::string(kGameName) + ": " + problem);
        // A scripted run (a limit, a screenshot, automation) never waits on a dialog.
        const bool scripted = !options_.screenshot.empty() || options_.frames || options_.seconds || options_.automation;
        if (!scripted) Window::ShowError("Qianghuo Tuwei: no Chinese font", font_box);
        return 1;
    }
    // F11, Alt+Enter and the settings screen's switch: the next start opens the same way.
    window->OnFullscreenChanged([](bool fullscreen) { SettingsFile::SetBool(SettingsFile::kFullscreen, fullscreen); });
    // World and interface draw from one store of picture textures: a picture both draw goes up once.
    auto pictures = std::make_shared<GlTextureCache>();
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(&error, pictures);
    if (!renderer) {
        Log::Error("renderer: " + error);
        return 1;
    }
    Log::Debug("window " + std::to_string(window->drawableWidth()) + "x" + std::to_string(window->drawableHeight()) +
               " pixels, " + window->DescribeContext() + (window->vsync() ? ", vsync" : ""));

    // Input hears every event the window polls; sound pauses while the window is in the background.
    Input::Reset();
    Input::SetScreenSize(window->width(), window->height());
    Input::LoadGamepadMappings();
    window->OnEvent([](const void* event) { Input::HandleEvent(*static_cast<const SDL_Event*>(event)); });
    Audio::OpenDeviceInBackground();  // the first frame does not wait for the sound device
    window->OnFocusChanged([this](bool focused) {
        if (focused) Audio::ResumeAll();
        else Audio::PauseAll();
        if (recorder_) recorder_->Focus(focused);
    });
    struct CloseAudio {
        ~CloseAudio() { Audio::CloseDevice(); }
    } close_audio;

    std::unique_ptr<GlUiRenderer> ui_renderer = GlUiRenderer::Create(&error, pictures);
    if (!ui_renderer) {
        Log::Error("interface renderer: " + error);
        return 1;
    }
    TextInput::Install(*window);

    World world;
    PhysicsWorld physics(world);
    ParticleSystem particles(world);
    RenderSystem render_system(world, *renderer);
    // Registered after the 3D renderer, so the interface draws over its frame.
    UiSystem ui(world, ui_renderer.get());
    // Under a screen's opaque backdrop (the first screen, the hub's) the world is not drawn: its
    // ground texture and shaders wait for the first frame that shows it.
    render_system.SetHiddenTest([&ui] { return ui.CoversScreen(); });
    EventSystem events(world, ui);
    TweenSystem tweens(world);
    BridgeDelivery bridge(world);
    if (!Templates::LoadScene(options_.scene)) return 2;
    AddStageEntry(world);
    AddAutoPilot(world);
    if (player_) return PlayReplayWindowed(world, *window, *renderer);
    struct Finish {
        GameApp& app;
        ~Finish() { app.FinishRecording(); }
    } finish_recording{*this};

    if (options_.automation) {
        // The commands drive the frames; each frame polls the window and swaps as the loop would.
        Automation automation(world);
        std::string shot_file, shot_error;
        bool shot_wanted = false;
        ui.SkipUnchangedFrames(true);
        automation.SetFrameRunner([&] {
            Input::BeginFrame();
            window->PollEvents();
            if (window->closeRequested()) {
                world.Quit(0);
                return;
            }
            // The window may have been uncovered or resized: the shown frame is drawn anew.
            if (window->polledEvents() > 0 || shot_wanted) ui.ForceRedraw();
            automation.FeedQueuedInput();
            world.Tick(Automation::kFrameTime);
            if (shot_wanted) {
                shot_error = TakeScreenshot(*renderer, shot_file);
                shot_wanted = false;
            }
            // A frame that would show what is shown was not drawn: the shown one stays.
            if (!ui.frameSkipped()) window->SwapBuffers();
        });
        UiAutomation::Install(automation, [&](const std::string& file) {
            // The back buffer is only defined between a frame's drawing and its swap: draw one.
            shot_file = file;
            shot_wanted = true;
            shot_error = "the window closed";
            automation.RunFrame();
            return shot_error;
        });
        RunAutomation::Install(automation);
        BridgeAutomation::Install(automation);
        ScreenAutomation::Install(automation);
        WidgetAutomation::Install(automation);
        BattleAutomation::Install(automation);
        RunScreensAutomation::Install(automation);
        PadAutomation::Install(automation);
        AttachRecorder(world, &automation);
        return automation.Run(std::cin, std::cout);
    }
    AttachRecorder(world, nullptr);

    // A windowed run's frames take what they take: --seconds counts the loop's real time here.
    const long frame_limit = options_.frames && !options_.seconds ? *options_.frames : -1;
    const double time_limit = options_.seconds ? *options_.seconds : -1;
    const bool wants_shot = !options_.screenshot.empty();
    FramePacer pacer;
    IdlePacing idle;
    pacer.NextFrameTime();
    double dt = kFrameTime;  // the first frame: nothing measured yet
    ui.SkipUnchangedFrames(true);
    for (long frame = 0; !world.quitRequested() && !QuitSignals::Received() && (frame_limit < 0 || frame < frame_limit);
         ++frame) {
        Input::BeginFrame();
        window->PollEvents();
        if (window->closeRequested()) {
            world.Quit(0);
            break;
        }
        if (window->polledEvents() > 0 || wants_shot) ui.ForceRedraw();
        world.Tick(dt);
        if (wants_shot && world.realtimeSinceStartup() + 1e-9 >= options_.screenshot_after) {
            // Read before the swap: afterwards the back buffer's content is undefined.
            if (!TakeScreenshot(*renderer, options_.screenshot).empty()) world.Quit(1);
            else if (!world.quitRequested()) world.Quit(0);
        }
        if (!ui.frameSkipped()) window->SwapBuffers();
        if (time_limit >= 0 && world.realtimeSinceStartup() + 1e-9 >= time_limit) break;
        // Paused or unfocused with nothing happening: a few frames a second, woken by any event.
        const int fps = idle.FrameRate(world.realtimeSinceStartup(), window->focused(), world.timeScale() == 0,
                                       window->polledEvents() > 0, world.targetFrameRate());
        idle.Wait(pacer, *window, fps, world.targetFrameRate());
        dt = pacer.NextFrameTime();
        if (recorder_) dt = ReplayRecorder::Measured(dt);
    }
    Log::Debug("window closed after " + std::to_string(world.frameCount()) + " frames in " +
               std::to_string(world.realtimeSinceStartup()) + " s");
    // A player who started the game from the desktop sees no console: tell them why it stops.
    // Scripted runs (a time or frame limit, a screenshot) must never wait on a dialog.
    const bool scripted = wants_shot || options_.frames || options_.seconds;
    LoadDataManager* loader = LoadDataManager::Instance();
    if (!scripted && loader && !loader->loadError().empty())
        Window::ShowError("游戏数据错误", "The game data could not be loaded:\n" + loader->loadError());
    return world.exitCode();
}

void GameApp::AddStageEntry(World& world) {
    if (!options_.stage) return;
    GameObject* entry = world.CreateGameObject("StageEntry");
    entry->AddComponent<StageEntry>()->stage = *options_.stage;
}

void GameApp::AddAutoPilot(World& world) {
    if (!options_.autopilot) return;
    GameObject* bot = world.CreateGameObject("AutoPilot");
    AutoPilot* pilot = bot->AddComponent<AutoPilot>();
    pilot->settings.seed = Random::seed();
    // --stage begins its stage first; the bot goes back to it after every run.
    if (options_.stage) pilot->settings.stage = *options_.stage;
}

int GameApp::RunSimulation(const char* argv0) {
    // Only the resources and layers: the saves live in the simulation's own folders, and the log
    // keeps to warnings on the console (nothing per frame, no file in the player's folder).
    SetResourceRoots(argv0, options_.res_dir);
    Layers::Load();
    if (!options_.font.empty()) Font::SetDefaultFile(options_.font);
    Log::SetConsoleDebug(false);
    Simulation simulation(options_);
    return simulation.Run(ExePath(argv0).string(), std::cout);
}

std::string GameApp::TakeScreenshot(Renderer& renderer, const std::string& file) {
    Image image;
    std::string error;
    if (!renderer.ReadBackBuffer(image)) {
        error = "screenshot: the back buffer could not be read";
        Log::Error(error);
        return error;
    }
    if (!image.SavePng(file, &error)) {
        error = "screenshot: " + error;
        Log::Error(error);
        return error;
    }
    Log::Debug("screenshot " + file + " (" + std::to_string(image.width()) + "x" + std::to_string(image.height()) + ")");
    return "";
}
