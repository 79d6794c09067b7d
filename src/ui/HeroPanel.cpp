/*
 * Builds the equipment screen's slots, tabs and lists and answers its presses. Init looks up the
 * widgets and fills the first list; Open refills the slots and returns to the first tab. ShowTab
 * switches lists: it empties item_list, then the chosen tab's method fills it again. Pressing a
 * cell fills a card and binds that card's button to the pressed cell, so a later press has to drop
 * the earlier binding first. Wearing and combining change the managers' data and then bring the
 * cells into line with it.
 */
#include "ui/HeroPanel.h"

#include <charconv>

#include "data/SpriteUtil.h"
#include "platform/json/JsonValue.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"
#include "progress/EquitComManager.h"
#include "progress/EquitCombine.h"
#include "progress/EquitManager.h"
#include "ui/EquitComDetail.h"
#include "ui/EquitComItem.h"
#include "ui/EquitDetail.h"
#include "ui/EquitItem.h"
#include "ui/ItemCell.h"

REGISTER_COMPONENT(HeroPanel)

namespace {
std::shared_ptr<Sprite> Icon(const std::string& name) { return SpriteUtil::GetSpriteFromAtlas("icon", name); }

void Show(GameObject* g, bool shown) { ItemCell::Show(g, shown); }

const std::string kYellowOpen = "<color=yellow>";
}  // namespace

const std::vector<std::string>& HeroPanel::RecycleOptions() {
    // Built once, so the returned reference stays valid. Index 2, for example, takes qualities 1
    // to 3, and the last one, index 6, takes quality 7 or less.
    static const std::vector<std::string> kOptions = {"白色",       "绿色及以下", "蓝色及以下", "紫色及以下",
                                                      "金色及以下", "红色及以下", "所有"};
    return kOptions;
}

// The current names are passed as fallbacks, so the defaults in the header hold for fields the
// layout does not give. It has to run before Init, which turns the names into sprites.
void HeroPanel::Load(const JsonValue& fields) {
    PanelBase::Load(fields);
    normal_sprite_name_ = fields.Get("normal_sprite").AsString(normal_sprite_name_);
    press_sprite_name_ = fields.Get("press_sprite").AsString(press_sprite_name_);
}

// The sprites come first because InitRight ends in ShowTab, which already puts them on the tab
// buttons. set_up_ is set last, so that Open does nothing of its own until the widgets are known.
void HeroPanel::Init() {
    PanelBase::Init();
    normal_sprite = SpriteUtil::GetSpriteFromAtlas("icon_bg", normal_sprite_name_);
    press_sprite = SpriteUtil::GetSpriteFromAtlas("icon_bg", press_sprite_name_);
    InitLeft();
    InitRight();
    InitDetail();
    set_up_ = true;
}

void HeroPanel::Open() {
    PanelBase::Open();
    if (!set_up_) return;
    // A card left open when the player went to another tab belongs to the screen as it was.
    HideDetails();
    ShowTab(Tab::Equit);
    // Brings the slots up to date with the worn items and binds their buttons again, since
    // RemoveListener drops those bindings and SetListener does not restore them.
    InitLeft();
}

// The widget references must be filled by InitRight and InitDetail before this runs, otherwise
// Bind is handed null buttons. Slot, change and combine buttons are not bound here, because what
// they do depends on the item they currently show.
void HeroPanel::SetListener() {
    PanelBase::SetListener();
    hooks_.Bind(equit_btn.Get(), [this] { OnEquitBtnListener(); });
    hooks_.Bind(chip_btn.Get(), [this] { OnChipBtnListener(); });
    hooks_.Bind(recycle_btn.Get(), [this] { OnRecycleBtnListener(); });
    hooks_.Bind(detail_close_btn.Get(), [this] { OnDetailCloseBtnListener(); });
    hooks_.Bind(recycle_confirm_btn.Get(), [this] { OnRecycleConfirmBtnListener(); });
    hooks_.Bind(recycle_ask_confirm_btn.Get(), [this] { OnRecycleAskConfirmBtnListener(); });
    hooks_.Bind(recycle_ask_cancel_btn.Get(), [this] { OnRecycleAskCancelBtnListener(); });
    if (Dropdown* d = recycle_dropdown.Get()) {
        // The dropdown reports a value instead of a click, so its token is kept by hand;
        // dropdown_hooked_ tells RemoveListener whether that token is in use.
        dropdown_token_ = d->onValueChanged.Subscribe([this](int value) { OnRecycleDropdownListener(value); });
        dropdown_hooked_ = true;
    }
}

