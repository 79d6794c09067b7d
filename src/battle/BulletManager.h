#pragma once
// BulletManager releases the death-bullet ring: when a monster last struck by a bullet dies, and the
// hero has the skill 30012, a ring of bullets flies out from it, each a share of the killing bullet's
// attack. It keeps the ring's bullet template ("Bullet/bullet2") and recycles ring bullets through
// the object pool under the name "death_bullet". A dying monster calls CreateBullet with the hit that
// killed it; its scene object is the bullets' owner, so their range is measured from where the monster fell.

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"

class GameObject;
struct ShotHit;

class BulletManager : public Behaviour {
public:
    static BulletManager* Instance() { return instance; }

    static constexpr const char* kPoolName = "death_bullet";

    // The ring of skill 30012 around `target`: trunc(value1) bullets of value2 / 10000 × attack each,
    // critical as the killing hit was; nothing while the skill's value1 is not positive.
    void CreateBullet(GameObject* target, const ShotHit& killing_hit, float bullet_attack, float bullet_speed);
    // `count` points on the horizontal circle of `radius` around `center_pos`, the first on +x and
    // the others 360 / count degrees apart towards +z.
    static void GetCirclePos(const Vector3& center_pos, int count, float radius, std::vector<Vector3>& out);

    std::string bullet_path = "Bullet/bullet2";

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline BulletManager* instance = nullptr;
    std::vector<Vector3> points_;  // kept so a ring allocates nothing once warm
};
