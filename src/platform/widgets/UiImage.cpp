/*
 * Turns a widget's rectangle and sprite into textured triangles in the frame's mesh. Load only
 * records names and options; Awake then finds the sprite, and Populate picks the simple, sliced or
 * filled path on each draw. Geometry is worked out in element units from the lower left, but
 * sprite coordinates are pixels from the top left, so the two vertical axes run in opposite
 * directions throughout.
 */
#include "platform/widgets/UiImage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteAtlas.h"

REGISTER_COMPONENT_AS(UiImage, "Image")

namespace {
const Sprite& WhiteSprite() { return *SpriteAtlas::Builtin()->Get("white"); }

struct Corner {
    Vector2 local;  // in the element's rectangle
    Vector2 uv;
};
}  // namespace

std::shared_ptr<Sprite> UiImage::Find(const std::string& atlas, const std::string& name) {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    std::shared_ptr<SpriteAtlas> a;
    if (atlas == "builtin") {
        a = SpriteAtlas::Builtin();
    } else {
        auto it = atlases.find(atlas);
        if (it == atlases.end()) {
            std::string error;
            a = SpriteAtlas::Load(atlas, &error);
            if (!a) Log::Warning("sprite atlas " + atlas + " not loaded: " + error);
            // A failed load is stored as null too, so later lookups neither retry it nor log it
            // again.
            atlases.emplace(atlas, a);
        } else {
            a = it->second;
        }
    }
    if (!a) return nullptr;
    auto sp = a->Get(name);
    static std::set<std::string> told;
    // The insert succeeds only the first time a name is seen, which limits the warning to one per
    // atlas and sprite.
    if (!sp && told.insert(atlas + "/" + name).second) Log::Warning("sprite " + name + " not in atlas " + atlas);
    return sp;
}

void UiImage::Load(const JsonValue& f) {
    Graphic::Load(f);
    atlas_name_ = f.Get("atlas").AsString();
    sprite_name_ = f.Get("sprite").AsString();
    std::string_view t = f.Get("imageType").AsStringView("simple");
    // An unrecognised name falls back to Simple, and likewise to Horizontal for the fill method
    // below.
    type = t == "sliced" ? Type::Sliced : t == "filled" ? Type::Filled : Type::Simple;
    std::string_view m = f.Get("fillMethod").AsStringView("horizontal");
    fillMethod = m == "vertical" ? FillMethod::Vertical : m == "radial360" ? FillMethod::Radial360 : FillMethod::Horizontal;
    fillOrigin = f.Get("fillOrigin").AsInt(fillOrigin);
    fillClockwise = f.Get("fillClockwise").AsBool(fillClockwise);
    fillAmount = std::clamp(f.Get("fillAmount").AsFloat(fillAmount), 0.0f, 1.0f);
    preserveAspect = f.Get("preserveAspect").AsBool(preserveAspect);
    borderScale = f.Get("borderScale").AsFloat(borderScale);
    native_size_ = f.Get("nativeSize").AsBool(false);
}

void UiImage::Awake() {
    // A sprite set before Awake wins over the one named in the layout. With no name at all
    // missing_ stays false, so the image draws as a plain tinted rectangle instead of nothing.
    if (!sprite_ && !sprite_name_.empty()) {
        sprite_ = Find(atlas_name_.empty() ? "builtin" : atlas_name_, sprite_name_);
        missing_ = !sprite_;
    }
    // Must follow the lookup, because SetNativeSize does nothing without a sprite.
    if (native_size_) SetNativeSize();
}

Vector2 UiImage::PreferredSize() const { return sprite_ ? sprite_->size() : Vector2(0, 0); }

void UiImage::SetNativeSize() {
    if (!sprite_) return;
    if (auto* rt = GetComponent<RectTransform>()) rt->SetSize(sprite_->size());
}

void UiImage::Populate(UiDrawContext& ctx, const RectTransform& rect) {
    // The drawing methods divide by the width and height, so empty rectangles have to stop here.
    if (missing_ || rect.width() <= 0 || rect.height() <= 0) return;
    // A sliced image whose sprite has no border falls through to the simple path.
    if (type == Type::Sliced && sprite_ && sprite_->hasBorder()) DrawSliced(ctx, rect);
    else if (type == Type::Filled) DrawFilled(ctx, rect);
    else DrawSimple(ctx, rect);
}