void HeroPanel::RemoveListener() {
    PanelBase::RemoveListener();
    hooks_.UnbindAll();
    // These three groups are filled outside SetListener, by FillSlot and by the presses on package
    // items and fragments, but they capture this panel too and so must go with the rest.
    slot_hooks_.UnbindAll();
    change_hooks_.UnbindAll();
    combine_hooks_.UnbindAll();
    if (dropdown_hooked_)
        if (Dropdown* d = recycle_dropdown.Get()) d->onValueChanged.Unsubscribe(dropdown_token_);
    dropdown_hooked_ = false;
}

// --- left pane: the part slots --------------------------------------------------------------------

EquitItem* HeroPanel::Slot(int part) const {
    // Gives null for a part number that has no slot in the layout, which callers have to check.
    auto it = equit_item_list.find(part);
    return it == equit_item_list.end() ? nullptr : Widget<EquitItem>(it->second.Get());
}

// Runs from Init and again at every Open. Repeating it is harmless to the map, since emplace keeps
// the entry a part number already has. Only slots with a worn item are filled; the others are left
// as they are.
void HeroPanel::InitLeft() {
    equit_items = GetTransform("left/equit_items");
    hero_icon_img = Widget<UiImage>(GetTransform("left/hero_icon"));
    hero_name_txt = Widget<Text>(GetTransform("left/hero_name"));
    if (GameObject* slots = equit_items.Get()) {
        for (GameObject* child : slots->children()) {
            const std::string& name = child->name();
            int part = 0;
            // The name "7" gives part 7. "7a" also parses as 7 but stops before the end of the
            // name, and "frame" fails to parse, so neither becomes a slot.
            const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), part);
            // A name that is a part number, and nothing else, is a slot.
            if (!name.empty() && error == std::errc() && end == name.data() + name.size()) equit_item_list.emplace(part, child);
        }
    }
    EquitManager* equipment = EquitManager::Instance();
    if (!equipment) return;
    for (const auto& [id, ed] : equipment->GetEquitedDataList())
        if (EquitItem* slot = Slot(ed.part)) FillSlot(slot, ed);
}

// A worn slot reads the same however it was filled (opening, wearing, a restart): the item's
// picture on its frame, its name in yellow over its description.
void HeroPanel::FillSlot(EquitItem* slot, const EquitData& ed) {
    ItemCell::SetIcon(slot->item_icon.Get(), Icon(ed.icon), 0);
    slot->id = ed.id;
    slot->is_get = true;
    // The slot keeps its own copy of the row, because the caller's may be a local that ends with
    // the call, as in OnChangeBtnListener.
    slot->equit_data = std::make_shared<EquitData>(ed);
    // A slot is filled many times over the screen's life. Without dropping the old binding, one
    // press would run the handler once for each fill.
    slot_hooks_.Unbind(slot->item_btn.Get());
    // The handler holds a Ref, not the bare pointer, so that a cell that has gone reaches it as
    // null, which it checks for.
    Ref<EquitItem> ref(slot);
    slot_hooks_.Bind(slot->item_btn.Get(), [this, ref] { OnEquitedItemBtnListener(ref.Get()); });
    if (Text* t = slot->src.Get()) t->SetText(kYellowOpen + ed.name + "</color> \n" + ed.src);
    if (UiImage* bg = slot->item_bg.Get()) bg->SetSprite(ItemCell::ItemFrame(ed));
    // Part 7 has a larger picture, fitted to 115 where the others get 90, and its outline is not
    // switched on here.
    if (ed.part == 7) {
        SpriteUtil::SetSpriteFit(slot->item_icon.Get(), 115);
    } else {
        if (UiImage* outline = slot->item_outline.Get()) outline->gameObject()->SetActive(true);
        SpriteUtil::SetSpriteFit(slot->item_icon.Get(), 90);
    }
}

// --- right pane: tabs and lists -------------------------------------------------------------------

