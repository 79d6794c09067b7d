// A notice raised while the game is paused (the pause screen's buttons raise them) shows at once and
// goes away after its time, as it would in play.

#include "UiFixture.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "ui/ShowBox.h"

namespace {
class NoticeOverPauseTest : public UiFixture {};

TEST_F(NoticeOverPauseTest, ANoticeOverAPausedGameComesAndGoes) {
    ASSERT_TRUE(Templates::LoadScene("Scenes/main"));
    TickSeconds(0.6);
    ShowBox* box = ShowBox::Instance();
    ASSERT_NE(box, nullptr);
    for (const float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        World::Current()->SetTimeScale(scale);
        box->SetShowBox("notice");
        Tick(1);
        EXPECT_TRUE(box->is_show);
        EXPECT_TRUE(box->gameObject()->Find("show_box")->activeSelf());
        TickSeconds(1.2);
        EXPECT_FALSE(box->is_show);
        EXPECT_FALSE(box->gameObject()->Find("show_box")->activeSelf());
    }
    World::Current()->SetTimeScale(1);
}
}  // namespace
