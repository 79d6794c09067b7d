/*
 * Fills the detail card of one piece of equipment. Pictures and the owned mark come from the list
 * cell, texts from the data row, and the score and set counts from EquitFigures. The card has two
 * shapes: a weapon shows five figure lines, while other parts hide them and move the description
 * and set line up. Awake must have found the widgets first.
 */
#include "ui/EquitDetail.h"

#include <string>

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/Widget.h"
#include "ui/EquitFigures.h"
#include "ui/EquitItem.h"
#include "ui/ItemCell.h"

REGISTER_COMPONENT(EquitDetail)

namespace {
void SetText(const Ref<Text>& t, const std::string& text) {
    if (Text* label = t.Get()) label->SetText(text);
}

// Moves the label in height alone: x stays as the layout has it.
void Place(const Ref<Text>& t, float y) {
    if (Text* label = t.Get()) {
        const Vector3 p = label->gameObject()->transform()->localPosition();
        label->gameObject()->transform()->SetLocalPosition({p.x, y, 0});
    }
}

// Starts a new line at every full-width comma and drops the comma, so "A，B" becomes two lines. The
// text behind the last comma is added at the end, which also carries over a text without commas
// unchanged.
std::string CommasToLines(const std::string& text) {
    static const std::string kComma = "，";
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(kComma); at != std::string::npos; at = text.find(kComma, from)) {
        out.append(text, from, at - from).push_back('\n');
        from = at + kComma.size();
    }
    return out.append(text, from, std::string::npos);
}
}  // namespace

void EquitDetail::Awake() {
    GameObject* root = gameObject();
    hurt = Widget<Text>(root, "hurt");
    speed = Widget<Text>(root, "speed");
    spawn_num = Widget<Text>(root, "spawn_num");
    magazine_size = Widget<Text>(root, "magazine_size");
    change_time = Widget<Text>(root, "change_time");
    bg = Widget<UiImage>(root, "bg");
    icon = Widget<UiImage>(root, "icon");
    name_txt = Widget<Text>(root, "name");
    score_txt = Widget<Text>(root, "score");
    item_num = Widget<Text>(root, "item_num");
    src_txt = Widget<Text>(root, "src");
    item_get = root->Find("item_get");
}

void EquitDetail::SetDetail(EquitItem* ei, const EquitData& ed) {
    const bool weapon = ed.part == 1;
    // The five figures belong to weapons, so their labels are switched on or off at each call; the
    // card is reused and may have shown another kind before.
    for (const Ref<Text>* t : {&hurt, &speed, &spawn_num, &magazine_size, &change_time})
        if (Text* label = t->Get()) label->gameObject()->SetActive(weapon);
    // Without a cell, the frame, picture and owned mark stay as they were.
    if (ei) {
        if (UiImage* b = bg.Get())
            if (UiImage* from = ei->item_bg.Get()) b->SetSprite(from->sprite());
        if (UiImage* from = ei->item_icon.Get()) ItemCell::SetIcon(icon.Get(), from->sprite(), 75);
        ItemCell::Show(item_get.Get(), ei->is_get);
    }
    SetText(name_txt, ed.name);
    SetText(score_txt, "装备评分：" + std::to_string(EquitFigures::Score(ed)));
    // The figures are written for every part, but their labels are switched off unless it is a
    // weapon.
    SetText(hurt, "伤害：" + ed.att);
    SetText(speed, "射速：" + ed.bullet);
    SetText(spawn_num, "每发弹丸数量：" + ed.number);
    SetText(magazine_size, "弹匣容量：" + ed.capacity);
    SetText(change_time, "换弹时间：" + ed.cooling);
    if (Text* set = item_num.Get()) {
        // The set line shows for type 3 alone, with the set pieces worn out of the whole set.
        set->gameObject()->SetActive(ed.type == 3);
        set->SetText("套装（" + std::to_string(EquitFigures::SetPiecesWorn()) + "/" + std::to_string(EquitFigures::SetPieces()) + "）");
    }
    SetText(src_txt, CommasToLines(ed.src));
    // For a weapon the description sits at -110 and the set line at -35; for other parts both rise
    // by 50, to -60 and 15, into the room the hidden figures leave.
    const float a = weapon ? 0 : 50;
    Place(src_txt, a - 110);
    Place(item_num, a - 35);
}
