#include "platform/widgets/InputField.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/Utf8.h"

REGISTER_COMPONENT(InputField)

void InputField::Load(const JsonValue& f) {
    Selectable::Load(f);
    text_ = f.Get("text").AsString();
    character_limit_ = f.Get("characterLimit").AsInt(character_limit_);
    text_path_ = f.Get("textComponent").AsString(text_path_);
    placeholder_path_ = f.Get("placeholder").AsString(placeholder_path_);
    caret_color_ = Graphic::ReadColor(f.Get("caretColor"), caret_color_);
}

void InputField::Awake() {
    Selectable::Awake();
    if (GameObject* t = gameObject()->Find(text_path_)) {
        text_component_ = t->GetComponent<Text>();
        // The caret is a thin bar drawn over the text; made here so layouts need not carry it. A
        // clone of a field that already made one has a copy of it.
        GameObject* caret = t->Find("Caret");
        if (!caret) {
            caret = gameObject()->world()->CreateGameObject("Caret", t);
            auto* rt = caret->AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0, 0};
            rt->pivot = {0, 0};
            auto* img = caret->AddComponent<UiImage>();
            img->color = caret_color_;
            img->raycastTarget = false;
        }
        caret->SetActive(false);
        caret_object_ = caret;
    }
    if (GameObject* p = gameObject()->Find(placeholder_path_)) placeholder_ = p;
    caret_ = static_cast<int>(Utf8::Decode(text_).size());
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused()) EndEdit();
}

void InputField::OnDestroy() {
    if (focused()) {
        focused_.Reset();
        TextInput::Stop();
    }
}

bool InputField::focused() const { return focused_.Get() == this; }

std::u32string InputField::Clean(const std::u32string& s) {
    std::u32string out;
    for (char32_t c : s)
        if (c >= 0x20 && c != 0x7F) out.push_back(c);  // one line: no breaks, no control characters
    return out;
}

void InputField::SetTextWithoutNotify(std::string text) {
    std::u32string chars = Clean(Utf8::Decode(text));
    if (character_limit_ > 0 && static_cast<int>(chars.size()) > character_limit_) chars.resize(character_limit_);
    text_ = Utf8::Encode(chars);
    caret_ = static_cast<int>(chars.size());
    Refresh();
}

void InputField::SetText(std::string text) {
    std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::InsertText(const std::string& utf8) {
    composition_.clear();
    std::u32string chars = Utf8::Decode(text_);
    std::u32string add = Clean(Utf8::Decode(utf8));
    if (character_limit_ > 0) {
        int room = character_limit_ - static_cast<int>(chars.size());
        if (room <= 0) add.clear();
        else if (static_cast<int>(add.size()) > room) add.resize(room);
    }
    if (add.empty()) {
        Refresh();
        return;
    }
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    chars.insert(static_cast<size_t>(caret_), add);
    text_ = Utf8::Encode(chars);
    caret_ += static_cast<int>(add.size());
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    std::u32string chars = Utf8::Decode(text_);
    if (caret_ <= 0 || chars.empty()) return;
    caret_ = std::min(caret_, static_cast<int>(chars.size()));
    chars.erase(static_cast<size_t>(caret_ - 1), 1);
    --caret_;
    text_ = Utf8::Encode(chars);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::DeleteForward() {
    std::u32string chars = Utf8::Decode(text_);
    if (caret_ >= static_cast<int>(chars.size())) return;
    chars.erase(static_cast<size_t>(caret_), 1);
    text_ = Utf8::Encode(chars);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::SetComposition(const std::string& utf8) {
    composition_ = utf8;
    Refresh();
}

void InputField::SetCaret(int index) {
    caret_ = std::clamp(index, 0, static_cast<int>(Utf8::Decode(text_).size()));
    Refresh();
}

void InputField::Focus() {
    if (!interactable()) return;
    InputField* old = focused_.Get();
    if (old && old != this) old->EndEdit();
    focused_ = this;
    if (EventSystem* es = EventSystem::Current()) es->SetSelected(this);
    blink_start_ = World::Current() ? World::Current()->realtimeSinceStartup() : 0;
    Vector2 c{0, 0};
    UiSystem::CenterInPixels(gameObject(), c);
    TextInput::Start(static_cast<int>(c.x), static_cast<int>(c.y), 1, 1);
    Refresh();
}

void InputField::EndEdit() {
    if (!focused()) return;
    focused_.Reset();
    composition_.clear();
    TextInput::Stop();
    if (EventSystem* es = EventSystem::Current(); es && es->selected() == this) es->SetSelected(nullptr);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (interactable() && isActiveAndEnabled()) Focus();
}

void InputField::OnDeselect() { EndEdit(); }

void InputField::Update() {
    if (!focused()) return;
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaret(caret_ - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaret(caret_ + 1);
    if (Input::GetKeyDown(KeyCode::Return)) EndEdit();
    PlaceCaret();
}

void InputField::Refresh() {
    std::u32string shown = Utf8::Decode(text_);
    if (!composition_.empty())
        shown.insert(static_cast<size_t>(std::clamp(caret_, 0, static_cast<int>(shown.size()))),
                     Utf8::Decode(composition_));
    if (Text* t = text_component_.Get()) t->SetText(Utf8::Encode(shown));
    if (GameObject* p = placeholder_.Get()) p->SetActive(shown.empty());
    PlaceCaret();
}

void InputField::PlaceCaret() {
    GameObject* caret = caret_object_.Get();
    Text* t = text_component_.Get();
    if (!caret || !t) return;
    const double now = World::Current() ? World::Current()->realtimeSinceStartup() : 0;
    const bool on = focused() && std::fmod(now - blink_start_, 1.0) < 0.5;
    caret->SetActive(on);
    if (!on) return;
    auto* trt = t->GetComponent<RectTransform>();
    auto* crt = caret->GetComponent<RectTransform>();
    if (!trt || !crt) return;
    const TextLayout& layout = t->Layout(trt->size());
    const int at = caret_ + static_cast<int>(Utf8::Decode(composition_).size());
    float x = 0, base = 0;
    bool found = false;
    for (const PlacedChar& c : layout.chars()) {
        if (c.index < at) {
            x = c.x + c.advance;
            base = c.baseline;
            found = true;
        }
    }
    const float size = t->fontSize();
    if (!found) {
        // Empty text: where the first character would stand.
        x = 0;
        base = trt->size().y * 0.5f - size * 0.35f;
    }
    crt->sizeDelta = {std::max(2.0f, size * 0.08f), size * 1.1f};
    crt->SetAnchoredPosition({x, base - size * 0.2f});
}
