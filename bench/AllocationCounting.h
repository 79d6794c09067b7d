#pragma once
// Counts the heap allocations a benchmark program makes, by replacing the global operator new (and
// every form of it, so that all the program frees with free() came from malloc()). Each benchmark is
// one source file: include this in it once. AllocationCount() is the number made so far, so a
// benchmark shows a hot path allocates nothing once warm.

// GCC cannot see that the replaced operator new below also allocates with malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocation_counting {
inline std::atomic<long> made{0};
inline void* Allocate(std::size_t n) noexcept {
    made.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
}  // namespace allocation_counting

inline long AllocationCount() { return allocation_counting::made.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) {
    if (void* p = allocation_counting::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocation_counting::Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocation_counting::Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
