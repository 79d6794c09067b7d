#pragma once
// AnimClip is one procedural motion of a model: a repeating wave (the walk's bob, the idle's
// breathing) or a one-way ramp that holds at its end (a death fall, a box lid swinging open), on
// the position, rotation or scale of the animated object or one of its children. Animator states
// hold clips; templates write them as JSON, optionally starting from a preset:
//   {"preset": "walk" | "idle" | "fall" | "open",
//    "target": "model/lid",               child path; empty for the animator's own object
//    "property": "position" | "rotation" | "scale",
//    "kind": "wave",  "amount": [x, y, z], "period": s, "shape": "sine" | "bounce"
//    "kind": "ramp",  "to": [x, y, z], "duration": s, "delay": s, "ease": "linear" | "in" | "out" | "inout"}
// Position values are offsets, rotation values Euler degrees, scale values factors.

#include <string>

#include "platform/json/JsonValue.h"
#include "platform/scene/Math.h"

struct AnimClip {
    enum class Property { Position, Rotation, Scale };
    enum class Kind { Wave, Ramp };
    enum class Shape { Sine, Bounce };
    enum class Ease { Linear, In, Out, InOut };

    std::string target;
    Property property = Property::Position;
    Kind kind = Kind::Wave;
    Vector3 amount{0, 0, 0};  // wave peak
    float period = 1;
    Shape shape = Shape::Sine;
    Vector3 to{0, 0, 0};  // ramp end value
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Linear;

    // The preset of that name ("walk", "idle", "fall", "open"), or a still clip for any other name.
    static AnimClip Preset(std::string_view name);
    // The preset named in "preset" (if any) with every other field written over it.
    static AnimClip FromJson(const JsonValue& fields);

    // The value `t` seconds into the clip: an offset, Euler degrees or scale factors.
    Vector3 Evaluate(float t) const;
    // A ramp that reached its end; waves never finish.
    bool Finished(float t) const { return kind == Kind::Ramp && t >= delay + duration; }
    // The value that leaves the object as it is: zero, or factors of one for scale.
    Vector3 Neutral() const { return property == Property::Scale ? Vector3(1, 1, 1) : Vector3(0, 0, 0); }
};
