/*
 * Eases the camera toward a point at a fixed offset from the hero and lays a fading random jolt on
 * top. The jolt of each frame is remembered in shake_offset_ and taken off before the next follow
 * step, so it does not build up in the camera's position.
 */
#include "run/CameraManager.h"

#include <algorithm>

#include "platform/json/JsonValue.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

REGISTER_COMPONENT(CameraManager);

void CameraManager::Load(const JsonValue& fields) { smooth = fields.Get("smooth").AsFloat(smooth); }

void CameraManager::Start() {
    instance = this;
    // Kept so that Init measures the offset from the scene's placing, not from where the last run
    // left the camera.
    begin_pos = transform()->position();
}

void CameraManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CameraManager::Init(GameObject* hero) {
    // A jolt left over from the last run ends here.
    transform()->SetPosition(transform()->position() - shake_offset_);
    shake_offset_ = Vector3(0);
    shake_left_ = 0;
    player = hero;
    if (!hero) return;
    distance = begin_pos - hero->transform()->position();
    height = transform()->position().y;
}

Camera* CameraManager::GetCam() const { return gameObject()->GetComponent<Camera>(); }

void CameraManager::Shake(float seconds, float strength) {
    // Update divides by shake_seconds_, so a zero length must not get in.
    if (seconds <= 0) return;
    shake_left_ = shake_seconds_ = seconds;
    shake_strength_ = strength;
}

void CameraManager::Update() {
    GameObject* hero = player.Get();
    if (!hero) return;
    // The follow works on the camera's place without last frame's jolt.
    const Vector3 current = transform()->position() - shake_offset_;
    const Vector3 hero_pos = hero->transform()->position();
    pos = Vector3(hero_pos.x + distance.x, height, hero_pos.z + distance.z);
    // The share of the gap to the target that remains after this frame: at 1/60 s and smooth 2
    // about 0.033, so the camera closes about 97 percent of it.
    const float keep = std::clamp(Time::deltaTime() * smooth, 0.0f, 1.0f);
    const Vector3 followed = pos + (current - pos) * keep;
    shake_offset_ = Vector3(0);
    if (shake_left_ > 0) {
        shake_left_ = std::max(0.0f, shake_left_ - Time::unscaledDeltaTime());
        // Fades linearly: strength 0.5 over 0.4 s is down to 0.375 with 0.3 s left.
        const float amount = shake_strength_ * (shake_left_ / shake_seconds_);
        shake_offset_ = Vector3(Random::Range(-amount, amount, Random::Stream::Visual), 0,
                                Random::Range(-amount, amount, Random::Stream::Visual));
    }
    transform()->SetPosition(followed + shake_offset_);
    transform()->LookAt(hero_pos + shake_offset_ * 0.5f);
}
