// The talent, shop, achievement, settings and debug screens driven through the automation protocol
// on the real binary, each reached by its panel's name: a learned talent, a draw paid and collected,
// a collected achievement, a switch, the copied contact number, deleting all data back to the login
// screen, and the debug read-out. Each session shows one hub screen as the hub opens (the tab bar
// that opens them has tests of its own).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "data/GameData.h"
#include "data/GameDataJson.h"
#include "platform/clock/Clock.h"
#include "platform/json/JsonValue.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
// Reads the game's output as one JSON document per line. Lines that don't parse are skipped, so
// plain log text between the answers doesn't shift their positions; Run relies on that when it
// matches answers to commands by index.
std::vector<std::shared_ptr<JsonDocument>> Answers(const std::string& output) {
    std::vector<std::shared_ptr<JsonDocument>> answers;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (auto doc = JsonDocument::Parse(line)) answers.push_back(doc);
    return answers;
}

// A session: the hub with `screen` open (a tab screen through its tab, another screen shown by a copy
// of the resources whose hub shows it as it opens), a returning player's save changed by `edit`,
// and the commands after that.
class Session {
public:
    // Only prepares the files; the game itself starts in Run. The choice made here is remembered
    // in tab_: a name means Run taps that tab, and an empty string means it passes the changed
    // resource copy instead.
    Session(const std::string& screen, const std::function<void(GameData&)>& edit) {
        // A tab screen is reached through its tab, as the player reaches it; the others are shown
        // by the hub's layout.
        static const std::map<std::string, std::string> kTabs = {
            {"TalentPanel", "talent"}, {"AchievementPanel", "achievement"}, {"ShopPanel", "shop"}};
        // For a tab screen nothing is copied: res_ stays unused, and the early return leaves only
        // the save to write.
        if (auto tab = kTabs.find(screen); tab != kTabs.end()) {
            tab_ = tab->second;
            edit(record_);
            Write(record_);
            return;
        }
        // The layout is changed in a copy of the whole resource tree, so the source resources stay
        // as they are for other tests.
        std::filesystem::copy(GAME_SOURCE_RES, res_.path(), std::filesystem::copy_options::recursive);
        const auto hub = res_.path() / "UI/MainPanel.json";
        std::ifstream in(hub);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Closed before the same path is opened again for writing below.
        in.close();
        // Matches from the entry's opening brace to the first closing brace, so it suits an entry
        // that starts with its layout key and holds no nested object. For SettingPanel, {"layout":
        // "UI/SettingPanel", "active": false} is matched whole.
        const std::regex entry("\\{\"layout\": *\"UI/" + screen + "\"[^}]*\\}");
        const std::string shown = "{\"layout\": \"UI/" + screen + "\", \"active\": true}";
        // An existing entry is replaced outright, so other fields it had are dropped. With no
        // entry, one is added before the last closing bracket of the file; the leading comma means
        // that list must already hold an element.
        if (std::regex_search(text, entry)) text = std::regex_replace(text, entry, shown);
        else text.insert(text.rfind(']'), "," + shown);
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before Run starts the game.
        std::ofstream(hub) << text;
        edit(record_);
        Write(record_);
    }
    // Sends the opening commands, the given ones and a final quit as one script, then strips the
    // answers to the first and last parts, so that a[i] in a test answers its command i. Failures
    // here don't stop the test, which is why callers assert the size before they index.
    std::vector<std::shared_ptr<JsonDocument>> Run(const std::vector<std::string>& commands) {
        std::vector<std::string> before = {R"({"cmd":"tick","seconds":1})", R"({"cmd":"tap","path":"LoginPanel/begin_btn"})",
                                           R"({"cmd":"tick","frames":2})"};
        // The tab exists only once the hub is up, so its tap follows the login steps; the extra
        // frame lets the screen start. This makes five opening commands instead of three.
        if (!tab_.empty()) {
            before.push_back(R"({"cmd":"tap","path":"BottomPanel/)" + tab_ + R"(_normal_btn"})");
            before.push_back(R"({"cmd":"tick","frames":1})");
        }
        std::string script;
        for (const auto& c : before) script += c + "\n";
        for (const auto& c : commands) script += c + "\n";
        script += R"({"cmd":"quit"})" "\n";
        // Each session has its own data folder, so no save carries over from one to another, and
        // the seed is the same in every run.
        std::vector<std::string> args = {"--automation", "--headless", "--seed", "5", "--data-dir", data_.str()};
        if (tab_.empty()) args.insert(args.end(), {"--res", res_.str()});
        auto run = RunGame(args, script);
        EXPECT_EQ(run.exit_code, 0) << run.output;
        auto answers = Answers(run.output);
        // Each command gives one answer, the quit included. The talent test sends nine through a
        // tab: 5 + 9 + 1 = 15.
        EXPECT_EQ(answers.size(), commands.size() + before.size() + 1) << run.output;
        for (size_t i = 0; i < answers.size(); ++i)
            EXPECT_TRUE(answers[i]->Root().Get("ok").AsBool()) << i << ": " << run.output;
        // The answers to the given commands only.
        if (answers.size() > before.size()) {
            // Drops the opening answers from the front, then the quit's from the back: 15 becomes
            // 10, then 9. The size check above guarantees that something is left to pop.
            answers.erase(answers.begin(), answers.begin() + static_cast<long>(before.size()));
            answers.pop_back();
        }
        return answers;
    }

private:
    // A returning player's record, named, with today's refresh done.
    static GameData Returning() {
        GameData d;
        d.SetDefault();
        // The name makes this a returning player; after a wipe the saved name is null and the
        // login screen shows its input field.
        d.player_name = "测试员";
        d.last_time = Clock::ToText(Clock::Now());
        return d;
    }
    void Write(const GameData& d) { std::ofstream(data_.path() / "GameData.json") << WriteGameData(d); }

