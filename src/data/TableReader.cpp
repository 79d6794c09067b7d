/*
 * Turns one table's JSON text into typed rows. ReadTable picks the row type from the member;
 * ReadRows parses the text, checks that the root is an array of objects and maps each object onto
 * a new row. The first problem ends the read with a message naming the file and, once a row is
 * reached, its position, so a partly read table is not returned.
 */
#include "data/TableReader.h"

#include <string>

#include "data/AchievementData.h"
#include "data/CopyTimeData.h"
#include "data/EquitComData.h"
#include "data/EquitData.h"
#include "data/HeroData.h"
#include "data/HeroLvData.h"
#include "data/LevelData.h"
#include "data/MonsterData.h"
#include "data/Random_nameData.h"
#include "data/SettingData.h"
#include "data/ShopData.h"
#include "data/SkillData.h"
#include "data/TalentData.h"
#include "platform/json/JsonMapper.h"

namespace {

// Positions count from 0 in file order, giving for example "row 3 (id 12)". The id is left out
// unless it is an integer, because the label is also needed when the id column itself is missing
// or of the wrong kind.
std::string RowLabel(size_t index, JsonValue row) {
    std::string label = "row " + std::to_string(index);
    const JsonValue id = row.Get("id");
    if (id.IsInt()) label += " (id " + std::to_string(id.AsInt()) + ")";
    return label;
}

template <class Row>
JsonResult<TableRows> ReadRows(JsonNames table, std::string_view text) {
    const std::string file = "Json/" + std::string(JsonNamesToString(table));
    std::string parse_error;
    const auto doc = JsonDocument::Parse(text, &parse_error);
    if (!doc) return JsonResult<TableRows>::Fail(file + ": not valid JSON: " + parse_error);
    const JsonValue root = doc->Root();
    if (!root.IsArray())
        return JsonResult<TableRows>::Fail(file + ": expected an array of rows, found " +
                                           json_mapper_detail::Describe(root));

    TableRows rows;
    rows.reserve(root.Size());
    for (size_t i = 0; i < root.Size(); ++i) {
        const JsonValue element = root[i];
        if (!element.IsObject())
            return JsonResult<TableRows>::Fail(file + ": row " + std::to_string(i) + ": expected an object, found " +
                                               json_mapper_detail::Describe(element));
        // Created as the concrete row type so the mapper can fill that type's columns, then stored
        // among the table's rows, which are handled as DataBase from there on.
        auto row = std::make_shared<Row>();
        JsonReadError error;
        if (!JsonMapper::ReadInto(element, *row, error)) {
            // Rows are flat, so the path is the column.
            return JsonResult<TableRows>::Fail(file + ": " + RowLabel(i, element) + ", column \"" + error.PathText() +
                                               "\": " + error.what);
        }
        rows.push_back(std::move(row));
    }
    return JsonResult<TableRows>::Ok(std::move(rows));
}

}  // namespace

JsonResult<TableRows> ReadTable(JsonNames table, std::string_view text) {
    // This pairing of member and row type is a contract with LoadDataManager's GetTable and
    // GetRow, whose static casts check nothing: asking for the equip rows as ShopData would
    // compile and be undefined behaviour. A changed row type here needs the same change at the
    // callers.
    switch (table) {
        case JsonNames::achievement: return ReadRows<AchievementData>(table, text);
        case JsonNames::copy: return ReadRows<LevelData>(table, text);
        case JsonNames::copy_time: return ReadRows<CopyTimeData>(table, text);
        // Succeeds with no rows and without looking at the text. LoadAll handles this member
        // before it would call here.
        case JsonNames::copy_event: return JsonResult<TableRows>::Ok({});
        case JsonNames::equip: return ReadRows<EquitData>(table, text);
        case JsonNames::equip_com: return ReadRows<EquitComData>(table, text);
        case JsonNames::hero: return ReadRows<HeroData>(table, text);
        case JsonNames::hero_lv: return ReadRows<HeroLvData>(table, text);
        case JsonNames::monster: return ReadRows<MonsterData>(table, text);
        case JsonNames::props: return ReadRows<TalentData>(table, text);
        case JsonNames::setting: return ReadRows<SettingData>(table, text);
        case JsonNames::skills: return ReadRows<SkillData>(table, text);
        case JsonNames::random_name: return ReadRows<Random_nameData>(table, text);
        case JsonNames::shop: return ReadRows<ShopData>(table, text);
    }
    // Reached only by a value outside the enumeration, such as 14 made by a cast. The switch has
    // no default, so a compiler can warn when a new member lacks a case.
    return JsonResult<TableRows>::Fail("Json/?: no table with the value " + std::to_string(static_cast<int>(table)));
}
