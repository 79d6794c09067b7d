// The pause screen and the combine notice on a real run: continue, combine then continue, leaving
// the run (asked once), the switches saved and applied, one entry per item gained; and what else pauses a run:
// the back key (which also goes back to the run) and the window losing the focus, but only while
// the run plays.

#include "RunScreenFixture.h"

#include <SDL.h>

#include "data/GameDataManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "services/SoundManager.h"
#include "platform/widgets/Toggle.h"
#include "progress/EquitManager.h"
#include "progress/LevelManager.h"
#include "ui/PausePanel.h"
#include "ui/PauseTriggers.h"

namespace {
// Plays the pause screen and the combine notice on a run in progress, by taps, key events and
// direct calls to the run's pause triggers, and reads the outcome from three places: the panels,
// the flags in Define::run and the saved record. Every test calls Start first, because the helpers
// look their widgets up in the run's panels. Pause goes through the in-run display's own button,
// so it is for a run that is playing; the tests of the other ways into a pause use PressKey or
// Triggers instead.
class PausePanelTest : public RunScreenFixture {
protected:
    void Start() {
        WriteSave();
        BeginRun();
    }
    // A failed ASSERT returns from this helper only, not from the test that called it, so the
    // checks after a failed Pause still run and may fail in its wake.
    void Pause() {
        Tap("PlayingPanel/pause_btn");
        Tick();
        ASSERT_TRUE(IsOpen("PausePanel"));
    }
    // Key down and key up each get a frame of their own, in the order BeginFrame, event, Tick, so
    // one press moves the world on by two ticks. The event goes straight to Input without SDL's
    // queue, and only its type and scancode are set; the other fields stay zero.
    void PressKey(SDL_Scancode code) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            Input::BeginFrame();
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = code;
            Input::HandleEvent(e);
            Tick();
        }
    }
    // A path without a slash gives the panel's own object, which is where the triggers sit.
    PauseTriggers* Triggers() const { return At("GamePanel")->GetComponent<PauseTriggers>(); }
    // A missing manager or audio source counts as silence too, so a false result means something
    // only after a true one, as the switches test has it.
    static bool MusicPlaying() {
        SoundManager* sound = SoundManager::Instance();
        return sound && sound->bgm_audio_source && sound->bgm_audio_source->isPlaying();
    }
};
}  // namespace

TEST_F(PausePanelTest, ContinueLetsTheRunGoOn) {
    Start();
    Pause();
    // Taken once the pause is on: a single frame of game time slipping through in the next second
    // would break the equality.
    const double game_time = world_->time();
    TickSeconds(1);
    EXPECT_DOUBLE_EQ(world_->time(), game_time) << "nothing moves while paused";
    Tap("PausePanel/card/continue_btn");
    EXPECT_FALSE(IsOpen("PausePanel"));
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_FLOAT_EQ(TimeScaleUtil::GetTimeScale(), 1);
}

TEST_F(PausePanelTest, TheCombineNoticeHoldsTheRunUntilItsOwnContinue) {
    Start();
    Pause();
    Tap("PausePanel/card/combin_btn");
    Tick();
    EXPECT_FALSE(IsOpen("PausePanel"));
    EXPECT_TRUE(IsOpen("CombinPanel"));
    EXPECT_TRUE(Define::run.is_pause);
    // The pause screen has closed by now, so a further second shows that its closing did not
    // release the run.
    TickSeconds(1);
    EXPECT_TRUE(Define::run.is_pause);
    Tap("CombinPanel/card/continue_btn");
    EXPECT_FALSE(IsOpen("CombinPanel"));
    EXPECT_FALSE(Define::run.is_pause);
}

