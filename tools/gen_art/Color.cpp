/*
 * Mixes colours channel by channel without clamping t; lightening and darkening keep the alpha by
 * mixing towards a colour that shares it.
 */
#include "Color.h"

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}
Color Lighten(Color c, float t) { return Mix(c, Color{1, 1, 1, c.a}, t); }
Color Darken(Color c, float t) { return Mix(c, Color{0, 0, 0, c.a}, t); }
