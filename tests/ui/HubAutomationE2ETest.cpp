// The hub end to end on the real binary, driven through the automation protocol as a player would
// press: a new player names the hero, lands on the chapters, opens every tab, draws once in the
// shop (the seed makes it a coin prize), learns a talent with those coins and begins stage 52001,
// plays a little, leaves the run through the pause screen and comes back to the hub from the result
// screen; the save file then holds the draw, the talent and the run's survival time. Started again,
// the progress is still there, and the returning player wears an item from the package and begins
// again. Also the commands the hub added: choosing the recycling filter and reading where the
// chapter cards are; and what the screens say about a worn item, recycling and chapters, across a
// restart.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "data/GameDataJson.h"
#include "platform/json/JsonValue.h"
#include "platform/storage/Storage.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
// A script of named commands; after the run each name answers with its line.
class Script {
public:
    Script& Add(const std::string& name, const std::string& command) {
        names_.push_back(name);
        lines_ += command + "\n";
        return *this;
    }
    Script& Tick(int frames) { return Add("", R"({"cmd":"tick","frames":)" + std::to_string(frames) + "}"); }
    Script& Tap(const std::string& name, const std::string& path) {
        return Add(name, R"({"cmd":"tap","path":")" + path + "\"}");
    }
    // A tap that opens a screen, and the frame in which the screen first starts.
    Script& Open(const std::string& name, const std::string& path) { return Tap(name, path).Tick(1); }

    void Run(const std::vector<std::string>& args) {
        result_ = RunGame(args, lines_ + "{\"cmd\":\"quit\"}\n");
        std::istringstream out(result_.output);
        std::string line;
        size_t i = 0;
        while (std::getline(out, line)) {
            auto doc = JsonDocument::Parse(line);
            if (!doc) continue;
            if (i < names_.size() && !names_[i].empty()) answers_[names_[i]] = doc;
            ++i;
        }
    }
    JsonValue operator[](const std::string& name) const {
        auto it = answers_.find(name);
        return it == answers_.end() ? JsonValue() : it->second->Root();
    }
    const GameProcessResult& result() const { return result_; }

private:
    std::vector<std::string> names_;
    std::string lines_;
    GameProcessResult result_;
    std::map<std::string, std::shared_ptr<JsonDocument>> answers_;
};

bool Contains(const JsonValue& array, const std::string& text) {
    for (size_t i = 0; i < array.Size(); ++i)
        if (array[i].AsString() == text) return true;
    return false;
}

const char* const kTabs[][2] = {{"hero", "HeroPanel"},
                                {"talent", "TalentPanel"},
                                {"achievement", "AchievementPanel"},
                                {"shop", "ShopPanel"},
                                {"level", "LevelPanel"}};
}  // namespace

