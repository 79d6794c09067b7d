// The recipe tables: which pictures exist, under which names, in which file.
//
//   Atlas/icon     equipment ("equip_<id>"), skills ("skill_<id>"), talents ("talent_<id>"),
//                  monsters ("monster_<id>"), the coin "jb"
//   Atlas/icon_bg  quality backgrounds "1".."7", outline and selection frames, exclusive frames,
//                  lottery cells, buttons, tabs, panels, bars, lock, tick and small badges, and the
//                  hub's pictures (HubArt.h: tab glyphs, chapter scenes, stage dots, turn arrows,
//                  the hero's portrait, the empty slot) and the run screens' pictures (RunArt.h:
//                  the skill backdrop, the HUD's pause, joystick and shoot pictures, the level
//                  badge, the video tag, the result's title ribbon)
//   Atlas/items    hearts "xd"/"xd_lose", the experience gems "gem_1".."gem_4" and "hero_mark"
//   Texture/items  the same pictures as a sheet, each named with ".png" appended
//
// The fragment list shows the equipment picture of the item a fragment combines into (the fragment
// table names those icons); "chip_corner" is the overlay that marks an entry as a fragment.

#include <cmath>

#include "ChestArt.h"
#include "EmblemArt.h"
#include "HubArt.h"
#include "ItemArt.h"
#include "LoginArt.h"
#include "MonsterArt.h"
#include "Palette.h"
#include "RunArt.h"
#include "SpriteRecipe.h"
#include "UiArt.h"

