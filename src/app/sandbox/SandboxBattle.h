#pragma once
// SandboxBattle plays a fight over the sandbox crowd so the battlefield's effects can be seen and
// measured without the game: the walking body "shoots" the monsters near it at a steady rate, each
// hit flashes the monster white, throws a spark and pops a damage number (ringed dark; criticals
// red and larger), every few hits one dies in a burst, leaves a gem (the item sheet's picture,
// bobbing) and comes back a moment later, a few monsters burn (orange flicker, a trail of embers)
// and one at a time freezes (icy, frost, standing still).
// Numbers come from a pool made at start. Scene fields: "player" ("Player" unless told),
// "hits_per_second", "critical_chance" (0..1), "kill_every" (hits), "burning" (monsters), "numbers"
// (pool size), "range" (how near a monster must be to be shot).

#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class MeshRenderer;
class ParticleEmitter;
class SandboxChaser;
class WorldSprite;
class WorldText;

class SandboxBattle : public Behaviour {
public:
    std::string player = "Player";
    float hits_per_second = 12;
    float critical_chance = 0.25f;
    int kill_every = 7;
    int burning = 4;
    int numbers = 100;
    float range = 14;

    void Load(const JsonValue& fields) override;
    void Start() override;
    void Update() override;

private:
    struct Monster {
        Ref<GameObject> root;
        Ref<GameObject> model;
        std::vector<MeshRenderer*> parts;
        std::vector<Color> colours;
        SandboxChaser* chaser = nullptr;
        float speed = 0;
        float flash = 0;     // seconds of white left
        float dead = 0;      // seconds until it comes back
        WorldSprite* gem = nullptr;  // left where it fell
        Vector3 fell{0};
        float frozen = 0;    // seconds of ice left
        bool burning = false;
    };
    struct Number {
        WorldText* text = nullptr;
        Vector3 start{0};
        float age = 1e9f;
        float size = 1;
    };

    void Hit(Monster& m);
    void Paint(Monster& m, float t);
    void ShowNumber(const Vector3& where, float amount, bool critical);

    Ref<GameObject> player_;
    std::vector<Monster> monsters_;
    std::vector<Number> numbers_;
    size_t next_number_ = 0;
    float owed_ = 0;
    int hits_ = 0;
    float freeze_timer_ = 0;
    int spark_ = -1, burst_ = -1, flash_ = -1, frost_ = -1;
};
