// Where the game window opens: the size asked for when it fits, else shrunk with its aspect kept
// into the display's usable area (less a title bar), centred there, never off-screen; the minimum
// size the player may drag it to; and the display scale read from the DPI.

#include <gtest/gtest.h>

#include "platform/window/WindowPlacement.h"

TEST(WindowPlacement, FitsTheUsableAreaKeepingTheAspectAndCentres) {
    struct Case {
        const char* what;
        int want_w, want_h;
        WindowRect usable;
        float scale;
        WindowRect want;
    };
    const Case cases[] = {
        {"fits as asked", 540, 960, {0, 0, 1280, 1024}, 1, {370, 32, 540, 960}},
        // the laptop screen of 1366 x 768 that opened the window at y = -96 before
        {"too tall: portrait kept", 540, 960, {0, 0, 1366, 768}, 1, {478, 20, 409, 728}},
        {"a panel on top moves the area", 540, 960, {0, 32, 1366, 736}, 1, {487, 52, 391, 696}},
        {"a second display to the right", 540, 960, {1920, 0, 1920, 1080}, 1, {2610, 60, 540, 960}},
        {"landscape too wide", 1280, 720, {0, 0, 1024, 768}, 1, {0, 96, 1024, 576}},
        {"a double-density screen", 540, 960, {0, 0, 2560, 1600}, 2, {841, 20, 877, 1560}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlacement p = WindowPlacement::Fit(c.want_w, c.want_h, c.usable, c.scale);
        EXPECT_EQ(p.rect.w, c.want.w);
        EXPECT_EQ(p.rect.h, c.want.h);
        EXPECT_EQ(p.rect.x, c.want.x);
        EXPECT_EQ(p.rect.y, c.want.y);
        // never outside the usable area, and the aspect within a pixel of the asked one
        EXPECT_GE(p.rect.x, c.usable.x);
        EXPECT_GE(p.rect.y, c.usable.y);
        EXPECT_LE(p.rect.x + p.rect.w, c.usable.x + c.usable.w);
        EXPECT_LE(p.rect.y + p.rect.h, c.usable.y + c.usable.h);
        EXPECT_NEAR(double(p.rect.w) / p.rect.h, double(c.want_w) / c.want_h, 1.5 / p.rect.h);
    }
}

TEST(WindowPlacement, TheMinimumKeepsTheTextLegibleButNeverExceedsTheWindow) {
    WindowPlacement portrait = WindowPlacement::Fit(540, 960, {0, 0, 1920, 1080});
    EXPECT_EQ(portrait.min_w, WindowPlacement::kMinShort);
    EXPECT_EQ(portrait.min_h, WindowPlacement::kMinLong);
    WindowPlacement landscape = WindowPlacement::Fit(1280, 720, {0, 0, 1920, 1080});
    EXPECT_EQ(landscape.min_w, WindowPlacement::kMinLong);
    EXPECT_EQ(landscape.min_h, WindowPlacement::kMinShort);
    // a tiny screen: the window is what fits, and the player can still drag it no larger
    WindowPlacement tiny = WindowPlacement::Fit(540, 960, {0, 0, 640, 480});
    EXPECT_EQ(tiny.rect.h, 440);
    EXPECT_LE(tiny.min_w, tiny.rect.w);
    EXPECT_LE(tiny.min_h, tiny.rect.h);
    // a small window asked for on purpose stays that small
    WindowPlacement small = WindowPlacement::Fit(270, 480, {0, 0, 1920, 1080});
    EXPECT_EQ(small.rect.w, 270);
    EXPECT_EQ(small.min_w, 270);
    EXPECT_EQ(small.min_h, 480);
}

TEST(WindowPlacement, TheScaleComesFromTheDpiInQuarterSteps) {
    struct Case {
        float dpi, scale;
    };
    for (Case c : {Case{0, 1}, Case{-5, 1}, Case{72, 1}, Case{96, 1}, Case{100, 1}, Case{120, 1.25f}, Case{144, 1.5f},
                   Case{192, 2}, Case{288, 3}}) {
        EXPECT_FLOAT_EQ(WindowPlacement::ScaleForDpi(c.dpi), c.scale) << c.dpi;
    }
}
