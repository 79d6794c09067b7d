// Table lookups, random names and the loader's failure messages.

#include <filesystem>
#include <fstream>
#include <set>

#include "DataFixture.h"
#include "data/EffectTable.h"
#include "data/LoadDataManager.h"
#include "data/MonsterData.h"

namespace {
// Each test but the last puts a LoadDataManager into the test's world. LoadAll reads the tables
// from the test's own resource folder and either makes them ready for lookup or returns false with
// one error message. Tests of bad data therefore rewrite a table or the effects file before they
// load, as the loader works on what is on disk at that moment. The last test calls a static helper
// and needs no world.
class LoaderTest : public DataFixture {
protected:
    LoadDataManager* Loader() {
        GameObject* g = world_->CreateGameObject("loader");
        auto* loader = g->AddComponent<LoadDataManager>();
        std::string error;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns
        // nothing.
        EXPECT_TRUE(loader->LoadAll(&error)) << error;
        return loader;
    }
};
}  // namespace

TEST_F(LoaderTest, LookupByIdTakesTheLastMatchOrElseTheFirstRow) {
    LoadDataManager* loader = Loader();
    // Fixture monsters: ids 5, 7, 5.
    EXPECT_EQ(loader->GetRow<MonsterData>(JsonNames::monster, 5)->name, "second five");
    EXPECT_EQ(loader->GetRow<MonsterData>(JsonNames::monster, 7)->name, "seven");
    // No row has id 9, so the first row is returned. A row from this lookup is thus no proof that
    // the id exists.
    EXPECT_EQ(loader->GetRow<MonsterData>(JsonNames::monster, 9)->name, "first five");
    EXPECT_EQ(loader->GetDataBaseLenght(JsonNames::monster), 3);

    // The plain list keeps the file's order and both rows with id 5. Only the lookup by id picks
    // between them.
    const TableRows* rows = loader->GetDataBase(JsonNames::monster);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ((*rows)[0]->name, "first five");
    EXPECT_EQ((*rows)[2]->name, "second five");

    // copy_event is stored but holds no rows.
    EXPECT_TRUE(loader->jsonDataList.Contains("copy_event"));
    EXPECT_EQ(loader->GetDataBase(JsonNames::copy_event), nullptr);
    EXPECT_EQ(loader->GetDataBaseLenght(JsonNames::copy_event), 0);
    EXPECT_EQ(loader->fileNameList.front(), "achievement");
    EXPECT_EQ(loader->fileNameList.back(), "shop");
}

TEST_F(LoaderTest, RandomNamesNeverUseTheFirstRowAndMixRows) {
    LoadDataManager* loader = Loader();
    std::set<std::string> names;
    for (int i = 0; i < 300; ++i) {
        const std::string name = loader->GetRandomName(JsonNames::random_name);
        // The three parts in the fixture are one character each, so a name of length 3 has all of
        // them.
        ASSERT_EQ(name.size(), 3u);
        EXPECT_EQ(name.find('X'), std::string::npos) << name;
        names.insert(name);
    }
    // Parts are drawn independently: mixed rows such as "Ab3" turn up, not only "Aa1", "Bb2", "Cc3".
    EXPECT_GT(names.size(), 3u);
}

TEST_F(LoaderTest, RandomNameNeedsTwoRows) {
    WriteTable("random_name", R"([{"id":1,"name_front":"A","name_center":"b","name_later":"c"}])");
    // The first row is never drawn from, so a table with one row leaves nothing to choose and the
    // name is empty.
    EXPECT_EQ(Loader()->GetRandomName(JsonNames::random_name), "");
}

