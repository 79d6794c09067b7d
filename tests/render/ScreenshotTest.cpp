// The real game binary on a virtual display: --screenshot writes the frame of the render demo scene,
// and its colours sit where the camera maths put the scene's objects.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Screen.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/World.h"
#include "render/DisplayForTest.h"
#include "support/TempDir.h"

namespace {
struct GameRun {
    pid_t pid = -1;
    int exit_code = -1;
};

GameRun StartGame(const std::string& display, const std::vector<std::string>& args) {
    GameRun run;
    run.pid = fork();
    if (run.pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(GAME_BINARY));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(GAME_BINARY, argv.data());
        _exit(127);
    }
    return run;
}

// Waits up to `seconds` for the game to end; kills it (and fails) if it does not.
int WaitForGame(GameRun& run, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(run.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(run.pid, SIGKILL);
            waitpid(run.pid, &status, 0);
            ADD_FAILURE() << "the game did not end within " << seconds << " s";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunGame(const std::string& display, const std::vector<std::string>& args) {
    GameRun run = StartGame(display, args);
    return WaitForGame(run, 60);
}

void ExpectColour(const Color& got, const Color& want, float tol, const char* what) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
}
}  // namespace

TEST(ScreenshotTest, TheDemoSceneLandsWhereTheCameraMathsPutIt) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    TempDir dir;
    std::string shot = dir.str() + "/shot.png";
    ASSERT_EQ(RunGame(display.name(),
                      {"--scene", "render_demo", "--screenshot", shot, "--after", "0.5", "--data-dir", dir.str()}),
              0);
    std::string error;
    auto image = Image::LoadPngFile(shot, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width(), 540);
    ASSERT_EQ(image->height(), 960);

    // The same scene, built here without a window, tells where things should show.
    Resources::SetRoots({GAME_SOURCE_RES});
    Screen::SetSize(540, 960);
    World world;
    ASSERT_TRUE(Templates::LoadScene("Scenes/render_demo"));
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    auto at = [&](Vector3 p) {
        Vector3 s = cam->WorldToScreenPoint(p);
        return image->GetPixel(static_cast<int>(s.x), image->height() - 1 - static_cast<int>(s.y));
    };

    // Open ground in front of the hero: the ground colour under the sun (light 0.9 × (1, 0.97, 0.92),
    // 55° high, so the upward face gets sin 55° of it) plus the ambient (0.38, 0.4, 0.45).
    const float sun = 0.9f * 0.819152f;
    Color ground(0.36f * (0.38f + sun), 0.55f * (0.4f + 0.97f * sun), 0.3f * (0.45f + 0.92f * sun), 1);
    ExpectColour(at(Vector3(0, 0, -6)), ground, 0.03f, "ground in front of the hero");
    ExpectColour(at(Vector3(3, 0, -5)), ground, 0.03f, "ground to the right");
    // The screen's centre looks at open ground too.
    ExpectColour(image->GetPixel(270, 600), ground, 0.03f, "ground low on the screen");
    // Sky beyond the far edge of the ground: the camera's background.
    ExpectColour(image->GetPixel(270, 3), Color(0.12f, 0.14f, 0.2f, 1), 0.01f, "background");

    Color box_top = at(Vector3(-4, 2, 2));
    EXPECT_GT(box_top.r, 0.8f);
    EXPECT_LT(box_top.g, 0.25f);
    EXPECT_LT(box_top.b, 0.25f);
    Color sphere = at(Vector3(4, 1.5f, 3));
    EXPECT_GT(sphere.b, 0.5f);
    EXPECT_GT(sphere.b, sphere.r + 0.3f);
    Color line = at(Vector3(-2.25f, 1.65f, -2.6f));  // halfway along the first segment of the bolt
    EXPECT_GT(line.r, 0.95f);
    EXPECT_GT(line.g, 0.95f);
    EXPECT_LT(line.b, 0.5f);
    // The damage number's glyphs: white strokes around the label's anchor, none far from it.
    auto white_pixels = [&](Vector3 centre, int half_w, int half_h) {
        Vector3 s = cam->WorldToScreenPoint(centre);
        int cx = static_cast<int>(s.x), cy = image->height() - 1 - static_cast<int>(s.y), n = 0;
        for (int y = cy - half_h; y <= cy + half_h; ++y)
            for (int x = cx - half_w; x <= cx + half_w; ++x) {
                Color c = image->GetPixel(x, y);
                n += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
            }
        return n;
    };
    EXPECT_GT(white_pixels(Vector3(0, 3.2f, 0), 40, 20), 150) << "damage number";
    EXPECT_EQ(white_pixels(Vector3(0, 3.2f, 0) + Vector3(0, 2.0f, 0), 40, 20), 0) << "above the damage number";
    // The hero's shadow darkens the ground just in front of its feet.
    Color beside = at(Vector3(0, 0, -0.52f));
    EXPECT_LT(beside.g, ground.g - 0.03f);
}

TEST(ScreenshotTest, AScreenshotThatCannotBeWrittenEndsWithAFailure) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    TempDir dir;
    std::string shot = dir.str() + "/no/such/folder/shot.png";
    EXPECT_EQ(RunGame(display.name(), {"--scene", "render_demo", "--screenshot", shot, "--data-dir", dir.str()}), 1);
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(ScreenshotTest, AQuitRequestEndsTheWindowedGameCleanly) {
    DisplayForTest display;
    if (!display.available()) GTEST_SKIP() << display.SkipReason();
    TempDir dir;
    GameRun run = StartGame(display.name(), {"--scene", "render_demo", "--data-dir", dir.str()});
    // Give it time to open the window and run some frames, then ask it to quit as the desktop does
    // when the window is closed (the platform layer turns the interrupt into a quit request).
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(run.pid, SIGINT);
    EXPECT_EQ(WaitForGame(run, 10), 0);
}

TEST(ScreenshotTest, HeadlessRunsStillTickWithoutAWindow) {
    TempDir dir;
    // No DISPLAY at all: the headless game must not need one.
    EXPECT_EQ(RunGame("", {"--headless", "--frames", "30", "--scene", "render_demo", "--data-dir", dir.str()}), 0);
    EXPECT_EQ(RunGame("", {"--headless", "--frames", "3", "--scene", "no_such_scene", "--data-dir", dir.str()}), 2);
}
