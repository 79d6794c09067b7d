#include "platform/window/WindowPlacement.h"

#include <algorithm>
#include <cmath>

WindowPlacement WindowPlacement::Fit(int want_w, int want_h, const WindowRect& usable, float scale) {
    WindowPlacement p;
    want_w = std::max(1, want_w);
    want_h = std::max(1, want_h);
    const double s = std::max(1.0f, scale);
    double w = want_w * s, h = want_h * s;
    const int room_w = std::max(1, usable.w);
    const int room_h = std::max(1, usable.h - kTitleBarAllowance);
    // Shrink both sides by the same factor: the layout was made for this aspect.
    const double fit = std::min({1.0, room_w / w, room_h / h});
    w *= fit;
    h *= fit;
    p.rect.w = std::max(1, static_cast<int>(std::floor(w)));
    p.rect.h = std::max(1, static_cast<int>(std::floor(h)));
    p.rect.x = usable.x + (usable.w - p.rect.w) / 2;
    // Centred; a window that fills the room leaves half the title bar's allowance above it.
    p.rect.y = usable.y + std::max(0, (usable.h - p.rect.h) / 2);
    const bool portrait = want_h >= want_w;
    p.min_w = std::min(portrait ? kMinShort : kMinLong, p.rect.w);
    p.min_h = std::min(portrait ? kMinLong : kMinShort, p.rect.h);
    return p;
}

float WindowPlacement::ScaleForDpi(float dpi) {
    if (!(dpi > 0)) return 1.0f;
    return std::max(1.0f, std::round(dpi / 96.0f * 4.0f) / 4.0f);
}
