// What a frame draws, gathered on the CPU: instance batches by mesh, texture and opacity, culling,
// shadows, line strips and text quads. Runs headless.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/json/JsonValue.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/WorldText.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace {
// Puts objects into a bare World, gathers them into a FrameDrawList and checks the batches,
// shadows, line vertices and counts that come out. A test either calls Collect on its own list or
// lets a RenderSystem gather the frame, and a few read a component directly without a frame.
// Culling and the level of detail depend on the camera, so tests about levels set its pose before
// they collect. A list may be collected into repeatedly, and it keeps emptied batches, which is
// why loops over batches skip those without instances.
class BatchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        GameObject* cam = world.CreateGameObject("cam");
        cam->transform()->SetLocalPosition(Vector3(0, 14, -12));
        // Looking 50° down from a height of 14, the view centre meets the ground 14 / tan 50° ≈
        // 11.7 ahead, at about z = -0.3, so objects near the origin are in view.
        cam->transform()->SetLocalEulerAngles(Vector3(50, 0, 0));
        camera = cam->AddComponent<Camera>();
    }

    // The World owns the object; the returned renderer lets a test change texture, scale or flags
    // before collecting.
    MeshRenderer* Add(MeshKind kind, Vector3 pos, Color color = Color::White()) {
        GameObject* g = world.CreateGameObject("thing");
        g->transform()->SetLocalPosition(pos);
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetMesh(kind);
        r->SetColor(color);
        return r;
    }

    // Returns the first batch with instances that matches, or null. It does not look at the level
    // of detail, so where a mesh kind uses several levels the tests go through the batches
    // themselves. The pointer leads into the list and should not be kept across another Collect.
    const MeshBatch* Find(const FrameDrawList& f, MeshKind kind, int texture = 0, bool transparent = false) {
        for (const MeshBatch& b : f.batches)
            if (b.mesh == kind && b.texture_id == texture && b.transparent() == transparent && !b.instances.empty())
                return &b;
        return nullptr;
    }

    World world;
    Camera* camera = nullptr;
    NullRenderer renderer;
};
}  // namespace

TEST_F(BatchingTest, ThreeHundredObjectsOfThreeKindsMakeThreeBatches) {
    // The game's camera (as the main scene places it): the crowd is all at one level of detail.
    camera->transform()->SetLocalPosition(Vector3(0, 30, -21));
    // From a height of 30, 55° down meets the ground 30 / tan 55° ≈ 21 ahead, so the view centre
    // is the origin again, but from farther away.
    camera->transform()->SetLocalEulerAngles(Vector3(55, 0, 0));
    const MeshKind kinds[] = {MeshKind::Capsule, MeshKind::Sphere, MeshKind::Box};
    for (int i = 0; i < 300; ++i) {
        // Colours differ per object (a frozen monster is blue) without splitting a batch.
        Color c(static_cast<float>(i % 7) / 7.0f, 0.5f, 1.0f - static_cast<float>(i % 5) / 5.0f, 1);
        // Fills 15 columns from x = -3.5 to 3.5 and 20 rows from z = -4 to 7.4, all in view. i % 3
        // spreads the kinds evenly, 100 of each.
        Add(kinds[i % 3], Vector3(static_cast<float>(i % 15) * 0.5f - 3.5f, 1, static_cast<float>(i / 15) * 0.6f - 4),
            c);
    }
    // Has to exist before the tick, since it is what gathers the frame at the World's render
    // point.
    RenderSystem system(world, renderer);
    world.Tick(1.0 / 60.0);  // the World's render point gathers the frame
    const FrameDrawList& f = system.lastFrame();
    ASSERT_TRUE(f.has_camera);
    EXPECT_EQ(f.BatchesWithInstances(), 3);
    EXPECT_EQ(f.InstanceCount(), 300);
    EXPECT_EQ(f.culled, 0);
    for (MeshKind k : kinds) {
        const MeshBatch* b = Find(f, k);
        ASSERT_NE(b, nullptr) << MeshKindName(k);
        EXPECT_EQ(b->instances.size(), 100u);
    }
    EXPECT_EQ(f.shadows.size(), static_cast<size_t>(f.InstanceCount()));
}

