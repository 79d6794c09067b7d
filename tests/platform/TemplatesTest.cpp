// Templates and scene files: trees built through the component registry, lifecycle after the build.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/res/ComponentRegistry.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"
#include "support/TempDir.h"

namespace {
class Spinner : public Behaviour {
public:
    float speed = 0;
    bool saw_child_in_awake = false;
    // The values come from the component's own JSON node, so speed sits beside "type" there.
    void Load(const JsonValue& f) override { speed = f.Get("speed").AsFloat(); }
    // Stays false if Awake runs before the children exist, which is how the test detects a tree
    // that is only partly built.
    void Awake() override { saw_child_in_awake = gameObject()->Find("barrel") != nullptr; }
};
}  // namespace
// Ties the "type" string in the JSON to this class. NoSuchThing has no such entry, and the test
// expects the rest of the tree to be built regardless.
REGISTER_COMPONENT(Spinner)

namespace {
// An ofstream does not create folders, so they are made first. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before anything loads it.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}
}  // namespace

TEST(TemplatesTest, InstantiateBuildsTheWholeTreeBeforeAwake) {
    TempDir dir;
    Write(dir.path() / "Hero/gun.json", R"({"name":"gun","position":[1,2,3],"scale":[2,2,2],
        "components":[{"type":"Spinner","speed":4.5},{"type":"NoSuchThing"}],
        "children":[{"name":"barrel","active":false}]})");
    Resources::SetRoots({dir.str()});
    World world;
    GameObject* a = Templates::Instantiate("Hero/gun");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "gun(Clone)");
    auto* s = a->GetComponent<Spinner>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->speed, 4.5f);
    EXPECT_TRUE(s->saw_child_in_awake);
    EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
    GameObject* barrel = a->Find("barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_FALSE(barrel->activeSelf());
    // A clone of a live object is rebuilt from its file node.
    GameObject* b = Templates::Instantiate(a);
    ASSERT_NE(b, nullptr);
    // The suffix is added to the live object's current name, not to the name in the file, so it
    // appears twice.
    EXPECT_EQ(b->name(), "gun(Clone)(Clone)");
    EXPECT_FLOAT_EQ(b->GetComponent<Spinner>()->speed, 4.5f);
    EXPECT_EQ(Templates::Instantiate("Hero/missing"), nullptr);
}

TEST(TemplatesTest, ResourcePathsStayInsideTheResourceFolders) {
    TempDir dir;
    Write(dir.path() / "inside.txt", "ok");
    // The first root is never created on disk, so "inside" has to be found through the second one,
    // and without its .txt extension.
    Resources::SetRoots({(dir.path() / "res").string(), dir.str()});
    EXPECT_EQ(Resources::LoadText("inside").value_or(""), "ok");
    EXPECT_FALSE(Resources::LoadText("../etc/passwd").has_value());
    EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
}