    TempDir res_, data_;
    // Filled before the constructor's body runs, so `edit` changes a complete record and need only
    // set what its test cares about.
    GameData record_ = Returning();
    // The tab's name as used in its button's path, such as "talent" for
    // BottomPanel/talent_normal_btn; empty for a screen that has no tab.
    std::string tab_;
};

std::string Str(const std::shared_ptr<JsonDocument>& a, const char* key) { return a->Root().Get(key).AsString(); }
bool Flag(const std::shared_ptr<JsonDocument>& a, const char* key) { return a->Root().Get(key).AsBool(); }
JsonValue SaveOf(const std::shared_ptr<JsonDocument>& a) { return a->Root().Get("save"); }
}  // namespace

TEST(HubScreensE2E, ATalentIsLearnedForItsPriceAndTheSelectionMoves) {
    // The price is 100 coins: 250 before the upgrade, 150 in the save afterwards.
    Session s("TalentPanel", [](GameData& d) { d.coin_num = 250; });
    auto a = s.Run({
        R"({"cmd":"tap","path":"TalentPanel/detail/upgrade_btn"})",
        R"({"cmd":"get","what":"text","path":"TalentPanel/attack/item_1/level"})",
        R"({"cmd":"get","what":"image","path":"TalentPanel/attack/item_1/icon_outline"})",
        R"({"cmd":"tap","path":"TalentPanel/attack/item_2"})",
        R"({"cmd":"get","what":"image","path":"TalentPanel/attack/item_1/icon_outline"})",
        R"({"cmd":"get","what":"control","path":"TalentPanel/detail/dress_btn"})",
        R"({"cmd":"tap","path":"TalentPanel/attack/item_3"})",
        R"({"cmd":"get","what":"text","path":"TalentPanel/detail/condition"})",
        R"({"cmd":"get","what":"save"})",
    });
    ASSERT_EQ(a.size(), 9u);
    // The first talent is upgraded without being tapped first, so it must be the one selected when
    // the screen opens.
    EXPECT_EQ(Str(a[1], "text"), "1/5");
    EXPECT_EQ(Str(a[2], "sprite"), "tianfukuangzhuangtai_1");
    // The same outline is read before and after the second talent is tapped; its sprite changes
    // because the selection has left it.
    EXPECT_EQ(Str(a[4], "sprite"), "tianfukuangzhuangtai_3");
    EXPECT_FALSE(Flag(a[5], "interactable"));  // the second talent is still at level 0
    EXPECT_EQ(Str(a[7], "text"), "升级5级后开启");
    EXPECT_TRUE(Flag(a[7], "shown"));
    // The price goes through the hub's top bar, which keeps the coins.
    EXPECT_EQ(SaveOf(a[8]).Get("coin_num").AsInt(), 150);
    EXPECT_EQ(SaveOf(a[8]).Get("talent_local_data_list").Get("40001").Get("level").AsInt(), 1);
}

