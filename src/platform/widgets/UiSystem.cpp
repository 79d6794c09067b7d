/*
 * Runs the interface's share of a frame: it lays out the canvases, turns their widgets into one
 * mesh, hands that to the renderer, and answers queries about the result. Layout, drawing, hit
 * testing and collecting walk the same object trees, canvases by sort order and parents before
 * children, so what is drawn last is also what a pointer hits first. Hit tests and pixel
 * conversions read the rectangles stored by the latest layout and do not refresh them.
 * CoversScreen may build the mesh ahead of Render; the frame number in built_frame_ tells Render
 * whether it can reuse that mesh.
 */
#include "platform/widgets/UiSystem.h"

#include <algorithm>
#include <array>

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteAtlas.h"
#include "platform/widgets/UiRenderer.h"
#include "platform/widgets/UiTexture.h"

// Takes over as the current system but remembers the one before it, which the destructor puts back
// if this one is still current then.
UiSystem::UiSystem(World& world, UiRenderer* renderer) : world_(world), renderer_(renderer) {
    previous_ = current_;
    current_ = this;
    world_.AddSystem(this);
}

UiSystem::~UiSystem() {
    world_.RemoveSystem(this);
    if (current_ == this) current_ = previous_;
}

void UiSystem::RegisterCanvas(Canvas* canvas) { canvases_.push_back(canvas); }
void UiSystem::UnregisterCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

Vector2 UiSystem::ScreenPixels() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

namespace {
// The owner is tested first, since a canvas may have none and the other checks need it.
bool Active(const Canvas* c) { return c->gameObject() && c->gameObject()->activeInHierarchy() && c->enabled(); }

// The live canvases of the current World in drawing order (sort order, then registration order).
// Asked for several times a frame, so it keeps a few canvases inline and allocates only beyond them.
class Sorted {
public:
    explicit Sorted(const std::vector<Canvas*>& all) {
        for (Canvas* c : all) {
            // The registry is static and holds canvases of every World, so those of other worlds
            // are dropped here.
            if (!Active(c) || c->gameObject()->world() != World::Current()) continue;
            if (count_ < kInline) inline_[count_] = c;
            else spill().push_back(c);
            ++count_;
        }
        // Insertion sort: stable, and there are only ever a handful.
        for (size_t i = 1; i < count_; ++i) {
            Canvas* c = at(i);
            size_t j = i;
            // The strict comparison keeps equal orders as registered: A, B, C with sort orders 1,
            // 0, 1 come out as B, A, C.
            for (; j > 0 && at(j - 1)->sortOrder > c->sortOrder; --j) at(j) = at(j - 1);
            at(j) = c;
        }
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Canvas* front() const { return inline_[0]; }
    // Iteration runs over pointers into this object, so they hold only while it lives; a range-for
    // directly over a temporary Sorted keeps it alive to the end of the loop. Canvases registered
    // meanwhile do not disturb the walk.
    Canvas* const* begin() const { return data(); }
    Canvas* const* end() const { return data() + count_; }

private:
    static constexpr size_t kInline = 8;
    // First reached by the ninth canvas, when the eight inline ones are copied over so that the
    // spilled list is complete by itself. From that canvas on, count_ exceeds kInline and at() and
    // data() read the vector instead of the array.
    std::vector<Canvas*>& spill() {
        if (spill_.empty()) spill_.assign(inline_.begin(), inline_.end());
        return spill_;
    }
    Canvas*& at(size_t i) { return count_ > kInline ? spill_[i] : inline_[i]; }
    Canvas* const* data() const { return count_ > kInline ? spill_.data() : inline_.data(); }

    std::array<Canvas*, kInline> inline_{};
    std::vector<Canvas*> spill_;
    size_t count_ = 0;
};
}  // namespace

void UiSystem::Render() {
    skipped_ = false;
    if (!renderer_) {
        // Headless: the layout is all that pointers and automation need; nothing is rasterised.
        UpdateLayout();
        return;
    }
    const int width = Screen::width(), height = Screen::height();
    const bool built = built_frame_ == world_.frameCount();
    // The early mesh serves one Render only; a second call under the same frame number lays out
    // and builds again.
    built_frame_ = -1;
    if (!built) {
        BuildMesh(mesh_);
        // Nobody asked at the world's turn. Asked now all the same: the renderer then draws this
        // mesh with what it worked out for the answer, never with an older mesh's.
        covers_ = renderer_->CoversScreen(mesh_, width, height);
    }
    // Only a covering frame stands alone: under any other the world moves on.
    if (skip_unchanged_ && covers_ && !force_redraw_ && SameAsShown(width, height)) {
        skipped_ = true;
        return;
    }
    force_redraw_ = false;
    renderer_->Draw(mesh_, width, height);
    // A frame that does not cover the screen invalidates the remembered picture, so the next
    // covering frame is drawn even if it equals an older one.
    if (covers_) RememberShown(width, height);
    else shown_valid_ = false;
}

// The frame number makes repeated calls in one frame cheap: only the first lays out and builds.
// Render then draws that same mesh, so widget changes made between the two calls wait for the next
// frame.
bool UiSystem::CoversScreen() {
    if (!renderer_) return false;
    if (built_frame_ != world_.frameCount()) {
        BuildMesh(mesh_);
        covers_ = renderer_->CoversScreen(mesh_, Screen::width(), Screen::height());
        built_frame_ = world_.frameCount();
    }
    return covers_;
}

namespace {
bool SameVertex(const UiVertex& a, const UiVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.rgba == b.rgba;
}
// The clip rectangle counts only when clipping is on; an unclipped command may carry any leftover
// values without being seen as different.
bool SameCommand(const UiDrawCommand& a, const UiDrawCommand& b) {
    return a.texture == b.texture && a.clipped == b.clipped && a.first == b.first && a.count == b.count &&
           (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h));
}
}  // namespace

