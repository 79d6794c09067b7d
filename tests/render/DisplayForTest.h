#pragma once
// A display for the tests that draw: a private Xvfb when one can be started, else the DISPLAY the
// tests were started with. Tests skip (saying why) only when there is neither, or when
// GAME_TEST_WINDOWS=skip asks them to: the sanitizer lane runs the tests that open a window in a
// pass of their own (the GL driver's allocations are not ours to check).

#include <cstdlib>
#include <string>

#include "platform/window/VirtualDisplay.h"

class DisplayForTest {
public:
    DisplayForTest() {
        const char* windows = std::getenv("GAME_TEST_WINDOWS");
        if (windows && std::string(windows) == "skip") {
            why_ = "window tests run in their own pass (GAME_TEST_WINDOWS=skip)";
            return;
        }
        name_ = VirtualDisplay::Acquire(server_, &why_);
    }
    bool available() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    std::string SkipReason() const { return "no display to draw on: " + why_; }

private:
    VirtualDisplay server_;
    std::string name_;
    std::string why_;
};