TEST_F(BatchingTest, QuadsOutsideTheViewAreLeftOutButOneReachingIntoItStays) {
    FrameDrawList f;
    f.Collect(&world, camera);
    BillboardBatch& batch = f.BillboardsFor(nullptr, false);
    struct Case {
        Vector3 centre;
        float size;
        bool kept;
    } cases[] = {
        {Vector3(0, 0.5f, 0), 0.4f, true},      // in the middle of the view
        {Vector3(0, 0.5f, -40), 0.4f, false},   // behind the camera
        {Vector3(60, 0.5f, 0), 0.4f, false},    // far off to the side
        {Vector3(0, 0.5f, 2000), 0.4f, false},  // far up the field, past the top of the view
        {Vector3(60, 0.5f, 0), 200.0f, true},   // centre off screen, but big enough to reach in
    };
    int kept = 0;
    for (const Case& c : cases) {
        BillboardInstance q;
        q.center = c.centre;
        q.size = Vector2(c.size);
        const size_t before = batch.instances.size();
        f.AddBillboard(batch, q);
        EXPECT_EQ(batch.instances.size() - before, c.kept ? 1u : 0u) << c.centre.x << " " << c.centre.z;
        kept += c.kept ? 1 : 0;
    }
    EXPECT_EQ(batch.depths.size(), batch.instances.size());
    EXPECT_EQ(f.culled_quads, 5 - kept);
    // The next frame counts afresh.
    f.Collect(&world, camera);
    EXPECT_EQ(f.culled_quads, 0);
    EXPECT_EQ(f.BillboardCount(), 0);
}

TEST_F(BatchingTest, TexturesAndTranslucencySplitBatchesAndHiddenRenderersAreLeftOut) {
    Add(MeshKind::Box, Vector3(-2.4f, 0.5f, 0));
    Add(MeshKind::Box, Vector3(-1.8f, 0.5f, 0))->SetTexture("Texture/crate");
    Add(MeshKind::Box, Vector3(-1.2f, 0.5f, 0))->SetTexture("Texture/crate");
    Add(MeshKind::Box, Vector3(-0.6f, 0.5f, 0), Color(1, 1, 1, 0.5f));
    Add(MeshKind::Box, Vector3(0.0f, 0.5f, 0))->SetEnabled(false);
    Add(MeshKind::Box, Vector3(0.6f, 0.5f, 0))->gameObject()->SetActive(false);
    // The box itself stays active; only its parent is switched off, and that must hide it too.
    MeshRenderer* child = Add(MeshKind::Box, Vector3(1.2f, 0.5f, 0));
    GameObject* parent = world.CreateGameObject("pool");
    child->gameObject()->SetParent(parent);
    parent->SetActive(false);
    Add(MeshKind::Box, Vector3(1.8f, 0.5f, 0))->SetCastShadow(false);
    // No tick runs before Collect, so the box is still waiting to be destroyed, and it must be
    // left out already.
    world.Destroy(Add(MeshKind::Box, Vector3(2.4f, 0.5f, 0))->gameObject());  // leaves at the end of the frame

    FrameDrawList f;
    f.Collect(&world, camera);
    ASSERT_NE(Find(f, MeshKind::Box, 0), nullptr);
    EXPECT_EQ(Find(f, MeshKind::Box, 0)->instances.size(), 2u);  // plain and no-shadow boxes
    Material crate;
    crate.SetTexture("Texture/crate");
    // Id 0 stands for no texture, so a zero here would make the next lookup find the plain boxes
    // instead. A separate Material with the same texture name gets the same id as the boxes.
    ASSERT_NE(crate.textureId(), 0);
    ASSERT_NE(Find(f, MeshKind::Box, crate.textureId()), nullptr);
    EXPECT_EQ(Find(f, MeshKind::Box, crate.textureId())->instances.size(), 2u);
    ASSERT_NE(Find(f, MeshKind::Box, 0, true), nullptr);
    // Of the nine boxes five remain: two plain, two crates and one translucent. Four cast a
    // shadow, the translucent one included.
    EXPECT_EQ(f.InstanceCount(), 5);
    EXPECT_EQ(f.shadows.size(), 4u);
}

