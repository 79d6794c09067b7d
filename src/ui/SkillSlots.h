#pragma once
// SkillSlots fills the component slots of the two choice screens' detail panes (UpgradePanel,
// OpenBoxPanel) from a skill's `typeid` (";"-separated skill ids): slot k shows the k-th skill's
// icon fitted to 50 units and presses to `on_press` with that skill; a slot with no id, or whose id
// names no skill, is cleared (no picture, no size) and hidden. A slot's earlier press handler is
// taken off before the new one goes on, so a slot never answers for two skills.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SkillData.h"

class Button;
class ControlHooks;
class GameObject;
class UiImage;

class SkillSlots {
public:
    struct Slot {
        GameObject* object = nullptr;
        UiImage* icon = nullptr;
        Button* button = nullptr;
    };
    static constexpr float kSlotIconSize = 50;

    // Returns the number of slots that show a skill.
    static int Fill(const std::vector<Slot>& slots, const std::string& type_ids, ControlHooks& hooks,
                    const std::function<void(std::shared_ptr<SkillData>)>& on_press);
    static void Clear(const Slot& slot);
};
