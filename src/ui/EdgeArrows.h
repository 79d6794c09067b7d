#pragma once
// EdgeArrows points at what matters off the screen: a red arrow at the screen's edge for each boss
// still alive (a monster carrying a drop) and a gold one for each box lying on the ground, on the
// line from the screen's middle toward it, turned to face it. What is on the screen needs no arrow.
// Each arrow is one of eight pictures, the eighth of a turn nearest its way.
// It looks at the monster roster and the box list every frame, reuses its arrows (clones of the
// container's inactive child "arrow"), and shows at most kMaxArrows, nearest first.
// Sits on the in-run display's root. Layout fields: "arrows" (a full-screen container, path under
// the display), "margin" (canvas units kept between an arrow and the edge).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class GameObject;
struct Sprite;

class EdgeArrows : public Behaviour {
public:
    static constexpr size_t kMaxArrows = 6;

    struct Target {
        Vector3 position;
        bool boss;  // else a box
    };
    // Where an arrow for a point at `local` (from the middle of a w × h screen, canvas units) goes and
    // which way it turns (degrees, 0 pointing right, counter-clockwise); false when the point shows.
    static bool Place(Vector2 local, Vector2 size, float margin, Vector2& at, float& degrees);

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Arrows showing now (tests read them).
    size_t shown() const { return shown_; }

private:
    GameObject* ArrowAt(size_t i);
    void Gather();

    std::string arrows_path_ = "edge_arrows";
    float margin_ = 56;
    Ref<GameObject> container_;
    std::vector<Ref<GameObject>> arrows_;
    std::vector<Target> targets_;
    std::array<std::shared_ptr<Sprite>, 8> pointers_;
    size_t shown_ = 0;
};
