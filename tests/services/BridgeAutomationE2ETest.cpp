// The advert bridge on the real binary through automation: the SDK's start-up sequence, the
// stand-in video closed early and run out, a malformed message from the Android side, and --no-ads.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/json/JsonValue.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
// Picks the game's answers out of all its output: a line counts only if it begins with {"ok" and
// parses, so log lines between them are skipped. The n-th command's answer sits at index n, from
// zero, as long as each command gave one answer; check the size before indexing.
std::vector<std::shared_ptr<JsonDocument>> Answers(const std::string& output) {
    std::vector<std::shared_ptr<JsonDocument>> answers;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("{\"ok\"", 0) == 0)
            if (auto doc = JsonDocument::Parse(line)) answers.push_back(doc);
    return answers;
}
std::string Script(const std::vector<std::string>& commands) {
    std::string s;
    for (const auto& c : commands) s += c + "\n";
    return s;
}
// Keeps order and repeats, so comparing the result with a list checks both the sequence and the
// number of requests. The payloads are not looked at.
std::vector<int> SentCodes(const JsonValue& bridge) {
    std::vector<int> codes;
    const JsonValue sent = bridge.Get("sent");
    for (size_t i = 0; i < sent.Size(); ++i) codes.push_back(sent[i].Get("type").AsInt());
    return codes;
}
}  // namespace

TEST(BridgeAutomationE2E, TheStandInVideoPaysWhenWatchedAndNotWhenClosed) {
    TempDir data;
    auto run = RunGame({"--automation", "--headless", "--data-dir", data.str()}, Script({
        R"({"cmd":"tick","seconds":1})",
        R"({"cmd":"get","what":"bridge"})",                       // 1
        R"({"cmd":"advert","action":"close"})",                   // 2: nothing shows
        R"({"cmd":"advert","action":"reward"})",                  // 3
        R"({"cmd":"tick","seconds":2})",
        R"({"cmd":"get","what":"bridge"})",                       // 5
        R"({"cmd":"advert","action":"close"})",                   // 6
        R"({"cmd":"tick","frames":2})",
        R"({"cmd":"get","what":"bridge"})",                       // 8
        R"({"cmd":"advert","action":"reward"})",
        R"({"cmd":"tick","seconds":5.2})",
        R"({"cmd":"get","what":"bridge"})",                       // 11
        R"({"cmd":"bridge","message":"{\"type\":\"seven\",\"msg\":\"1\"}"})",
        R"({"cmd":"tick","frames":1})",
        R"({"cmd":"get","what":"log"})",                          // 14
        R"({"cmd":"quit"})",
    }));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto a = Answers(run.output);
    // Sixteen commands, sixteen answers. This has to stop the test, because a lost answer would
    // shift each index below or run past the end.
    ASSERT_EQ(a.size(), 16u) << run.output;
    // Start-up, login and the big native advert. Each later request waits for the SDK's answer to
    // the one before, which is why a second is ticked first.
    EXPECT_EQ(SentCodes(a[1]->Root()), (std::vector<int>{0, 1, 19}));
    EXPECT_TRUE(a[1]->Root().Get("video_ready").AsBool());
    // A refusal also begins with {"ok", so Answers keeps it and the numbering holds.
    EXPECT_FALSE(a[2]->Root().Get("ok").AsBool());
    EXPECT_TRUE(a[3]->Root().Get("asked").AsBool());
    EXPECT_EQ(a[5]->Root().Get("showing").AsString(), "reward");
    // Two of the video's five seconds have run, leaving 3; the tolerance is three frames at 60 a
    // second.
    EXPECT_NEAR(a[5]->Root().Get("seconds_left").AsDouble(), 3, 0.05);
    EXPECT_TRUE(a[6]->Root().Get("ok").AsBool()) << run.output;
    EXPECT_EQ(a[8]->Root().Get("showing").AsString(), "");
    // The close was followed by two frames, since the SDK's answer reaches the game a frame after
    // it is posted. Read too early, both counters would be 0.
    EXPECT_EQ(a[8]->Root().Get("rewards_paid").AsInt(), 0);
    EXPECT_EQ(a[8]->Root().Get("rewards_missed").AsInt(), 1);
    // The second video was left to run for 5.2 seconds: 5 to finish it and the rest for the answer
    // to be delivered.
    EXPECT_EQ(a[11]->Root().Get("rewards_paid").AsInt(), 1);
    EXPECT_FALSE(a[11]->Root().Get("reward_pending").AsBool());
    bool dropped = false;
    const JsonValue lines = a[14]->Root().Get("lines");
    // The type "seven" is no number, so the message is dropped with a log line. Its place among
    // the lines is not fixed, so all of them are searched.
    for (size_t i = 0; i < lines.Size(); ++i) dropped |= lines[i].AsString().find("dropped") != std::string::npos;
    EXPECT_TRUE(dropped) << run.output;
}

