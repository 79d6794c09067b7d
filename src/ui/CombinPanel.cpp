/*
 * Ties the notice to its continue button: Init finds it, SetListener hooks it, RemoveListener
 * takes the hook off, and a click closes the notice before the run resumes.
 */
#include "ui/CombinPanel.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "ui/RunHold.h"
#include "ui/UiMotion.h"

REGISTER_COMPONENT(CombinPanel)

void CombinPanel::Init() {
    PanelBase::Init();
    if (GameObject* g = GetTransform("card/continue_btn")) continue_btn = g->GetComponent<Button>();
}

void CombinPanel::Open() {
    PanelBase::Open();
    UiMotion::PopIn(GetTransform("card"));
}

void CombinPanel::SetListener() {
    PanelBase::SetListener();
    // With no button found, OnClick attaches nothing.
    hooks_.OnClick(continue_btn.Get(), [this] { OnContinueBtnListener(); });
}

void CombinPanel::RemoveListener() {
    PanelBase::RemoveListener();
    hooks_.Clear();
}

void CombinPanel::OnContinueBtnListener() {
    PlaySound();
    Close();
    RunHold::Resume();
}