TEST(HubScreensE2E, ADrawIsPaidAtOnceAndItsPrizeCollectedFromTheRewardPanel) {
    Session s("ShopPanel", [](GameData& d) { d.lottery_count = 1; });
    auto a = s.Run({
        R"({"cmd":"tap","path":"ShopPanel/box_3"})",
        R"({"cmd":"get","what":"notice"})",
        R"({"cmd":"tick","seconds":1.1})",
        R"({"cmd":"tap","path":"ShopPanel/box_1"})",
        R"({"cmd":"tap","path":"ShopPanel/lottery/begin_btn"})",
        R"({"cmd":"get","what":"text","path":"ShopPanel/lottery/begin_btn/num"})",
        R"({"cmd":"tick","seconds":4})",
        R"({"cmd":"get","what":"tree","path":"ShopPanel/gain"})",
        R"j({"cmd":"get","what":"text","path":"ShopPanel/gain/Scroll View/Content/reward_1/name_txt"})j",
        R"({"cmd":"tap","path":"ShopPanel/gain/gain_btn"})",
        R"({"cmd":"tap","path":"ShopPanel/lottery/begin_btn"})",
        R"({"cmd":"get","what":"notice"})",
        R"({"cmd":"get","what":"save"})",
        // An advert watched to its end (the desktop's stand-in plays five seconds) adds a draw.
        R"({"cmd":"tap","path":"ShopPanel/lottery/ad_btn"})",
        R"({"cmd":"tick","seconds":6})",
        R"({"cmd":"get","what":"text","path":"ShopPanel/lottery/begin_btn/num"})",
        R"({"cmd":"get","what":"save"})",
    });
    ASSERT_EQ(a.size(), 17u);
    EXPECT_EQ(Str(a[15], "text"), "剩余次数:1");
    EXPECT_EQ(SaveOf(a[16]).Get("lottery_count").AsInt(), 1);
    EXPECT_EQ(Str(a[1], "text"), "敬请期待！");
    EXPECT_EQ(Str(a[5], "text"), "剩余次数:0");
    EXPECT_TRUE(Flag(a[7], "shown"));
    EXPECT_EQ(Str(a[11], "text"), "次数不够！");
    const JsonValue save = SaveOf(a[12]);
    EXPECT_EQ(save.Get("lottery_count").AsInt(), 0);
    // Paid: a fragment, or coins through the hub's top bar, which keeps them.
    const std::string prize = Str(a[8], "text");
    if (prize.find("碎片*1") != std::string::npos) EXPECT_GT(save.Get("equit_com_local_data_list").Size(), 0u) << prize;
    else EXPECT_GT(save.Get("coin_num").AsInt(), 0) << prize;
}

