/*
 * Turns a tween's elapsed share into its eased share with closed-form curves, and looks curves up
 * by name. Both functions are stateless: the same input gives the same result, so callers keep the
 * time themselves.
 */
#include "platform/widgets/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Four parabolas of equal steepness, each shifted so that it meets its neighbour. For t = 0.5 the
// second applies: t becomes about -0.045 and the result is 0.0156 + 0.75 = 0.766. At t = 1 the
// last one gives exactly 1 up to rounding.
float Bounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float Easing::Evaluate(Ease e, float t) {
    // Times past either end hold the end value, so an overrunning tween cannot extrapolate.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    // c3 - c1 is 1, which makes the back curves land on 1 despite their overshoot.
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::OutBounce: return Bounce(t);
        case Ease::OutElastic:
            // Without this the decaying sine would finish at about 1.0005 instead of 1.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
    }
    return t;
}

Ease Easing::FromName(std::string_view n, Ease fallback) {
    struct Named {
        const char* name;
        Ease ease;
    };
    static constexpr Named kNames[] = {
        {"linear", Ease::Linear},       {"inQuad", Ease::InQuad},         {"outQuad", Ease::OutQuad},
        {"inOutQuad", Ease::InOutQuad}, {"inCubic", Ease::InCubic},       {"outCubic", Ease::OutCubic},
        {"inOutCubic", Ease::InOutCubic}, {"inSine", Ease::InSine},       {"outSine", Ease::OutSine},
        {"inOutSine", Ease::InOutSine}, {"inBack", Ease::InBack},         {"outBack", Ease::OutBack},
        {"outBounce", Ease::OutBounce}, {"outElastic", Ease::OutElastic},
    };
    // The match is exact and case-sensitive; an unknown or empty name yields the fallback.
    for (const Named& e : kNames)
        if (n == e.name) return e.ease;
    return fallback;
}
