// The layout files of the talent, shop, achievement, settings and debug screens: each builds with
// known components only, and holds every child its screen looks up by name.

#include "UiFixture.h"

#include "platform/scene/GameObject.h"

// Builds each hub screen's layout by itself, without loading a scene, and checks the result
// against a table of child paths. One loop serves the whole table: it restarts the log capture,
// instantiates the layout, looks up every listed path from the new root, scans the captured log
// and destroys the tree. A screen that starts looking up another child needs its path added to the
// table.
TEST_F(UiFixture, TheHubScreensLayoutsHoldTheChildrenTheirScreensLookUp) {
    struct Case {
        const char* layout;
        std::vector<std::string> paths;
    };
    // Paths are relative to the layout's root, with a slash for each level. Long rows are
    // represented by two items, such as attack/item_1 and attack/item_12.
    const Case cases[] = {
        {"UI/TalentPanel",
         {"attack/item_1", "attack/item_12", "defence/item_1", "defence/item_6", "attack/item_1/icon_bg", "attack/item_1/icon",
          "attack/item_1/icon_outline", "attack/item_1/is_equited", "attack/item_1/level", "attack/item_1/lock_img",
          "detail/icon", "detail/icon_bg", "detail/icon_outline", "detail/detail_name", "detail/src", "detail/exc",
          "detail/condition", "detail/level", "detail/upgrade_btn", "detail/upgrade_btn/cost/price", "detail/dress_btn",
          "detail/ad_btn"}},
        {"UI/ShopPanel",
         {"box_1", "box_2", "box_3", "lottery/close_btn", "lottery/begin_btn", "lottery/begin_btn/num", "lottery/ten_btn",
          "lottery/ad_btn", "lottery/ring/item_1/icon", "lottery/ring/item_8/icon_bg", "lottery/ring/item_8/name_txt",
          "gain/item", "gain/item/icon", "gain/item/icon_bg", "gain/item/name_txt", "gain/Scroll View/Content", "gain/gain_btn"}},
        {"UI/AchievementPanel",
         {"item", "item/icon", "item/icon_num", "item/src", "item/num", "item/get_btn", "item/go_btn", "item/have_get",
          "Scroll View/Content"}},
        {"UI/SettingPanel",
         {"music_toggle", "sound_toggle", "shake_toggle", "close_btn", "copy_btn", "agreement", "privacy_policy",
          "delete_data_btn", "delete_data", "delete_data/confirm_btn", "delete_data/cancel_btn"}},
        {"UI/DebugPanel", {"talent_btn", "equit_btn", "skill_btn", "hide_btn", "hero_btn", "enemy_btn", "src"}},
        {"UI/LoginPanel", {"InputField", "begin_btn", "create_btn", "change_btn", "cadpa_btn", "cadpa", "cadpa/close_btn",
                           "cadpa/Text", "title", "hero"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // The capture is restarted for each layout, so an "unknown component" line found below
        // belongs to the layout named in the trace.
        Log::EndCapture();
        Log::BeginCapture();
        GameObject* root = Templates::Instantiate(c.layout);
        // A layout that can't be built ends the test here, since the lookups need a root; a
        // missing child only records a failure, so one run reports all the missing paths.
        ASSERT_NE(root, nullptr);
        for (const std::string& p : c.paths) EXPECT_NE(root->Find(p), nullptr) << p;
        for (const auto& line : Log::Captured()) EXPECT_EQ(line.find("unknown component"), std::string::npos) << line;
        world_->DestroyImmediate(root);
    }
}