TEST(HubAutomationE2E, ANewPlayerGoesThroughEveryTabIntoARunAndComesBackToItsProgress) {
    TempDir data;
    const std::vector<std::string> args = {"--automation", "--headless", "--seed", "2", "--data-dir", data.str()};

    Script first;
    first.Add("", R"({"cmd":"tick","seconds":1})")
        .Tap("random name", "LoginPanel/change_btn")
        .Open("create", "LoginPanel/create_btn")
        .Tick(1)
        .Add("landing", R"({"cmd":"get","what":"panels"})");
    for (const auto& [tab, screen] : kTabs)
        first.Open(std::string("tab ") + tab, std::string("BottomPanel/") + tab + "_normal_btn")
            .Add(std::string("on ") + tab, R"({"cmd":"get","what":"panels"})");
    // One draw of the first box; the highlight runs a few seconds before the prize shows.
    first.Open("shop", "BottomPanel/shop_normal_btn")
        .Open("box", "ShopPanel/box_1")
        .Tap("draw", "ShopPanel/lottery/begin_btn")
        .Add("", R"({"cmd":"tick","seconds":8})")
        .Tap("take prize", "ShopPanel/gain/gain_btn")
        .Add("coins after draw", R"({"cmd":"get","what":"text","path":"TopPanel/coin_num/num"})")
        .Tap("close wheel", "ShopPanel/lottery/close_btn")
        // The talent screen opens on its first talent; one level for its gold price.
        .Open("talents", "BottomPanel/talent_normal_btn")
        .Tap("learn", "TalentPanel/detail/upgrade_btn")
        .Add("coins after talent", R"({"cmd":"get","what":"text","path":"TopPanel/coin_num/num"})")
        .Open("chapters", "BottomPanel/level_normal_btn")
        .Tap("begin", "LevelPanel/begin_btn")
        .Tick(1)
        .Add("in run", R"({"cmd":"get","what":"panels"})")
        .Add("run state", R"({"cmd":"get","what":"define"})")
        .Add("log", R"({"cmd":"get","what":"log"})")
        // Some seconds of the run standing still (nothing killed, so no level-up holds it), then
        // out through the pause screen, and from the result screen back to the hub once its ways
        // on show.
        .Add("", R"({"cmd":"tick","seconds":6})")
        .Add("run clock", R"({"cmd":"get","what":"run"})")
        .Open("pause", "PlayingPanel/pause_btn")
        .Tap("leave", "PausePanel/card/exit_btn")
        .Tick(1)
        .Tap("confirm leave", "PausePanel/confirm/box/confirm_btn")
        .Tick(1)
        .Add("result", R"({"cmd":"get","what":"panels"})")
        .Add("title", R"({"cmd":"get","what":"text","path":"ResultPanel/card/title"})")
        .Add("", R"({"cmd":"tick","seconds":3.1})")
        .Tap("back", "ResultPanel/card/back_main_btn")
        .Tick(1)
        .Add("back in hub", R"({"cmd":"get","what":"panels"})")
        .Add("after run", R"({"cmd":"get","what":"define"})");
    first.Run(args);
    ASSERT_EQ(first.result().exit_code, 0) << first.result().output;

    ASSERT_TRUE(first["create"].Get("ok").AsBool()) << first.result().output;
    EXPECT_TRUE(Contains(first["landing"].Get("open"), "LevelPanel"));
    EXPECT_TRUE(Contains(first["landing"].Get("open"), "TopPanel"));
    EXPECT_TRUE(Contains(first["landing"].Get("open"), "BottomPanel"));
    for (const auto& [tab, screen] : kTabs) {
        SCOPED_TRACE(tab);
        EXPECT_TRUE(first[std::string("tab ") + tab].Get("ok").AsBool()) << first.result().output;
        const JsonValue open = first[std::string("on ") + tab].Get("open");
        EXPECT_TRUE(Contains(open, screen));
        for (const auto& [other_tab, other] : kTabs)
            if (std::string(other) != screen) {
                EXPECT_FALSE(Contains(open, other)) << other;
            }
    }
    for (const char* step : {"box", "draw", "take prize", "close wheel", "talents", "learn", "chapters", "begin"})
        EXPECT_TRUE(first[step].Get("ok").AsBool()) << step << ": " << first.result().output;
    EXPECT_EQ(first["coins after draw"].Get("text").AsString(), "300");
    EXPECT_EQ(first["coins after talent"].Get("text").AsString(), "200");
    EXPECT_TRUE(Contains(first["in run"].Get("open"), "GamePanel"));
    EXPECT_FALSE(Contains(first["in run"].Get("open"), "MainPanel"));
    EXPECT_EQ(first["run state"].Get("define").Get("current_copy_id").AsInt(), 52001);
    EXPECT_TRUE(Contains(first["log"].Get("lines"), "开始游戏--->level id:52001"));

    const int survived = first["run clock"].Get("seconds").AsInt();
    EXPECT_GE(survived, 5) << first.result().output;
    for (const char* step : {"pause", "leave", "back"})
        EXPECT_TRUE(first[step].Get("ok").AsBool()) << step << ": " << first.result().output;
    EXPECT_TRUE(Contains(first["result"].Get("open"), "ResultPanel"));
    EXPECT_FALSE(Contains(first["result"].Get("open"), "PausePanel"));
    EXPECT_EQ(first["title"].Get("text").AsString(), "退出战斗");
    const JsonValue hub = first["back in hub"].Get("open");
    for (const char* screen : {"MainPanel", "TopPanel", "BottomPanel"}) EXPECT_TRUE(Contains(hub, screen)) << screen;
    for (const char* screen : {"GamePanel", "ResultPanel", "PlayingPanel"}) EXPECT_FALSE(Contains(hub, screen)) << screen;
    EXPECT_TRUE(first["after run"].Get("define").Get("is_game_over").AsBool());
    EXPECT_FALSE(first["after run"].Get("define").Get("is_pause").AsBool());

    // What reached the disk once the game had quit.
    auto text = Storage::ReadText((data.path() / "GameData.json").string());
    ASSERT_TRUE(text);
    auto read = ReadGameData(*text);
    ASSERT_TRUE(read) << read.error();
    const GameData saved = read.value();
    EXPECT_EQ(saved.coin_num, 200);
    EXPECT_EQ(saved.lottery_count, 0);
    EXPECT_EQ(saved.copy_num, 1);
    int learned = 0;
    for (const auto& [id, talent] : saved.talent_local_data_list) learned += talent.level;
    EXPECT_EQ(learned, 1);
    // The run left as a failure: its survival time kept for the chapter, the stage not passed.
    const LevelLocalData* chapter = saved.level_local_data_list.Find(1);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->survival_time, survived);
    EXPECT_EQ(chapter->level, 1);
    EXPECT_EQ(saved.level_local_data_list.Size(), 1u);

    // The run's spoils stand in for a box: an item in the package. Started again, the returning
    // player finds everything kept, wears it and begins again.
    GameData record = saved;
    record.equit_local_data_list.Add(3005, EquitLocalData{3005});
    std::ofstream((data.path() / "GameData.json").string()) << WriteGameData(record);
    Script second;
    second.Add("", R"({"cmd":"tick","seconds":1})")
        .Open("begin hub", "LoginPanel/begin_btn")
        .Add("name", R"({"cmd":"get","what":"text","path":"TopPanel/player_name"})")
        .Add("coins", R"({"cmd":"get","what":"text","path":"TopPanel/coin_num/num"})")
        .Open("hero", "BottomPanel/hero_normal_btn")
        .Tap("item", "HeroPanel/right/scroll_view/content/equit_3005")
        .Add("compare", R"({"cmd":"get","what":"text","path":"HeroPanel/equited_detail/name"})")
        .Tap("wear", "HeroPanel/unequit_detail/change_btn")
        .Add("slot", R"({"cmd":"get","what":"image","path":"HeroPanel/left/equit_items/2/icon"})")
        .Open("chapters", "BottomPanel/level_normal_btn")
        .Tap("begin", "LevelPanel/begin_btn")
        .Add("run state", R"({"cmd":"get","what":"define"})")
        .Add("save", R"({"cmd":"get","what":"save"})");
    second.Run(args);
    ASSERT_EQ(second.result().exit_code, 0) << second.result().output;
    for (const char* step : {"begin hub", "hero", "item", "wear", "chapters", "begin"})
        EXPECT_TRUE(second[step].Get("ok").AsBool()) << step << ": " << second.result().output;
    EXPECT_EQ(second["name"].Get("text").AsString(), *saved.player_name);
    EXPECT_EQ(second["coins"].Get("text").AsString(), "200");
    EXPECT_EQ(second["compare"].Get("text").AsString(), "破旧护甲");
    EXPECT_EQ(second["slot"].Get("sprite").AsString(), "equip_3005");
    EXPECT_EQ(second["run state"].Get("define").Get("current_copy_id").AsInt(), 52001);
    EXPECT_TRUE(second["run state"].Get("define").Get("is_same_copy_num").AsBool());
    const JsonValue save = second["save"].Get("save");
    EXPECT_TRUE(save.Get("equited_data_list").Has("3005"));
    EXPECT_FALSE(save.Get("equited_data_list").Has("3001"));
    EXPECT_TRUE(save.Get("equit_local_data_list").Has("3001"));
    EXPECT_EQ(save.Get("coin_num").AsInt(), 200);
}

