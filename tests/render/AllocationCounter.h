#pragma once
// Counts heap allocations made by this test program while a counter is alive, through the global
// operator new that AllocationCounter.cpp replaces, so a test can show a warm path allocates nothing.

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    long count() const;

private:
    long start_;
};
