/*
 * Fills a row of icon slots from a list of skill ids separated by ";". Slot k belongs to the k-th
 * id, and an id that cannot be read or found leaves its own slot hidden instead of moving the
 * later ones up. Fill returns how many slots it filled.
 */
#include "ui/SkillSlots.h"

#include "data/NumberText.h"
#include "data/SpriteUtil.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiImage.h"
#include "progress/SkillManager.h"
#include "ui/ControlHooks.h"

void SkillSlots::Clear(const Slot& slot) {
    if (slot.icon) {
        slot.icon->SetSprite(nullptr);
        if (auto* rt = slot.icon->GetComponent<RectTransform>()) rt->SetSize({0, 0});
    }
    if (slot.object) slot.object->SetActive(false);
}

int SkillSlots::Fill(const std::vector<Slot>& slots, const std::string& type_ids, ControlHooks& hooks,
                     const std::function<void(std::shared_ptr<SkillData>)>& on_press) {
    std::vector<std::string_view> ids;
    if (!type_ids.empty()) ids = NumberText::Split(type_ids, ";");
    SkillManager* skills = SkillManager::Instance();
    int shown = 0;
    for (size_t k = 0; k < slots.size(); ++k) {
        const Slot& slot = slots[k];
        // Done for every slot before anything else, so a reused slot does not keep the handler of
        // the skill it showed before, even if it ends up hidden.
        if (slot.button) hooks.RemoveClicks(slot.button);
        std::shared_ptr<SkillData> sd;
        if (k < ids.size() && skills)
            if (auto id = NumberText::ToInt(ids[k])) sd = skills->GetSkillDataById(*id);
        if (!sd) {
            Clear(slot);
            continue;
        }
        if (slot.object) slot.object->SetActive(true);
        if (slot.icon) {
            slot.icon->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon", sd->icon));
            SpriteUtil::SetSpriteFit(slot.icon, kSlotIconSize);
        }
        // The handler holds its own shared pointer, which keeps the row alive until the click is
        // removed.
        if (slot.button) hooks.OnClick(slot.button, [on_press, sd] { on_press(sd); });
        ++shown;
    }
    return shown;
}
