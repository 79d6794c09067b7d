// Cloning interface entries, as the screens do with their "item" templates: the clone sits where the
// original is now, answers taps with its own handlers only, tints its own picture and edits its own
// text.

#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "widgets/WidgetFixture.h"

using CloneWidgetsTest = WidgetFixture;

TEST_F(CloneWidgetsTest, AClonedEntryIsBoundAnewAndTintsItsOwnPicture) {
    GameObject* item = Build(Box("item", 200, 100, -200, 0, R"({"type":"Image","color":"#FF8000"},{"type":"Button"})"));
    ASSERT_NE(item, nullptr);
    int original_clicks = 0, clone_clicks = 0;
    item->GetComponent<Button>()->onClick.Subscribe([&] { ++original_clicks; });
    // The screen moved its entry since the layout placed it.
    item->GetComponent<RectTransform>()->SetAnchoredPosition({-200, 300});

    GameObject* copy = Templates::Instantiate(item, canvas_);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<RectTransform>()->anchoredPosition(), Vector2(-200, 300));
    auto* button = copy->GetComponent<Button>();
    EXPECT_TRUE(button->onClick.empty());
    button->onClick.Subscribe([&] { ++clone_clicks; });
    copy->GetComponent<RectTransform>()->SetAnchoredPosition({200, 300});
    Tap(360 + 200, 640 + 300);
    EXPECT_EQ(clone_clicks, 1);
    EXPECT_EQ(original_clicks, 0);
    Tap(360 - 200, 640 + 300);
    EXPECT_EQ(original_clicks, 1);
    EXPECT_EQ(clone_clicks, 1);

    // Disabling the clone greys the clone's picture, not the original's.
    button->SetInteractable(false);
    EXPECT_NE(copy->GetComponent<UiImage>()->color, item->GetComponent<UiImage>()->color);
    EXPECT_EQ(item->GetComponent<UiImage>()->color, Color(1, 128 / 255.0f, 0, 1));
}

TEST_F(CloneWidgetsTest, AClonedInputFieldEditsItsOwnTextWithOneCaret) {
    GameObject* field = Build(Box("field", 300, 60, 0, 0, R"({"type":"Image"},{"type":"InputField"})",
                                  Box("Text", 300, 60, 0, 0, R"({"type":"Text"})") + "," +
                                      Box("Placeholder", 300, 60, 0, 0, R"({"type":"Text","text":"name"})")));
    ASSERT_NE(field, nullptr);
    field->GetComponent<InputField>()->SetText("abc");
    GameObject* copy = Templates::Instantiate(field, canvas_);
    auto* input = copy->GetComponent<InputField>();
    EXPECT_EQ(input->text(), "abc");
    input->SetText("xyz");
    EXPECT_EQ(field->GetComponent<InputField>()->text(), "abc");
    EXPECT_EQ(field->Find("Text")->GetComponent<Text>()->text(), "abc");
    EXPECT_EQ(copy->Find("Text")->GetComponent<Text>()->text(), "xyz");
    int carets = 0;
    for (GameObject* c : copy->Find("Text")->children()) carets += c->name() == "Caret" ? 1 : 0;
    EXPECT_EQ(carets, 1);
}
