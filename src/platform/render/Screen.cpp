#include "platform/render/Screen.h"

void Screen::SetSize(int width, int height, float pixel_scale) {
    // A minimised window reports 0 × 0; keep the conversions finite.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    pixel_scale_ = pixel_scale > 0 ? pixel_scale : 1.0f;
}
