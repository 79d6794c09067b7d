// The settings screen: switches saved and applied (also when changed elsewhere meanwhile), the
// volumes kept in the settings file, the links, copying the contact number with its notice, and deleting all data: cancel leaves the save
// alone, confirm deletes it and starts the game over from the login screen with a new record, so
// nothing of the deleted progress is written again.

#include "HubFixture.h"

#include "data/PlayerOptions.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "services/SoundManager.h"
#include "services/UISound.h"
#include "platform/system/HeadlessSystemShell.h"
#include "platform/widgets/HyperlinkText.h"
#include "platform/widgets/Toggle.h"
#include "progress/AchievementManager.h"
#include "progress/EquitManager.h"
#include "progress/TalentManager.h"
#include "ui/LoginPanel.h"
#include "ui/SettingPanel.h"

// Drives the settings screen inside a running hub and checks each action on several sides: the
// widget, the live sound manager or record, and the save file. A test that needs particular saved
// values writes them before StartSettings, which starts the hub and fills settings_. Links and
// clipboard go to a headless shell, where the tests read them back. The deletion test outlives the
// scene it began in, so it holds its own references to the old objects and looks the new ones up
// again.
class SettingPanelTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        shell_ = SystemShell::UseHeadless();
    }
    // A failed assertion here leaves only this helper, not the calling test, which would then go
    // on with settings_ still null.
    void StartSettings() {
        StartHub();
        settings_ = OpenScreen<SettingPanel>(Define::PanelName::SettingPanel);
        ASSERT_NE(settings_, nullptr);
    }
    Toggle* Switch(const std::string& name) { return At(settings_, name)->GetComponent<Toggle>(); }
    void Tap(const std::string& path) {
        // as the player's finger: the press goes where the widget shows
        ui_->UpdateLayout();
        Vector2 at;
        ASSERT_TRUE(UiSystem::CenterInPixels(At(settings_, path), at)) << path;
        // Press and release carry the same pointer id, so they count as one finger's tap.
        events_->Press(7, at);
        events_->Release(7, at);
    }
    // A missing manager or music source counts as silence, so a false result does not prove that a
    // source exists.
    bool MusicPlaying() {
        SoundManager* sound = SoundManager::Instance();
        return sound && sound->bgm_audio_source && sound->bgm_audio_source->isPlaying();
    }
    HeadlessSystemShell* shell_ = nullptr;
    SettingPanel* settings_ = nullptr;
};

TEST_F(SettingPanelTest, SwitchesShowTheSavedValuesAndEachPressIsSavedAndApplied) {
    // One switch starts off, so the loop below covers both directions: music and sound go from on
    // to off, shake from off to on.
    WriteSave([](GameData& d) { d.is_shake = false; });
    StartSettings();
    EXPECT_TRUE(Switch("music_toggle")->isOn());
    EXPECT_TRUE(Switch("sound_toggle")->isOn());
    EXPECT_FALSE(Switch("shake_toggle")->isOn());
    EXPECT_TRUE(MusicPlaying());

    struct Case {
        const char* toggle;
        bool GameData::*field;
    };
    for (const Case& c : {Case{"music_toggle", &GameData::is_music}, Case{"sound_toggle", &GameData::is_sound},
                          Case{"shake_toggle", &GameData::is_shake}}) {
        SCOPED_TRACE(c.toggle);
        const bool before = Switch(c.toggle)->isOn();
        // The request counter is a running total, so the test compares the difference across one
        // tap: exactly one click sound.
        const long clicks = UISound::requests();
        Tap(c.toggle);
        EXPECT_EQ(Switch(c.toggle)->isOn(), !before);
        EXPECT_EQ(UISound::requests() - clicks, 1);
        EXPECT_EQ((*Saved()).*c.field, !before);
    }
    EXPECT_FALSE(MusicPlaying());
    EXPECT_FALSE(SoundManager::Instance()->is_play_sound);
    // The loop left the music off; this second tap shows that it also starts again, not just
    // stops.
    Tap("music_toggle");
    EXPECT_TRUE(MusicPlaying());
}

