// Screen layouts kept one per file: a scene node naming a layout is built from that file's tree
// (renamed or deactivated as the node says), and a missing layout is logged while the rest of the
// scene still builds.

#include "UiFixture.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/SpriteAtlas.h"

// Checks the path from layout files to built objects in three steps. A small made-up scene shows
// how a node takes its tree, name and active state from a layout; the shipped screens are then
// parsed and built through the main scene, with the captured log as evidence; last, the sprites
// named in the layout files are looked up in their atlases. Building problems are logged and don't
// stop the build, so the tests must read the log to notice them.
TEST_F(UiFixture, SceneNodesNamingALayoutAreBuiltFromItsFile) {
    WriteResource("UI/Probe.json", R"({"name":"Probe","components":[{"type":"RectTransform","size":[10,20]}],
        "children":[{"name":"inner"}]})");
    WriteResource("Scenes/probe.json", R"({"objects":[
        {"name":"root","children":[
          {"layout":"UI/Probe"},
          {"layout":"UI/Probe","name":"Second","active":false},
          {"layout":"UI/Missing"},
          {"name":"after"}]}]})");
    ASSERT_TRUE(Templates::LoadScene("Scenes/probe"));
    GameObject* root = world_->Find("root");
    ASSERT_NE(root, nullptr);
    // Four nodes are listed but the missing layout adds no object, leaving Probe, Second and
    // after.
    ASSERT_EQ(root->children().size(), 3u);
    // This node gives no name, so the object keeps the one written in the layout file.
    EXPECT_NE(root->Find("Probe/inner"), nullptr);
    GameObject* second = root->Find("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_NE(second->Find("inner"), nullptr);
    EXPECT_NE(root->Find("after"), nullptr);
    bool logged = false;
    for (const auto& l : Log::Captured()) logged |= l.find("layout UI/Missing") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Each file is parsed alone first, so a syntax error is reported with its layout and message
// before the main scene is built from them.
TEST_F(UiFixture, EveryScreenLayoutReadsAndNamesOnlyKnownComponents) {
    for (const char* layout : {"UI/Canvas", "UI/LoginPanel", "UI/MainPanel", "UI/GamePanel", "UI/ShowBox", "UI/TopPanel",
                               "UI/BottomPanel", "UI/LevelPanel", "UI/HeroPanel"}) {
        std::string error;
        auto doc = Resources::LoadJson(layout, &error);
        ASSERT_TRUE(doc) << layout << ": " << error;
        EXPECT_TRUE(doc->Root().IsObject()) << layout;
    }
    ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
    for (const auto& l : Log::Captured()) {
        EXPECT_EQ(l.find("unknown component"), std::string::npos) << l;
        // A layout that can't be found is logged as "layout UI/..." (the first test looks for that
        // text), so no such line may appear.
        EXPECT_EQ(l.find("layout UI/"), std::string::npos) << l;
    }
}

namespace {
// Walks the whole tree and collects an atlas and sprite pair for each Image that names a sprite,
// using "builtin" where no atlas is given. It goes on into an Image's own members as well, so
// nesting depth doesn't matter.
void CollectSprites(const JsonValue& v, std::vector<std::pair<std::string, std::string>>& out) {
    if (v.IsObject()) {
        if (v.Get("type").AsStringView() == "Image" && v.Get("sprite").IsString())
            out.emplace_back(v.Get("atlas").AsString("builtin"), v.Get("sprite").AsString());
        v.ForEachMember([&](std::string_view, JsonValue m) { CollectSprites(m, out); });
    } else if (v.IsArray()) {
        for (size_t i = 0; i < v.Size(); ++i) CollectSprites(v[i], out);
    }
}
}  // namespace

TEST_F(UiFixture, EverySpriteTheLayoutsNameIsInTheGeneratedArt) {
    // The generated atlases sit beside the game binary, as the game finds them.
    Resources::SetRoots({res_.str(), (std::filesystem::path(GAME_BINARY).parent_path() / "res_gen").string()});
    std::vector<std::pair<std::string, std::string>> sprites;
    for (const auto& f : std::filesystem::directory_iterator(res_.path() / "UI")) {
        auto doc = Resources::LoadJson("UI/" + f.path().stem().string());
        ASSERT_TRUE(doc) << f.path();
        CollectSprites(doc->Root(), sprites);
    }
    // Without this, a walk that collected nothing would let the loop below pass without checking a
    // sprite.
    ASSERT_FALSE(sprites.empty());
    for (const auto& [atlas, name] : sprites) {
        auto a = atlas == "builtin" ? SpriteAtlas::Builtin() : SpriteAtlas::Load(atlas);
        ASSERT_NE(a, nullptr) << atlas;
        EXPECT_NE(a->Get(name), nullptr) << atlas << " has no " << name;
    }
}
