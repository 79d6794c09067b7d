// The shop lottery: the count of draws on the front and the wheel and its notices, wheels filled from
// the shop table, single and ten-draws by weight, the highlight's steps round the ring, prizes in the
// record from the moment the draw is paid (a quit during the highlight or on the reward panel loses
// nothing), every reward named, and draws that overlap or are cut off by closing the shop.

#include "HubFixture.h"

#include <map>

#include "platform/bridge/BridgeDelivery.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/widgets/RectTransform.h"
#include "progress/EquitComManager.h"
#include "ui/LotteryItem.h"
#include "ui/ShopPanel.h"

namespace {
struct Row {
    int id, type, pro;
    const char* drop;
    const char* name = "奖品";
};
std::string ShopTable(const std::vector<Row>& rows) {
    std::string s = "[";
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        s += std::string(i ? "," : "") + R"({"id":)" + std::to_string(r.id) + R"(,"name":")" + r.name +
             R"(","src":"","type":)" + std::to_string(r.type) + R"(,"pro":)" + std::to_string(r.pro) + R"(,"drop":")" +
             r.drop + R"(","icon":"jb"})";
    }
    return s + "]";
}
// Eight prizes of box 1; only the one at `hot` (0-based) has weight. (The weighted pick gives the
// first entry the one draw equal to the total, so a million to one it is drawn: never, with the
// tests' seeded random stream.)
std::vector<Row> OneHot(int hot, const char* hot_drop = "1;500") {
    std::vector<Row> rows;
    for (int i = 0; i < 8; ++i) rows.push_back({70001 + i, 1, i == hot ? 1000000 : 0, i == hot ? hot_drop : "1;1", "金币"});
    return rows;
}
}  // namespace

class ShopPanelTest : public HubFixture {
protected:
    void StartShop(int lottery_count, int coins = 0) {
        WriteSave([&](GameData& d) {
            d.lottery_count = lottery_count;
            d.coin_num = coins;
        });
        StartHub();
        shop_ = OpenScreen<ShopPanel>(Define::PanelName::ShopPanel);
        ASSERT_NE(shop_, nullptr);
    }
    void OpenBox(int box) { Press(shop_, "box_" + std::to_string(box)); }
    std::string CountLogged() { return TextAt(shop_, "lottery/begin_btn/num"); }
    std::string Frame(int position) {
        LotteryItem* li = shop_->lottery_item_list[position].Get();
        return li && li->icon_bg && li->icon_bg->sprite() ? li->icon_bg->sprite()->name : "";
    }
    int LitFrames() {
        int n = 0;
        for (size_t i = 0; i < shop_->lottery_item_list.size(); ++i) n += Frame(static_cast<int>(i)) == "jbk";
        return n;
    }
    bool RewardShown() { return Shown(shop_, "gain"); }
    int Fragments(int id) {
        const auto* f = Record().equit_com_local_data_list.Find(id);
        return f ? f->num : 0;
    }
    ShopPanel* shop_ = nullptr;
};

TEST_F(ShopPanelTest, TheCountShowsAndADrawNeedsEnoughOfIt) {
    struct Case {
        int count;
        const char* button;
        const char* notice;
        int left;
    };
    const Case cases[] = {
        {0, "lottery/begin_btn", "次数不够！", 0},
        {1, "lottery/begin_btn", "", 0},
        {1, "lottery/ten_btn", "次数不够！", 1},
        {9, "lottery/ten_btn", "次数不够！", 9},
        {10, "lottery/ten_btn", "", 0},
        {12, "lottery/begin_btn", "", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " " + c.button);
        DropWorld();
        MakeWorld();
        std::filesystem::remove_all(data_.path() / "save");
        StartShop(c.count);
        EXPECT_FALSE(Shown(shop_, "lottery"));  // the boxes show first
        OpenBox(1);
        EXPECT_TRUE(Shown(shop_, "lottery"));
        EXPECT_EQ(CountLogged(), "剩余次数:" + std::to_string(c.count));
        EXPECT_EQ(TextAt(shop_, "count"), "剩余抽奖次数:" + std::to_string(c.count));
        Press(shop_, c.button);
        EXPECT_EQ(Notice(), c.notice);
        EXPECT_EQ(CountLogged(), "剩余次数:" + std::to_string(c.left));
        EXPECT_EQ(TextAt(shop_, "count"), "剩余抽奖次数:" + std::to_string(c.left));
        EXPECT_EQ(Saved()->lottery_count, c.left);
        EXPECT_EQ(shop_->PendingDraws().size(), std::string(c.notice).empty() ? 1u : 0u);
    }
}