void HeroPanel::InitRight() {
    scroll_view = Widget<ScrollRect>(GetTransform("right/scroll_view"));
    recycle_scroll_view = Widget<ScrollRect>(GetTransform("right/recycle_scroll"));
    equit_item = GetTransform("right/equit_item");
    equit_com_item = GetTransform("right/equit_com_item");
    recycle_item = GetTransform("right/recycle_item");
    // By path: the recycling view starts hidden, so its scroll view has not looked for its content yet.
    item_parent = GetTransform("right/scroll_view/content");
    recycle_item_parent = GetTransform("right/recycle_scroll/content");
    equit_btn = Widget<Button>(GetTransform("right/equit_btn"));
    chip_btn = Widget<Button>(GetTransform("right/chip_btn"));
    recycle_btn = Widget<Button>(GetTransform("right/recycle_btn"));
    recycle_confirm_btn = Widget<Button>(GetTransform("right/recycle_confirm_btn"));
    recycle_dropdown = Widget<Dropdown>(GetTransform("right/recycle_dropdown"));
    // Must be filled before the ShowTab call below, which walks this list to set the buttons'
    // state and sprites.
    right_btn_list = {equit_btn, chip_btn, recycle_btn};
    options = RecycleOptions();
    if (Dropdown* d = recycle_dropdown.Get()) d->SetOptions(options);
    ShowTab(Tab::Equit);
}

void HeroPanel::InitDetail() {
    equited_detail = GetTransform("equited_detail");
    unequit_detail = GetTransform("unequit_detail");
    combin_detail = GetTransform("combin_detail");
    detail_close_btn = Widget<Button>(GetTransform("detail_close_btn"));
    recycle_ask = GetTransform("recycle_ask");
    recycle_ask_txt = Widget<Text>(GetTransform("recycle_ask/text"));
    recycle_ask_confirm_btn = Widget<Button>(GetTransform("recycle_ask/confirm_btn"));
    recycle_ask_cancel_btn = Widget<Button>(GetTransform("recycle_ask/cancel_btn"));
}

void HeroPanel::OnEquitBtnListener() {
    PlaySound();
    ShowTab(Tab::Equit);
}

void HeroPanel::OnChipBtnListener() {
    PlaySound();
    ShowTab(Tab::Chip);
}

void HeroPanel::OnRecycleBtnListener() {
    PlaySound();
    ShowTab(Tab::Recycle);
}

// The equipment and fragment tabs share scroll_view, while recycling has its own list, confirm
// button and filter. For Tab::Chip, chip_btn is pressed and disabled, the other two tab buttons
// are enabled, scroll_view is shown and the recycling widgets are hidden.
void HeroPanel::ShowTab(Tab tab) {
    Button* own = tab == Tab::Equit ? equit_btn.Get() : tab == Tab::Chip ? chip_btn.Get() : recycle_btn.Get();
    // The current tab's button cannot be pressed, so a tab is not rebuilt by pressing it again.
    for (const Ref<Button>& b : right_btn_list)
        if (Button* button = b.Get()) button->SetInteractable(button != own);
    const bool recycling = tab == Tab::Recycle;
    if (ScrollRect* s = scroll_view.Get()) s->gameObject()->SetActive(!recycling);
    if (ScrollRect* s = recycle_scroll_view.Get()) s->gameObject()->SetActive(recycling);
    if (Button* b = recycle_confirm_btn.Get()) b->gameObject()->SetActive(recycling);
    if (Dropdown* d = recycle_dropdown.Get()) d->gameObject()->SetActive(recycling);
    SetBtnSprite(own);
    // The question names a count and a price for the selection in the list that is about to be
    // cleared, so it must not stay up.
    Show(recycle_ask.Get(), false);
    // Has to come before the fill below: the fill methods only append, so old entries would
    // otherwise stay among the new ones.
    DisableItem();
    // A new list starts at its top.
    if (ScrollRect* s = recycling ? recycle_scroll_view.Get() : scroll_view.Get()) s->SetVerticalNormalizedPosition(1);
    switch (tab) {
        case Tab::Equit: InitEquit(); break;
        case Tab::Chip: InitChip(); break;
        case Tab::Recycle: InitRecycle(); break;
    }
}

// All tab buttons go back to the normal sprite before one gets the pressed sprite, so there is no
// need to know which was pressed before. With null, none is shown as pressed.
void HeroPanel::SetBtnSprite(Button* click_btn) {
    for (const Ref<Button>& b : right_btn_list)
        if (Button* button = b.Get())
            if (auto* image = button->GetComponent<UiImage>()) image->SetSprite(normal_sprite);
    if (click_btn)
        if (auto* image = click_btn->GetComponent<UiImage>()) image->SetSprite(press_sprite);
}

// Empties whichever list is showing, blank cells included, since AddEntry records them all in
// item_list. Entries that are already gone give null and are skipped.
void HeroPanel::DisableItem() {
    for (auto it = item_list.rbegin(); it != item_list.rend(); ++it)
        if (GameObject* g = it->Get()) {
            // Hidden at once: destroyed objects stay in the tree until the end of the frame.
            g->SetActive(false);
            g->world()->Destroy(g);
        }
    item_list.clear();
}

