#pragma once
// WindowPlacement is where and how large the game window opens: the size asked for (scaled by the
// display's scale on a high-density screen), shrunk when it does not fit the display's usable area
// (the desktop less its panels) with its aspect kept, so a portrait phone window stays portrait,
// and centred in that area. It also gives the smallest size the player may drag the window to:
// below it the interface text would no longer read. Window uses it when it opens; it is plain
// arithmetic so the cases can be tested without a display.

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct WindowPlacement {
    WindowRect rect;  // where the window opens, in window units
    int min_w = 0, min_h = 0;

    // Room kept free above the window for a title bar the window manager adds.
    static constexpr int kTitleBarAllowance = 40;
    // The legible minimum for the default portrait window (the 720 × 1280 reference at half scale);
    // a landscape window gets it turned.
    static constexpr int kMinShort = 360, kMinLong = 640;

    // `usable`: the display's usable bounds; `scale`: the display's scale (1 for a normal density).
    static WindowPlacement Fit(int want_w, int want_h, const WindowRect& usable, float scale = 1.0f);
    // The display scale from its reported dots per inch: 96 is 1; steps of a quarter, never below 1.
    static float ScaleForDpi(float dpi);
};
