#pragma once
// NumberManager shows a floating damage number over every monster hit: the value cut to two
// decimals, white, or red and larger for a critical hit, popping and rising from `offset` units above
// the monster. Number objects come from the object pool, else are cloned from "Number/num" under the
// manager. In a crowd the hits on one monster would pile into a blob of digits: a hit on a target
// whose latest number of the same kind (plain or critical) first showed less than `merge_time`
// seconds ago and still shows adds its value to that number, which pops again, instead of showing
// a new one: a stream of hits on one monster shows a total every `merge_time`.
// Scene fields: "offset" (5), "num" (template path), "critical_size" (the text's size for a
// critical hit as a multiple of the template's; 1 keeps it), "merge_time" (seconds; 0 shows every
// hit on its own).

#include <array>
#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class GameObject;

class NumberManager : public Behaviour {
public:
    static NumberManager* Instance() { return instance; }

    // The value cut towards zero to two decimals, in its shortest form ("12.34", "3", "0"), written
    // into `buffer`.
    static std::string_view HurtText(float att, std::array<char, 64>& buffer);

    GameObject* ShowHurtNumber(float att, GameObject* target, bool is_critical);
    GameObject* ShowHurtNumber(float att, GameObject* target);
    GameObject* ShowHurtNumber(std::string_view number, GameObject* target);
    void Init() {}

    float offset = 5;
    float critical_size = 1;
    float merge_time = 0;
    std::string num_path = "Number/num";

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // A number object at the target, facing +z, with its text; null without template or target.
    GameObject* Place(std::string_view text, GameObject* target);

    // The number a hit on `target` joins, or null: the target's latest of that kind, if recent.
    GameObject* Joinable(const GameObject* target, bool is_critical) const;
    void Remember(GameObject* number, GameObject* target, float value, bool is_critical);

    // The latest numbers shown, a few dozen at most (a fixed ring: nothing is allocated per hit).
    struct Recent {
        Ref<GameObject> number;
        Ref<GameObject> target;
        float value = 0;
        double shown_at = 0;
        bool critical = false;
    };
    static constexpr size_t kRecent = 48;
    std::array<Recent, kRecent> recent_{};
    size_t next_recent_ = 0;

    static inline NumberManager* instance = nullptr;
    std::string pool_key_;
    float base_size_ = 0;  // the template's text size, read from the first clone
};