TEST_F(LoaderTest, AnEmptyLoaderAnswersNothing) {
    LoadDataManager* loader = LoadDataManager::Instance();
    ASSERT_NE(loader, nullptr);
    // Two frames pass to show that the loader does not start loading by itself.
    Tick(2);
    EXPECT_FALSE(loader->IsLoaded());
    EXPECT_EQ(loader->GetDataBase(JsonNames::equip), nullptr);
    EXPECT_EQ(loader->GetDataBase(JsonNames::equip, 1), nullptr);
    EXPECT_EQ(loader->GetDataBaseLenght(JsonNames::equip), 0);
    EXPECT_EQ(loader->GetRandomName(JsonNames::random_name), "");
    EXPECT_FALSE(Logged("<-----load json----->"));
}

TEST_F(LoaderTest, FailuresNameTheFileTheRowAndTheColumn) {
    struct Case {
        const char* table;
        const char* text;
        const char* message;
    };
    // Rows are counted from 0. The row's id is added once it has been read, as in "row 0 (id
    // 10000)"; when the id column itself is at fault, the message has only the row number.
    const Case cases[] = {
        {"monster", R"({"id":1})", "Json/monster: expected an array of rows, found an object"},
        {"monster", R"([{"id":1},7])", "Json/monster: row 1: expected an object, found a number"},
        {"monster", R"([{"id":1},{"id":"2"}])", R"(Json/monster: row 1, column "id": expected an integer, found a string)"},
        {"setting", R"([{"id":10000,"vale":5}])",
         R"(Json/setting: row 0 (id 10000), column "vale": expected a string, found a number)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteTable(c.table, c.text);
        GameObject* g = world_->CreateGameObject("loader");
        auto* loader = g->AddComponent<LoadDataManager>();
        std::string error;
        EXPECT_FALSE(loader->LoadAll(&error));
        EXPECT_EQ(error, c.message);
        EXPECT_FALSE(loader->IsLoaded());
        // Removed at once, so that the next round does not start with this loader still in the
        // world.
        world_->DestroyImmediate(g);
        // Puts a readable table back. Otherwise the next case, which may break a different table,
        // could be stopped by this one's fault.
        WriteTable(c.table, R"([{"id":1}])");
    }
}

TEST_F(LoaderTest, ABrokenEffectTableStopsTheLoadLikeATable) {
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before LoadAll reads it.
    std::ofstream(res_.path() / "Rules" / "effects.json") << R"({"skills":[{"id":5}],"talents":[]})";
    GameObject* g = world_->CreateGameObject("loader");
    auto* loader = g->AddComponent<LoadDataManager>();
    std::string error;
    EXPECT_FALSE(loader->LoadAll(&error));
    EXPECT_EQ(error, R"(Rules/effects: skills entry 0 (id 5): give exactly one of "effects", "acts_in" and "acts_on_nothing")");
    EXPECT_FALSE(loader->IsLoaded());
    std::filesystem::remove(res_.path() / "Rules" / "effects.json");
    // The same loader tries again after its failure. A missing effects file stops the load just as
    // a faulty one does.
    EXPECT_FALSE(loader->LoadAll(&error));
    EXPECT_EQ(error, "Rules/effects: the table is missing");
}

TEST_F(LoaderTest, UnknownKeysAreSkippedAndMissingColumnsStayEmpty) {
    WriteTable("monster", R"([{"id":3,"no_such_column":[1,2],"name":"n"}])");
    auto row = Loader()->GetRow<MonsterData>(JsonNames::monster, 3);
    EXPECT_EQ(row->name, "n");
    // The row has no "src", and the field is simply empty; only a value of the wrong type is an
    // error.
    EXPECT_EQ(row->src, "");
}

TEST(ToFirstUpperTest, UpperCasesOnlyTheFirstLetter) {
    EXPECT_EQ(LoadDataManager::ToFirstUpper("hello world"), "Hello world");
    // The rest of the word is left as it is, not turned to lower case.
    EXPECT_EQ(LoadDataManager::ToFirstUpper("hELLO"), "HELLO");
    EXPECT_EQ(LoadDataManager::ToFirstUpper(""), "");
    // The first character takes several bytes in UTF-8 and has no upper case, so the text must
    // come back byte for byte.
    EXPECT_EQ(LoadDataManager::ToFirstUpper("名字"), "名字");
}
