#include "app/GameApp.h"

#include <iostream>

#include "app/Automation.h"
#include "data/DataChecker.h"
#include <chrono>
#include <filesystem>

#include "platform/clock/Clock.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/storage/Storage.h"

namespace {
constexpr double kFrameTime = 1.0 / 60.0;

std::filesystem::path ExeDir(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return exe.parent_path();
}
}  // namespace

void GameApp::SetUpServices(const char* argv0) {
    if (!options_.data_dir.empty()) Storage::SetDataFolder(options_.data_dir);
    std::string folder = Storage::DataFolder();
    if (!Storage::DirectoryExists(folder)) Storage::CreateDirectory(folder);
    Log::OpenFile(folder + "/game.log");

    std::filesystem::path exe_dir = ExeDir(argv0);
    std::string res = options_.res_dir.empty() ? (exe_dir / "res").string() : options_.res_dir;
    // Generated art and sound live beside the executable whatever --res says.
    Resources::SetRoots({res, (exe_dir / "res_gen").string()});

    uint64_t seed = options_.seed ? *options_.seed
                                  : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Random::Seed(seed);
    Layers::Load();
}

int GameApp::CheckData(const char* argv0) {
    std::string dir = options_.check_data_dir;
    if (dir.empty()) dir = options_.res_dir.empty() ? (ExeDir(argv0) / "res").string() : options_.res_dir;
    const auto findings = DataChecker::Check(dir);
    for (const auto& line : findings) std::cout << line << '\n';
    std::cout << (findings.empty() ? "data check: clean" : "data check: " + std::to_string(findings.size()) + " finding(s)")
              << std::endl;
    return findings.empty() ? 0 : 1;
}

int GameApp::Run(const char* argv0) {
    if (options_.check_data) return CheckData(argv0);
    SetUpServices(argv0);
    World world;
    if (options_.automation) {
        // The protocol owns stdout; the console keeps warnings and errors only, and the log query
        // answers with every line from start-up on.
        Log::SetConsoleDebug(false);
        Log::BeginCapture();
    }
    if (!Templates::LoadScene("Scenes/main")) return 2;

    if (options_.automation) {
        Automation automation(world);
        int code = automation.Run(std::cin, std::cout);
        Log::CloseFile();
        return code;
    }

    long frame_limit = -1;
    if (options_.frames) frame_limit = *options_.frames;
    if (options_.seconds) frame_limit = static_cast<long>(*options_.seconds / kFrameTime + 0.5);

    // Headless runs as fast as it can with a fixed frame time, so a run is the same on any machine.
    for (long frame = 0; !world.quitRequested() && (frame_limit < 0 || frame < frame_limit); ++frame)
        world.Tick(kFrameTime);
    int code = world.exitCode();
    Log::CloseFile();
    return code;
}
