/*
 * Stores the text as UTF-8 but edits it as code points: typing and deleting decode text_, change
 * it at caret_, encode it again and call Refresh, which shows it with any composition inserted and
 * places the caret bar. Limits and caret steps use the cluster bounds from UnicodeText. Value
 * callbacks come last, after the field's state is settled, so a handler can set the text back. The
 * static focused_ names the one field that has the keyboard, and Focus ends the previous field's
 * edit before taking over.
 */
#include "platform/widgets/InputField.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/InputTape.h"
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
#include "platform/widgets/UnicodeText.h"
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
            // Anchors and pivot sit in the lower left corner, so PlaceCaret can use layout
            // positions unchanged.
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

// Releases the keyboard without EndEdit, so no refresh or onEndEdit handler runs on a field being
// destroyed.
void InputField::OnDestroy() {
    if (focused()) {
        focused_.Reset();
        TextInput::Stop();
    }
}

bool InputField::focused() const { return focused_.Get() == this; }

namespace {
// One character as the player sees it holds at most this many code points (a family emoji with
// skin tones has eleven): enough for every emoji, not for a tower of stacked accents.
constexpr size_t kMaxClusterChars = 16;
// A paste is taken this far at most before the limits are applied.
constexpr size_t kMaxPaste = 4096;

// `add` cleaned as it would stand after `previous` (0: at the start).
std::u32string CleanAfter(char32_t previous, const std::u32string& add) {
    std::u32string out;
    for (char32_t cp : add) {
        // Each code point is judged against the last one kept, so a dropped one does not count as
        // a neighbour.
        if (UnicodeText::DroppedAtInput(cp, out.empty() ? previous : out.back())) continue;
        out.push_back(cp);
    }
    return out;
}
}  // namespace

std::u32string InputField::Clean(const std::u32string& s) { return UnicodeText::CleanTyped(s); }

// The bounds hold one entry more than there are clusters: 0, 1, 8 means two, of 1 and 7 code
// points.
bool InputField::Fits(const std::u32string& chars) const {
    const std::vector<size_t> bounds = UnicodeText::ClusterBounds(chars);
    if (character_limit_ > 0 && bounds.size() - 1 > static_cast<size_t>(character_limit_)) return false;
    for (size_t i = 1; i < bounds.size(); ++i)
        if (bounds[i] - bounds[i - 1] > kMaxClusterChars) return false;
    return true;
}

void InputField::SetTextWithoutNotify(std::string text) {
    const std::u32string chars = Clean(Utf8::Decode(text, true));
    // The first characters as the player sees them, as far as the limit goes.
    const std::vector<size_t> bounds = UnicodeText::ClusterBounds(chars);
    std::u32string kept;
    for (size_t i = 1; i < bounds.size(); ++i) {
        if (character_limit_ > 0 && i > static_cast<size_t>(character_limit_)) break;
        // An overlong cluster is cut to its first 16 code points here, whereas typing refuses what
        // would make one.
        kept.append(chars, bounds[i - 1], std::min(bounds[i] - bounds[i - 1], kMaxClusterChars));
    }
    text_ = Utf8::Encode(kept);
    caret_ = static_cast<int>(kept.size());
    refused_ = false;
    Refresh();
}

