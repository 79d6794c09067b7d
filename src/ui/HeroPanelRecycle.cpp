// The recycling tab of the equipment screen: every package item and every owned fragment stack,
// pre-selected by a quality filter, toggled one by one, and on confirmation removed and paid for in
// coins (an item its price, a stack its price times the fragments held). The confirm button shows
// the coins the selection pays and asks before it recycles. The filter leaves alone the fragment
// stacks still being collected (their item is not owned yet): only a tap selects those.

#include "data/GameDataManager.h"
#include "data/GlobalAction.h"
#include "data/SpriteUtil.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "progress/EquitComManager.h"
#include "progress/EquitManager.h"
#include "ui/HeroPanel.h"
#include "ui/ItemCell.h"
#include "ui/RecycleItem.h"

namespace {
// Answers null both when the reference yields no object and when the object carries no
// RecycleItem, so the loops over item_list need a single check to skip such entries.
RecycleItem* Entry(const Ref<GameObject>& ref) {
    GameObject* g = ref.Get();
    return g ? g->GetComponent<RecycleItem>() : nullptr;
}
int Quality(const RecycleItem& ri) {
    if (ri.equit_data) return ri.equit_data->quality;
    if (ri.equit_com_data) return ri.equit_com_data->quality;
    return 0;
}
}  // namespace

void HeroPanel::InitRecycle() {
    // The last tapped cell is forgotten before a new list is built, so the first tap there has no
    // earlier cell whose outline it would reset.
    pre_recycle_item.Reset();
    EquitManager* equipment = EquitManager::Instance();
    EquitComManager* fragments = EquitComManager::Instance();
    if (!equipment || !fragments) return;
    GameObject* tmpl = recycle_item.Get();
    GameObject* parent = recycle_item_parent.Get();
    auto add = [&](const std::string& name) -> RecycleItem* {
        GameObject* g = AddEntry(tmpl, parent, name);
        return g ? g->GetComponent<RecycleItem>() : nullptr;
    };
    // The click handler keeps a Ref and resolves it only at the tap; OnRecycleItemListener accepts
    // the null that comes back if the cell is gone.
    auto bind = [this](RecycleItem* ri) {
        Ref<RecycleItem> ref(ri);
        if (Button* b = ri->item_btn.Get()) b->onClick.Subscribe([this, ref] { OnRecycleItemListener(ref.Get()); });
    };

    const auto& package = equipment->GetEquitLocalDataList();
    for (const auto& [id, local] : package) {
        auto ed = equipment->GetEquitData(id);
        if (!ed) continue;
        RecycleItem* ri = add("recycle_" + std::to_string(id));
        if (!ri) continue;
        ri->id = id;
        ri->equit_data = ed;
        ItemCell::SetIcon(ri->item_icon.Get(), SpriteUtil::GetSpriteFromAtlas("icon", ed->icon), 75);
        ItemCell::Show(ri->exclusive.Get(), ed->part == 7);
        if (UiImage* bg = ri->item_bg.Get()) bg->SetSprite(ItemCell::ItemFrame(*ed));
        bind(ri);
        // Same rule as dropdown value 0, where 0 + 1 >= quality has to hold: quality 1 starts
        // selected, quality 2 does not. If this limit changes, the formula in
        // OnRecycleDropdownListener has to change with it.
        ri->SetSelect(ed->quality < 2);
    }
    const auto& owned = fragments->GetEquitComLocalDataList();
    for (const auto& [id, local] : owned) {
        const auto* row = fragments->GetEquitComDataList().Find(id);
        if (!row) continue;
        auto combined = equipment->GetEquitData((*row)->com_id);
        if (!combined) continue;
        RecycleItem* ri = add("recycle_chip_" + std::to_string(id));
        if (!ri) continue;
        ri->id = id;
        ri->equit_com_data = *row;
        ItemCell::SetIcon(ri->item_icon.Get(), SpriteUtil::GetSpriteFromAtlas("icon", (*row)->icon), 75);
        ItemCell::Show(ri->exclusive.Get(), combined->part == 7);
        bind(ri);
        ri->SetSelect((*row)->quality < 2 && !IsCollecting(**row));
        if (Text* t = ri->num_txt.Get()) {
            t->SetText("x" + std::to_string(local.num));
            t->gameObject()->SetActive(true);
        }
    }
    // Ids in the data tables that the package and the fragment list lack become cells with neither
    // data pointer set, so the total, the filter and the removal pass them over.
    for (const auto& [id, ed] : equipment->GetEquitDataList())
        if (!package.Contains(id)) add("blank_" + std::to_string(id));
    for (const auto& [id, ecd] : fragments->GetEquitComDataList())
        if (!owned.Contains(id)) add("blank_chip_" + std::to_string(id));
    if (Dropdown* d = recycle_dropdown.Get()) d->SetValue(0);
    FlushRecycleTotal();
}

bool HeroPanel::IsCollecting(const EquitComData& row) {
    EquitManager* equipment = EquitManager::Instance();
    if (!equipment) return false;
    // An item counts as owned when either list holds com_id, so having it in just one of them ends
    // the collecting state.
    return !equipment->GetEquitedDataList().Contains(row.com_id) && !equipment->GetEquitLocalDataList().Contains(row.com_id);
}

