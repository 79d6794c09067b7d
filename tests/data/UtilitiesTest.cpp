// The shared services: weighted picks, the pause switch, the object pool, the editor-list map, the
// settings table and the event hub.

#include <array>

#include "DataFixture.h"
#include "data/Action.h"
#include "data/LoadDataManager.h"
#include "data/PoolUtil.h"
#include "data/RandomUtil.h"
#include "data/SerializableDictionary.h"
#include "data/SettingManager.h"
#include "data/TimeScaleUtil.h"
#include "data/TimeUtil.h"

// Each weight list is drawn from many times and the measured shares compared with the expected
// ones. In the last case the weights cover 4 of the total of 10, so index 0 gets its own 2 plus
// the uncovered 6, a share of 0.8.
TEST(RandomUtilTest, PicksEachIndexWithItsShareOfTheTotal) {
    struct Case {
        std::vector<int> rate;
        int total;
        std::vector<double> shares;
    };
    const Case cases[] = {
        {{0, 5}, 5, {0.2, 0.8}},  // a first entry of weight 0 still takes the draw a == total
        {{3, 2}, 5, {0.6, 0.4}},
        {{1, 1, 1, 1}, 4, {0.25, 0.25, 0.25, 0.25}},
        {{2, 2}, 10, {0.8, 0.2}},  // weights short of the total: index 0 takes every draw beyond them
    };
    // The fixed seed makes the draws the same on every run, so the test cannot fail by chance now
    // and then.
    Random::Seed(11);
    // With 40000 draws a share's standard deviation is at most sqrt(0.25 / 40000) = 0.0025, so the
    // tolerance of 0.015 below is six of them.
    constexpr int kDraws = 40000;
    for (const Case& c : cases) {
        std::vector<int> counts(c.rate.size());
        for (int i = 0; i < kDraws; ++i) ++counts[RandomUtil::Rand(c.rate, c.total)];
        for (size_t i = 0; i < counts.size(); ++i)
            EXPECT_NEAR(counts[i] / double(kDraws), c.shares[i], 0.015) << "index " << i << " of case total " << c.total;
    }
}

TEST(TimeScaleUtilTest, PausingSetsIsPauseAndStopsScaledTime) {
    World world;
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    EXPECT_TRUE(Define::run.is_pause);
    EXPECT_EQ(TimeScaleUtil::GetTimeScale(), 0.0f);
    // Scaled time grows by the step times the scale, here 0.1 * 0, so the clock stays at exactly
    // 0.
    world.Tick(0.1);
    EXPECT_EQ(world.time(), 0.0);
    // Define::run does not belong to this World, so the pause is also lifted here for whatever
    // runs next in the process.
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_EQ(TimeScaleUtil::GetTimeScale(), 1.0f);
}

TEST(PoolUtilTest, PoolsClonesUnderTheTemplateNameFirstInFirstOut) {
    World world;
    PoolUtil pool;
    GameObject* a = world.CreateGameObject("bullet2(Clone)");
    GameObject* b = world.CreateGameObject("bullet2(Clone)");
    pool.PushObject(a);
    pool.PushObject(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.Count("bullet2"), 2u);
    EXPECT_EQ(pool.GetObject("bullet2"), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool.GetObject("bullet2"), b);
    // Both entries have been handed out by now; an emptied pool and a name that was never pushed
    // both answer null.
    EXPECT_EQ(pool.GetObject("bullet2"), nullptr);
    EXPECT_EQ(pool.GetObject("never"), nullptr);
    EXPECT_EQ(pool.Count("never"), 0u);
    // Every "(Clone)" suffix goes, so a copy made from a copy returns to the same pool as its
    // template.
    EXPECT_EQ(PoolUtil::KeyOf("Gem(Clone)(Clone)"), "Gem");
}

TEST(PoolUtilTest, AnObjectDestroyedWhilePooledIsSkippedAndItsEntryUsedUp) {
    World world;
    PoolUtil pool;
    GameObject* gone = world.CreateGameObject("1001");
    GameObject* kept = world.CreateGameObject("1001");
    pool.PushObject(gone);
    pool.PushObject(kept);
    world.Destroy(gone);
    world.Tick(1.0 / 60);
    // The dead object's entry is consumed and answers null although a live one waits behind it. A
    // null therefore does not prove the pool empty: the next call returns kept.
    EXPECT_EQ(pool.GetObject("1001"), nullptr);
    EXPECT_EQ(pool.GetObject("1001"), kept);
}

TEST(SerializableDictionaryTest, PairsTheListsUpToTheShorterOne) {
    SerializableDictionary<int, std::string> map;
    // The rebuild from the two lists must drop this entry, which is in neither of them.
    map.Add(9, "stale");
    // Three keys meet two values: 0 and 1 are paired, and key 2 is left out because it has no
    // value.
    map._keys = {0, 1, 2};
    map._values = {"bgm", "pistol"};
    map.OnAfterDeserialize();
    EXPECT_EQ(map.Keys(), (std::vector<int>{0, 1}));
    EXPECT_EQ(*map.Find(1), "pistol");
}

