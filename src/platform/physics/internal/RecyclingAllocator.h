#pragma once
// Private to the physics facility. RecyclingAllocator is an allocator for node-based standard
// containers (the contact recorder's map of touching pairs): a node freed when a pair parts is kept
// and handed to the next pair that begins, so contacts coming and going every step allocate nothing
// once the fight has had as many at once as it will have. Arrays (a hash table's buckets) come from
// the heap as usual. Kept nodes stay for the life of the thread.

#include <cstddef>
#include <new>

template <class T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if (n == 1 && free_) {
            Slot* s = free_;
            free_ = s->next;
            return reinterpret_cast<T*>(s);
        }
        return static_cast<T*>(::operator new(n * sizeof(Slot)));
    }
    void deallocate(T* p, size_t n) noexcept {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        Slot* s = reinterpret_cast<Slot*>(p);
        s->next = free_;
        free_ = s;
    }

    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }

private:
    // Room for a T or for the link of the free list, whichever is larger.
    union Slot {
        Slot* next;
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    static inline thread_local Slot* free_ = nullptr;
};
