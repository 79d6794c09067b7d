// Fuzzes one automation command line against the real main scene, headless, with the whole command
// set a headless game installs (the interface, the run and its screens, the battle, the bridge): every
// line gets one JSON answer whatever it holds, and nothing it asks for crashes the game or runs
// without bound. Ticks run a few frames at most per input so that one input stays quick; the scene
// lives on from input to input, so a stage begun by one input is played by the next.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "HeadlessMainScene.h"

#include "app/Automation.h"
#include "app/BattleAutomation.h"
#include "app/BridgeAutomation.h"
#include "app/RunAutomation.h"
#include "app/RunScreensAutomation.h"
#include "app/ScreenAutomation.h"
#include "app/UiAutomation.h"
#include "app/WidgetAutomation.h"
#include "platform/bridge/BridgeDelivery.h"
#include "platform/input/Input.h"
#include "platform/json/JsonValue.h"

namespace {
constexpr int kFramesPerInput = 3;

struct Game : HeadlessMainScene {
    Game() : HeadlessMainScene("fuzz_automation_") {
        // The SDK's messages a line posts are delivered at the next frame, as in the game.
        bridge = std::make_unique<BridgeDelivery>(*world);
        automation = std::make_unique<Automation>(*world);
        // As the headless game installs them.
        UiAutomation::Install(*automation, nullptr);
        RunAutomation::Install(*automation);
        BridgeAutomation::Install(*automation);
        ScreenAutomation::Install(*automation);
        WidgetAutomation::Install(*automation);
        BattleAutomation::Install(*automation);
        RunScreensAutomation::Install(*automation);
        automation->SetFrameRunner([this] {
            if (budget-- <= 0) return;
            Input::BeginFrame();
            automation->FeedQueuedInput();
            world->Tick(Automation::kFrameTime);
        });
    }
    std::unique_ptr<BridgeDelivery> bridge;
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
