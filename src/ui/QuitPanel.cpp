/*
 * Asks before the game quits: Init finds the two buttons, SetListener wires them, and confirm ends
 * the world while cancel merely hides the panel.
 */
#include "ui/QuitPanel.h"

#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "ui/UiMotion.h"

REGISTER_COMPONENT(QuitPanel)

void QuitPanel::Init() {
    PanelBase::Init();
    // GetTransform gives null for a path the layout lacks, so the component is asked only of an
    // object that was found.
    if (GameObject* g = GetTransform("card/confirm_btn")) confirm_btn = g->GetComponent<Button>();
    if (GameObject* g = GetTransform("card/cancel_btn")) cancel_btn = g->GetComponent<Button>();
}

void QuitPanel::Open() {
    PanelBase::Open();
    UiMotion::PopIn(GetTransform("card"));
}

void QuitPanel::SetListener() {
    PanelBase::SetListener();
    hooks_.OnClick(confirm_btn.Get(), [this] { OnConfirmBtnListener(); });
    hooks_.OnClick(cancel_btn.Get(), [this] { OnCancelBtnListener(); });
}

void QuitPanel::RemoveListener() {
    PanelBase::RemoveListener();
    // Both handlers hold a raw this and must not outlive the panel.
    hooks_.Clear();
}

void QuitPanel::OnConfirmBtnListener() {
    PlaySound();
    Log::Debug("back key: the game quits");
    if (World* world = gameObject()->world()) world->Quit(0);
}

void QuitPanel::OnCancelBtnListener() {
    PlaySound();
    Close();
}
