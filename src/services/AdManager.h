#pragma once
// AdManager is the adverts front the game's features use: rewarded videos that pay for a feature,
// interstitials, the banner kept alive during runs, the big native advert, and the exit on the back
// key. One live instance on the scene object "AdManager" of the main scene; it talks to the SDK
// through OrvReceive. At its start it installs the rewarded-video listener and starts the SDK
// (message 0; the SDK's answers then log in and show the big native advert, nothing waits on them).
//
// For the features (result screen, in-run display, shop, level-up choice, hero's death):
//
//   AdManager::Instance()->ShowReward([this] { Revive(); });
//       Asks for a rewarded video. `on_reward` runs once the SDK reports the video watched to its
//       reward: later, on the game thread, between frames, never inside ShowReward. A newer
//       ShowReward replaces an unanswered request (only the latest one can pay). When no video is
//       ready nothing is shown, "获取激励失败" is logged and `on_reward` never runs. Adverts can take
//       a while: pause the run (time scale 0) before asking, as the screens do.
//   AdManager::Instance()->ShowReward(on_reward, on_no_reward);
//       The same, and `on_no_reward` runs instead when there is no reward: at once (inside the call)
//       when no video is ready, or later when the video was closed early or failed. Use it to keep
//       the player on a screen with a notice. A request replaced by a newer one gets neither call.
//   AdManager::Instance()->RewardReady();   whether a rewarded video can be shown now.
//   AdManager::Instance()->ShowInsertVideo();   an interstitial, when one is ready; no answer.
//   AdManager::Instance()->ShowBanner() / HideBanner();   at run begin / game over: while wanted,
//       the banner is asked for every 8 seconds of scaled play (none while paused); hiding resets
//       the count.
//
// The back key (Escape on desktop, a pad's B or Back) on the hub and the login screen first closes
// the topmost dialog that can close (the settings, a detail, the age notice: its "cancel" button);
// with nothing to close it leaves the game: through the SDK's exit dialog when it has one, else by
// asking "确定退出游戏？" (QuitPanel), or at once where no such question is laid out. During a run
// (the run screen open) the key is the run screens' (they pause), and while an advert covers the
// game it is the advert's. The interface answers through the event hub whether a screen takes the
// key (BackKeyTakenAction) and asks the quit question (QuitAskAction).

#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class AdManager : public Behaviour {
public:
    // The live front; when unset, the behaviour on the scene object named "AdManager".
    static AdManager* Instance();

    void ShowBanner();
    void HideBanner();
    void ShowReward(std::function<void()> on_reward, std::function<void()> on_no_reward = {});
    bool RewardReady() const;
    void ShowInsertVideo();
    void ShowBigNative();
    void HideBigNative();
    // Leaving the game: the SDK's exit dialog when it has one, else the quit question, else the game
    // quits (exit code 0).
    void Exit();

    // Seconds of scaled play since the last banner request, and whether a run wants the banner.
    float banner_loop_count = 0;
    bool begin_show_banner = false;
    static constexpr float kBannerSeconds = 8;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Whether the back key is the front's this frame: not during a run, not under an advert.
    static bool BackKeyIsOurs();
    static inline Ref<AdManager> instance;
};
