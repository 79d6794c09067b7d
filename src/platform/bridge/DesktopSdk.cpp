#include "platform/bridge/DesktopSdk.h"

#include "platform/bridge/AdStandInScreen.h"
#include "platform/log/Log.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {
// Codes as the Android side numbers them (OrvReceive holds the game's names for them).
constexpr int kInitSdk = 0, kLogin = 1, kShowInterVideo = 3, kBannerAd = 4, kShowRewardedVideo = 5, kHideBanner = 14;
constexpr int kInitSdkSuccessful = 0, kLoginSuccess = 2, kOnResult = 7;

// The msg is pasted in unescaped, so it must hold no quotes or backslashes.
std::string Answer(int type, const char* msg) {
    return "{\"type\":" + std::to_string(type) + ",\"msg\":\"" + msg + "\"}";
}
}  // namespace

// Reuses the remembered screen only while it belongs to the current World, otherwise builds one
// from the layout. Null without a World or a usable layout, so callers check.
AdStandInScreen* DesktopSdk::Screen() {
    if (AdStandInScreen* s = screen_.Get(); s && s->gameObject()->world() == World::Current()) return s;
    screen_ = nullptr;
    if (!World::Current()) return nullptr;
    GameObject* root = Templates::Instantiate("UI/AdStandIn");
    AdStandInScreen* s = root ? root->GetComponent<AdStandInScreen>() : nullptr;
    if (!s) {
        Log::Warning("desktop advert stand-in: no layout UI/AdStandIn, adverts are not shown");
        return nullptr;
    }
    root->SetName("AdStandIn");
    screen_ = s;
    return s;
}

bool DesktopSdk::CoversGame() const {
    const AdStandInScreen* s = screen_.Get();
    return s && s->CoversGame();
}

// The showing time is on the clock of the screen's World, so without that World it means nothing
// and the answer is 0. Shown at 100 s with a 45 s load, at 130 s it gives 100 + 45 - 130 = 15.
double DesktopSdk::InterstitialLoadLeft() const {
    if (interstitial_shown_at_ < 0) return 0;
    const AdStandInScreen* s = screen_.Get();
    World* world = World::Current();
    if (!s || !world || s->gameObject()->world() != world) return 0;
    const double left = interstitial_shown_at_ + interstitial_load_seconds_ - world->realtimeSinceStartup();
    return left > 0 ? left : 0;
}

void DesktopSdk::Send(int type, const std::string& msg) {
    sent_.push_back({type, msg});
    ++sent_total_;
    if (sent_.size() > kSentKept) sent_.pop_front();
    switch (type) {
        case kInitSdk:
            Post(Answer(kInitSdkSuccessful, ""));
            break;
        case kLogin:
            Post(Answer(kLoginSuccess, "desktop"));
            break;
        case kShowRewardedVideo: {
            AdStandInScreen* s = no_ads_ ? nullptr : Screen();
            if (!s) {
                // The game still gets a result when nothing can be shown.
                Post(Answer(kOnResult, "0"));
                break;
            }
            // Answered through whatever transport is installed by then, never a stale one.
            s->ShowReward(kRewardSeconds, [](bool watched) {
                BridgeTransport::Current().Post(Answer(kOnResult, watched ? "1" : "0"));
            });
            break;
        }
        case kShowInterVideo:
            // Asked past the question while the next one loads: there is none to show yet.
            if (no_ads_ || !pushed_ads_ || InterstitialLoadLeft() > 0) break;
            if (AdStandInScreen* s = Screen()) {
                s->ShowInterstitial(kInterstitialSeconds);
                // Set only when a card was really shown, so a declined ask does not restart the
                // load time.
                interstitial_shown_at_ = World::Current()->realtimeSinceStartup();
            }
            break;
        case kBannerAd:
            if (AdStandInScreen* s = no_ads_ || !pushed_ads_ ? nullptr : Screen()) s->ShowBanner();
            break;
        case kHideBanner:
            // Uses screen_ rather than Screen(), so that hiding never builds a screen.
            if (AdStandInScreen* s = screen_.Get()) s->HideBanner();
            break;
        default:
            break;
    }
}
