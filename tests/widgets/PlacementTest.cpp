// Placing widgets: a position from the parent's pivot holds whatever the anchors, and a world point
// seen through the camera lands on the same spot of the canvas under any parent frame.

#include "WidgetFixture.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiOverWorld.h"

namespace {
std::string Rect(const std::string& name, const std::string& fields, const std::string& children = "") {
    std::string s = R"({"name":")" + name + R"(","components":[{"type":"RectTransform",)" + fields + "}]";
    if (!children.empty()) s += R"(,"children":[)" + children + "]";
    return s + "}";
}
RectTransform* Rt(GameObject* g) { return g->GetComponent<RectTransform>(); }

void ExpectNear(Vector2 got, Vector2 want, const std::string& what, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}
}  // namespace

// The heart row's rule: heart i at (40 i, 0) from the row's pivot, whatever anchors the row and the
// hearts have and wherever the row's pivot lies.
TEST_F(WidgetFixture, LocalPositionsCountFromTheParentsPivotWhateverTheAnchors) {
    struct Parent {
        const char* fields;
    };
    const Parent parents[] = {
        {R"("size":[300,60],"pos":[10,20])"},                                          // centred
        {R"("anchor":[0,1],"pivot":[0,1],"size":[300,60],"pos":[30,-40])"},             // top-left corner
        {R"("anchorMin":[0,0],"anchorMax":[1,0],"pivot":[0.2,0],"size":[-100,80])"},    // stretched along the bottom
        {R"("anchorMin":[0.1,0.1],"anchorMax":[0.9,0.4],"pivot":[1,0.5],"size":[0,0])"},// stretched both ways
    };
    const char* child_anchors[] = {
        R"("anchor":[0.5,0.5])", R"("anchor":[0,1],"pivot":[0,1])", R"("anchor":[1,0])",
        R"("anchorMin":[0,0],"anchorMax":[1,1],"size":[-20,-20])",
    };
    for (const Parent& p : parents) {
        std::string kids;
        for (int i = 0; i < 4; ++i)
            kids += (i ? "," : "") + Rect("h" + std::to_string(i), std::string(child_anchors[i]) + R"(,"size":[40,40])");
        GameObject* row = Build(Rect("row", p.fields, kids));
        for (int i = 0; i < 4; ++i) Rt(row->Find("h" + std::to_string(i)))->SetLocalPosition({40.0f * i, 0});
        for (int pass = 0; pass < 2; ++pass) {
            ui_->UpdateLayout();
            const Vector2 pivot = Rt(row)->PivotInCanvas();
            for (int i = 0; i < 4; ++i) {
                RectTransform* h = Rt(row->Find("h" + std::to_string(i)));
                const std::string what = std::string(p.fields) + " / " + child_anchors[i] + " pass " + std::to_string(pass);
                ExpectNear(h->PivotInCanvas(), pivot + Vector2(40.0f * i, 0), what);
                ExpectNear(h->localPosition(), {40.0f * i, 0}, what);
            }
            // The row resized and moved: the hearts go with its pivot, not with their anchors.
            Rt(row)->sizeDelta += Vector2(120, 30);
            Rt(row)->SetAnchoredPosition(Rt(row)->anchoredPosition() + Vector2(-7, 9));
        }
        world_->DestroyImmediate(row);
    }
}

// Both forms read back through the last layout, so a screen can keep a label's x and set its y.
TEST_F(WidgetFixture, AnchoredAndLocalPositionsConvertBothWays) {
    GameObject* pane = Build(Rect("pane", R"("anchor":[0,0],"pivot":[0.25,0.75],"size":[400,200],"pos":[100,300])",
                                  Rect("label", R"("anchor":[1,1],"pivot":[0,0.5],"size":[80,30],"pos":[-150,-20])") + "," +
                                      Rect("set", R"("anchorMin":[0,0],"anchorMax":[1,0],"size":[0,30],"localPos":[5,-35])")));
    ui_->UpdateLayout();
    RectTransform* label = Rt(pane->Find("label"));
    RectTransform* set = Rt(pane->Find("set"));
    const Vector2 pane_pivot = Rt(pane)->PivotInCanvas();
    EXPECT_FALSE(label->placedFromParentPivot());
    ExpectNear(label->localPosition(), label->PivotInCanvas() - pane_pivot, "label read from the pivot");
    // A layout file's "localPos" places from the pivot too.
    EXPECT_TRUE(set->placedFromParentPivot());
    ExpectNear(set->PivotInCanvas(), pane_pivot + Vector2(5, -35), "set from the file");

    const float x = label->localPosition().x;
    const Vector2 before = label->PivotInCanvas();
    label->SetLocalPosition({x, 50 - 110});
    ui_->UpdateLayout();
    ExpectNear(label->PivotInCanvas(), {before.x, pane_pivot.y - 60}, "label moved in y only");
    // Placed by its anchors again, it reads the same anchored position it shows.
    const Vector2 anchored = label->anchoredPosition();
    label->SetAnchoredPosition(anchored);
    EXPECT_FALSE(label->placedFromParentPivot());
    ui_->UpdateLayout();
    ExpectNear(label->PivotInCanvas(), {before.x, pane_pivot.y - 60}, "label back on its anchors");
}

