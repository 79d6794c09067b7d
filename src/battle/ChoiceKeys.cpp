#include "battle/ChoiceKeys.h"

#include "battle/ChoiceRequests.h"
#include "platform/input/Input.h"
#include "platform/res/ComponentRegistry.h"
#include "ui/ShowBox.h"
#include "ui/UIMainManager.h"

REGISTER_COMPONENT(ChoiceKeys);

void ChoiceKeys::Update() {
    if (!ChoiceRequests::Waiting()) {
        hinted_ = 0;
        return;
    }
    const ChoiceRequest& request = ChoiceRequests::Pending().front();
    if (UIMainManager* ui = UIMainManager::Instance())
        if (ui->GetPanel(request.panel)) return;  // the real screen takes it
    const bool upgrade = request.panel == Define::PanelName::UpgradePanel;
    if (hinted_ != request.serial) {
        // Marked before the notice is looked up, so a missing ShowBox is not tried again every
        // frame.
        hinted_ = request.serial;
        if (ShowBox* notice = ShowBox::Instance())
            notice->SetShowBox(upgrade ? "升级！按数字键 1-4 选择技能" : "宝箱：按 1 收下，按 2 收下并穿戴");
    }
    static constexpr KeyCode kKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
    for (int i = 0; i < (upgrade ? 4 : 2); ++i)
        if (Input::GetKeyDown(kKeys[i])) {
            ChoiceRequests::Choose(i);
            // Stops at the first key, so one frame makes at most one choice.
            return;
        }
}
