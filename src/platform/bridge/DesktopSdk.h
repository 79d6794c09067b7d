#pragma once
// DesktopSdk stands in for the publisher's Android SDK on desktop and in tests: it answers the
// game's messages as the Android side would, a moment later (its answers wait in the inbox for the
// next frame):
//   0 start the SDK       → 0 (started)        1 log in → 2 (logged in, account "desktop")
//   5 rewarded video      → the stand-in video (AdStandInScreen); then 7 with "1" when it ran to
//                           its end, "0" when it was closed early
//   3 interstitial        → the stand-in card      4 banner → the stand-in strip, until 14 hides it
// Interstitials and banners are adverts the player did not ask for: on the desktop they cover the
// level-up choice and the joystick for nothing, so by default the stand-in declines them (the game
// asks exactly as on a phone, the messages are recorded, nothing is shown); --ads shows them, to
// demonstrate how a phone build looks. Rewarded videos are the player's own choice and always shown.
// Everything else it only records. Its questions: a rewarded video is ready (unless --no-ads); an
// interstitial is ready unless one was shown within its load time, in real time (45 s by
// default, --interstitial-load): as a phone's SDK does, it loads the next one only after showing
// one, so the game's asks at every level-up offer and result screen show one now and then rather
// than covering every choice. There is no big native advert and no exit dialog of its own (the back
// key quits the game). With --no-ads it has no advert to show: both readiness questions answer no,
// and a video or interstitial asked for anyway is not shown (a video answers "0"); an interstitial
// asked for while the next one loads is not shown either. Automation reads what was sent and what
// the stand-in shows.

#include <cstddef>
#include <deque>
#include <string>

#include "platform/bridge/BridgeTransport.h"
#include "platform/scene/Ref.h"

class AdStandInScreen;

class DesktopSdk : public BridgeTransport {
public:
    struct Sent {
        int type = 0;
        std::string msg;
    };
    // Seconds of the stand-in rewarded video and of the interstitial card, in real time.
    static constexpr double kRewardSeconds = 5;
    static constexpr double kInterstitialSeconds = 3;
    // Real seconds, from showing an interstitial, until the next one is ready.
    static constexpr double kInterstitialLoadSeconds = 45;
    // The last messages kept for automation (the banner alone asks every 8 seconds of play).
    static constexpr size_t kSentKept = 200;

    // A load time of 0 makes every interstitial ready at once (tests that count the game's asks).
    // `pushed_ads`: interstitials and banners are shown (--ads) instead of declined.
    explicit DesktopSdk(bool no_ads = false, double interstitial_load_seconds = kInterstitialLoadSeconds,
                        bool pushed_ads = false)
        : no_ads_(no_ads), pushed_ads_(pushed_ads), interstitial_load_seconds_(interstitial_load_seconds) {}

    void Send(int type, const std::string& msg) override;
    bool GetVideoFlag() override { return !no_ads_; }
    bool GetIntersFlag() override { return !no_ads_ && InterstitialLoadLeft() <= 0; }
    bool GetBigNativeFlag() override { return false; }
    bool IsSupportExit() override { return false; }
    bool CoversGame() const override;

    bool noAds() const { return no_ads_; }
    bool pushedAds() const { return pushed_ads_; }
    // Real seconds until the next interstitial is ready; 0 when it is.
    double InterstitialLoadLeft() const;
    const std::deque<Sent>& sent() const { return sent_; }
    size_t sentTotal() const { return sent_total_; }
    // The stand-in screens of the current World, once an advert has been shown there; else null.
    AdStandInScreen* screen() const { return screen_.Get(); }

private:
    AdStandInScreen* Screen();

    bool no_ads_;
    bool pushed_ads_;
    double interstitial_load_seconds_;
    // When the last interstitial showed, in the real time of the stand-in screen's World; none yet
    // while negative. A new World (a new game in tests) finds the next one loaded.
    double interstitial_shown_at_ = -1;
    std::deque<Sent> sent_;
    size_t sent_total_ = 0;
    Ref<AdStandInScreen> screen_;
};
