#pragma once
// The publisher SDK's side of the bridge as a screen test plays it: whether a video is ready and
// what the game asked for; the test posts the SDK's answers itself. FakeSdkInstalled puts it in
// place with a delivery of its answers on the test's world, and takes both away at the end.

#include <memory>
#include <string>
#include <vector>

#include "platform/bridge/BridgeDelivery.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/scene/World.h"

struct FakeSdk : BridgeTransport {
    static constexpr int kShowRewardedVideo = 5;
    // The SDK's answers to a rewarded video: watched to its reward, or closed early.
    static constexpr const char* kWatched = R"({"type":7,"msg":"1"})";
    static constexpr const char* kClosedEarly = R"({"type":7,"msg":"0"})";

    bool video = true;
    std::vector<int> sent;
    void Send(int type, const std::string&) override { sent.push_back(type); }
    bool GetVideoFlag() override { return video; }
    bool GetIntersFlag() override { return false; }
    bool GetBigNativeFlag() override { return false; }
    bool IsSupportExit() override { return false; }
    int Asked(int type) const {
        int n = 0;
        for (int t : sent) n += t == type;
        return n;
    }
};

class FakeSdkInstalled {
public:
    explicit FakeSdkInstalled(World& world) {
        auto owned = std::make_unique<FakeSdk>();
        sdk = owned.get();
        BridgeTransport::Install(std::move(owned));
        delivery_ = std::make_unique<BridgeDelivery>(world);
    }
    ~FakeSdkInstalled() {
        delivery_.reset();
        BridgeTransport::Install(nullptr);
    }
    FakeSdkInstalled(const FakeSdkInstalled&) = delete;
    FakeSdkInstalled& operator=(const FakeSdkInstalled&) = delete;

    FakeSdk* sdk = nullptr;

private:
    std::unique_ptr<BridgeDelivery> delivery_;
};
