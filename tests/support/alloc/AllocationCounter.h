#pragma once
// Counts the heap allocations a test program makes, so a test can say that a hot path allocates
// nothing once warm:
//     long before = AllocationCounter::Count();  ...  EXPECT_EQ(AllocationCounter::Count() - before, 0);
// The count comes from the global operator new that AllocationCounter.cpp replaces; only the test
// programs that count allocations link it (CMakeLists.txt lists them), so the others keep the
// sanitizer's own new/delete checks.

struct AllocationCounter {
    static long Count();
};
