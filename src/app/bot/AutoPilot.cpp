/*
 * Drives the game one frame at a time: Update works out which screen shows and hands the frame to
 * that screen's handler. Play looks at the battlefield and moves the joystick and shoot button;
 * the other handlers tap widgets. All taps share the wait_ countdown, which paces them, and
 * picked_, which marks the first half of a two-tap answer as done. in_run_ separates one run from
 * the next, so a run interrupted by a level-up or a pause keeps its tally.
 */
#include "app/bot/AutoPilot.h"

#include "app/StageEntry.h"
#include "app/UiAutomation.h"
#include "app/bot/BotHub.h"
#include "app/bot/SkillPreference.h"
#include "platform/bridge/AdStandInScreen.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/bridge/DesktopSdk.h"
#include "platform/input/ShootButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/scene/GameObject.h"
#include "run/HeroManager.h"
#include "ui/OpenBoxPanel.h"
#include "ui/PanelBase.h"
#include "ui/UIMainManager.h"
#include "ui/UpgradePanel.h"

namespace {
constexpr int kEndPhaseSeconds = 240;
constexpr const char* kSkillEntries = "UpgradePanel/card/Scroll View/content";

PanelBase* Panel(const char* name) {
    UIMainManager* ui = UIMainManager::Instance();
    return ui ? ui->GetPanel(name) : nullptr;
}

bool Shown(const char* name) {
    const PanelBase* p = Panel(name);
    return p && p->gameObject()->activeInHierarchy();
}

// Null when the current transport is not the desktop one, so Showing then reports no advert.
AdStandInScreen* Advert() {
    auto* sdk = dynamic_cast<DesktopSdk*>(&BridgeTransport::Current());
    return sdk ? sdk->screen() : nullptr;
}
}  // namespace

AutoPilot::AutoPilot() : hub_(std::make_unique<BotHub>()) {}
AutoPilot::~AutoPilot() = default;

// The seed is read here, so settings must be filled in before Start; later changes to it have no
// effect on the stream.
void AutoPilot::Start() { random_.seed(settings.seed ^ 0xB07B07B07ull); }

// The order is a priority, since several panels can be active at once. An advert that covers the
// game comes first, and the level-up, box and pause screens are asked before PlayingPanel, so they
// win while it is still active beneath them.
AutoPilot::Screen AutoPilot::Showing() const {
    if (const AdStandInScreen* ad = Advert(); ad && ad->CoversGame()) return Screen::Advert;
    if (Shown("ResultPanel")) return Screen::Result;
    if (auto* box = dynamic_cast<OpenBoxPanel*>(Panel("OpenBoxPanel")); box && box->gameObject()->activeInHierarchy())
        return Screen::Box;
    if (auto* up = dynamic_cast<UpgradePanel*>(Panel("UpgradePanel")); up && up->gameObject()->activeInHierarchy())
        return Screen::LevelUp;
    if (Shown("PausePanel")) return Screen::Pause;
    if (Shown("CombinPanel")) return Screen::Combine;
    if (Shown("PlayingPanel")) return Screen::Playing;
    if (Shown("LoginPanel")) return Screen::Login;
    if (Shown("MainPanel")) return Screen::Hub;
    return Screen::None;
}

void AutoPilot::Update() {
    ++frame_;
    if (wait_ > 0) --wait_;
    if (finished_) return;
    const Screen screen = Showing();
    if (screen != last_screen_) {
        // A new screen: the finger waits a moment before it taps anything on it.
        wait_ = std::max(wait_, kTapFrames);
        // Both AnswerLevelUp and AnswerLogin use this flag, so it must not carry over from one
        // screen to another.
        picked_ = false;
        last_screen_ = screen;
    }
    // Over the screens that can interrupt a run the stick and button stay as they are, and Play
    // carries on from there. On the remaining screens both are released.
    if (screen != Screen::Playing && screen != Screen::LevelUp && screen != Screen::Box && screen != Screen::Pause &&
        screen != Screen::Combine && screen != Screen::Advert)
        LetGo();
    switch (screen) {
        case Screen::Advert: CloseAdvert(); break;
        case Screen::Login: AnswerLogin(); break;
        case Screen::Hub: AnswerHub(); break;
        case Screen::Playing: Play(); break;
        case Screen::LevelUp: AnswerLevelUp(); break;
        case Screen::Box: AnswerBox(); break;
        case Screen::Pause: AnswerPause(); break;
        case Screen::Combine: TapWhenReady("CombinPanel/card/continue_btn"); break;
        case Screen::Result: AnswerResult(); break;
        case Screen::None: break;
    }
}

