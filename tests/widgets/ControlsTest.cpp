// Toggles, input fields, sliders and dropdowns: what the player does and what code sets both raise
// the value-changed handlers, exactly when the value changes.

#include "WidgetFixture.h"

#include "../input/InputEvents.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/UiImage.h"

TEST_F(WidgetFixture, ToggleRaisesItsHandlerWhenTheValueChangesFromCodeOrByClick) {
    // The check mark does not take the pointer, so a tap in the middle reaches the toggle beneath
    // it.
    GameObject* g = Build(Box("music_toggle", 120, 60, 0, 0, R"({"type":"Image"},{"type":"Toggle","isOn":true,"graphic":"on"})",
                              Box("on", 40, 40, 0, 0, R"({"type":"Image","raycastTarget":false})")));
    auto* toggle = g->GetComponent<Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.Subscribe([&](bool v) { heard.push_back(v); });
    EXPECT_TRUE(g->Find("on")->activeSelf());
    toggle->SetIsOn(true);  // no change, no call
    EXPECT_TRUE(heard.empty());
    toggle->SetIsOn(false);  // the save said off: the handler runs
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_FALSE(g->Find("on")->activeSelf());
    // A box placed at 0, 0 is centred on the 720 × 1280 screen, so this point hits it.
    Tap(360, 640);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // Changes the value without a call: the handler count stays at two.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(WidgetFixture, InputFieldRaisesValueChangedPerEditAndKeepsItsLimitInCharacters) {
    // The limit counts characters, not bytes: 勇者ab is four characters but eight bytes in UTF-8.
    GameObject* g = Build(Box("InputField", 400, 80, 0, 0, R"({"type":"Image"},{"type":"InputField","characterLimit":4})",
                              Box("Placeholder", 400, 80, 0, 0, R"({"type":"Text","text":"请输入名字"})") + "," +
                                  Box("Text", 400, 80, 0, 0, R"({"type":"Text","richText":false})")));
    auto* field = g->GetComponent<InputField>();
    std::vector<std::string> heard;
    field->onValueChanged.Subscribe([&](const std::string& s) { heard.push_back(s); });
    EXPECT_TRUE(g->Find("Placeholder")->activeSelf());
    Tap(360, 640);
    EXPECT_TRUE(field->focused());
    field->InsertText("勇");
    field->InsertText("者ab");  // only three characters fit: 勇者ab
    field->InsertText("c");     // full: nothing happens
    EXPECT_EQ(field->text(), "勇者ab");
    EXPECT_EQ(heard, (std::vector<std::string>{"勇", "勇者ab"}));
    EXPECT_FALSE(g->Find("Placeholder")->activeSelf());
    EXPECT_EQ(g->Find("Text")->GetComponent<Text>()->text(), "勇者ab");
    // The caret is counted in characters too. Position 1 is after 勇, so Backspace removes that
    // whole character and leaves the caret at 0, where the composition then appears.
    field->SetCaret(1);
    field->Backspace();
    EXPECT_EQ(field->text(), "者ab");
    // The IME's composition shows but is not the text until committed.
    field->SetComposition("zhong");
    EXPECT_EQ(field->text(), "者ab");
    EXPECT_EQ(g->Find("Text")->GetComponent<Text>()->text(), "zhong者ab");
    field->InsertText("中");
    EXPECT_EQ(field->text(), "中者ab");
    // Code sets the text: cut to the limit, raised once; setting the same text again raises nothing.
    heard.clear();
    field->SetText("一二三四五");
    // The first call was cut to these same four characters, so this one changes nothing and raises
    // nothing.
    field->SetText("一二三四");
    EXPECT_EQ(heard, (std::vector<std::string>{"一二三四"}));
    // A handler that sets the text back (a filter) sees its own change come round once more.
    heard.clear();
    field->SetText("");
    // Inserting "x" reaches the recording handler first, then this filter, whose SetText raises
    // the empty text from inside the first raise. It ends there because the empty text holds no
    // "x". The leading "" in the expected list comes from the SetText above.
    field->onValueChanged.Subscribe([&](const std::string& s) {
        if (s.find('x') != std::string::npos) field->SetText("");
    });
    field->InsertText("x");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(heard, (std::vector<std::string>{"", "x", ""}));
    // A press elsewhere ends the edit.
    Tap(20, 20);
    EXPECT_FALSE(field->focused());
}

