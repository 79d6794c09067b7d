/*
 * Runs the choice of one skill from a drawn offer, for a level-up and for each re-pick of a skill
 * reset. An opening or a redraw leads to InitSkill, which rebuilds the entries and selects the
 * first. OnItemBtnListener keeps the selected row in current_sd; OnSelectBtnListener grants it,
 * then either closes and resumes the run or draws again. is_reset_skill and skill_count tell the
 * two courses apart, and Close clears both, so they have to be read before it is called.
 */
#include "ui/UpgradePanel.h"

#include <string>

#include "battle/GemManager.h"
#include "data/Define.h"
#include "data/GlobalAction.h"
#include "data/SpriteUtil.h"
#include "data/TimeScaleUtil.h"
#include "platform/bridge/BridgeTransport.h"
#include "platform/input/Input.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"
#include "progress/SkillIds.h"
#include "progress/SkillManager.h"
#include "progress/SkillRules.h"
#include "services/AdManager.h"
#include "ui/ItemCell.h"
#include "ui/RunHold.h"
#include "ui/ShowBox.h"
#include "ui/SkillFigures.h"
#include "ui/SkillSlots.h"
#include "ui/UiMotion.h"
#include "ui/UpgradeDetail.h"
#include "ui/UpgradeItem.h"

REGISTER_COMPONENT(UpgradePanel)

