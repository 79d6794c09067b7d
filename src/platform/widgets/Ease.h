#pragma once
// Ease is the shape of a tween's progress: linear and the usual in/out curves. Evaluate maps the
// elapsed share of the tween (0..1) to the share of the change applied (0..1; back and elastic
// curves overshoot). Layout files and code name them: "linear", "inQuad", "outQuad", "inOutQuad",
// "inCubic", "outCubic", "inOutCubic", "inSine", "outSine", "inOutSine", "inBack", "outBack",
// "outBounce", "outElastic".

#include <string_view>

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
                  InBack, OutBack, OutBounce, OutElastic };

struct Easing {
    static float Evaluate(Ease ease, float t);
    static Ease FromName(std::string_view name, Ease fallback = Ease::OutQuad);
};
