// A person's session in the window, recorded: frames take what they take, and what reaches the game
// comes from the window (keys, the mouse on the joystick, on the shoot button and on the pause
// screen's button, given to the X server as a person's would be). It replays headless to the same
// digests, and in a window to watch.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "platform/json/JsonValue.h"
#include "render/DisplayForTest.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// A person at the X server: keys, pointer moves and the left button, through the XTEST extension.
// Loaded at run time, so that the test builds without the X headers; `ready()` is false without it.
class Person {
public:
    explicit Person(const std::string& display) {
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_) return;
        open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
        flush_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFlush"));
        keysym_ = reinterpret_cast<unsigned long (*)(const char*)>(dlsym(x11_, "XStringToKeysym"));
        keycode_ = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(dlsym(x11_, "XKeysymToKeycode"));
        width_ = reinterpret_cast<int (*)(void*, int)>(dlsym(x11_, "XDisplayWidth"));
        height_ = reinterpret_cast<int (*)(void*, int)>(dlsym(x11_, "XDisplayHeight"));
        key_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeKeyEvent"));
        motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
        button_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeButtonEvent"));
        if (!open_ || !close_ || !flush_ || !keysym_ || !keycode_ || !width_ || !height_ || !key_ || !motion_ || !button_) return;
        display_ = open_(display.c_str());
        if (!display_) return;
        // No window manager: the game's window sits in the middle of the screen.
        left_ = (width_(display_, 0) - 540) / 2;
        top_ = (height_(display_, 0) - 960) / 2;
    }
    ~Person() {
        if (display_) close_(display_);
        if (xtst_) dlclose(xtst_);
        if (x11_) dlclose(x11_);
    }
    bool ready() const { return display_ != nullptr; }

    void Key(const char* name, bool down) {
        key_(display_, keycode_(display_, keysym_(name)), down, 0);
        flush_(display_);
    }
    // Window pixels of the game (540 x 960).
    void MoveTo(int x, int y) {
        motion_(display_, -1, left_ + x, top_ + y, 0);
        flush_(display_);
    }
    void Button(bool down) {
        button_(display_, 1, down, 0);
        flush_(display_);
    }

private:
    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* display_ = nullptr;
    int left_ = 0, top_ = 0;
    void* (*open_)(const char*) = nullptr;
    int (*close_)(void*) = nullptr;
    int (*flush_)(void*) = nullptr;
    unsigned long (*keysym_)(const char*) = nullptr;
    unsigned char (*keycode_)(void*, unsigned long) = nullptr;
    int (*width_)(void*, int) = nullptr;
    int (*height_)(void*, int) = nullptr;
    int (*key_)(void*, unsigned, int, unsigned long) = nullptr;
    int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
    int (*button_)(void*, unsigned, int, unsigned long) = nullptr;
};

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// What a person does while the run of stage 52001 goes on: walk with the keys, shoot, drag the
// joystick with the mouse, hold the shoot button with it, pause with the back key and go on with
// the pause screen's button.
void Play(Person& person) {
    person.MoveTo(270, 480);  // the keys go where the pointer is
    Wait(2.5);                // the data are ready and the run has begun
    person.Key("j", true);
    person.Key("w", true);
    Wait(0.8);
    person.Key("w", false);
    person.Key("d", true);
    Wait(0.6);
    person.Key("d", false);
    Wait(0.2);
    person.MoveTo(120, 700);
    person.Button(true);
    for (int i = 1; i <= 20; ++i) {
        person.MoveTo(120 + 3 * i, 700 - 2 * i);
        Wait(0.03);
    }
    person.Button(false);
    person.Key("j", false);
    Wait(0.2);
    person.MoveTo(450, 760);
    person.Button(true);
    Wait(0.5);
    person.Button(false);
    person.Key("Escape", true);
    Wait(0.1);
    person.Key("Escape", false);
    Wait(0.6);
    person.MoveTo(270, 672);  // the pause screen's continue button
    person.Button(true);
    Wait(0.1);
    person.Button(false);
}
}  // namespace

TEST(ReplayWindowE2E, APersonsWindowedSessionReplaysHeadlessAndInAWindow) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    TempDir dir;
    const fs::path file = dir.path() / "window.rec";
    GameProcessResult recorded;
    std::thread game([&] {
        recorded = RunGame({"--stage", "52001", "--seconds", "8", "--seed", "3", "--data-dir", (dir.path() / "data").string(),
                            "--record", file.string()});
    });
    Person person(display.name());
    if (person.ready()) Play(person);
    game.join();
    ASSERT_EQ(recorded.exit_code, 0) << recorded.output;

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The window's frames took what they took.
    std::set<std::string> frame_times;
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);)
        if (auto doc = JsonDocument::Parse(line); doc && doc->Root().Has("dt"))
            frame_times.insert(std::to_string(doc->Root().Get("dt").AsDouble()));
    EXPECT_GE(frame_times.size(), 2u) << text.str().substr(0, 2000);
    if (person.ready()) {
        for (const char* heard : {R"(["key","W",true])", R"(["key","Escape",true])", R"("s":true)", R"("j":[)",
                                  R"("in":[["press",-1,"PausePanel/card/continue_btn")"})
            EXPECT_NE(text.str().find(heard), std::string::npos) << heard;
    }

    const GameProcessResult headless = RunGame({"--headless", "--replay", file.string()});
    EXPECT_EQ(headless.exit_code, 0) << headless.output;
    EXPECT_NE(headless.output.find("the same run"), std::string::npos) << headless.output;
    // Watched in a window, the person at it does not steer it.
    std::thread watched([&] {
        const GameProcessResult windowed = RunGame({"--replay", file.string()});
        EXPECT_EQ(windowed.exit_code, 0) << windowed.output;
        EXPECT_NE(windowed.output.find("the same run"), std::string::npos) << windowed.output;
    });
    if (person.ready()) {
        person.MoveTo(270, 480);
        Wait(1.5);
        person.Key("Escape", true);
        person.Key("s", true);
        Wait(1);
        person.Key("s", false);
        person.Key("Escape", false);
    }
    watched.join();
}
