// The automation protocol on the real binary: ticking, queries of the run state, the save and the
// log, and errors that change nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/json/JsonValue.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::shared_ptr<JsonDocument>> Answers(const std::string& output) {
    std::vector<std::shared_ptr<JsonDocument>> answers;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        auto doc = JsonDocument::Parse(line);
        EXPECT_TRUE(doc) << "not a JSON line: " << line;
        if (doc) answers.push_back(doc);
    }
    return answers;
}
}  // namespace

TEST(AutomationE2E, DrivesTheGameLineByLine) {
    TempDir res, data;
    fs::copy(GAME_SOURCE_RES, res.path(), fs::copy_options::recursive);
    const std::string script =
        R"({"cmd":"get","what":"save"})"
        "\n"
        R"({"cmd":"tick","frames":30})"
        "\n"
        R"({"cmd":"tick","seconds":0.5})"
        "\n"
        R"({"cmd":"get","what":"log"})"
        "\n"
        R"({"cmd":"get","what":"define"})"
        "\n"
        R"({"cmd":"get","what":"save"})"
        "\n"
        "not json\n"
        R"({"cmd":"fly"})"
        "\n"
        R"({"cmd":"tick","frames":-1})"
        "\n"
        R"({"cmd":"get","what":"log"})"
        "\n"
        R"({"cmd":"quit"})"
        "\n"
        R"({"cmd":"tick","frames":1})"
        "\n";
    auto run = RunGame({"--automation", "--headless", "--data-dir", (data.path() / "d").string(), "--res", res.str()},
                       script);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto answers = Answers(run.output);
    // One answer per command up to quit; nothing after it.
    ASSERT_EQ(answers.size(), 11u) << run.output;

    EXPECT_FALSE(answers[0]->Root().Get("ok").AsBool());  // the record arrives half a second in
    EXPECT_EQ(answers[1]->Root().Get("frame").AsInt(), 30);
    EXPECT_EQ(answers[2]->Root().Get("frame").AsInt(), 60);

    // The start-up's own lines in their order (the advert SDK's start-up logs between them).
    const JsonValue lines = answers[3]->Root().Get("lines");
    std::vector<std::string> startup;
    for (size_t i = 0; i < lines.Size(); ++i)
        if (lines[i].AsString().find("load json") != std::string::npos || lines[i].AsString() == "not game data,new" ||
            lines[i].AsString() == "data prepare")
            startup.push_back(lines[i].AsString());
    EXPECT_EQ(startup, (std::vector<std::string>{"<-----load json----->", "not game data,new", "data prepare"}))
        << run.output;

    const JsonValue define = answers[4]->Root().Get("define");
    EXPECT_EQ(define.Get("current_copy_id").AsInt(), 52001);
    EXPECT_EQ(define.Get("hero_layer").AsInt(), 11);

    const JsonValue save = answers[5]->Root().Get("save");
    EXPECT_EQ(save.Get("lottery_count").AsInt(), 1);
    EXPECT_TRUE(save.Get("is_music").AsBool());

    for (size_t i : {6u, 7u, 8u}) {
        EXPECT_FALSE(answers[i]->Root().Get("ok").AsBool());
        EXPECT_FALSE(answers[i]->Root().Get("error").AsString().empty());
    }
    // The failed tick ran nothing, and the log was emptied by the first query.
    EXPECT_EQ(answers[9]->Root().Get("lines").Size(), 0u);
    EXPECT_TRUE(answers[10]->Root().Get("ok").AsBool());
}
