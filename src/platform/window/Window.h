#pragma once
// Window is the desktop game window with its OpenGL context: resizable, high-DPI aware (drawing at
// the display's full pixel density), windowed or full screen. GameApp opens one for a windowed run,
// polls it once per frame and swaps its buffers after the World has rendered. Other facilities hook
// in through listener lists instead of reading SDL themselves:
//   OnEvent        every platform event, as a pointer to the SDL_Event (input reads keys, pointers,
//                  touches and gamepads from it);
//   OnFocusChanged false when the window loses the keyboard focus, is minimised or hidden, or the
//                  app is sent to the background; true when it gets the focus back (audio pauses
//                  and resumes, the save manager writes a changed record at once).
//   OnFullscreenChanged  after the window went full screen or back (F11, Alt+Enter, SetFullscreen);
//                  GameApp saves the choice in the settings file.
// F11 and Alt+Enter toggle full screen here, whatever screen is open; those key presses go to no
// other listener (Return alone confirms choices).
// The drawable size is published through Screen. Window::Current() is the open window, if any.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/WindowSettings.h"

class Window {
public:
    using ListenerId = int;
    using EventListener = std::function<void(const void* sdl_event)>;
    using FocusListener = std::function<void(bool focused)>;
    using FullscreenListener = std::function<void(bool fullscreen)>;

    // Opens the window and makes its GL context current; null with the reason in `error`, also
    // when no display can be reached (SDL's offscreen stand-in is refused unless asked for by name).
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static Window* Current() { return current_; }
    // A blocking message box over the window (or alone when there is none), for errors a player must see.
    static void ShowError(const std::string& title, const std::string& message);

    ListenerId OnEvent(EventListener listener);
    ListenerId OnFocusChanged(FocusListener listener);
    ListenerId OnFullscreenChanged(FullscreenListener listener);
    // Removes exactly the listener that id names (safe from inside a callback).
    void RemoveListener(ListenerId id);

    // Handles every pending event: resizes, focus, the close button, then the listeners.
    void PollEvents();
    // The same for the window alone, telling no listener: while a replay plays, the person watching
    // it does not steer the game (nor does the window's focus pause it).
    void PollEventsQuietly();
    // How many events the last poll handled.
    int polledEvents() const { return polled_events_; }
    // Waits up to `seconds` for an event, leaving it queued for the next poll; true if one came.
    bool WaitForEvent(double seconds);
    // The player closed the window (or the system asked the program to quit).
    bool closeRequested() const { return close_requested_; }
    bool focused() const { return focused_; }
    void SwapBuffers();

    bool fullscreen() const { return fullscreen_; }
    // Fills the display (borderless, at the desktop's size) or returns to the windowed size and
    // place it had; tells the listeners when it changed.
    void SetFullscreen(bool fullscreen);
    // The smallest size the player can drag the window to, in window units.
    int minimumWidth() const { return min_w_; }
    int minimumHeight() const { return min_h_; }

    // Size in window units and in drawable pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    int drawableWidth() const { return drawable_width_; }
    int drawableHeight() const { return drawable_height_; }
    // Whether the buffer swap waits for the display's refresh.
    bool vsync() const { return vsync_; }
    // "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe" and the like, for the log.
    std::string DescribeContext() const;

private:
    struct Impl;
    Window();
    void UpdateSize();
    void Poll(bool tell_listeners);
    void DispatchFocus(bool focused, bool quiet = false);
    // A press, repeat or release of F11 or Alt+Enter.
    static bool IsFullscreenKey(const void* sdl_event);

    static inline Window* current_ = nullptr;
    std::unique_ptr<Impl> impl_;
    struct Listener {
        ListenerId id;
        EventListener on_event;
        FocusListener on_focus;
        FullscreenListener on_fullscreen;
    };
    std::vector<Listener> listeners_;
    ListenerId next_id_ = 1;
    bool dispatching_ = false;
    bool close_requested_ = false;
    bool focused_ = true;
    bool vsync_ = false;
    bool fullscreen_ = false;
    int polled_events_ = 0;
    int min_w_ = 0, min_h_ = 0;
    // Where the window was before it went full screen, to go back to.
    int windowed_x_ = 0, windowed_y_ = 0, windowed_w_ = 0, windowed_h_ = 0;
    int width_ = 0, height_ = 0, drawable_width_ = 0, drawable_height_ = 0;
};