TEST_F(BatchingTest, ObjectsOutsideTheViewAreCulledAndRecolouringShowsNextFrame) {
    MeshRenderer* seen = Add(MeshKind::Capsule, Vector3(0, 1, 0), Color(1, 0, 0, 1));
    Add(MeshKind::Capsule, Vector3(0, 1, -40));   // behind the camera
    Add(MeshKind::Capsule, Vector3(200, 1, 10));  // far off to the side
    FrameDrawList f;
    f.Collect(&world, camera);
    EXPECT_EQ(f.InstanceCount(), 1);
    EXPECT_EQ(f.culled, 2);
    EXPECT_EQ(Find(f, MeshKind::Capsule)->instances[0].color, Color(1, 0, 0, 1));
    // A large object whose centre is off screen still reaches into the view.
    MeshRenderer* big = Add(MeshKind::Plane, Vector3(0, 0, -30));
    // A plane is one unit wide, so at this scale it spans z from -80 to 20 and passes through the
    // view although its centre is behind the camera. Culling by the centre alone would drop it.
    big->transform()->SetLocalScale(Vector3(100, 1, 100));
    seen->SetColor(Color(0.3f, 0.6f, 1, 1));
    f.Collect(&world, camera);
    // Two and not three: Collect drops the instances of the previous frame before it gathers
    // again.
    EXPECT_EQ(f.InstanceCount(), 2);
    EXPECT_EQ(Find(f, MeshKind::Capsule)->instances[0].color, Color(0.3f, 0.6f, 1, 1));
    // The ground casts no shadow by default.
    EXPECT_EQ(f.shadows.size(), 1u);
    const ShadowInstance& s = f.shadows[0];
    EXPECT_NEAR(s.center.x, 0, 1e-5f);
    EXPECT_NEAR(s.center.z, 0, 1e-5f);
    EXPECT_GT(s.radius.x, 0.5f);  // wider than the capsule's own radius
}

TEST_F(BatchingTest, SmallAndFarObjectsGetCoarserMeshesInTheirOwnBatches) {
    Add(MeshKind::Sphere, Vector3(0, 1, -2))->transform()->SetLocalScale(Vector3(4));     // big and near
    Add(MeshKind::Sphere, Vector3(1, 1, 3));                                              // a monster's size
    Add(MeshKind::Sphere, Vector3(-1, 1, 0))->transform()->SetLocalScale(Vector3(0.2f));  // a bullet
    Add(MeshKind::Box, Vector3(2, 1, 0))->transform()->SetLocalScale(Vector3(0.2f));      // boxes have one level
    Add(MeshKind::Box, Vector3(-2, 1, 0))->transform()->SetLocalScale(Vector3(5));
    FrameDrawList f;
    // Zero turns off the merging of thinly used levels.
    f.merge_levels_below = 0;  // one object per level here: keep them apart
    f.Collect(&world, camera);
    // Three sphere levels and one batch for both boxes, which share level 0 although one is 25
    // times the size of the other.
    EXPECT_EQ(f.BatchesWithInstances(), 4);
    std::vector<int> sphere_levels;
    for (const MeshBatch& b : f.batches) {
        if (b.instances.empty()) continue;
        EXPECT_EQ(b.instances.size(), b.mesh == MeshKind::Box ? 2u : 1u);
        if (b.mesh == MeshKind::Box)
            EXPECT_EQ(b.lod, 0);
        else
            sphere_levels.push_back(b.lod);
    }
    std::sort(sphere_levels.begin(), sphere_levels.end());
    // The large sphere gets the finest level 0, the unit one 2 and the small one 3; a higher
    // number means a coarser mesh.
    EXPECT_EQ(sphere_levels, (std::vector<int>{0, 2, 3}));
    // The same monster-sized sphere far away drops to the coarsest level.
    for (MeshBatch& b : f.batches) b.instances.clear();
    // At 5° down the centre line has dropped about 14 after 162 units, to just below the height of
    // the sphere added next, so that sphere is in view.
    camera->transform()->SetLocalEulerAngles(Vector3(5, 0, 0));  // looking out over the field
    Add(MeshKind::Sphere, Vector3(0, 1, 150));
    f.Collect(&world, camera);
    // Found by position, as the spheres added earlier may also be in the frame: model[3] is the
    // translation column, and only the new sphere lies beyond z = 100.
    const MeshBatch* far = nullptr;
    for (const MeshBatch& b : f.batches)
        for (const MeshInstance& i : b.instances)
            if (i.model[3].z > 100) far = &b;
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->lod, MeshData::kLodCount - 1);
}

