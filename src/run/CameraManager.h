#pragma once
// CameraManager moves the battlefield camera after the hero: it keeps the offset at which the scene
// placed the camera, follows the hero every frame with a slight lag at a fixed height, and always turns
// the camera toward the hero. The run controller hands it each new hero; the hero reads the camera
// (GetCam) to widen or narrow the field of view as it walks, and shakes it briefly when it is hit
// (Shake). It lives on the camera's scene object.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class Camera;
class GameObject;

class CameraManager : public Behaviour {
public:
    static CameraManager* Instance() { return instance; }

    // Fixes the follow offset and height for this run from the camera's first position.
    void Init(GameObject* player);
    Camera* GetCam() const;
    // A short jolt of the view that fades out over `seconds` (real time, so a pause cannot freeze it
    // mid-shake); a new shake replaces one still running. The offset comes from the visual random stream.
    void Shake(float seconds, float strength);
    bool shaking() const { return shake_left_ > 0; }

    Ref<GameObject> player;
    float smooth = 2;
    Vector3 begin_pos{0};
    Vector3 distance{0};
    float height = 0;
    Vector3 pos{0};

    void Load(const JsonValue& fields) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline CameraManager* instance = nullptr;
    float shake_left_ = 0;
    float shake_seconds_ = 0;
    float shake_strength_ = 0;
    Vector3 shake_offset_{0};
};
