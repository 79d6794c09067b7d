// The mark over the hero in a crowd: up while monsters stand between the camera and the hero, down
// while the hero is in the open, beside them or in front of them, and gone when the run is over.

#include "battle/BattleFixture.h"
#include "platform/render/WorldSprite.h"
#include "run/HeroCoverMark.h"

namespace {
class HeroCoverMarkTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Start();
        BeginRun();
        GameObject* child = world_->CreateGameObject("cover_mark", hero_);
        child->transform()->SetLocalPosition(Vector3(0, 4.4f, 0));
        sprite_ = child->AddComponent<WorldSprite>();
        sprite_->SetEnabled(false);
        mark_ = child->AddComponent<HeroCoverMark>();
        Tick();
    }
    void Clear() {
        MonsterManager::Instance()->Releax();
        Tick();
    }
    WorldSprite* sprite_ = nullptr;
    HeroCoverMark* mark_ = nullptr;
};
}  // namespace

TEST_F(HeroCoverMarkTest, ShowsWhileMonstersStandBetweenTheCameraAndTheHero) {
    // The scene's camera stands south of the hero (behind it) and looks north and down at it.
    struct Case {
        const char* what;
        std::vector<Vector3> monsters;
        bool shown;
    };
    const Case cases[] = {
        {"the hero in the open", {}, false},
        {"two monsters pressing on it from the front", {{0, 0, -1.5f}, {0.5f, 0, -2}}, true},
        {"only one in front (the mark waits for a crowd)", {{0, 0, -1.5f}}, false},
        {"two behind it, farther from the camera", {{0, 0, 3}, {0.4f, 0, 3.5f}}, false},
        {"two beside it", {{4, 0, -1.5f}, {-4, 0, -1.5f}}, false},
    };
    for (const Case& c : cases) {
        Clear();
        for (const Vector3& at : c.monsters) ASSERT_TRUE(Spawn(101, at));
        Tick(2);
        EXPECT_EQ(mark_->showing(), c.shown) << c.what;
        EXPECT_EQ(sprite_->enabled(), c.shown) << c.what;
    }
    // A run that is over shows none, crowd or not.
    Clear();
    Spawn(101, Vector3(0, 0, -1.5f));
    Spawn(101, Vector3(0.5f, 0, -2));
    Tick(2);
    ASSERT_TRUE(mark_->showing());
    Define::run.is_game_over = true;
    Tick();
    EXPECT_FALSE(mark_->showing());
}