TEST_F(SettingPanelTest, ASwitchChangedElsewhereIsAppliedWhenTheScreenOpensAgain) {
    StartSettings();
    Press(settings_, "close_btn");
    EXPECT_FALSE(settings_->gameObject()->activeSelf());
    // The pause screen turned the sound off in the meantime.
    Record().is_sound = false;
    // The panel was hidden, not destroyed, so settings_ still points to the screen that opens
    // here.
    ui_mgr_->OpenPanel(Define::PanelName::SettingPanel);
    EXPECT_FALSE(Switch("sound_toggle")->isOn());
    EXPECT_FALSE(SoundManager::Instance()->is_play_sound);
    EXPECT_FALSE(Saved()->is_sound);
}

TEST_F(SettingPanelTest, TheLinksOpenTheirPagesAndCopyingClosesTheScreenAndTellsSo) {
    StartSettings();
    EXPECT_EQ(settings_->agreement_txt->text(), "<color=#628AFF>用户协议</color>");
    EXPECT_EQ(settings_->privacy_policy_txt->text(), "<color=#628AFF>隐私政策</color>");
    // Both links are tapped before the copy button, because copying closes the screen they are on.
    Tap("agreement");
    Tap("privacy_policy");
    EXPECT_EQ(shell_->openedUrls(),
              (std::vector<std::string>{SettingPanel::kAgreementUrl, SettingPanel::kPrivacyPolicyUrl}));

    Press(settings_, "copy_btn");
    EXPECT_FALSE(settings_->gameObject()->activeSelf());
    EXPECT_EQ(shell_->GetClipboardText(), SettingPanel::kContactNumber);
    EXPECT_EQ(Notice(), "已复制成功！");
}

TEST_F(SettingPanelTest, CancellingTheDeletionLeavesTheSaveAsItWas) {
    WriteSave([](GameData& d) { d.coin_num = 777; });
    StartSettings();
    // The whole text of the file is kept, so even a rewrite with other formatting would fail the
    // comparison below.
    const std::string before = *Storage::ReadText(SavePath());
    Press(settings_, "delete_data_btn");
    EXPECT_TRUE(Shown(settings_, "delete_data"));
    Press(settings_, "delete_data/cancel_btn");
    EXPECT_FALSE(Shown(settings_, "delete_data"));
    Tick(2);
    EXPECT_EQ(*Storage::ReadText(SavePath()), before);
    EXPECT_EQ(Record().coin_num, 777);
    EXPECT_TRUE(settings_->gameObject()->activeSelf());
}

