/*
 * Wraps one SDL window and its OpenGL context, and turns SDL's event queue into window state and
 * listener calls. Open builds everything in order and undoes its own steps when one fails; the
 * destructor takes down a window that did open. Poll drains the queue, and for each event it
 * updates the close flag, size and focus before the event listeners run, so they see the new
 * state. Both kinds of listener share one list, and an entry removed during a dispatch is only
 * marked with id 0 and erased after the loop.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/Screen.h"

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

namespace {
SDL_GLContext CreateContext(SDL_Window* w, bool gles) {
    // SDL keeps these attributes between attempts, so each call sets all three; otherwise the GLES
    // attempt would still ask for what the core attempt wanted.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    return SDL_GL_CreateContext(w);
}
}  // namespace

// Only one window may exist at a time, and `error` may be null. current_ is set as the last step,
// so a failed Open leaves it empty and can be tried again.
std::unique_ptr<Window> Window::Open(const WindowSettings& s, std::string* error) {
    if (current_) {
        if (error) *error = "a window is already open";
        return nullptr;
    }
#ifdef SDL_HINT_WINDOWS_DPI_AWARENESS
    // Windows scales unaware programs up blurrily; ask for the display's real pixels.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
    // SDL counts the starts of each subsystem, so each later failure path, and the destructor,
    // must give these back with matching quits.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // Controllers arrive as events of the window's queue; without controller support the game still runs.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("no game controller support: ") + SDL_GetError());
    std::unique_ptr<Window> win(new Window());
    // The framebuffer attributes must be set before SDL_CreateWindow, because the window's pixel
    // format is chosen from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = s.width, h = s.height;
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
        // The desktop's size could not be read, so the window is created at the size from the
        // settings and the full-screen request alone has to enlarge it.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    win->impl_->window = SDL_CreateWindow(s.title.c_str(), x, y, w, h, flags);
    if (!win->impl_->window) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    win->impl_->context = CreateContext(win->impl_->window, false);
    if (!win->impl_->context) {
        // Phones and some embedded drivers offer only GLES 3; the shaders are written for both.
        std::string core_error = SDL_GetError();
        // The first error was copied above because this second attempt can overwrite SDL's error
        // text; the message then reports why the core context failed.
        win->impl_->context = CreateContext(win->impl_->window, true);
        win->impl_->gles = true;
        if (!win->impl_->context) {
            if (error) *error = "cannot create an OpenGL 3.3 or GLES 3.0 context: " + core_error;
            SDL_DestroyWindow(win->impl_->window);
            // A null window tells the destructor of `win` that the window and the subsystems are
            // already released, so neither is given back twice.
            win->impl_->window = nullptr;
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return nullptr;
        }
    }
    SDL_GL_MakeCurrent(win->impl_->window, win->impl_->context);
    // True only when vsync was asked for and the driver accepted the interval, so vsync() reports
    // what is in effect and not the wish.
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
    // Ids start at 1, which leaves 0 free as the mark of a removed entry. The unused callback
    // stays null, and the dispatch loops skip it.
    listeners_.push_back({next_id_, std::move(listener), nullptr});
    return next_id_++;
}

Window::ListenerId Window::OnFocusChanged(FocusListener listener) {
    listeners_.push_back({next_id_, nullptr, std::move(listener)});
    return next_id_++;
}

void Window::RemoveListener(ListenerId id) {
    for (Listener& l : listeners_) {
        if (l.id != id) continue;
        // While dispatching, only blank it: the loop is walking the list.
        l.on_event = nullptr;
        l.on_focus = nullptr;
        l.id = 0;
    }
    // Outside a dispatch nobody is walking the list, so the entry can go at once.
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
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) close_requested_ = true;
        // Sent to the background (a phone's home button, a minimised window): as good as unfocused,
        // and perhaps the last the game hears before it is stopped.
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND) DispatchFocus(false, quiet);
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // One resize can raise both events; the second finds the same size and logs
                    // nothing.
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
        // Quiet events are taken off the queue all the same, so listeners do not receive them
        // later in a burst.
        if (quiet) continue;
        dispatching_ = true;
        // The count is fixed before the loop, so a listener added by a callback first hears the
        // next event.
        for (size_t i = 0, n = listeners_.size(); i < n; ++i)
            if (listeners_[i].on_event) {
                EventListener fn = listeners_[i].on_event;
                // The pointer is to the local event, which the next turn overwrites; a listener
                // that needs it later must copy it.
                fn(&e);
            }
        dispatching_ = false;
        std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
    }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

void Window::ShowError(const std::string& title, const std::string& message) {
    // Works without a window too, so the reason for a failed Open can still be shown.
    SDL_Window* parent = current_ ? current_->impl_->window : nullptr;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), parent) != 0)
        Log::Warning(std::string("could not show the message box: ") + SDL_GetError());
}
