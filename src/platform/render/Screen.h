#pragma once
// Screen is the size in pixels of what the game draws into: the window's drawable area (which is
// larger than the window on high-DPI displays), or the --window size in headless runs so that the
// camera's screen conversions give the same answers there. The window sets it when it opens and
// whenever it is resized; cameras and the interface read it.

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Drawable pixels per window unit (1 except on high-DPI displays); pointer events come in window units.
    static float pixelScale() { return pixel_scale_; }
    static void SetSize(int width, int height, float pixel_scale = 1.0f);

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float pixel_scale_ = 1.0f;
};
