#pragma once
// Private to the physics facility. Pool hands out objects of one type from chunks of neighbouring
// slots, reusing freed ones, so that the records the physics walks every step (bodies, shapes) lie
// close together in memory instead of wherever the heap put them between scene objects.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

template <class T, size_t kChunk = 256>
class Pool {
public:
    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    template <class... Args>
    T* New(Args&&... args) {
        void* slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            if (used_ == kChunk || chunks_.empty()) {
                chunks_.push_back(std::make_unique<Slot[]>(kChunk));
                used_ = 0;
            }
            slot = &chunks_.back()[used_++];
        }
        return new (slot) T(std::forward<Args>(args)...);
    }

    void Delete(T* object) {
        object->~T();
        free_.push_back(object);
    }

private:
    struct Slot {
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::vector<void*> free_;
    size_t used_ = 0;
};
