#include "battle/ChoiceRequests.h"

#include "data/GlobalAction.h"
#include "data/TimeScaleUtil.h"
#include "platform/log/Log.h"
#include "progress/EquitComManager.h"
#include "progress/EquitManager.h"
#include "progress/SkillIds.h"
#include "progress/SkillManager.h"
#include "run/GameMainManager.h"
#include "ui/UIMainManager.h"

namespace {
constexpr int kOffer = 4;

bool IsFragmentBox(int box_type) {
    return box_type == ChoiceRequests::kFragmentBox || box_type == ChoiceRequests::kRareFragmentBox;
}

void OpenPanel(Define::PanelName panel) {
    if (UIMainManager* ui = UIMainManager::Instance()) ui->OpenPanel(panel);
}

void ClosePanel(Define::PanelName panel) {
    if (UIMainManager* ui = UIMainManager::Instance()) ui->ClosePanel(panel);
}
}  // namespace

std::string ChoiceRequests::WaitingFor() {
    return pending_.empty() ? std::string() : UIMainManager::PanelNameText(pending_.front().panel);
}

void ChoiceRequests::Add(ChoiceRequest request) {
    request.serial = ++serial_;
    pending_.push_back(std::move(request));
}

void ChoiceRequests::OpenUpgrade() {
    ChoiceRequest request;
    request.panel = Define::PanelName::UpgradePanel;
    if (SkillManager* skills = SkillManager::Instance()) {
        auto offer = skills->GetSkillData(kOffer);
        if (offer.Empty()) offer = skills->GetLastSkillData(kOffer);
        for (const auto& [id, row] : offer) request.id_list.push_back(id);
    }
    Add(std::move(request));
    OpenPanel(Define::PanelName::UpgradePanel);
}

void ChoiceRequests::OpenBox(const std::vector<int>& id_list, int box_type) {
    ChoiceRequest request;
    request.panel = Define::PanelName::OpenBoxPanel;
    request.box_type = box_type;
    // Listed as the box screen lists them: ids without a row are left out, and so are the two
    // once-only skills when they are already gained.
    SkillManager* skills = SkillManager::Instance();
    EquitManager* equipment = EquitManager::Instance();
    EquitComManager* fragments = EquitComManager::Instance();
    for (int id : id_list) {
        bool listed = false;
        if (IsFragmentBox(box_type)) {
            listed = fragments && fragments->GetEquitComData(id);
        } else if (box_type == kSkillBox) {
            const bool once = id == SkillIds::box_once_hp || id == SkillIds::box_once_magazine;
            if (skills && !(once && skills->GetGainSkillList().Contains(id))) listed = skills->GetSkillDataById(id) != nullptr;
        } else if (equipment) {
            const bool owned = equipment->GetEquitLocalDataList().Contains(id);
            Log::Debug(std::string(owned ? "True" : "False") + "   " + std::to_string(id));
            listed = equipment->GetEquitData(id) != nullptr;
        }
        if (listed) request.id_list.push_back(id);
    }
    Add(std::move(request));
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::min_scale);
    OpenPanel(Define::PanelName::OpenBoxPanel);
}

std::string ChoiceRequests::Choose(int index) {
    if (pending_.empty()) return "the run waits for no choice";
    ChoiceRequest request = pending_.front();
    if (request.panel == Define::PanelName::UpgradePanel) {
        // With nothing offered the choice ends with no skill, whatever was chosen.
        if (!request.id_list.empty() && (index < 0 || index >= static_cast<int>(request.id_list.size())))
            return "index " + std::to_string(index) + " is not one of the " + std::to_string(request.id_list.size()) +
                   " skills offered";
        pending_.pop_front();
        return CompleteUpgrade(request, index);
    }
    if (index != 0 && index != 1) return "a box is taken with index 0 (take) or 1 (take and wear)";
    pending_.pop_front();
    return CompleteBox(request, index);
}

void ChoiceRequests::ResumeIfDone() {
    // Another choice still waiting keeps the run paused.
    if (pending_.empty()) TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
}

std::string ChoiceRequests::CompleteUpgrade(const ChoiceRequest& request, int index) {
    SkillManager* skills = SkillManager::Instance();
    int chosen = 0;
    if (skills && !request.id_list.empty()) {
        chosen = request.id_list[static_cast<size_t>(index)];
        if (auto row = skills->GetSkillDataById(chosen)) {
            Skill* multiplier = skills->GetSkill(SkillIds::multiplier);
            if (Define::kill_boss_count == 1 && multiplier && multiplier->value1 > 0) {
                // The first boss's reward: the chosen skill comes that many times, once.
                skills->AddGainSkill(row, static_cast<int>(multiplier->value1), true);
                multiplier->value1 = 0;
            } else {
                skills->AddGainSkill(row, true);
            }
        }
    }
    ClosePanel(Define::PanelName::UpgradePanel);
    ResumeIfDone();
    GlobalAction::UpgradeOverAction.Raise(chosen);
    return "";
}

std::string ChoiceRequests::CompleteBox(const ChoiceRequest& request, int index) {
    SkillManager* skills = SkillManager::Instance();
    EquitManager* equipment = EquitManager::Instance();
    EquitComManager* fragments = EquitComManager::Instance();
    ClosePanel(Define::PanelName::OpenBoxPanel);
    // Taken from the last entry to the first, as the screen does.
    for (auto it = request.id_list.rbegin(); it != request.id_list.rend(); ++it) {
        const int id = *it;
        if (IsFragmentBox(request.box_type)) {
            if (fragments)
                if (auto row = fragments->GetEquitComData(id)) fragments->AddEquitComData(*row);
        } else if (request.box_type == kSkillBox) {
            if (skills)
                if (auto row = skills->GetSkillDataById(id)) skills->AddGainSkill(row, true);
            GlobalAction::UpgradeOverAction.Raise(id);
        } else if (equipment) {
            if (auto row = equipment->GetEquitData(id)) {
                equipment->AddEquitData(*row);
                equipment->AddRoundEquitData(row);
            }
        }
    }
    ResumeIfDone();
    if (index != 1) return "";
    if (equipment) equipment->DressEquit();
    GlobalAction::DressEquitAction.Raise();
    if (Define::enable_end) {
        Define::is_success = true;
        if (GameMainManager* run = GameMainManager::Instance()) {
            run->GameOver(true);
            if (UIMainManager* ui = UIMainManager::Instance()) ui->GameOver();
            run->ConfirmOverGame();
        }
    }
    return "";
}
