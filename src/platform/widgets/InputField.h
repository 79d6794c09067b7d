#pragma once
// InputField is a one-line text entry: a press gives it the keyboard focus (the platform's text
// entry and IME start), typed characters go in at the caret, backspace and delete remove, the arrow
// keys move the caret, return ends the edit. Every change of the text raises onValueChanged with the
// new text, also when code sets it (screens filter what is typed by setting the text back from their
// handler). The character limit counts characters, not bytes; 0 means none. The IME's composition
// shows at the caret until it is committed. The placeholder shows while the text is empty.
// Layout fields: "text", "characterLimit", "textComponent" (child path, default "Text"),
// "placeholder" (child path, default "Placeholder"), "caretColor", plus Selectable's.

#include <string>

#include "platform/input/CallbackList.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Selectable.h"

class Text;
class RectTransform;

class InputField : public Selectable {
public:
    CallbackList<std::string> onValueChanged;
    CallbackList<std::string> onEndEdit;

    void Load(const JsonValue& fields) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit), caret at the end; raises onValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int characterLimit() const { return character_limit_; }
    void SetCharacterLimit(int limit) { character_limit_ = limit; }

    // Typing: inserts at the caret as far as the limit allows; raises onValueChanged.
    void InsertText(const std::string& utf8);
    void Backspace();
    void DeleteForward();
    void SetComposition(const std::string& utf8);
    int caret() const { return caret_; }
    void SetCaret(int index);

    bool focused() const;
    void Focus();
    void EndEdit();
    static InputField* Focused() { return focused_.Get(); }

    void OnPointerClick(const PointerEventData&) override;
    void OnDeselect() override;

protected:
    // A clone finds its own text, placeholder and caret in Awake.
    void OnCloned() override {
        Selectable::OnCloned();
        text_component_.Reset();
        placeholder_.Reset();
        caret_object_.Reset();
        composition_.clear();
    }

private:
    void Refresh();
    void PlaceCaret();
    static std::u32string Clean(const std::u32string& s);

    static inline Ref<InputField> focused_;
    std::string text_;
    std::string composition_;
    int character_limit_ = 0;
    int caret_ = 0;  // in characters
    std::string text_path_ = "Text", placeholder_path_ = "Placeholder";
    Ref<Text> text_component_;
    Ref<GameObject> placeholder_;
    Ref<GameObject> caret_object_;
    Color caret_color_{0.2f, 0.2f, 0.2f, 1};
    double blink_start_ = 0;
};
