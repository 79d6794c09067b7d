/*
 * Fills the talent slots from the talent table, shows the selected talent in the detail area and
 * handles learning and equipping. TalentManager holds the levels and the equipped state; the panel
 * keeps only current_item and reads the rest again for each refresh. A talent without local data
 * counts as locked throughout. Select redraws the detail for a new choice, while a changed level
 * or equipped talent goes through CheckTalentItem for the slots and ShowDetailState for the
 * detail. Gold and advert upgrades meet in LearnLevel.
 */
#include "ui/TalentPanel.h"

#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "data/SpriteUtil.h"
#include "data/TalentData.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"
#include "progress/TalentManager.h"
#include "services/AdManager.h"
#include "ui/ShowBox.h"
#include "ui/TalentItem.h"

REGISTER_COMPONENT(TalentPanel)

namespace {
void Show(GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}
void SetOutline(UiImage* image, const char* sprite) {
    if (image) image->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon_bg", sprite));
}
// Null means the talent is locked, or that there is no TalentManager; callers treat both alike.
const TalentLocalData* Local(int id) {
    TalentManager* talents = TalentManager::Instance();
    return talents ? talents->GetTalentLocalData(id) : nullptr;
}
void SetLabel(Button* button, const std::string& text) {
    if (!button) return;
    if (Text* t = Widget<Text>(button->gameObject()->Find("Text"))) t->SetText(text);
}
}  // namespace

// The five cases, max_talent_level and the literal "/5" in the slot texts describe the same limit
// and have to change together.
int TalentPanel::LevelPrice(const TalentData& row, int level) {
    switch (level) {
        case 1: return row.lv1_gold;
        case 2: return row.lv2_gold;
        case 3: return row.lv3_gold;
        case 4: return row.lv4_gold;
        case 5: return row.lv5_gold;
        default: return 0;
    }
}

// Keeps the child order of the layout, which decides the slot each talent gets. A missing list
// gives an empty vector.
std::vector<Ref<GameObject>> TalentPanel::Slots(GameObject* list) {
    std::vector<Ref<GameObject>> slots;
    if (!list) return slots;
    for (GameObject* child : list->children())
        if (child->name().find("item") != std::string::npos) slots.emplace_back(child);
    return slots;
}

// InitTalentData comes last: it fills the slots found by InitLeft and InitRight, and its first
// Select writes to the widgets found by InitDetail.
void TalentPanel::Init() {
    PanelBase::Init();
    left = GetTransform("attack");
    right = GetTransform("defence");
    detail = GetTransform("detail");
    InitLeft();
    InitRight();
    InitDetail();
    InitTalentData();
}

void TalentPanel::InitLeft() { left_item_list = Slots(left.Get()); }

void TalentPanel::InitRight() { right_item_list = Slots(right.Get()); }

void TalentPanel::InitDetail() {
    GameObject* d = detail.Get();
    if (!d) return;
    TalentDetail& td = talent_detail;
    td.icon = Widget<UiImage>(d->Find("icon"));
    td.icon_bg = Widget<UiImage>(d->Find("icon_bg"));
    td.icon_outline = Widget<UiImage>(d->Find("icon_outline"));
    td.detail_name = Widget<Text>(d->Find("detail_name"));
    td.src = Widget<Text>(d->Find("src"));
    td.exc = Widget<Text>(d->Find("exc"));
    td.condition = Widget<Text>(d->Find("condition"));
    td.level = Widget<Text>(d->Find("level"));
    td.price = Widget<Text>(d->Find("upgrade_btn/cost/price"));
    td.lock_img = d->Find("lock_img");
    td.upgrade_btn = Widget<Button>(d->Find("upgrade_btn"));
    td.dress_btn = Widget<Button>(d->Find("dress_btn"));
    td.ad_btn = Widget<Button>(d->Find("ad_btn"));
}

