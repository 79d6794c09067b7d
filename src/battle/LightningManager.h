#pragma once
// LightningManager drops lightning strikes on monsters. A bullet's lightning chance (MonsterAction)
// asks for one strike on the monster it hit, with the skill bonuses: every strike is stronger with
// skill 11124, and every third with skill 11123, which also hands the hero bullets. The hero's chain
// lightning asks for one plain strike on each of the first monsters near it. Strikes are reused
// from the object pool, else cloned from "Lightning/lightning" under the manager. The run controller
// calls Init at every run start. Scene field: "lightning" (template path).

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

class GameObject;

class LightningManager : public Behaviour {
public:
    static LightningManager* Instance() { return instance; }

    static constexpr int kCountWrap = 9999;

    void Init() { lightning_count = 0; }
    // One strike with the bonuses on `target`, or on a random monster near the hero when it is none;
    // nothing (and no sound) when there is no monster to strike.
    void CreateLightning(GameObject* target, float att);
    // A plain strike on each of up to `num` monsters within 80 of the hero; the sound plays once.
    void CreateLightning(float att, int num);
    // One plain strike: no sound, no count, no bonus. Null when there is nothing to strike.
    GameObject* Create(GameObject* target, float att);

    int lightning_count = 0;
    std::string lightning_path = "Lightning/lightning";

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    GameObject* Place(GameObject* target, float att);
    static void PlaySound();

    static inline LightningManager* instance = nullptr;
    std::string pool_key_;
    std::vector<GameObject*> targets_;
};