// Counts afresh from the cells on each call, so there is no running sum to keep in step with taps
// and filters. An item priced 50 and a stack of 4 fragments priced 10 give 50 + 40 = 90 coins and
// a count of 2, since a stack counts once.
HeroPanel::RecycleTotal HeroPanel::SelectedRecycleTotal() const {
    RecycleTotal total;
    EquitComManager* fragments = EquitComManager::Instance();
    for (const Ref<GameObject>& ref : item_list) {
        const RecycleItem* ri = Entry(ref);
        if (!ri || !ri->is_select) continue;
        if (ri->equit_data) {
            total.coins += ri->equit_data->price;
        } else if (ri->equit_com_data) {
            const EquitComLocalData* held = fragments ? fragments->GetEquitComLocalDataList().Find(ri->id) : nullptr;
            total.coins += ri->equit_com_data->price * (held ? held->num : 0);
        } else {
            continue;
        }
        ++total.count;
    }
    return total;
}

void HeroPanel::FlushRecycleTotal() {
    Button* b = recycle_confirm_btn.Get();
    if (!b) return;
    const RecycleTotal total = SelectedRecycleTotal();
    b->SetInteractable(total.count > 0);
    if (GameObject* label = b->gameObject()->Find("Text"))
        if (Text* t = label->GetComponent<Text>())
            t->SetText(total.count > 0 ? "回收 +" + std::to_string(total.coins) + "金币" : "确认回收");
}

void HeroPanel::OnRecycleItemListener(RecycleItem* ri) {
    PlaySound();
    if (!ri) return;
    // The outline follows the last tap, while is_select is a separate toggle. Resetting the
    // previous cell must come first: on a second tap of the same cell both pointers are equal, and
    // the reverse order would leave it with the plain frame.
    if (RecycleItem* pre = pre_recycle_item.Get()) ItemCell::SetFrame(pre->item_outline.Get(), "kuang");
    ItemCell::SetFrame(ri->item_outline.Get(), "xuanzhongkuang");
    pre_recycle_item = ri;
    ri->SetSelect(!ri->is_select);
    FlushRecycleTotal();
}

void HeroPanel::OnRecycleDropdownListener(int value) {
    PlaySound();
    for (const Ref<GameObject>& ref : item_list) {
        RecycleItem* ri = Entry(ref);
        if (!ri) continue;
        // Each cell's state is overwritten, so a collecting stack picked by hand is dropped again
        // when the filter changes. Value 2 selects qualities up to 3, as 2 + 1 >= 3.
        const bool listed = ri->equit_data || (ri->equit_com_data && !IsCollecting(*ri->equit_com_data));
        ri->SetSelect(listed && value + 1 >= Quality(*ri));
    }
    FlushRecycleTotal();
}

// Only opens the question; nothing is removed here. The total is not kept for later:
// OnRecycleAskConfirmBtnListener goes by the cells selected at that moment.
void HeroPanel::OnRecycleConfirmBtnListener() {
    PlaySound();
    const RecycleTotal total = SelectedRecycleTotal();
    if (total.count == 0) return;
    if (Text* t = recycle_ask_txt.Get())
        t->SetText("回收选中的" + std::to_string(total.count) + "件，获得" + std::to_string(total.coins) + "金币？");
    ItemCell::Show(recycle_ask.Get(), true);
}

void HeroPanel::OnRecycleAskCancelBtnListener() {
    PlaySound();
    ItemCell::Show(recycle_ask.Get(), false);
}

void HeroPanel::OnRecycleAskConfirmBtnListener() {
    PlaySound();
    ItemCell::Show(recycle_ask.Get(), false);
    EquitManager* equipment = EquitManager::Instance();
    EquitComManager* fragments = EquitComManager::Instance();
    // Backwards, because erasing entry i shifts the ones after it: removing index 3 leaves 0 to 2,
    // still to be visited, where they were.
    for (int i = static_cast<int>(item_list.size()) - 1; i >= 0; --i) {
        RecycleItem* ri = Entry(item_list[static_cast<size_t>(i)]);
        if (!ri || !ri->is_select) continue;
        int price = 0;
        if (ri->equit_data) {
            if (equipment) equipment->RemoveEquitData(ri->id);
            price = ri->equit_data->price;
        } else if (ri->equit_com_data) {
            // The held count has to be read before RemoveEquitComData takes the stack away;
            // afterwards the lookup could no longer give the number to pay for.
            const EquitComLocalData* held = fragments ? fragments->GetEquitComLocalDataList().Find(ri->id) : nullptr;
            price = ri->equit_com_data->price * (held ? held->num : 0);
            if (fragments) fragments->RemoveEquitComData(ri->id);
        } else {
            continue;
        }
        if (GameDataManager* save = GameDataManager::Instance()) save->Save();
        GlobalAction::AddCoinNumAction.Raise(price);
        GameObject* g = ri->gameObject();
        item_list.erase(item_list.begin() + i);
        g->SetActive(false);
        g->world()->Destroy(g);
    }
    // The recycled entries have left item_list, so this disables the button and brings back its
    // plain label.
    FlushRecycleTotal();
}