void TalentPanel::InitTalentData() {
    TalentManager* talents = TalentManager::Instance();
    if (!talents) return;
    // One cursor per side, moved on for each row that takes a slot, even if the talent turns out
    // not to be offered. With attack rows A, B, C and B not offered, C still lands in the third
    // slot.
    size_t next_left = 0, next_right = 0;
    for (const auto& [id, row] : talents->GetTalentDataList()) {
        GameObject* slot = nullptr;
        if (row->type == 1 && next_left < left_item_list.size()) slot = left_item_list[next_left++].Get();
        else if (row->type == 2 && next_right < right_item_list.size()) slot = right_item_list[next_right++].Get();
        if (!slot) continue;  // no slot left on its side: not shown
        if (!TalentManager::IsOffered(row->id)) {
            // Not offered: its place stays empty, so every tier keeps its row.
            for (GameObject* child : slot->children()) child->SetActive(false);
            // The button sits on the slot itself, so hiding the children would leave it open to
            // presses.
            if (Button* b = slot->GetComponent<Button>()) b->SetInteractable(false);
            continue;
        }
        TalentItem* ti = slot->GetComponent<TalentItem>();
        if (!ti) ti = slot->AddComponent<TalentItem>();
        // Needed for a component just added as well as for one that is not awake yet: the lines
        // below use its widget references.
        ti->FindWidgets();
        ti->id = row->id;
        ti->talent_data = row;
        const TalentLocalData* local = talents->GetTalentLocalData(row->id);
        if (Text* t = ti->level.Get()) t->SetText(std::to_string(local ? local->level : 0) + "/5");
        Show(ti->is_equited.Get(), local && local->is_equit);
        if (UiImage* icon = ti->icon.Get()) {
            icon->SetSprite(SpriteUtil::GetSpriteFromAtlas("icon", row->icon));
            icon->SetNativeSize();
        }
        Show(ti->lock_img.Get(), !local);
        if (Button* b = ti->item_btn.Get()) {
            // The handler keeps a Ref and asks it at each press, so a slot destroyed in the
            // meantime is ignored.
            Ref<TalentItem> ref(ti);
            hooks_.OnClick(b, [this, ref] {
                if (TalentItem* item = ref.Get()) OnTalentItemBtnListener(item);
            });
        }
        talent_item_list.emplace_back(ti);
    }
    // Slots the table does not fill would show an empty plate: they are put away.
    for (size_t i = next_left; i < left_item_list.size(); ++i) Show(left_item_list[i].Get(), false);
    for (size_t i = next_right; i < right_item_list.size(); ++i) Show(right_item_list[i].Get(), false);
    // The first offered talent is selected so that the detail area does not open on layout
    // defaults. CheckTalentItem then frames the other unlocked slots and leaves the selected frame
    // alone.
    if (!talent_item_list.empty()) Select(talent_item_list.front().Get());
    CheckTalentItem();
}

void TalentPanel::OnTalentItemBtnListener(TalentItem* ti) {
    PlaySound();
    Select(ti);
}

// Expects a slot filled by InitTalentData, since talent_data is dereferenced unchecked. Null
// leaves the selection as it was.
void TalentPanel::Select(TalentItem* ti) {
    if (!ti) return;
    // The old slot gets its normal frame back before current_item is overwritten, as nothing else
    // remembers which slot it was. Its equipped state is taken from the mark on display.
    if (TalentItem* previous = current_item.Get(); previous && previous != ti)
        SetOutline(previous->icon_outline.Get(), previous->EquipedShown() ? kEquipedOutline : kAvailableOutline);
    current_item = ti;
    TalentDetail& td = talent_detail;
    const TalentData& row = *ti->talent_data;
    const TalentLocalData* local = Local(ti->id);
    if (Text* t = td.detail_name.Get()) t->SetText(row.name);
    if (Text* t = td.src.Get()) t->SetText("<color=yellow>描述：</color>" + row.src);
    auto copy = [](UiImage* to, UiImage* from) {
        if (!to || !from) return;
        to->SetSprite(from->sprite());
    };
    copy(td.icon_bg.Get(), ti->icon_bg.Get());
    copy(td.icon.Get(), ti->icon.Get());
    // Fits the widget to the sprite just copied; otherwise it would keep the size of the previous
    // talent's icon.
    if (UiImage* icon = td.icon.Get()) icon->SetNativeSize();
    // The detail's frame tells the talent's state; the gold selection frame belongs to the slot.
    SetOutline(td.icon_outline.Get(), local && local->is_equit ? kEquipedOutline : kAvailableOutline);
    SetOutline(ti->icon_outline.Get(), kSelectedOutline);
    Show(td.lock_img.Get(), !local);
    Text* condition = td.condition.Get();
    // This text stays hidden for an unlocked talent and is replaced by the unlock condition for a
    // locked one.
    if (condition && ti->level.Get()) condition->SetText(ti->level->text());
    Button* upgrade = td.upgrade_btn.Get();
    Button* dress = td.dress_btn.Get();
    if (local) {
        if (upgrade) upgrade->SetInteractable(local->level < max_talent_level);
        // A talent has to be learned before it can be equipped: at level 0 only the upgrade button
        // responds, and from level 1 equipping does too, unless it is equipped already.
        if (dress) dress->SetInteractable(!local->is_equit && local->level > 0);
        if (condition) condition->gameObject()->SetActive(false);
        if (upgrade) upgrade->gameObject()->SetActive(true);
        if (dress) dress->gameObject()->SetActive(true);
    } else {
        if (condition) {
            condition->SetText("升级" + std::to_string(row.unlock) + "级后开启");
            condition->gameObject()->SetActive(true);
        }
        // Either widget may be missing from the layout, hence the check for each button.
        for (Button* b : {upgrade, dress}) {
            if (!b) continue;
            b->gameObject()->SetActive(false);
            b->SetInteractable(false);
        }
    }
    ShowDetailState();
}