TEST(BridgeAutomationE2E, WithNoAdsNoVideoIsOffered) {
    TempDir data;
    auto run = RunGame({"--automation", "--headless", "--no-ads", "--data-dir", data.str()}, Script({
        R"({"cmd":"tick","seconds":1})",
        R"({"cmd":"advert","action":"reward"})",
        R"({"cmd":"tick","seconds":1})",
        R"({"cmd":"get","what":"bridge"})",
        R"({"cmd":"quit"})",
    }));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto a = Answers(run.output);
    ASSERT_EQ(a.size(), 5u) << run.output;
    // The command itself is answered, but the game found no video ready and so asked the SDK for
    // none.
    EXPECT_FALSE(a[1]->Root().Get("asked").AsBool());
    const JsonValue bridge = a[3]->Root();
    EXPECT_FALSE(bridge.Get("video_ready").AsBool());
    EXPECT_EQ(bridge.Get("showing").AsString(), "");
    // The request counts as missed though nothing went out: whoever asked is told at once and does
    // not wait for an answer that cannot come.
    EXPECT_EQ(bridge.Get("rewards_missed").AsInt(), 1);
    EXPECT_EQ(SentCodes(bridge), (std::vector<int>{0, 1, 19}));
}

TEST(BridgeAutomationE2E, AfterAnInterstitialTheNextWaitsForItsLoadTime) {
    TempDir data;
    // Ten seconds of loading, so that two ticks of five show the state halfway and at the end.
    auto run = RunGame({"--automation", "--headless", "--ads", "--interstitial-load", "10", "--data-dir", data.str()}, Script({
        R"({"cmd":"tick","seconds":1})",
        R"({"cmd":"advert","action":"interstitial"})",            // 1
        R"({"cmd":"tick","frames":1})",
        R"({"cmd":"get","what":"bridge"})",                       // 3: shows
        R"({"cmd":"advert","action":"close"})",
        R"({"cmd":"advert","action":"interstitial"})",            // 5: still loading
        R"({"cmd":"tick","seconds":5})",
        R"({"cmd":"get","what":"bridge"})",                       // 7
        R"({"cmd":"tick","seconds":5})",
        R"({"cmd":"get","what":"bridge"})",                       // 9: loaded
        R"({"cmd":"advert","action":"interstitial"})",
        R"({"cmd":"tick","frames":1})",
        R"({"cmd":"get","what":"bridge"})",                       // 12
        R"({"cmd":"quit"})",
    }));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto a = Answers(run.output);
    ASSERT_EQ(a.size(), 14u) << run.output;
    EXPECT_EQ(a[3]->Root().Get("showing").AsString(), "interstitial");
    // Showing an interstitial uses up the loaded one, so the flag is already off while the card is
    // still open.
    EXPECT_FALSE(a[3]->Root().Get("interstitial_ready").AsBool());
    const JsonValue loading = a[7]->Root();
    EXPECT_EQ(loading.Get("showing").AsString(), "");
    EXPECT_FALSE(loading.Get("interstitial_ready").AsBool());
    // Loading counts from the moment the card shows, not from its close: one frame, then five
    // seconds, so 10 - 5 - 1/60, about 4.983, is left.
    EXPECT_NEAR(loading.Get("interstitial_loading").AsDouble(), 10 - 5 - 1.0 / 60, 0.01);
    EXPECT_EQ(SentCodes(loading), (std::vector<int>{0, 1, 19, 3})) << "the second ask sent nothing";
    EXPECT_TRUE(a[9]->Root().Get("interstitial_ready").AsBool());
    // By now 10 seconds and a frame have passed; the time left stops at exactly 0 and does not go
    // below it.
    EXPECT_DOUBLE_EQ(a[9]->Root().Get("interstitial_loading").AsDouble(), 0);
    EXPECT_EQ(a[12]->Root().Get("showing").AsString(), "interstitial");
    EXPECT_EQ(SentCodes(a[12]->Root()), (std::vector<int>{0, 1, 19, 3, 3}));
}

TEST(BridgeAutomationE2E, WithoutTheAdsSwitchInterstitialsAndBannersAreAskedForAndNeverShown) {
    TempDir data;
    // A load time of 0 rules out loading as the reason that nothing shows.
    auto run = RunGame({"--automation", "--headless", "--interstitial-load", "0", "--data-dir", data.str()}, Script({
        R"({"cmd":"tick","seconds":1})",
        R"({"cmd":"advert","action":"interstitial"})",
        R"({"cmd":"tick","frames":1})",
        R"({"cmd":"get","what":"bridge"})",                       // 3
        R"({"cmd":"quit"})",
    }));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto a = Answers(run.output);
    ASSERT_EQ(a.size(), 5u) << run.output;
    const JsonValue bridge = a[3]->Root();
    // The fallback is true, so a missing field fails this check instead of passing as false.
    EXPECT_FALSE(bridge.Get("pushed_ads").AsBool(true));
    EXPECT_EQ(SentCodes(bridge), (std::vector<int>{0, 1, 19, 3})) << "the game still asks";
    EXPECT_EQ(bridge.Get("showing").AsString(), "");
    EXPECT_TRUE(bridge.Get("video_ready").AsBool()) << "rewarded videos stay available";
}
