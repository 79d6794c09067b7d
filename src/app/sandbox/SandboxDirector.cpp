#include "app/sandbox/SandboxDirector.h"

#include "battle/MapManager.h"
#include "platform/json/JsonValue.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "run/CameraManager.h"

REGISTER_COMPONENT(SandboxDirector);

void SandboxDirector::Load(const JsonValue& fields) { player = fields.Get("player").AsString(player); }

void SandboxDirector::Update() {
    // In the first frame every manager has started, so the camera has measured its first position.
    if (done_) return;
    done_ = true;
    GameObject* body = gameObject()->world()->Find(player);
    if (!body) return;
    if (CameraManager* camera = CameraManager::Instance()) camera->Init(body);
    if (MapManager* ground = MapManager::Instance()) ground->player = body;
}