TEST_F(SettingPanelTest, ConfirmingTheDeletionStartsTheGameOverWithANewRecordAndNoOldProgressIsWritten) {
    // These values all differ from a new record's, so leftovers show up: 30 draws against 1,
    // talent 40001 at level 5 against 0, and talent 40002, which a new record lacks.
    WriteSave([](GameData& d) {
        d.coin_num = 9000;
        d.lottery_count = 30;
        d.talent_local_data_list.TryAdd(40001, {40001, 5, 1, 1, false, true});
        d.talent_local_data_list.TryAdd(40002, {40002, 3, 1, 2, false, true});
        d.achievement_local_data_list.TryAdd(60001, {60001, 0, true, true});
    });
    StartSettings();
    // Counted while one game is running; the same count after the restart shows that the old
    // handlers were removed and not merely joined by new ones.
    const size_t prepare_handlers = GlobalAction::DataPrepareAction.Count();
    // A Ref turns false once its object is destroyed, which lets the test ask about the old screen
    // and manager after the restart.
    Ref<SettingPanel> old_settings = settings_;
    Ref<TalentManager> old_talents = TalentManager::Instance();
    // Sharing ownership keeps the old record alive past the restart. It can still be changed
    // below, and its address cannot be reused by the new record, so comparing the two pointers is
    // meaningful.
    std::shared_ptr<GameData> old_record = GameDataManager::Instance()->GetGameData();

    Press(settings_, "delete_data_btn");
    Press(settings_, "delete_data/confirm_btn");
    EXPECT_FALSE(Storage::FileExists(SavePath()));
    // The old managers would still change the old record in this frame; none of it reaches the file.
    old_record->coin_num += 1;
    TalentManager::Instance()->UpgradeTalent(40002);
    Tick(1);
    EXPECT_FALSE(old_settings);
    EXPECT_FALSE(old_talents);
    // After one tick a file may or may not exist yet. If it does, it must come from the new
    // record: the old one would bring the name, the coins or talent 40002.
    if (auto saved = Saved()) {
        EXPECT_FALSE(saved->player_name.has_value());
        EXPECT_EQ(saved->coin_num, 0);
        EXPECT_FALSE(saved->talent_local_data_list.Contains(40002));
    }

    // A first start with no save: the naming form, every manager prepared from the new record.
    TickSeconds(1);
    // Looked up afresh because the restart replaced the screens; settings_ points to a destroyed
    // object from here on.
    UIMainManager* ui = UIMainManager::Instance();
    ASSERT_NE(ui, nullptr);
    auto* login = dynamic_cast<LoginPanel*>(ui->GetPanel(Define::PanelName::LoginPanel));
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->gameObject()->activeInHierarchy());
    EXPECT_TRUE(login->GetTransform("InputField")->activeInHierarchy());
    EXPECT_FALSE(ui->GetPanel(Define::PanelName::MainPanel)->gameObject()->activeSelf());
    std::shared_ptr<GameData> fresh = GameDataManager::Instance()->GetGameData();
    ASSERT_NE(fresh, old_record);
    EXPECT_FALSE(fresh->player_name.has_value());
    EXPECT_EQ(fresh->coin_num, 0);
    EXPECT_EQ(fresh->lottery_count, 1);
    // The managers must share this very record, not an equal copy or the old one, or their changes
    // would miss what gets saved.
    EXPECT_EQ(TalentManager::Instance()->gameData, fresh);
    EXPECT_EQ(EquitManager::Instance()->gameData, fresh);
    EXPECT_EQ(AchievementManager::Instance()->gameData, fresh);
    EXPECT_EQ(fresh->talent_local_data_list.Find(40001)->level, 0);
    EXPECT_FALSE(fresh->talent_local_data_list.Contains(40002));
    EXPECT_FALSE(fresh->achievement_local_data_list.Find(60001)->is_get);
    // The screens of the old game left the event hub with their objects.
    EXPECT_EQ(GlobalAction::DataPrepareAction.Count(), prepare_handlers);

    // The next change saves the new record only.
    TalentManager::Instance()->UpgradeTalent(40001);
    // The tick lets the upgrade reach the file. Talent 40001 goes from level 0 to 1 there, not
    // from the deleted 5 to 6, and the coins stay at 0.
    Tick(1);
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->player_name.has_value());
    EXPECT_EQ(saved->coin_num, 0);
    EXPECT_EQ(saved->talent_local_data_list.Find(40001)->level, 1);
    EXPECT_FALSE(saved->talent_local_data_list.Contains(40002));
}

