#pragma once
// The headless game with the bridge's delivery, the bridge object "OrvReceive" and the adverts front
// "AdManager" as the main scene has them, over a recording transport that answers the four
// questions as a test sets them; the log is captured. Receive() hands a text over as the Android
// side would and runs the frame that delivers it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/bridge/BridgeDelivery.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "services/AdManager.h"
#include "services/OrvReceive.h"
#include "support/GameFixture.h"

struct RecordingTransport : BridgeTransport {
    struct Sent {
        int type;
        std::string msg;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> sent;
    bool video = true, inters = true, big_native = false, sdk_exit = false, covers = false;

    void Send(int type, const std::string& msg) override { sent.push_back({type, msg}); }
    bool GetVideoFlag() override { return video; }
    bool GetIntersFlag() override { return inters; }
    bool GetBigNativeFlag() override { return big_native; }
    bool IsSupportExit() override { return sdk_exit; }
    bool CoversGame() const override { return covers; }
    std::vector<int> Codes() const {
        std::vector<int> out;
        for (const Sent& s : sent) out.push_back(s.type);
        return out;
    }
};

class BridgeFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto transport = std::make_unique<RecordingTransport>();
        transport_ = transport.get();
        BridgeTransport::Install(std::move(transport));
        delivery_ = std::make_unique<BridgeDelivery>(*world_);
        bridge_ = world_->CreateGameObject("OrvReceive")->AddComponent<OrvReceive>();
        ads_ = world_->CreateGameObject("AdManager")->AddComponent<AdManager>();
        Tick();  // the front starts: listener installed, the SDK asked to start
        transport_->sent.clear();
    }
    void DropWorld() override {
        delivery_.reset();
        GameFixture::DropWorld();
    }
    // A frame as the game runs it: the devices' input begins it.
    void Tick(int frames = 1) override {
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            world_->Tick(kFrame);
        }
    }
    void Receive(const std::string& text) {
        transport_->Post(text);
        Tick();
    }
    bool Logged(const std::string& needle) const {
        for (const auto& l : Log::Captured())
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    size_t LogSize() const { return Log::Captured().size(); }
    std::vector<std::string> LinesSince(size_t from) const {
        const auto& all = Log::Captured();
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }

    RecordingTransport* transport_ = nullptr;
    std::unique_ptr<BridgeDelivery> delivery_;
    OrvReceive* bridge_ = nullptr;
    AdManager* ads_ = nullptr;
};