TEST_F(BatchingTest, AFewObjectsAtALevelJoinTheNearestFinerLevelInUse) {
    // Thirty monster-sized spheres at the game's distance and three much smaller: the small
    // stragglers ride with the crowd instead of costing a call of their own. Two big near ones keep
    // their fine level: joining a coarser one would facet them.
    camera->transform()->SetLocalPosition(Vector3(0, 30, -21));
    camera->transform()->SetLocalEulerAngles(Vector3(55, 0, 0));
    for (int i = 0; i < 30; ++i) Add(MeshKind::Sphere, Vector3(static_cast<float>(i % 6) - 3, 1, static_cast<float>(i / 6) - 2));
    Add(MeshKind::Sphere, Vector3(0, 12, -8))->transform()->SetLocalScale(Vector3(3));
    Add(MeshKind::Sphere, Vector3(1, 12, -8))->transform()->SetLocalScale(Vector3(3));
    for (int i = 0; i < 3; ++i) Add(MeshKind::Sphere, Vector3(static_cast<float>(i), 1, 4))->transform()->SetLocalScale(Vector3(0.1f));
    // A translucent pair keeps its depths with it.
    Add(MeshKind::Sphere, Vector3(0, 12, -8), Color(1, 1, 1, 0.5f))->transform()->SetLocalScale(Vector3(3));
    Add(MeshKind::Sphere, Vector3(2, 1, 0), Color(1, 1, 1, 0.5f));
    FrameDrawList split;
    split.merge_levels_below = 0;
    split.Collect(&world, camera);
    // Unmerged there are at least five: the crowd, the near pair, the specks, and the two
    // translucent spheres at a level each.
    EXPECT_GE(split.BatchesWithInstances(), 5);
    FrameDrawList f;
    f.Collect(&world, camera);
    ASSERT_EQ(f.BatchesWithInstances(), 3);
    // 30 in the crowd, 2 near, 3 specks and 2 translucent: merging moves instances between batches
    // and loses none.
    EXPECT_EQ(f.InstanceCount(), 37);
    int crowd_level = -1;
    // The unmerged list tells which level the crowd has by itself; the merged batches are then
    // compared with it.
    for (const MeshBatch& b : split.batches)
        if (b.instances.size() == 30) crowd_level = b.lod;
    // Above 0, so that a finer level is left for the near pair.
    ASSERT_GT(crowd_level, 0);
    for (const MeshBatch& b : f.batches) {
        if (b.instances.empty() || b.transparent()) continue;
        if (b.lod == crowd_level) EXPECT_EQ(b.instances.size(), 33u);   // the crowd and the specks
        else EXPECT_EQ(b.instances.size(), 2u) << "level " << b.lod;   // the near pair, finer
        EXPECT_LE(b.lod, crowd_level);
    }
    ASSERT_EQ(f.translucent.size(), 1u);
    // An entry in translucent holds an index into batches, not the batch itself.
    const MeshBatch& glass = f.batches[static_cast<size_t>(f.translucent[0].index)];
    ASSERT_EQ(glass.depths.size(), 2u);
    // The near sphere, about 22 units away, was added first and the other is about 36 away. The
    // greater depth at index 0 shows the instances sorted farthest first, with their depths moved
    // along.
    EXPECT_GT(glass.depths[0], glass.depths[1]);
}

