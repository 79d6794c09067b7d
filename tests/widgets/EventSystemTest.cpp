// Pointer routing: the topmost widget under the pointer takes the press, clicks need a release over
// the same widget, drags move from a button to the scroll view under it, and a press on a widget
// is claimed from the on-screen controls.

#include "WidgetFixture.h"

#include "../input/InputEvents.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/UiMesh.h"

namespace {
const char* kImage = R"({"type":"Image"})";
const char* kNoRaycast = R"({"type":"Image","raycastTarget":false})";
const char* kButton = R"({"type":"Image"},{"type":"Button"})";
}  // namespace

class EventSystemTest : public WidgetFixture {
protected:
    int Clicks(const char* path) { return clicks_[path]; }
    void Count(GameObject* root, const char* path) {
        GameObject* g = path[0] ? root->Find(path) : root;
        ASSERT_NE(g, nullptr) << path;
        g->GetComponent<Button>()->onClick.Subscribe([this, path] { ++clicks_[path]; });
    }
    std::map<std::string, int> clicks_;
};

TEST_F(EventSystemTest, HitTestingPicksTheTopmostRaycastTarget) {
    // Two overlapping buttons (b drawn after a), a label over b that lets presses through, a hidden
    // button over everything and a child of a that sticks out over b.
    GameObject* root = Build(Box("root", 720, 1280, 0, 0, "",
                                 Box("a", 300, 300, -100, 0, kButton, Box("a_child", 100, 100, 150, 0, kImage)) + "," +
                                     Box("b", 300, 300, 100, 0, kButton, Box("label", 300, 300, 0, 0, kNoRaycast)) +
                                     "," + Box("hidden", 720, 1280, 0, 0, kButton)));
    root->Find("hidden")->SetActive(false);
    ui_->UpdateLayout();
    auto hit_name = [&](float x, float y) {
        auto hit = ui_->Raycast({x, 1280 - y});
        return hit.object ? hit.object->name() : std::string("-");
    };
    // Canvas centre is (360, 640): a spans x 110..410, b spans 310..610.
    struct Case {
        float x, y;
        const char* want;
    };
    const Case cases[] = {
        {150, 640, "a"},  // only a
        {360, 640, "b"},  // both: b is later, so on top
        {560, 640, "b"},  // b, through its label
        {20, 640, "root"},  // nothing but the root... which has no graphic
    };
    for (const Case& c : cases) {
        if (std::string(c.want) == "root") EXPECT_EQ(hit_name(c.x, c.y), "-");
        else EXPECT_EQ(hit_name(c.x, c.y), c.want) << c.x << "," << c.y;
    }
    // a's child lies inside b's area, but b is drawn after the whole of a: b wins there too.
    EXPECT_EQ(hit_name(410, 640), "b");

    Count(root, "a");
    Count(root, "b");
    Tap(360, 640);
    Tap(150, 640);
    Tap(560, 640);
    EXPECT_EQ(Clicks("a"), 1);
    EXPECT_EQ(Clicks("b"), 2);
    // Once shown, the full-screen button covers both.
    root->Find("hidden")->SetActive(true);
    Count(root, "hidden");
    Tap(150, 640);
    EXPECT_EQ(Clicks("a"), 1);
    EXPECT_EQ(Clicks("hidden"), 1);
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedWidgetAndAnInteractableButton) {
    GameObject* root = Build(Box("root", 720, 1280, 0, 0, "", Box("btn", 200, 100, 0, 0, kButton)));
    Count(root, "btn");
    ui_->UpdateLayout();
    // Pressed on it, released beside it: no click.
    events_->Press(1, {360, 640});
    events_->Release(1, {700, 100});
    EXPECT_EQ(Clicks("btn"), 0);
    // Pressed beside it, released on it: no click either.
    events_->Press(1, {700, 100});
    events_->Release(1, {360, 640});
    EXPECT_EQ(Clicks("btn"), 0);
    auto* button = root->Find("btn")->GetComponent<Button>();
    button->SetInteractable(false);
    Tap(360, 640);
    EXPECT_EQ(Clicks("btn"), 0);
    button->SetInteractable(true);
    Tap(360, 640);
    EXPECT_EQ(Clicks("btn"), 1);
}

