/*
 * Turns focus loss, the back key and a pad's Start into presses of the same handlers the on-screen
 * buttons use, so sound, panel and time scale change in one place. Update offers a press to the
 * open screens first and pauses only when none of them took it.
 */
#include "ui/PauseTriggers.h"

#include "data/Define.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/window/Window.h"
#include "ui/CombinPanel.h"
#include "ui/PausePanel.h"
#include "ui/PlayingPanel.h"
#include "ui/UIMainManager.h"

REGISTER_COMPONENT(PauseTriggers)

namespace {
// Gives the panel only if it is registered, active along with all its parents, and really a T;
// otherwise null, so callers need a single check.
template <class T>
T* OpenPanel(Define::PanelName name) {
    UIMainManager* ui = UIMainManager::Instance();
    PanelBase* p = ui ? ui->GetPanel(name) : nullptr;
    return p && p->gameObject()->activeInHierarchy() ? dynamic_cast<T*>(p) : nullptr;
}
}  // namespace

void PauseTriggers::Awake() {
    if (Window* window = Window::Current())
        focus_listener_ = window->OnFocusChanged([this](bool focused) { OnFocusChanged(focused); });
}

void PauseTriggers::OnDestroy() {
    // 0 stands for no listener. The window's callback captured a raw this, so it has to be removed
    // before this object goes.
    if (focus_listener_)
        if (Window* window = Window::Current()) window->RemoveListener(focus_listener_);
    focus_listener_ = 0;
}

bool PauseTriggers::RunPlaying() {
    // Paused already (a choice, a box, an advert, the pause screen) or over: nothing to pause.
    if (Define::run.is_game_over || Define::run.is_pause) return false;
    if (BridgeTransport::Current().CoversGame()) return false;
    return OpenPanel<PlayingPanel>(Define::PanelName::PlayingPanel) != nullptr;
}

bool PauseTriggers::Pause() {
    PlayingPanel* hud = RunPlaying() ? OpenPanel<PlayingPanel>(Define::PanelName::PlayingPanel) : nullptr;
    if (!hud) return false;
    hud->OnPauseBtnListener();
    return true;
}

void PauseTriggers::OnFocusChanged(bool focused) {
    // Gaining focus does nothing: a run paused by losing it waits for the player to continue.
    if (focused || !gameObject()->activeInHierarchy()) return;
    if (Pause()) Log::Debug("the window lost the focus: the run is paused");
}

void PauseTriggers::Update() {
    const bool back = Input::GetBackDown(), start = Input::GetGamepadButtonDown(GamepadButton::Start);
    if (!back && !start) return;
    // The key that closed an advert this frame is the advert's.
    if (BridgeTransport::Current().CoversGame()) return;
    // Only back is offered to the focus navigator; Start skips this step and goes straight to the
    // panels below.
    if (back)
        if (FocusNavigator* focus = FocusNavigator::Current(); focus && focus->PressCancel()) return;
    if (PausePanel* pause = OpenPanel<PausePanel>(Define::PanelName::PausePanel)) {
        pause->OnContinueBtnListener();
        // The press ends here: falling through to Pause could stop again the run that was just
        // continued.
        return;
    }
    if (CombinPanel* notice = OpenPanel<CombinPanel>(Define::PanelName::CombinPanel)) {
        notice->OnContinueBtnListener();
        return;
    }
    Pause();
}