// Returns null when the template or the parent is missing or the clone fails; the fill methods
// then skip that entry. The clone is switched on explicitly, whatever the state of the template.
GameObject* HeroPanel::AddEntry(GameObject* tmpl, GameObject* parent, const std::string& name) {
    if (!tmpl || !parent) return nullptr;
    GameObject* g = Templates::Instantiate(tmpl, parent);
    if (!g) return nullptr;
    g->SetName(name);
    g->SetActive(true);
    item_list.push_back(g);
    return g;
}

// Expects an emptied list; ShowTab and OnChangeBtnListener both call DisableItem first. The
// remembered selection is dropped because its cell belonged to the old list.
void HeroPanel::InitEquit() {
    pre_equit_item.Reset();
    EquitManager* equipment = EquitManager::Instance();
    if (!equipment) return;
    const auto& package = equipment->GetEquitLocalDataList();
    for (const auto& [id, local] : package) {
        auto ed = equipment->GetEquitData(id);
        if (!ed) continue;  // an id the table lacks
        auto* ei = Widget<EquitItem>(AddEntry(equit_item.Get(), item_parent.Get(), "equit_" + std::to_string(id)));
        if (!ei) continue;
        ei->id = id;
        ei->equit_data = ed;
        ItemCell::SetIcon(ei->item_icon.Get(), Icon(ed->icon), 75);
        Show(ei->exclusive.Get(), ed->part == 7);
        if (UiImage* bg = ei->item_bg.Get()) bg->SetSprite(ItemCell::ItemFrame(*ed));
        Ref<EquitItem> ref(ei);
        // Subscribed directly and not through a ButtonHooks group: the subscription sits on the
        // cell's own button, which goes when DisableItem destroys the cell.
        if (Button* b = ei->item_btn.Get()) b->onClick.Subscribe([this, ref] { OnEquitItemBtnListener(ref.Get()); });
    }
    // Blanks follow the owned items. With ids 1, 2 and 3 in the table and only 2 in the package,
    // the entries are equit_2, blank_1 and blank_3.
    for (const auto& [id, ed] : equipment->GetEquitDataList())
        if (!package.Contains(id)) AddEntry(equit_item.Get(), item_parent.Get(), "blank_" + std::to_string(id));
}

// Works like InitEquit for fragment stacks, but a stack needs two rows to be shown: its own and
// that of the item it combines into. An owned stack lacking either gets no cell, and no blank one
// below, because its id counts as owned.
void HeroPanel::InitChip() {
    pre_equit_com_item.Reset();
    EquitComManager* fragments = EquitComManager::Instance();
    EquitManager* equipment = EquitManager::Instance();
    if (!fragments || !equipment) return;
    const auto& owned = fragments->GetEquitComLocalDataList();
    for (const auto& [id, local] : owned) {
        const auto* row = fragments->GetEquitComDataList().Find(id);
        if (!row) continue;
        auto combined = equipment->GetEquitData((*row)->com_id);
        if (!combined) continue;  // combines into equipment the table lacks
        auto* eci = Widget<EquitComItem>(AddEntry(equit_com_item.Get(), item_parent.Get(), "chip_" + std::to_string(id)));
        if (!eci) continue;
        eci->id = id;
        eci->num = local.num;
        if (Text* t = eci->num_txt.Get()) {
            t->SetText("x" + std::to_string(local.num));
            t->gameObject()->SetActive(true);
        }
        eci->equit_com_data = *row;
        ItemCell::SetIcon(eci->item_icon.Get(), Icon((*row)->icon), 78);
        // The badge follows the item the fragments make, not the fragment row.
        Show(eci->exclusive.Get(), combined->part == 7);
        Ref<EquitComItem> ref(eci);
        if (Button* b = eci->item_btn.Get()) b->onClick.Subscribe([this, ref] { OnEquitComItemBtnListener(ref.Get()); });
    }
    for (const auto& [id, ecd] : fragments->GetEquitComDataList())
        if (!owned.Contains(id)) AddEntry(equit_com_item.Get(), item_parent.Get(), "blank_chip_" + std::to_string(id));
}

// --- item details and wearing ---------------------------------------------------------------------

void HeroPanel::HideDetails() {
    Show(equited_detail.Get(), false);
    Show(unequit_detail.Get(), false);
    Show(combin_detail.Get(), false);
    Show(recycle_ask.Get(), false);
    if (Button* b = detail_close_btn.Get()) b->gameObject()->SetActive(false);
}

