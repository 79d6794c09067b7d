#pragma once
// NumberManager shows a floating damage number over every monster hit: the value cut to two
// decimals, white, or red and larger for a critical hit, popping and rising from `offset` units above
// the monster. Number objects come from the object pool, else are cloned from "Number/num" under the
// manager. Scene fields: "offset" (5), "num" (template path), "critical_size" (the text's size for a
// critical hit as a multiple of the template's; 1 keeps it).

#include <array>
#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"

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
    std::string num_path = "Number/num";

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // A number object at the target, facing +z, with its text; null without template or target.
    GameObject* Place(std::string_view text, GameObject* target);

    static inline NumberManager* instance = nullptr;
    std::string pool_key_;
    float base_size_ = 0;  // the template's text size, read from the first clone
};