TEST_F(SettingPanelTest, VolumesShowTheSettingsFileApplyAtOnceAndAreWrittenThereWhenTheScreenCloses) {
    auto* audio = Audio::UseNullBackend();
    PlayerOptions written;
    written.music_volume = 40;
    written.sound_volume = 70;
    written.fullscreen = true;  // another screen's option, which this one must keep
    std::filesystem::create_directories(data_.path() / "save");
    ASSERT_TRUE(written.Save());
    WriteSave([](GameData&) {});
    StartSettings();
    GameDataManager::Instance()->Flush();
    const std::string save_before = *Storage::ReadText(SavePath());
    auto* music = At(settings_, "music_slider")->GetComponent<Slider>();
    auto* sound = At(settings_, "sound_slider")->GetComponent<Slider>();
    EXPECT_EQ(music->value(), 40);
    EXPECT_EQ(sound->value(), 70);
    EXPECT_EQ(TextAt(settings_, "music_slider/value"), "40%");
    SoundManager* sm = SoundManager::Instance();
    ASSERT_TRUE(sm->bgm_audio_source);
    // The player's 40 % of the scene's own music volume (whatever the mix gives the music there).
    const float scene_music = sm->bgm_audio_source->volume() / 0.4f;
    EXPECT_GT(scene_music, 0.1f);
    EXPECT_LE(scene_music, 1.0f);

    // A tap three quarters along the bar, as a finger sets it.
    ui_->UpdateLayout();
    const UiRect bar = At(settings_, "music_slider")->GetComponent<RectTransform>()->worldRect();
    const Vector2 at = ui_->CanvasToPixels({bar.x + bar.w * 0.75f, bar.center().y});
    events_->Press(7, at);
    events_->Release(7, at);
    EXPECT_EQ(music->value(), 75);
    EXPECT_EQ(TextAt(settings_, "music_slider/value"), "75%");
    EXPECT_NEAR(sm->bgm_audio_source->volume(), scene_music * 0.75f, 1e-4);
    // The effects' own click sounds at the new volume: half of what the mix gives it at full volume
    // (each click a moment after the last, so the mix has the same room for both).
    auto click_at = [&](float value) {
        TickSeconds(1.2);
        sound->SetValue(value);
        EXPECT_FALSE(audio->events().empty());
        EXPECT_EQ(audio->events().back().kind, NullAudioBackend::Event::Kind::Play);
        return audio->events().back().volume;
    };
    const float full = click_at(100);
    const float half = click_at(50);
    EXPECT_GT(full, 0);
    EXPECT_NEAR(half, full * 0.5f, 1e-4);
    EXPECT_EQ(PlayerOptions::Load().music_volume, 40);  // not written while the screen is open

    Tap("close_btn");
    const PlayerOptions now = PlayerOptions::Load();
    EXPECT_EQ(now.music_volume, 75);
    EXPECT_EQ(now.sound_volume, 50);
    EXPECT_TRUE(now.fullscreen);
    // The save record knows nothing of volumes.
    GameDataManager::Instance()->Flush();
    EXPECT_EQ(*Storage::ReadText(SavePath()), save_before);

    // Muting with the switch keeps the volume for when the music comes back.
    Switch("music_toggle")->SetIsOn(false);
    Switch("music_toggle")->SetIsOn(true);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_NEAR(sm->bgm_audio_source->volume(), scene_music * 0.75f, 1e-4);
}

TEST_F(SettingPanelTest, TheTextSizeStepsThroughItsThreeSizesIsAppliedAtOnceAndAtTheNextStart) {
    PlayerOptions written;
    written.text_size = 115;
    written.sound_volume = 30;
    std::filesystem::create_directories(data_.path() / "save");
    ASSERT_TRUE(written.Save());
    WriteSave([](GameData&) {});
    StartSettings();
    EXPECT_FLOAT_EQ(Text::textScale(), 1.15f) << "the game starts with the player's size";
    EXPECT_EQ(TextAt(settings_, "text_size_btn/Text"), "115%");
    struct Step {
        int size;
        const char* label;
    };
    for (Step s : {Step{130, "130%"}, Step{100, "100%"}, Step{115, "115%"}}) {
        Tap("text_size_btn");
        EXPECT_EQ(TextAt(settings_, "text_size_btn/Text"), s.label);
        EXPECT_FLOAT_EQ(Text::textScale(), s.size / 100.0f);
        EXPECT_EQ(PlayerOptions::Load().text_size, s.size) << "written at once";
        EXPECT_EQ(PlayerOptions::Load().sound_volume, 30) << "the other options stay";
    }
    Text::SetTextScale(1);
}
