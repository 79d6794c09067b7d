#pragma once
// VirtualDisplay starts a private Xvfb X server on a free display number, for screenshot tests and
// the render benchmark on machines without a screen (CI). Xvfb picks the number itself
// (-displayfd), so parallel test programs never collide. The server is stopped when the object goes
// away, and dies with this process if it crashes.

#include <string>

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Starts Xvfb with one screen of that size; false (reason in `error`) if it cannot be started.
    bool Start(int width, int height, std::string* error);
    // ":N", the value for DISPLAY.
    const std::string& name() const { return name_; }
    bool running() const { return pid_ > 0; }

    // A display to draw on: a fresh Xvfb when it can be started, else the DISPLAY already set;
    // empty (reason in `error`) when there is neither. Sets DISPLAY for this process.
    static std::string Acquire(VirtualDisplay& server, std::string* error);

private:
    int pid_ = -1;
    std::string name_;
};
