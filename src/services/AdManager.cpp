/*
 * Runs the adverts and the back key from one scene behaviour on top of the OrvReceive bridge.
 * Start publishes the instance, installs the video listener and starts the SDK; Update then polls
 * the back key and counts scaled time toward the next banner request. A rewarded video leaves its
 * callbacks in the bridge's pending lists, where the listener's later answer runs them.
 */
#include "services/AdManager.h"

#include <memory>

#include "data/GlobalAction.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/widgets/FocusNavigator.h"
#include "services/MyADListener.h"
#include "services/OrvReceive.h"

REGISTER_COMPONENT(AdManager)

AdManager* AdManager::Instance() {
    if (AdManager* live = instance.Get()) return live;
    World* world = World::Current();
    GameObject* g = world ? world->Find("AdManager") : nullptr;
    return g ? g->GetComponent<AdManager>() : nullptr;
}

void AdManager::Start() {
    instance = this;
    OrvReceive::initADListener(std::make_shared<MyADListener>());
    OrvReceive::InitSDK();
}

void AdManager::OnDestroy() {
    // A newer front that took over in Start keeps its place when an older one is destroyed.
    if (instance.Get() == this) instance.Reset();
}

bool AdManager::BackKeyIsOurs() {
    if (BridgeTransport::Current().CoversGame()) return false;
    bool taken = false;
    // A handler that wants the key sets `taken`; if none does, it stays false and the key is the
    // front's.
    GlobalAction::BackKeyTakenAction.Raise(taken);
    return !taken;
}

void AdManager::Update() {
    if (Input::GetBackDown() && BackKeyIsOurs()) {
        FocusNavigator* focus = FocusNavigator::Current();
        if (!focus || !focus->PressCancel()) Exit();
    }
    if (begin_show_banner) {
        banner_loop_count += Time::deltaTime();
        // A float summed frame by frame falls a hair short of a whole number of seconds.
        if (banner_loop_count >= kBannerSeconds - 1e-4f) {
            banner_loop_count = 0;
            OrvReceive::ShowBanner("0");
        }
    }
}

// Sets the flag and sends nothing yet: from a count of 0, at 0.5 s a frame, the first request goes
// out in the 16th Update. Calling it again does not restart the count.
void AdManager::ShowBanner() { begin_show_banner = true; }

void AdManager::HideBanner() {
    begin_show_banner = false;
    banner_loop_count = 0;
    OrvReceive::HideBanner();
}

bool AdManager::RewardReady() const { return OrvReceive::getVideoFlag(); }

void AdManager::ShowReward(std::function<void()> on_reward, std::function<void()> on_no_reward) {
    if (!OrvReceive::getVideoFlag()) {
        Log::Debug("获取激励失败");
        if (on_no_reward) on_no_reward();
        return;
    }
    // The bridge empties both pending lists inside this call, so the no-reward action has to be
    // added afterwards; added before, it would be wiped.
    const bool asked = OrvReceive::ShowReward([on_reward = std::move(on_reward)] {
        if (on_reward) on_reward();
    });
    if (!asked) {
        if (on_no_reward) on_no_reward();
        return;
    }
    // Set after the request went out, for the SDK answers later (next frame at the soonest).
    if (on_no_reward)
        if (OrvReceive* bridge = OrvReceive::GetInstance()) bridge->adNoResult.push_back(std::move(on_no_reward));
}

void AdManager::ShowInsertVideo() { OrvReceive::ShowInters(); }
void AdManager::ShowBigNative() { OrvReceive::showBigNative(); }
void AdManager::HideBigNative() { OrvReceive::hideBigNative(); }

void AdManager::Exit() {
    if (OrvReceive::isSupportExit()) {
        OrvReceive::Exit();
        return;
    }
    bool asked = false;
    GlobalAction::QuitAskAction.Raise(asked);
    if (asked) return;
    Log::Debug("back key: the game quits");
    if (World* world = World::Current()) world->Quit(0);
}