TEST_F(WidgetFixture, SliderFollowsThePointerAndMovesItsFill) {
    GameObject* g = Build(Box("slider", 400, 40, 0, 0, R"({"type":"Image"},{"type":"Slider","min":0,"max":10,"wholeNumbers":true,"fill":"fill"})",
                              R"({"name":"fill","components":[{"type":"RectTransform","stretch":true},{"type":"Image","raycastTarget":false}]})"));
    auto* slider = g->GetComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    // The layout must be current before raw pointer events, since the slider turns a screen
    // position into a value through its rectangle.
    ui_->UpdateLayout();
    // The slider spans x 160..560: a press at 250 is 2.25 along, which rounds to 2.
    events_->Press(1, {250, 640});
    events_->Move(1, {460, 640});
    events_->Release(1, {460, 640});
    // The move to 460 is 300 of 400 units along, 7.5 on the scale of ten, which rounds to 8. The
    // release at the same point raises nothing more.
    EXPECT_EQ(heard, (std::vector<float>{2, 8}));
    ui_->UpdateLayout();
    // The fill follows the rounded value: 8 of 10 across 400 units is 320. It is read after a
    // layout pass, which brings the width up to date.
    EXPECT_FLOAT_EQ(g->Find("fill")->GetComponent<RectTransform>()->width(), 320);
    // A value past the end is held at the maximum.
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(WidgetFixture, DropdownOpensItsListAndAChoiceRaisesTheIndex) {
    GameObject* g = Build(Box("dd", 300, 60, 0, 0,
                              R"({"type":"Image"},{"type":"Dropdown","options":["简单","普通","困难"],"itemHeight":50})",
                              Box("Label", 300, 60, 0, 0, R"({"type":"Text","raycastTarget":false})")));
    auto* dd = g->GetComponent<Dropdown>();
    std::vector<int> heard;
    dd->onValueChanged.Subscribe([&](int v) { heard.push_back(v); });
    EXPECT_EQ(g->Find("Label")->GetComponent<Text>()->text(), "简单");
    // The dropdown is 60 high and centred at 640 with y growing upwards, so its bottom edge is at
    // 610; the third item's centre lies two and a half items lower, at 485.
    Tap(360, 640);
    ASSERT_TRUE(dd->expanded());
    // Items hang below the dropdown, 50 units each: the third is centred 125 below its bottom edge.
    Tap(360, 610 - 125);
    EXPECT_FALSE(dd->expanded());
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_EQ(g->Find("Label")->GetComponent<Text>()->text(), "困难");
    // A press beside the list closes it and chooses nothing.
    Tick();
    Tap(360, 640);
    ASSERT_TRUE(dd->expanded());
    // The dropdown spans x 210 to 510, so this point misses both it and its list.
    Tap(700, 1200);
    EXPECT_FALSE(dd->expanded());
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(WidgetFixture, TheFocusedFieldTakesEditingKeys) {
    GameObject* g = Build(Box("InputField", 400, 80, 0, 0, R"({"type":"Image"},{"type":"InputField","text":"勇者号"})",
                              Box("Text", 400, 80, 0, 0, R"({"type":"Text","richText":false})")));
    auto* field = g->GetComponent<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.Subscribe([&](const std::string& s) { ended.push_back(s); });
    // Press and release each get their own frame, and the tick must follow the event for the
    // focused field to see the key.
    auto press = [&](SDL_Scancode key) {
        Input::BeginFrame();
        Input::HandleEvent(ev::Key(key, true));
        Tick();
        Input::BeginFrame();
        Input::HandleEvent(ev::Key(key, false));
        Tick();
    };
    // Keys reach only a focused field.
    press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(field->text(), "勇者号");
    // The caret starts at the end of the existing text, so the next Backspace removes the last
    // character.
    field->Focus();
    press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(field->text(), "勇者");
    // Moves the caret between the two characters left, so the insertion lands in the middle: 勇王者.
    press(SDL_SCANCODE_LEFT);
    field->InsertText("王");
    EXPECT_EQ(field->text(), "勇王者");
    // Return ends the edit instead of adding a line break, and reports the final text once.
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"勇王者"}));
}

TEST_F(WidgetFixture, TypedTextAndTheImeCompositionReachTheFocusedField) {
    GameObject* g = Build(Box("InputField", 400, 80, 0, 0, R"({"type":"Image"},{"type":"InputField"})",
                              Box("Text", 400, 80, 0, 0, R"({"type":"Text","richText":false})")));
    auto* field = g->GetComponent<InputField>();
    // SDL keeps typed text and composition text in different union members, so the event type
    // decides which one is filled. SDL_strlcpy cuts to the buffer and ends the string.
    auto text_event = [](Uint32 type, const char* utf8) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT) SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        else SDL_strlcpy(e.edit.text, utf8, sizeof(e.edit.text));
        return e;
    };
    SDL_Event typed = text_event(SDL_TEXTINPUT, "a");
    TextInput::HandleEvent(&typed);  // no field has the focus: nothing
    EXPECT_EQ(field->text(), "");
    field->Focus();
    SDL_Event compose = text_event(SDL_TEXTEDITING, "yong");
    TextInput::HandleEvent(&compose);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(g->Find("Text")->GetComponent<Text>()->text(), "yong");
    SDL_Event commit = text_event(SDL_TEXTINPUT, "勇");
    TextInput::HandleEvent(&commit);
    EXPECT_EQ(field->text(), "勇");
    // The committed character replaces the composition on the label; "yong" must not stay in front
    // of it.
    EXPECT_EQ(g->Find("Text")->GetComponent<Text>()->text(), "勇");
    field->EndEdit();
    // The same event that would add "a" to a focused field is ignored again once the edit has
    // ended.
    TextInput::HandleEvent(&typed);
    EXPECT_EQ(field->text(), "勇");
}

TEST_F(WidgetFixture, APressedOrDisabledButtonIsTintedAndGetsItsOwnColourBack) {
    GameObject* g = Build(Box("btn", 200, 100, 0, 0, R"({"type":"Image","color":"#FF8000"},{"type":"Button","pressedColor":"#80808080"})"));
    auto* img = g->GetComponent<UiImage>();
    auto* button = g->GetComponent<Button>();
    ui_->UpdateLayout();
    events_->Press(1, {360, 640});
    // 0x80 is 128 of 255, about 0.502, hence the tolerance. The pressed colour's alpha applies as
    // well as its red.
    EXPECT_NEAR(img->color.r, 0.5f, 0.01);
    EXPECT_NEAR(img->color.a, 0.5f, 0.01);
    events_->Release(1, {360, 640});
    // Compared exactly: the image gets its stored colour back, not one worked out from the tint.
    EXPECT_EQ(img->color, Color(1, 128 / 255.0f, 0, 1));
    // A colour the screen sets while the button rests is the one it returns to.
    img->color = Color::Green();
    button->SetInteractable(false);
    EXPECT_NEAR(img->color.g, 0.6f, 0.01);
    button->SetInteractable(true);
    // The resting colour is the green set after the button was built, not the orange it was built
    // with.
    EXPECT_EQ(img->color, Color::Green());
}