// Compares from cheap to dear: size of the drawable, element counts, the few commands, then every
// vertex. The equal counts checked first are what keep the indexing into the shown arrays in
// range.
bool UiSystem::SameAsShown(int width, int height) const {
    if (!shown_valid_ || width != shown_width_ || height != shown_height_) return false;
    const std::vector<UiVertex>& v = mesh_.vertices();
    const std::vector<UiDrawCommand>& c = mesh_.commands();
    if (v.size() != shown_vertices_.size() || c.size() != shown_commands_.size()) return false;
    for (size_t i = 0; i < c.size(); ++i) {
        if (!SameCommand(c[i], shown_commands_[i])) return false;
        // A picture changed in place (a glyph page grew) shows anew even under the same corners.
        if (c[i].texture && c[i].texture->version() != shown_versions_[i]) return false;
    }
    for (size_t i = 0; i < v.size(); ++i)
        if (!SameVertex(v[i], shown_vertices_[i])) return false;
    return true;
}

// Copies the mesh, because mesh_ is refilled next frame. Versions are stored one per command, in
// command order, as SameAsShown indexes them; a command without a texture gets 0 to keep the two
// lists aligned.
void UiSystem::RememberShown(int width, int height) {
    shown_valid_ = true;
    shown_width_ = width;
    shown_height_ = height;
    shown_vertices_.assign(mesh_.vertices().begin(), mesh_.vertices().end());
    shown_commands_.assign(mesh_.commands().begin(), mesh_.commands().end());
    shown_versions_.clear();
    for (const UiDrawCommand& cmd : mesh_.commands()) shown_versions_.push_back(cmd.texture ? cmd.texture->version() : 0);
}

void UiSystem::UpdateLayout() {
    const Vector2 screen = ScreenPixels();
    for (Canvas* c : Sorted(canvases_)) {
        Vector2 size = c->Size(screen);
        GameObject* root = c->gameObject();
        // The canvas's own rectangle is the whole screen.
        Vector2 pivot{0.5f, 0.5f};
        // The root's transform is reset at each layout, so an anchored position set on a canvas
        // object does not last. Without a transform the children hang from a centred pivot.
        if (auto* rt = root->GetComponent<RectTransform>()) {
            rt->Stretch();
            rt->SetAnchoredPosition({0, 0});
            rt->Layout(size, pivot, {0, 0}, {1, 1});
            pivot = rt->pivot;
        }
        for (GameObject* child : root->children()) LayoutNode(child, size, pivot, {0, 0}, {1, 1});
    }
}

// Passes the parent's frame down by value. A node without a RectTransform hands its parent's frame
// on unchanged, so plain grouping objects do not affect placement. An inactive node ends the walk,
// and its whole subtree keeps the rectangles of an earlier layout.
void UiSystem::LayoutNode(GameObject* node, Vector2 size, Vector2 pivot, Vector2 origin, Vector2 scale) {
    if (!node->activeInHierarchy()) return;
    auto* rt = node->GetComponent<RectTransform>();
    auto* group = node->GetComponent<LayoutGroup>();
    if (rt) {
        // A layout group acts twice: it fits its own element before that element's rectangle is
        // computed, and arranges the children after it, before the recursion below lays them out.
        if (group && group->enabled()) group->FitSelf(*rt);
        rt->Layout(size, pivot, origin, scale);
        size = rt->size();
        pivot = rt->pivot;
        origin = rt->worldOrigin();
        scale = rt->worldScale();
        if (group && group->enabled()) group->Arrange(*rt);
    }
    for (GameObject* child : node->children()) LayoutNode(child, size, pivot, origin, scale);
}

