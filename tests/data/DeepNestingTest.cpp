// Every JSON reader of the game meets text nested far deeper than any of its files: tables, the
// data checker, the save and the parser itself refuse it as unreadable instead of running out of
// stack (the sanitizer build has far less room to spare).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/DataChecker.h"
#include "data/GameDataJson.h"
#include "data/TableReader.h"
#include "platform/json/JsonValue.h"
#include "support/TempDir.h"

namespace {
std::string Nested(size_t depth, const std::string& open, const std::string& close) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += open;
    for (size_t i = 0; i < depth; ++i) text += close;
    return text;
}

struct Shape {
    const char* what;
    std::string text;
};

std::vector<Shape> DeepShapes() {
    return {
        {"arrays", Nested(200000, "[", "]")},
        {"objects", Nested(200000, R"({"a":)", "}")},
        {"unclosed", std::string(300000, '[')},
        {"inside a row", "[{\"id\":1,\"name\":" + Nested(100000, "[", "]") + "}]"},
    };
}
}  // namespace

TEST(DeepNesting, TheParserTakesItsLimitAndRefusesOneLevelMore) {
    const size_t limit = JsonDocument::kMaxDepth;
    EXPECT_NE(JsonDocument::Parse(Nested(limit, "[", "]")), nullptr);
    std::string why;
    EXPECT_EQ(JsonDocument::Parse(Nested(limit + 1, "[", "]"), &why), nullptr);
    EXPECT_EQ(why, "nested deeper than 256 levels at offset 256");
    // Brackets inside strings are text, not nesting.
    EXPECT_NE(JsonDocument::Parse("[\"" + std::string(1000, '[') + "\\\"[[\"]"), nullptr);
}

TEST(DeepNesting, EveryReaderRefusesItAsUnreadable) {
    for (const Shape& shape : DeepShapes()) {
        SCOPED_TRACE(shape.what);
        auto table = ReadTable(JsonNames::equip, shape.text);
        ASSERT_FALSE(table);
        EXPECT_EQ(table.error().rfind("Json/equip: not valid JSON: nested deeper than 256 levels", 0), 0u)
            << table.error();
        EXPECT_FALSE(ReadGameData(shape.text));
        EXPECT_FALSE(ReadGameDataSalvaging(shape.text));
    }
}

TEST(DeepNesting, TheDataCheckerNamesTheTableFromDisk) {
    TempDir res;
    std::filesystem::create_directories(res.path() / "Json");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GAME_SOURCE_RES) / "Json"))
        std::filesystem::copy_file(entry.path(), res.path() / "Json" / entry.path().filename());
    std::ofstream(res.path() / "Json" / "monster.json", std::ios::trunc) << Nested(200000, "[", "]");
    const auto findings = DataChecker::Check(res.str());
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].rfind("Json/monster: not valid JSON: nested deeper than 256 levels", 0), 0u) << findings[0];
}
