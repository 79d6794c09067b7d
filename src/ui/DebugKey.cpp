/*
 * Polls F1 every frame and toggles DebugPanel when it goes down.
 */
#include "ui/DebugKey.h"

#include "platform/input/Input.h"
#include "platform/res/ComponentRegistry.h"
#include "ui/DebugPanel.h"

REGISTER_COMPONENT(DebugKey)

void DebugKey::Update() {
    if (Input::GetKeyDown(KeyCode::F1)) DebugPanel::Toggle();
}