namespace {
void EmitQuad(UiDrawContext& ctx, const RectTransform& rect, const Sprite& sp, Vector2 l0, Vector2 l1, Vector2 t0,
              Vector2 t1, Color color) {
    // l0/l1: lower-left and upper-right in the element's rectangle; t0/t1: the same corners in
    // sprite pixels from the sprite's top-left.
    Vector2 p[4] = {ctx.ToPixels(rect.ToCanvas(l0)), ctx.ToPixels(rect.ToCanvas({l1.x, l0.y})),
                    ctx.ToPixels(rect.ToCanvas(l1)), ctx.ToPixels(rect.ToCanvas({l0.x, l1.y}))};
    // Listed in the same corner order as p: lower-left, lower-right, upper-right, upper-left, as
    // UiMesh::Quad expects.
    Vector2 uv[4] = {sp.Uv(t0.x, t0.y), sp.Uv(t1.x, t0.y), sp.Uv(t1.x, t1.y), sp.Uv(t0.x, t1.y)};
    ctx.mesh.Quad(sp.texture.get(), p, uv, color);
}
}  // namespace

void UiImage::DrawSimple(UiDrawContext& ctx, const RectTransform& rect) {
    const Sprite& sp = sprite_ ? *sprite_ : WhiteSprite();
    Vector2 l0{0, 0}, l1 = rect.size();
    if (preserveAspect && sprite_ && sp.w > 0 && sp.h > 0) {
        float aspect = static_cast<float>(sp.w) / sp.h;
        Vector2 s = rect.size();
        // Fits the sprite inside and centres it: a 200 by 100 sprite in a 300 by 100 rectangle has
        // aspect 2 against 3, so it is drawn 200 by 100 starting at x = 50.
        Vector2 fit = s.x / s.y > aspect ? Vector2(s.y * aspect, s.y) : Vector2(s.x, s.x / aspect);
        l0 = (s - fit) * 0.5f;
        l1 = l0 + fit;
    }
    EmitQuad(ctx, rect, sp, l0, l1, {0, static_cast<float>(sp.h)}, {static_cast<float>(sp.w), 0}, color);
}

void UiImage::DrawSliced(UiDrawContext& ctx, const RectTransform& rect) {
    const Sprite& sp = *sprite_;
    Vector2 s = rect.size();
    // The border is stored as left, top, right, bottom, in sprite pixels.
    float bl = sp.border.x, bt = sp.border.y, br = sp.border.z, bb = sp.border.w;
    // Element-space insets; shrunk together when the rectangle is smaller than the frame.
    float il = bl * borderScale, ir = br * borderScale, ib = bb * borderScale, it = bt * borderScale;
    // With insets of 20 and 20 in a width of 30, k is 0.75 and both become 15, leaving no middle.
    // The sprite's own insets are not scaled, so corners are squeezed rather than cropped.
    if (il + ir > s.x) { float k = s.x / (il + ir); il *= k; ir *= k; }
    if (ib + it > s.y) { float k = s.y / (ib + it); ib *= k; it *= k; }
    const float xs[4] = {0, il, s.x - ir, s.x};
    const float ys[4] = {0, ib, s.y - it, s.y};
    const float us[4] = {0, bl, sp.w - br, static_cast<float>(sp.w)};
    const float vs[4] = {static_cast<float>(sp.h), sp.h - bb, bt, 0};  // sprite rows go down
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells with no area, such as a side without a border or a middle that has
            // shrunk away.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            EmitQuad(ctx, rect, sp, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
        }
}

