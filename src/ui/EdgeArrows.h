#pragma once
// EdgeArrows marks, at the edge of the run's display, what the player should go for but cannot see:
// every monster carrying a drop (the bosses, red arrows) and every box lying on the ground (gold
// arrows). A marker sits where the line from the middle of the screen to the target leaves the
// arrows' own rectangle (the layout keeps that rectangle clear of the top bar, the joystick and the
// shoot button) and shows the one of eight arrows nearest the target's direction; a target in view
// has none (one under the top bar counts as out of view). Markers are the "arrow_<n>" children of its object, used in order, bosses first;
// targets beyond them go unmarked. A behaviour of the in-run display (PlayingPanel's "edge_arrows").

#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/UiRect.h"

class RectTransform;
class UiImage;
struct Sprite;

class EdgeArrows : public Behaviour {
public:
    static constexpr int kDirections = 8;

    struct Marker {
        Vector2 at;         // the marker's middle, canvas units
        int direction = 0;  // 0 right, each next 45 degrees further anticlockwise
    };
    // The marker of a target seen at viewport point `v` (x, y in 0..1 on the screen, z > 0 in front
    // of the camera), on a canvas `canvas` with the markers kept inside `zone`; false when the target
    // is on the screen and not above the zone (there the top bar covers it).
    static bool Place(const Vector3& v, const UiRect& canvas, const UiRect& zone, Marker& out);

    void Awake() override;
    void LateUpdate() override;

    // What is shown now, in marker order: the kind (true for a boss) and where.
    struct Shown {
        bool boss = false;
        Marker marker;
    };
    const std::vector<Shown>& shown() const { return shown_; }

private:
    void Show(size_t slot, bool boss, const Marker& m);

    std::vector<Ref<UiImage>> arrows_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::vector<Shown> shown_;
};