// Kept apart from Select because a level or the equipped state can change while the selection
// stays the same.
void TalentPanel::ShowDetailState() {
    TalentItem* ti = current_item.Get();
    if (!ti) return;
    TalentDetail& td = talent_detail;
    const TalentLocalData* local = Local(ti->id);
    if (Text* t = td.level.Get()) {
        t->gameObject()->SetActive(local != nullptr);
        if (local) t->SetText("等级 " + std::to_string(local->level) + "/" + std::to_string(max_talent_level));
    }
    const bool at_max = local && local->level >= max_talent_level;
    // True only for an unlocked talent below the maximum. At level 4 of 5 there is a price, at
    // level 5 there is none, and a locked talent is neither priced nor at its maximum.
    const bool priced = local && !at_max;
    if (Text* t = td.price.Get()) {
        // the price line (coin and number) under the label; without it the label sits in the middle
        if (GameObject* cost = t->gameObject()->parent()) cost->SetActive(priced);
        // The price is that of the level to be learned: at level 2 the button shows lv3_gold.
        if (priced) t->SetText(std::to_string(LevelPrice(*ti->talent_data, local->level + 1)));
    }
    if (Button* b = td.upgrade_btn.Get()) {
        SetLabel(b, at_max ? "已满级" : "升级");
        // Raised by 14 units to make room for the price line, and back to the middle when that
        // line is hidden.
        if (GameObject* label = b->gameObject()->Find("Text")) label->transform()->SetLocalPosition({0, priced ? 14.0f : 0.0f, 0});
    }
    SetLabel(td.dress_btn.Get(), local && local->is_equit ? "已装备" : "装备");
    // The advert is offered under the same condition as a paid level, so it is off for locked and
    // finished talents.
    if (Button* b = td.ad_btn.Get()) b->SetInteractable(priced);
}

// Goes over all filled slots, not just the selected one, because equipping a talent can take the
// mark off another.
void TalentPanel::CheckTalentItem() {
    for (const Ref<TalentItem>& ref : talent_item_list) {
        TalentItem* ti = ref.Get();
        if (!ti) continue;
        const TalentLocalData* local = Local(ti->id);
        Show(ti->lock_img.Get(), !local);
        // A locked slot gets its lock and nothing else; there is no level or equipped state to
        // read.
        if (!local) continue;
        if (Text* t = ti->level.Get()) t->SetText(std::to_string(local->level) + "/5");
        Show(ti->is_equited.Get(), local->is_equit);
        // The selected slot is left out, or each refresh would wipe its selection frame.
        if (ti != current_item.Get()) SetOutline(ti->icon_outline.Get(), local->is_equit ? kEquipedOutline : kAvailableOutline);
    }
}

void TalentPanel::SetListener() {
    PanelBase::SetListener();
    hooks_.OnClick(talent_detail.upgrade_btn.Get(), [this] { OnUpgradeBtnListener(); });
    hooks_.OnClick(talent_detail.dress_btn.Get(), [this] { OnDressBtnListener(); });
    hooks_.OnClick(talent_detail.ad_btn.Get(), [this] { OnAdBtnListener(); });
}

