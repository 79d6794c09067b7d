#include "platform/bridge/BridgeDelivery.h"

#include <algorithm>

#include "platform/bridge/BridgeReceiver.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/input/InputTape.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

BridgeDelivery::BridgeDelivery(World& world) : world_(world) { world_.AddSystem(this); }

BridgeDelivery::~BridgeDelivery() { world_.RemoveSystem(this); }

void BridgeDelivery::BeginFrame(float) { DeliverWaiting(); }

void BridgeDelivery::DeliverWaiting() {
    BridgeTransport& transport = BridgeTransport::Current();
    if (InputTape::Source* tape = InputTape::source()) {
        // A replay's messages stand for the SDK's: what the SDK answers now is not heard.
        std::string dropped;
        while (transport.Take(dropped)) {
        }
        std::string text;
        while (tape->NextMessage(text)) Deliver(text);
        return;
    }
    // Only what waits now: a handler that makes the SDK answer at once is heard next frame.
    for (size_t n = std::min(transport.waiting(), kMaxPerFrame); n > 0; --n) {
        std::string text;
        if (!transport.Take(text)) break;
        Deliver(text);
    }
}

void BridgeDelivery::Deliver(const std::string& text) {
    BridgeReceiver* receiver = nullptr;
    if (GameObject* target = world_.Find("OrvReceive"))
        for (const auto& c : target->components())
            if ((receiver = dynamic_cast<BridgeReceiver*>(c.get()))) break;
    if (!receiver) {
        Log::Warning("bridge: no OrvReceive object, a message from the SDK is dropped");
        return;
    }
    if (InputTape::Listener* tape = InputTape::listener()) tape->Message(text);
    receiver->recieveMessageFromAndroid(text);
}
