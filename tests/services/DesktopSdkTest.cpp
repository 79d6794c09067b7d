// The desktop stand-in SDK answers as the Android side would: the start-up and login sequence, a
// stand-in video that pays when it runs out (in real time) and not when closed early, an
// interstitial that closes itself and the next one ready only once loaded, the banner strip, and no
// adverts at all with --no-ads.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "input/InputEvents.h"
#include "platform/bridge/AdStandInScreen.h"
#include "platform/bridge/BridgeDelivery.h"
#include "platform/bridge/DesktopSdk.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/res/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiSystem.h"
#include "services/AdManager.h"
#include "services/OrvReceive.h"

class DesktopSdkTest : public ::testing::Test {
protected:
    // `pushed_ads`: as with --ads (the tests of the stand-in's cards); false is the desktop's default.
    void Start(bool no_ads, double interstitial_load = DesktopSdk::kInterstitialLoadSeconds, bool pushed_ads = true) {
        Log::BeginCapture();
        Screen::SetSize(540, 960);
        Input::Reset();
        Input::SetScreenSize(540, 960);
        const auto generated = std::filesystem::path(GAME_BINARY).parent_path() / "res_gen";
        Resources::SetRoots({GAME_SOURCE_RES, generated.string()});
        auto sdk = std::make_unique<DesktopSdk>(no_ads, interstitial_load, pushed_ads);
        sdk_ = sdk.get();
        BridgeTransport::Install(std::move(sdk));
        world_ = std::make_unique<World>();
        ui_ = std::make_unique<UiSystem>(*world_);
        events_ = std::make_unique<EventSystem>(*world_, *ui_);
        delivery_ = std::make_unique<BridgeDelivery>(*world_);
        world_->CreateGameObject("OrvReceive")->AddComponent<OrvReceive>();
        ads_ = world_->CreateGameObject("AdManager")->AddComponent<AdManager>();
    }
    void TearDown() override {
        delivery_.reset();
        events_.reset();
        ui_.reset();
        world_.reset();
        BridgeTransport::Install(nullptr);
        Log::EndCapture();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Frame(*world_);
    }
    std::vector<int> Codes() const {
        std::vector<int> out;
        for (const auto& s : sdk_->sent()) out.push_back(s.type);
        return out;
    }
    bool Shows(const char* part) const {
        AdStandInScreen* s = sdk_->screen();
        GameObject* g = s ? s->gameObject()->Find(part) : nullptr;
        ui_->UpdateLayout();
        return g && ui_->IsShown(g);
    }
    std::string Countdown(const char* path) const {
        GameObject* g = sdk_->screen()->gameObject()->Find(path);
        return g ? g->GetComponent<Text>()->text() : "";
    }
    // A finger's tap at the centre of the close button that shows.
    void TapClose() {
        GameObject* button = sdk_->screen()->closeButton();
        ASSERT_NE(button, nullptr);
        ui_->UpdateLayout();
        Vector2 c;
        ASSERT_TRUE(UiSystem::CenterInPixels(button, c));
        ASSERT_EQ(events_->PressTargetAt(c)->gameObject(), button) << "something covers the close button";
        events_->Press(1, c);
        events_->Release(1, c);
    }

    DesktopSdk* sdk_ = nullptr;
    std::unique_ptr<World> world_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<BridgeDelivery> delivery_;
    AdManager* ads_ = nullptr;
};

TEST_F(DesktopSdkTest, StartingUpLogsInAndAsksForTheBigNativeAdvert) {
    Start(false);
    Tick();
    EXPECT_EQ(Codes(), (std::vector<int>{0}));
    Tick();  // started → log in
    EXPECT_EQ(Codes(), (std::vector<int>{0, 1}));
    Tick();  // logged in → big native advert (the stand-in has none to show)
    EXPECT_EQ(Codes(), (std::vector<int>{0, 1, 19}));
    Tick(10);
    EXPECT_EQ(Codes().size(), 3u);
    EXPECT_EQ(sdk_->screen(), nullptr);  // nothing was shown
}

