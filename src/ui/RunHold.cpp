/*
 * Decides whether the run may play on, by looking at the waiting boxes and at which run screens
 * are active.
 */
#include "ui/RunHold.h"

#include "battle/BoxQueue.h"
#include "data/TimeScaleUtil.h"
#include "platform/scene/GameObject.h"
#include "ui/PanelBase.h"
#include "ui/UIMainManager.h"

bool RunHold::Held(const PanelBase* except) {
    // A waiting box holds the run whatever `except` is.
    if (BoxQueue::BoxesWaiting() > 0) return true;
    UIMainManager* ui = UIMainManager::Instance();
    if (!ui) return false;
    for (Define::PanelName name : {Define::PanelName::UpgradePanel, Define::PanelName::OpenBoxPanel,
                                   Define::PanelName::PausePanel, Define::PanelName::CombinPanel}) {
        const PanelBase* p = ui->GetPanel(name);
        if (p && p != except && p->gameObject()->activeInHierarchy()) return true;
    }
    return false;
}

void RunHold::Resume() {
    // No screen is exempted here, so a closing screen must already be inactive or it holds the run
    // itself.
    if (!Held()) TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
}
