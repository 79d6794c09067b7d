#pragma once
// AutoPilot plays the game as a careful player would, through the inputs a person uses: it holds the
// on-screen joystick and the shoot button as a thumb would, and taps the screens' buttons through
// the interface's pointer events as a finger would. It looks only at what a player sees (BotView on
// the battlefield; which screen shows, its entries and texts elsewhere) and never changes the rules'
// state itself.
//
// In a run it steers with BotSteering ten times a second (a player's reaction, not every frame),
// picks level-up skills by SkillPreference, takes boxes with the dress button (wearing what beats the
// worn equipment, and in the end phase leaving the run as an escape), closes the stand-in adverts and
// goes back from a pause screen. A run it cannot finish (the end phase with no boss in sight for a
// minute) it leaves through the pause screen. Between runs it passes the login, lets BotHub look after
// the equipment, talents, lottery and achievements when asked to, and begins the current stage of
// the chapter screen's chapter (or `stage`, when one was asked for) and, after the result screen,
// goes back to the hub for the next run. With `stop_at_result` (the simulation) it stops at the first
// result screen instead.
//
// Its own choices (small variations of its path) come from a random stream of its own, seeded from
// the game's seed, so a seeded run plays the same way every time. GameApp adds one for --autopilot;
// the simulation adds one to each of its runs.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/bot/BotSteering.h"
#include "app/bot/BotView.h"
#include "platform/scene/Behaviour.h"

class BotHub;

class AutoPilot : public Behaviour {
public:
    struct Settings {
        int stage = 0;                // begin this stage from the hub (0: the chapter screen's)
        bool stop_at_result = false;  // stop at the first result screen (the simulation)
        bool manage_hub = false;      // between runs, see to the equipment, talents, lottery, achievements
        uint64_t seed = 0;            // of its own random stream
    };

    // What it did in the run it plays (reset when a run begins).
    struct Tally {
        int boxes = 0;      // box choices taken
        int level_ups = 0;  // level-up choices taken
        bool gave_up = false;
    };

    Settings settings;

    const Tally& tally() const { return tally_; }
    // It has seen the result screen of a run (with stop_at_result it does nothing more).
    bool finished() const { return finished_; }
    int runsBegun() const { return runs_begun_; }

    // Frames between two looks at the battlefield (10 a second at 60 frames).
    static constexpr int kDecisionFrames = 6;
    // A finger's pause before each tap on a screen, in frames.
    static constexpr int kTapFrames = 18;
    // Seconds of the end phase without a boss in sight before it leaves the run.
    static constexpr int kGiveUpSeconds = 90;

    AutoPilot();
    ~AutoPilot() override;

    void Start() override;
    void Update() override;

private:
    enum class Screen { None, Advert, Login, Hub, Playing, LevelUp, Box, Pause, Combine, Result };
    Screen Showing() const;
    void Play();
    void LetGo();
    // Taps the widget at a panel path once the finger's pause has passed; true when it was tapped.
    bool TapWhenReady(const std::string& path);
    bool Tap(const std::string& path);
    void AnswerLevelUp();
    void AnswerBox();
    void AnswerLogin();
    void AnswerHub();
    void AnswerResult();
    void CloseAdvert();
    void AnswerPause();
    void GiveUp();

    BotView view_;
    BotSteering steering_;
    std::mt19937_64 random_;
    std::unique_ptr<BotHub> hub_;
    Screen last_screen_ = Screen::None;
    int frame_ = 0;
    int wait_ = 0;  // frames until the next tap
    bool holding_ = false;
    bool shooting_ = false;
    bool picked_ = false;  // the level-up entry is chosen; select comes next
    bool in_run_ = false;
    int last_boss_seen_ = 0;  // clock seconds
    bool remembers_boss_ = false;
    Vector2 boss_at_{0, 0};
    Tally tally_;
    bool finished_ = false;
    int runs_begun_ = 0;
};
