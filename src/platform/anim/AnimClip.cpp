/*
 * Builds motion clips from a preset name or JSON fields and computes the value a clip has at a
 * given time. Reading layers the fields over a preset, so whatever a template leaves out keeps the
 * preset's or the default value. Evaluation starts from the property's neutral value and adds a
 * wave's swing or an eased share of the way to a ramp's end. No playing state is held here: the
 * caller keeps the time.
 */
#include "platform/anim/AnimClip.h"

#include <algorithm>
#include <cmath>

namespace {
// Takes an array of exactly three; anything else keeps the whole fallback.
Vector3 Vec(const JsonValue& v, Vector3 fallback) {
    if (!v.IsArray() || v.Size() != 3) return fallback;
    return {v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat()};
}

float Eased(AnimClip::Ease ease, float u) {
    switch (ease) {
        case AnimClip::Ease::In: return u * u;
        case AnimClip::Ease::Out: return 1 - (1 - u) * (1 - u);
        // Both halves give 0.5 at u = 0.5, so the motion has no jump where they meet.
        case AnimClip::Ease::InOut: return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
        case AnimClip::Ease::Linear: break;
    }
    return u;
}
}  // namespace

AnimClip AnimClip::Preset(std::string_view name) {
    AnimClip c;
    if (name == "walk") {
        // A hop per step, two steps a second.
        c.property = Property::Position;
        c.kind = Kind::Wave;
        c.shape = Shape::Bounce;
        c.amount = {0, 0.12f, 0};
        c.period = 0.5f;
    } else if (name == "idle") {
        // Slow breathing.
        c.property = Property::Scale;
        c.kind = Kind::Wave;
        c.shape = Shape::Sine;
        c.amount = {0, 0.03f, 0};
        c.period = 2;
    } else if (name == "fall") {
        // Topples backwards, faster as it goes, and stays down.
        c.property = Property::Rotation;
        c.kind = Kind::Ramp;
        c.to = {-90, 0, 0};
        c.duration = 0.6f;
        c.ease = Ease::In;
    } else if (name == "open") {
        // A lid hinged at its back edge swings up and over.
        c.target = "lid";
        c.property = Property::Rotation;
        c.kind = Kind::Ramp;
        c.to = {-110, 0, 0};
        c.duration = 0.5f;
        c.ease = Ease::Out;
    } else {
        c.amount = {0, 0, 0};
    }
    return c;
}

AnimClip AnimClip::FromJson(const JsonValue& f) {
    AnimClip c = Preset(f.Get("preset").AsStringView());
    if (f.Has("target")) c.target = f.Get("target").AsString();
    std::string_view property = f.Get("property").AsStringView();
    // The property has to be known before `to` is read, because the default end value below
    // depends on it.
    if (property == "position") c.property = Property::Position;
    if (property == "rotation") c.property = Property::Rotation;
    if (property == "scale") c.property = Property::Scale;
    std::string_view kind = f.Get("kind").AsStringView();
    if (kind == "wave") c.kind = Kind::Wave;
    if (kind == "ramp") c.kind = Kind::Ramp;
    c.amount = Vec(f.Get("amount"), c.amount);
    c.period = f.Get("period").AsFloat(c.period);
    std::string_view shape = f.Get("shape").AsStringView();
    if (shape == "sine") c.shape = Shape::Sine;
    if (shape == "bounce") c.shape = Shape::Bounce;
    // A scale ramp written without an end keeps the size rather than shrinking to nothing.
    if (!f.Has("preset") && c.property == Property::Scale) c.to = {1, 1, 1};
    c.to = Vec(f.Get("to"), c.to);
    c.duration = f.Get("duration").AsFloat(c.duration);
    c.delay = f.Get("delay").AsFloat(c.delay);
    std::string_view ease = f.Get("ease").AsStringView();
    if (ease == "linear") c.ease = Ease::Linear;
    if (ease == "in") c.ease = Ease::In;
    if (ease == "out") c.ease = Ease::Out;
    if (ease == "inout") c.ease = Ease::InOut;
    return c;
}

Vector3 AnimClip::Evaluate(float t) const {
    if (kind == Kind::Wave) {
        float w = 0;
        // A period of zero or less leaves the object at its neutral value instead of dividing by
        // it.
        if (period > 0) {
            float phase = t / period;
            // The sine runs a full cycle per period, the bounce one positive half-wave: with
            // walk's period of 0.5, t = 0.25 gives phase 0.5 and the peak, 0.12 up.
            w = shape == Shape::Bounce ? std::abs(std::sin(Math::kPi * phase)) : std::sin(2 * Math::kPi * phase);
        }
        return Neutral() + amount * w;
    }
    // A ramp without a duration jumps to its end once the delay is over. For "open" at t = 0.25, u
    // is 0.5, easing out makes it 0.75 and the angle is -82.5 degrees.
    float u = duration > 0 ? std::clamp((t - delay) / duration, 0.0f, 1.0f) : (t >= delay ? 1.0f : 0.0f);
    return Neutral() + (to - Neutral()) * Eased(ease, u);
}
