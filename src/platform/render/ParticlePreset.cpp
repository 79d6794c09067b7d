/*
 * Turns one JSON entry into a preset that the particle code can use without checking it again. The
 * preset starts from the struct's defaults, and each field read passes its current value as the
 * fallback, so a missing field changes nothing. Numbers outside their range are clamped silently;
 * only unknown shape and blend words are reported.
 */
#include "platform/render/ParticlePreset.h"

#include <algorithm>

#include "platform/json/JsonValue.h"

namespace {
Vector3 ReadVector(const JsonValue& v, Vector3 fallback) {
    if (!v.IsArray() || v.Size() != 3) return fallback;
    return Vector3(v[0].AsFloat(fallback.x), v[1].AsFloat(fallback.y), v[2].AsFloat(fallback.z));
}
}  // namespace

// A single number becomes a range with equal ends, and a reversed pair is sorted: [0.3, 0.15]
// reads as 0.15 to 0.3.
ParticleRange ParticleRange::FromJson(const JsonValue& v, ParticleRange fallback) {
    if (v.IsNumber()) return {v.AsFloat(), v.AsFloat()};
    if (v.IsArray() && v.Size() == 2 && v[0].IsNumber() && v[1].IsNumber()) {
        float a = v[0].AsFloat(), b = v[1].AsFloat();
        return {std::min(a, b), std::max(a, b)};
    }
    return fallback;
}

ParticlePreset ParticlePreset::FromJson(const JsonValue& f, std::string* problems) {
    ParticlePreset p;
    // Appends to whatever the caller's string already holds, parted by "; ", and does nothing when
    // the caller passed null.
    auto complain = [&](const std::string& what) {
        if (problems) *problems += (problems->empty() ? "" : "; ") + what;
    };
    p.name = f.Get("name").AsString();
    if (f.Get("shape").IsString()) {
        std::string_view s = f.Get("shape").AsStringView();
        if (s == "dot") p.shape = ParticleShape::Dot;
        else if (s == "spark") p.shape = ParticleShape::Spark;
        else if (s == "ring") p.shape = ParticleShape::Ring;
        else if (s == "flake") p.shape = ParticleShape::Flake;
        else complain("unknown shape \"" + std::string(s) + "\"");
    }
    if (f.Get("blend").IsString()) {
        auto mode = ParseBlendMode(f.Get("blend").AsStringView());
        // Particles are never opaque: an opaque one would need depth writes in a sorted pass.
        if (mode && *mode != BlendMode::Opaque) p.blend = *mode;
        else complain("blend must be \"alpha\" or \"additive\"");
    }
    p.burst = std::max(0, f.Get("burst").AsInt(p.burst));
    p.rate = std::max(0.0f, f.Get("rate").AsFloat(p.rate));
    p.lifetime = ParticleRange::FromJson(f.Get("lifetime"), p.lifetime);
    // The minimum is raised first, then the maximum up to it, so [0, 0.005] becomes 0.01 to 0.01.
    // A lifetime above zero matters because drawing divides age by it.
    p.lifetime.min = std::max(p.lifetime.min, 0.01f);
    p.lifetime.max = std::max(p.lifetime.max, p.lifetime.min);
    p.speed = ParticleRange::FromJson(f.Get("speed"), p.speed);
    p.spread = std::clamp(f.Get("spread").AsFloat(p.spread), 0.0f, 180.0f);
    p.radius = std::max(0.0f, f.Get("radius").AsFloat(p.radius));
    p.gravity = ReadVector(f.Get("gravity"), p.gravity);
    p.drag = std::max(0.0f, f.Get("drag").AsFloat(p.drag));
    p.size = ParticleRange::FromJson(f.Get("size"), p.size);
    p.size_end = std::max(0.0f, f.Get("size_end").AsFloat(p.size_end));
    p.color = Color::FromJson(f.Get("color"), p.color);
    p.color_end = Color::FromJson(f.Get("color_end"), p.color_end);
    p.stretch = std::max(0.0f, f.Get("stretch").AsFloat(p.stretch));
    p.spin = ParticleRange::FromJson(f.Get("spin"), p.spin);
    p.realtime = f.Get("realtime").AsBool(p.realtime);
    return p;
}
