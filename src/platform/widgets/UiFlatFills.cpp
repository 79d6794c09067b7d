/*
 * Splits a frame's mesh into plain opaque rectangles and the triangles that still need ordinary
 * drawing. Plan walks the commands in drawing order: a piece becomes a fill only if it is a
 * flat-coloured, axis-aligned quad sampling pure white and shares no pixel with anything kept
 * before it. Fills can therefore all be painted first, in their own order, without changing what
 * lies over what. Kept pieces are entered in a grid of tiles, which makes that overlap test cheap.
 * Boxes are in pixels with y down.
 */
#include "platform/widgets/UiFlatFills.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/UiTexture.h"

namespace {
// Red sits in the lowest byte and alpha in the highest. An alpha byte of 255 gives exactly 1,
// which Plan relies on to tell opaque colours from translucent ones.
Color Unpack(uint32_t rgba) {
    return {(rgba & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, (rgba >> 24) / 255.0f};
}
// One step of the renderer's blend (source alpha over an opaque colour), kept to 8-bit steps as the
// framebuffer keeps it.
Color Over(Color src, Color dst) {
    auto mix = [&](float s, float d) { return std::round((s * src.a + d * (1 - src.a)) * 255.0f) / 255.0f; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 1};
}
// Pixels (from the top left) whose centres may lie in [lo, hi], ties counted.
int FirstPixel(float lo) { return static_cast<int>(std::ceil(lo - 0.5f)); }
// Pixel n has its centre at n + 0.5. The span 2 to 5 gives pixels 2 to 4, while 2.6 to 3.4 gives
// first 3 and last 2, meaning none.
int LastPixel(float hi) { return static_cast<int>(std::floor(hi - 0.5f)); }
}  // namespace

// Turns a clip measured from the top into a rectangle measured from the bottom, as GL wants it: at
// height 720, a clip with y 100 and h 50 gets y 570. The origin is truncated but the size is
// rounded.
UiFlatFills::PixelRect UiFlatFills::Scissor(const UiRect& clip, int height) {
    return {static_cast<int>(clip.x), static_cast<int>(static_cast<float>(height) - clip.yMax()),
            static_cast<int>(clip.w + 0.5f), static_cast<int>(clip.h + 0.5f)};
}

bool UiFlatFills::firstFillsScreen() const {
    // Fills are cut to the drawable, so one over all of it is exactly its rectangle.
    return !fills_.empty() && fills_.front().rect == UiRect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

// Boxes that don't overlap give an inverted result, which MayHoldPixels rejects.
UiFlatFills::Box UiFlatFills::Intersect(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The edge comparisons are needed besides the pixel ones: because ties count, a box of zero width
// at x 2.5 would otherwise seem to hold pixel 2.
bool UiFlatFills::MayHoldPixels(const Box& b) {
    return b.x0 < b.x1 && b.y0 < b.y1 && FirstPixel(b.x0) <= LastPixel(b.x1) && FirstPixel(b.y0) <= LastPixel(b.y1);
}

bool UiFlatFills::MayShare(const Box& a, const Box& b) { return MayHoldPixels(Intersect(a, b)); }

bool UiFlatFills::Contains(const Box& o, const Box& i) {
    return i.x0 >= o.x0 && i.y0 >= o.y0 && i.x1 <= o.x1 && i.y1 <= o.y1;
}

UiFlatFills::Box UiFlatFills::Bounds(const UiVertex* v, int n) {
    Box b{v[0].x, v[0].y, v[0].x, v[0].y};
    for (int i = 1; i < n; ++i) {
        b.x0 = std::min(b.x0, v[i].x), b.x1 = std::max(b.x1, v[i].x);
        b.y0 = std::min(b.y0, v[i].y), b.y1 = std::max(b.y1, v[i].y);
    }
    return b;
}

// Accepts any axis-aligned rectangle, whatever its proportions. The comparisons are exact, so a
// quad turned even slightly fails and is drawn as triangles.
bool UiFlatFills::IsSquare(const UiVertex* v) {
    // Corners as Quad lays them: lower-left, lower-right, upper-right, then upper-left (v[5]).
    const UiVertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
    if (!(v[3].x == a.x && v[3].y == a.y && v[4].x == c.x && v[4].y == c.y)) return false;
    return a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x;
}

bool UiFlatFills::SampleIsWhite(const UiTexture& texture, const UiVertex* v) {
    float u0 = v[0].u, u1 = v[0].u, t0 = v[0].v, t1 = v[0].v;
    for (int i = 1; i < 6; ++i) {
        u0 = std::min(u0, v[i].u), u1 = std::max(u1, v[i].u);
        t0 = std::min(t0, v[i].v), t1 = std::max(t1, v[i].v);
    }
    const int tw = texture.width(), th = texture.height();
    // Every texel a filtered sample may reach: the span and one texel around it.
    const int x0 = std::max(0, static_cast<int>(std::floor(u0 * tw)) - 1);
    // The end is exclusive. A span from texel 10 to 14 is checked from 9 up to 15, six texels, so
    // a 4 by 4 patch costs 36 and passes the limit below, while 8 by 8 grows to 100 and is
    // refused.
    const int x1 = std::min(tw, static_cast<int>(std::ceil(u1 * tw)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(t0 * th)) - 1);
    const int y1 = std::min(th, static_cast<int>(std::ceil(t1 * th)) + 1);
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) > 64) return false;  // only small flat patches are worth it
    return texture.OpaqueWhite(x0, y0, x1, y1);
}

// Both ends are inclusive and clamped to the grid, so two boxes that share a pixel have at least
// one tile in common.
void UiFlatFills::TileSpan(const Box& b, int& tx0, int& ty0, int& tx1, int& ty1) const {
    auto tile = [](float p, int count) { return std::clamp(static_cast<int>(std::floor(p)) / kTile, 0, count - 1); };
    tx0 = tile(b.x0, tiles_x_), tx1 = tile(b.x1, tiles_x_);
    ty0 = tile(b.y0, tiles_y_), ty1 = tile(b.y1, tiles_y_);
}

// The tiles only narrow down the candidates; MayShare decides. A box spanning several tiles may be
// tested more than once, which does no harm.
bool UiFlatFills::CoversDrawn(const Box& b) const {
    int tx0, ty0, tx1, ty1;
    TileSpan(b, tx0, ty0, tx1, ty1);
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx)
            for (int i : tiles_[static_cast<size_t>(ty) * tiles_x_ + tx])
                if (MayShare(drawn_[i], b)) return true;
    return false;
}