TEST(HubScreensE2E, ATenDrawCutOffByAQuitIsInTheRecordAfterARestart) {
    struct Case {
        const char* moment;
        double seconds;
    };
    for (const Case& c : {Case{"spinning", 1}, Case{"reward shown", 4}}) {
        SCOPED_TRACE(c.moment);
        Session s("ShopPanel", [](GameData& d) { d.lottery_count = 10; });
        auto first = s.Run({
            R"({"cmd":"tap","path":"ShopPanel/box_2"})",
            R"({"cmd":"tap","path":"ShopPanel/lottery/ten_btn"})",
            R"({"cmd":"tick","seconds":)" + std::to_string(c.seconds) + "}",
            R"({"cmd":"get","what":"tree","path":"ShopPanel/gain"})",
            R"({"cmd":"get","what":"save"})",
        });
        ASSERT_EQ(first.size(), 5u);
        EXPECT_EQ(Flag(first[3], "shown"), c.seconds > 3.5);
        const JsonValue paid = SaveOf(first[4]);
        EXPECT_EQ(paid.Get("lottery_count").AsInt(), 0);
        // Ten prizes of coins or fragments: something was won whichever they were.
        EXPECT_TRUE(paid.Get("coin_num").AsInt() > 0 || paid.Get("equit_com_local_data_list").Size() > 0);
        // The game quit without the reward taken; it starts again from the file.
        auto again = s.Run({
            R"({"cmd":"get","what":"save"})",
            R"({"cmd":"get","what":"text","path":"TopPanel/coin_num/num"})",
            R"({"cmd":"get","what":"text","path":"ShopPanel/count"})",
        });
        ASSERT_EQ(again.size(), 3u);
        const JsonValue kept = SaveOf(again[0]);
        EXPECT_EQ(kept.Get("coin_num").AsInt(), paid.Get("coin_num").AsInt());
        EXPECT_EQ(Str(again[1], "text"), std::to_string(paid.Get("coin_num").AsInt()));
        EXPECT_EQ(Str(again[2], "text"), "剩余抽奖次数:0");
        const JsonValue fragments = kept.Get("equit_com_local_data_list");
        EXPECT_EQ(fragments.Size(), paid.Get("equit_com_local_data_list").Size());
        paid.Get("equit_com_local_data_list").ForEachMember([&](std::string_view id, JsonValue entry) {
            EXPECT_EQ(fragments.Get(id).Get("num").AsInt(), entry.Get("num").AsInt()) << id;
        });
    }
}

// Every entry has a path of its own: the second of two completed achievements is collected while
// the first stays to collect, and one not reached shows a mark that takes no tap.
TEST(HubScreensE2E, ACompletedAchievementIsCollectedOnce) {
    Session s("AchievementPanel", [](GameData& d) {
        d.achievement_local_data_list.TryAdd(60001, {60001, 0, true, false});
        d.achievement_local_data_list.TryAdd(60002, {60002, 0, true, false});
    });
    const std::string list = "AchievementPanel/Scroll View/Content/";
    auto a = s.Run({
        R"j({"cmd":"get","what":"text","path":")j" + list + R"j(achievement_60002/src"})j",
        R"j({"cmd":"tap","path":")j" + list + R"j(achievement_60002/get_btn"})j",
        R"j({"cmd":"get","what":"tree","path":")j" + list + R"j(achievement_60002"})j",
        R"({"cmd":"get","what":"save"})",
        R"j({"cmd":"get","what":"control","path":")j" + list + R"j(achievement_60001/get_btn"})j",
        R"j({"cmd":"get","what":"control","path":")j" + list + R"j(achievement_60003/go_btn"})j",
    });
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(Str(a[0], "text"), "单局存活120秒");
    const JsonValue widgets = a[2]->Root().Get("widgets");
    bool badge = false, button = true;
    for (size_t i = 0; i < widgets.Size(); ++i) {
        const std::string p = widgets[i].Get("path").AsString();
        if (p.ends_with("/have_get")) badge = widgets[i].Get("shown").AsBool();
        if (p.ends_with("/get_btn")) button = widgets[i].Get("shown").AsBool();
    }
    EXPECT_TRUE(badge);
    EXPECT_FALSE(button);
    const JsonValue progress = SaveOf(a[3]).Get("achievement_local_data_list");
    EXPECT_TRUE(progress.Get("60002").Get("is_get").AsBool());
    EXPECT_FALSE(progress.Get("60001").Get("is_get").AsBool());
    EXPECT_TRUE(Flag(a[4], "shown"));
    EXPECT_TRUE(Flag(a[5], "shown"));  // "未达成" is a state, not a button
    EXPECT_FALSE(Flag(a[5], "interactable"));
}

