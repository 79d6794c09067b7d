// What the pictures must show for the screens to make sense: quality backgrounds in their rank's
// hue (1 white, 2 green, 3 blue, 4 purple, 5 gold, 6 red, 7 the cyan-magenta blend), a full heart
// red and a lost heart grey, and the selected outlines and the lit lottery cell vivid where their
// plain counterparts are muted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ArtSheet.h"

namespace {

ArtSheet Load(const std::string& path) {
    std::string error;
    std::optional<ArtSheet> sheet = ArtSheet::Load(ArtSheet::GeneratedDir(), path, error);
    EXPECT_TRUE(sheet) << error;
    return sheet ? *sheet : ArtSheet{};
}

// Hue in degrees 0..360 and saturation 0..1 of a mean colour.
std::pair<float, float> HueSat(const std::array<float, 4>& c) {
    float r = c[0] / 255, g = c[1] / 255, b = c[2] / 255;
    float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    float h = 0;
    if (d > 1e-5f) {
        if (mx == r) h = 60 * std::fmod((g - b) / d + 6, 6.f);
        else if (mx == g) h = 60 * ((b - r) / d + 2);
        else h = 60 * ((r - g) / d + 4);
    }
    return {h, mx > 0 ? d / mx : 0};
}

float HueDistance(float a, float b) {
    float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

TEST(SpritePixels, QualityBackgroundsShowTheirRanksHue) {
    ArtSheet bg = Load("Atlas/icon_bg");
    struct Case {
        const char* name;
        float hue;  // expected hue; negative: expect an unsaturated (white/grey) face
    };
    const Case cases[] = {{"1", -1}, {"2", 130}, {"3", 210}, {"4", 270}, {"5", 35}, {"6", 0}};
    for (const Case& c : cases) {
        const ArtSprite* s = bg.Find(c.name);
        ASSERT_TRUE(s) << c.name;
        auto [h, sat] = HueSat(bg.MeanCentre(*s, 0.5f));
        if (c.hue < 0) {
            EXPECT_LT(sat, 0.2f) << "quality " << c.name << " should read white";
        } else {
            EXPECT_GT(sat, 0.35f) << "quality " << c.name << " is washed out";
            EXPECT_LT(HueDistance(h, c.hue), 25) << "quality " << c.name << " has hue " << h;
        }
    }
    // rank 7 blends cyan at the top into magenta at the bottom
    const ArtSprite* seven = bg.Find("7");
    ASSERT_TRUE(seven);
    ArtSprite top = *seven, bottom = *seven;
    top.h = bottom.h = seven->h / 3;
    bottom.y = seven->y + seven->h - bottom.h;
    EXPECT_LT(HueDistance(HueSat(bg.MeanCentre(top, 0.6f)).first, 190), 35);
    EXPECT_LT(HueDistance(HueSat(bg.MeanCentre(bottom, 0.6f)).first, 310), 35);
}

TEST(SpritePixels, AFullHeartIsRedAndALostHeartIsGrey) {
    for (const char* sheet_path : {"Atlas/items", "Texture/items"}) {
        ArtSheet items = Load(sheet_path);
        std::string suffix = std::string(sheet_path) == "Texture/items" ? ".png" : "";
        const ArtSprite* full = items.Find("xd" + suffix);
        const ArtSprite* lost = items.Find("xd_lose" + suffix);
        ASSERT_TRUE(full && lost) << sheet_path;
        auto [hf, sf] = HueSat(items.MeanCentre(*full, 0.5f));
        auto [hl, sl] = HueSat(items.MeanCentre(*lost, 0.5f));
        EXPECT_LT(HueDistance(hf, 355), 20) << sheet_path;
        EXPECT_GT(sf, 0.5f) << sheet_path;
        EXPECT_LT(sl, 0.3f) << sheet_path;
        EXPECT_EQ(full->w, lost->w) << "a heart must not jump in size when it is lost";
        EXPECT_EQ(full->h, lost->h);
        // the HUD places hearts 40 units apart at their native size
        EXPECT_LE(full->w, 40) << "hearts would overlap their neighbours";
        EXPECT_GE(full->w, 32) << "hearts would be too small to read on a phone";
        (void)hl;
    }
}

// Mean colourfulness (max - min channel) of what is drawn in the outer ring of a frame, where an
// outline draws, weighted by coverage so a soft glow counts for what it covers.
float RimChroma(const ArtSheet& sheet, const ArtSprite& s) {
    double acc = 0, wsum = 0;
    for (int y = s.y; y < s.y + s.h; y++)
        for (int x = s.x; x < s.x + s.w; x++) {
            int dx = std::min(x - s.x, s.x + s.w - 1 - x), dy = std::min(y - s.y, s.y + s.h - 1 - y);
            if (std::min(dx, dy) > 16) continue;
            auto p = sheet.At(x, y);
            double a = p[3] / 255.0;
            acc += a * (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}));
            wsum += a;
        }
    return float(acc / wsum);
}

