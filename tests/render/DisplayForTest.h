#pragma once
// A display for the tests that draw: a private Xvfb when one can be started, else the DISPLAY the
// tests were started with. Tests skip (saying why) only when there is neither.

#include <string>

#include "platform/window/VirtualDisplay.h"

class DisplayForTest {
public:
    DisplayForTest() { name_ = VirtualDisplay::Acquire(server_, &why_); }
    bool available() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    std::string SkipReason() const { return "no display to draw on: " + why_; }

private:
    VirtualDisplay server_;
    std::string name_;
    std::string why_;
};
