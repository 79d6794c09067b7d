// The edge markers of the run's display: where a target off the screen puts its marker (on the
// border of the markers' rectangle, along the line from the middle of the screen, with the nearest of
// eight arrows), none for a target on the screen; and on a real run, a red arrow for a boss and gold
// ones for boxes, each gone once its target comes into view.

#include "RunScreenFixture.h"

#include "battle/BoxManager.h"
#include "battle/MonsterManager.h"
#include "platform/widgets/UiImage.h"
#include "ui/EdgeArrows.h"
#include "ui/PlayingPanel.h"

TEST(EdgeArrowsPlace, AMarkerSitsOnTheZonesBorderTowardsItsTarget) {
    const UiRect canvas{0, 0, 720, 1280};
    const UiRect zone{44, 440, 632, 590};  // middle (360, 640) inside, nearer the bottom than the top
    struct Case {
        Vector3 v;
        bool shown;
        Vector2 at;
        int direction;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 5}, false, {}, 0},          // the middle of the screen
        {{0.99f, 0.01f, 5}, false, {}, 0},        // a bottom corner, between the controls
        {{0.5f, 0.95f, 5}, true, {360, 1030}, 2}, // under the top bar
        {{1.5f, 0.5f, 5}, true, {676, 640}, 0},   // right
        {{-0.2f, 0.5f, 5}, true, {44, 640}, 4},   // left
        {{0.5f, 1.3f, 5}, true, {360, 1030}, 2},  // up: below the top bar
        {{0.5f, -0.5f, 5}, true, {360, 440}, 6},  // down: above the controls
        // up and to the left at 45 degrees on the canvas: 360 + 640 units each way
        {{0.5f - 1000.0f / 720, 0.5f + 1000.0f / 1280, 5}, true, {}, 3},
        // a little right of straight down reads as down
        {{0.55f, -2.0f, 5}, true, {}, 6},
        // behind the camera the projection turns round: a point "up" there lies down
        {{0.5f, 0.8f, -5}, true, {}, 6},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EdgeArrows::Marker m;
        ASSERT_EQ(EdgeArrows::Place(c.v, canvas, zone, m), c.shown) << i;
        if (!c.shown) continue;
        EXPECT_EQ(m.direction, c.direction) << i;
        // on the border, inside the zone
        const bool on_border = std::fabs(m.at.x - zone.x) < 0.01f || std::fabs(m.at.x - zone.xMax()) < 0.01f ||
                               std::fabs(m.at.y - zone.y) < 0.01f || std::fabs(m.at.y - zone.yMax()) < 0.01f;
        EXPECT_TRUE(on_border) << i << " at " << m.at.x << "," << m.at.y;
        EXPECT_GE(m.at.x, zone.x - 0.01f) << i;
        EXPECT_LE(m.at.x, zone.xMax() + 0.01f) << i;
        EXPECT_GE(m.at.y, zone.y - 0.01f) << i;
        EXPECT_LE(m.at.y, zone.yMax() + 0.01f) << i;
        if (i < 7) {  // the straight ones, where the marker lies exactly
            EXPECT_NEAR(m.at.x, c.at.x, 0.01f) << i;
            EXPECT_NEAR(m.at.y, c.at.y, 0.01f) << i;
        }
    }
}

namespace {
class EdgeArrowsTest : public RunScreenFixture {
protected:
    void Start() {
        WriteSave();
        BeginRun();
        auto* hud = PanelAs<PlayingPanel>("PlayingPanel");
        ASSERT_NE(hud, nullptr);
        GameObject* g = hud->GetTransform("edge_arrows");
        ASSERT_NE(g, nullptr);
        arrows_ = g->GetComponent<EdgeArrows>();
        ASSERT_NE(arrows_, nullptr);
    }
    // A point on the ground `right` units along +x and `up` along +z from the hero: up the screen is +z.
    Vector3 FromHero(float right, float up) const { return Hero()->transform()->position() + Vector3(right, 0, up); }
    std::vector<std::pair<bool, int>> Shown() const {
        std::vector<std::pair<bool, int>> out;
        for (const auto& s : arrows_->shown()) out.push_back({s.boss, s.marker.direction});
        return out;
    }
    int ActiveArrows() const {
        int n = 0;
        for (GameObject* child : arrows_->gameObject()->children()) n += child->activeSelf();
        return n;
    }

    EdgeArrows* arrows_ = nullptr;
};
}  // namespace

TEST_F(EdgeArrowsTest, OffScreenBossesAndBoxesAreMarkedAndOnScreenOnesAreNot) {
    Start();
    Tick();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(ActiveArrows(), 0);

    // A boss far above the screen and a box far to its right, another box in view.
    GameObject* boss = MonsterManager::Instance()->Create(109, "10005;3");
    ASSERT_NE(boss, nullptr);
    boss->transform()->SetPosition(FromHero(0, 60));
    BoxManager::Instance()->CreateDrop("10007;1", FromHero(40, 0));
    BoxManager::Instance()->CreateDrop("10007;1", FromHero(-4, 3));
    Tick();
    EXPECT_EQ(Shown(), (std::vector<std::pair<bool, int>>{{true, 2}, {false, 0}})) << "boss up, box right";
    EXPECT_EQ(ActiveArrows(), 2);
    auto* first = arrows_->gameObject()->Find("arrow_0")->GetComponent<UiImage>();
    ASSERT_NE(first->sprite(), nullptr);
    EXPECT_EQ(first->sprite()->name, "edge_arrow_2");
    EXPECT_GT(first->color.r, first->color.g) << "a boss's arrow is red";

    // The boss walks into view, to the lower left of the hero: its arrow goes, the box's stays.
    boss->transform()->SetPosition(FromHero(-2, -2));
    Tick();
    EXPECT_EQ(Shown(), (std::vector<std::pair<bool, int>>{{false, 0}}));
    EXPECT_EQ(ActiveArrows(), 1);
    // Now down and to the left, off the screen.
    boss->transform()->SetPosition(FromHero(-40, -40));
    Tick();
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0].first, true);
    EXPECT_TRUE(Shown()[0].second == 5 || Shown()[0].second == 6) << Shown()[0].second;
}