namespace {

// Used here only for angles in radians: kRight below and the ring of bullets in skill_30012.
constexpr float kPi = 3.14159265f;
// Side of the square canvas for equipment, skills, talents and monsters. The emblem tables put a
// centred layer at x 60, half of this side, so read their coordinates against 120.
constexpr int kIcon = 120;

// --- equipment ---------------------------------------------------------------------------------

struct ItemRow {
    // The number alone; IconAtlas and EquipmentQualities both put "equip_" before it.
    int id;
    // Kind and quality, with a theme for some rows. The quality is read back by
    // EquipmentQualities.
    ItemLook look;
};

// A run of ids with consecutive qualities: first id has quality q0.
void Series(std::vector<ItemRow>& rows, int first_id, ItemKind kind, int q0, int count) {
    // Id and quality climb together: first id 2001 with q0 1 and count 6 yields 2001 at quality 1
    // up to 2006 at quality 6. A count of zero adds nothing. Nothing checks for an id that is
    // already in the list, so a longer run must not reach into the ids of the next one.
    for (int i = 0; i < count; i++) rows.push_back({first_id + i, {kind, q0 + i}});
}

// The one source for equipment. IconAtlas turns these rows into pictures and EquipmentQualities
// turns them into name and quality pairs, so a row added here reaches both. The list is built anew
// on each call, and its order becomes the order of the sprites in the sheet.
std::vector<ItemRow> ItemRows() {
    std::vector<ItemRow> r;
    Series(r, 2001, ItemKind::Pistol, 1, 6);
    Series(r, 2011, ItemKind::Shotgun, 1, 6);
    Series(r, 2021, ItemKind::Launcher, 1, 6);
    // The three weapon runs above stop at quality 6; this is the one weapon row at 7, outside
    // their id ranges.
    r.push_back({8001, {ItemKind::DragonShotgun, 7}});
    Series(r, 3001, ItemKind::Vest, 1, 7);
    // The vest run takes 3001 to 3007, so 3008 is the next free id. It goes back to quality 6,
    // which is why it cannot simply lengthen the run.
    r.push_back({3008, {ItemKind::DesperadoVest, 6}});
    Series(r, 3011, ItemKind::Helmet, 1, 7);
    Series(r, 3021, ItemKind::Gloves, 1, 7);
    Series(r, 3031, ItemKind::Boots, 1, 7);
    Series(r, 3041, ItemKind::Necklace, 1, 7);
    // Five pieces of one theme, all at quality 5. Series passes no theme, so rows that need one
    // have to be written out singly like these.
    r.push_back({3101, {ItemKind::Vest, 5, ItemTheme::Fire}});
    r.push_back({3102, {ItemKind::Helmet, 5, ItemTheme::Fire}});
    r.push_back({3103, {ItemKind::Gloves, 5, ItemTheme::Fire}});
    r.push_back({3104, {ItemKind::Boots, 5, ItemTheme::Fire}});
    r.push_back({3105, {ItemKind::Necklace, 5, ItemTheme::Fire}});
    // Plain badges cover qualities 1 to 4 as ids 1141 to 1144. The four rows after them carry a
    // theme each, at qualities 5, 6, 7 and 5; the first three of those qualities are the ones
    // FrameAtlas uses for its "zhuanshutubiaokuang_" frames.
    Series(r, 1141, ItemKind::Badge, 1, 4);
    r.push_back({1101, {ItemKind::Badge, 5, ItemTheme::Sharpshooter}});
    r.push_back({1111, {ItemKind::Badge, 6, ItemTheme::Ascension}});
    r.push_back({1121, {ItemKind::Badge, 7, ItemTheme::Thunder}});
    r.push_back({1131, {ItemKind::Badge, 5, ItemTheme::Fire}});
    return r;
}

// --- skills and talents ------------------------------------------------------------------------

struct EmblemRow {
    // The complete sprite name, unlike ItemRow, where the prefix is added later. It has to begin
    // with "skill_" for IconAtlas to put the picture on the skills' page.
    std::string name;
    EmblemLook look;
};

// Shorthand for a skill's look: the shape is fixed to a square tile, while talents build theirs
// with other shapes. Without the last two arguments a tile has no rank pips and a plain rim. The
// layers come in by value and are moved on, so a caller that passes a shared list keeps its own.
EmblemLook E(Color base, std::vector<Layer> layers, int pips = 0, TileRim rim = TileRim::Plain) {
    return EmblemLook{base, std::move(layers), pips, TileShape::Square, rim};
}

// A plain 0xRRGGBB number rather than a Color, because it fills the last place of a Layer row,
// where the other rows write such numbers too. A row that stops earlier keeps the default of
// Layer.
constexpr uint32_t kWhiteGlyph = 0xF4F7FC;
// With y pointing down a positive angle turns clockwise, so a quarter turn takes a glyph that
// points up to the right.
constexpr float kRight = kPi / 2;  // a bullet turned to fly right

// A base colour shared by several skill rows and by the ranked run that starts at 25011.
const Color kThunder = Hex(0x5A4AD0);
const Color kSky = Hex(0x4A9AE8);

// Builds the skill list in two steps: first the skills with a drawing of their own, then the
// ranked families, whose rows are generated because they differ in nothing but id and pips.
std::vector<EmblemRow> SkillRows() {
    // Rows 28011, 28012 and 28016 share one flame and are told apart by 2, 4 and 6 pips. In 30012
    // six bullets stand about 35 pixels from the skull, and each is turned by its own place on the
    // ring: the one at (90, 40) is one sixth of the way round and turned 60 degrees, so its tip
    // points outwards. Move a bullet and its angle has to follow.
    std::vector<EmblemRow> r = {
        {"skill_11011", E(pal::kMystic, {{G::Refresh, 60, 56, 36, 0, kWhiteGlyph}})},
        {"skill_11012", E(pal::kMystic, {{G::ArrowUp, 44, 58, 26, 0, 0xFFE38A}, {G::ArrowUp, 76, 52, 26, 0, 0xFFE38A}}, 0, TileRim::Gold)},
        {"skill_11013", E(kSky, {{G::Wings, 60, 52, 40, 0, kWhiteGlyph}, {G::Bullet, 60, 58, 18}})},
        {"skill_11014", E(pal::kXp, {{G::Gem, 52, 60, 28}, {G::ArrowUp, 84, 36, 16, 0, kWhiteGlyph}})},
        {"skill_11015", E(kSky, {{G::Wings, 60, 50, 42, 0, 0xFFF2C0}, {G::ArrowUp, 60, 62, 18, 0, kWhiteGlyph}}, 0, TileRim::Gold)},
        {"skill_11111", E(Hex(0x9A2E44), {{G::HalfHeart, 60, 56, 34}})},
        {"skill_11112", E(pal::kCrit, {{G::Burst, 60, 54, 36}, {G::Drop, 60, 58, 18}})},
        {"skill_11113", E(pal::kLife, {{G::Heart, 46, 60, 24}, {G::ArrowUp, 82, 48, 20, 0, kWhiteGlyph}})},
        {"skill_11121", E(kThunder, {{G::Bullet, 50, 58, 30, 0.5f}, {G::Bolt, 82, 38, 20}}, 0, TileRim::Gold)},
        {"skill_11123", E(kThunder, {{G::Bolt, 34, 60, 20}, {G::Bolt, 60, 50, 24}, {G::Bolt, 86, 60, 20}})},
        {"skill_11124", E(kThunder, {{G::Burst, 60, 56, 38, 0, 0xFFF4B0}, {G::Bolt, 60, 54, 36}})},
        {"skill_28011", E(pal::kFire, {{G::Flame, 60, 52, 32}}, 2, TileRim::Fire)},
        {"skill_28012", E(pal::kFire, {{G::Flame, 60, 52, 32}}, 4, TileRim::Fire)},
        {"skill_28016", E(pal::kFire, {{G::Flame, 60, 52, 32}}, 6, TileRim::Fire)},
        {"skill_28013", E(pal::kFire, {{G::Flame, 44, 60, 24}, {G::Flame, 76, 50, 24}, {G::Plus, 88, 86, 11, 0, kWhiteGlyph}})},
        {"skill_30001", E(pal::kBullet, {{G::Bullet, 38, 62, 22, -0.5f}, {G::Bullet, 82, 62, 22, 0.5f}, {G::Bullet, 60, 54, 24}})},
        {"skill_30002", E(Hex(0x6A7A90), {{G::Shield, 74, 56, 28}, {G::Bullet, 42, 56, 28, kRight}})},
        {"skill_30003", E(pal::kBullet, {{G::Bullet, 52, 60, 32}, {G::ArrowUp, 86, 38, 16, 0, kWhiteGlyph}})},
        {"skill_30004", E(Hex(0x4A2A40), {{G::Skull, 60, 56, 34}}, 0, TileRim::Gold)},
        {"skill_30011", E(pal::kImpact, {{G::Burst, 66, 56, 36}, {G::Bullet, 50, 56, 26, kRight}})},
        {"skill_30012",
         E(Hex(0x4A2A40),
           {{G::Bullet, 60, 22, 11, 0}, {G::Bullet, 90, 40, 11, 2 * kPi / 6 * 1}, {G::Bullet, 90, 74, 11, 2 * kPi / 6 * 2},
            {G::Bullet, 60, 92, 11, kPi}, {G::Bullet, 30, 74, 11, 2 * kPi / 6 * 4}, {G::Bullet, 30, 40, 11, 2 * kPi / 6 * 5},
            {G::Skull, 60, 57, 22}},
           0, TileRim::Gold)},
        {"skill_30013", E(Hex(0xC0603A), {{G::Bullet, 60, 56, 42}})},
        {"skill_30014", E(Hex(0x6A7A90), {{G::Plate, 48, 56, 28}, {G::Plate, 76, 56, 28}, {G::Bullet, 64, 56, 30, kRight}})},
        {"skill_30021", E(pal::kBullet, {{G::Bullet, 34, 56, 18, kRight}, {G::Bullet, 60, 56, 18, kRight}, {G::Bullet, 86, 56, 18, kRight}})},
        {"skill_30022", E(pal::kMagazine, {{G::Magazine, 52, 58, 32}, {G::Plus, 88, 34, 13, 0, kWhiteGlyph}})},
        {"skill_30023", E(pal::kBullet, {{G::Bullet, 36, 60, 22}, {G::Bullet, 60, 52, 22}, {G::Bullet, 84, 60, 22}})},
        {"skill_30024", E(Hex(0x3AA88A), {{G::Refresh, 60, 56, 42, 0, kWhiteGlyph}, {G::Bullet, 60, 56, 22}})},
        {"skill_31004", E(Hex(0xB02030), {{G::Burst, 60, 56, 40, 0, 0xFF9A50}, {G::Skull, 60, 58, 26}})},
        {"skill_32001", E(pal::kMagazine, {{G::Magazine, 56, 58, 42}, {G::ArrowUp, 92, 34, 13, 0, kWhiteGlyph}})},
        {"skill_33001", E(pal::kBullet, {{G::Bullet, 46, 56, 26}, {G::Bullet, 74, 56, 26}})},
        {"skill_33002", E(Hex(0xE0783A), {{G::Chevron, 76, 56, 16, 0, kWhiteGlyph}, {G::Chevron, 94, 56, 16, 0, kWhiteGlyph}, {G::Bullet, 42, 56, 26, kRight}})},
        {"skill_33003", E(pal::kSpeed, {{G::SpeedLines, 30, 56, 16, 0, kWhiteGlyph}, {G::Boot, 68, 54, 30}})},
        {"skill_33004", E(pal::kMagazine, {{G::Magazine, 52, 60, 28}, {G::Refresh, 84, 34, 16, 0, kWhiteGlyph}})},
        {"skill_33005", E(Hex(0xE04A3A), {{G::ArrowUp, 60, 56, 38, 0, 0xFFE0A0}})},
    };
    // A family of skills with consecutive ids that share one base colour and one set of layers.
    struct Ranked {
        // The ids run from first_id to first_id + count - 1, and count is also the highest number
        // of pips shown.
        int first_id, count;
        Color base;
        std::vector<Layer> layers;
    };
    // The family at 20011 has five tiers, the others six. Since each family starts at an id ending
    // in 11 and the next begins a thousand later, the generated ids do not meet.
    const std::vector<Ranked> ranked = {
        // rank pips count the tier: I..V or I..VI
        {20011, 5, pal::kCrit, {{G::Crosshair, 60, 52, 34, 0, kWhiteGlyph}}},
        {21011, 6, pal::kLife, {{G::Drop, 52, 52, 30}, {G::Heart, 82, 72, 16}}},
        {22011, 6, pal::kBullet, {{G::Burst, 80, 32, 14, 0, 0xFFF4C0}, {G::Bullet, 58, 56, 32, 0.55f}}},
        {23011, 6, pal::kImpact, {{G::Waves, 70, 52, 30, 0, kWhiteGlyph}, {G::Bullet, 34, 52, 20, kRight}}},
        {24011, 6, Hex(0xE8502A), {{G::Flame, 60, 52, 36}}},
        {25011, 6, kThunder, {{G::Bolt, 60, 52, 36}}},
    };
    for (const Ranked& k : ranked) {
        for (int i = 0; i < k.count; i++) {
            // Pips are i + 1, so tier one already shows a mark: 20011 gets 1 pip and 20015 gets 5.
            // E receives a copy of the layers, which leaves the table intact for the next tier.
            r.push_back({"skill_" + std::to_string(k.first_id + i), E(k.base, k.layers, i + 1)});
        }
    }
    return r;
}

// Talents: attack on warm octagons, defence on cool shields.
std::vector<std::pair<std::string, EmblemLook>> TalentRows() {
    // Attack talents: octagon tile, no pips, plain rim. The rows 40001 to 40012 go through this
    // one.
    auto A = [](Color base, std::vector<Layer> layers) {
        return EmblemLook{base, std::move(layers), 0, TileShape::Octagon, TileRim::Plain};
    };
    // Defence talents: the same but on a shield tile, for the rows 40501 to 40506.
    auto D = [](Color base, std::vector<Layer> layers) {
        return EmblemLook{base, std::move(layers), 0, TileShape::Shield, TileRim::Plain};
    };
    // The shield rows keep their layers at y 48 to 52, above the middle at 60, whereas the octagon
    // rows are laid out around 60. Moving a drawing from one group to the other means shifting it
    // as well. The prefix "talent_" matches no entry of the sheet's page list, so these land on
    // page 0.
    return {
        {"talent_40001", A(Hex(0xE0603A), {{G::Bullet, 44, 60, 24, kRight}, {G::Chevron, 76, 60, 14, 0, kWhiteGlyph}, {G::Chevron, 92, 60, 14, 0, kWhiteGlyph}})},
        {"talent_40002", A(Hex(0xB04A8A), {{G::Flame, 42, 60, 22}, {G::Snowflake, 78, 60, 20}})},
        {"talent_40003", A(Hex(0xE04A3A), {{G::Burst, 60, 60, 36}, {G::Bullet, 60, 62, 22}})},
        {"talent_40004", A(Hex(0xC8882A), {{G::Eye, 60, 60, 34}})},
        {"talent_40005", A(Hex(0xE06A2A), {{G::Flame, 36, 66, 20}, {G::Flame, 84, 66, 20}, {G::Flame, 60, 54, 28}})},
        {"talent_40006", A(Hex(0xC0503A), {{G::Magazine, 50, 62, 28}, {G::Bullet, 84, 40, 15, 0.4f}})},
        {"talent_40007", A(Hex(0xB02A40), {{G::HalfHeart, 60, 60, 32}})},
        {"talent_40008", A(Hex(0x9A50D0), {{G::Target, 60, 60, 34, 0, 0xFFE6F6}})},
        {"talent_40009", A(Hex(0x5A9A30), {{G::Drop, 34, 70, 14, -0.5f, 0xB8F070}, {G::Drop, 86, 70, 14, 0.5f, 0xB8F070}, {G::Drop, 60, 56, 26, 0, 0xD8FF90}})},
        {"talent_40010", A(Hex(0xE0703A), {{G::Bullet, 38, 64, 18}, {G::Bullet, 60, 56, 18}, {G::Bullet, 82, 64, 18}})},
        {"talent_40011", A(Hex(0x7A4AD8), {{G::Orb, 60, 60, 30}})},
        {"talent_40012", A(Hex(0xC8902A), {{G::Refresh, 60, 60, 40, 0, kWhiteGlyph}, {G::Bullet, 60, 60, 22}})},
        {"talent_40501", D(Hex(0x3A80D0), {{G::Magazine, 42, 52, 22}, {G::Waves, 74, 50, 24, 0, kWhiteGlyph}})},
        {"talent_40502", D(Hex(0x4A5AA8), {{G::Shield, 60, 52, 32}, {G::HalfHeart, 60, 48, 16}})},
        {"talent_40503", D(Hex(0x2E9AB8), {{G::Magnet, 60, 52, 32}})},
        {"talent_40504", D(Hex(0x5A6AD0), {{G::Shield, 60, 52, 34}, {G::Flame, 50, 48, 12}, {G::Snowflake, 71, 50, 11}})},
        {"talent_40505", D(Hex(0x2AA88A), {{G::SpeedLines, 32, 50, 14, 0, kWhiteGlyph}, {G::Boot, 66, 48, 28}})},
        {"talent_40506", D(Hex(0x4A6AB0), {{G::Shield, 50, 52, 28}, {G::Chevron, 88, 52, 16, 0, kWhiteGlyph}})},
    };
}

// --- monsters ----------------------------------------------------------------------------------

std::vector<std::pair<int, MonsterLook>> MonsterRows() {
    // Ids from 101 hold the common and elite ranks, ids from 201 the bosses. A creature may return
    // at a higher rank, as the slime does in 101 and 201, and then rank and colour set the two
    // apart. The skeleton rows pass 0 as their colour at every rank.
    return {
        {101, {Creature::Slime, Rank::Common, 0x6AD04A}},     {102, {Creature::Bat, Rank::Common, 0x6A4A8A}},
        {103, {Creature::Skeleton, Rank::Common, 0}},         {104, {Creature::Zombie, Rank::Common, 0x7A9A6A}},
        {105, {Creature::Werewolf, Rank::Common, 0x8A6A4A}},  {106, {Creature::Gargoyle, Rank::Common, 0x8A8C90}},
        {107, {Creature::Imp, Rank::Common, 0xD04A3A}},       {108, {Creature::Spider, Rank::Common, 0x3A3040}},
        {109, {Creature::Skeleton, Rank::Elite, 0}},          {110, {Creature::Demon, Rank::Elite, 0xA02A3A}},
        {201, {Creature::Slime, Rank::Boss, 0x4AB8D8}},       {202, {Creature::Skeleton, Rank::Boss, 0}},
        {203, {Creature::Werewolf, Rank::Boss, 0x5A6A8A}},    {204, {Creature::AbyssLord, Rank::Boss, 0x5A2A6A}},
    };
}

// --- assembly ----------------------------------------------------------------------------------

SpriteRecipe Sprite(std::string name, int w, int h, std::function<void(Canvas&)> draw) {
    // A picture shown whole: the empty border means it carries no nine-slice data.
    return SpriteRecipe{std::move(name), w, h, std::nullopt, std::move(draw)};
}
// A picture that may be stretched. The border gives left, top, right and bottom in pixels of the
// native size, and opposite sides together must stay below that size so a middle is left to
// stretch: a 200 x 84 button with {42, 38, 42, 38} keeps 116 x 8.
SpriteRecipe Framed(std::string name, int w, int h, std::array<int, 4> border, std::function<void(Canvas&)> draw) {
    return SpriteRecipe{std::move(name), w, h, border, std::move(draw)};
}

// Collects every icon from the four tables above plus the coin. The page list is matched against
// the start of each name, so "equip_" pictures go to page 1, "skill_" pictures to page 2 and
// everything else to page 0. A new kind of picture joins page 0 unless its prefix is added to that
// list.
SheetRecipe IconAtlas() {
    // Equipment on a page of its own, skills on another, the small rest (talents, monsters, the coin
    // the run's display shows) on the first: a run's screens show skills and the coin, the hub's
    // equipment, and none needs the others' pixels.
    SheetRecipe s{"Atlas/icon", {}, {"equip_", "skill_"}};
    for (const ItemRow& row : ItemRows()) {
        // The recipe is drawn after this function has returned, when the row is gone. The lambda
        // therefore captures a copy of the look and not a reference; the loops below do the same.
        ItemLook look = row.look;
        s.sprites.push_back(Sprite("equip_" + std::to_string(row.id), kIcon, kIcon, [look](Canvas& c) { DrawItem(c, look); }));
    }
    for (const EmblemRow& row : SkillRows()) {
        EmblemLook look = row.look;
        s.sprites.push_back(Sprite(row.name, kIcon, kIcon, [look](Canvas& c) { DrawEmblem(c, look); }));
    }
    for (auto& [name, look] : TalentRows()) {
        // The copy has a second purpose here: a name from a structured binding cannot be captured
        // by a lambda in C++17, so it needs an ordinary variable.
        EmblemLook l = look;
        s.sprites.push_back(Sprite(name, kIcon, kIcon, [l](Canvas& c) { DrawEmblem(c, l); }));
    }
    for (const auto& [id, look] : MonsterRows()) {
        MonsterLook l = look;
        s.sprites.push_back(Sprite("monster_" + std::to_string(id), kIcon, kIcon, [l](Canvas& c) { DrawMonster(c, l); }));
    }
    // Smaller than the icons, and since "jb" matches no page prefix it shares page 0 with the
    // talents and monsters.
    s.sprites.push_back(Sprite("jb", 80, 80, DrawCoin));
    return s;
}

// Collects the frames, buttons and other interface pictures. The sheet has no page prefixes, so
// all of it stays on page 0. States of one widget share size and border, which lets a screen swap
// the picture without moving its layout.
SheetRecipe FrameAtlas() {
    SheetRecipe s{"Atlas/icon_bg", {}};
    // The border is kQualityCorner on all four sides because DrawQualityMark scales its mark to
    // that corner; a border set to another number would let the mark stretch with the background.
    // The mark is drawn second so it lies on top of the fill.
    for (int q = 1; q <= 7; q++) s.sprites.push_back(Framed(std::to_string(q), 128, 128, {kQualityCorner, kQualityCorner, kQualityCorner, kQualityCorner}, [q](Canvas& c) {
        DrawQualityBack(c, q);
        DrawQualityMark(c, q);
    }));
    // Adds one outline frame. The helper itself refers to the local sheet and is used only inside
    // this function, but the inner lambda copies colour, width, glow and brackets, since it runs
    // much later.
    auto outline = [&](const char* name, Color rim, float width, float glow, bool brackets) {
        s.sprites.push_back(Framed(name, 128, 128, {32, 32, 32, 32}, [=](Canvas& c) { DrawOutline(c, rim, width, glow, brackets); }));
    };
    // After the colour come the line width, the glow width and whether corner brackets are drawn.
    // The gold and red frames of width 7 have both extras; the quieter ones have neither and
    // differ by colour and width.
    outline("kuang", pal::kSlateLight, 5, 0, false);
    outline("xuanzhongkuang", pal::kGold, 7, 8, true);
    outline("xuanzhongkuang_red", Hex(0xFF4A4A), 7, 8, true);
    outline("jinengkuang_weixuanzhon", Hex(0x6A7A9A), 5, 0, false);
    outline("tianfukuangzhuangtai_1", pal::kGold, 7, 8, true);
    outline("tianfukuangzhuangtai_2", Hex(0x4CD070), 6, 0, false);
    outline("tianfukuangzhuangtai_3", pal::kSteel, 4, 0, false);
    for (int i = 1; i <= 3; i++) {
        // Turns the picture number 1 to 3 into quality 5 to 7. DrawOrnateBack then picks the
        // stones' colour from it: gold for 5, the quality 6 colour for 6, the mythic one for 7.
        // The name keeps the small number.
        int q = 4 + i;  // the sharpshooter, ascension and thunder badges: gold, red, mythic
        s.sprites.push_back(Framed("zhuanshutubiaokuang_" + std::to_string(i), 128, 128, {32, 32, 32, 32}, [q](Canvas& c) { DrawOrnateBack(c, q); }));
    }
    // The same cell unlit and lit. The lit one is drawn a little smaller within equal bounds to
    // leave space for its glow.
    s.sprites.push_back(Framed("cjk", 140, 140, {34, 34, 34, 34}, [](Canvas& c) { DrawLotteryCell(c, false); }));
    s.sprites.push_back(Framed("jbk", 140, 140, {34, 34, 34, 34}, [](Canvas& c) { DrawLotteryCell(c, true); }));
    // The pill's corner has radius 84 / 2 - 4 = 38 and starts 3 pixels in, so the curve ends at
    // 41, just inside the 42 pixel side border. A change of height needs a new border.
    s.sprites.push_back(Framed("btn", 200, 84, {42, 38, 42, 38}, [](Canvas& c) { DrawButton(c, Hex(0x3C7AD8)); }));
    s.sprites.push_back(Framed("btn_primary", 200, 84, {42, 38, 42, 38}, [](Canvas& c) { DrawButton(c, Hex(0xF0A028)); }));
    s.sprites.push_back(Framed("btn_gray", 200, 84, {42, 38, 42, 38}, [](Canvas& c) { DrawButton(c, Hex(0x7A8294)); }));
    s.sprites.push_back(Framed("tab_normal", 160, 84, {26, 26, 26, 26}, [](Canvas& c) { DrawTab(c, false); }));
    s.sprites.push_back(Framed("tab_press", 160, 84, {26, 26, 26, 26}, [](Canvas& c) { DrawTab(c, true); }));
    // Both panels come from one routine and differ in the colour of the face. The outer corner
    // ends 2 + 26 = 28 pixels in, well within the border of 44.
    s.sprites.push_back(Framed("panel", 160, 160, {44, 44, 44, 44}, [](Canvas& c) { DrawPanel(c, pal::kSlateDark); }));
    s.sprites.push_back(Framed("panel_light", 160, 160, {44, 44, 44, 44}, [](Canvas& c) { DrawPanel(c, pal::kSlateLight); }));
    // the shop's boxes (ChestArt) and the hero of the login screen (LoginArt)
    s.sprites.push_back(Sprite("shop_box_1", 200, 200, [](Canvas& c) { DrawChest(c, ChestKind::Common); }));
    s.sprites.push_back(Sprite("shop_box_2", 200, 200, [](Canvas& c) { DrawChest(c, ChestKind::Elite); }));
    s.sprites.push_back(Sprite("shop_box_3", 200, 200, [](Canvas& c) { DrawChest(c, ChestKind::Mystery); }));
    s.sprites.push_back(Sprite("login_hero", 320, 400, DrawLoginHero));
    // the button of what cannot be undone (deleting all data)
    s.sprites.push_back(Framed("btn_red", 200, 84, {42, 38, 42, 38}, [](Canvas& c) { DrawButton(c, Hex(0xD0404E)); }));
    // The borders follow the round ends. A height of 28 gives radius 13 plus an inset of 1, so the
    // cap is 14 wide; the fill below is 24 high and its cap 11 + 1 = 12. Two rows remain in the
    // middle of each, so these bars are meant to stretch in length.
    s.sprites.push_back(Framed("bar_bg", 120, 28, {14, 13, 14, 13}, DrawBarBack));
    s.sprites.push_back(Framed("bar_fill", 120, 24, {12, 11, 12, 11}, [](Canvas& c) { DrawBarFill(c, pal::kXp); }));
    s.sprites.push_back(Sprite("lock", 64, 64, DrawLock));
    s.sprites.push_back(Sprite("tick", 48, 48, DrawTick));
    s.sprites.push_back(Sprite("chip_corner", 48, 48, DrawChipCorner));
    s.sprites.push_back(Sprite("exclusive_badge", 44, 44, DrawExclusiveBadge));
    s.sprites.push_back(Sprite("equipped_badge", 44, 44, DrawEquippedBadge));
    // Both calls append to this same sheet, so their names share one space with those above.
    // Nothing here looks for a repeated name.
    AddHubSprites(s);
    AddRunSprites(s);
    return s;
}

// Hearts and experience gems, for the atlas (plain names) and the picture sheet (".png" names).
SheetRecipe ItemPictures(std::string path, const std::string& suffix) {
    // Called twice by AllSheets, with an empty suffix and with ".png". The suffix goes after the
    // whole name, number included, so gem two becomes "gem_2" or "gem_2.png", and both sheets stay
    // alike in content.
    SheetRecipe s{std::move(path), {}};
    // the HUD lines hearts up 40 units apart at native size: 40 wide, they sit side by side
    s.sprites.push_back(Sprite("xd" + suffix, 40, 40, [](Canvas& c) { DrawHeart(c, true); }));
    s.sprites.push_back(Sprite("xd_lose" + suffix, 40, 40, [](Canvas& c) { DrawHeart(c, false); }));
    // The position in this list sets the name: the first colour is "gem_1", the last "gem_4".
    // Reordering it recolours the gems under their existing names, and a fifth colour also needs
    // the loop's limit raised.
    const Color gems[] = {Hex(0x3CE8F0), Hex(0x3DA4F5), Hex(0xB060F5), Hex(0xF5B535)};
    for (int i = 0; i < 4; i++) {
        // Copied out because the array is gone by the time the picture is drawn.
        Color g = gems[i];
        s.sprites.push_back(Sprite("gem_" + std::to_string(i + 1) + suffix, 48, 48, [g](Canvas& c) { DrawExpGem(c, g); }));
    }
    s.sprites.push_back(Sprite("hero_mark" + suffix, 48, 48, DrawHeroMark));
    return s;
}

}  // namespace

// Builds its names with the same prefix and from the same rows as IconAtlas; if one of the two
// changes its naming, the pairs no longer match the pictures.
std::vector<std::pair<std::string, int>> EquipmentQualities() {
    std::vector<std::pair<std::string, int>> out;
    for (const ItemRow& row : ItemRows()) out.push_back({"equip_" + std::to_string(row.id), row.look.quality});
    return out;
}

std::vector<SheetRecipe> AllSheets() {
    // Building the sheets draws nothing: each recipe only holds its drawing function, which runs
    // when it is given a canvas.
    return {IconAtlas(), FrameAtlas(), ItemPictures("Atlas/items", ""), ItemPictures("Texture/items", ".png")};
}
