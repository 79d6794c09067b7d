/*
 * Checks a map from int keys to strings that keeps insertion order while also finding entries by
 * key. The tests edit small maps, then compare the key sequence and look values up, because an
 * edit has to leave the order and the key index in agreement. The copy, move and clear tests look
 * for an index that still refers to another map's entries or to entries already gone.
 */
#include "platform/util/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Map = OrderedMap<int, std::string>;

// Walks begin() to end() instead of calling Keys(), so comparing the two results shows that both
// report the same order.
std::vector<int> KeysByIteration(const Map& m) {
    std::vector<int> keys;
    for (const auto& [k, v] : m) keys.push_back(k);
    return keys;
}

TEST(OrderedMapTest, IteratesInInsertionOrderNotKeyOrder) {
    Map m;
    // Sorted by key, this list would start at 7, so the sequence tells insertion order from key
    // order.
    for (int k : {40003, 1001, 52001, 7, 1002}) m.Add(k, std::to_string(k));
    EXPECT_EQ(KeysByIteration(m), (std::vector<int>{40003, 1001, 52001, 7, 1002}));
    EXPECT_EQ(m.Keys(), KeysByIteration(m));
    EXPECT_EQ(m.Size(), 5u);
}

TEST(OrderedMapTest, AddingAPresentKeyChangesNothing) {
    Map m{{1, "a"}, {2, "b"}};
    EXPECT_FALSE(m.TryAdd(1, "changed"));
    EXPECT_FALSE(m.Add(1, "changed"));
    EXPECT_EQ(*m.Find(1), "a");
    EXPECT_EQ(m.Keys(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(m.TryAdd(3, "c"));
    EXPECT_EQ(m.Keys(), (std::vector<int>{1, 2, 3}));
}

TEST(OrderedMapTest, SetReplacesInPlaceOrAppends) {
    Map m{{1, "a"}, {2, "b"}, {3, "c"}};
    m.Set(2, "B");
    m.Set(4, "d");
    EXPECT_EQ(m.Keys(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(*m.Find(2), "B");
    EXPECT_EQ(*m.Find(4), "d");
}

TEST(OrderedMapTest, IndexAppendsADefaultForAMissingKey) {
    Map m{{5, "x"}};
    EXPECT_EQ(m[5], "x");
    // The missing key gets a default string and operator[] returns a reference to it, so the "y"
    // lands in the stored value and not in a temporary.
    m[9] += "y";
    EXPECT_EQ(m.Keys(), (std::vector<int>{5, 9}));
    EXPECT_EQ(*m.Find(9), "y");
}

TEST(OrderedMapTest, RemoveKeepsTheOrderOfTheOthersAndTheIndexConsistent) {
    Map m;
    for (int k = 1; k <= 6; ++k) m.Add(k, std::to_string(k));
    EXPECT_TRUE(m.Remove(1));  // first
    EXPECT_TRUE(m.Remove(4));  // middle
    EXPECT_TRUE(m.Remove(6));  // last
    EXPECT_FALSE(m.Remove(4));
    EXPECT_EQ(m.Keys(), (std::vector<int>{2, 3, 5}));
    // Every surviving key still finds its own value, removed keys find nothing.
    for (int k : {2, 3, 5}) {
        ASSERT_NE(m.Find(k), nullptr);
        EXPECT_EQ(*m.Find(k), std::to_string(k));
    }
    for (int k : {1, 4, 6}) EXPECT_FALSE(m.Contains(k));
    // A removed key added again goes to the end.
    m.Add(1, "again");
    EXPECT_EQ(m.Keys(), (std::vector<int>{2, 3, 5, 1}));
}

TEST(OrderedMapTest, EraseWhileIteratingReturnsTheNextEntry) {
    Map m;
    for (int k = 1; k <= 6; ++k) m.Add(k, std::to_string(k));
    // Erase ends the life of the iterator it is given, so the loop goes on from the returned one:
    // erasing 2 yields 3, and erasing the last entry, 6, has to yield end() or the loop would not
    // stop.
    for (auto it = m.begin(); it != m.end();) it = (it->first % 2 == 0) ? m.Erase(it) : std::next(it);
    EXPECT_EQ(m.Keys(), (std::vector<int>{1, 3, 5}));
    EXPECT_FALSE(m.Contains(2));
    EXPECT_EQ(m.Size(), 3u);
}

TEST(OrderedMapTest, PointersStayValidWhileOtherEntriesComeAndGo) {
    Map m{{1, "one"}, {2, "two"}};
    std::string* two = m.Find(2);
    // Adds 197 entries after the pointer was taken; storage that relocated its entries while
    // growing would change the address compared below.
    for (int k = 3; k < 200; ++k) m.Add(k, "v");
    m.Remove(1);
    EXPECT_EQ(two, m.Find(2));
    EXPECT_EQ(*two, "two");
}

TEST(OrderedMapTest, CopiesAreIndependentAndMovesKeepTheIndex) {
    Map a{{3, "c"}, {1, "a"}, {2, "b"}};
    Map copy = a;
    copy.Remove(1);
    copy.Set(3, "C");
    EXPECT_EQ(a.Keys(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(*a.Find(3), "c");
    // The copy's index must point into the copy: changing through it must not touch the original.
    *copy.Find(2) = "B";
    EXPECT_EQ(*a.Find(2), "b");

    Map moved = std::move(copy);
    EXPECT_EQ(moved.Keys(), (std::vector<int>{3, 2}));
    EXPECT_EQ(*moved.Find(2), "B");
    moved.Remove(3);
    EXPECT_EQ(moved.Keys(), (std::vector<int>{2}));

    Map assigned;
    // An entry present before the assignment shows that assigning replaces the old contents, index
    // included, and does not merge.
    assigned.Add(99, "old");
    assigned = a;
    EXPECT_EQ(assigned, a);
    EXPECT_FALSE(assigned.Contains(99));
    assigned = std::move(moved);
    EXPECT_EQ(assigned.Keys(), (std::vector<int>{2}));
    EXPECT_EQ(*assigned.Find(2), "B");
}

TEST(OrderedMapTest, EqualityDependsOnOrder) {
    Map a{{1, "a"}, {2, "b"}};
    Map b{{2, "b"}, {1, "a"}};
    EXPECT_NE(a, b);
    // Taking 2 out of {2, 1} and adding it again puts it last, which gives the order of a.
    b.Remove(2);
    b.Add(2, "b");
    EXPECT_EQ(a, b);
}

TEST(OrderedMapTest, ClearEmptiesKeysAndIndex) {
    Map m{{1, "a"}, {2, "b"}};
    m.Clear();
    EXPECT_TRUE(m.Empty());
    EXPECT_EQ(m.Find(1), nullptr);
    // This succeeds only if the index has forgotten key 1 as well; a leftover index entry would
    // make it refuse.
    EXPECT_TRUE(m.TryAdd(1, "again"));
    EXPECT_EQ(m.Keys(), (std::vector<int>{1}));
}

}  // namespace