TEST(HubAutomationE2E, ChoosingAFilterAndReadingWhereTheChapterCardsAre) {
    TempDir data;
    GameData record;
    record.SetDefault();
    record.player_name = "tester";
    for (int id : {2011, 3012, 3044}) record.equit_local_data_list.Add(id, EquitLocalData{id});
    std::ofstream((data.path() / "GameData.json").string()) << WriteGameData(record);
    Script s;
    s.Add("", R"({"cmd":"tick","seconds":1})")
        .Open("begin hub", "LoginPanel/begin_btn")
        .Add("card", R"({"cmd":"get","what":"widget","path":"LevelPanel/item_parent/chapter_1"})")
        .Add("bar", R"({"cmd":"get","what":"widget","path":"LevelPanel/slider/fill"})")
        .Tap("turn", "LevelPanel/turn_left_btn")
        .Add("", R"({"cmd":"tick","seconds":0.5})")
        .Add("card after", R"({"cmd":"get","what":"widget","path":"LevelPanel/item_parent/chapter_2"})")
        .Open("hero", "BottomPanel/hero_normal_btn")
        .Open("recycle", "HeroPanel/right/recycle_btn")
        .Add("choose", R"({"cmd":"choose","path":"HeroPanel/right/recycle_dropdown","index":3})")
        .Add("filter", R"({"cmd":"get","what":"widget","path":"HeroPanel/right/recycle_dropdown"})")
        .Add("tick", R"({"cmd":"get","what":"tree","path":"HeroPanel/right/recycle_scroll/content/recycle_3044"})")
        .Add("no option", R"({"cmd":"choose","path":"HeroPanel/right/recycle_dropdown","index":7})")
        .Add("not a dropdown", R"({"cmd":"choose","path":"HeroPanel/right/recycle_btn","index":0})");
    s.Run({"--automation", "--headless", "--data-dir", data.str()});
    ASSERT_EQ(s.result().exit_code, 0) << s.result().output;
    EXPECT_DOUBLE_EQ(s["card"].Get("x").AsDouble(), 0);
    EXPECT_DOUBLE_EQ(s["card"].Get("scale").AsDouble(), 1.5);
    EXPECT_DOUBLE_EQ(s["bar"].Get("fill").AsDouble(), 0);
    EXPECT_TRUE(s["turn"].Get("ok").AsBool());
    EXPECT_DOUBLE_EQ(s["card after"].Get("x").AsDouble(), 0);
    EXPECT_DOUBLE_EQ(s["card after"].Get("scale").AsDouble(), 1.5);
    EXPECT_EQ(s["choose"].Get("value").AsInt(), 3) << s.result().output;
    EXPECT_EQ(s["filter"].Get("value").AsInt(), 3);
    EXPECT_EQ(s["filter"].Get("options").Size(), 7u);
    EXPECT_EQ(s["filter"].Get("options")[3].AsString(), "紫色及以下");
    // The quality-4 gloves are selected now: their tick is on.
    bool ticked = false;
    const JsonValue widgets = s["tick"].Get("widgets");
    for (size_t i = 0; i < widgets.Size(); ++i)
        if (widgets[i].Get("path").AsString().ends_with("/selecting")) ticked = widgets[i].Get("active").AsBool();
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(s["no option"].Get("ok").AsBool());
    EXPECT_NE(s["no option"].Get("error").AsString().find("no option 7"), std::string::npos);
    EXPECT_FALSE(s["not a dropdown"].Get("ok").AsBool());
}