TEST_F(PausePanelTest, LeavingIsAskedOnceCancelStaysAndConfirmEndsTheRunWithNoRevival) {
    Start();
    // Just over two seconds of play, for the 2 expected in survival_time below; the pause then
    // holds the clock while the question is asked and answered.
    TickSeconds(2.1);
    Pause();
    Tap("PausePanel/card/exit_btn");
    Tick();
    EXPECT_FALSE(Define::run.is_game_over) << "the thumb's slip only asks";
    EXPECT_EQ(TextAt("PausePanel/confirm/box/Text"), "确定退出战斗？");
    Tap("PausePanel/confirm/box/cancel_btn");
    Tick();
    EXPECT_FALSE(Shown("PausePanel/confirm"));
    EXPECT_TRUE(IsOpen("PausePanel")) << "cancel stays on the pause screen";
    EXPECT_TRUE(Define::run.is_pause);
    EXPECT_FALSE(Define::run.is_game_over);

    // Asked again from the same pause screen: a cancel must leave the exit button working.
    Tap("PausePanel/card/exit_btn");
    Tick();
    Tap("PausePanel/confirm/box/confirm_btn");
    Tick();
    EXPECT_TRUE(Define::run.is_game_over);
    EXPECT_FALSE(Define::run.is_success);
    EXPECT_FALSE(IsOpen("PlayingPanel"));
    EXPECT_FALSE(IsOpen("PausePanel"));
    EXPECT_TRUE(IsOpen("ResultPanel"));
    EXPECT_EQ(TextAt("ResultPanel/card/title"), "退出战斗") << "leaving is no death";
    EXPECT_FALSE(Shown("ResultPanel/card/resurgence_btn")) << "a living hero is not revived";
    EXPECT_FALSE(Define::run.is_pause);
    const LevelLocalData* progress = LevelManager::Instance()->GetLevelLocalData(1);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->survival_time, 2) << "the time survived is kept";
    EXPECT_EQ(progress->level, 1) << "and no stage passed";
}

