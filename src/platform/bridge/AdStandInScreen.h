#pragma once
// AdStandInScreen is what the desktop stand-in SDK shows where the phone would play a publisher's
// advert, drawn with the interface toolkit in the login screen's style on a canvas of its own above
// the game's: a rewarded video (a few seconds with a countdown, a progress bar and a close button;
// running out counts as watched, closing early does not), an interstitial (a small card that closes
// itself after a moment or on its close button) and a banner (a strip along the bottom that takes no
// taps). Countdowns run in real time, so a paused game does not hold them. While an advert covers
// the game the back key (Escape, a pad's B or Back) closes it, as it would the SDK's screen.
// DesktopSdk builds it from the layout "UI/AdStandIn" on first use and drives it; automation taps
// its close buttons.

#include <cstdint>
#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class Text;
class RectTransform;

class AdStandInScreen : public Behaviour {
public:
    enum class Showing { None, Reward, Interstitial };

    // `done(true)` when the video ran to its end, `done(false)` when it was closed early. A new video
    // while one plays starts over, and only the new one is answered.
    void ShowReward(double seconds, std::function<void(bool watched)> done);
    void ShowInterstitial(double seconds);
    void ShowBanner();
    void HideBanner();
    // The close button of what shows (also the back key): a video closed early is not watched.
    void Close();

    Showing showing() const { return showing_; }
    double secondsLeft() const { return seconds_left_; }
    bool bannerShown() const;
    // Whether an advert covers the game, or the back key closed one during this frame.
    bool CoversGame() const;
    // The close button that shows now, or null.
    GameObject* closeButton() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool watched);
    void ShowCountdown();

    Showing showing_ = Showing::None;
    double seconds_total_ = 0;
    double seconds_left_ = 0;
    std::function<void(bool)> done_;
    long back_key_frame_ = -1;
    Ref<GameObject> reward_, interstitial_, banner_;
    Ref<Text> reward_countdown_, interstitial_countdown_;
    Ref<RectTransform> reward_progress_;
    Ref<Button> reward_close_, interstitial_close_;
    uint64_t reward_token_ = 0, interstitial_token_ = 0;
};
