// The login screen driven through the automation protocol on the real binary: a new player asks for
// a random name, types a blocked word that vanishes and creates; started again, the returning player
// begins. Also the errors of the interface commands.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/json/JsonValue.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
// Lines that do not parse as JSON are skipped, so ordinary program output between the answers does
// not shift them. The tests rely on this: answer i belongs to command i, counted from zero.
std::vector<std::shared_ptr<JsonDocument>> Answers(const std::string& output) {
    std::vector<std::shared_ptr<JsonDocument>> answers;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (auto doc = JsonDocument::Parse(line)) answers.push_back(doc);
    return answers;
}
// Each command gets its own line feed, the last one too, so the process reads one JSON object per
// line.
std::string Script(const std::vector<std::string>& commands) {
    std::string s;
    for (const auto& c : commands) s += c + "\n";
    return s;
}
// An element must equal the text in full; a log line that merely contains it does not count.
bool Contains(const JsonValue& array, const std::string& text) {
    for (size_t i = 0; i < array.Size(); ++i)
        if (array[i].AsString() == text) return true;
    return false;
}
// Returns the first widget whose path matches exactly, or a default JsonValue when the tree lists
// none.
JsonValue Widget(const JsonValue& tree, const std::string& path) {
    JsonValue widgets = tree.Get("widgets");
    for (size_t i = 0; i < widgets.Size(); ++i)
        if (widgets[i].Get("path").AsString() == path) return widgets[i];
    return {};
}
}  // namespace

// Two processes run one after the other on the same data directory. The first finds no save and
// must create a name; the second finds the save the first one left. The TempDir therefore has to
// outlive both runs.
TEST(LoginAutomationE2E, ANewPlayerNamesTheHeroAndAReturningPlayerBegins) {
    TempDir data;
    const std::vector<std::string> args = {"--automation", "--headless", "--data-dir", data.str()};
    auto first = RunGame(args, Script({
        R"({"cmd":"tick","seconds":1})",
        R"({"cmd":"get","what":"panels"})",
        R"({"cmd":"get","what":"tree","path":"LoginPanel"})",
        R"({"cmd":"tap","path":"LoginPanel/begin_btn"})",
        R"({"cmd":"tap","path":"LoginPanel/change_btn"})",
        R"({"cmd":"get","what":"text","path":"LoginPanel/InputField"})",
        R"({"cmd":"tap","path":"LoginPanel/InputField"})",
        R"({"cmd":"type","path":"LoginPanel/InputField","text":"傻逼"})",
        R"({"cmd":"get","what":"log"})",
        R"({"cmd":"tick","frames":1})",
        R"({"cmd":"get","what":"text","path":"LoginPanel/show_box"})",
        R"({"cmd":"tap","path":"LoginPanel/create_btn"})",
        R"({"cmd":"tick","frames":2})",
        R"({"cmd":"get","what":"panels"})",
        R"({"cmd":"get","what":"save"})",
        R"({"cmd":"quit"})",
    }));
    ASSERT_EQ(first.exit_code, 0) << first.output;
    auto a = Answers(first.output);
    // Sixteen commands, sixteen answers. This is an ASSERT because the fixed indices below would
    // otherwise read past the end or look at the wrong command's answer.
    ASSERT_EQ(a.size(), 16u) << first.output;
    EXPECT_TRUE(Contains(a[1]->Root().Get("open"), "LoginPanel"));
    EXPECT_FALSE(Contains(a[1]->Root().Get("open"), "MainPanel"));
    const JsonValue tree = a[2]->Root();
    EXPECT_TRUE(Widget(tree, "LoginPanel/create_btn").Get("shown").AsBool());
    EXPECT_EQ(Widget(tree, "LoginPanel/create_btn").Get("kinds").AsString(), "Image,Button");
    EXPECT_TRUE(Widget(tree, "LoginPanel/InputField").Get("shown").AsBool());
    EXPECT_FALSE(Widget(tree, "LoginPanel/begin_btn").Get("shown").AsBool());
    // The begin button is hidden for a new player.
    EXPECT_FALSE(a[3]->Root().Get("ok").AsBool());
    EXPECT_NE(a[3]->Root().Get("error").AsString().find("hidden"), std::string::npos);
    // A random name, then the blocked word typed after it vanishes again.
    ASSERT_TRUE(a[4]->Root().Get("ok").AsBool()) << first.output;
    // The name is random, so it is read from the fifth command's follow-up, a[5], and the later
    // checks compare with that value instead of a fixed text.
    const std::string name = a[5]->Root().Get("text").AsString();
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(a[5]->Root().Get("shown").AsBool());
    // The type command answers with the field's resulting text. Equality with the earlier name
    // shows that the filter took out only the blocked word and left the name before it intact.
    EXPECT_EQ(a[7]->Root().Get("text").AsString(), name);
    EXPECT_TRUE(Contains(a[8]->Root().Get("lines"), "包含敏感词汇:傻逼,需要进行替换"));
    EXPECT_TRUE(Contains(a[8]->Root().Get("lines"), name));
    // Paths are read below the panel: the notice is not part of the login screen.
    EXPECT_FALSE(a[10]->Root().Get("ok").AsBool());
    // Creating needs a name that is not empty, which holds here because the random name survived
    // the filter.
    ASSERT_TRUE(a[11]->Root().Get("ok").AsBool()) << first.output;
    EXPECT_TRUE(Contains(a[13]->Root().Get("open"), "MainPanel"));
    EXPECT_FALSE(Contains(a[13]->Root().Get("open"), "LoginPanel"));
    // The save is asked for two frames after the create tap and must hold the very name the input
    // showed.
    EXPECT_EQ(a[14]->Root().Get("save").Get("player_name").AsString(), name);

    // The same arguments again, hence the same data directory: only the saved name makes this run
    // differ from the first.
    auto second = RunGame(args, Script({
        R"({"cmd":"tick","seconds":1})",
        R"({"cmd":"get","what":"tree","path":"LoginPanel"})",
        R"({"cmd":"tap","path":"LoginPanel/create_btn"})",
        R"({"cmd":"get","what":"text","path":"LoginPanel/begin_btn/Text"})",
        R"({"cmd":"tap","path":"LoginPanel/begin_btn"})",
        R"({"cmd":"get","what":"panels"})",
        R"({"cmd":"quit"})",
    }));
    ASSERT_EQ(second.exit_code, 0) << second.output;
    auto b = Answers(second.output);
    ASSERT_EQ(b.size(), 7u) << second.output;
    EXPECT_TRUE(Widget(b[1]->Root(), "LoginPanel/begin_btn").Get("shown").AsBool());
    EXPECT_FALSE(Widget(b[1]->Root(), "LoginPanel/InputField").Get("shown").AsBool());
    // The roles are swapped from the first run: now the create button refuses the tap and the
    // begin button accepts it.
    EXPECT_FALSE(b[2]->Root().Get("ok").AsBool());
    EXPECT_EQ(b[3]->Root().Get("text").AsString(), "开始游戏");
    EXPECT_TRUE(b[3]->Root().Get("shown").AsBool());
    ASSERT_TRUE(b[4]->Root().Get("ok").AsBool()) << second.output;
    EXPECT_TRUE(Contains(b[5]->Root().Get("open"), "MainPanel"));
    EXPECT_FALSE(Contains(b[5]->Root().Get("open"), "LoginPanel"));
}

