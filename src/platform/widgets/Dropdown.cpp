/*
 * Shows one chosen option as a caption and builds its list of choices from scratch at every
 * opening. Load stores the fields, Awake finds the caption and brings the value into range, and
 * later changes go through the setters, which keep value_ a valid index, or 0 when there are no
 * options. A click toggles between Show, which puts a full-canvas blocker with the list inside it
 * on the canvas, and Hide, which destroys both through list_. Picking a row closes the list and
 * calls SetValue, the only place here that raises onValueChanged.
 */
#include "platform/widgets/Dropdown.h"

#include <algorithm>

#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

REGISTER_COMPONENT(Dropdown)

void Dropdown::Load(const JsonValue& f) {
    Selectable::Load(f);
    JsonValue o = f.Get("options");
    for (size_t i = 0; i < o.Size(); ++i) options_.push_back(o[i].AsString());
    value_ = f.Get("value").AsInt(value_);
    caption_path_ = f.Get("caption").AsString(caption_path_);
    itemHeight = f.Get("itemHeight").AsFloat(itemHeight);
    fontSize = f.Get("fontSize").AsFloat(fontSize);
}

void Dropdown::Awake() {
    Selectable::Awake();
    if (GameObject* c = gameObject()->Find(caption_path_)) caption_ = c->GetComponent<Text>();
    // The loaded value is only now held to the options: with three of them, 7 becomes 2 and -1
    // becomes 0.
    value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the canvas and not under this object, so it would stay on screen if it
    // were not closed here.
    Hide();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // A shorter list can move the choice to its last entry; listeners are not told of it.
    value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    int before = value_;
    SetValueWithoutNotify(index);
    // Compares after clamping, so asking for 9 when the last of three options is already chosen
    // raises nothing.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // With no options value_ is 0 but there is no entry 0 to read, hence the empty caption.
    if (Text* t = caption_.Get()) t->SetText(options_.empty() ? "" : options_[static_cast<size_t>(value_)]);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!interactable() || !isActiveAndEnabled()) return;
    if (expanded()) Hide();
    else Show();
}

namespace {
GameObject* MakeBox(World* world, const std::string& name, GameObject* parent, Color color) {
    GameObject* g = world->CreateGameObject(name, parent);
    g->AddComponent<RectTransform>();
    auto* img = g->AddComponent<UiImage>();
    img->color = color;
    return g;
}
}  // namespace

void Dropdown::Show() {
    if (expanded() || options_.empty()) return;
    auto* own = GetComponent<RectTransform>();
    auto* canvas = gameObject()->GetComponentInParent<Canvas>();
    // Without a rectangle of its own or a canvas above it there is nowhere to place the list, so
    // it stays closed.
    if (!own || !canvas) return;
    World* world = gameObject()->world();
    // On the canvas itself, last, so the list lies over every screen.
    GameObject* root = MakeBox(world, "Dropdown List", canvas->gameObject(), Color::Clear());
    // Covers the whole canvas, so that a press anywhere outside the rows lands on this box's
    // button.
    root->GetComponent<RectTransform>()->Stretch();
    // A press beside the list closes it.
    auto* blocker = root->AddComponent<Button>();
    blocker->onClick.Subscribe([this] { Hide(); });

    const UiRect r = own->worldRect();
    const float h = itemHeight * static_cast<float>(options_.size());
    GameObject* panel = MakeBox(world, "List", root, {0.97f, 0.97f, 0.98f, 1});
    auto* prt = panel->GetComponent<RectTransform>();
    prt->anchorMin = prt->anchorMax = {0, 0};
    // The panel is placed by its top left corner, measured from the canvas's bottom left with y
    // growing upwards.
    prt->pivot = {0, 1};
    prt->sizeDelta = {r.w, h};
    // Below the dropdown, or above it when there is no room below.
    const bool above = r.y - h < 0;
    // Three rows of 40 make h = 120. With the dropdown's lower edge at 300 the panel's top goes
    // there; at 100 it would reach -20, so the top goes to the upper edge plus 120 and the panel
    // rests on the dropdown.
    prt->SetAnchoredPosition({r.x, above ? r.yMax() + h : r.y});
    for (size_t i = 0; i < options_.size(); ++i) {
        const bool chosen = static_cast<int>(i) == value_;
        GameObject* item = MakeBox(world, "Item " + std::to_string(i), panel,
                                   chosen ? Color(0.85f, 0.9f, 1, 1) : Color(1, 1, 1, 0.01f));
        auto* irt = item->GetComponent<RectTransform>();
        irt->anchorMin = {0, 1};
        irt->anchorMax = {1, 1};
        irt->pivot = {0.5f, 1};
        irt->sizeDelta = {0, itemHeight};
        // Rows hang from the panel's top and go down by one height each: with a height of 40, row
        // 2 starts at -80.
        irt->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        auto* button = item->AddComponent<Button>();
        const int index = static_cast<int>(i);
        // The index is captured by value, because the loop has moved on long before a row is
        // pressed.
        button->onClick.Subscribe([this, index] {
            // Closing comes first, so listeners of onValueChanged run with the list already gone
            // and may change the options or open it again.
            Hide();
            SetValue(index);
        });
        GameObject* label = world->CreateGameObject("Text", item);
        auto* lrt = label->AddComponent<RectTransform>();
        lrt->Stretch();
        // The label is 32 units narrower than its row, which keeps the text off the edges.
        lrt->sizeDelta = {-32, 0};
        auto* text = label->AddComponent<Text>();
        // Lets a press on the words reach the row's button beneath them.
        text->raycastTarget = false;
        text->color = {0.1f, 0.13f, 0.25f, 1};
        text->SetFontSize(fontSize);
        text->SetAlignment(0, 1);
        text->SetWrap(false);
        text->SetText(options_[i]);
    }
    // Remembering the root is enough for Hide, since the panel and rows are its children.
    list_ = root;
}

void Dropdown::Hide() {
    // Does nothing when no list is open, so it can be called at any time, as OnDisable does.
    if (GameObject* l = list_.Get()) {
        l->SetActive(false);
        l->world()->Destroy(l);
    }
    list_.Reset();
}
