// The hero's magazine on its own: gifts of bullets and a reload run frame by frame, including the
// edges the hero's speed-ups reach (a reload shortened under way, a reload of no length).

#include "run/HeroMagazine.h"

#include <gtest/gtest.h>

namespace {

TEST(HeroMagazine, AGiftArrivesWholeUnlessTheMagazineIsFull) {
    struct Case {
        int before, add, capacity, after;
        bool added;
    };
    for (const Case& c : {Case{2, 2, 5, 4, true}, Case{4, 2, 5, 6, true}, Case{5, 2, 5, 5, false}, Case{7, 1, 5, 7, false}}) {
        HeroMagazine m;
        m.count = c.before;
        EXPECT_EQ(m.Add(c.add, c.capacity), c.added) << c.before << " + " << c.add;
        EXPECT_EQ(m.count, c.after) << c.before << " + " << c.add;
    }
}

TEST(HeroMagazine, AReloadEndsFullWhenItsTimeIsReachedEvenIfShortenedUnderWay) {
    HeroMagazine m;
    m.count = 1;
    m.reloading = true;
    EXPECT_FLOAT_EQ(m.Advance(0.5f, 2), 0.25f);
    EXPECT_FALSE(m.ReloadDone());
    // A speed-up halves the reload: the half second already run now counts for half of it.
    EXPECT_FLOAT_EQ(m.Advance(0.5f, 1), 1.0f);
    ASSERT_TRUE(m.ReloadDone());
    m.FinishReload(6);
    EXPECT_EQ(m.count, 6);
    EXPECT_FALSE(m.reloading);
    EXPECT_EQ(m.reload_elapsed, 0);
}

TEST(HeroMagazine, AReloadOfNoLengthIsDoneAtOnceAndShowsFull) {
    HeroMagazine m;
    m.reloading = true;
    EXPECT_EQ(m.Advance(0, 0), 1.0f) << "no division by a zero length";
    EXPECT_TRUE(m.ReloadDone());
}

}  // namespace
