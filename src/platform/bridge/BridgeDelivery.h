#pragma once
// BridgeDelivery is the engine's delivery of the SDK's messages: at the start of every frame it
// hands each text waiting in the transport's inbox, in arrival order, to the BridgeReceiver on the
// active scene object named "OrvReceive" (as the Android side addresses it). With no such object the
// message is dropped with a log line. A recording hears each message handed over; while a replay
// plays, its messages are delivered instead of the SDK's (see InputTape). GameApp makes one per
// World; tests make their own.

#include <string>

#include "platform/scene/WorldSystem.h"

class World;

class BridgeDelivery : public WorldSystem {
public:
    explicit BridgeDelivery(World& world);
    ~BridgeDelivery() override;
    BridgeDelivery(const BridgeDelivery&) = delete;
    BridgeDelivery& operator=(const BridgeDelivery&) = delete;

    // At most this many messages are handed over in one frame; the rest wait for the next (a
    // recording keeps a frame's deliveries in one bounded list).
    static constexpr size_t kMaxPerFrame = 1000;

    void BeginFrame(float unscaled_dt) override;
    // Delivers what waits now, up to kMaxPerFrame (BeginFrame does this).
    void DeliverWaiting();

private:
    void Deliver(const std::string& text);

    World& world_;
};