TEST_F(BatchingTest, ALoneSmallConeWithNoFinerLevelJoinsTheSpecksButARoundShapeDoesNot) {
    // Horns far below the speck size and one pointer a little above it; the same with balls.
    camera->transform()->SetLocalPosition(Vector3(0, 30, -21));
    camera->transform()->SetLocalEulerAngles(Vector3(55, 0, 0));
    for (MeshKind kind : {MeshKind::Cone, MeshKind::Sphere}) {
        for (int i = 0; i < 30; ++i)
            Add(kind, Vector3(static_cast<float>(i % 6) - 3, 1, static_cast<float>(i / 6) - 2))
                ->transform()->SetLocalScale(Vector3(0.1f));
        Add(kind, Vector3(0, 1, 3))->transform()->SetLocalScale(Vector3(0.45f));
    }
    FrameDrawList split;
    split.merge_levels_below = 0;
    split.Collect(&world, camera);
    std::vector<std::pair<int, size_t>> levels;
    for (const MeshBatch& b : split.batches)
        if (!b.instances.empty()) levels.push_back({b.lod, b.instances.size()});
    const int speck = MeshData::kLodCount - 1;
    ASSERT_EQ(levels, (std::vector<std::pair<int, size_t>>{{speck, 30}, {speck - 1, 1}, {speck, 30}, {speck - 1, 1}}));

    FrameDrawList f;
    f.Collect(&world, camera);
    EXPECT_EQ(f.BatchesWithInstances(), 3);
    for (const MeshBatch& b : f.batches) {
        if (b.instances.empty()) continue;
        if (b.mesh == MeshKind::Cone) {
            EXPECT_EQ(b.lod, speck);
            EXPECT_EQ(b.instances.size(), 31u);
        } else {
            EXPECT_EQ(b.instances.size(), b.lod == speck ? 30u : 1u) << "level " << b.lod;
        }
    }
}

TEST_F(BatchingTest, WithoutACameraNothingIsDrawn) {
    camera->gameObject()->SetActive(false);
    Add(MeshKind::Box, Vector3(0));
    RenderSystem system(world, renderer);
    // Renders directly, without a tick; the frame must come out empty rather than fail.
    system.RenderFrame();
    EXPECT_FALSE(system.lastFrame().has_camera);
    EXPECT_EQ(system.lastFrame().InstanceCount(), 0);
}

