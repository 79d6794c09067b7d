#include "platform/render/FrameDrawList.h"

#include <array>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldGlyphs.h"
#include "platform/render/WorldSprite.h"
#include "platform/render/WorldText.h"
#include "platform/widgets/UiTexture.h"
#include "platform/scene/GameObject.h"

namespace {
// Where no light is placed: from above, a little from the side and from behind the usual view.
const Vector3 kDefaultLightDirection = Math::Normalized(Vector3(0.35f, -1.0f, 0.45f));
constexpr float kShadowHeight = 0.02f;
// Round cross-sections on screen (diameter in pixels) from which the finer levels of detail are
// drawn: below these, the coarser ring's corners stray less than about two pixels from the circle.
// (Twelve sides stray two pixels at 117 across, eight at 46.)
constexpr float kFinestPixels = 117;
constexpr float kFinePixels = 46;
constexpr float kMediumPixels = 26;
// Below this a part is a speck: eyes, horns and spikes of the crowd.
constexpr float kSpeckPixels = 9;

// The six planes of the view volume (inside: dot(n, p) + d >= 0), from the view-projection matrix.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& vp) {
    std::array<Vector4, 6> planes;
    Vector4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = Vector4(vp[0][i], vp[1][i], vp[2][i], vp[3][i]);
    planes[0] = row[3] + row[0];
    planes[1] = row[3] - row[0];
    planes[2] = row[3] + row[1];
    planes[3] = row[3] - row[1];
    planes[4] = row[3] + row[2];
    planes[5] = row[3] - row[2];
    for (Vector4& p : planes) p /= glm::length(Vector3(p));
    return planes;
}

bool SphereVisible(const std::array<Vector4, 6>& planes, const Vector3& c, float r) {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), c) + p.w < -r) return false;
    return true;
}

bool InWorld(const GameObject* g, const World* world) { return g && g->world() == world; }

