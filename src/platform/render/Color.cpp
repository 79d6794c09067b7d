/*
 * One non-number anywhere in the array, even past the fourth element, gives the fallback; a
 * missing alpha becomes 1.
 */
#include "platform/render/Color.h"

Color Color::FromJson(const JsonValue& v, Color fallback) {
    if (!v.IsArray() || v.Size() < 3) return fallback;
    for (size_t i = 0; i < v.Size(); ++i)
        if (!v[i].IsNumber()) return fallback;
    return Color(v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat(), v.Size() > 3 ? v[3].AsFloat() : 1.0f);
}
