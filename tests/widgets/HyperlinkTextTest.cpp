// Link text: labels in the link colour in place of their links, and a tap on a label opens its
// address through the system shell, which refuses anything but web pages.

#include "WidgetFixture.h"

#include "platform/scene/GameObject.h"
#include "platform/system/HeadlessSystemShell.h"
#include "platform/widgets/HyperlinkText.h"
#include "platform/widgets/RectTransform.h"

TEST_F(WidgetFixture, LinkLabelsShowColouredAndOpenTheirAddressWhenTapped) {
    HeadlessSystemShell* shell = SystemShell::UseHeadless();
    GameObject* g = Build(Box("agreement", 600, 60, 0, 0, R"({"type":"HyperlinkText","fontSize":40,"align":"middleLeft",
        "text":"阅读<a href=https://example.com/agreement>用户协议</a>和<a href=javascript:alert(1)>隐私政策</a>"})"));
    auto* link = g->GetComponent<HyperlinkText>();
    EXPECT_EQ(link->text(), "阅读<color=#628AFF>用户协议</color>和<color=#628AFF>隐私政策</color>");
    ASSERT_EQ(link->links().size(), 2u);
    EXPECT_EQ(link->links()[0].first, 2);
    EXPECT_EQ(link->links()[0].end, 6);
    EXPECT_EQ(link->links()[1].first, 7);
    // The text starts at x = 60; 40-unit characters: 用户协议 covers 140..300, 和 300..340.
    Tap(200, 640);
    Tap(320, 640);  // not a link
    Tap(400, 640);  // a link the shell refuses
    ASSERT_EQ(shell->openedUrls().size(), 1u);
    EXPECT_EQ(shell->openedUrls()[0], "https://example.com/agreement");
}

TEST_F(WidgetFixture, ALinkInsideAColouredSpanCountsOnlyTheCharactersThatShow) {
    GameObject* g = Build(Box("notice", 600, 60, 0, 0, R"({"type":"HyperlinkText","fontSize":40,"align":"middleLeft",
        "text":"<color=yellow>请阅读<a href=https://example.com/a>协议</a></color>"})"));
    auto* link = g->GetComponent<HyperlinkText>();
    EXPECT_EQ(link->text(), "<color=yellow>请阅读<color=#628AFF>协议</color></color>");
    ASSERT_EQ(link->links().size(), 1u);
    EXPECT_EQ(link->links()[0].first, 3);
    EXPECT_EQ(link->links()[0].end, 5);
}