TEST_F(DesktopSdkTest, TheStandInVideoPaysWhenItRunsOutEvenWhileTheGameIsPaused) {
    Start(false);
    Tick(3);
    int paid = 0, missed = 0;
    world_->SetTimeScale(0);  // the screens pause before they ask
    ads_->ShowReward([&] { ++paid; }, [&] { ++missed; });
    Tick();
    ASSERT_NE(sdk_->screen(), nullptr);
    EXPECT_TRUE(Shows("reward"));
    EXPECT_TRUE(Shows("reward/close_btn"));
    EXPECT_EQ(Countdown("reward/countdown"), "5 秒后获得奖励");
    EXPECT_TRUE(sdk_->CoversGame());
    Tick(60 * 5 - 3);
    EXPECT_EQ(Countdown("reward/countdown"), "1 秒后获得奖励");
    EXPECT_EQ(paid, 0);
    // It runs out; the SDK's answer arrives at the start of the next frame.
    for (int i = 0; i < 5 && Shows("reward"); ++i) Tick();
    EXPECT_FALSE(Shows("reward"));
    EXPECT_EQ(paid + missed, 0);
    Tick();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(missed, 0);
    EXPECT_FALSE(sdk_->CoversGame());
}

TEST_F(DesktopSdkTest, ClosingTheVideoEarlyOrTheBackKeyPaysNothingAndKeepsTheGame) {
    Start(false);
    Tick(3);
    int paid = 0, missed = 0;
    ads_->ShowReward([&] { ++paid; }, [&] { ++missed; });
    Tick(60);
    TapClose();
    Tick(2);
    EXPECT_FALSE(Shows("reward"));
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(missed, 1);
    EXPECT_TRUE(Log::Captured().end() != std::find(Log::Captured().begin(), Log::Captured().end(), "激励视频播放失败"));

    // The back key closes the advert, not the game.
    ads_->ShowReward([&] { ++paid; }, [&] { ++missed; });
    Tick(30);
    Frame(*world_, {ev::Key(SDL_SCANCODE_ESCAPE, true)});
    Frame(*world_, {ev::Key(SDL_SCANCODE_ESCAPE, false)});
    EXPECT_FALSE(world_->quitRequested());
    EXPECT_FALSE(Shows("reward"));
    Tick();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(missed, 2);
    // A pad's B closes it the same way.
    ads_->ShowReward([&] { ++paid; }, [&] { ++missed; });
    Tick(30);
    ASSERT_TRUE(Shows("reward"));
    Frame(*world_, {ev::PadButton(1, SDL_CONTROLLER_BUTTON_B, true)});
    Frame(*world_, {ev::PadButton(1, SDL_CONTROLLER_BUTTON_B, false)});
    EXPECT_FALSE(world_->quitRequested());
    EXPECT_FALSE(Shows("reward"));
    Tick();
    EXPECT_EQ(missed, 3);
    // With nothing covering the hub, the key leaves the game.
    Frame(*world_, {ev::Key(SDL_SCANCODE_ESCAPE, true)});
    EXPECT_TRUE(world_->quitRequested());
}

TEST_F(DesktopSdkTest, TheInterstitialClosesItselfAndTheBannerStaysUntilHidden) {
    Start(false, 0);  // two cards in a row: the next one loaded at once
    Tick(3);
    ads_->ShowInsertVideo();
    Tick();
    EXPECT_TRUE(Shows("interstitial/card/close_btn"));
    EXPECT_EQ(Countdown("interstitial/card/countdown"), "3 秒后自动关闭");
    Tick(60 * 3 + 1);
    EXPECT_FALSE(Shows("interstitial"));
    // Closed by its button too.
    ads_->ShowInsertVideo();
    Tick(10);
    TapClose();
    EXPECT_FALSE(Shows("interstitial"));

    ads_->ShowBanner();
    Tick(60 * 8 + 1);
    EXPECT_TRUE(Shows("banner"));
    EXPECT_FALSE(sdk_->CoversGame());  // a banner takes no taps and leaves the back key alone
    ads_->HideBanner();
    EXPECT_FALSE(Shows("banner"));
}

