// The endless ground: the first block of nine tiles, when the block is laid out again, tiles claimed
// back within their three seconds, spares hidden and reused, and the building spots of a tile.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "battle/MapManager.h"
#include "support/GameFixture.h"

namespace {
class MapManagerTest : public GameFixture {
protected:
    MapManagerTest() : GameFixture(3) {}
    std::vector<std::string> ResourceRoots() override { return {res_.str()}; }

    void SetUp() override {
        WriteResource("Map/tile.json",
                      R"({"name":"tile","scale":[100,1,100],"components":[{"type":"MeshRenderer","mesh":"plane"}]})");
        WriteResource("Map/hut.json",
                      R"({"name":"hut","components":[{"type":"MeshRenderer","mesh":"box"}]})");
        GameFixture::SetUp();
        manager_ = world_->CreateGameObject("MapManager")->AddComponent<MapManager>();
        manager_->ground = "Map/tile";
        manager_->build_list = {"Map/hut"};
        hero_ = world_->CreateGameObject("hero");
        manager_->player = hero_;
        Tick(1);
    }
    void MoveHero(float x, float z) {
        hero_->transform()->SetPosition(Vector3(x, 0, z));
        Tick(2);
    }
    std::set<MapManager::TileKey> Keys() const {
        std::set<MapManager::TileKey> keys;
        for (const auto& [key, tile] : manager_->terrainLoaded()) keys.insert(key);
        return keys;
    }
    static std::set<MapManager::TileKey> Block(int cx, int cz) {
        std::set<MapManager::TileKey> keys;
        for (int a = -1; a <= 1; ++a)
            for (int b = -1; b <= 1; ++b) keys.insert({cx + a * 100, cz + b * 100});
        return keys;
    }

    MapManager* manager_ = nullptr;
    GameObject* hero_ = nullptr;
};
}  // namespace

TEST_F(MapManagerTest, StartsWithNineTilesAroundTheOrigin) {
    EXPECT_FLOAT_EQ(manager_->map_size.x, 100);
    EXPECT_FLOAT_EQ(manager_->map_size.z, 100);
    EXPECT_EQ(Keys(), Block(0, 0));
    for (const auto& [key, tile] : manager_->terrainLoaded()) {
        ASSERT_TRUE(tile);
        EXPECT_TRUE(tile->activeSelf());
        EXPECT_EQ(tile->transform()->position(), Vector3(key.first, 0, key.second));
    }
}

TEST_F(MapManagerTest, MovingOneTileSizeKeepsTheBlockAndALittleMoreLaysItOut) {
    MoveHero(100, 0);
    EXPECT_EQ(Keys(), Block(0, 0));
    MoveHero(100.6f, -3.4f);
    EXPECT_EQ(manager_->lastPos(), (MapManager::TileKey{101, -3}));
    EXPECT_EQ(Keys(), Block(101, -3));
    // None of the old spots match, so the nine old tiles wait, still shown, for three seconds.
    EXPECT_EQ(manager_->waitingCount(), 9u);
    Tick(static_cast<int>(2.9 / kFrame));
    EXPECT_EQ(manager_->waitingCount(), 9u);
    Tick(static_cast<int>(0.2 / kFrame));
    EXPECT_EQ(manager_->waitingCount(), 0u);
    EXPECT_EQ(manager_->spareCount(), 9u);
}

TEST_F(MapManagerTest, ComingBackWithinThreeSecondsClaimsTheWaitingTiles) {
    std::set<GameObject*> first;
    for (const auto& [key, tile] : manager_->terrainLoaded()) first.insert(tile.Get());
    MoveHero(101, 0);
    Tick(60);
    MoveHero(0, 0);  // 101 from the new centre: laid out again around the origin
    std::set<GameObject*> back;
    for (const auto& [key, tile] : manager_->terrainLoaded()) back.insert(tile.Get());
    EXPECT_EQ(back, first);
    // Only the block around x = 101 waits now; after its delay the claimed tiles are still shown.
    EXPECT_EQ(manager_->waitingCount(), 9u);
    Tick(static_cast<int>(3.5 / kFrame));
    for (GameObject* tile : back) EXPECT_TRUE(tile->activeSelf());
    EXPECT_EQ(manager_->spareCount(), 9u);
}

