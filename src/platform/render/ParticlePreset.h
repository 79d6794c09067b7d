#pragma once
// ParticlePreset is one kind of effect the battlefield calls by name (a hit spark, a death burst,
// burning embers): how many particles a burst throws or an emitter gives per second, how they
// start (speed, a cone of directions around the one asked for, a sphere they start in) and how
// they live (lifetime, gravity, drag, size and colour from birth to death, a picture of the
// particle sheet, blend). ParticlePresets reads them from res/Effects/particles.json:
//   {"name": "hit_spark", "shape": "spark", "blend": "additive", "burst": 8, "rate": 0,
//    "lifetime": [0.15, 0.3], "speed": [6, 12], "spread": 45, "radius": 0,
//    "gravity": [0, -12, 0], "drag": 2, "size": [0.15, 0.25], "size_end": 0.3,
//    "color": [1, 0.95, 0.6, 1], "color_end": [1, 0.4, 0.1, 0], "stretch": 0.04, "spin": [0, 0]}
// A range is [min, max] or one number; each particle draws its own value from the visual random
// stream. "spread" is the cone's half angle in degrees (180: every way); "size_end" scales the
// size at death; "stretch" turns the picture into a streak along the motion, longer the faster it
// flies (seconds of flight shown); "spin" is degrees per second; "shape" is "dot", "spark",
// "ring" or "flake"; "realtime": true makes the particles live on real time, so that an effect
// that marks a pause (a level-up) plays out while the game's time stands still.

#include <string>

#include "platform/render/BlendMode.h"
#include "platform/render/Color.h"
#include "platform/scene/Math.h"

class JsonValue;

struct ParticleRange {
    float min = 0, max = 0;
    // Reads a number or [min, max]; anything else keeps `fallback`.
    static ParticleRange FromJson(const JsonValue& v, ParticleRange fallback);
};

enum class ParticleShape { Dot, Spark, Ring, Flake };

struct ParticlePreset {
    std::string name;
    ParticleShape shape = ParticleShape::Dot;
    BlendMode blend = BlendMode::Additive;
    int burst = 10;
    float rate = 20;
    ParticleRange lifetime{0.4f, 0.6f};
    ParticleRange speed{1, 3};
    float spread = 180;
    float radius = 0;
    Vector3 gravity{0, 0, 0};
    float drag = 0;
    ParticleRange size{0.2f, 0.3f};
    float size_end = 1;
    Color color = Color::White();
    Color color_end{1, 1, 1, 0};
    float stretch = 0;
    ParticleRange spin{0, 0};
    bool realtime = false;

    // A preset from its file entry; unknown words keep the defaults and are listed in `problems`.
    static ParticlePreset FromJson(const JsonValue& fields, std::string* problems = nullptr);
};