TEST_F(BatchingTest, ALineBecomesACameraFacingStripOfItsWidth) {
    GameObject* g = world.CreateGameObject("bolt");
    auto* line = g->AddComponent<LineRenderer>();
    // The count comes first, because SetPosition ignores an index outside it.
    line->SetPositionCount(3);
    line->SetPosition(0, Vector3(-2, 1, 0));
    line->SetPosition(1, Vector3(0, 1, 0));
    line->SetPosition(2, Vector3(2, 1, 0));
    line->SetWidth(0.4f, 0.2f);
    line->SetColor(Color::Yellow());
    FrameDrawList f;
    f.Collect(&world, camera);
    // Three points give two segments of six vertices: 2 × 6 = 12.
    ASSERT_EQ(f.line_vertices.size(), 12u);  // two segments, two triangles each
    const Vector3 cam = camera->transform()->position();
    // The first edge across the strip: as wide as the start width, square to the line and to the view.
    Vector3 a = f.line_vertices[0].position, b = f.line_vertices[1].position;
    EXPECT_NEAR(glm::length(a - b), 0.4f, 1e-4f);
    EXPECT_NEAR(glm::dot(a - b, Vector3(1, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(Math::Normalized(a - b), Math::Normalized(cam - Vector3(-2, 1, 0))), 0, 1e-4f);
    // The last edge has the end width.
    Vector3 c = f.line_vertices[10].position, d = f.line_vertices[11].position;
    // The strip narrows from 0.4 to 0.2 along its length, and the last two vertices form its
    // closing edge.
    EXPECT_NEAR(glm::length(c - d), 0.2f, 1e-4f);
    EXPECT_EQ(f.line_vertices[0].color, Color::Yellow());

    // Fewer than two points draw nothing; out-of-range indices are ignored.
    line->SetPositionCount(1);
    line->SetPosition(5, Vector3(9));
    EXPECT_EQ(line->GetPosition(5), Vector3(0));
    EXPECT_EQ(line->GetPosition(-1), Vector3(0));
    // A negative count is taken as zero.
    line->SetPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
    f.Collect(&world, camera);
    // The list held twelve vertices from the first Collect, so this also shows that they are
    // cleared.
    EXPECT_TRUE(f.line_vertices.empty());
}

TEST_F(BatchingTest, LocalSpaceLinesFollowTheirObject) {
    GameObject* g = world.CreateGameObject("bolt");
    g->transform()->SetLocalPosition(Vector3(5, 0, 0));
    auto* line = g->AddComponent<LineRenderer>();
    line->SetPositions({Vector3(0, 1, 0), Vector3(0, 1, 2)});
    line->SetUseWorldSpace(false);
    std::vector<Vector3> pts;
    line->WorldPoints(pts);
    ASSERT_EQ(pts.size(), 2u);
    // The stored point (0, 1, 2) is moved by the object's position (5, 0, 0) when the points are
    // read.
    EXPECT_EQ(pts[1], Vector3(5, 1, 2));
}

TEST_F(BatchingTest, ComponentsReadTheirFieldsFromTemplates) {
    auto doc = JsonDocument::Parse(R"({
        "mesh": {"type":"MeshRenderer","mesh":"capsule","color":[1,0.2,0.2,1],"texture":"Texture/skin"},
        "ground": {"type":"MeshRenderer","mesh":"plane"},
        "bad": {"type":"MeshRenderer","mesh":"teapot","color":"red"},
        "line": {"type":"LineRenderer","positions":[[0,1,0],[2,1,3]],"width":[0.3,0.1],"color":[1,1,0]},
        "text": {"type":"WorldText","text":"99","color":[1,0,0,1],"size":0.5},
        "cam": {"type":"Camera","field_of_view":40,"near":1,"far":50,"background":[0.1,0.2,0.3]}
    })");
    ASSERT_TRUE(doc);
    JsonValue root = doc->Root();
    // Creates the component by its type name, loads the fields while it has no object yet, then
    // hands ownership to a new object. The result is a base pointer, hence the casts below.
    auto build = [&](const char* key) {
        JsonValue fields = root.Get(key);
        auto c = ComponentRegistry::Create(fields.Get("type").AsStringView());
        EXPECT_TRUE(c) << key;
        c->Load(fields);
        return world.CreateGameObject(key)->AddComponent(std::move(c));
    };
    auto* mesh = dynamic_cast<MeshRenderer*>(build("mesh"));
    EXPECT_EQ(mesh->mesh(), MeshKind::Capsule);
    EXPECT_EQ(mesh->color(), Color(1, 0.2f, 0.2f, 1));
    EXPECT_EQ(mesh->material().texture(), "Texture/skin");
    EXPECT_TRUE(mesh->castShadow());
    // A plane casts no shadow unless told to, and this template says nothing about it.
    EXPECT_FALSE(dynamic_cast<MeshRenderer*>(build("ground"))->castShadow());
    auto* bad = dynamic_cast<MeshRenderer*>(build("bad"));
    // An unknown mesh name falls back to a box, and a colour that is not an array to white, so a
    // bad template still gives a usable renderer.
    EXPECT_EQ(bad->mesh(), MeshKind::Box);
    EXPECT_EQ(bad->color(), Color::White());
    auto* line = dynamic_cast<LineRenderer*>(build("line"));
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(2, 1, 3));
    EXPECT_FLOAT_EQ(line->startWidth(), 0.3f);
    EXPECT_FLOAT_EQ(line->endWidth(), 0.1f);
    // A colour of three numbers gets an alpha of 1.
    EXPECT_EQ(line->color(), Color(1, 1, 0, 1));
    auto* text = dynamic_cast<WorldText*>(build("text"));
    EXPECT_EQ(text->text(), "99");
    EXPECT_FLOAT_EQ(text->size(), 0.5f);
    auto* cam = dynamic_cast<Camera*>(build("cam"));
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 1);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 50);
    EXPECT_EQ(cam->backgroundColor(), Color(0.1f, 0.2f, 0.3f, 1));
}

