// Fuzzes one automation command line against the real main scene, headless: every line gets one
// JSON answer whatever it holds, and nothing it asks for crashes the game. Ticks run a few frames
// at most per input so that one input stays quick; the scene lives on from input to input.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "HeadlessMainScene.h"

#include "app/Automation.h"
#include "app/UiAutomation.h"
#include "platform/json/JsonValue.h"

namespace {
constexpr int kFramesPerInput = 3;

struct Game : HeadlessMainScene {
    Game() : HeadlessMainScene("fuzz_automation_") {
        automation = std::make_unique<Automation>(*world);
        UiAutomation::Install(*automation, nullptr);
        automation->SetFrameRunner([this] {
            if (budget-- > 0) world->Tick(Automation::kFrameTime);
        });
    }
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