// Shows the worn card alone, without a comparison. The card is made visible before it is filled:
// as with the scroll view in InitRight, a component on a hidden object may not have looked up its
// widgets yet.
void HeroPanel::OnEquitedItemBtnListener(EquitItem* ei) {
    PlaySound();
    if (!ei || !ei->equit_data) return;
    Show(equited_detail.Get(), true);
    if (Button* b = detail_close_btn.Get()) b->gameObject()->SetActive(true);
    if (auto* d = Widget<EquitDetail>(equited_detail.Get())) d->SetDetail(ei, *ei->equit_data);
}

void HeroPanel::OnEquitItemBtnListener(EquitItem* ei) {
    PlaySound();
    if (!ei || !ei->equit_data) return;
    Show(equited_detail.Get(), true);
    Show(unequit_detail.Get(), true);
    if (Button* b = detail_close_btn.Get()) b->gameObject()->SetActive(true);
    // The old selection loses its frame before the new one gets it. In this order, pressing the
    // same cell twice leaves it selected.
    if (EquitItem* pre = pre_equit_item.Get()) ItemCell::SetFrame(pre->item_outline.Get(), "kuang");
    ItemCell::SetFrame(ei->item_outline.Get(), "xuanzhongkuang");
    pre_equit_item = ei;
    if (auto* d = Widget<EquitDetail>(unequit_detail.Get())) d->SetDetail(ei, *ei->equit_data);
    if (GameObject* detail = unequit_detail.Get()) {
        Button* change = Widget<Button>(detail->Find("change_btn"));
        // Drops the binding to the entry pressed before; otherwise one press of the change button
        // would wear that item as well.
        change_hooks_.UnbindAll();
        Ref<EquitItem> ref(ei);
        change_hooks_.Bind(change, [this, ref] { OnChangeBtnListener(ref.Get()); });
    }
    EquitItem* slot = Slot(ei->equit_data->part);
    if (slot && slot->equit_data) {
        if (auto* d = Widget<EquitDetail>(equited_detail.Get())) d->SetDetail(slot, *slot->equit_data);
    } else {
        // Nothing is worn on this part, or it has no slot, so the worn card shown above is hidden
        // again and the package card stands alone.
        Show(equited_detail.Get(), false);
    }
}

// Called with the slot about to be refilled, to put its worn item back into the package. An empty
// slot has no row and stops at the check, so nothing is added.
void HeroPanel::AddEquit(EquitItem* ei) {
    if (!ei || !ei->equit_data) return;
    if (EquitManager* equipment = EquitManager::Instance()) equipment->AddEquitData(*ei->equit_data);
}

void HeroPanel::OnChangeBtnListener(EquitItem* ei) {
    PlaySound();
    Show(equited_detail.Get(), false);
    Show(unequit_detail.Get(), false);
    if (Button* b = detail_close_btn.Get()) b->gameObject()->SetActive(false);
    // The cards close and the binding goes before any check, so a press that cannot wear the item
    // still ends the comparison.
    change_hooks_.UnbindAll();
    if (!ei || !ei->equit_data) return;
    // A copy, because the pressed entry is destroyed with the list further down.
    const EquitData ed = *ei->equit_data;
    EquitItem* slot = Slot(ed.part);
    if (!slot) return;  // a part without a slot cannot be worn from here
    // Must come before FillSlot, which overwrites the slot's row. With item 3 worn and item 8
    // pressed, 3 goes to the package here, then the slot shows 8 and the manager records 8 as
    // worn. The other way round, 8 would be put in the package and 3 lost.
    AddEquit(slot);
    FillSlot(slot, ed);
    if (EquitManager* equipment = EquitManager::Instance()) equipment->AddEquitedData(ed);
    // The list is built anew from the manager's data so that it shows the exchange; ei must not be
    // used after this.
    DisableItem();
    InitEquit();
}

// Closes the two item cards only. The change button keeps its binding and the entry its selection
// frame until another entry is pressed or the list is rebuilt.
void HeroPanel::OnDetailCloseBtnListener() {
    PlaySound();
    Show(equited_detail.Get(), false);
    Show(unequit_detail.Get(), false);
    if (Button* b = detail_close_btn.Get()) b->gameObject()->SetActive(false);
}

// --- fragments and combining ----------------------------------------------------------------------