void AutoPilot::Play() {
    // Only the hub and the result screen clear in_run_, so coming back from a pause or a box does
    // not reset the tally or count a new run.
    if (!in_run_) {
        in_run_ = true;
        tally_ = Tally{};
        last_boss_seen_ = 0;
        remembers_boss_ = false;
        ++runs_begun_;
    }
    // Decisions fall on frames 6, 12, 18 and so on; in between, the controls stay as last set.
    if (frame_ % kDecisionFrames != 0) return;
    BotView::Look(view_);
    if (!view_.has_hero) return;
    const bool end_phase = view_.clock >= kEndPhaseSeconds;
    bool boss_in_sight = false;
    // With several marked monsters in view, the last one in the list gives the remembered
    // position.
    for (const BotView::Monster& m : view_.monsters)
        if (m.marked) {
            last_boss_seen_ = view_.clock;
            boss_at_ = m.position;
            remembers_boss_ = boss_in_sight = true;
        }
    // A place it went back to and found empty is forgotten.
    if (!boss_in_sight && remembers_boss_ && glm::length(boss_at_ - view_.hero) < 3.0f) remembers_boss_ = false;
    view_.remembers_boss = remembers_boss_ && !boss_in_sight;
    view_.boss_seen_at = boss_at_;
    // The count starts at the end phase at the earliest: with no boss seen since the start, max(0,
    // 240) gives 240 and the run is left at clock 330. A boss last seen at 300 moves that to 390.
    if (end_phase && view_.clock - std::max(last_boss_seen_, kEndPhaseSeconds) >= kGiveUpSeconds) {
        GiveUp();
        return;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float noise = unit(random_);
    const BotSteering::Decision d = steering_.Decide(view_, end_phase, noise);
    HeroManager* heroes = HeroManager::Instance();
    if (!heroes) return;
    // Hold is renewed at each decision with a direction, but LetGo is sent only once, when a held
    // stick is no longer wanted.
    if (VirtualJoystick* stick = heroes->m_joystick.Get()) {
        if (d.move.x != 0 || d.move.y != 0) {
            stick->Hold(d.move);
            holding_ = true;
        } else if (holding_) {
            stick->LetGo();
            holding_ = false;
        }
    }
    // The button is told only about changes, so shooting_ must match what was last sent to it.
    if (ShootButton* button = heroes->m_button.Get(); button && d.shoot != shooting_) {
        button->SetScriptPressed(d.shoot);
        shooting_ = d.shoot;
    }
}

// The flags are cleared even when the hero manager or a control is gone, so the next run sends its
// first press afresh.
void AutoPilot::LetGo() {
    HeroManager* heroes = HeroManager::Instance();
    if (holding_ && heroes)
        if (VirtualJoystick* stick = heroes->m_joystick.Get()) stick->LetGo();
    if (shooting_ && heroes)
        if (ShootButton* button = heroes->m_button.Get()) button->SetScriptPressed(false);
    holding_ = shooting_ = false;
}

// False covers both a path that does not resolve and a tap the interface refused; the reason is
// dropped, as callers simply try again.
bool AutoPilot::Tap(const std::string& path) {
    std::string error;
    GameObject* object = UiAutomation::Resolve(path, &error);
    if (!object) return false;
    return UiAutomation::Tap(object, path).empty();
}

// The pause is renewed only by a tap that succeeded. A failed one is tried again on the next call,
// while a success blocks further taps for 18 frames, about 0.3 seconds at 60 frames a second.
bool AutoPilot::TapWhenReady(const std::string& path) {
    if (wait_ > 0) return false;
    if (!Tap(path)) return false;
    wait_ = kTapFrames;
    return true;
}

// Takes two taps: the first picks an entry and sets picked_, and a later call, once the pause has
// passed, presses select. The level-up is counted only when select was really tapped.
void AutoPilot::AnswerLevelUp() {
    auto* panel = dynamic_cast<UpgradePanel*>(Panel("UpgradePanel"));
    if (!panel || !panel->ready() || wait_ > 0) return;
    if (picked_) {
        if (TapWhenReady("UpgradePanel/card/select_btn")) {
            picked_ = false;
            ++tally_.level_ups;
        }
        return;
    }
    // The offered entries, by the skills their names show.
    std::vector<int> offer;
    std::vector<std::string> names;
    if (GameObject* content = panel->GetTransform("card/Scroll View/content"))
        for (const GameObject* entry : content->children()) {
            const std::string& name = entry->name();
            // The digits start after the six characters of "skill_", so "skill_12" gives 12.
            // Inactive entries are skipped, and offer and names grow together so that one index
            // fits both.
            if (!entry->activeSelf() || name.rfind("skill_", 0) != 0) continue;
            offer.push_back(std::atoi(name.c_str() + 6));
            names.push_back(name);
        }
    const int best = SkillPreference::Pick(offer);
    // Nothing listed: select takes what is selected (or nothing) and the run goes on.
    if (best < 0 || TapWhenReady(std::string(kSkillEntries) + "/" + names[static_cast<size_t>(best)])) picked_ = true;
}

void AutoPilot::AnswerBox() {
    auto* panel = dynamic_cast<OpenBoxPanel*>(Panel("OpenBoxPanel"));
    if (!panel || !panel->ready()) return;
    // Dress: take everything and wear what beats the worn equipment (the escape in the end phase).
    if (TapWhenReady("OpenBoxPanel/card/dress_btn")) ++tally_.boxes;
}

void AutoPilot::AnswerLogin() {
    if (wait_ > 0) return;
    // The begin button is tried first; only when it cannot be tapped does the code go on to the
    // name field.
    if (TapWhenReady("LoginPanel/begin_btn")) return;
    // A new player: a proposed name, then create.
    const PanelBase* login = Panel("LoginPanel");
    GameObject* field = login ? login->GetTransform("InputField") : nullptr;
    if (!field || !field->activeSelf()) return;
    // picked_ here means that a name was proposed, so create is not pressed before the change
    // button has been tapped.
    if (!picked_) {
        if (TapWhenReady("LoginPanel/change_btn")) picked_ = true;
        return;
    }
    TapWhenReady("LoginPanel/create_btn");
}

void AutoPilot::AnswerHub() {
    in_run_ = false;
    if (wait_ > 0) return;
    // The hub's chores come before any run, and each step itself says how many frames to wait
    // before the next.
    if (settings.manage_hub && !hub_->Done()) {
        wait_ = hub_->Step();
        return;
    }
    if (settings.stage > 0) {
        // The debug entry, as --stage begins a stage.
        if (StageEntry::Begin(settings.stage).empty()) hub_->Reset();
        wait_ = kTapFrames;
        return;
    }
    if (TapWhenReady("LevelPanel/begin_btn")) hub_->Reset();
}

void AutoPilot::AnswerResult() {
    in_run_ = false;
    // Once finished_ is set, Update returns before any handler, so the result screen stays open
    // for whoever reads the tally.
    if (settings.stop_at_result) {
        finished_ = true;
        return;
    }
    TapWhenReady("ResultPanel/card/back_main_btn");
}

void AutoPilot::CloseAdvert() {
    if (wait_ > 0) return;
    AdStandInScreen* ad = Advert();
    GameObject* close = ad ? ad->closeButton() : nullptr;
    // The close button comes as an object and not by a panel path, so TapWhenReady cannot serve
    // here and the pause is checked and set by hand.
    if (close && UiAutomation::Tap(close, "AdStandIn/close_btn").empty()) wait_ = kTapFrames;
}

// A pause the pilot did not ask for is simply continued; gave_up is what turns the same screen
// into the way out.
void AutoPilot::AnswerPause() {
    if (!tally_.gave_up) {
        TapWhenReady("PausePanel/card/continue_btn");
        return;
    }
    // Leaving is asked once: exit, then confirm.
    PanelBase* pause = Panel("PausePanel");
    GameObject* question = pause ? pause->GetTransform("confirm") : nullptr;
    // Both taps come through this line: exit while the question is hidden, then confirm on a later
    // call once it shows.
    TapWhenReady(question && question->activeInHierarchy() ? "PausePanel/confirm/box/confirm_btn"
                                                            : "PausePanel/card/exit_btn");
}

// gave_up is set before the tap, so AnswerPause already knows to leave when the pause screen
// appears. If the tap fails, a later decision in Play calls this again as long as no boss has come
// into sight.
void AutoPilot::GiveUp() {
    tally_.gave_up = true;
    LetGo();
    TapWhenReady("PlayingPanel/pause_btn");
    // The pause screen shows next; its exit button, confirmed, ends the run.
}