void TalentPanel::RemoveListener() {
    PanelBase::RemoveListener();
    // Takes off everything in hooks_, including the slot presses attached in InitTalentData.
    hooks_.Clear();
}

void TalentPanel::OnUpgradeBtnListener() {
    PlaySound();
    TalentItem* ti = current_item.Get();
    TalentManager* talents = TalentManager::Instance();
    if (!ti || !talents) return;
    const TalentLocalData* local = talents->GetTalentLocalData(ti->id);
    // Checked before any gold is taken, because LearnLevel would refuse a locked or finished
    // talent only after the payment.
    if (!local || local->level >= max_talent_level) return;
    // Each level costs its gold price, paid through the top bar's coin counter, which saves.
    const int price = LevelPrice(*ti->talent_data, local->level + 1);
    GameDataManager* save = GameDataManager::Instance();
    // A missing save record counts as 0 coins, so a level with a price is refused. Having exactly
    // the price is enough.
    const int coins = save && save->GetGameData() ? save->GetGameData()->coin_num : 0;
    if (coins < price) {
        if (ShowBox* box = ShowBox::Instance()) box->SetShowBox("金币不足！");
        return;
    }
    // A negative amount is a payment on the same event that adds coins. A free level raises
    // nothing.
    if (price > 0) GlobalAction::AddCoinNumAction.Raise(-price);
    LearnLevel(ti->id);
}

void TalentPanel::LearnLevel(int id) {
    TalentManager* talents = TalentManager::Instance();
    if (!talents) return;
    const TalentLocalData* local = talents->GetTalentLocalData(id);
    // Checked again here because an advert's reward arrives later, when the level may already have
    // reached the maximum.
    if (!local || local->level >= max_talent_level) return;
    talents->UpgradeTalent(id);
    // Read again after the upgrade, so that the code below does not rely on the earlier pointer or
    // level.
    local = talents->GetTalentLocalData(id);
    if (!local) return;
    TalentItem* ti = current_item.Get();
    // The player may have selected another talent while the advert ran; the detail buttons then
    // belong to that one and are left alone.
    if (ti && ti->id == id) {
        if (Text* t = ti->level.Get()) t->SetText(std::to_string(local->level) + "/" + std::to_string(max_talent_level));
        if (Button* b = talent_detail.upgrade_btn.Get()) b->SetInteractable(local->level < max_talent_level);
        if (Button* b = talent_detail.dress_btn.Get()) b->SetInteractable(!local->is_equit && local->level > 0);
    }
    CheckTalentItem();
    ShowDetailState();
}

void TalentPanel::OnDressBtnListener() {
    PlaySound();
    TalentItem* ti = current_item.Get();
    TalentManager* talents = TalentManager::Instance();
    if (!ti || !talents) return;
    talents->EquitTalent(ti->id);
    // Turned off at once, as the talent now equipped cannot be equipped again; Select decides anew
    // for the next choice.
    if (Button* b = talent_detail.dress_btn.Get()) b->SetInteractable(false);
    CheckTalentItem();
    SetOutline(talent_detail.icon_outline.Get(), kEquipedOutline);
    ShowDetailState();
}

// The advert pays one free level of the talent selected when it was asked for, once watched to its
// reward; a video closed early or none ready leaves the talent as it was and says so.
void TalentPanel::OnAdBtnListener() {
    PlaySound();
    TalentItem* ti = current_item.Get();
    const TalentLocalData* local = ti ? Local(ti->id) : nullptr;
    // Stops before an advert is shown for a level that could not be given.
    if (!local || local->level >= max_talent_level) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        Notice(kAdMissedNotice);
        return;
    }
    const int id = ti->id;
    // The callbacks can run after the panel is gone, so they hold a Ref instead of `this` and then
    // do nothing.
    Ref<TalentPanel> self(this);
    ads->ShowReward(
        [self, id] {
            if (TalentPanel* panel = self.Get()) panel->LearnLevel(id);
        },
        [self] {
            if (self.Get()) Notice(kAdMissedNotice);
        });
}

void TalentPanel::Notice(const char* text) {
    if (ShowBox* box = ShowBox::Instance()) box->SetShowBox(text);
}
