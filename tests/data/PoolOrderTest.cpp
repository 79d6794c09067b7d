// The object pool hands objects back oldest first however often its queue wraps round and grows,
// and skips the ones destroyed while they waited.

#include <gtest/gtest.h>

#include <vector>

#include "data/PoolUtil.h"
#include "platform/scene/World.h"

TEST(PoolOrderTest, OldestFirstAcrossWrapsAndGrowth) {
    World world;
    PoolUtil pool;
    std::vector<GameObject*> made;
    for (int i = 0; i < 40; ++i) made.push_back(world.CreateGameObject("shot(Clone)"));
    size_t next_in = 0, next_out = 0;
    // Pushes and takes in uneven rounds, so the ring wraps before and after each growth.
    for (int round : {5, 3, 9, 2, 14, 6, 1}) {
        for (int i = 0; i < round && next_in < made.size(); ++i) pool.PushObject(made[next_in++]);
        for (int i = 0; i < round / 2 + 1 && next_out < next_in; ++i) {
            GameObject* got = pool.GetObject("shot");
            ASSERT_EQ(got, made[next_out]) << "object " << next_out;
            EXPECT_TRUE(got->activeSelf());
            ++next_out;
        }
    }
    EXPECT_EQ(pool.Count("shot"), next_in - next_out);
    // One destroyed while it waited is used up and answered with nothing; the next comes after it.
    world.DestroyImmediate(made[next_out]);
    EXPECT_EQ(pool.GetObject("shot"), nullptr);
    EXPECT_EQ(pool.GetObject("shot"), made[next_out + 1]);
    while (pool.GetObject("shot")) {}
    EXPECT_EQ(pool.Count("shot"), 0u);
}
