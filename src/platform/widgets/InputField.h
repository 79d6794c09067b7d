#pragma once
// InputField is a one-line text entry: a press gives it the keyboard focus (the platform's text
// entry and IME start), typed characters go in at the caret, backspace and delete remove, the arrow
// keys move the caret, return ends the edit. Every change of the text raises onValueChanged with the
// new text, also when code sets it (screens filter what is typed by setting the text back from their
// handler). The character limit counts characters as the player sees them (an emoji made of several
// code points is one; see UnicodeText), not bytes; 0 means none; the caret, backspace and delete
// step over such characters whole. Control, format and invisible characters never enter the text,
// nor do broken UTF-8 sequences. The IME's composition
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
    // The caret in code points, always at the start of a character as the player sees it.
    int caret() const { return caret_; }
    void SetCaret(int index);
    // By characters as the player sees them: -1 left, +1 right.
    void MoveCaret(int clusters);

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
    // Within the limit, and no character longer than a family emoji.
    bool Fits(const std::u32string& chars) const;
    static int ClusterStart(const std::u32string& chars, int index);
    static int ClusterEnd(const std::u32string& chars, int index);

    static inline Ref<InputField> focused_;
    std::string text_;
    std::string composition_;
    int character_limit_ = 0;
    int caret_ = 0;  // in code points
    bool refused_ = false;  // the last typing was cut by the limit
    std::string text_path_ = "Text", placeholder_path_ = "Placeholder";
    Ref<Text> text_component_;
    Ref<GameObject> placeholder_;
    Ref<GameObject> caret_object_;
    Color caret_color_{0.2f, 0.2f, 0.2f, 1};
    double blink_start_ = 0;
};