TEST(HubScreensE2E, SettingsSwitchCopyAndDeleteBackToTheLoginScreen) {
    Session copy("SettingPanel", [](GameData&) {});
    auto a = copy.Run({
        R"({"cmd":"tap","path":"SettingPanel/music_toggle"})",
        R"({"cmd":"get","what":"control","path":"SettingPanel/music_toggle"})",
        R"({"cmd":"tap","path":"SettingPanel/copy_btn"})",
        R"({"cmd":"get","what":"clipboard"})",
        R"({"cmd":"get","what":"notice"})",
        R"({"cmd":"get","what":"save"})",
    });
    ASSERT_EQ(a.size(), 6u);
    // One tap turns the switch off, and the save read below must agree with the control.
    EXPECT_FALSE(Flag(a[1], "isOn"));
    EXPECT_EQ(Str(a[3], "text"), "400-000-0000");
    EXPECT_EQ(Str(a[4], "text"), "已复制成功！");
    EXPECT_FALSE(SaveOf(a[5]).Get("is_music").AsBool());

    // Starts with coins, so that the 0 read at the end can only come from the wipe.
    Session wipe("SettingPanel", [](GameData& d) { d.coin_num = 5000; });
    auto b = wipe.Run({
        R"({"cmd":"tap","path":"SettingPanel/delete_data_btn"})",
        R"({"cmd":"tap","path":"SettingPanel/delete_data/confirm_btn"})",
        R"({"cmd":"tick","seconds":1})",
        R"({"cmd":"get","what":"panels"})",
        R"({"cmd":"get","what":"tree","path":"LoginPanel"})",
        R"({"cmd":"get","what":"save"})",
    });
    ASSERT_EQ(b.size(), 6u);
    const JsonValue open = b[3]->Root().Get("open");
    // Login must be the only panel open: the hub's panels have to be closed too.
    ASSERT_EQ(open.Size(), 1u);
    EXPECT_EQ(open[0].AsString(), "LoginPanel");
    // Stays false unless the input field is found in the tree and shown.
    bool input = false;
    const JsonValue widgets = b[4]->Root().Get("widgets");
    for (size_t i = 0; i < widgets.Size(); ++i)
        if (widgets[i].Get("path").AsString() == "LoginPanel/InputField") input = widgets[i].Get("shown").AsBool();
    EXPECT_TRUE(input);
    EXPECT_TRUE(SaveOf(b[5]).Get("player_name").IsNull());
    EXPECT_EQ(SaveOf(b[5]).Get("coin_num").AsInt(), 0);
}

TEST(HubScreensE2E, TheDebugReadOutListsTheWornEquipment) {
    // Any hub screen would do here, as the debug panel is opened by its own command; the save is
    // left unedited.
    Session s("TalentPanel", [](GameData&) {});
    auto a = s.Run({
        R"({"cmd":"debug"})",
        R"({"cmd":"tick","frames":1})",
        R"({"cmd":"tap","path":"DebugPanel/equit_btn"})",
        R"({"cmd":"get","what":"text","path":"DebugPanel/src"})",
        R"({"cmd":"debug","open":false})",
        R"({"cmd":"get","what":"panels"})",
    });
    ASSERT_EQ(a.size(), 6u);
    EXPECT_TRUE(Flag(a[0], "open"));
    // The label is wrapped in colour markup with the value after it, so the whole piece is
    // searched for inside the longer read-out.
    EXPECT_NE(Str(a[3], "text").find("<color=white>部位:</color>1"), std::string::npos) << Str(a[3], "text");
    EXPECT_FALSE(Flag(a[4], "open"));
}
