#pragma once
// CameraManager moves the battlefield camera after the hero: it keeps the offset at which the scene
// placed the camera, follows the hero every frame with a slight lag at a fixed height, and always turns
// the camera toward the hero. The run controller hands it each new hero; the hero reads the camera
// (GetCam) to widen or narrow the field of view as it walks. It lives on the camera's scene object.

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
};
