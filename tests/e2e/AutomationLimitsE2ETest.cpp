// The automation protocol on the real binary against what a careless or hostile script sends:
// every line gets exactly one answer, a tick too long to count is refused and runs nothing, echoed
// input is cut, and a line nested far too deep is an error like any other.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/json/JsonValue.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(AutomationLimitsE2E, EveryLineIsAnsweredAndNothingOverflows) {
    TempDir res, data;
    fs::copy(GAME_SOURCE_RES, res.path(), fs::copy_options::recursive);
    struct Line {
        std::string text;
        bool ok;
        std::string error_start;  // empty: any error
    };
    const std::string long_name(1 << 20, 'x');
    const std::vector<Line> lines = {
        {R"({"cmd":"tick","frames":2})", true, ""},
        {"", false, "an empty line is no command"},
        {"   \t", false, "an empty line is no command"},
        {R"({"cmd":"tick","seconds":1e18})", false, "at most 108000 frames per tick"},
        {R"({"cmd":"tick","seconds":1e300})", false, "at most 108000 frames per tick"},
        {R"({"cmd":"tick","seconds":1800.01})", false, "at most 108000 frames per tick"},
        {R"({"cmd":"tick","seconds":-0.0001})", false, "\"seconds\" must be a number >= 0"},
        {R"({"cmd":")" + long_name + R"("})", false, "unknown command \"xxxx"},
        {R"({"cmd":"get","what":")" + long_name + R"("})", false, "nothing to get named \"xxxx"},
        {std::string(100000, '['), false, "not JSON: nested deeper than 256 levels"},
        {R"({"cmd":"get","what":")" + std::string(5 << 20, 'y') + R"("})", false, "a line is at most 4194304 bytes"},
        {R"({"cmd":"tick","frames":1})", true, ""},
    };
    std::string script;
    for (const Line& l : lines) script += l.text + "\n";
    script += R"({"cmd":"quit"})" "\n";
    auto run = RunGame({"--automation", "--headless", "--data-dir", (data.path() / "d").string(), "--res", res.str()},
                       script);
    ASSERT_EQ(run.exit_code, 0) << run.output.substr(0, 2000);

    std::istringstream out(run.output);
    std::string answer;
    std::vector<std::shared_ptr<JsonDocument>> answers;
    while (std::getline(out, answer)) {
        EXPECT_LT(answer.size(), 1000u) << "an answer echoes too much";
        auto doc = JsonDocument::Parse(answer);
        ASSERT_TRUE(doc) << answer.substr(0, 200);
        answers.push_back(doc);
    }
    ASSERT_EQ(answers.size(), lines.size() + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].text.substr(0, 60));
        const JsonValue a = answers[i]->Root();
        EXPECT_EQ(a.Get("ok").AsBool(), lines[i].ok);
        if (!lines[i].ok) {
            EXPECT_EQ(a.Get("error").AsString().rfind(lines[i].error_start, 0), 0u) << a.Get("error").AsString();
        }
    }
    // The refused ticks ran nothing: two frames, then one.
    EXPECT_EQ(answers[0]->Root().Get("frame").AsInt(), 2);
    EXPECT_EQ(answers[lines.size() - 1]->Root().Get("frame").AsInt(), 3);
}
