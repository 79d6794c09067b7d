// Every picture name the game asks for exists in the sheet it is looked up in: the icon columns of
// the shipped tables (read with the game's own table reader) in the atlas "icon", and the fixed
// names the screens use in "icon", "icon_bg", "items" and the picture sheet "items".

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "ArtSheet.h"
#include "data/EquitComData.h"
#include "data/EquitData.h"
#include "data/MonsterData.h"
#include "data/ShopData.h"
#include "data/SkillData.h"
#include "data/TableReader.h"
#include "data/TalentData.h"

namespace {

ArtSheet LoadOrFail(const std::string& path) {
    std::string error;
    std::optional<ArtSheet> sheet = ArtSheet::Load(ArtSheet::GeneratedDir(), path, error);
    EXPECT_TRUE(sheet) << error;
    return sheet ? *sheet : ArtSheet{};
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class Row>
std::vector<std::string> Icons(JsonNames table) {
    std::string name(JsonNamesToString(table));
    auto rows = ReadTable(table, ReadText(std::string(GAME_SOURCE_RES) + "/Json/" + name + ".json"));
    std::vector<std::string> out;
    EXPECT_TRUE(rows.ok()) << name;
    if (!rows.ok()) return out;
    for (const auto& r : rows.value()) out.push_back(std::static_pointer_cast<Row>(r)->icon);
    EXPECT_FALSE(out.empty()) << name;
    return out;
}

struct TableCase {
    const char* table;
    std::function<std::vector<std::string>()> icons;
};

TEST(SpriteNames, EveryIconTheTablesNameIsInTheIconAtlas) {
    ArtSheet icon = LoadOrFail("Atlas/icon");
    const TableCase cases[] = {
        {"equip", [] { return Icons<EquitData>(JsonNames::equip); }},
        {"equip_com", [] { return Icons<EquitComData>(JsonNames::equip_com); }},
        {"skills", [] { return Icons<SkillData>(JsonNames::skills); }},
        {"props", [] { return Icons<TalentData>(JsonNames::props); }},
        {"shop", [] { return Icons<ShopData>(JsonNames::shop); }},
        // no screen shows a monster's icon yet; a roster or debug view would look there too
        {"monster", [] { return Icons<MonsterData>(JsonNames::monster); }},
    };
    for (const TableCase& c : cases)
        for (const std::string& name : c.icons())
            EXPECT_TRUE(icon.Find(name)) << "table " << c.table << " names icon \"" << name << "\", missing from Atlas/icon";
}

TEST(SpriteNames, TheScreensFixedNamesAreInTheirAtlases) {
    struct Case {
        const char* sheet;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"Atlas/icon", {"jb"}},
        {"Atlas/icon_bg",
         {"1", "2", "3", "4", "5", "6", "7", "kuang", "xuanzhongkuang", "xuanzhongkuang_red", "jinengkuang_weixuanzhon",
          "tianfukuangzhuangtai_1", "tianfukuangzhuangtai_2", "tianfukuangzhuangtai_3", "zhuanshutubiaokuang_1",
          "zhuanshutubiaokuang_2", "zhuanshutubiaokuang_3", "cjk", "jbk", "jinengkuangdi_weixuanzhon", "hud_pause",
          "hud_joystick_ring", "hud_joystick_knob", "hud_shoot", "hud_level", "hud_video", "result_ribbon"}},
        {"Atlas/items", {"xd", "xd_lose"}},
    };
    for (const Case& c : cases) {
        ArtSheet sheet = LoadOrFail(c.sheet);
        for (const std::string& n : c.names) EXPECT_TRUE(sheet.Find(n)) << "\"" << n << "\" missing from " << c.sheet;
    }
}

TEST(SpriteNames, ThePictureSheetNamesEachPictureWithItsFileSuffix) {
    // the sheet lookup finds "<name>.png", never the bare name, so the sheet must carry the suffix
    ArtSheet atlas = LoadOrFail("Atlas/items");
    ArtSheet sheet = LoadOrFail("Texture/items");
    ASSERT_FALSE(atlas.sprites.empty());
    for (const ArtSprite& s : atlas.sprites) {
        EXPECT_TRUE(sheet.Find(s.name + ".png")) << s.name << ".png missing from Texture/items";
        EXPECT_FALSE(sheet.Find(s.name)) << "Texture/items has a bare " << s.name;
    }
}

TEST(SpriteNames, ScalableFramesCarryNineSliceBordersAndIconsDoNot) {
    ArtSheet bg = LoadOrFail("Atlas/icon_bg");
    for (const char* n : {"1", "7", "kuang", "xuanzhongkuang", "jinengkuang_weixuanzhon", "jinengkuangdi_weixuanzhon", "cjk", "jbk",
                          "btn", "btn_primary", "panel", "result_ribbon"}) {
        const ArtSprite* s = bg.Find(n);
        ASSERT_TRUE(s) << n;
        EXPECT_TRUE(s->border) << n << " cannot stretch without a border";
    }
    ArtSheet icon = LoadOrFail("Atlas/icon");
    for (const ArtSprite& s : icon.sprites) EXPECT_FALSE(s.border) << s.name << " is a picture, not a frame";
}

}  // namespace
