// GCC cannot see that the replaced operator new below also allocates with malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "render/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Replaces the program's global new and delete with malloc and free and raises one shared total on
// each new; a counter object remembers the total at its construction and reports the growth since.
std::atomic<long> g_allocations{0};
}

void* operator new(size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

AllocationCounter::AllocationCounter() : start_(g_allocations.load()) {}
AllocationCounter::~AllocationCounter() = default;
long AllocationCounter::count() const { return g_allocations.load() - start_; }
