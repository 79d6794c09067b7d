// The settings screen's full-screen switch with no window (headless): it shows the choice kept in
// the settings file, a press writes the file and nothing of it reaches the save record, and the
// other settings in the file survive the write.

#include "HubFixture.h"

#include "platform/storage/SettingsFile.h"
#include "platform/widgets/Toggle.h"
#include "services/UISound.h"
#include "ui/SettingPanel.h"

class FullscreenSwitchTest : public HubFixture {
protected:
    Toggle* Switch() { return At(settings_, "fullscreen_toggle")->GetComponent<Toggle>(); }
    void OpenSettings() {
        StartHub();
        settings_ = OpenScreen<SettingPanel>(Define::PanelName::SettingPanel);
        ASSERT_NE(settings_, nullptr);
    }
    void Tap() {
        ui_->UpdateLayout();
        Vector2 at;
        ASSERT_TRUE(UiSystem::CenterInPixels(At(settings_, "fullscreen_toggle"), at));
        events_->Press(7, at);
        events_->Release(7, at);
    }
    SettingPanel* settings_ = nullptr;
};

TEST_F(FullscreenSwitchTest, ShowsTheKeptChoiceAndEachPressWritesTheSettingsFileNotTheSave) {
    WriteSave([](GameData&) {});
    ASSERT_TRUE(Storage::WriteTextAtomic(SettingsFile::Path(), R"({"fullscreen":true,"ui_scale":115,"name":"x"})"));
    OpenSettings();
    ASSERT_NE(Switch(), nullptr);
    EXPECT_TRUE(Switch()->isOn());

    const long clicks = UISound::requests();
    Tap();
    EXPECT_FALSE(Switch()->isOn());
    EXPECT_EQ(UISound::requests() - clicks, 1);
    EXPECT_EQ(*Storage::ReadText(SettingsFile::Path()), R"({"ui_scale":115,"name":"x","fullscreen":false})");
    Tap();
    EXPECT_TRUE(SettingsFile::GetBool(SettingsFile::kFullscreen, false));

    Tick(1);
    const std::string save = *Storage::ReadText(SavePath());
    EXPECT_EQ(save.find("fullscreen"), std::string::npos) << save;
}

TEST_F(FullscreenSwitchTest, NoOrABrokenSettingsFileShowsWindowed) {
    ASSERT_TRUE(Storage::CreateDirectory(Storage::DataFolder()));
    for (const char* text : {"", "{\"fullscreen\":", "[true]", "{\"fullscreen\":1}"}) {
        SCOPED_TRACE(text);
        if (*text) {
            ASSERT_TRUE(Storage::WriteTextAtomic(SettingsFile::Path(), text));
        }
        EXPECT_FALSE(SettingsFile::GetBool(SettingsFile::kFullscreen, false));
        EXPECT_TRUE(SettingsFile::GetBool(SettingsFile::kFullscreen, true));
    }
    // A broken file is replaced whole at the next change.
    ASSERT_TRUE(SettingsFile::SetBool(SettingsFile::kFullscreen, true));
    EXPECT_EQ(*Storage::ReadText(SettingsFile::Path()), R"({"fullscreen":true})");
}