float UiSystem::pixelsPerUnit() const {
    auto sorted = Sorted(canvases_);
    // With no live canvas the scale is 1, so the conversions that divide by it still work.
    return sorted.empty() ? 1 : sorted.front()->PixelsPerUnit(ScreenPixels());
}

// Flips y as well as scaling. On a screen 1080 pixels tall at 2 pixels per unit, pixel (100, 80)
// becomes (50, 500), and CanvasToPixels turns that back into (100, 80).
Vector2 UiSystem::PixelsToCanvas(Vector2 p) const {
    float k = pixelsPerUnit();
    return {p.x / k, (static_cast<float>(Screen::height()) - p.y) / k};
}

Vector2 UiSystem::CanvasToPixels(Vector2 c) const {
    float k = pixelsPerUnit();
    return {c.x * k, static_cast<float>(Screen::height()) - c.y * k};
}

void UiSystem::BuildMesh(UiMesh& mesh) {
    // Drawing reads the rectangles the layout stores, so the layout has to come first.
    UpdateLayout();
    mesh.Clear();
    const Vector2 screen = ScreenPixels();
    for (Canvas* c : Sorted(canvases_)) {
        UiDrawContext ctx{mesh, c->PixelsPerUnit(screen), screen.y};
        DrawNode(c->gameObject(), ctx, false, {});
    }
    // The last widget drawn may have left a mask's clip set, which would cut the focus frame.
    mesh.SetClip(false, {});
    DrawFocusFrame(mesh);
}

// The cast only fits the pointer into the Ref; DrawFocusFrame and focusFrame() hand it out as
// const again.
void UiSystem::SetFocusFrame(const RectTransform* element) { focus_frame_ = const_cast<RectTransform*>(element); }

void UiSystem::DrawFocusFrame(UiMesh& mesh) const {
    const RectTransform* rt = focus_frame_.Get();
    if (!rt || !rt->gameObject()->activeInHierarchy()) return;
    const std::shared_ptr<Sprite> white = SpriteAtlas::Builtin()->Get("white");
    if (!white) return;
    const float k = pixelsPerUnit();
    const float screen_h = static_cast<float>(Screen::height());
    const UiRect r = rt->worldRect();
    // A gold frame with a dark rim outside it reads on light and dark screens alike; it stands a
    // little off the element and keeps to at least two pixels at phone size.
    const float line = std::max(2.0f, 4 * k), gap = 4 * k;
    // At one pixel per unit, line and gap are both 4: an element from 100 to 200 gets gold from 96
    // to 100 and from 200 to 204, and the dark rim outside it reaches 92 and 208.
    const float x0 = r.x * k - gap, x1 = r.xMax() * k + gap;
    const float y0 = screen_h - r.yMax() * k - gap, y1 = screen_h - r.y * k + gap;
    // All four corners sample the middle of the white sprite, so the bars show their vertex colour
    // alone, with no blending in from the sprite's edges.
    const Vector2 uv = white->Uv(white->w * 0.5f, white->h * 0.5f);
    const Vector2 uvs[4] = {uv, uv, uv, uv};
    auto bar = [&](float ax, float ay, float bx, float by, Color c) {
        // Corners: lower-left, lower-right, upper-right, upper-left as seen on screen (y down).
        const Vector2 p[4] = {{ax, by}, {bx, by}, {bx, ay}, {ax, ay}};
        mesh.Quad(white->texture.get(), p, uvs, c);
    };
    // The top and bottom bars span the full width and the side bars fit between them. No pixel is
    // painted twice, which matters for the dark rim: its 0.85 alpha would show darker corners
    // where bars overlapped.
    auto frame = [&](float grow, float width, Color c) {
        const float l = x0 - grow, rr = x1 + grow, t = y0 - grow, b = y1 + grow;
        bar(l, t, rr, t + width, c);
        bar(l, b - width, rr, b, c);
        bar(l, t + width, l + width, b - width, c);
        bar(rr - width, t + width, rr, b - width, c);
    };
    frame(line, line, Color(0.05f, 0.05f, 0.08f, 0.85f));
    frame(0, line, Color(1.0f, 0.80f, 0.22f, 1));
}

// Lists parents before children, the order DrawNode paints in. Masks are not considered, and
// objects without a rectangle or graphic are listed too.
void UiSystem::CollectNode(GameObject* node, std::vector<GameObject*>& out) {
    if (!node->activeInHierarchy()) return;
    out.push_back(node);
    for (GameObject* child : node->children()) CollectNode(child, out);
}