TEST_F(EventSystemTest, DraggingFromAButtonScrollsTheViewInsteadOfClicking) {
    // A 400-unit viewport over 1000 units of content holding a button at its top.
    GameObject* view = Build(R"({"name":"view","components":[
        {"type":"RectTransform","size":[400,400]},{"type":"Image"},{"type":"Mask"},
        {"type":"ScrollRect","content":"content"}],
      "children":[{"name":"content","components":[
        {"type":"RectTransform","anchor":[0,1],"pivot":[0,1],"size":[400,1000]}],
        "children":[)" + Box("btn", 400, 100, 0, 0, kButton).replace(0, 0, "") + R"(]}]})");
    // Put the button at the top of the content.
    auto* brt = view->Find("content/btn")->GetComponent<RectTransform>();
    brt->anchorMin = brt->anchorMax = {0.5f, 1};
    brt->pivot = {0.5f, 1};
    Count(view, "content/btn");
    ui_->UpdateLayout();
    // The view spans y 440..840 (canvas); the button its top 100 units, at pixel y 440..540.
    const Vector2 on_button{360, 490};
    events_->Press(3, on_button);
    events_->Move(3, on_button + Vector2(0, -5));  // under the drag threshold: still a press
    events_->Move(3, on_button + Vector2(0, -150));
    events_->Release(3, on_button + Vector2(0, -150));
    EXPECT_EQ(Clicks("content/btn"), 0);
    auto* content = view->Find("content")->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150);
    // It never leaves its edges: 600 units of travel at most.
    events_->Press(3, {360, 800});
    events_->Move(3, {360, 800 - 2000});
    events_->Release(3, {360, 800 - 2000});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
    // The wheel scrolls back up.
    events_->Scroll({360, 640}, {0, 2});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600 - 2 * 60);
    // The button scrolled out of the viewport cannot be pressed through the mask.
    EXPECT_EQ(events_->PressTargetAt({360, 380}), nullptr);
}

TEST_F(EventSystemTest, APressOnAWidgetIsClaimedFromTheJoystick) {
    Build(Box("btn", 200, 200, -200, 0, kButton));
    GameObject* stick = world_->CreateGameObject("stick");
    auto* joystick = stick->AddComponent<VirtualJoystick>();
    int starts = 0;
    joystick->onMoveStart.Subscribe([&] { ++starts; });
    Tick();
    // A finger on the button (left half, where the joystick would take it).
    Input::BeginFrame();
    Input::HandleEvent(ev::Finger(SDL_FINGERDOWN, 5, 160.0f / 720, 640.0f / 1280));
    Tick();
    EXPECT_TRUE(Input::IsPointerClaimed(5));
    EXPECT_EQ(starts, 0);
    Input::BeginFrame();
    Input::HandleEvent(ev::Finger(SDL_FINGERUP, 5, 160.0f / 720, 640.0f / 1280));
    Tick();
    // Beside it the joystick takes the finger.
    Input::BeginFrame();
    Input::HandleEvent(ev::Finger(SDL_FINGERDOWN, 6, 100.0f / 720, 1100.0f / 1280));
    Tick();
    EXPECT_FALSE(Input::IsPointerClaimed(6));
    EXPECT_EQ(starts, 1);
}

TEST_F(EventSystemTest, RowsScrolledOutOfTheViewAreNotDrawn) {
    // A 200-unit viewport over ten 100-unit rows: two show, a third may straddle the edge.
    std::string rows;
    for (int i = 0; i < 10; ++i)
        rows += std::string(i ? "," : "") + R"({"name":"r)" + std::to_string(i) +
                R"(","components":[{"type":"RectTransform","size":[200,100]},{"type":"Image"}]})";
    GameObject* view = Build(R"({"name":"view","components":[{"type":"RectTransform","size":[200,200]},{"type":"Mask"},
        {"type":"ScrollRect","content":"content"}],"children":[{"name":"content","components":[
        {"type":"RectTransform","anchor":[0,1],"pivot":[0,1],"size":[200,0]},
        {"type":"VerticalLayoutGroup","fit":"height"}],"children":[)" + rows + R"(]}]})");
    UiMesh mesh;
    ui_->BuildMesh(mesh);
    EXPECT_EQ(mesh.quadCount(), 2u);
    EXPECT_TRUE(mesh.commands().front().clipped);
    view->GetComponent<ScrollRect>()->ScrollBy({0, 50});
    ui_->BuildMesh(mesh);
    EXPECT_EQ(mesh.quadCount(), 3u);
    EXPECT_FALSE(ui_->IsShown(view->Find("content/r5")));
    EXPECT_TRUE(ui_->IsShown(view->Find("content/r2")));
}
