#include "app/BridgeAutomation.h"

#include "app/Automation.h"
#include "app/UiAutomation.h"
#include "platform/bridge/AdStandInScreen.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/bridge/DesktopSdk.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/scene/GameObject.h"
#include "services/AdManager.h"
#include "services/OrvReceive.h"

namespace {
// Rewards paid to automation's own requests, and their no-reward answers, this process.
int rewards_paid = 0;
int rewards_missed = 0;

// A null screen and a screen showing neither kind both give an empty string, so callers need no
// check of their own.
const char* Showing(const AdStandInScreen* s) {
    if (!s) return "";
    switch (s->showing()) {
        case AdStandInScreen::Showing::Reward: return "reward";
        case AdStandInScreen::Showing::Interstitial: return "interstitial";
        default: return "";
    }
}
}  // namespace

void BridgeAutomation::Install(Automation& automation) {
    automation.AddCommand("advert", [](const JsonValue& c, JsonWriter& a) -> std::string {
        const std::string action = c.Get("action").AsString();
        AdManager* ads = AdManager::Instance();
        if (action == "close") {
            auto* sdk = dynamic_cast<DesktopSdk*>(&BridgeTransport::Current());
            AdStandInScreen* screen = sdk ? sdk->screen() : nullptr;
            GameObject* button = screen ? screen->closeButton() : nullptr;
            if (!button) return "no stand-in advert shows";
            return UiAutomation::Tap(button, std::string("AdStandIn/") + Showing(screen) + "/close_btn", a);
        }
        if (!ads) return "no AdManager";
        if (action == "reward") {
            // Tells an immediate refusal from a request under way: if the no-reward callback runs
            // inside ShowReward, the count goes from, say, 2 to 3 and asked is false. A callback
            // that comes later leaves asked true and shows only in the bridge query's counters.
            // The lambdas capture nothing, so they may run after this handler has returned.
            const int missed_before = rewards_missed;
            ads->ShowReward([] { ++rewards_paid; }, [] { ++rewards_missed; });
            a.Key("asked").Bool(rewards_missed == missed_before);
            return "";
        }
        if (action == "interstitial") {
            ads->ShowInsertVideo();
            return "";
        }
        if (action == "banner") {
            if (!c.Get("on").IsBool()) return "banner needs \"on\": true or false";
            if (c.Get("on").AsBool()) ads->ShowBanner();
            else ads->HideBanner();
            return "";
        }
        return "advert needs \"action\": reward, interstitial, banner or close";
    });

    automation.AddCommand("bridge", [](const JsonValue& c, JsonWriter&) -> std::string {
        if (!c.Get("message").IsString()) return "bridge needs \"message\": the text the Android side sends";
        // The limit is in bytes, not characters; a message of exactly kMaxMessage bytes passes.
        if (c.Get("message").AsStringView().size() > BridgeTransport::kMaxMessage)
            return "bridge: a message is at most " + std::to_string(BridgeTransport::kMaxMessage) + " bytes";
        BridgeTransport::Current().Post(c.Get("message").AsString());
        return "";
    });

    automation.AddQuery("bridge", [](const JsonValue&, JsonWriter& a) -> std::string {
        BridgeTransport& transport = BridgeTransport::Current();
        auto* sdk = dynamic_cast<DesktopSdk*>(&transport);
        a.Key("sent").StartArray();
        if (sdk)
            for (const DesktopSdk::Sent& s : sdk->sent())
                a.StartObject().Key("type").Int(s.type).Key("msg").String(s.msg).EndObject();
        a.EndArray();
        a.Key("sent_total").Int(sdk ? static_cast<int64_t>(sdk->sentTotal()) : 0);
        a.Key("video_ready").Bool(transport.GetVideoFlag());
        a.Key("interstitial_ready").Bool(transport.GetIntersFlag());
        a.Key("interstitial_loading").Double(sdk ? sdk->InterstitialLoadLeft() : 0);
        a.Key("big_native_ready").Bool(transport.GetBigNativeFlag());
        a.Key("sdk_exit").Bool(transport.IsSupportExit());
        a.Key("pushed_ads").Bool(sdk && sdk->pushedAds());
        const AdStandInScreen* screen = sdk ? sdk->screen() : nullptr;
        a.Key("showing").String(Showing(screen));
        a.Key("seconds_left").Double(screen ? screen->secondsLeft() : 0);
        a.Key("banner_shown").Bool(screen && screen->bannerShown());
        const AdManager* ads = AdManager::Instance();
        a.Key("begin_show_banner").Bool(ads && ads->begin_show_banner);
        a.Key("banner_loop_count").Double(ads ? ads->banner_loop_count : 0);
        const OrvReceive* bridge = OrvReceive::GetInstance();
        // Pending means that adResult still holds something; without an OrvReceive it reads false.
        a.Key("reward_pending").Bool(bridge && !bridge->adResult.empty());
        a.Key("rewards_paid").Int(rewards_paid);
        a.Key("rewards_missed").Int(rewards_missed);
        return "";
    });
}