TEST_F(ShopPanelTest, ABoxFillsTheRingFromItsRowsAndTheComingBoxOnlySaysSo) {
    StartShop(1);
    OpenBox(3);
    EXPECT_EQ(Notice(), "敬请期待！");
    EXPECT_FALSE(Shown(shop_, "lottery"));

    OpenBox(1);
    EXPECT_EQ(TextAt(shop_, "lottery/title"), "普通宝箱");
    ASSERT_EQ(shop_->lottery_item_list.size(), 8u);
    EXPECT_EQ(shop_->rotas, (std::vector<int>{30, 15, 5, 12, 12, 12, 10, 4}));
    EXPECT_EQ(shop_->total, 100);
    LotteryItem* coins = shop_->lottery_item_list[0].Get();
    EXPECT_EQ(coins->name_txt->text(), "金币*100");
    EXPECT_EQ(coins->drop_id_list, (std::vector<int>{1}));
    LotteryItem* pair = shop_->lottery_item_list[7].Get();
    EXPECT_EQ(pair->name_txt->text(), "精良碎片*2");
    EXPECT_EQ(pair->drop_id_list, (std::vector<int>{43003, 43013}));
    EXPECT_EQ(pair->drop_value_list, (std::vector<int>{1, 1}));
    // Pictures larger than 90 units are fitted to 90, smaller ones keep their size.
    EXPECT_FLOAT_EQ(pair->icon->GetComponent<RectTransform>()->sizeDelta.x, 90);
    EXPECT_FLOAT_EQ(coins->icon->GetComponent<RectTransform>()->sizeDelta.x, 80);

    // Another box refills the ring; an entry's prize is its new row's alone.
    Press(shop_, "lottery/close_btn");
    EXPECT_FALSE(Shown(shop_, "lottery"));
    OpenBox(2);
    EXPECT_EQ(shop_->total, 100);
    EXPECT_EQ(shop_->lottery_item_list[7]->drop_id_list, (std::vector<int>{48001}));
    OpenBox(1);
    EXPECT_EQ(shop_->lottery_item_list[7]->drop_id_list, (std::vector<int>{43003, 43013}));
}

TEST_F(ShopPanelTest, DrawsFollowTheWeightsAndAWeightOfZeroIsNeverDrawn) {
    WriteResource("Json/shop.json", ShopTable({{1, 1, 5, "1;10"}, {2, 1, 0, "1;20"}, {3, 1, 5, "1;30"}}));
    StartShop(1000);
    OpenBox(1);
    for (int i = 0; i < 50; ++i) Press(shop_, "lottery/ten_btn");
    std::map<int, int> drawn;
    for (const auto& draw : shop_->PendingDraws())
        for (int p : draw.positions) ++drawn[p];
    EXPECT_EQ(drawn[0] + drawn[2], 500);
    EXPECT_EQ(drawn.count(1), 0u);
    EXPECT_NEAR(drawn[0], 250, 60);
    EXPECT_EQ(Saved()->lottery_count, 500);
}

TEST_F(ShopPanelTest, TheHighlightRunsThreeRoundsAndOnToThePrizeThenStartsThereNextTime) {
    WriteResource("Json/shop.json", ShopTable(OneHot(3)));
    StartShop(5);
    OpenBox(1);
    Press(shop_, "lottery/begin_btn");
    // 24 steps round and 4 on to position 3: 27 waits of 0.1 s.
    TickSeconds(2.6);
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(LitFrames(), 1);
    TickSeconds(0.2);
    EXPECT_TRUE(RewardShown());
    EXPECT_EQ(Frame(3), "jbk");
    EXPECT_EQ(LitFrames(), 1);
    EXPECT_EQ(shop_->pre_index, 3);
    Press(shop_, "gain/gain_btn");
    // From position 3 back to 3: 24 steps and the one on the prize.
    Press(shop_, "lottery/begin_btn");
    TickSeconds(2.35);
    EXPECT_FALSE(RewardShown());
    TickSeconds(0.1);
    EXPECT_TRUE(RewardShown());
}