TEST_F(DesktopSdkTest, AfterAnInterstitialTheNextIsReadyOnlyOnceLoadedInRealTime) {
    Start(false);
    Tick(3);
    auto interstitials = [&] {
        const std::vector<int> codes = Codes();
        return std::count(codes.begin(), codes.end(), 3);
    };
    EXPECT_TRUE(BridgeTransport::Current().GetIntersFlag());
    ads_->ShowInsertVideo();
    Tick();
    ASSERT_TRUE(Shows("interstitial"));
    EXPECT_FALSE(BridgeTransport::Current().GetIntersFlag());
    TapClose();
    EXPECT_NEAR(sdk_->InterstitialLoadLeft(), DesktopSdk::kInterstitialLoadSeconds - 1.0 / 60, 1e-3);

    // Asked for while it loads: nothing goes out, and one asked for past the question shows nothing.
    ads_->ShowInsertVideo();
    EXPECT_EQ(interstitials(), 1);
    OrvReceive::SendMessageToAndroid(OrvReceive::SendAndroid::ShowInterVideo, "");
    Tick();
    EXPECT_FALSE(Shows("interstitial"));
    EXPECT_TRUE(BridgeTransport::Current().GetVideoFlag()) << "rewarded videos are not held back";

    // A paused game does not hold the loading: it runs in real time.
    world_->SetTimeScale(0);
    Tick(60 * 44);
    EXPECT_FALSE(BridgeTransport::Current().GetIntersFlag());
    Tick(60);
    EXPECT_TRUE(BridgeTransport::Current().GetIntersFlag());
    EXPECT_EQ(sdk_->InterstitialLoadLeft(), 0);
    ads_->ShowInsertVideo();
    Tick();
    EXPECT_TRUE(Shows("interstitial"));
    EXPECT_FALSE(BridgeTransport::Current().GetIntersFlag());

    // A new game (a new World) finds the next one loaded.
    delivery_.reset();
    events_.reset();
    ui_.reset();
    world_.reset();
    world_ = std::make_unique<World>();
    EXPECT_TRUE(BridgeTransport::Current().GetIntersFlag());
}

TEST_F(DesktopSdkTest, WithNoAdsNothingIsAvailableOrShown) {
    Start(true);
    Tick(3);
    int paid = 0, missed = 0;
    EXPECT_FALSE(ads_->RewardReady());
    ads_->ShowReward([&] { ++paid; }, [&] { ++missed; });
    EXPECT_EQ(missed, 1);
    ads_->ShowInsertVideo();
    ads_->ShowBanner();
    Tick(60 * 9);
    EXPECT_EQ(Codes(), (std::vector<int>{0, 1, 19, 4}));  // the banner is still asked for
    EXPECT_EQ(sdk_->screen(), nullptr);
    // Even a video asked for past the question is answered as not watched.
    OrvReceive::SendMessageToAndroid(OrvReceive::SendAndroid::ShowRewardedVideo, "");
    Tick();
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(Log::Captured().end() != std::find(Log::Captured().begin(), Log::Captured().end(), "激励视频播放失败"));
}

TEST_F(DesktopSdkTest, ByDefaultInterstitialsAndBannersAreAskedForButDeclinedWhileVideosPlay) {
    Start(false, 0, /*pushed_ads=*/false);
    Tick(3);
    ads_->ShowInsertVideo();
    ads_->ShowBanner();
    Tick(60 * 9);
    // The game asks exactly as on a phone: the interstitial and the banner go out.
    EXPECT_EQ(Codes(), (std::vector<int>{0, 1, 19, 3, 4}));
    EXPECT_FALSE(sdk_->CoversGame());
    EXPECT_EQ(sdk_->screen(), nullptr) << "nothing was shown";
    // A rewarded video, which the player asks for, still plays and pays.
    int paid = 0;
    ads_->ShowReward([&] { ++paid; });
    Tick();
    EXPECT_TRUE(Shows("reward"));
    Tick(static_cast<int>(60 * DesktopSdk::kRewardSeconds) + 3);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(Shows("interstitial"));
    EXPECT_FALSE(Shows("banner"));
}
