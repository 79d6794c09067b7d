#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/window/WindowPlacement.h"

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

namespace {
SDL_GLContext CreateContext(SDL_Window* w, bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    return SDL_GL_CreateContext(w);
}

// The display's scale where the window units are its pixels (X11, Windows); elsewhere (Wayland,
// macOS) SDL already counts in scaled points and the drawable is the larger one.
float DisplayScale() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "windows") != 0)) return 1.0f;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0) return 1.0f;
    return WindowPlacement::ScaleForDpi(ddpi);
}

// SDL falls back on its offscreen driver when no display can be reached: a window nobody sees.
// Only a driver asked for by name (SDL_VIDEODRIVER, as tests do) may be one of those.
std::string NoDisplayReason() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && std::strstr(asked, driver)) return "";
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    std::string named = x11 && *x11 ? std::string("DISPLAY=") + x11 : std::string("WAYLAND_DISPLAY=") + wayland;
    return "no display to open the window on (cannot reach " + named + ")";
}

void SetIcon(SDL_Window* window, const Image& icon) {
    if (icon.empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.data()), icon.width(),
                                                              icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& s, std::string* error) {
    if (current_) {
        if (error) *error = "a window is already open";
        return nullptr;
    }
#ifdef SDL_HINT_WINDOWS_DPI_AWARENESS
    // Windows scales unaware programs up blurrily; ask for the display's real pixels.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
    // The class a desktop matches the window to its entry (and icon) by; a value the user set wins.
    if (!s.window_class.empty()) setenv("SDL_VIDEO_X11_WMCLASS", s.window_class.c_str(), 0);
    if (!s.app_id.empty()) setenv("SDL_VIDEO_WAYLAND_WMCLASS", s.app_id.c_str(), 0);
    if (!s.window_class.empty()) SDL_SetHint(SDL_HINT_APP_NAME, s.title.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    if (std::string why = NoDisplayReason(); !why.empty()) {
        if (error) *error = why;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Controllers arrive as events of the window's queue; without controller support the game still runs.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("no game controller support: ") + SDL_GetError());
    std::unique_ptr<Window> win(new Window());
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The renderer marks pixels already drawn by the covered parts' shapes (GlRenderer).
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = s.width, h = s.height;
    // The size asked for, fitted into what the desktop leaves free and centred there.
    SDL_Rect usable;
    WindowPlacement placement;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        placement = WindowPlacement::Fit(s.width, s.height, {usable.x, usable.y, usable.w, usable.h}, DisplayScale());
    } else {
        placement = WindowPlacement::Fit(s.width, s.height, {0, 0, s.width, s.height + WindowPlacement::kTitleBarAllowance});
        placement.rect.x = placement.rect.y = SDL_WINDOWPOS_CENTERED;
    }
    x = placement.rect.x;
    y = placement.rect.y;
    w = placement.rect.w;
    h = placement.rect.h;
    win->windowed_x_ = x, win->windowed_y_ = y, win->windowed_w_ = w, win->windowed_h_ = h;
    win->min_w_ = placement.min_w;
    win->min_h_ = placement.min_h;
    SDL_DisplayMode desktop;
    if (s.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // Made at the desktop's size from the start: without a window manager (a bare X server) the
        // full-screen request alone would leave the window, and its GL surface, at the windowed size
        // while SDL reports the desktop's.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        x = y = 0;
        w = desktop.w;
        h = desktop.h;
    } else if (s.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    win->fullscreen_ = s.fullscreen;
    win->impl_->window = SDL_CreateWindow(s.title.c_str(), x, y, w, h, flags);
    if (!win->impl_->window) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(win->impl_->window, win->min_w_, win->min_h_);
    SetIcon(win->impl_->window, s.icon);
    win->impl_->context = CreateContext(win->impl_->window, false);
    if (!win->impl_->context) {
        // Phones and some embedded drivers offer only GLES 3; the shaders are written for both.
        std::string core_error = SDL_GetError();
        win->impl_->context = CreateContext(win->impl_->window, true);
        win->impl_->gles = true;
        if (!win->impl_->context) {
            if (error) *error = "cannot create an OpenGL 3.3 or GLES 3.0 context: " + core_error;
            SDL_DestroyWindow(win->impl_->window);
            win->impl_->window = nullptr;
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return nullptr;
        }
    }
    SDL_GL_MakeCurrent(win->impl_->window, win->impl_->context);
    win->vsync_ = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    win->UpdateSize();
    current_ = win.get();
    return win;
}

Window::~Window() {
    if (current_ == this) current_ = nullptr;
    // The context goes before the window it was made for, and the video system last, since both
    // depend on it.
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) {
        SDL_DestroyWindow(impl_->window);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

std::string Window::DescribeContext() const {
    auto str = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        // glGetString gives null on an error, such as no current context, and a std::string must
        // not be built from null.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return std::string(impl_->gles ? "OpenGL ES " : "OpenGL ") + str(GL_VERSION) + ", " + str(GL_RENDERER);
}

void Window::UpdateSize() {
    int old_w = drawable_width_, old_h = drawable_height_;
    SDL_GetWindowSize(impl_->window, &width_, &height_);
    SDL_GL_GetDrawableSize(impl_->window, &drawable_width_, &drawable_height_);
    // The old width is 0 on the first call, from Open, so the initial size is not logged as a
    // resize.
    if (old_w && (old_w != drawable_width_ || old_h != drawable_height_))
        Log::Debug("window resized to " + std::to_string(drawable_width_) + "x" + std::to_string(drawable_height_) +
                   " pixels");
    // Pixels per window unit: 1080 drawable pixels across a width of 540 give 2.0. A width of 0
    // falls back to 1.0 instead of dividing by zero.
    float scale = width_ > 0 ? static_cast<float>(drawable_width_) / static_cast<float>(width_) : 1.0f;
    Screen::SetSize(drawable_width_, drawable_height_, scale);
}

Window::ListenerId Window::OnEvent(EventListener listener) {
    listeners_.push_back({next_id_, std::move(listener), nullptr, nullptr});
    return next_id_++;
}

Window::ListenerId Window::OnFocusChanged(FocusListener listener) {
    listeners_.push_back({next_id_, nullptr, std::move(listener), nullptr});
    return next_id_++;
}

Window::ListenerId Window::OnFullscreenChanged(FullscreenListener listener) {
    listeners_.push_back({next_id_, nullptr, nullptr, std::move(listener)});
    return next_id_++;
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    SDL_Window* w = impl_->window;
    if (fullscreen) {
        SDL_GetWindowPosition(w, &windowed_x_, &windowed_y_);
        SDL_GetWindowSize(w, &windowed_w_, &windowed_h_);
    }
    SDL_DisplayMode desktop;
    if (fullscreen && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(w), &desktop) == 0) {
        // Without a window manager to do it (a bare X server) the window would keep its size: it
        // takes the desktop's first, as at opening (SDL ignores a new size once it is full screen).
        SDL_SetWindowBordered(w, SDL_FALSE);
        SDL_SetWindowPosition(w, 0, 0);
        SDL_SetWindowSize(w, desktop.w, desktop.h);
    }
    if (SDL_SetWindowFullscreen(w, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot change full screen: ") + SDL_GetError());
        if (fullscreen) SDL_SetWindowBordered(w, SDL_TRUE);
        return;
    }
    if (!fullscreen) {
        SDL_SetWindowBordered(w, SDL_TRUE);
        SDL_SetWindowSize(w, windowed_w_, windowed_h_);
        SDL_SetWindowPosition(w, windowed_x_, windowed_y_);
    }
    fullscreen_ = fullscreen;
    UpdateSize();
    Log::Debug(fullscreen ? "full screen" : "windowed");
    dispatching_ = true;
    for (size_t i = 0, n = listeners_.size(); i < n; ++i)
        if (listeners_[i].on_fullscreen) {
            FullscreenListener fn = listeners_[i].on_fullscreen;
            fn(fullscreen);
        }
    dispatching_ = false;
    std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
}

bool Window::IsFullscreenKey(const void* sdl_event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdl_event);
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
}

void Window::RemoveListener(ListenerId id) {
    for (Listener& l : listeners_) {
        if (l.id != id) continue;
        // While dispatching, only blank it: the loop is walking the list.
        l.on_event = nullptr;
        l.on_focus = nullptr;
        l.on_fullscreen = nullptr;
        l.id = 0;
    }
    if (!dispatching_) std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
}

// Reports changes only: if losing the focus and being minimised arrive as two events, the
// listeners hear `false` once. A quiet call still records the new state, so a later normal poll
// does not report that change.
void Window::DispatchFocus(bool focused, bool quiet) {
    if (focused == focused_) return;
    focused_ = focused;
    if (quiet) return;
    dispatching_ = true;
    // Index loop: a listener may add another, which then hears the next change.
    for (size_t i = 0, n = listeners_.size(); i < n; ++i)
        if (listeners_[i].on_focus) {
            // Called through a copy, because the listener may remove itself, which blanks the
            // stored function, or add another, which can move the whole list in memory.
            FocusListener fn = listeners_[i].on_focus;
            fn(focused);
        }
    dispatching_ = false;
    std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
}

void Window::PollEvents() { Poll(true); }

void Window::PollEventsQuietly() { Poll(false); }

void Window::Poll(bool tell_listeners) {
    const bool quiet = !tell_listeners;
    SDL_Event e;
    polled_events_ = 0;
    while (SDL_PollEvent(&e)) {
        ++polled_events_;
        if (e.type == SDL_QUIT) close_requested_ = true;
        // Sent to the background (a phone's home button, a minimised window): as good as unfocused,
        // and perhaps the last the game hears before it is stopped.
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND) DispatchFocus(false, quiet);
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateSize();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    close_requested_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    DispatchFocus(true, quiet);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    DispatchFocus(false, quiet);
                    break;
                default:
                    break;
            }
        }
        if (quiet) continue;
        // The window's own keys (their repeats and releases too); the game never sees them, so
        // Alt+Enter does not confirm a choice. SetFullscreen dispatches, so not while walking the list.
        if (IsFullscreenKey(&e)) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat) SetFullscreen(!fullscreen_);
            continue;
        }
        dispatching_ = true;
        for (size_t i = 0, n = listeners_.size(); i < n; ++i)
            if (listeners_[i].on_event) {
                EventListener fn = listeners_[i].on_event;
                fn(&e);
            }
        dispatching_ = false;
        std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
    }
}

bool Window::WaitForEvent(double seconds) {
    const int ms = static_cast<int>(seconds * 1000.0 + 0.5);
    return SDL_WaitEventTimeout(nullptr, ms > 0 ? ms : 0) == 1;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

void Window::ShowError(const std::string& title, const std::string& message) {
    // Works without a window too, so the reason for a failed Open can still be shown.
    SDL_Window* parent = current_ ? current_->impl_->window : nullptr;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), parent) != 0)
        Log::Warning(std::string("could not show the message box: ") + SDL_GetError());
}