TEST(SpritePixels, SelectedFramesAreVividWherePlainOnesAreMuted) {
    ArtSheet bg = Load("Atlas/icon_bg");
    const std::pair<const char*, const char*> pairs[] = {
        {"xuanzhongkuang", "kuang"},
        {"xuanzhongkuang_red", "jinengkuang_weixuanzhon"},
        {"tianfukuangzhuangtai_1", "tianfukuangzhuangtai_3"},
        {"jbk", "cjk"},
    };
    for (auto [lit, plain] : pairs) {
        const ArtSprite* a = bg.Find(lit);
        const ArtSprite* b = bg.Find(plain);
        ASSERT_TRUE(a && b) << lit << " / " << plain;
        EXPECT_GT(RimChroma(bg, *a), RimChroma(bg, *b) * 2) << lit << " does not stand out from " << plain;
    }
}

TEST(SpritePixels, OutlineFramesLeaveTheirMiddleClearForTheIcon) {
    ArtSheet bg = Load("Atlas/icon_bg");
    for (const char* n : {"kuang", "xuanzhongkuang", "xuanzhongkuang_red", "jinengkuang_weixuanzhon",
                          "tianfukuangzhuangtai_1", "tianfukuangzhuangtai_2", "tianfukuangzhuangtai_3"}) {
        const ArtSprite* s = bg.Find(n);
        ASSERT_TRUE(s) << n;
        EXPECT_LT(bg.MeanCentre(*s, 0.5f)[3], 0.05f) << n << " covers the icon it outlines";
    }
}

}  // namespace

// Colour alone does not tell the ranks apart for every player: each rank from 2 up carries a white
// mark of its own shape in the corner a sliced background keeps whole; the common rank has none.
TEST(SpritePixels, QualityBackgroundsCarryADifferentCornerMarkPerRank) {
    ArtSheet bg = Load("Atlas/icon_bg");
    auto mask = [&](const ArtSprite& s) {
        std::vector<bool> white;
        const int corner = s.border ? (*s.border)[0] : 28;
        for (int y = 0; y < corner; ++y)
            for (int x = 0; x < corner; ++x) {
                auto p = bg.At(s.x + x, s.y + y);
                white.push_back(p[3] > 200 && p[0] > 225 && p[1] > 225 && p[2] > 225);
            }
        return white;
    };
    std::vector<std::vector<bool>> marks;
    for (int q = 1; q <= 7; ++q) {
        const ArtSprite* s = bg.Find(std::to_string(q));
        ASSERT_TRUE(s) << q;
        ASSERT_TRUE(s->border && (*s->border)[0] >= 24) << "the mark needs a corner kept whole when sliced";
        marks.push_back(mask(*s));
        const long lit = std::count(marks.back().begin(), marks.back().end(), true);
        if (q == 1) EXPECT_LT(lit, 10) << "the common rank has no mark";
        else EXPECT_GT(lit, 50) << "rank " << q << "'s mark is too small to see on a phone";
    }
    for (size_t a = 1; a < marks.size(); ++a)
        for (size_t b = a + 1; b < marks.size(); ++b) {
            long differ = 0;
            for (size_t i = 0; i < marks[a].size(); ++i) differ += marks[a][i] != marks[b][i];
            EXPECT_GT(differ, 24) << "ranks " << a + 1 << " and " << b + 1 << " share a mark";
        }
}
