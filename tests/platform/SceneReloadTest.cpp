// Starting the scene over in the running process: at the end of the frame it was asked in, every
// object goes (their OnDestroy runs) and the scene file last loaded is built anew.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/res/ComponentRegistry.h"
#include "platform/res/Resources.h"
#include "platform/res/SceneReload.h"
#include "platform/res/Templates.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"
#include "support/TempDir.h"

namespace {
class ReloadProbe : public Behaviour {
public:
    static inline int alive = 0, started = 0, destroyed = 0;
    void Awake() override { ++alive; }
    void Start() override { ++started; }
    void OnDestroy() override {
        --alive;
        ++destroyed;
    }
};
}  // namespace
REGISTER_COMPONENT(ReloadProbe)

TEST(SceneReload, TheLastLoadedSceneIsBuiltAnewAtTheEndOfTheFrame) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "Scenes");
    std::ofstream(dir.path() / "Scenes/probe.json")
        << R"({"objects":[{"name":"manager","components":[{"type":"ReloadProbe"}],"children":[{"name":"screen"}]},
                          {"name":"camera"}]})";
    Resources::SetRoots({dir.str()});
    ReloadProbe::alive = ReloadProbe::started = ReloadProbe::destroyed = 0;
    World world;
    ASSERT_TRUE(Templates::LoadScene("Scenes/probe"));
    EXPECT_EQ(Templates::LoadedScene(), "Scenes/probe");
    world.Tick(1.0 / 60);
    Ref<GameObject> old_manager = world.Find("manager");
    Ref<GameObject> spawned = world.CreateGameObject("spawned during play");
    ASSERT_TRUE(old_manager);

    SceneReload::Request();
    SceneReload::Request();  // once is enough
    EXPECT_TRUE(SceneReload::Pending());
    EXPECT_TRUE(old_manager);  // nothing happens before the frame ends
    world.Tick(1.0 / 60);
    EXPECT_FALSE(SceneReload::Pending());
    EXPECT_FALSE(old_manager);
    EXPECT_FALSE(spawned);
    EXPECT_EQ(ReloadProbe::destroyed, 1);
    EXPECT_EQ(ReloadProbe::alive, 1);
    GameObject* manager = world.Find("manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->Find("screen"), nullptr);
    EXPECT_NE(world.Find("camera"), nullptr);
    world.Tick(1.0 / 60);
    EXPECT_EQ(ReloadProbe::started, 2);
    // The request's own object is gone too: the scene's roots are all there is.
    EXPECT_EQ(world.roots().size(), 2u);
}
