#include "platform/render/WorldGlyphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/FrameDrawList.h"
#include "platform/render/Image.h"
#include "platform/render/WorldText.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Font.h"

namespace {
constexpr int kBakeSizes[] = {16, 24, 32, 48, 64, 96, 128};
// The ring around an outlined glyph, as a share of its em.
constexpr float kOutlineShare = 0.09f;

bool created = false;
constexpr const char* kNumberCharacters = "0123456789.-+%";

// The next code point of `s` from byte `i` (moved past it); broken bytes read as U+FFFD, one each.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Distance (pixels) from each pixel to the nearest one the glyph covers at least half, by two
// chamfer passes: linear in the picture's size whatever the ring's width.
void DistanceToGlyph(const std::vector<float>& fill, int w, int h, std::vector<float>& dist) {
    constexpr float kFar = 1e6f, kDiag = 1.41421356f;
    dist.assign(fill.size(), kFar);
    for (size_t i = 0; i < fill.size(); ++i)
        if (fill[i] >= 0.5f) dist[i] = 0;
    auto at = [&](int x, int y) -> float& { return dist[static_cast<size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float& d = at(x, y);
            if (x > 0) d = std::min(d, at(x - 1, y) + 1);
            if (y > 0) {
                d = std::min(d, at(x, y - 1) + 1);
                if (x > 0) d = std::min(d, at(x - 1, y - 1) + kDiag);
                if (x + 1 < w) d = std::min(d, at(x + 1, y - 1) + kDiag);
            }
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            float& d = at(x, y);
            if (x + 1 < w) d = std::min(d, at(x + 1, y) + 1);
            if (y + 1 < h) {
                d = std::min(d, at(x, y + 1) + 1);
                if (x + 1 < w) d = std::min(d, at(x + 1, y + 1) + kDiag);
                if (x > 0) d = std::min(d, at(x - 1, y + 1) + kDiag);
            }
        }
}
}  // namespace

// Its pages only ever get baked pictures packed on them, grey (the fill's share) with a coverage:
// two bytes a texel on the GPU, and once there, their pixels may go.
WorldGlyphs::WorldGlyphs(std::shared_ptr<Font> font)
    : font_(font), atlas_(std::move(font), 1024, true, UiTexture::Channels::GreyAlpha) {}

WorldGlyphs* WorldGlyphs::Instance() {
    static std::unique_ptr<WorldGlyphs> glyphs = [] {
        created = true;
        auto font = Font::Default();
        if (!font) return std::unique_ptr<WorldGlyphs>();
        std::unique_ptr<WorldGlyphs> g(new WorldGlyphs(font));
        // Damage numbers at every size they pop through, plain and ringed, baked at once: a glyph
        // baked mid-fight would send the whole page to the GPU again in that frame.
        g->Warm(kNumberCharacters, false);
        g->Warm(kNumberCharacters, true);
        return g;
    }();
    return glyphs.get();
}

bool WorldGlyphs::Created() { return created; }

int WorldGlyphs::BakeSize(float pixels) {
    // Shrinking by up to a third stays crisp with linear filtering; a magnified glyph blurs.
    for (int size : kBakeSizes)
        if (pixels <= size * 1.0f) return size;
    return kBakeSizes[std::size(kBakeSizes) - 1];
}

const WorldGlyphs::Glyph& WorldGlyphs::Get(uint32_t cp, int px, bool outline) {
    const uint64_t key = (static_cast<uint64_t>(cp) << 9) | (static_cast<uint64_t>(px & 0xFF) << 1) | (outline ? 1 : 0);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    ++bakes_;
    Glyph g;
    g.advance = font_->Advance(cp);
    Font::Bitmap bm = font_->Rasterise(cp, px);
    if (bm.width > 0 && bm.height > 0) {
        const int ring = outline ? std::max(1, static_cast<int>(std::lround(px * kOutlineShare))) : 0;
        const int pad = ring + 1;  // one clear pixel keeps linear filtering off the neighbours
        const int w = bm.width + 2 * pad, h = bm.height + 2 * pad;
        std::vector<float> fill(static_cast<size_t>(w) * h, 0.0f), dist;
        for (int y = 0; y < bm.height; ++y)
            for (int x = 0; x < bm.width; ++x)
                fill[static_cast<size_t>(y + pad) * w + x + pad] =
                    bm.coverage[static_cast<size_t>(y) * bm.width + x] / 255.0f;
        if (ring > 0) DistanceToGlyph(fill, w, h, dist);
        Image picture(w, h);
        for (size_t i = 0; i < fill.size(); ++i) {
            const float f = fill[i];
            // The ring: everything within `ring` pixels of the glyph, softened over its last pixel.
            const float ringed = ring > 0 ? std::clamp(ring + 0.5f - dist[i], 0.0f, 1.0f) : 0.0f;
            const float alpha = std::max(f, ringed);
            // Colour: the share of the covered pixel that is glyph, not ring.
            const float share = alpha > 0 ? f / alpha : 1;
            uint8_t* p = picture.data() + i * 4;
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(share * 255));
            p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
        int x = 0, y = 0;
        if (auto page = atlas_.Pack(picture, x, y)) {
            const float iw = 1.0f / static_cast<float>(page->width()), ih = 1.0f / static_cast<float>(page->height());
            g.texture = page.get();
            g.uv = Vector4(x * iw, y * ih, (x + w) * iw, (y + h) * ih);
            g.width = static_cast<float>(w);
            g.height = static_cast<float>(h);
            g.x_offset = static_cast<float>(bm.x_offset - pad);
            g.y_offset = static_cast<float>(bm.y_offset - pad);
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

void WorldGlyphs::Warm(std::string_view text, bool outline) {
    for (int size : kBakeSizes)
        for (size_t i = 0; i < text.size();) Get(NextCodepoint(text, i), size, outline);
}

void WorldGlyphs::AppendText(FrameDrawList& frame, const WorldText& text) {
    WorldGlyphs* glyphs = Instance();
    if (!glyphs) return;
    const Transform* t = text.transform();
    const Vector3 anchor = t->position();
    const Vector3 scale = t->lossyScale();
    const float em = text.size() * std::fabs(scale.y);
    const float em_x = text.size() * std::fabs(scale.x);
    const float depth = frame.DepthOf(anchor);
    if (em <= 0 || depth <= 0) return;  // nothing to see, or behind the camera
    const int px = BakeSize(em * frame.PixelsPerUnitAt(depth));
    const float per_pixel = 1.0f / static_cast<float>(px);
    const std::string_view s = text.text();
    const Font& font = glyphs->font();

    // The line's width in ems, so the label is centred on its object.
    float width = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = NextCodepoint(s, i);
        if (prev) width += font.Kerning(prev, cp);
        width += glyphs->Get(cp, px, text.outline()).advance;
        prev = cp;
    }
    // The em box's middle sits on the anchor.
    const float baseline = -(font.metrics().ascent + font.metrics().descent) * 0.5f;
    Color c = text.color();
    c.a *= text.alpha();
    Color o = text.outlineColor();
    o.a = 1;
    const uint32_t colour = PackColor(c), outline = PackColor(o);

    float pen = -width * 0.5f;
    prev = 0;
    BillboardBatch* batch = nullptr;
    const UiTexture* batch_texture = nullptr;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = NextCodepoint(s, i);
        if (prev) pen += font.Kerning(prev, cp);
        prev = cp;
        const Glyph& g = glyphs->Get(cp, px, text.outline());
        if (g.texture) {
            const float cx = pen + (g.x_offset + g.width * 0.5f) * per_pixel;
            const float cy = baseline - (g.y_offset + g.height * 0.5f) * per_pixel;
            BillboardInstance q;
            q.center = anchor + frame.camera_right * (cx * em_x) + frame.camera_up * (cy * em);
            q.size = Vector2(g.width * per_pixel * em_x, g.height * per_pixel * em);
            q.uv = g.uv;
            q.color = colour;
            q.outline = outline;
            if (g.texture != batch_texture) {
                batch = &frame.BillboardsFor(g.texture, text.overlay());
                batch_texture = g.texture;
            }
            frame.AddBillboard(*batch, q);
        }
        pen += g.advance;
    }
}
