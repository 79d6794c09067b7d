#include "battle/LightningAction.h"

#include "battle/ShakeLightning.h"
#include "data/PoolUtil.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(LightningAction);

void LightningAction::Awake() { bolt_ = gameObject()->GetComponentInChildren<ShakeLightning>(true); }

void LightningAction::OnEnable() {
    Invoke("DisAppear", [this] { DisAppear(); }, kLifetime);
    redraw_ = true;
}

void LightningAction::LateUpdate() {
    // The bolt shows in the strike's first frame, not only at its first redraw a few frames on.
    if (!redraw_) return;
    redraw_ = false;
    if (ShakeLightning* bolt = bolt_.Get()) bolt->Redraw();
}

void LightningAction::DisAppear() { PoolUtil::Instance().PushObject(gameObject()); }
