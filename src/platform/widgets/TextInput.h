#pragma once
// TextInput carries the platform's text entry to the focused input field: typed text (after the
// keyboard layout and the IME have made characters of it) and the IME's composition in progress.
// GameApp installs it on the window; while no field has the focus the platform's text entry is off,
// so the IME does not pop up over the battle. Headless runs have none: automation types straight
// into the field.

class Window;

class TextInput {
public:
    static void Install(Window& window);
    // One platform event: typed text and IME composition go to the focused field (the window's
    // listener calls this; tests hand it events made by hand).
    static void HandleEvent(const void* sdl_event);
    // A field took or gave up the keyboard; the area is where the IME should place its window
    // (window pixels).
    static void Start(int x, int y, int w, int h);
    static void Stop();
    static bool active() { return active_; }

private:
    static inline bool installed_ = false;
    static inline bool active_ = false;
};
