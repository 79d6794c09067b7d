#pragma once
// UiSystem is the interface's part in the World's frame. At the Render point, after the 3D renderer,
// it lays every canvas out (rect transforms, layout groups), builds the interface mesh from the
// widgets in drawing order and hands it to its UiRenderer; headless, without a renderer, it only lays
// out, so hit tests always see the last frame's layout. It also answers
// hit tests (the topmost graphic under a point, honouring masks) for the event system and the
// automation commands. GameApp makes one per World, right after the RenderSystem; tests make one
// without a renderer. Canvases register themselves with the current one.
//
// Asked by the 3D renderer's turn (CoversScreen), it builds the frame's mesh early and says whether
// the interface paints the whole screen opaquely (a screen's backdrop): the world under it is then
// not drawn. A window loop that lets it (SkipUnchangedFrames) is told when a covering frame shows
// exactly what the last drawn one showed: nothing is drawn and the loop keeps the shown frame
// instead of swapping (the first screen's wait, a menu left alone).

#include <vector>

#include "platform/scene/WorldSystem.h"
#include "platform/widgets/UiDrawContext.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/UiMesh.h"

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class UiRenderer;
class World;

class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world, UiRenderer* renderer = nullptr);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current() { return current_; }
    static void RegisterCanvas(Canvas* canvas);
    static void UnregisterCanvas(Canvas* canvas);

    void Render() override;

    // Builds this frame's mesh (once a frame; Render then draws it) and tells whether the interface
    // covers the whole screen opaquely, so the world below it is not seen.
    bool CoversScreen();
    // On (off by default): a frame that covers the screen and shows what the last drawn frame
    // showed is not drawn, and frameSkipped() tells the window loop not to swap.
    void SkipUnchangedFrames(bool on) { skip_unchanged_ = on; }
    // The next frame is drawn whatever it shows (a window uncovered or resized, a screenshot).
    void ForceRedraw() { force_redraw_ = true; }
    // Whether this frame's Render drew nothing because it would show the frame already shown.
    bool frameSkipped() const { return skipped_; }

    // Lays every active canvas out for the current screen size.
    void UpdateLayout();
    // Lays out and fills `mesh` with the whole interface.
    void BuildMesh(UiMesh& mesh);
    const UiMesh& lastMesh() const { return mesh_; }

    struct Hit {
        GameObject* object = nullptr;
        Graphic* graphic = nullptr;
    };
    // The topmost raycast-target graphic under a point in pixels (y down), from the last layout.
    Hit Raycast(Vector2 pixels) const;

    // Conversions for the first canvas (the game has one), between canvas units (y up) and pointer
    // pixels (y down from the top left, as the window gives them). Camera screen points run y up
    // like the canvas: UiOverWorld converts those.
    float pixelsPerUnit() const;
    Vector2 PixelsToCanvas(Vector2 pixels) const;
    Vector2 CanvasToPixels(Vector2 canvas) const;
    // The centre of an element in pixels; false when it has no rectangle.
    static bool CenterInPixels(const GameObject* object, Vector2& out);
    // Whether an element is drawn: active, under a canvas, inside its masks.
    bool IsShown(const GameObject* object) const;
    // Every active object under the current World's canvases, in drawing order, into `out`
    // (cleared first; its storage is kept, so a caller polling every frame allocates nothing).
    void CollectActive(std::vector<GameObject*>& out) const;

    // The pad and keyboard focus's frame, drawn over everything around this element (none: null).
    void SetFocusFrame(const RectTransform* element);
    const RectTransform* focusFrame() const { return focus_frame_.Get(); }

private:
    void LayoutNode(GameObject* node, Vector2 size, Vector2 pivot, Vector2 origin, Vector2 scale);
    void DrawNode(GameObject* node, UiDrawContext& ctx, bool clipped, UiRect clip);
    void RaycastNode(GameObject* node, Vector2 canvas_point, Hit& hit) const;
    Vector2 ScreenPixels() const;
    void DrawFocusFrame(UiMesh& mesh) const;
    static void CollectNode(GameObject* node, std::vector<GameObject*>& out);
    // Whether the mesh built this frame shows what the last drawn frame showed.
    bool SameAsShown(int width, int height) const;
    void RememberShown(int width, int height);

    static inline UiSystem* current_ = nullptr;
    static inline std::vector<Canvas*> canvases_;  // every live canvas, whatever its World
    World& world_;
    UiRenderer* renderer_;
    UiMesh mesh_;
    UiSystem* previous_ = nullptr;
    Ref<RectTransform> focus_frame_;
    long built_frame_ = -1;  // the World frame mesh_ was built in by CoversScreen
    bool covers_ = false;    // and its answer
    bool skip_unchanged_ = false, force_redraw_ = true, skipped_ = false;
    // The last drawn covering frame: its mesh, the versions of its pictures then, its size.
    bool shown_valid_ = false;
    std::vector<UiVertex> shown_vertices_;
    std::vector<UiDrawCommand> shown_commands_;
    std::vector<uint64_t> shown_versions_;
    int shown_width_ = 0, shown_height_ = 0;
};
