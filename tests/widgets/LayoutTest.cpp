// Rect layout: anchors, pivots and sizes in the parent's rectangle, scale about the pivot, the canvas
// fitted to the window, and layout groups placing their children.

#include "WidgetFixture.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/RectTransform.h"

TEST_F(WidgetFixture, RectsFollowAnchorsPivotsAndScale) {
    GameObject* parent = Build(Box("p", 400, 200, 100, 50, "",
        R"({"name":"corner","components":[{"type":"RectTransform","anchor":[1,1],"pivot":[1,1],"size":[50,20],"pos":[-10,-5]}]},
           {"name":"stretch","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,0.5],"size":[-20,0]}]})"));
    ui_->UpdateLayout();
    auto rect = [&](const char* path) { return parent->Find(path)->GetComponent<RectTransform>()->worldRect(); };
    // The parent: centred at (360 + 100, 640 + 50), 400 × 200.
    EXPECT_EQ(parent->GetComponent<RectTransform>()->worldRect(), (UiRect{260, 590, 400, 200}));
    EXPECT_EQ(rect("corner"), (UiRect{660 - 10 - 50, 790 - 5 - 20, 50, 20}));
    EXPECT_EQ(rect("stretch"), (UiRect{270, 590, 380, 100}));
    // Scaled by 2 about its centre pivot: twice the size around the same centre, children with it.
    parent->transform()->SetLocalScale({2, 2, 1});
    ui_->UpdateLayout();
    EXPECT_EQ(parent->GetComponent<RectTransform>()->worldRect(), (UiRect{60, 490, 800, 400}));
    EXPECT_EQ(rect("corner"), (UiRect{860 - 20 - 100, 890 - 10 - 40, 100, 40}));
}

TEST_F(WidgetFixture, TheCanvasFitsTheReferenceIntoTheWindow) {
    GameObject* full = Build(R"({"name":"full","components":[{"type":"RectTransform","stretch":true}]})");
    struct Case {
        int w, h;
        float ppu, canvas_w, canvas_h;
    };
    const Case cases[] = {
        {720, 1280, 1, 720, 1280},
        {540, 960, 0.75f, 720, 1280},
        {1080, 2400, 1.5f, 720, 1600},  // a taller phone: more room above and below
        {1280, 720, 0.5625f, 1280 / 0.5625f, 1280},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        ui_->UpdateLayout();
        EXPECT_FLOAT_EQ(ui_->pixelsPerUnit(), c.ppu);
        auto* rt = full->GetComponent<RectTransform>();
        EXPECT_NEAR(rt->width(), c.canvas_w, 0.01);
        EXPECT_NEAR(rt->height(), c.canvas_h, 0.01);
        // Pixels and canvas units convert both ways.
        Vector2 p = ui_->CanvasToPixels({100, 200});
        EXPECT_NEAR(ui_->PixelsToCanvas(p).x, 100, 1e-3);
        EXPECT_NEAR(ui_->PixelsToCanvas(p).y, 200, 1e-3);
    }
}

TEST_F(WidgetFixture, LayoutGroupsPlaceTheirChildren) {
    auto cell = [](const char* n) {
        return std::string(R"({"name":")") + n + R"(","components":[{"type":"RectTransform","size":[100,50]}]})";
    };
    GameObject* row = Build(R"({"name":"row","components":[{"type":"RectTransform","size":[400,100]},
        {"type":"HorizontalLayoutGroup","padding":[10,10,5,5],"spacing":20,"childAlignment":"middleLeft"}],
        "children":[)" + cell("a") + "," + cell("b") + R"(]})");
    GameObject* grid = Build(R"({"name":"grid","components":[
        {"type":"RectTransform","anchor":[0,1],"pivot":[0,1],"size":[350,0]},
        {"type":"GridLayoutGroup","cellSize":[100,100],"spacing":[20,10],"padding":[5,5,5,5],"fit":"height"}],
        "children":[)" + cell("g0") + "," + cell("g1") + "," + cell("g2") + "," + cell("g3") + R"(]})");
    row->transform()->SetLocalPosition({0, 0, 0});
    ui_->UpdateLayout();
    auto r = [](GameObject* root, const char* p) { return root->Find(p)->GetComponent<RectTransform>()->worldRect(); };
    // Row: from x = 160 + 10, the second 20 units after the first, centred in the 90 units of height.
    EXPECT_EQ(r(row, "a"), (UiRect{170, 615, 100, 50}));
    EXPECT_EQ(r(row, "b"), (UiRect{290, 615, 100, 50}));
    // Grid: three columns fit in 340 units; four cells make two rows and the grid grows to hold them.
    EXPECT_FLOAT_EQ(grid->GetComponent<RectTransform>()->height(), 5 + 100 + 10 + 100 + 5);
    EXPECT_EQ(r(grid, "g0"), (UiRect{5, 1280 - 5 - 100, 100, 100}));
    EXPECT_EQ(r(grid, "g2"), (UiRect{5 + 240, 1280 - 5 - 100, 100, 100}));
    EXPECT_EQ(r(grid, "g3"), (UiRect{5, 1280 - 5 - 210, 100, 100}));
    // A hidden child leaves no gap.
    grid->Find("g1")->SetActive(false);
    ui_->UpdateLayout();
    EXPECT_EQ(r(grid, "g2"), (UiRect{5 + 120, 1280 - 5 - 100, 100, 100}));
}