namespace {
constexpr float kEntryIconSize = 112;
constexpr const char* kSelected = "xuanzhongkuang_red";
constexpr const char* kNotSelected = "jinengkuang_weixuanzhon";
constexpr const char* kNoPoints = "没有可用于重置的技能点.";

// An entry has room for two of the values; the detail pane lists them all.
std::string CardFigures(const SkillData& sd) {
    const std::vector<std::string> lines = SkillFigures::Lines(sd);
    std::string text;
    // Of three lines the first two come out with one line break between them and the third is
    // dropped; no lines give an empty text.
    for (size_t i = 0; i < lines.size() && i < 2; ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}
}  // namespace

int UpgradePanel::Multiplier() {
    // Nothing counts boss kills yet, so this stays 0 in play; the rule is kept for when it does.
    SkillManager* skills = SkillManager::Instance();
    const Skill* multiplier = skills ? skills->GetSkill(SkillIds::multiplier) : nullptr;
    // The cast cuts to a whole number: 2.5 gives 2, while 0.5 gives 0, which callers take as no
    // multiplier.
    if (Define::run.kill_boss_count == 1 && multiplier && multiplier->value1 > 0) return static_cast<int>(multiplier->value1);
    return 0;
}

void UpgradePanel::FindWidgets() {
    if (found_) return;
    // Besides stopping a second lookup, the flag tells Init that an opening came first and lets
    // InitSkill draw.
    found_ = true;
    skill_count_txt = Widget<Text>(GetTransform("card/skill_count"));
    item = GetTransform("item");
    item_parent = GetTransform("card/Scroll View/content");
    detail = Widget<UpgradeDetail>(GetTransform("card/detail"));
    select_btn = Widget<Button>(GetTransform("card/select_btn"));
    reset_btn = Widget<Button>(GetTransform("card/reset_btn"));
}

void UpgradePanel::Init() {
    PanelBase::Init();
    // Has to be read before FindWidgets, which sets found_; read afterwards it would be true every
    // time, and a panel started without an opening would get no entries.
    const bool drawn = found_;
    FindWidgets();
    set_up_ = true;
    // The first opening already drew its offer, so that the frame it opens in shows its entries.
    if (!drawn) InitSkill();
}

void UpgradePanel::Open() {
    PanelBase::Open();
    if (const float redraws = SkillRules::Value(SkillRule::redraws); redraws > 0)
        skill_reset_count = static_cast<int>(redraws);
    UiMotion::PopIn(GetTransform("card"));
    FindWidgets();
    InitSkill();
}

void UpgradePanel::Close() {
    PanelBase::Close();
    ClearItems();
    // With no row selected, a confirm grants nothing; a row left here could be granted a second
    // time.
    current_sd = nullptr;
    is_reset_skill = false;
    skill_count = 0;
}

void UpgradePanel::SetListener() {
    PanelBase::SetListener();
    // Only the panel's lasting buttons are hooked here. Each entry's button gets its own
    // subscription in InitSkill, on an object that ClearItems destroys.
    hooks_.OnClick(select_btn.Get(), [this] { OnSelectBtnListener(); });
    hooks_.OnClick(reset_btn.Get(), [this] { OnResetBtnListener(); });
}

void UpgradePanel::RemoveListener() {
    PanelBase::RemoveListener();
    hooks_.Clear();
}

void UpgradePanel::ClearItems() {
    for (auto it = ui_list.rbegin(); it != ui_list.rend(); ++it)
        if (UpgradeItem* ui = it->Get()) {
            GameObject* g = ui->gameObject();
            g->SetActive(false);  // gone from the screen now, destroyed at the end of the frame
            g->world()->Destroy(g);
        }
    // Emptied at once, so the number keys and the outline loop cannot reach entries that are only
    // waiting to be destroyed.
    ui_list.clear();
}

void UpgradePanel::ShowReset(bool shown) {
    if (Button* b = reset_btn.Get()) {
        const bool was = b->gameObject()->activeSelf();
        b->gameObject()->SetActive(shown);
        // The motion plays only on the change from hidden to shown; asking again for a visible
        // button does not restart it.
        if (shown && !was) UiMotion::PopIn(b->gameObject(), 0.6f);
    }
}

void UpgradePanel::InitSkill() {
    if (!found_) return;
    // The step that led here has taken the entries away; an opening over an open choice must not
    // leave the old ones behind either.
    ClearItems();
    SkillManager* skills = SkillManager::Instance();
    SkillManager::SkillDataMap offer;
    if (skills) {
        offer = skills->GetSkillData(kOffer);
        if (offer.Empty()) offer = skills->GetLastSkillData(kOffer);
    }
    if (offer.Empty()) {
        // Nothing left to offer: the choice ends with no skill, and the level still completes.
        current_sd = nullptr;
        // In a reset this call uses up one point and comes back to InitSkill, so with 3 points and
        // nothing to offer it repeats three times and then closes.
        OnSelectBtnListener();
        return;
    }
    GameObject* tmpl = item.Get();
    GameObject* parent = item_parent.Get();
    for (const auto& [id, sd] : offer) {
        if (!tmpl || !parent) break;
        GameObject* entry = Templates::Instantiate(tmpl, parent);
        if (!entry) continue;
        entry->SetName("skill_" + std::to_string(id));
        entry->SetActive(true);
        auto* ui = entry->GetComponent<UpgradeItem>();
        if (!ui) continue;
        ui->id = id;
        ui->sd = sd;
        ItemCell::SetIcon(ui->item_icon.Get(), SpriteUtil::GetSpriteFromAtlas("icon", sd->icon), kEntryIconSize);
        if (Text* t = ui->item_name.Get()) t->SetText(sd->name);
        if (Text* t = ui->item_figures.Get()) t->SetText(CardFigures(*sd));
        if (Text* t = ui->item_level.Get()) t->SetText(SkillFigures::LevelText(*sd, skills));
        if (UiImage* bg = ui->item_bg.Get()) bg->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon_bg", "jinengkuangdi_weixuanzhon"));
        // The handler needs its own shared pointer: `offer` is gone when InitSkill returns, long
        // before the click.
        std::shared_ptr<SkillData> row = sd;
        if (Button* b = ui->item_btn.Get()) b->onClick.Subscribe([this, row] { OnItemBtnListener(row); });
        ui_list.push_back(ui);
    }
    if (Text* t = skill_count_txt.Get()) {
        t->SetText("技能点:" + std::to_string(skill_count));
        t->gameObject()->SetActive(is_reset_skill);
    }
    // Selecting the first entry fills the detail pane and gives the select button and Return
    // something to confirm.
    if (!ui_list.empty()) OnItemBtnListener(ui_list.front().Get()->sd);
    ShowReset(false);
    // Each draw hides the redraw button and starts the wait anew.
    StartRoutine(DelayShow());
    if (AdManager* ads = AdManager::Instance()) ads->ShowInsertVideo();
}

void UpgradePanel::OnItemBtnListener(const std::shared_ptr<SkillData>& sd) {
    if (!sd) return;
    PlaySound();
    current_sd = sd;
    UpgradeDetail* d = detail.Get();
    const int multiplier = Multiplier();
    if (d) {
        if (Text* t = d->item_name.Get()) t->SetText(multiplier > 0 ? sd->name + "x" + std::to_string(multiplier) : sd->name);
        if (Text* t = d->src.Get()) t->SetText(sd->src);
        if (Text* t = d->figures.Get()) t->SetText(SkillFigures::Text(*sd));
    }
    for (const auto& r : ui_list)
        if (UpgradeItem* ui = r.Get())
            if (UiImage* outline = ui->item_outline.Get())
                outline->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon_bg", ui->id == sd->id ? kSelected : kNotSelected));
    // The selection and the outlines are already set, so a layout without a detail pane can still
    // choose and confirm.
    if (!d) return;
    std::vector<SkillSlots::Slot> slots;
    for (const auto& s : d->item_List)
        if (UpgradeItem* ui = s.Get()) slots.push_back({ui->gameObject(), ui->item_icon.Get(), ui->item_btn.Get()});
    const int shown = SkillSlots::Fill(slots, sd->typeid_, hooks_, [this](std::shared_ptr<SkillData> c) { OnDetailItemBtnListener(c); });
    ItemCell::Show(GetTransform("card/detail/items_title"), shown > 0);
}

// Changes only the texts, not current_sd: after looking at a companion skill, confirming still
// grants the selected entry.
void UpgradePanel::OnDetailItemBtnListener(const std::shared_ptr<SkillData>& sd) {
    if (!sd) return;
    PlaySound();
    if (UpgradeDetail* d = detail.Get()) {
        if (Text* t = d->item_name.Get()) t->SetText(sd->name);
        if (Text* t = d->src.Get()) t->SetText(sd->src);
        if (Text* t = d->figures.Get()) t->SetText(SkillFigures::Text(*sd));
    }
}

void UpgradePanel::OnSelectBtnListener() {
    PlaySound();
    if (SkillManager* skills = SkillManager::Instance(); skills && current_sd) {
        if (const int multiplier = Multiplier(); multiplier > 0) {
            skills->AddGainSkill(current_sd, multiplier, true);
            // Zeroing value1 spends the multiplier: with 3 this pick is added with 3, and the next
            // call of Multiplier gives 0.
            if (Skill* m = skills->GetSkill(SkillIds::multiplier)) m->value1 = 0;
        } else {
            skills->AddGainSkill(current_sd, true);
        }
    }
    // Copied now because Close empties current_sd and InitSkill replaces it with the first row of
    // the next offer. 0 stands for no skill taken.
    const int chosen = current_sd ? current_sd->id : 0;
    // A re-pick of a skill reset is no level-up: only a level-up's pick settles its experience.
    const bool level_up = !is_reset_skill;
    ClearItems();
    bool closed = true;
    if (is_reset_skill) {
        // With 2 points the first pick leaves 1 and draws again; the second leaves 0 and closes.
        skill_count -= 1;
        if (skill_count <= 0) {
            is_reset_skill = false;
        } else {
            closed = false;
        }
    }
    if (closed) {
        Close();
        RunHold::Resume();
    } else {
        InitSkill();  // the next pick of the reset, the run still paused
    }
    if (level_up)
        if (GemManager* gems = GemManager::Instance()) gems->UpgradeOver(chosen);
    // Raised for level-ups and re-picks alike, after the panel has closed or redrawn, so listeners
    // must take the skill from the argument and not from the panel.
    GlobalAction::UpgradeOverAction.Raise(chosen);
}

void UpgradePanel::OnResetBtnListener() {
    PlaySound();
    ClearItems();
    InitSkill();
    ShowReset(false);
}

Routine UpgradePanel::DelayShow() {
    // The run is paused under the choice, and a wait in scaled time would not pass at scale 0.
    co_await WaitForSecondsRealtime(kResetDelaySeconds);
    if (skill_reset_count > 0) {
        ShowReset(true);
        // A redraw is counted when the button appears, not when it is pressed. With 2 left, the
        // button comes after the first two draws and stays hidden after the third.
        skill_reset_count -= 1;
    } else {
        ShowReset(false);
    }
}

void UpgradePanel::ResetSkill() {
    SkillManager* skills = SkillManager::Instance();
    // The count is taken before the manager's reset gives the picks back. A count above 0 also
    // means `skills` is not null below.
    skill_count = skills ? skills->GetSkillCount() : 0;
    if (skill_count > 0) {
        is_reset_skill = true;
        skills->ResetSkill();
        // No offer is drawn here; the points label appears with the next InitSkill, which reads
        // the two fields just set.
        return;
    }
    TimeScaleUtil::SetTimeScale(TimeScaleUtil::max_scale);
    Close();
    if (ShowBox* notice = ShowBox::Instance()) notice->SetShowBox(kNoPoints);
}

void UpgradePanel::PanelUpdate() {
    // Under an advert the keys are the advert's.
    if (BridgeTransport::Current().CoversGame()) return;
    static constexpr KeyCode kKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
    // Bounded by the entries present: with two entries, keys 3 and 4 do nothing.
    for (size_t i = 0; i < std::size(kKeys) && i < ui_list.size(); ++i)
        if (Input::GetKeyDown(kKeys[i]))
            if (UpgradeItem* ui = ui_list[i].Get()) OnItemBtnListener(ui->sd);
    // Checked after the number keys, so pressing 2 and Return in the same frame confirms the
    // second entry.
    if (Input::GetKeyDown(KeyCode::Return) && current_sd && !ui_list.empty()) OnSelectBtnListener();
}