TEST(TimeUtilTest, SameDayIsSameDateWhateverTheHour) {
    EXPECT_TRUE(TimeUtil::IsOneDay({2026, 12, 23, 0, 0, 0}, {2026, 12, 23, 23, 59, 59}));
    // The same day and month a year apart, then the same day number a month apart: comparing only
    // part of the date would pass one of these.
    EXPECT_FALSE(TimeUtil::IsOneDay({2026, 12, 23, 0, 0, 0}, {2025, 12, 23, 0, 0, 0}));
    EXPECT_FALSE(TimeUtil::IsOneDay({2026, 12, 23, 0, 0, 0}, {2026, 11, 23, 0, 0, 0}));
}

namespace {
// The empty subclass gives these tests a suite name of their own while keeping DataFixture's
// set-up.
class SettingTest : public DataFixture {};
}

TEST_F(SettingTest, FirstRowOfAnIdWinsAndIdZeroIsSkipped) {
    auto* loader = world_->CreateGameObject("loader")->AddComponent<LoadDataManager>();
    // The tables have to be loaded before DataPrepare, which fills the settings list from them.
    ASSERT_TRUE(loader->LoadAll(nullptr));
    auto* settings = world_->CreateGameObject("settings")->AddComponent<SettingManager>();
    Tick();
    ASSERT_EQ(SettingManager::Instance(), settings);
    settings->DataPrepare();
    EXPECT_FALSE(settings->setting_data_list.Contains(0));
    EXPECT_EQ(settings->GetIntValue(20001), 2001);
    EXPECT_FLOAT_EQ(settings->GetFloatValue(10000), 5.5f);
    // The text comes back whole; splitting it at '|' and ';' is left to the caller.
    EXPECT_EQ(settings->GetStringValue(10005), "30001;10|30002;20");
    // Absent ids and values that are not numbers give 0 or the empty text.
    EXPECT_EQ(settings->GetIntValue(424242), 0);
    // A 0 from a getter may thus be a stored 0, a missing id or unreadable text, and the caller
    // cannot tell which.
    EXPECT_EQ(settings->GetFloatValue(424242), 0.0f);
    EXPECT_EQ(settings->GetStringValue(424242), "");
    EXPECT_EQ(settings->GetFloatValue(10013), 0.0f);
}

TEST(ActionTest, HandlersRunInOrderAndATokenRemovesExactlyItsHandler) {
    Action<int> action;
    std::vector<std::string> calls;
    // One callable is subscribed twice, so only the token can tell the two subscriptions apart.
    auto same = [&](int v) { calls.push_back("same" + std::to_string(v)); };
    const auto first = action.Subscribe(same);
    action.Subscribe([&](int v) { calls.push_back("other" + std::to_string(v)); });
    const auto third = action.Subscribe(same);
    action.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"same1", "other1", "same1"}));

    calls.clear();
    EXPECT_TRUE(action.Unsubscribe(first));
    EXPECT_FALSE(action.Unsubscribe(first));
    action.Raise(2);
    // The first "same" is gone and the later one keeps its place after "other".
    EXPECT_EQ(calls, (std::vector<std::string>{"other2", "same2"}));
    EXPECT_TRUE(action.IsSubscribed(third));
    EXPECT_EQ(action.Count(), 2u);

    Action<> empty;
    empty.Raise();  // no handler: nothing happens
}

TEST(ActionTest, SubscribingAndUnsubscribingDuringARaiseIsSafe) {
    Action<> action;
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it by reference, and filled in before
    // the first raise.
    Action<>::Token second = 0;
    action.Subscribe([&] {
        calls.push_back(1);
        action.Unsubscribe(second);
        action.Subscribe([&] { calls.push_back(3); });
    });
    second = action.Subscribe([&] { calls.push_back(2); });
    action.Raise();
    // Handler 2 was removed before its turn and does not run; handler 3 was added during this
    // raise and has to wait for the next.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    action.Raise();
    // This raise adds another 3, which waits in its turn, so only the one from the first raise is
    // heard.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(ActionTest, AHandlerResubscribedAfterRemovalRunsOnce) {
    // As a hero that dies and is revived twice: one subscription per handler at the end.
    Action<int> upgrade;
    int levelling = 0, hero = 0;
    upgrade.Subscribe([&](int) { ++levelling; });
    auto token = upgrade.Subscribe([&](int) { ++hero; });
    for (int life = 0; life < 2; ++life) {
        upgrade.Unsubscribe(token);
        upgrade.Raise(1);
        // The new token must replace the old one. With the stale token the second pass would
        // remove nothing, and hero would end at 3 instead of 1.
        token = upgrade.Subscribe([&](int) { ++hero; });
    }
    upgrade.Raise(1);
    // Levelling hears both raises in the loop and the last one; hero is unsubscribed during the
    // first two and hears only the last.
    EXPECT_EQ(levelling, 3);
    EXPECT_EQ(hero, 1);
}
