// Fuzzes one automation command line against the real main scene, headless: every line gets one
// JSON answer whatever it holds, and nothing it asks for crashes the game. Ticks run a few frames
// at most per input so that one input stays quick; the scene lives on from input to input.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <string>

#include "app/Automation.h"
#include "app/UiAutomation.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "platform/storage/Storage.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/TweenSystem.h"
#include "platform/widgets/UiSystem.h"

namespace {
constexpr int kFramesPerInput = 3;

struct Game {
    Game() {
        const auto folder = std::filesystem::temp_directory_path() / ("fuzz_automation_" + std::to_string(::getpid()));
        Storage::SetDataFolder(folder.string());
        Resources::SetRoots({GAME_SOURCE_RES});
        Layers::Load();
        Random::Seed(1);
        Screen::SetSize(540, 960);
        Log::SetConsoleDebug(false);
        world = std::make_unique<World>();
        ui = std::make_unique<UiSystem>(*world);
        events = std::make_unique<EventSystem>(*world, *ui);
        tweens = std::make_unique<TweenSystem>(*world);
        Templates::LoadScene("Scenes/main");
        automation = std::make_unique<Automation>(*world);
        UiAutomation::Install(*automation, nullptr);
        automation->SetFrameRunner([this] {
            if (budget-- > 0) world->Tick(Automation::kFrameTime);
        });
    }
    std::unique_ptr<World> world;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<Automation> automation;
    int budget = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: the engine's own statics may go first at exit. Still reachable, so no leak.
    static Game& game = *new Game;
    std::string line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\n'));  // one line, as Run reads them
    game.budget = kFramesPerInput;
    const std::string answer = game.automation->Handle(line);
    if (!JsonDocument::Parse(answer) || answer.find('\n') != std::string::npos) __builtin_trap();
    // The log capture would otherwise grow for as long as the fuzzer runs.
    if (Log::Capturing()) {
        Log::EndCapture();
        Log::BeginCapture();
    }
    return 0;
}