TEST_F(BatchingTest, BoundsFollowTheWorldTransform) {
    MeshRenderer* tile = Add(MeshKind::Plane, Vector3(100, 0, -50));
    tile->transform()->SetLocalScale(Vector3(100, 1, 100));
    Bounds b = tile->bounds();
    EXPECT_NEAR(b.size.x, 100, 1e-3f);
    EXPECT_NEAR(b.size.z, 100, 1e-3f);
    EXPECT_NEAR(b.size.y, 0, 1e-3f);
    EXPECT_EQ(b.center, Vector3(100, 0, -50));
    // A box turned 45° about y covers √2 across.
    MeshRenderer* box = Add(MeshKind::Box, Vector3(0, 0.5f, 0));
    box->transform()->SetLocalEulerAngles(Vector3(0, 45, 0));
    GameObject* parent = world.CreateGameObject("building");
    parent->transform()->SetLocalScale(Vector3(2, 2, 2));
    // false keeps the local transform, so the parent's scale of 2 applies: the width becomes 2 ×
    // √2 ≈ 2.83, the height 2, and the centre rises from 0.5 to 1.
    box->gameObject()->SetParent(parent, false);
    b = box->bounds();
    EXPECT_NEAR(b.size.x, 2 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.size.y, 2, 1e-4f);
    EXPECT_NEAR(b.center.y, 1, 1e-4f);
}

TEST_F(BatchingTest, AFewObjectsAtTheFinestLevelShareTheNextLevelsCall) {
    // At the game's camera: a crowd of big spheres at the second level, and one or many huge ones
    // at the finest. A few huge ones ride with the crowd; many keep their own, finer call.
    camera->transform()->SetLocalPosition(Vector3(0, 30, -21));
    camera->transform()->SetLocalEulerAngles(Vector3(55, 0, 0));
    for (int i = 0; i < 30; ++i)
        Add(MeshKind::Sphere, Vector3(static_cast<float>(i % 6) * 3 - 8, 1, static_cast<float>(i / 6) * 3 - 6))
            ->transform()->SetLocalScale(Vector3(2.5f));
    const auto huge = [&] { Add(MeshKind::Sphere, Vector3(0, 4, -4))->transform()->SetLocalScale(Vector3(9)); };
    huge();
    huge();
    FrameDrawList split;
    split.merge_levels_below = 0;
    split.Collect(&world, camera);
    std::vector<std::pair<int, size_t>> levels;
    for (const MeshBatch& b : split.batches)
        if (!b.instances.empty()) levels.push_back({b.lod, b.instances.size()});
    ASSERT_EQ(levels, (std::vector<std::pair<int, size_t>>{{1, 30}, {0, 2}}));

    FrameDrawList f;
    f.Collect(&world, camera);
    ASSERT_EQ(f.BatchesWithInstances(), 1);
    EXPECT_EQ(Find(f, MeshKind::Sphere)->lod, 1);
    EXPECT_EQ(f.InstanceCount(), 32);

    for (int i = 0; i < 28; ++i) huge();
    f.Collect(&world, camera);
    EXPECT_EQ(f.BatchesWithInstances(), 2);
    for (const MeshBatch& b : f.batches) {
        if (!b.instances.empty()) {
            EXPECT_EQ(b.instances.size(), 30u) << "level " << b.lod;
        }
    }
}