TEST_F(ShopPanelTest, ADrawPutsCoinsOnceAndOneFragmentWhateverTheAmountIntoTheRecordWhenItIsPaid) {
    struct Case {
        const char* drop;
        const char* label;    // the wheel's entry
        const char* reward;   // the reward panel's first entry
        int coins;
        int fragment;  // id, with one more of it
    };
    const Case cases[] = {
        {"1;500", "金币*500", "金币*500", 500, 0},
        {"42002;3", "金币*3", "普通手枪碎片*1", 0, 42002},
        {"43003;1|43013;1", "金币*2", "精良护甲碎片*1", 0, 43003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        DropWorld();
        MakeWorld();
        std::filesystem::remove_all(data_.path() / "save");
        WriteResource("Json/shop.json", ShopTable(OneHot(0, c.drop)));
        StartShop(1, 50);
        OpenBox(1);
        EXPECT_EQ(shop_->lottery_item_list[0]->name_txt->text(), c.label);
        Press(shop_, "lottery/begin_btn");
        // Paid and credited in the same save, before the highlight has moved.
        std::optional<GameData> paid = Saved();
        ASSERT_TRUE(paid);
        EXPECT_EQ(paid->lottery_count, 0);
        EXPECT_EQ(paid->coin_num, 50 + c.coins);
        if (c.fragment) {
            EXPECT_EQ(paid->equit_com_local_data_list.Find(c.fragment)->num, 1);
        }
        if (c.fragment == 43003) {
            EXPECT_EQ(paid->equit_com_local_data_list.Find(43013)->num, 1);
        }
        // The top bar shows the coins once they are taken, not while the wheel still turns.
        EXPECT_EQ(TextAt(ui_mgr_->GetPanel(Define::PanelName::TopPanel), "coin_num/num"), "50");
        TickSeconds(3);
        ASSERT_TRUE(RewardShown());
        EXPECT_EQ(shop_->gain_item_list.size(), std::string(c.drop).find('|') != std::string::npos ? 2u : 1u);
        GameObject* first = shop_->gain_item_list.front().Get();
        EXPECT_EQ(first->Find("name_txt")->GetComponent<Text>()->text(), c.reward);
        Press(shop_, "gain/gain_btn");
        EXPECT_FALSE(RewardShown());
        EXPECT_TRUE(shop_->gain_item_list.empty());
        EXPECT_EQ(TextAt(ui_mgr_->GetPanel(Define::PanelName::TopPanel), "coin_num/num"), std::to_string(50 + c.coins));
        // Taking the prize pays nothing more.
        shop_->OnGainBtnListener();
        EXPECT_EQ(Saved()->coin_num, 50 + c.coins);
        EXPECT_EQ(Fragments(c.fragment ? c.fragment : 42002), c.fragment ? 1 : 0);
    }
}

TEST_F(ShopPanelTest, AQuitAtAnyMomentOfADrawLosesNothingAfterARestart) {
    // Box 1 of the shipped table is weighted over coins and fragments; a ten-draw of it is cut off
    // at each moment and the game started again from the file.
    struct Case {
        const char* moment;
        double seconds;  // after the draw button
        bool reward_shown;
    };
    const Case cases[] = {{"at once", 0, false}, {"spinning", 1.5, false}, {"reward shown", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        DropWorld();
        MakeWorld();
        std::filesystem::remove_all(data_.path() / "save");
        StartShop(10, 7);
        OpenBox(1);
        Press(shop_, "lottery/ten_btn");
        TickSeconds(c.seconds);
        EXPECT_EQ(RewardShown(), c.reward_shown);
        ASSERT_EQ(shop_->PendingDraws().size(), c.reward_shown ? 0u : 1u);
        // What the ten prizes hold, from the wheel's own entries.
        int coins = 7;
        std::map<int, int> fragments;
        const auto& prizes = c.reward_shown ? shop_->ShownPrizes() : shop_->PendingDraws().front().prizes;
        ASSERT_EQ(prizes.size(), 10u);
        for (const LotteryPrize& p : prizes)
            for (size_t i = 0; i < p.drop_id_list.size(); ++i) {
                if (p.drop_id_list[i] == 1) coins += p.drop_value_list[i];
                else ++fragments[p.drop_id_list[i]];
            }
        // The quit: the world goes without the reward being taken, and the game starts again.
        DropWorld();
        MakeWorld();
        StartHub();
        EXPECT_EQ(Record().lottery_count, 0);
        EXPECT_EQ(Record().coin_num, coins);
        for (const auto& [id, n] : fragments) EXPECT_EQ(Fragments(id), n) << id;
        EXPECT_EQ(TextAt(ui_mgr_->GetPanel(Define::PanelName::TopPanel), "coin_num/num"), std::to_string(coins));
    }
}

TEST_F(ShopPanelTest, ATenDrawShowsEveryPrizeItDrewEvenTheSameOneTwiceAllInView) {
    WriteResource("Json/shop.json", ShopTable(OneHot(5, "1;100")));
    StartShop(10);
    OpenBox(1);
    Press(shop_, "lottery/ten_btn");
    EXPECT_EQ(Saved()->coin_num, 1000);
    TickSeconds(3.5);
    ASSERT_TRUE(RewardShown());
    EXPECT_EQ(shop_->gain_item_list.size(), 10u);
    EXPECT_EQ(shop_->ShownPrizes().size(), 10u);
    // Each entry has a path of its own, in the order drawn.
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(At(shop_, "gain/Scroll View/Content/reward_" + std::to_string(k))) << k;
    // Up to sixteen entries show without scrolling: all of a ten-draw, with room for prizes of two.
    Tick(1);
    const RectTransform* view = At(shop_, "gain/Scroll View")->GetComponent<RectTransform>();
    const UiRect seen = view->worldRect();
    EXPECT_GE(seen.h, 4 * 176.0f);
    for (const Ref<GameObject>& ref : shop_->gain_item_list) {
        const UiRect cell = ref.Get()->GetComponent<RectTransform>()->worldRect();
        EXPECT_GE(cell.y, seen.y - 0.5f);
        EXPECT_LE(cell.yMax(), seen.yMax() + 0.5f);
        EXPECT_GE(cell.x, seen.x - 0.5f);
        EXPECT_LE(cell.xMax(), seen.xMax() + 0.5f);
    }
    Press(shop_, "gain/gain_btn");
    EXPECT_EQ(Saved()->coin_num, 1000);
}

TEST_F(ShopPanelTest, ClosingTheWheelDuringADrawStillShowsTheReward) {
    WriteResource("Json/shop.json", ShopTable(OneHot(2)));
    StartShop(1);
    OpenBox(1);
    Press(shop_, "lottery/begin_btn");
    TickSeconds(1);
    Press(shop_, "lottery/close_btn");
    TickSeconds(2);
    EXPECT_TRUE(RewardShown());
}

TEST_F(ShopPanelTest, ADrawCutOffByClosingTheShopShowsItsRewardWhenTheShopOpensAgain) {
    WriteResource("Json/shop.json", ShopTable(OneHot(4, "1;300")));
    StartShop(3);
    OpenBox(1);
    Press(shop_, "lottery/begin_btn");
    TickSeconds(1);
    // Another tab: the shop closes while the highlight runs.
    ui_mgr_->ClosePanel(Define::PanelName::ShopPanel);
    TickSeconds(5);
    EXPECT_EQ(Saved()->lottery_count, 2);
    EXPECT_EQ(Saved()->coin_num, 300);
    EXPECT_EQ(shop_->PendingDraws().size(), 1u);
    ui_mgr_->OpenPanel(Define::PanelName::ShopPanel);
    Tick(1);
    EXPECT_TRUE(RewardShown());
    EXPECT_TRUE(shop_->PendingDraws().empty());
    // The highlight waits where that draw stopped.
    EXPECT_EQ(shop_->pre_index, 4);
    EXPECT_EQ(Frame(4), "jbk");
    EXPECT_EQ(LitFrames(), 1);
    Press(shop_, "gain/gain_btn");
    EXPECT_EQ(Saved()->coin_num, 300);
}

TEST_F(ShopPanelTest, DrawsStartedWhileOneRunsWaitTheirTurnAndNoPrizeIsLost) {
    WriteResource("Json/shop.json", ShopTable(OneHot(1, "1;100")));
    StartShop(12);
    OpenBox(1);
    Press(shop_, "lottery/begin_btn");
    TickSeconds(0.5);
    Press(shop_, "lottery/ten_btn");
    Press(shop_, "lottery/begin_btn");
    EXPECT_EQ(Saved()->lottery_count, 0);
    EXPECT_EQ(shop_->PendingDraws().size(), 3u);
    // The first stops at 2.5 s (25 waits from position 0 to 1), each following one 2.4 s later.
    TickSeconds(2.1);
    EXPECT_EQ(shop_->ShownPrizes().size(), 1u);
    TickSeconds(2.4);
    EXPECT_EQ(shop_->ShownPrizes().size(), 11u);
    // The shop closes during the last one: it too is shown when the shop opens again.
    ui_mgr_->ClosePanel(Define::PanelName::ShopPanel);
    ui_mgr_->OpenPanel(Define::PanelName::ShopPanel);
    Tick(1);
    EXPECT_EQ(shop_->ShownPrizes().size(), 12u);
    EXPECT_EQ(shop_->gain_item_list.size(), 12u);
    Press(shop_, "gain/gain_btn");
    EXPECT_EQ(Saved()->coin_num, 1200);
}

namespace {
// The SDK's side of the bridge as a test plays it: whether a video is ready, what was asked for.
struct FakeSdk : BridgeTransport {
    bool video = true;
    std::vector<int> sent;
    void Send(int type, const std::string&) override { sent.push_back(type); }
    bool GetVideoFlag() override { return video; }
    bool GetIntersFlag() override { return false; }
    bool GetBigNativeFlag() override { return false; }
    bool IsSupportExit() override { return false; }
};
constexpr int kShowRewardedVideo = 5;
}  // namespace

TEST_F(ShopPanelTest, AnAdvertWatchedToItsRewardAddsADrawAndOneNotWatchedAddsNone) {
    auto owned = std::make_unique<FakeSdk>();
    FakeSdk* sdk = owned.get();
    BridgeTransport::Install(std::move(owned));
    struct Restore {
        std::unique_ptr<BridgeDelivery> delivery;
        ~Restore() {
            delivery.reset();
            BridgeTransport::Install(nullptr);
        }
    } restore{std::make_unique<BridgeDelivery>(*world_)};
    StartShop(0);
    OpenBox(1);

    Press(shop_, "lottery/ad_btn");
    EXPECT_EQ(std::count(sdk->sent.begin(), sdk->sent.end(), kShowRewardedVideo), 1);
    Tick(2);
    EXPECT_EQ(CountLogged(), "剩余次数:0");  // nothing until the video was watched
    sdk->Post(R"({"type":7,"msg":"1"})");
    Tick(1);
    EXPECT_EQ(CountLogged(), "剩余次数:1");
    EXPECT_EQ(Saved()->lottery_count, 1);

    // Closed early: no draw, and the player is told.
    Press(shop_, "lottery/ad_btn");
    sdk->Post(R"({"type":7,"msg":"0"})");
    Tick(1);
    EXPECT_EQ(Saved()->lottery_count, 1);
    EXPECT_EQ(Notice(), "未能获得抽奖次数");
    TickSeconds(1.1);
    // No video ready: nothing is shown, no draw, the same notice.
    sdk->video = false;
    const size_t asked = sdk->sent.size();
    Press(shop_, "lottery/ad_btn");
    EXPECT_EQ(sdk->sent.size(), asked);
    EXPECT_EQ(Notice(), "未能获得抽奖次数");
    EXPECT_EQ(CountLogged(), "剩余次数:1");
}