void HeroPanel::OnEquitComItemBtnListener(EquitComItem* eci) {
    PlaySound();
    if (!eci || !eci->equit_com_data) return;
    if (EquitComItem* pre = pre_equit_com_item.Get()) ItemCell::SetFrame(pre->item_outline.Get(), "kuang");
    ItemCell::SetFrame(eci->item_outline.Get(), "xuanzhongkuang");
    pre_equit_com_item = eci;
    GameObject* card = combin_detail.Get();
    auto* detail = Widget<EquitComDetail>(card);
    if (!detail) return;
    // Shown before the reads below, which need the card's widgets. The result message of an
    // earlier combine is then hidden, so it does not appear to belong to this fragment.
    Show(card, true);
    Show(detail->succes.Get(), false);
    detail->SetDetail(eci, *eci->equit_com_data);
    combine_hooks_.UnbindAll();
    combine_hooks_.Bind(detail->close_btn.Get(), [this] { OnEquitComDetailCloseBtnListener(); });
    // eci->num is the number owned and equit_com_data->num the number needed. With 10 needed, a
    // stack of 10 enables the button and binds it; a stack of 9 leaves it disabled and unbound.
    const bool enough = eci->num >= eci->equit_com_data->num;
    if (Button* combine = detail->combin_btn.Get()) {
        combine->SetInteractable(enough);
        Ref<EquitComItem> ref(eci);
        if (enough) combine_hooks_.Bind(combine, [this, ref] { OnEquitComDetailCombinBtnListener(ref.Get()); });
    }
}

void HeroPanel::OnEquitComDetailCloseBtnListener() {
    PlaySound();
    Show(combin_detail.Get(), false);
}

void HeroPanel::OnEquitComDetailCombinBtnListener(EquitComItem* eci) {
    PlaySound();
    auto* detail = Widget<EquitComDetail>(combin_detail.Get());
    if (!detail || !eci || !eci->equit_com_data) return;
    GameObject* succes = detail->succes.Get();
    Show(succes, true);
    // Combine does the whole exchange and reports the outcome; the code below only brings the
    // texts and buttons into line with it. result.left is what remains of the stack.
    const EquitCombine::Result result = EquitCombine::Combine(eci->id);
    if (result.outcome == EquitCombine::Outcome::PackageFull) {
        if (Text* tip = detail->succes_tip.Get()) tip->SetText("合成失败，背包已满!");
    } else if (result.outcome == EquitCombine::Outcome::AlreadyOwned) {
        if (Text* tip = detail->succes_tip.Get()) tip->SetText("合成失败，已拥有该装备!");
    } else if (result.outcome == EquitCombine::Outcome::Combined) {
        const int n = eci->equit_com_data->num;
        eci->num = result.left;
        const std::string count = "x" + std::to_string(eci->num);
        if (Text* t = eci->num_txt.Get()) t->SetText(count);
        if (Text* t = detail->num_txt.Get()) t->SetText(count);
        // The same test as when the card was opened, now on the remainder. With 10 needed, 15 left
        // keeps the button on, while 5 left disables it, unbinds it and shows the warning text.
        const bool enough = eci->num >= n;
        if (Button* combine = detail->combin_btn.Get()) {
            combine->SetInteractable(enough);
            if (!enough) combine_hooks_.Unbind(combine);
        }
        if (Text* w = detail->warnning_txt.Get()) w->gameObject()->SetActive(!enough);
        if (Text* tip = detail->succes_tip.Get()) tip->SetText("合成成功!");
        if (eci->num <= 0) {
            GameObject* g = eci->gameObject();
            // The used-up stack's entry leaves item_list before it is destroyed, so a later
            // DisableItem does not destroy it a second time. Nothing below uses eci.
            std::erase_if(item_list, [g](const Ref<GameObject>& r) { return r.Get() == g; });
            g->SetActive(false);
            g->world()->Destroy(g);
        }
    } else {
        // The card only offers the combine with enough fragments of a known row.
        Show(succes, false);
        return;
    }
    if (!succes) return;
    // Stops the timer of an earlier combine. Without this, a second press while the message is up
    // would have it hidden when the first timer ran out.
    Tween::KillAll(succes);
    Ref<GameObject> ref(succes);
    // A tween from 0 to 0 with an empty step changes nothing and serves as a timer of length 2,
    // after which the message is hidden. The Ref covers a message object that has gone by then.
    Tween::Value(succes, 0, 0, 2, [](float) {})->OnComplete([this, ref] { EndSucces(ref.Get()); });
}

void HeroPanel::EndSucces(GameObject* item) { Show(item, false); }
