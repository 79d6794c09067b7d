// The windowed loop's pace: the full rate while playing, or for a second after anything happened
// (an event, the focus or the pause changing); then a few frames a second while unfocused and a
// lower rate while paused in a focused window. And at a low rate an event ends the wait at once.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>

#include "platform/window/FramePacer.h"
#include "platform/window/IdlePacing.h"
#include "platform/window/Window.h"
#include "render/DisplayForTest.h"

TEST(IdlePacing, SlowsDownOnlyAfterAQuietMomentPausedOrUnfocused) {
    struct Step {
        double now;
        bool focused, paused, events;
        int rate;
    };
    const int full = 60, unfocused = IdlePacing::kUnfocusedFrameRate, paused = IdlePacing::kPausedFrameRate;
    const Step steps[] = {
        {0.0, true, false, false, full},    // playing
        {5.0, true, false, false, full},    // playing, however long
        {5.1, false, false, false, full},   // the focus goes: still awake (the pause opens next)
        {5.2, false, true, false, full},    // paused
        {6.1, false, true, false, full},    // within a second of the pause
        {6.3, false, true, false, unfocused},
        {9.0, false, true, false, unfocused},
        {9.1, false, true, true, full},     // the mouse over the window wakes it
        {10.2, false, true, false, unfocused},
        {10.3, true, true, false, full},    // the focus comes back: the pause screen in front of the player
        {11.4, true, true, false, paused},
        {11.5, true, true, true, full},     // a key
        {12.6, true, true, false, paused},
        {12.7, true, false, false, full},   // back to the run
        {20.0, true, false, false, full},
        {20.1, false, false, false, full},  // a run playing in a window without the focus (the bot
        {25.0, false, false, false, full},  // watched from elsewhere, no window manager) keeps its rate
    };
    IdlePacing pacing;
    for (const Step& s : steps) {
        EXPECT_EQ(pacing.FrameRate(s.now, s.focused, s.paused, s.events, full), s.rate) << "at " << s.now;
    }
    // never above the target the World asks for
    IdlePacing slow;
    slow.FrameRate(0, false, true, false, 1);
    EXPECT_EQ(slow.FrameRate(5, false, true, false, 1), 1);
}

TEST(IdlePacing, AnEventEndsALowRateWaitAtOnce) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    std::string error;
    std::unique_ptr<Window> window = Window::Open(WindowSettings{}, &error);
    ASSERT_TRUE(window) << error;
    window->PollEvents();
    FramePacer pacer;
    IdlePacing pacing;
    using Clock = std::chrono::steady_clock;

    // nothing comes: the wait lasts the low rate's frame
    Clock::time_point t0 = Clock::now();
    pacing.Wait(pacer, *window, 4, 60);
    const double quiet = std::chrono::duration<double>(Clock::now() - t0).count();
    EXPECT_GT(quiet, 0.2);
    window->PollEvents();

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    t0 = Clock::now();
    pacing.Wait(pacer, *window, 1, 60);
    const double woken = std::chrono::duration<double>(Clock::now() - t0).count();
    EXPECT_LT(woken, 0.2);
    window->PollEvents();
    EXPECT_EQ(window->polledEvents(), 1);  // left in the queue for the poll
    // and the full rate's next frame is not held back by the low rate's schedule
    t0 = Clock::now();
    pacing.Wait(pacer, *window, 60, 60);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - t0).count(), 0.1);
}
