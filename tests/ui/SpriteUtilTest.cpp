// Sprite lookups by atlas and sheet, what stays loaded, and fitting an image to its picture.

#include "UiFixture.h"

#include "data/SpriteUtil.h"
#include "platform/render/Image.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteAtlas.h"
#include "platform/widgets/UiImage.h"

class SpriteUtilTest : public UiFixture {
protected:
    void Sheet(const std::string& path, const std::string& list) {
        std::filesystem::create_directories((res_.path() / path).parent_path());
        ASSERT_TRUE(Image(128, 128).SavePng((res_.path() / (path + ".png")).string()));
        WriteResource(path + ".json", list);
    }
};

TEST_F(SpriteUtilTest, AtlasesAndSheetsAreLookedUpByNameAndKept) {
    Sheet("Atlas/test_icon", R"({"sprites":[{"name":"coin","x":0,"y":0,"w":64,"h":32}]})");
    Sheet("Texture/test_items", R"({"sprites":[{"name":"gem_1.png","x":0,"y":0,"w":16,"h":16},
                                              {"name":"heart","x":16,"y":0,"w":20,"h":18}]})");
    auto coin = SpriteUtil::GetSpriteFromAtlas("test_icon", "coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->w, 64);
    EXPECT_EQ(SpriteUtil::GetSpriteFromAtlas("test_icon", "nothing"), nullptr);
    // The sheet's pictures are named after their files.
    ASSERT_NE(SpriteUtil::GetSprite("test_items", "gem_1"), nullptr);
    EXPECT_EQ(SpriteUtil::GetSprite("test_items", "gem_1")->w, 16);
    EXPECT_EQ(SpriteUtil::GetSprite("test_items", "heart"), nullptr);  // a picture's name ends in .png
    EXPECT_EQ(SpriteUtil::GetSprite("test_items", "gem_9"), nullptr);

    // A missing atlas is remembered as missing: it is not looked for again, even once it appears.
    EXPECT_EQ(SpriteUtil::GetSpriteFromAtlas("test_late", "coin"), nullptr);
    ASSERT_EQ(SpriteUtil::sp_atlas.count("test_late"), 1u);
    Sheet("Atlas/test_late", R"({"sprites":[{"name":"coin","x":0,"y":0,"w":8,"h":8}]})");
    EXPECT_EQ(SpriteUtil::GetSpriteFromAtlas("test_late", "coin"), nullptr);
    // The loaded atlas object stays the same.
    auto first = SpriteUtil::sp_atlas["test_icon"];
    SpriteUtil::GetSpriteFromAtlas("test_icon", "coin");
    EXPECT_EQ(SpriteUtil::sp_atlas["test_icon"], first);
}

TEST_F(SpriteUtilTest, SetSpriteFitGivesTheLongerSideAndKeepsProportions) {
    GameObject* g = world_->CreateGameObject("icon");
    auto* rt = g->AddComponent<RectTransform>();
    auto* img = g->AddComponent<UiImage>();
    auto sheet = SpriteAtlas::FromImage("fit", Image(100, 100), R"({"sprites":[
        {"name":"wide","x":0,"y":0,"w":64,"h":32},{"name":"tall","x":0,"y":0,"w":20,"h":80}]})");
    ASSERT_NE(sheet, nullptr);
    img->SetSprite(sheet->Get("wide"));
    SpriteUtil::SetSpriteFit(img, 100);
    EXPECT_EQ(rt->sizeDelta, Vector2(100, 50));
    img->SetSprite(sheet->Get("tall"));
    SpriteUtil::SetSpriteFit(img, 100);
    EXPECT_EQ(rt->sizeDelta, Vector2(25, 100));
    // No picture: the size stays.
    img->SetSprite(nullptr);
    SpriteUtil::SetSpriteFit(img, 10);
    EXPECT_EQ(rt->sizeDelta, Vector2(25, 100));
    SpriteUtil::SetSpriteFit(nullptr, 10);
}

TEST_F(SpriteUtilTest, AnEmptyNameGivesNothingAndLoadsNothing) {
    Sheet("Atlas/test_empty", R"({"sprites":[{"name":"coin","x":0,"y":0,"w":8,"h":8}]})");
    Sheet("Texture/test_empty", R"({"sprites":[{"name":".png","x":0,"y":0,"w":8,"h":8}]})");
    EXPECT_EQ(SpriteUtil::GetSpriteFromAtlas("test_empty", ""), nullptr);
    EXPECT_EQ(SpriteUtil::GetSprite("test_empty", ""), nullptr);  // not even a picture named ".png"
    EXPECT_EQ(SpriteUtil::sp_atlas.count("test_empty"), 0u);
    EXPECT_EQ(SpriteUtil::sprites.count("test_empty"), 0u);
    // A real name afterwards loads as usual.
    EXPECT_NE(SpriteUtil::GetSpriteFromAtlas("test_empty", "coin"), nullptr);
    EXPECT_EQ(SpriteUtil::sp_atlas.count("test_empty"), 1u);
}
