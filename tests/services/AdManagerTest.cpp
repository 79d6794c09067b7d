// The adverts front: rewarded videos pay only the latest request and only when watched, the banner
// is asked for every 8 seconds of unpaused play, and the back key leaves the game from the hub.

#include "BridgeFixture.h"

#include "input/InputEvents.h"
#include "platform/scene/Time.h"
#include "ui/GamePanel.h"
#include "ui/UIMainManager.h"

TEST_F(BridgeFixture, TheFrontStartsTheSdkWithItsVideoListener) {
    // SetUp ran the front's first frame: the SDK was asked to start and the listener is in place.
    EXPECT_EQ(AdManager::Instance(), ads_);
    ASSERT_NE(bridge_->adListener, nullptr);
    EXPECT_TRUE(Logged("InitSDK"));
    // Without a live front, Instance() finds the one on the object named "AdManager".
    EXPECT_EQ(world_->Find("AdManager")->GetComponent<AdManager>(), ads_);
}

TEST_F(BridgeFixture, ARewardIsPaidOnlyWhenTheVideoWasWatched) {
    struct Case {
        const char* answer;
        bool paid;
    };
    const Case cases[] = {
        {R"({"type":7,"msg":"1"})", true},
        {R"({"type":"7","msg":"1"})", true},
        {R"({"type":7,"msg":"0"})", false},
        {R"({"type":7,"msg":""})", false},
        {R"({"type":7})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        int paid = 0, missed = 0;
        transport_->sent.clear();
        ads_->ShowReward([&] { ++paid; }, [&] { ++missed; });
        EXPECT_EQ(transport_->sent, (std::vector<RecordingTransport::Sent>{{5, ""}}));
        EXPECT_EQ(paid, 0);  // never inside the request
        const size_t from = LogSize();
        Receive(c.answer);
        EXPECT_EQ(paid, c.paid ? 1 : 0);
        EXPECT_EQ(missed, c.paid ? 0 : 1);
        const auto lines = LinesSince(from);
        const bool failure_logged = std::find(lines.begin(), lines.end(), "激励视频播放失败") != lines.end();
        EXPECT_EQ(failure_logged, !c.paid);
        // A second answer pays nothing more.
        Receive(R"({"type":7,"msg":"1"})");
        if (c.paid) {
            EXPECT_EQ(paid, 1);
        }
    }
}

TEST_F(BridgeFixture, NoVideoReadyMeansNothingSentAndNoPay) {
    transport_->video = false;
    int paid = 0, missed = 0;
    EXPECT_FALSE(ads_->RewardReady());
    ads_->ShowReward([&] { ++paid; });
    ads_->ShowReward([&] { ++paid; }, [&] { ++missed; });
    EXPECT_TRUE(transport_->sent.empty());
    EXPECT_EQ(missed, 1);  // told at once
    EXPECT_TRUE(Logged("获取激励失败"));
    Receive(R"({"type":7,"msg":"1"})");
    EXPECT_EQ(paid, 0);
}

TEST_F(BridgeFixture, TwoRequestsInARowPayOnlyTheSecond) {
    int first = 0, second = 0, first_missed = 0;
    ads_->ShowReward([&] { ++first; }, [&] { ++first_missed; });
    ads_->ShowReward([&] { ++second; });
    EXPECT_EQ(transport_->Codes(), (std::vector<int>{5, 5}));
    Receive(R"({"type":7,"msg":"1"})");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first_missed, 0);  // a replaced request hears nothing
    EXPECT_TRUE(Logged("清除成功"));
    EXPECT_TRUE(bridge_->adResult.empty());

    // A failed video leaves its action pending until the next request replaces it.
    int third = 0, fourth = 0;
    ads_->ShowReward([&] { ++third; });
    Receive(R"({"type":7,"msg":"0"})");
    EXPECT_EQ(bridge_->adResult.size(), 1u);
    ads_->ShowReward([&] { ++fourth; });
    Receive(R"({"type":7,"msg":"1"})");
    EXPECT_EQ(third, 0);
    EXPECT_EQ(fourth, 1);
}

TEST_F(BridgeFixture, ARewardThatAsksForAnotherVideoKeepsThatRequest) {
    int second = 0;
    ads_->ShowReward([&] { ads_->ShowReward([&] { ++second; }); });
    Receive(R"({"type":7,"msg":"1"})");
    EXPECT_EQ(transport_->Codes(), (std::vector<int>{5, 5}));
    ASSERT_EQ(bridge_->adResult.size(), 1u);
    Receive(R"({"type":7,"msg":"1"})");
    EXPECT_EQ(second, 1);
}

TEST_F(BridgeFixture, TheBannerIsAskedForEveryEightSecondsOfPlay) {
    auto banners = [&] {
        int n = 0;
        for (const auto& s : transport_->sent) n += s.type == 4 && s.msg == "0";
        return n;
    };
    ads_->ShowBanner();
    EXPECT_EQ(banners(), 0);  // nothing at once
    Tick(8 * 60 - 2);
    EXPECT_EQ(banners(), 0);
    Tick(2);
    EXPECT_EQ(banners(), 1);
    // Paused: no time accrues.
    Tick(4 * 60);
    world_->SetTimeScale(0);
    Tick(20 * 60);
    EXPECT_EQ(banners(), 1);
    world_->SetTimeScale(1);
    Tick(4 * 60 - 2);
    EXPECT_EQ(banners(), 1);
    Tick(2);
    EXPECT_EQ(banners(), 2);
    // Game over: hidden, the count starts again at the next run.
    Tick(5 * 60);
    transport_->sent.clear();
    ads_->HideBanner();
    EXPECT_EQ(transport_->Codes(), (std::vector<int>{14}));
    EXPECT_FALSE(ads_->begin_show_banner);
    EXPECT_EQ(ads_->banner_loop_count, 0);
    Tick(10 * 60);
    EXPECT_EQ(banners(), 0);
    ads_->ShowBanner();
    Tick(8 * 60 - 2);
    EXPECT_EQ(banners(), 0);
    Tick(2);
    EXPECT_EQ(banners(), 1);
}

TEST_F(BridgeFixture, TheBackKeyLeavesTheGameFromTheHubOnly) {
    auto press_back = [&] {
        Frame(*world_, {ev::Key(SDL_SCANCODE_ESCAPE, true)});
        Frame(*world_, {ev::Key(SDL_SCANCODE_ESCAPE, false)});
    };
    // During a run the key is the run screens'.
    GameObject* manager = world_->CreateGameObject("UIMainManager");
    manager->AddComponent<UIMainManager>();
    GameObject* run = world_->CreateGameObject("GamePanel", manager);
    run->AddComponent<GamePanel>();
    Tick();
    press_back();
    EXPECT_FALSE(world_->quitRequested());
    // Under an advert the key is the advert's.
    run->SetActive(false);
    transport_->covers = true;
    press_back();
    EXPECT_FALSE(world_->quitRequested());
    // In the hub, with an SDK exit dialog: the SDK is asked, the game goes on.
    transport_->covers = false;
    transport_->sdk_exit = true;
    press_back();
    EXPECT_EQ(transport_->Codes(), (std::vector<int>{8}));
    EXPECT_FALSE(world_->quitRequested());
    // Without one the game quits at once, normally.
    transport_->sdk_exit = false;
    press_back();
    EXPECT_TRUE(world_->quitRequested());
    EXPECT_EQ(world_->exitCode(), 0);
}