void UiSystem::CollectActive(std::vector<GameObject*>& out) const {
    out.clear();
    for (Canvas* c : Sorted(canvases_)) CollectNode(c->gameObject(), out);
}

// Clip state travels by value, so a mask narrows it for its own descendants and leaves siblings
// alone. A node outside the clip still recurses, because its children may lie inside it.
void UiSystem::DrawNode(GameObject* node, UiDrawContext& ctx, bool clipped, UiRect clip) {
    if (!node->activeInHierarchy()) return;
    auto* rt = node->GetComponent<RectTransform>();
    if (rt) {
        // Inside a mask, what lies wholly outside it is not drawn at all (a long list's hidden rows).
        bool visible = true;
        if (clipped) {
            const UiRect r = rt->worldRect();
            // The upper-left corner in canvas units is the smallest corner once y runs down, which
            // is where a pixel rectangle starts.
            const Vector2 a = ctx.ToPixels({r.x, r.yMax()});
            const UiRect overlap = clip.Intersect({a.x, a.y, r.w * ctx.pixels_per_unit, r.h * ctx.pixels_per_unit});
            visible = overlap.w > 0 && overlap.h > 0;
        }
        for (const auto& comp : node->components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (g && g->enabled() && visible) {
                ctx.mesh.SetClip(clipped, clip);
                g->Populate(ctx, *rt);
            }
        }
        // Applied after the node's own graphics, so a mask cuts its children but not itself.
        // Nested masks intersect: a clip spanning x 0 to 100 with an inner mask from 80 to 130
        // leaves 80 to 100.
        if (auto* m = node->GetComponent<Mask>(); m && m->enabled()) {
            UiRect r = rt->worldRect();
            Vector2 a = ctx.ToPixels({r.x, r.yMax()});
            UiRect px{a.x, a.y, r.w * ctx.pixels_per_unit, r.h * ctx.pixels_per_unit};
            clip = clipped ? clip.Intersect(px) : px;
            clipped = true;
        }
    }
    for (GameObject* child : node->children()) DrawNode(child, ctx, clipped, clip);
}

UiSystem::Hit UiSystem::Raycast(Vector2 pixels) const {
    Hit hit;
    const Vector2 screen = ScreenPixels();
    // One Hit is shared by all canvases and overwritten by later matches, so the canvas drawn last
    // wins. The point is converted anew for each, since their scales can differ.
    for (Canvas* c : Sorted(canvases_)) {
        float k = c->PixelsPerUnit(screen);
        Vector2 point{pixels.x / k, (screen.y - pixels.y) / k};
        RaycastNode(c->gameObject(), point, hit);
    }
    return hit;
}

void UiSystem::RaycastNode(GameObject* node, Vector2 p, Hit& hit) const {
    if (!node->activeInHierarchy()) return;
    auto* rt = node->GetComponent<RectTransform>();
    if (rt) {
        // Being outside a node does not by itself end the search: without a mask, children may
        // stick out of their parent and still be hit.
        const bool inside = rt->worldRect().Contains(p);
        if (inside) {
            for (const auto& comp : node->components()) {
                auto* g = dynamic_cast<Graphic*>(comp.get());
                // Later in drawing order is on top, so the last match wins.
                if (g && g->enabled() && g->raycastTarget) hit = {node, g};
            }
        }
        // Outside a mask nothing below it can be hit.
        if (!inside)
            if (auto* m = node->GetComponent<Mask>(); m && m->enabled()) return;
    }
    for (GameObject* child : node->children()) RaycastNode(child, p, hit);
}

// Leaves `out` untouched when it returns false, which also happens when there is no current
// system.
bool UiSystem::CenterInPixels(const GameObject* object, Vector2& out) {
    auto* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rt || !current_) return false;
    out = current_->CanvasToPixels(rt->worldRect().center());
    return true;
}

bool UiSystem::IsShown(const GameObject* object) const {
    if (!object || !object->activeInHierarchy()) return false;
    bool under_canvas = false;
    for (const GameObject* g = object; g; g = g->parent()) {
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) under_canvas = true;
        if (g != object)
            if (auto* m = g->GetComponent<Mask>(); m && m->enabled()) {
                auto* own = object->GetComponent<RectTransform>();
                auto* mask_rt = g->GetComponent<RectTransform>();
                if (own && mask_rt) {
                    // Rectangles that only touch overlap with zero width or height and count as
                    // hidden, as in DrawNode. Without a rectangle on either side, the mask is not
                    // tested.
                    const UiRect overlap = mask_rt->worldRect().Intersect(own->worldRect());
                    if (overlap.w <= 0 || overlap.h <= 0) return false;
                }
            }
    }
    return under_canvas;
}
