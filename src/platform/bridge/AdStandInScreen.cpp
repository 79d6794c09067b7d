/*
 * Runs at most one covering advert at a time as a small state machine over widgets found under its
 * own object. The Show methods set the state and the clock, and Update counts down. The timer, the
 * close buttons and the back key all end in Finish, which hides the panel and answers a video's
 * callback. The banner is switched separately and does not touch that state.
 */
#include "platform/bridge/AdStandInScreen.h"

#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Widget.h"

REGISTER_COMPONENT(AdStandInScreen)

void AdStandInScreen::Awake() {
    GameObject* self = gameObject();
    reward_ = self->Find("reward");
    interstitial_ = self->Find("interstitial");
    banner_ = self->Find("banner");
    reward_countdown_ = Widget<Text>(self, "reward/countdown");
    reward_progress_ = Widget<RectTransform>(self, "reward/progress/fill");
    reward_close_ = Widget<Button>(self, "reward/close_btn");
    interstitial_countdown_ = Widget<Text>(self, "interstitial/card/countdown");
    interstitial_close_ = Widget<Button>(self, "interstitial/card/close_btn");
    // The handler captures this, so its token is kept for OnDestroy to unsubscribe; otherwise a
    // button that outlived the screen could call into a destroyed object.
    if (Button* b = reward_close_.Get()) reward_token_ = b->onClick.Subscribe([this] { Close(); });
    if (Button* b = interstitial_close_.Get()) interstitial_token_ = b->onClick.Subscribe([this] { Close(); });
}

void AdStandInScreen::OnDestroy() {
    if (Button* b = reward_close_.Get()) b->onClick.Unsubscribe(reward_token_);
    if (Button* b = interstitial_close_.Get()) b->onClick.Unsubscribe(interstitial_token_);
}

void AdStandInScreen::ShowReward(double seconds, std::function<void(bool)> done) {
    // A video takes over from an interstitial, whose panel is hidden directly, as it has no
    // callback to answer.
    if (GameObject* g = interstitial_.Get()) g->SetActive(false);
    showing_ = Showing::Reward;
    seconds_total_ = seconds_left_ = seconds;
    done_ = std::move(done);
    if (GameObject* g = reward_.Get()) g->SetActive(true);
    ShowCountdown();
}

void AdStandInScreen::ShowInterstitial(double seconds) {
    // A playing video is not cut short by an interstitial.
    if (showing_ == Showing::Reward) return;
    showing_ = Showing::Interstitial;
    seconds_total_ = seconds_left_ = seconds;
    if (GameObject* g = interstitial_.Get()) g->SetActive(true);
    ShowCountdown();
}

void AdStandInScreen::ShowBanner() {
    if (GameObject* g = banner_.Get()) g->SetActive(true);
}

void AdStandInScreen::HideBanner() {
    if (GameObject* g = banner_.Get()) g->SetActive(false);
}

bool AdStandInScreen::bannerShown() const {
    const GameObject* g = banner_.Get();
    return g && g->activeSelf();
}

bool AdStandInScreen::CoversGame() const {
    // Closing clears showing_ at once, so the frame number is what tells code running later in the
    // same frame that the key press was already used.
    return showing_ != Showing::None || back_key_frame_ == Time::frameCount();
}

GameObject* AdStandInScreen::closeButton() const {
    if (showing_ == Showing::Reward) return reward_close_ ? reward_close_.Get()->gameObject() : nullptr;
    if (showing_ == Showing::Interstitial) return interstitial_close_ ? interstitial_close_.Get()->gameObject() : nullptr;
    return nullptr;
}

void AdStandInScreen::Close() { Finish(false); }

void AdStandInScreen::Finish(bool watched) {
    const Showing was = showing_;
    // Makes a second close harmless: the callback is not answered twice.
    if (was == Showing::None) return;
    showing_ = Showing::None;
    seconds_left_ = 0;
    if (GameObject* g = (was == Showing::Reward ? reward_ : interstitial_).Get()) g->SetActive(false);
    if (was == Showing::Reward) {
        // The callback is moved out, and the state reset, before it is called, because it may
        // start another video. Clearing done_ afterwards would wipe the new video's callback.
        std::function<void(bool)> done = std::move(done_);
        done_ = nullptr;
        if (done) done(watched);
    }
}

void AdStandInScreen::ShowCountdown() {
    // Rounds up, so 2.1 seconds show as 3 and the count reaches 1 in the last second. The tiny
    // subtraction keeps a rounding error just above 3 from showing as 4.
    const int whole = static_cast<int>(std::ceil(seconds_left_ - 1e-9));
    if (showing_ == Showing::Reward) {
        if (Text* t = reward_countdown_.Get()) t->SetText(std::to_string(whole) + " 秒后获得奖励");
        // The bar's fill grows from the left inside the track (4 units of track on each side).
        if (RectTransform* bar = reward_progress_.Get()) {
            // With 4 of 10 seconds left this is 0.6; a video of zero length shows a full bar.
            const float done = seconds_total_ > 0 ? static_cast<float>(1 - seconds_left_ / seconds_total_) : 1;
            bar->anchorMax.x = done;
            // The inset grows with the bar, from 0 at the start through -4.8 at 0.6 to the whole
            // -8 at the end.
            bar->sizeDelta.x = -8 * done;
        }
    } else if (showing_ == Showing::Interstitial) {
        if (Text* t = interstitial_countdown_.Get()) t->SetText(std::to_string(whole) + " 秒后自动关闭");
    }
}

void AdStandInScreen::Update() {
    if (showing_ == Showing::None) return;
    // The back key, or a pad's B or Back, as a phone's advert screen closes on the back key.
    if (Input::GetBackDown()) {
        // Noted before Close, because Close calls the video's callback straight away and
        // CoversGame must already answer true there.
        back_key_frame_ = Time::frameCount();
        Close();
        return;
    }
    seconds_left_ -= Time::unscaledDeltaTime();
    // Repeated subtraction can leave a tiny remainder, which would otherwise hold the advert for
    // one more frame.
    if (seconds_left_ <= 1e-6) {
        // The flag matters only for a video; an interstitial that runs out has nobody to tell.
        Finish(true);
        return;
    }
    ShowCountdown();
}