namespace {
// A camera straight above the origin looking down (+z is up on the screen, +x right) with a 90 degree
// lens, so the ground it sees reaches 10 units above and below the centre and 10 × aspect across.
struct TopCamera {
    Camera* camera;
    explicit TopCamera(World& world) {
        GameObject* g = world.CreateGameObject("camera");
        g->transform()->SetPosition({0, 10, 0});
        g->transform()->SetEulerAngles({90, 0, 0});
        camera = g->AddComponent<Camera>();
        camera->SetFieldOfView(90);
    }
};
}  // namespace

TEST_F(WidgetFixture, AWorldPointLandsOnTheSameCanvasSpotUnderAnyParent) {
    TopCamera top(*world_);
    GameObject* frames = Build(Rect("frames", R"("stretch":true)",
        Rect("a", R"("size":[10,10])") + "," +
        Rect("corner", R"("anchor":[1,1],"pivot":[1,1],"size":[200,100],"pos":[-30,-50])") + "," +
        Rect("stretched", R"("anchorMin":[0,0],"anchorMax":[1,0.5],"pivot":[0,0],"size":[-40,0],"pos":[20,10])") + "," +
        Rect("half", R"("anchor":[0,0.5],"pivot":[0.3,0.8],"size":[50,50],"pos":[100,0])")));
    frames->Find("half")->transform()->SetLocalScale({0.5f, 0.5f, 1});
    const char* parents[] = {"", "corner", "stretched", "half"};
    std::vector<RectTransform*> bars;
    for (const char* p : parents) {
        GameObject* parent = *p ? frames->Find(p) : frames;
        bars.push_back(Rt(Build(Rect("bar", R"("anchor":[0,1],"pivot":[0.5,0],"size":[60,12])"), parent)));
    }
    struct ScreenCase {
        int w, h;
        Vector2 canvas;  // the canvas's size in units
    };
    const ScreenCase screens[] = {{720, 1280, {720, 1280}}, {540, 960, {720, 1280}}, {1080, 2400, {720, 1600}}};
    for (const ScreenCase& s : screens) {
        Screen::SetSize(s.w, s.h);
        ui_->UpdateLayout();
        const float half_w = 10.0f * s.w / s.h;
        struct Point {
            const char* name;
            Vector3 world;
            Vector2 canvas;
        };
        const Point points[] = {
            {"lower left", {-half_w, 0, -10}, {0, 0}},
            {"lower right", {half_w, 0, -10}, {s.canvas.x, 0}},
            {"upper left", {-half_w, 0, 10}, {0, s.canvas.y}},
            {"upper right", {half_w, 0, 10}, s.canvas},
            {"centre", {0, 0, 0}, s.canvas * 0.5f},
        };
        for (const Point& pt : points) {
            for (size_t i = 0; i < bars.size(); ++i) {
                ASSERT_TRUE(UiOverWorld::Place(*bars[i], *top.camera, pt.world));
            }
            ui_->UpdateLayout();
            for (size_t i = 0; i < bars.size(); ++i) {
                const std::string what = std::string(pt.name) + " under '" + parents[i] + "' at " + std::to_string(s.w) +
                                         "x" + std::to_string(s.h);
                ExpectNear(bars[i]->PivotInCanvas(), pt.canvas, what, 0.05f);
            }
        }
    }
}

TEST_F(WidgetFixture, APointBehindTheCameraOrAWidgetOffTheCanvasIsNotPlaced) {
    TopCamera top(*world_);
    GameObject* bar = Build(Rect("bar", R"("size":[60,12],"pos":[11,22])"));
    ui_->UpdateLayout();
    EXPECT_FALSE(UiOverWorld::Place(*Rt(bar), *top.camera, {0, 20, 0}));  // above the camera: behind its lens
    EXPECT_FALSE(Rt(bar)->placedFromParentPivot());
    ExpectNear(Rt(bar)->anchoredPosition(), {11, 22}, "left where it was");
    // A rect transform outside any canvas has no screen to be placed on.
    GameObject* loose = world_->CreateGameObject("loose");
    auto* loose_rt = loose->AddComponent<RectTransform>();
    EXPECT_FALSE(UiOverWorld::WorldToLocal(*top.camera, {0, 0, 0}, *loose_rt).has_value());
}