// A refused command must not end the process or swallow its answer: the script runs on to quit,
// exits with 0 and still yields one answer for each of its twelve commands.
TEST(LoginAutomationE2E, InterfaceCommandsRefuseWhatCannotBeDone) {
    TempDir data;
    auto run = RunGame({"--automation", "--headless", "--data-dir", data.str()}, Script({
        R"({"cmd":"tick","seconds":1})",
        R"({"cmd":"tap","path":"NoSuchPanel/x"})",
        R"({"cmd":"tap","path":"LoginPanel/nothing_here"})",
        R"({"cmd":"tap","path":"LoginPanel/advice"})",
        R"({"cmd":"tap"})",
        R"({"cmd":"type","path":"LoginPanel/create_btn","text":"x"})",
        R"({"cmd":"get","what":"text","path":"LoginPanel/bg"})",
        R"({"cmd":"screenshot","file":"x.png"})",
        R"({"cmd":"tap","path":"LoginPanel/cadpa_btn"})",
        R"({"cmd":"tap","path":"LoginPanel/create_btn"})",
        R"({"cmd":"get","what":"text","path":"LoginPanel/cadpa/Text"})",
        R"({"cmd":"quit"})",
    }));
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto a = Answers(run.output);
    ASSERT_EQ(a.size(), 12u) << run.output;
    // Answers 1 to 7 are the refusals, in script order: an unknown panel, an unknown widget, a tap
    // on the advice, a tap without a path, typing into a button, reading text from the background,
    // and a screenshot while headless. Each must carry an error message as well as a false ok.
    for (size_t i = 1; i <= 7; ++i) {
        EXPECT_FALSE(a[i]->Root().Get("ok").AsBool()) << i;
        EXPECT_FALSE(a[i]->Root().Get("error").AsString().empty()) << i;
    }
    EXPECT_NE(a[1]->Root().Get("error").AsString().find("no panel"), std::string::npos);
    EXPECT_NE(a[7]->Root().Get("error").AsString().find("window"), std::string::npos);
    // The notice lies over the screen: the create button under it cannot be tapped.
    EXPECT_TRUE(a[8]->Root().Get("ok").AsBool());
    EXPECT_FALSE(a[9]->Root().Get("ok").AsBool());
    // The error must say covered, not hidden as for the begin button in the test above: here the
    // button is refused because the notice opened by the previous tap lies over it.
    EXPECT_NE(a[9]->Root().Get("error").AsString().find("covered"), std::string::npos);
    EXPECT_TRUE(a[10]->Root().Get("shown").AsBool());
    EXPECT_NE(a[10]->Root().Get("text").AsString().find("12"), std::string::npos);
}
