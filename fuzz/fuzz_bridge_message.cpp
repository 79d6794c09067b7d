// Fuzzes one incoming message of the publisher's SDK against the real main scene, headless: the
// Android side may send any text, and whatever it holds the bridge reads it or drops it with a log
// line, and a well-formed rewarded-video answer after it still pays. The scene lives on from input to
// input, as the game does while messages keep coming.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "HeadlessMainScene.h"

#include "services/MyADListener.h"
#include "services/OrvReceive.h"

namespace {
constexpr double kFrameTime = 1.0 / 60.0;

struct Game : HeadlessMainScene {
    Game() : HeadlessMainScene("fuzz_bridge_") {
        for (int i = 0; i < 60; ++i) world->Tick(kFrameTime);  // past start-up, as when the SDK answers
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: the engine's own statics may go first at exit. Still reachable, so no leak.
    static Game& game = *new Game;
    OrvReceive* bridge = OrvReceive::GetInstance();
    if (!bridge) __builtin_trap();
    bridge->recieveMessageFromAndroid(std::string(reinterpret_cast<const char*>(data), size));
    game.world->Tick(kFrameTime);

    // Whatever came before, the next good answer to a rewarded video pays its action once.
    int paid = 0;
    bridge = OrvReceive::GetInstance();
    OrvReceive::initADListener(MyADListener::Instance());
    bridge->adResult = {[&paid] { ++paid; }};
    bridge->recieveMessageFromAndroid(R"({"type":7,"msg":"1"})");
    if (paid != 1) __builtin_trap();
    bridge->adResult.clear();
    bridge->adNoResult.clear();

    if (Log::Capturing()) {
        Log::EndCapture();
        Log::BeginCapture();
    }
    return 0;
}