void InputField::SetText(std::string text) {
    std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    // Comparing first also ends the recursion when a handler sets the same text again.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::InsertText(const std::string& utf8) {
    // The tape gets the text as it arrived, before cleaning and limits.
    if (InputTape::Listener* tape = InputTape::listener()) tape->Text(this, utf8);
    composition_.clear();
    std::u32string chars = Utf8::Decode(text_);
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    // A code point takes at most 4 bytes in UTF-8, so cutting at 16384 bytes bounds the decoding
    // work and still leaves room for 4096 code points.
    std::u32string add = Utf8::Decode(utf8.substr(0, kMaxPaste * 4), true);
    add = CleanAfter(caret_ > 0 ? chars[static_cast<size_t>(caret_) - 1] : 0, add);
    if (add.size() > kMaxPaste) add.resize(kMaxPaste);
    // The longest start of `add` that keeps the text within the limits: longer starts never fit
    // better, so a halving search finds it.
    auto fits_with = [&](size_t n) {
        std::u32string candidate = chars;
        candidate.insert(static_cast<size_t>(caret_), add, 0, n);
        return Fits(candidate);
    };
    size_t low = 0, high = add.size();
    while (low < high) {
        // Rounds up, because with low 3 and high 4 a mid of 3 would loop forever. With a limit of
        // 5, text "abc" and "wxyz" added, mid 2 fits and mid 3 does not, so "wx" goes in.
        const size_t mid = (low + high + 1) / 2;
        if (fits_with(mid)) low = mid;
        else high = mid - 1;
    }
    // After a refusal, what is typed next cannot sneak into the last character either: a joiner or
    // skin tone typed after a refused emoji would otherwise change the emoji before it.
    if (refused_ && low > 0) {
        std::u32string candidate = chars;
        candidate.insert(static_cast<size_t>(caret_), add, 0, low);
        if (UnicodeText::CountClusters(candidate) == UnicodeText::CountClusters(chars)) low = 0;
    }
    refused_ = low < add.size();
    add.resize(low);
    if (add.empty()) {
        // Nothing went in, but the composition was cleared above and must leave the display.
        Refresh();
        return;
    }
    chars.insert(static_cast<size_t>(caret_), add);
    text_ = Utf8::Encode(chars);
    caret_ += static_cast<int>(add.size());
    Refresh();
    // Last, since a handler may call SetText and replace both the text and the caret.
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    std::u32string chars = Utf8::Decode(text_);
    caret_ = std::min(caret_, static_cast<int>(chars.size()));
    if (caret_ <= 0) return;
    // The whole character before the caret, as the player sees it.
    const int start = ClusterStart(chars, caret_ - 1);
    // With bounds 0, 1, 8 and the caret at 8, the start is 1 and all 7 code points go at once.
    chars.erase(static_cast<size_t>(start), static_cast<size_t>(caret_ - start));
    caret_ = start;
    refused_ = false;
    text_ = Utf8::Encode(chars);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::DeleteForward() {
    std::u32string chars = Utf8::Decode(text_);
    if (caret_ >= static_cast<int>(chars.size())) return;
    const int end = ClusterEnd(chars, caret_);
    // The caret stays put, as what followed the cluster moves up to it.
    chars.erase(static_cast<size_t>(caret_), static_cast<size_t>(end - caret_));
    refused_ = false;
    text_ = Utf8::Encode(chars);
    Refresh();
    onValueChanged.Invoke(text_);
}

// The last bound not above index wins, so an index already on a bound is returned unchanged.
int InputField::ClusterStart(const std::u32string& chars, int index) {
    int start = 0;
    for (size_t b : UnicodeText::ClusterBounds(chars))
        if (static_cast<int>(b) <= index) start = static_cast<int>(b);
    return start;
}

// The first bound strictly above index, so from a cluster's start this gives the start of the next
// one.
int InputField::ClusterEnd(const std::u32string& chars, int index) {
    for (size_t b : UnicodeText::ClusterBounds(chars))
        if (static_cast<int>(b) > index) return static_cast<int>(b);
    return static_cast<int>(chars.size());
}

// Only the sign of clusters matters; each call moves by one cluster at most.
void InputField::MoveCaret(int clusters) {
    const std::u32string chars = Utf8::Decode(text_);
    if (clusters < 0 && caret_ > 0) caret_ = ClusterStart(chars, caret_ - 1);
    if (clusters > 0 && caret_ < static_cast<int>(chars.size())) caret_ = ClusterEnd(chars, caret_);
    refused_ = false;
    Refresh();
}

// The composition is kept out of text_, so it raises no callback and is not held to the limit.
void InputField::SetComposition(const std::string& utf8) {
    composition_ = utf8;
    Refresh();
}

void InputField::SetCaret(int index) {
    const std::u32string chars = Utf8::Decode(text_);
    const int clamped = std::clamp(index, 0, static_cast<int>(chars.size()));
    // Never inside a character the player sees as one.
    caret_ = ClusterStart(chars, clamped);
    refused_ = false;
    Refresh();
}

void InputField::Focus() {
    if (!interactable()) return;
    InputField* old = focused_.Get();
    // Must come before focused_ changes, because EndEdit does nothing for a field without focus.
    // It also stops text input, which would cut off this field if done after Start.
    if (old && old != this) old->EndEdit();
    focused_ = this;
    if (EventSystem* es = EventSystem::Current()) es->SetSelected(this);
    // Restarting the blink shows the caret at once.
    blink_start_ = World::Current() ? World::Current()->realtimeSinceStartup() : 0;
    Vector2 c{0, 0};
    UiSystem::CenterInPixels(gameObject(), c);
    TextInput::Start(static_cast<int>(c.x), static_cast<int>(c.y), 1, 1);
    Refresh();
}

void InputField::EndEdit() {
    if (!focused()) return;
    // Cleared first, so if deselecting below calls back into EndEdit, it returns at once and
    // onEndEdit is raised only once.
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
    if (Input::GetKeyDown(KeyCode::LeftArrow)) MoveCaret(-1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) MoveCaret(1);
    if (Input::GetKeyDown(KeyCode::Return)) EndEdit();
    // Runs every frame for the blink, and hides the caret if Return has just ended the edit.
    PlaceCaret();
}

void InputField::Refresh() {
    std::u32string shown = Utf8::Decode(text_);
    if (!composition_.empty())
        shown.insert(static_cast<size_t>(std::clamp(caret_, 0, static_cast<int>(shown.size()))),
                     Utf8::Decode(composition_));
    if (Text* t = text_component_.Get()) t->SetText(Utf8::Encode(shown));
    // Tests the shown text, so a composition in an empty field already hides the placeholder.
    if (GameObject* p = placeholder_.Get()) p->SetActive(shown.empty());
    PlaceCaret();
}

void InputField::PlaceCaret() {
    GameObject* caret = caret_object_.Get();
    Text* t = text_component_.Get();
    if (!caret || !t) return;
    const double now = World::Current() ? World::Current()->realtimeSinceStartup() : 0;
    // Half a second on, half off: 1.3 s after the start the remainder 0.3 shows it, at 1.7 s it is
    // hidden.
    const bool on = focused() && std::fmod(now - blink_start_, 1.0) < 0.5;
    caret->SetActive(on);
    if (!on) return;
    auto* trt = t->GetComponent<RectTransform>();
    auto* crt = caret->GetComponent<RectTransform>();
    if (!trt || !crt) return;
    const TextLayout& layout = t->Layout(trt->size());
    // Stands after the composition: caret 3 with 2 composed code points gives 5.
    const int at = caret_ + static_cast<int>(Utf8::Decode(composition_).size());
    float x = 0, base = 0;
    bool found = false;
    for (const PlacedChar& c : layout.chars()) {
        // The last placed character before that index wins, and the caret takes its right edge.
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
    // At font size 40 the bar is 3.2 wide and 44 high, starting 8 below the baseline; at 20 the
    // minimum width of 2 applies.
    crt->sizeDelta = {std::max(2.0f, size * 0.08f), size * 1.1f};
    crt->SetAnchoredPosition({x, base - size * 0.2f});
}