TEST_F(MapManagerTest, SparesAreReusedBeforeNewTilesAreMade) {
    MoveHero(101, 0);
    Tick(static_cast<int>(3.5 / kFrame));
    const size_t made = manager_->gameObject()->children().size();
    MoveHero(202, 0);
    EXPECT_EQ(manager_->gameObject()->children().size(), made);
    EXPECT_EQ(manager_->spareCount(), 0u);
}

TEST_F(MapManagerTest, BuildingsStandOnDistinctSpotsAwayFromTheEdge) {
    std::set<std::pair<int, int>> all_spots;
    for (const auto& [key, tile] : manager_->terrainLoaded()) {
        std::set<std::pair<int, int>> spots;
        for (GameObject* child : tile->children()) {
            const Vector3 local = child->transform()->position() - tile->transform()->position();
            const int x = static_cast<int>(std::lround(local.x)), z = static_cast<int>(std::lround(local.z));
            EXPECT_TRUE(x >= -30 && x <= 20 && x % 10 == 0) << x;
            EXPECT_TRUE(z >= -30 && z <= 20 && z % 10 == 0) << z;
            spots.insert({x, z});
            all_spots.insert({x, z});
            // A 100-unit tile shows its buildings at their own size.
            EXPECT_NEAR(child->transform()->lossyScale().x, 1.0f, 1e-5);
        }
        EXPECT_EQ(spots.size(), 5u);
    }
    // Across nine tiles the draws reach both ends of the grid of spots.
    EXPECT_TRUE(all_spots.count({-30, -30}) || all_spots.count({-30, 20}) || all_spots.count({20, -30}) ||
                all_spots.count({20, 20}));
}

TEST_F(MapManagerTest, ARunBeginsWithNoTallBuildingOnItsFirstScreen) {
    std::ofstream(res_.path() / "Map/tower.json")
        << R"({"name":"tower","components":[{"type":"SeeThrough","radius":2,"height":10}]})";
    std::ofstream(res_.path() / "Map/crate.json")
        << R"({"name":"crate","components":[{"type":"SeeThrough","radius":2,"height":2}]})";
    auto* ground = world_->CreateGameObject("ground")->AddComponent<MapManager>();
    ground->ground = "Map/tile";
    ground->build_list = {"Map/tower", "Map/crate"};
    ground->build_num = 30;
    ground->start_clear = Vector2(16, 28);
    ground->tall_height = 5;
    GameObject* first = world_->CreateGameObject("first hero");
    first->transform()->SetPosition(Vector3(5, 0, 5));
    ground->player = first;
    Tick(2);
    ASSERT_EQ(ground->startPoint(), Vector3(5, 0, 5));

    // What is hidden: tall ones inside the area around the start, nothing low, nothing outside.
    auto check = [&](const Vector3& start, const char* when) {
        int hidden = 0, tall_shown = 0;
        for (const auto& [key, tile] : ground->terrainLoaded()) {
            for (GameObject* b : tile->children()) {
                const Vector3 p = b->transform()->position();
                const bool tall = b->name().rfind("tower", 0) == 0;
                const bool inside = std::abs(p.x - start.x) <= 16 && std::abs(p.z - start.z) <= 28;
                EXPECT_EQ(b->activeSelf(), !(tall && inside)) << when << ": " << b->name() << " at " << p.x << "," << p.z;
                hidden += !b->activeSelf();
                tall_shown += tall && b->activeSelf();
            }
        }
        EXPECT_GT(hidden, 0) << when;
        EXPECT_GT(tall_shown, 0) << when;
    };
    check(Vector3(5, 0, 5), "the first run");

    // The next run begins elsewhere on the same tiles: its own start is cleared, the old one shows again.
    GameObject* next = world_->CreateGameObject("next hero");
    next->transform()->SetPosition(Vector3(-20, 0, 30));
    ground->player = next;
    Tick(2);
    EXPECT_EQ(ground->startPoint(), Vector3(-20, 0, 30));
    check(Vector3(-20, 0, 30), "the next run");

    struct Case {
        Vector3 at;
        float height;
        bool cleared;
    };
    const Case cases[] = {
        {{-20, 0, 30}, 10, true},  {{-4, 0, 58}, 10, true},  {{-36, 0, 2}, 10, true},
        {{-3, 0, 30}, 10, false},  {{-20, 0, 59}, 10, false}, {{-20, 0, 30}, 4.9f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ground->ClearsAtStart(c.at, c.height), c.cleared) << c.at.x << "," << c.at.z << " h " << c.height;
}
