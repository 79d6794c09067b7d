#include "run/CameraManager.h"

#include <algorithm>

#include "platform/json/JsonValue.h"
#include "platform/render/Camera.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

REGISTER_COMPONENT(CameraManager);

void CameraManager::Load(const JsonValue& fields) { smooth = fields.Get("smooth").AsFloat(smooth); }

void CameraManager::Start() {
    instance = this;
    begin_pos = transform()->position();
}

void CameraManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CameraManager::Init(GameObject* hero) {
    player = hero;
    if (!hero) return;
    distance = begin_pos - hero->transform()->position();
    height = transform()->position().y;
}

Camera* CameraManager::GetCam() const { return gameObject()->GetComponent<Camera>(); }

void CameraManager::Update() {
    GameObject* hero = player.Get();
    if (!hero) return;
    const Vector3 hero_pos = hero->transform()->position();
    pos = Vector3(hero_pos.x + distance.x, height, hero_pos.z + distance.z);
    const float keep = std::clamp(Time::deltaTime() * smooth, 0.0f, 1.0f);
    transform()->SetPosition(pos + (transform()->position() - pos) * keep);
    transform()->LookAt(hero_pos);
}