// What the hub screens say, read through the protocol: a set piece worn over a plain helmet keeps
// its name, description and frame in the slot after the game is started again; recycling shows its
// coins, asks, then pays; the chapter card names the stage begin plays and a locked chapter the
// stage to pass.
TEST(HubAutomationE2E, WornSlotsRecyclingAndChapterTextsTellTheTruthAcrossARestart) {
    TempDir data;
    GameData record;
    record.SetDefault();
    record.player_name = "tester";
    for (int id : {3102, 2011}) record.equit_local_data_list.Add(id, EquitLocalData{id});
    record.level_local_data_list.Add(1, LevelLocalData{1, 0, 0, 3});
    std::ofstream((data.path() / "GameData.json").string()) << WriteGameData(record);
    const std::string slot = "HeroPanel/left/equit_items/3";
    const std::string helmet = "<color=yellow>炽焰头盔</color> \n炽焰套装部件，集齐2、4、6件获得火球加成";
    auto text = [](const std::string& path) { return R"({"cmd":"get","what":"text","path":")" + path + "\"}"; };
    auto image = [](const std::string& path) { return R"({"cmd":"get","what":"image","path":")" + path + "\"}"; };

    Script first;
    first.Add("", R"({"cmd":"tick","seconds":1})")
        .Open("begin hub", "LoginPanel/begin_btn")
        .Add("card", text("LevelPanel/item_parent/chapter_1/name"))
        .Tap("turn", "LevelPanel/turn_left_btn")
        .Add("", R"({"cmd":"tick","seconds":0.5})")
        .Add("locked", text("LevelPanel/unlock"))
        .Open("hero", "BottomPanel/hero_normal_btn")
        .Tap("pick", "HeroPanel/right/scroll_view/content/equit_3102")
        .Tap("wear", "HeroPanel/unequit_detail/change_btn")
        .Tick(1)
        .Add("slot text", text(slot + "/src"))
        .Add("slot frame", image(slot + "/bg"))
        .Open("recycle", "HeroPanel/right/recycle_btn")
        .Add("offer", text("HeroPanel/right/recycle_confirm_btn/Text"))
        .Tap("confirm", "HeroPanel/right/recycle_confirm_btn")
        .Add("question", text("HeroPanel/recycle_ask/text"))
        .Tap("yes", "HeroPanel/recycle_ask/confirm_btn")
        .Tick(1)
        .Add("save", R"({"cmd":"get","what":"save"})");
    first.Run({"--automation", "--headless", "--data-dir", data.str()});
    ASSERT_EQ(first.result().exit_code, 0) << first.result().output;
    EXPECT_EQ(first["card"].Get("text").AsString(), "幽暗森林·深处");
    EXPECT_EQ(first["locked"].Get("text").AsString(), "通关幽暗森林·巢穴后解锁");
    EXPECT_TRUE(first["wear"].Get("ok").AsBool()) << first.result().output;
    EXPECT_EQ(first["slot text"].Get("text").AsString(), helmet);
    EXPECT_EQ(first["slot frame"].Get("sprite").AsString(), "5");
    EXPECT_EQ(first["offer"].Get("text").AsString(), "回收 +20金币");  // the white shotgun 2011
    EXPECT_EQ(first["question"].Get("text").AsString(), "回收选中的1件，获得20金币？");
    const JsonValue saved = first["save"].Get("save");
    EXPECT_EQ(saved.Get("coin_num").AsInt(), 20);
    EXPECT_TRUE(saved.Get("equited_data_list").Has("3102"));
    EXPECT_FALSE(saved.Get("equit_local_data_list").Has("2011"));

    Script again;
    again.Add("", R"({"cmd":"tick","seconds":1})")
        .Open("begin hub", "LoginPanel/begin_btn")
        .Open("hero", "BottomPanel/hero_normal_btn")
        .Add("slot text", text(slot + "/src"))
        .Add("slot frame", image(slot + "/bg"))
        .Add("slot icon", image(slot + "/icon"));
    again.Run({"--automation", "--headless", "--data-dir", data.str()});
    ASSERT_EQ(again.result().exit_code, 0) << again.result().output;
    EXPECT_EQ(again["slot text"].Get("text").AsString(), helmet);
    EXPECT_EQ(again["slot frame"].Get("sprite").AsString(), "5");
    EXPECT_EQ(again["slot icon"].Get("sprite").AsString(), "equip_3102");
}