TEST_F(PausePanelTest, TheSwitchesAreSavedAndApplied) {
    Start();
    Pause();
    EXPECT_TRUE(MusicPlaying());
    // All three start switched on, so one tap each turns them off.
    for (const char* name : {"music_toggle", "sound_toggle", "shake_toggle"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(At(std::string("PausePanel/card/") + name)->GetComponent<Toggle>()->isOn());
        Tap(std::string("PausePanel/card/") + name);
    }
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_FALSE(saved->is_music);
    EXPECT_FALSE(saved->is_sound);
    EXPECT_FALSE(saved->is_shake);
    // The save alone is not enough: the music must really stop, and the sound flag must reach the
    // manager.
    EXPECT_FALSE(MusicPlaying());
    EXPECT_FALSE(SoundManager::Instance()->is_play_sound);
    Tap("PausePanel/card/music_toggle");
    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(Saved()->is_music);
    // Changed elsewhere (the settings) meanwhile: the next pause shows and applies the saved value.
    Tap("PausePanel/card/continue_btn");
    // Written to the record directly, past the toggle. The manager's flag is still off from the
    // tap above, so only the next opening of the pause screen can turn it on.
    Record().is_sound = true;
    Pause();
    EXPECT_TRUE(At("PausePanel/card/sound_toggle")->GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(SoundManager::Instance()->is_play_sound);
}

TEST_F(PausePanelTest, AFlipAfterTheRecordWasReplacedChangesTheNewRecord) {
    Start();
    Pause();
    Tap("PausePanel/card/continue_btn");
    // All data deleted meanwhile: a fresh record in memory, the pause screen already set up.
    const std::shared_ptr<GameData> old_record = GameDataManager::Instance()->GetGameData();
    GameDataManager::Instance()->Delete();
    // Holding old_record keeps the replaced record alive, so the new one cannot share its address
    // and the old value can still be read below.
    ASSERT_NE(GameDataManager::Instance()->GetGameData(), old_record);
    Pause();
    // The toggle was set up while the old record was current; a handler that had kept hold of that
    // record would change the wrong one here.
    Tap("PausePanel/card/music_toggle");
    EXPECT_FALSE(Record().is_music) << "the flip reaches the record of now";
    EXPECT_TRUE(old_record->is_music) << "not the deleted one";
    Tick();
    ASSERT_NE(Saved(), nullptr);
    EXPECT_FALSE(Saved()->is_music);
}

TEST_F(PausePanelTest, OneEntryForEachItemGainedInTheRun) {
    Start();
    Pause();
    const std::string content = "PausePanel/card/Scroll View/content";
    EXPECT_TRUE(ChildNames(content).empty());
    EXPECT_TRUE(Shown("PausePanel/card/empty"));
    Tap("PausePanel/card/continue_btn");
    for (int id : {3003, 2026, 3041}) EquitManager::Instance()->AddRoundEquitData(id);
    Pause();
    // The entries stand in the order the items were gained, not by id: 3003, 2026, 3041.
    EXPECT_EQ(ChildNames(content), (std::vector<std::string>{"equit_3003", "equit_2026", "equit_3041"}));
    EXPECT_EQ(SpriteAt(content + "/equit_2026/icon"), "equip_2026");
    EXPECT_EQ(SpriteAt(content + "/equit_2026/bg"), "6");
    EXPECT_FALSE(Shown("PausePanel/card/empty"));
    // Built afresh at every opening, not added to.
    Tap("PausePanel/card/continue_btn");
    Pause();
    // Three again; entries added to the old ones would make six.
    EXPECT_EQ(ChildNames(content).size(), 3u);
}

TEST_F(PausePanelTest, TheBackKeyPausesAndGoesBackToTheRun) {
    Start();
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(IsOpen("PausePanel"));
    EXPECT_TRUE(Define::run.is_pause);
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(IsOpen("PausePanel"));
    EXPECT_FALSE(Define::run.is_pause);
    // From the combine notice too.
    Pause();
    Tap("PausePanel/card/combin_btn");
    // One press goes from the notice straight back to the run, with no stop at the pause screen.
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(IsOpen("CombinPanel"));
    EXPECT_FALSE(Define::run.is_pause);
    EXPECT_FALSE(world_->quitRequested()) << "during a run the key is not the game's exit";
}

TEST_F(PausePanelTest, LosingTheFocusPausesAPlayingRunOnly) {
    Start();
    // Called directly, in place of a real change of window focus.
    Triggers()->OnFocusChanged(false);
    EXPECT_TRUE(IsOpen("PausePanel"));
    EXPECT_TRUE(Define::run.is_pause);
    Triggers()->OnFocusChanged(true);
    EXPECT_TRUE(IsOpen("PausePanel")) << "coming back leaves the player on the pause screen";
    Tap("PausePanel/card/continue_btn");

    // A choice holds the run already: it stays as it is, and no pause screen opens over it.
    BoxQueue::Open({2003}, 10007);
    Tick();
    Triggers()->OnFocusChanged(false);
    // Both triggers are tried while the box is open, and neither may put the pause screen over it.
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(IsOpen("PausePanel"));
    EXPECT_TRUE(IsOpen("OpenBoxPanel"));
    Tap("OpenBoxPanel/card/select_btn");
    EXPECT_FALSE(Define::run.is_pause);

    // After the run: nothing to pause.
    Hero()->Death();
    // The result screen does not follow a death at once; the assert below makes sure the run is
    // over before the triggers are tried.
    TickSeconds(1.1);
    ASSERT_TRUE(IsOpen("ResultPanel"));
    Triggers()->OnFocusChanged(false);
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(IsOpen("PausePanel"));
}

TEST_F(PausePanelTest, ThePauseScreenOverAChoiceDoesNotLetTheRunGoOnUnderIt) {
    Start();
    // The box screen and the pause screen both open (a box opened as the pause button was pressed).
    BoxQueue::Open({2003}, 10007);
    Tick();
    // Opened through the manager because the triggers refuse while a choice is open, as the test
    // above shows.
    ui_mgr_->OpenPanel(Define::PanelName::PausePanel);
    Tick();
    // Two screens hold the run here. Continue gives up the pause screen's hold only, and the pause
    // ends when the box's own choice is made.
    PanelAs<PausePanel>("PausePanel")->OnContinueBtnListener();
    EXPECT_TRUE(Define::run.is_pause) << "the box still holds the run";
    Tap("OpenBoxPanel/card/select_btn");
    EXPECT_FALSE(Define::run.is_pause);
}