void UiImage::DrawFilled(UiDrawContext& ctx, const RectTransform& rect) {
    const Sprite& sp = sprite_ ? *sprite_ : WhiteSprite();
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    Vector2 s = rect.size();
    const float sw = static_cast<float>(sp.w), sh = static_cast<float>(sp.h);
    if (fillMethod == FillMethod::Horizontal) {
        float w = s.x * amount;
        float x0 = fillOrigin == 1 ? s.x - w : 0;
        // The sprite is cropped, not squeezed: a quarter of a 200 wide element from origin 1
        // covers x 150 to 200 and shows the last quarter of the sprite.
        float u0 = x0 / s.x * sw, u1 = (x0 + w) / s.x * sw;
        EmitQuad(ctx, rect, sp, {x0, 0}, {x0 + w, s.y}, {u0, sh}, {u1, 0}, color);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = s.y * amount;
        float y0 = fillOrigin == 1 ? s.y - h : 0;
        // Sprite rows go down, so half of a 64 high sprite from origin 0 runs from row 64 at the
        // bottom up to row 32.
        float v0 = sh - y0 / s.y * sh, v1 = sh - (y0 + h) / s.y * sh;
        EmitQuad(ctx, rect, sp, {0, y0}, {s.x, y0 + h}, {0, v0}, {sw, v1}, color);
        return;
    }
    // Radial: a fan around the centre from the origin (0 bottom, 1 right, 2 top, 3 left), sweeping
    // `amount` of a full turn. Sample points are the sweep's ends and every rectangle corner between
    // them, so each triangle's outer edge lies on one side of the rectangle.
    const Vector2 c = s * 0.5f;
    const float start = fillOrigin * 90.0f;  // degrees, 0 = straight down, clockwise on screen
    const float sweep = amount * 360.0f;
    auto dir_of = [&](float deg) {
        float a = glm::radians(deg);
        // Clockwise on screen seen from the front: from bottom towards left.
        float sx = fillClockwise ? -std::sin(a) : std::sin(a);
        return Vector2(sx, -std::cos(a));
    };
    // Extends the direction from the centre until it meets the nearer side. In a 100 by 60
    // rectangle, 0 degrees gives (0, -1), so ty is 30 and the point is (50, 0); the 1e9 stands for
    // a side never reached.
    auto edge_point = [&](float deg) {
        Vector2 d = dir_of(deg);
        float tx = std::abs(d.x) > 1e-6f ? c.x / std::abs(d.x) : 1e9f;
        float ty = std::abs(d.y) > 1e-6f ? c.y / std::abs(d.y) : 1e9f;
        return c + d * std::min(tx, ty);
    };
    std::vector<float> angles{0};
    // Angles of the corners, measured the same way.
    for (Vector2 corner : {Vector2(0, 0), Vector2(s.x, 0), Vector2(s.x, s.y), Vector2(0, s.y)}) {
        Vector2 d = corner - c;
        // The inverse of dir_of, with the same sign flip for the turning direction, so corner
        // angles compare directly with the sweep.
        float a = glm::degrees(std::atan2(fillClockwise ? -d.x : d.x, -d.y));
        // Adding 720 keeps the value positive, since fmod keeps the sign of its input: -45 with a
        // start of 90 becomes 585, then 225.
        float rel = std::fmod(a - start + 720.0f, 360.0f);
        // Strict bounds, because the two ends of the sweep are added separately.
        if (rel > 0 && rel < sweep) angles.push_back(rel);
    }
    angles.push_back(sweep);
    // The corners were visited in a fixed order that need not follow the sweep. A quarter turn
    // from 0 on a square gives 0, 45, 90, hence two triangles.
    std::sort(angles.begin(), angles.end());
    // Maps a point as the simple path would over the whole rectangle, so the picture stays still
    // while the amount changes.
    auto uv_of = [&](Vector2 l) { return sp.Uv(l.x / s.x * sw, sh - l.y / s.y * sh); };
    const Vector2 pc = ctx.ToPixels(rect.ToCanvas(c));
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        // Drops slivers left when an end of the sweep falls almost on a corner.
        if (angles[i + 1] - angles[i] < 1e-4f) continue;
        Vector2 a = edge_point(start + angles[i]), b = edge_point(start + angles[i + 1]);
        Vector2 p[3] = {pc, ctx.ToPixels(rect.ToCanvas(a)), ctx.ToPixels(rect.ToCanvas(b))};
        Vector2 uv[3] = {uv_of(c), uv_of(a), uv_of(b)};
        ctx.mesh.Triangle(sp.texture.get(), p, uv, color);
    }
}
