#pragma once
// GameFixture is the headless game every game test stands on. Before each test: the resource
// folders (by default the test's own folder res_, where WriteTable and WriteResource write, over the
// shipped resources and the generated art), an empty data folder, the clock pinned, the random
// stream seeded, the run state as a new process starts it, the pools, waiting choices, input and SDK
// stand-in fresh, no missing manager reported yet, the null sound backend, the log captured, and an
// empty World; after it, all of that put back. The suites' fixtures are thin layers on it: physics,
// the interface systems, the main scene, their own helpers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "support/TempDir.h"

class GameFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameFixture(unsigned seed = 7) : seed_(seed) {}

    void SetUp() override;
    void TearDown() override;

    // Where the game looks for resources, first folder first.
    virtual std::vector<std::string> ResourceRoots();
    // The folder of the generated art, beside the game binary where the game finds it.
    static std::string GeneratedArt();
    // After the resource folders are set and before the World is made: a test may write tables here.
    virtual void PrepareResources() {}

    // The run state as the game begins a process with it, and Define's layer numbers not yet looked up.
    static void ResetRunState();

    // The physics of the World (contacts, bodies); dropped with it.
    void AddPhysics();
    // The World and what was made on it, gone (a suite drops its own systems first).
    virtual void DropWorld();

    // A table of res_'s Json folder, or any file below res_, written before the game reads it.
    void WriteTable(const std::string& name, const std::string& text);
    void WriteResource(const std::string& relative, const std::string& text);

    void LoadMainScene();
    // One frame of 1/60 s, or `frames` of them.
    virtual void Tick(int frames = 1);
    void TickSeconds(double seconds);

    std::string SavePath() const;
    // Writes now what the game writes at the end of the frame, so the file can be read back at once.
    static void FlushSave();

    static bool Logged(const std::string& line);
    static int CountLogged(const std::string& line);
    // The captured lines that are one of `wanted`, in the order they were written.
    static std::vector<std::string> LinesAmong(const std::vector<std::string>& wanted);

    TempDir res_;
    TempDir data_;
    NullAudioBackend* sound_ = nullptr;
    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsWorld> physics_;

private:
    unsigned seed_;
};