const Transform* RootOf(const Transform* t) {
    while (t->parent()) t = t->parent();
    return t;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

uint32_t PackColor(const Color& c) {
    return static_cast<uint32_t>(Byte(c.r)) | static_cast<uint32_t>(Byte(c.g)) << 8 |
           static_cast<uint32_t>(Byte(c.b)) << 16 | static_cast<uint32_t>(Byte(c.a)) << 24;
}

void FrameDrawList::Clear() {
    has_camera = false;
    for (MeshBatch& b : batches) {
        b.instances.clear();
        b.depths.clear();
    }
    for (BillboardBatch& b : billboards) {
        b.instances.clear();
        b.depths.clear();
    }
    shadows.clear();
    line_vertices.clear();
    translucent.clear();
    show_through.clear();
    show_through_covered = false;
    occluders_.clear();
    show_through_roots_.clear();
    culled = 0;
    culled_quads = 0;
    text_count = 0;
}

MeshBatch& FrameDrawList::BatchFor(MeshKind mesh, int lod, int texture_id, BlendMode blend) {
    auto same = [&](const MeshBatch& b) {
        return b.mesh == mesh && b.lod == lod && b.texture_id == texture_id && b.blend == blend;
    };
    // Few batches per frame and long runs of the same kind: remember the last hit.
    if (last_batch_ < batches.size() && same(batches[last_batch_])) return batches[last_batch_];
    for (size_t i = 0; i < batches.size(); ++i) {
        if (same(batches[i])) {
            last_batch_ = i;
            return batches[i];
        }
    }
    batches.push_back(MeshBatch{mesh, lod, texture_id, blend, {}, {}});
    last_batch_ = batches.size() - 1;
    return batches.back();
}

void FrameDrawList::Collect(const World* world, const Camera* camera) {
    Clear();
    // Drop batches of kinds no longer drawn so the lists do not grow over a long session.
    if (batches.size() > 64) batches.clear();
    if (billboards.size() > 32) billboards.clear();
    if (!camera) return;
    has_camera = true;
    clear_color = camera->backgroundColor();
    view = camera->worldToCameraMatrix();
    projection = camera->projectionMatrix();
    const Transform* ct = camera->transform();
    camera_position = ct->position();
    camera_right = ct->right();
    camera_up = ct->up();
    camera_forward_ = ct->forward();
    planes_ = FrustumPlanes(projection * view);
    pixels_per_unit_ =
        static_cast<float>(camera->pixelHeight()) / (2.0f * std::tan(camera->fieldOfView() * 0.5f * Math::kDeg2Rad));

    light_direction = kDefaultLightDirection;
    light_color = Color::White();
    ambient = Color(0.4f, 0.42f, 0.48f, 1);
    for (const Light* l : Light::All()) {
        const GameObject* g = l->gameObject();
        if (!InWorld(g, world) || !g->activeInHierarchy()) continue;
        light_direction = Math::Normalized(l->direction());
        const Color& c = l->color();
        light_color = Color(c.r * l->intensity(), c.g * l->intensity(), c.b * l->intensity(), 1);
        ambient = l->ambient();
        break;
    }

    CollectMeshes(world);
    for (const LineRenderer* line : LineRenderer::All()) {
        if (!InWorld(line->gameObject(), world) || !line->visible()) continue;
        line->WorldPoints(scratch_points_);
        AddLine(scratch_points_, line->startWidth(), line->endWidth(), line->color());
    }
    CollectQuads(world);
    FindCover();
    MergeSmallLevels();
    SortTranslucent();
}

void FrameDrawList::FindCover() {
    // Marks alone (clear colours) show nothing: no cover to look for.
    if (std::none_of(show_through.begin(), show_through.end(), [](const ShowThroughInstance& p) { return p.color.a > 0; }))
        return;
    // Everything in the camera's eye space (looking down -z), each occluder carried onto the plane
    // of the parts' middle as the camera sees it: there its sphere must touch theirs.
    const Vector3 middle = (show_through_min_ + show_through_max_) * 0.5f;
    const float reach = 0.5f * glm::length(show_through_max_ - show_through_min_);
    const Vector3 h = Vector3(view * Vector4(middle, 1.0f));
    const float depth = -h.z;
    if (depth <= 0) return;
    const float farthest = depth + reach - kShowThroughGap;
    for (const Occluder& o : occluders_) {
        const Vector3 e = Vector3(view * Vector4(Vector3(o.sphere), 1.0f));
        const float d = -e.z;
        if (d <= 0 || d - o.sphere.w >= farthest) continue;
        const float k = depth / d;
        const float dx = e.x * k - h.x, dy = e.y * k - h.y, r = reach + o.sphere.w * k;
        if (dx * dx + dy * dy >= r * r) continue;
        // A figure's own parts in front of one another are not a cover.
        const Transform* root = RootOf(o.renderer->transform());
        if (std::find(show_through_roots_.begin(), show_through_roots_.end(), root) != show_through_roots_.end())
            continue;
        show_through_covered = true;
        return;
    }
}

void FrameDrawList::MergeSmallLevels() {
    for (MeshBatch& small : batches) {
        const size_t n = small.instances.size();
        if (n == 0 || n >= static_cast<size_t>(merge_levels_below) || !MeshData::HasLevels(small.mesh)) continue;
        // The nearest finer level in use: never a coarser one, which would facet a big roof.
        MeshBatch* into = nullptr;
        for (MeshBatch& b : batches) {
            if (b.instances.empty() || b.lod >= small.lod || b.mesh != small.mesh ||
                b.texture_id != small.texture_id || b.blend != small.blend)
                continue;
            if (!into || b.lod > into->lod) into = &b;
        }
        if (!into) continue;
        MoveInstances(small, *into);
    }
    // A few small cones or cylinders with no finer level in use (the hero's pointer among the crowd's
    // horns) join the speck level: below 26 pixels across, five sides instead of six move their outline
    // by under a pixel more. Not round shapes: the speck level's profile is a diamond, not an arc.
    constexpr int kSpeckLevel = MeshData::kLodCount - 1;
    for (MeshBatch& small : batches) {
        const size_t n = small.instances.size();
        const bool straight = small.mesh == MeshKind::Cone || small.mesh == MeshKind::Cylinder;
        if (!straight || small.lod != kSpeckLevel - 1 || n == 0 || n >= static_cast<size_t>(merge_levels_below))
            continue;
        for (MeshBatch& b : batches)
            if (b.lod == kSpeckLevel && !b.instances.empty() && b.mesh == small.mesh &&
                b.texture_id == small.texture_id && b.blend == small.blend) {
                MoveInstances(small, b);
                break;
            }
    }
    // A few objects at the finest level (a big one right under the camera) share the next level's
    // call: twelve sides still stray only a couple of pixels from their round outline there.
    for (MeshBatch& small : batches) {
        const size_t n = small.instances.size();
        if (small.lod != 0 || n == 0 || n >= static_cast<size_t>(merge_levels_below) || !MeshData::HasLevels(small.mesh))
            continue;
        for (MeshBatch& b : batches)
            if (b.lod == 1 && !b.instances.empty() && b.mesh == small.mesh && b.texture_id == small.texture_id &&
                b.blend == small.blend) {
                MoveInstances(small, b);
                break;
            }
    }
}

void FrameDrawList::MoveInstances(MeshBatch& from, MeshBatch& into) {
    // The shapes that show through follow, or their marks would miss the edges of what is drawn.
    if (!from.transparent())
        for (ShowThroughInstance& part : show_through)
            if (part.mesh == from.mesh && part.lod == from.lod && part.texture_id == from.texture_id) part.lod = into.lod;
    into.instances.insert(into.instances.end(), from.instances.begin(), from.instances.end());
    into.depths.insert(into.depths.end(), from.depths.begin(), from.depths.end());
    from.instances.clear();
    from.depths.clear();
}

void FrameDrawList::CollectMeshes(const World* world) {
    const auto& planes = planes_;
    for (const MeshRenderer* r : MeshRenderer::All()) {
        if (!InWorld(r->gameObject(), world) || !r->visible()) continue;
        const Matrix4& model = r->transform()->localToWorldMatrix();
        const MeshData& mesh = MeshData::Get(r->mesh());
        Vector3 local_centre = (mesh.bounds_min + mesh.bounds_max) * 0.5f;
        Vector3 centre = Vector3(model * Vector4(local_centre, 1.0f));
        const float sx = glm::length(Vector3(model[0])), sy = glm::length(Vector3(model[1])),
                    sz = glm::length(Vector3(model[2]));
        float radius = glm::length(mesh.bounds_max - local_centre) * std::max({sx, sy, sz});
        if (!SphereVisible(planes, centre, radius)) {
            ++culled;
            continue;
        }
        const Material& m = r->material();
        int lod = 0;
        if (MeshData::HasLevels(r->mesh())) {
            // Facets show along the round cross-section (a capsule's width, not its height), so the
            // level follows that circle's diameter; a sphere is round every way.
            float round = std::max(sx, sz);
            if (r->mesh() == MeshKind::Sphere) round = std::max(round, sy);
            lod = LevelFor(round, glm::length(centre - camera_position));
        }
        const BlendMode blend = m.blend();
        MeshBatch& batch = BatchFor(r->mesh(), lod, m.textureId(), blend);
        batch.instances.push_back({model, m.color(), Vector4(m.tiling(), m.emission(), 0)});
        if (blend != BlendMode::Opaque) batch.depths.push_back(DepthOf(centre));
        else if (build_quads && r->showThrough()) {
            if (show_through.empty()) show_through_min_ = show_through_max_ = centre;
            show_through_min_ = glm::min(show_through_min_, centre - Vector3(radius));
            show_through_max_ = glm::max(show_through_max_, centre + Vector3(radius));
            show_through.push_back({r->mesh(), lod, m.textureId(), model, *r->showThrough()});
            const Transform* root = RootOf(r->transform());
            if (std::find(show_through_roots_.begin(), show_through_roots_.end(), root) == show_through_roots_.end())
                show_through_roots_.push_back(root);
        } else if (build_quads && r->mesh() != MeshKind::Plane) {
            // (ground patches lie under what stands on them)
            occluders_.push_back({Vector4(centre, radius), r});
        }
        if (r->castShadow()) {
            Vector3 half = (mesh.bounds_max - mesh.bounds_min) * 0.5f;
            float rx = std::max(sx * half.x, 0.05f);
            float rz = std::max(sz * half.z, 0.05f);
            // A little wider than the body so it reads as a shadow from the high camera.
            shadows.push_back({Vector3(centre.x, kShadowHeight, centre.z), Vector2(rx, rz) * 1.3f});
        }
    }
}

BillboardBatch& FrameDrawList::BillboardsFor(const UiTexture* texture, bool overlay) {
    const uint64_t key = texture ? texture->id() : 0;
    for (BillboardBatch& b : billboards)
        if (b.texture_key == key && b.overlay == overlay) {
            b.texture = texture;
            return b;
        }
    billboards.push_back(BillboardBatch{texture, key, overlay, {}, {}});
    return billboards.back();
}

void FrameDrawList::AddBillboard(BillboardBatch& batch, const BillboardInstance& quad) {
    // Turned in the screen plane, the quad stays inside the circle through its corners.
    if (!SphereVisible(planes_, quad.center, 0.5f * glm::length(quad.size))) {
        ++culled_quads;
        return;
    }
    batch.instances.push_back(quad);
    if (!batch.overlay) batch.depths.push_back(DepthOf(quad.center));
}

void FrameDrawList::CollectQuads(const World* world) {
    for (const WorldText* t : WorldText::All()) {
        if (!InWorld(t->gameObject(), world) || !t->visible()) continue;
        ++text_count;
        if (build_quads) WorldGlyphs::AppendText(*this, *t);
    }
    if (!build_quads) return;
    for (const WorldSprite* s : WorldSprite::All()) {
        if (!InWorld(s->gameObject(), world) || !s->visible()) continue;
        BillboardInstance q;
        if (!s->MakeQuad(q)) continue;
        if (s->constantAt() > 0) q.size *= std::max(DepthOf(q.center), 0.0f) / s->constantAt();
        AddBillboard(BillboardsFor(s->pictureTexture(), s->overlay()), q);
    }
    if (const ParticleSystem* particles = ParticleSystem::For(world)) particles->AppendQuads(*this);
}

void FrameDrawList::SortTranslucent() {
    // Farthest first inside a batch, through an index order so the big records move once. At equal
    // depth the order they were added in holds: a gem's glow and its picture share a centre, and
    // left to the sort the glow would land over the picture on some gems and under it on others,
    // changing from frame to frame as gems come and go.
    auto order_by_depth = [&](const std::vector<float>& depths) {
        sort_order_.resize(depths.size());
        for (uint32_t i = 0; i < sort_order_.size(); ++i) sort_order_[i] = i;
        std::sort(sort_order_.begin(), sort_order_.end(), [&](uint32_t a, uint32_t b) {
            return depths[a] != depths[b] ? depths[a] > depths[b] : a < b;
        });
        sorted_depths_.resize(depths.size());
        for (size_t i = 0; i < sort_order_.size(); ++i) sorted_depths_[i] = depths[sort_order_[i]];
    };
    for (size_t i = 0; i < batches.size(); ++i) {
        MeshBatch& b = batches[i];
        if (!b.transparent() || b.instances.empty()) continue;
        order_by_depth(b.depths);
        sorted_meshes_.resize(b.instances.size());
        for (size_t k = 0; k < sort_order_.size(); ++k) sorted_meshes_[k] = b.instances[sort_order_[k]];
        b.instances.swap(sorted_meshes_);
        b.depths.swap(sorted_depths_);
        translucent.push_back({false, static_cast<int>(i), b.depths.front()});
    }
    for (size_t i = 0; i < billboards.size(); ++i) {
        BillboardBatch& b = billboards[i];
        if (b.overlay || b.instances.empty()) continue;
        order_by_depth(b.depths);
        sorted_quads_.resize(b.instances.size());
        for (size_t k = 0; k < sort_order_.size(); ++k) sorted_quads_[k] = b.instances[sort_order_[k]];
        b.instances.swap(sorted_quads_);
        b.depths.swap(sorted_depths_);
        translucent.push_back({true, static_cast<int>(i), b.depths.front()});
    }
    // Batches in the order of their farthest member: instanced batches cannot interleave, so two
    // kinds of glow mixed in depth keep their own order inside each batch only.
    // (std::sort with a tie-break, not stable_sort: that one takes a buffer from the heap each time.)
    std::sort(translucent.begin(), translucent.end(), [](const TranslucentDraw& a, const TranslucentDraw& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.billboard != b.billboard ? !a.billboard : a.index < b.index;
    });
}

void FrameDrawList::AddLine(const std::vector<Vector3>& pts, float start_width, float end_width, const Color& color) {
    const size_t n = pts.size();
    if (n < 2) return;
    // Total length, so the width can run from start to end along the line.
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += glm::length(pts[i] - pts[i - 1]);
    float walked = 0;
    Vector3 prev_left(0), prev_right(0);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) walked += glm::length(pts[i] - pts[i - 1]);
        float t = total > 0 ? walked / total : 0;
        float half = 0.5f * (start_width + (end_width - start_width) * t);
        // Direction along the line at this point: the mean of the neighbouring segments.
        Vector3 dir = Math::Normalized(pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0]);
        Vector3 to_camera = Math::Normalized(camera_position - pts[i]);
        Vector3 side = Math::Normalized(glm::cross(dir, to_camera));
        if (glm::length(side) < 1e-6f) side = camera_right;
        Vector3 left = pts[i] - side * half, right = pts[i] + side * half;
        if (i > 0) {
            line_vertices.insert(line_vertices.end(), {{prev_left, color},
                                                       {prev_right, color},
                                                       {right, color},
                                                       {prev_left, color},
                                                       {right, color},
                                                       {left, color}});
        }
        prev_left = left;
        prev_right = right;
    }
}

int FrameDrawList::LevelFor(float diameter, float distance) const {
    // On-screen size in pixels; the finest level only where its smoothness shows.
    float pixels = diameter * pixels_per_unit_ / std::max(distance, 1e-3f);
    if (pixels >= kFinestPixels) return 0;
    if (pixels >= kFinePixels) return 1;
    if (pixels >= kMediumPixels) return 2;
    if (pixels >= kSpeckPixels) return 3;
    return 4;
}

int FrameDrawList::BatchesWithInstances() const {
    int n = 0;
    for (const MeshBatch& b : batches) n += b.instances.empty() ? 0 : 1;
    return n;
}

int FrameDrawList::BillboardCount() const {
    int n = 0;
    for (const BillboardBatch& b : billboards) n += static_cast<int>(b.instances.size());
    return n;
}

int FrameDrawList::InstanceCount() const {
    int n = 0;
    for (const MeshBatch& b : batches) n += static_cast<int>(b.instances.size());
    return n;
}
