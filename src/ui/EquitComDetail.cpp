/*
 * Fills the combine card from two sources: frame, picture and count text are copied from the
 * widgets of the clicked cell, while name and description come from the data row. Awake finds the
 * widgets by name and has to run before SetDetail, which passes over those it lacks.
 */
#include "ui/EquitComDetail.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"
#include "ui/EquitComItem.h"
#include "ui/ItemCell.h"

REGISTER_COMPONENT(EquitComDetail)

void EquitComDetail::Awake() {
    GameObject* root = gameObject();
    close_btn = Widget<Button>(root, "close_btn");
    combin_btn = Widget<Button>(root, "combin_btn");
    icon_bg = Widget<UiImage>(root, "icon_bg");
    icon = Widget<UiImage>(root, "icon");
    name_txt = Widget<Text>(root, "name");
    num_txt = Widget<Text>(root, "num");
    src_txt = Widget<Text>(root, "src");
    warnning_txt = Widget<Text>(root, "warnning");
    succes = root->Find("succes");
    succes_tip = Widget<Text>(root, "succes/tip");
}

void EquitComDetail::SetDetail(EquitComItem* eci, const EquitComData& ecd) {
    // Without a cell, the frame, picture and count keep what the card showed before.
    if (eci) {
        if (UiImage* b = icon_bg.Get())
            if (UiImage* from = eci->item_bg.Get()) b->SetSprite(from->sprite());
        if (UiImage* from = eci->item_icon.Get()) ItemCell::SetIcon(icon.Get(), from->sprite(), 80);
        if (Text* n = num_txt.Get())
            if (Text* from = eci->num_txt.Get()) n->SetText(from->text());
    }
    if (Text* t = name_txt.Get()) t->SetText(ecd.name);
    if (Text* t = src_txt.Get()) t->SetText(ecd.src);
    // Compares the cell's number with what one combine needs: 7 of 10 shows the warning, 10 of 10
    // hides it, and so does a missing cell.
    if (Text* w = warnning_txt.Get()) w->gameObject()->SetActive(eci && eci->num < ecd.num);
}
