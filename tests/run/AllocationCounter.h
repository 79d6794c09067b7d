#pragma once
// Counts the heap allocations this test program makes (the program replaces operator new), so a
// test can say that a hot path allocates nothing once warm:
//     long before = AllocationCounter::Count();  ...  EXPECT_EQ(AllocationCounter::Count() - before, 0);

struct AllocationCounter {
    static long Count();
};
