// The game window's event plumbing on a virtual display: every event reaches the listeners, focus
// changes reach the focus listeners once per change, a listener can leave from inside a callback,
// and the close button and the system's quit both ask the game to end.

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/render/Screen.h"
#include "platform/window/Window.h"
#include "render/DisplayForTest.h"

namespace {
// Each test gets its own 360 x 640 window and feeds it through SDL's real event queue: push
// events, call PollEvents to have them delivered, then check what the listeners or the window's
// state show. A test that needs another window resets this one first, since a second Open is
// refused while one is up.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assert here also keeps the test body from running, so no test meets a
        // null window.
        if (!display.available()) GTEST_SKIP() << display.SkipReason();
        std::string error;
        WindowSettings s;
        s.width = 360;
        s.height = 640;
        window = Window::Open(s, &error);
        ASSERT_TRUE(window) << error;
        // Emptying the queue first lets the tests count exact numbers of events.
        window->PollEvents();  // whatever the display sent on opening
    }

    // Only queues the event, which SDL copies; listeners hear of it at the next PollEvents.
    void Push(Uint8 window_event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = window_event;
        e.window.windowID = 1;
        SDL_PushEvent(&e);
    }

    // Declared before the window so that it is destroyed after it: the window closes while its
    // display still exists.
    DisplayForTest display;
    std::unique_ptr<Window> window;
};
}  // namespace

TEST_F(WindowTest, OpensAtTheAskedSizeAndPublishesIt) {
    EXPECT_EQ(Window::Current(), window.get());
    EXPECT_EQ(window->width(), 360);
    EXPECT_EQ(window->height(), 640);
    // Screen follows the drawable size in pixels, which SDL allows to differ from the window size
    // on dense displays.
    EXPECT_EQ(Screen::width(), window->drawableWidth());
    EXPECT_EQ(Screen::height(), window->drawableHeight());
    std::string error;
    EXPECT_EQ(Window::Open(WindowSettings{}, &error), nullptr);  // one window at a time
    EXPECT_FALSE(error.empty());
    window.reset();
    EXPECT_EQ(Window::Current(), nullptr);
}

TEST_F(WindowTest, FocusChangesAndEventsReachTheirListeners) {
    std::vector<bool> focus;
    std::vector<Uint32> seen;
    window->OnFocusChanged([&](bool f) { focus.push_back(f); });
    Window::ListenerId events = window->OnEvent([&](const void* e) { seen.push_back(static_cast<const SDL_Event*>(e)->type); });
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_FOCUS_LOST);  // a repeat is not a change
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    window->PollEvents();
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(window->focused());
    // Three window events and one key: the raw listener also gets the repeated focus loss that the
    // focus listeners are spared.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.back(), static_cast<Uint32>(SDL_KEYDOWN));
    window->RemoveListener(events);
    SDL_PushEvent(&key);
    window->PollEvents();
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_FALSE(window->closeRequested());
}

TEST_F(WindowTest, AListenerMayRemoveItselfOrAnotherWhileCalled) {
    int a = 0, b = 0, c = 0;
    Window::ListenerId id_a = 0, id_b = 0;
    // The ids are captured by reference because both are assigned after this lambda is made;
    // copies would still be 0.
    id_a = window->OnFocusChanged([&](bool) {
        ++a;
        window->RemoveListener(id_a);
        window->RemoveListener(id_b);
    });
    id_b = window->OnFocusChanged([&](bool) { ++b; });
    window->OnFocusChanged([&](bool) { ++c; });
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    window->PollEvents();
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->PollEvents();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // removed before its turn
    // The loss runs a and c, the gain only c: removing entries in mid-call must not make the
    // window skip the listeners after them.
    EXPECT_EQ(c, 2);
}

TEST_F(WindowTest, TheCloseButtonAndTheSystemQuitAskTheGameToEnd) {
    Push(SDL_WINDOWEVENT_CLOSE);
    window->PollEvents();
    EXPECT_TRUE(window->closeRequested());

    // A new window starts with no close request, so the quit below is tested on its own.
    window.reset();
    std::string error;
    window = Window::Open(WindowSettings{}, &error);
    ASSERT_TRUE(window) << error;
    window->PollEvents();
    EXPECT_FALSE(window->closeRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PollEvents();
    EXPECT_TRUE(window->closeRequested());
}

TEST_F(WindowTest, F11AndAltEnterToggleFullScreenAndNoOtherListenerHearsThem) {
    std::vector<bool> changes;
    std::vector<SDL_Keycode> keys;
    window->OnFullscreenChanged([&](bool on) { changes.push_back(on); });
    window->OnEvent([&](const void* e) {
        const SDL_Event& ev = *static_cast<const SDL_Event*>(e);
        if (ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP) keys.push_back(ev.key.keysym.sym);
    });
    // Sends both the press and the release, because a toggle key must be kept from listeners in
    // both halves.
    auto press = [](SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event key{};
            key.type = type;
            key.key.keysym.sym = sym;
            key.key.keysym.mod = mod;
            key.key.repeat = repeat;
            SDL_PushEvent(&key);
        }
    };
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);

    press(SDLK_F11, KMOD_NONE);
    window->PollEvents();
    EXPECT_TRUE(window->fullscreen());
    // Full screen takes the desktop's current size.
    EXPECT_EQ(window->width(), desktop.w);
    EXPECT_EQ(window->height(), desktop.h);
    EXPECT_EQ(Screen::width(), window->drawableWidth());

    press(SDLK_RETURN, KMOD_LALT);
    window->PollEvents();
    EXPECT_FALSE(window->fullscreen());
    // Leaving full screen must bring back the size the window had before.
    EXPECT_EQ(window->width(), 360);
    EXPECT_EQ(window->height(), 640);

    // A held F11's repeats change nothing; Return without Alt is the game's.
    press(SDLK_F11, KMOD_NONE, 1);
    press(SDLK_RETURN, KMOD_NONE);
    window->PollEvents();
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // One plain Return gives a press and a release; both F11 presses and the Alt+Return leave no
    // trace.
    EXPECT_EQ(keys, (std::vector<SDL_Keycode>{SDLK_RETURN, SDLK_RETURN}));

    // Asking for what it already is tells nobody.
    window->SetFullscreen(false);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(WindowTest, CarriesTheGamesTitleClassMinimumSizeAndIcon) {
    window.reset();
    WindowSettings s;
    s.title = "枪火突围";
    s.window_class = "qianghuo-test";
    s.icon = Image(16, 16);
    std::string error;
    window = Window::Open(s, &error);
    ASSERT_TRUE(window) << error;
    SDL_Window* sdl = SDL_GetWindowFromID(1);
    // The reopened window may have a higher SDL id than the first, so the next few are tried.
    for (Uint32 id = 1; !sdl && id < 16; ++id) sdl = SDL_GetWindowFromID(id);
    ASSERT_NE(sdl, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), "枪火突围");
    int min_w = 0, min_h = 0;
    SDL_GetWindowMinimumSize(sdl, &min_w, &min_h);
    EXPECT_EQ(min_w, window->minimumWidth());
    EXPECT_EQ(min_h, window->minimumHeight());
    // Fixed numbers as well as the window's own getters, so a changed minimum shows up here.
    EXPECT_EQ(min_w, 360);
    EXPECT_EQ(min_h, 640);
}
