// A screen whose opaque backdrop covers the whole window: the world under it is not drawn, and a
// covering frame that would show what is already shown is not drawn again (the window keeps it)
// unless asked to or something in it changed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "WidgetFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiFlatFills.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/SpriteAtlas.h"
#include "platform/widgets/UiRenderer.h"
#include "platform/widgets/UiTexture.h"

namespace {
// Answers as the GL interface renderer does (a plan that clears the drawable covers it) and counts
// the frames it is given.
class CountingUiRenderer : public UiRenderer {
public:
    void Draw(const UiMesh&, int, int) override { ++draws; }
    bool CoversScreen(const UiMesh& mesh, int width, int height) override {
        plan.Plan(mesh, width, height);
        return plan.firstFillsScreen();
    }
    UiFlatFills plan;
    int draws = 0;
};

// Keeps whether each frame it was given looked through a camera.
class RecordingRenderer : public Renderer {
public:
    void Draw(const FrameDrawList& frame, int, int) override {
        ++draws;
        with_camera += frame.has_camera;
    }
    bool ReadBackBuffer(Image&) override { return false; }
    int draws = 0, with_camera = 0;
};

class CoveredFrame : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        events_.reset();
        ui_.reset();
        ui_ = std::make_unique<UiSystem>(*world_, &ui_renderer_);
        world_->CreateGameObject("Main Camera")->AddComponent<Camera>();
    }
    // A backdrop (flat, or translucent) and a picture over it.
    GameObject* Screen(const char* backdrop) {
        return Build(std::string(R"({"name":"screen","components":[{"type":"RectTransform","stretch":true}],"children":[
          {"name":"bg","components":[{"type":"RectTransform","stretch":true},{"type":"Image","color":")") +
                     backdrop + R"("}]},
          {"name":"badge","components":[{"type":"RectTransform","size":[120,120],"pos":[0,200]},
            {"type":"Image","atlas":"builtin","sprite":"circle","color":"#3FAE6A"}]}]})");
    }
    // One frame; whether the interface drew it.
    bool Drew() {
        const int before = ui_renderer_.draws;
        Tick();
        EXPECT_EQ(ui_->frameSkipped(), ui_renderer_.draws == before);
        return ui_renderer_.draws > before;
    }
    CountingUiRenderer ui_renderer_;
};
}  // namespace

TEST_F(CoveredFrame, TheWorldUnderAnOpaqueBackdropIsNotDrawnAndShowsAgainWhenUncovered) {
    RecordingRenderer world_renderer;
    // As the window loop makes them: the world's system first, the interface drawn over it.
    ui_.reset();
    RenderSystem render(*world_, world_renderer);
    ui_ = std::make_unique<UiSystem>(*world_, &ui_renderer_);
    render.SetHiddenTest([this] { return ui_->CoversScreen(); });
    GameObject* screen = Screen("#141B2E");
    Tick();
    EXPECT_TRUE(render.worldHidden());
    EXPECT_EQ(world_renderer.with_camera, 0) << "only a clear under the backdrop";
    EXPECT_EQ(world_renderer.draws, 1);
    EXPECT_EQ(ui_renderer_.draws, 1);
    // The next hidden frame draws the world once under the backdrop, so that it is ready when shown.
    Tick(3);
    EXPECT_TRUE(render.worldHidden());
    EXPECT_EQ(world_renderer.with_camera, 1);
    EXPECT_EQ(world_renderer.draws, 4);

    screen->SetActive(false);
    Tick();
    EXPECT_FALSE(render.worldHidden());
    EXPECT_EQ(world_renderer.with_camera, 2);

    // A translucent backdrop lets the world through.
    Screen("#141B2E80");
    Tick();
    EXPECT_FALSE(render.worldHidden());
    EXPECT_EQ(world_renderer.with_camera, 3);
}

TEST_F(CoveredFrame, AWorldShownBeforeItIsCoveredIsNotDrawnAgainUnderTheBackdrop) {
    RecordingRenderer world_renderer;
    ui_.reset();
    RenderSystem render(*world_, world_renderer);
    ui_ = std::make_unique<UiSystem>(*world_, &ui_renderer_);
    render.SetHiddenTest([this] { return ui_->CoversScreen(); });
    Tick();
    EXPECT_EQ(world_renderer.with_camera, 1);
    Screen("#141B2E");
    Tick(4);
    EXPECT_EQ(world_renderer.with_camera, 1);
    EXPECT_EQ(world_renderer.draws, 5);
}

TEST_F(CoveredFrame, ACoveringFrameThatShowsWhatIsShownIsNotDrawnAgain) {
    ui_->SkipUnchangedFrames(true);
    GameObject* screen = Screen("#141B2E");
    auto* badge = screen->Find("badge");
    EXPECT_TRUE(Drew()) << "the first frame";
    EXPECT_FALSE(Drew());
    EXPECT_FALSE(Drew());

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a widget moved", [&] { badge->GetComponent<RectTransform>()->SetAnchoredPosition({10, 200}); }},
        {"a colour changed", [&] { badge->GetComponent<UiImage>()->color = Color{1, 0, 0, 1}; }},
        {"a widget hidden", [&] { badge->SetActive(false); }},
        {"a picture changed in place", [&] { SpriteAtlas::Builtin()->texture()->Touch(); }},
        {"asked to (the window was uncovered)", [&] { ui_->ForceRedraw(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_TRUE(Drew());
        EXPECT_FALSE(Drew()) << "and then it stands again";
    }

    // Off, every frame is drawn (a loop that swaps whatever happens).
    ui_->SkipUnchangedFrames(false);
    EXPECT_TRUE(Drew());
    EXPECT_TRUE(Drew());
}

TEST_F(CoveredFrame, AFrameThatLetsTheWorldThroughIsAlwaysDrawn) {
    ui_->SkipUnchangedFrames(true);
    GameObject* screen = Screen("#141B2E80");
    EXPECT_TRUE(Drew());
    EXPECT_TRUE(Drew()) << "the world under it moves on";
    screen->SetActive(false);
    EXPECT_TRUE(Drew());
    EXPECT_TRUE(Drew());
    // Covered once more: its first frame is drawn, though one like it was drawn before the world showed.
    screen->SetActive(true);
    screen->Find("bg")->GetComponent<UiImage>()->color = Color{0.1f, 0.1f, 0.2f, 1};
    EXPECT_TRUE(Drew());
    EXPECT_FALSE(Drew());
}
