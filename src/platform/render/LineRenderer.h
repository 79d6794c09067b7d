#pragma once
// LineRenderer draws a polyline through settable points as a flat strip that always faces the
// camera, in one colour, its width going from the start width to the end width along the line.
// The lightning effect moves its points every few frames. Points are in world space unless
// "world_space" is false, when they follow the object's transform. Templates write
//   {"type": "LineRenderer", "positions": [[0,1,0], [2,1,3]], "width": 0.2, "color": [1,1,0.4,1]}
// ("width" may also be [start, end]).

#include <cstddef>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/InstanceList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class LineRenderer : public Component {
public:
    void Load(const JsonValue& fields) override;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // New points start at the origin; a negative count is taken as 0.
    void SetPositionCount(int count);
    // Indices outside [0, positionCount) are ignored (reads give the origin).
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { points_ = points; }
    const std::vector<Vector3>& positions() const { return points_; }

    float startWidth() const { return start_width_; }
    float endWidth() const { return end_width_; }
    void SetWidth(float width) { start_width_ = end_width_ = width; }
    void SetWidth(float start, float end) {
        start_width_ = start;
        end_width_ = end;
    }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool useWorldSpace() const { return world_space_; }
    void SetUseWorldSpace(bool on) { world_space_ = on; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    bool visible() const;

    // The points in world space.
    void WorldPoints(std::vector<Vector3>& out) const;

    static const std::vector<LineRenderer*>& All() { return InstanceList<LineRenderer>::All(); }

protected:
    void OnAttach() override { InstanceList<LineRenderer>::Add(this, registry_slot_); }
    void OnDetach() override { InstanceList<LineRenderer>::Remove(this, registry_slot_); }

private:
    friend class InstanceList<LineRenderer>;
    std::vector<Vector3> points_;
    float start_width_ = 0.1f;
    float end_width_ = 0.1f;
    Color color_ = Color::White();
    bool world_space_ = true;
    bool enabled_ = true;
    size_t registry_slot_ = static_cast<size_t>(-1);
};
