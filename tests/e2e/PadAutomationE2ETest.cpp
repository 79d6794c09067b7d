// The pad and the focus through the automation protocol on the real binary: a scripted pad names
// the hero and reaches the chapter screen's begin button, the back key asks whether to quit and B
// stays, the question's confirm ends the game normally; and the pad command's errors.

#include <gtest/gtest.h>

#include "support/GameSession.h"
#include "support/TempDir.h"

namespace {
std::string Focus(GameSession& game) {
    auto answer = game.Send(R"({"cmd":"get","what":"focus"})");
    if (!answer || !answer->Root().Get("ok").AsBool()) return "<no answer>";
    const JsonValue path = answer->Root().Get("path");
    return path.IsString() ? path.AsString() : "";
}
void Press(GameSession& game, const std::string& button) {
    game.Send(R"({"cmd":"pad","button":")" + button + R"(","down":true})");
    game.Send(R"({"cmd":"tick","frames":1})");
    game.Send(R"({"cmd":"pad","button":")" + button + R"(","down":false})");
    game.Send(R"({"cmd":"tick","frames":1})");
}
bool Open(GameSession& game, const std::string& panel) {
    auto answer = game.Send(R"({"cmd":"get","what":"panels"})");
    const JsonValue open = answer ? answer->Root().Get("open") : JsonValue();
    for (size_t i = 0; i < open.Size(); ++i)
        if (open[i].AsString() == panel) return true;
    return false;
}
}  // namespace

TEST(PadAutomationE2E, AScriptedPadNamesTheHeroAndTheBackKeyAsksBeforeQuitting) {
    TempDir data;
    GameSession game({"--headless", "--no-ads", "--seed", "3", "--data-dir", data.str()});
    ASSERT_TRUE(game.running());
    game.Send(R"({"cmd":"tick","seconds":1})");
    EXPECT_EQ(Focus(game), "") << "no focus shows before the pad or keys are used";
    Press(game, "a");
    EXPECT_EQ(Focus(game), "LoginPanel/create_btn");
    auto name = game.Send(R"({"cmd":"get","what":"text","path":"LoginPanel/InputField"})");
    EXPECT_FALSE(name->Root().Get("text").AsString().empty()) << "a name is offered to a pad";
    Press(game, "a");
    game.Send(R"({"cmd":"tick","frames":10})");
    EXPECT_TRUE(Open(game, "MainPanel"));
    EXPECT_EQ(Focus(game), "LevelPanel/begin_btn");
    auto focus = game.Send(R"({"cmd":"get","what":"focus"})");
    EXPECT_GT(focus->Root().Get("candidates").Size(), 3u) << "the top bar, the chapter screen and the tabs";

    // The back key: the question, its cancel focused; B stays.
    game.Send(R"({"cmd":"key","key":"escape","down":true})");
    game.Send(R"({"cmd":"tick","frames":1})");
    game.Send(R"({"cmd":"key","key":"escape","down":false})");
    game.Send(R"({"cmd":"tick","frames":2})");
    EXPECT_TRUE(Open(game, "QuitPanel"));
    EXPECT_EQ(Focus(game), "QuitPanel/card/cancel_btn");
    auto text = game.Send(R"({"cmd":"get","what":"text","path":"QuitPanel/card/Text"})");
    EXPECT_EQ(text->Root().Get("text").AsString(), "确定退出游戏？");
    Press(game, "b");
    EXPECT_FALSE(Open(game, "QuitPanel"));
    EXPECT_EQ(Focus(game), "LevelPanel/begin_btn");

    // Errors change nothing.
    for (const char* bad : {R"({"cmd":"pad"})", R"({"cmd":"pad","button":"z","down":true})",
                            R"({"cmd":"pad","button":"a"})", R"({"cmd":"pad","axis":"leftx","value":2})",
                            R"({"cmd":"pad","axis":"sideways","value":0})"}) {
        auto answer = game.Send(bad);
        ASSERT_TRUE(answer) << bad;
        EXPECT_FALSE(answer->Root().Get("ok").AsBool(true)) << bad;
    }
    // Back to the question; confirm quits with exit code 0 before any quit command.
    Press(game, "back");
    ASSERT_TRUE(Open(game, "QuitPanel"));
    game.Send(R"({"cmd":"pad","button":"dpleft","down":true})");
    game.Send(R"({"cmd":"tick","frames":1})");
    game.Send(R"({"cmd":"pad","button":"dpleft","down":false})");
    game.Send(R"({"cmd":"tick","frames":1})");
    EXPECT_EQ(Focus(game), "QuitPanel/card/confirm_btn");
    game.Send(R"({"cmd":"pad","button":"a","down":true})");
    game.SendLine(R"({"cmd":"tick","frames":2})");
    EXPECT_EQ(game.SendLine(R"({"cmd":"get","what":"panels"})"), "") << "the game has ended";
    EXPECT_EQ(game.Quit(), 0);
}
