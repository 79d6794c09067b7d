/*
 * Keeps opened boxes in first-in, first-out order and pays out their contents. Open pauses the
 * run, queues the box and raises the event; TakeNext then removes the oldest one. Credit hands
 * each id to the skill, equipment or fragment manager according to the box type, and CreditDropped
 * applies it to whatever is still untaken when a run ends as an escape.
 */
#include "battle/BoxQueue.h"

#include <utility>

#include "battle/BoxAction.h"
#include "battle/BoxManager.h"
#include "data/GlobalAction.h"
#include "data/TimeScaleUtil.h"
#include "platform/scene/GameObject.h"
#include "progress/EquitComManager.h"
#include "progress/EquitManager.h"
#include "progress/SkillIds.h"
#include "progress/SkillManager.h"

void BoxQueue::Open(const std::vector<int>& id_list, int box_type) {
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    // Queued before the event is raised, so a listener that calls TakeNext at once finds the box.
    waiting_.push_back({id_list, box_type});
    GlobalAction::BoxOpenAction.Raise();
}

std::optional<BoxRequest> BoxQueue::TakeNext() {
    if (waiting_.empty()) return std::nullopt;
    BoxRequest next = std::move(waiting_.front());
    waiting_.pop_front();
    return next;
}

// A manager that does not exist, or an id it does not know, is passed over without stopping the
// rest.
void BoxQueue::Credit(const BoxRequest& box) {
    SkillManager* skills = SkillManager::Instance();
    EquitManager* equipment = EquitManager::Instance();
    EquitComManager* fragments = EquitComManager::Instance();
    for (auto it = box.id_list.rbegin(); it != box.id_list.rend(); ++it) {
        const int id = *it;
        // The box type decides for the whole list: 10004 and 10006 are fragments, 10005 skills,
        // any other number equipment.
        if (IsFragmentBox(box.box_type)) {
            if (fragments)
                if (auto ecd = fragments->GetEquitComData(id)) fragments->AddEquitComData(*ecd);
        } else if (box.box_type == kSkillBox) {
            // As the box screen lists them: the once-only skills not a second time.
            const bool once = id == SkillIds::box_once_hp || id == SkillIds::box_once_magazine;
            if (!skills || (once && skills->GetGainSkillList().Contains(id))) continue;
            if (auto sd = skills->GetSkillDataById(id)) skills->AddGainSkill(sd, true);
        } else if (equipment) {
            if (auto ed = equipment->GetEquitData(id)) {
                // One id in one place: an item owned already comes as its price, as from any box.
                equipment->GainEquitData(*ed);
                equipment->AddRoundEquitData(ed);
            }
        }
    }
}

// No box is credited twice: BoxAction queues its contents and then has itself removed from
// drop_list in the same step, and a box still in its opening delay stops there once the run is
// over.
void BoxQueue::CreditDropped() {
    for (const BoxRequest& box : waiting_) Credit(box);
    waiting_.clear();
    if (BoxManager* boxes = BoxManager::Instance()) {
        for (const auto& ref : boxes->drop_list)
            if (GameObject* g = ref.Get())
                if (auto* action = g->GetComponent<BoxAction>()) {
                    Credit({action->id_list, action->box_type});
                    // Taken: the box, still lying there behind the result, holds nothing more.
                    action->id_list.clear();
                }
    }
}