void UiFlatFills::AddDrawn(const Box& b) {
    const int index = static_cast<int>(drawn_.size());
    drawn_.push_back(b);
    int tx0, ty0, tx1, ty1;
    TileSpan(b, tx0, ty0, tx1, ty1);
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) tiles_[static_cast<size_t>(ty) * tiles_x_ + tx].push_back(index);
}

// Neighbouring pieces with the same texture and clip are joined into one command, even across
// source commands. Only the last command is compared, since reaching further back would change the
// drawing order. The start index is rebased because vertices_ lacks the pieces that became fills.
void UiFlatFills::Keep(const UiDrawCommand& source, const UiVertex* v, int n) {
    UiDrawCommand* cmd = commands_.empty() ? nullptr : &commands_.back();
    if (!cmd || cmd->texture != source.texture || cmd->clipped != source.clipped ||
        (source.clipped && !(cmd->clip == source.clip))) {
        UiDrawCommand next = source;
        next.first = static_cast<int>(vertices_.size());
        next.count = 0;
        commands_.push_back(next);
        cmd = &commands_.back();
    }
    vertices_.insert(vertices_.end(), v, v + n);
    cmd->count += n;
}

void UiFlatFills::Plan(const UiMesh& mesh, int width, int height) {
    width_ = width;
    height_ = height;
    fills_.clear();
    vertices_.clear();
    commands_.clear();
    drawn_.clear();
    // Rounded up so that a partial tile at the edge is covered. At least one tile must exist, or
    // the clamp in TileSpan would get an upper bound below its lower one.
    tiles_x_ = std::max(1, (width + kTile - 1) / kTile);
    tiles_y_ = std::max(1, (height + kTile - 1) / kTile);
    tiles_.resize(static_cast<size_t>(tiles_x_) * tiles_y_);
    for (auto& t : tiles_) t.clear();

    const Box screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    const std::vector<UiVertex>& v = mesh.vertices();
    const std::vector<int>& quads = mesh.quadStarts();
    size_t next_quad = 0;
    for (const UiDrawCommand& cmd : mesh.commands()) {
        Box limit = screen;
        if (cmd.clipped) {
            // The scissor GL is given, in whole pixels: a fill cut to it covers what the scissor lets through.
            const PixelRect s = Scissor(cmd.clip, height);
            // Scissor counts y from the bottom, so it is flipped back here: 720 - (570 + 50) gives
            // 100 again.
            const float top = static_cast<float>(height - (s.y + s.h));
            limit = Intersect(screen, {static_cast<float>(s.x), top, static_cast<float>(s.x + s.w), top + static_cast<float>(s.h)});
        }
        for (int i = cmd.first; i < cmd.first + cmd.count;) {
            while (next_quad < quads.size() && quads[next_quad] < i) ++next_quad;
            // Anything not starting at a recorded quad is taken as a single triangle. next_quad
            // only moves forward, so this depends on commands and quad starts both being in
            // ascending order.
            const bool quad = next_quad < quads.size() && quads[next_quad] == i && i + 6 <= cmd.first + cmd.count;
            const int n = quad ? 6 : 3;
            const UiVertex* p = &v[static_cast<size_t>(i)];
            i += n;
            const Box box = Intersect(Bounds(p, n), limit);
            // What holds no pixel centre inside the drawable and scissor draws nothing at all.
            if (!MayHoldPixels(box)) continue;
            bool flat = quad && cmd.texture && IsSquare(p);
            for (int k = 1; flat && k < 6; ++k) flat = p[k].rgba == p[0].rgba;
            // Only kept pieces matter here. A fill lying over an earlier fill is fine, as fills
            // keep their order among themselves.
            flat = flat && !CoversDrawn(box) && SampleIsWhite(*cmd.texture, p);
            if (flat) {
                Color colour = Unpack(p[0].rgba);
                if (colour.a < 1) {
                    // Translucent: only over one flat colour filled wholly beneath it.
                    flat = false;
                    // Searches from the newest fill down, and the first one sharing a pixel
                    // decides. If it holds the whole box, the blend gives one colour; if it covers
                    // only part, or no fill lies beneath, the piece is kept for real blending.
                    for (size_t f = fills_.size(); f-- > 0;) {
                        const UiRect& r = fills_[f].rect;
                        const Box under{r.x, r.y, r.xMax(), r.yMax()};
                        if (!MayShare(under, box)) continue;
                        if (Contains(under, box)) {
                            // The result is opaque, so a further translucent piece can be blended
                            // onto this fill in turn.
                            colour = Over(colour, fills_[f].color);
                            flat = true;
                        }
                        break;
                    }
                }
                if (flat) {
                    fills_.push_back({{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0}, colour});
                    continue;
                }
            }
            // The vertices are kept uncut, since the command still carries its clip, while the
            // grid gets the cut box. Recording it stops later pieces that overlap it from becoming
            // fills and slipping underneath.
            Keep(cmd, p, n);
            AddDrawn(box);
        }
    }
}
