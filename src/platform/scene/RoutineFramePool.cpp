#include "platform/scene/RoutineFramePool.h"

#include <new>

namespace {
constexpr size_t kClasses = RoutineFramePool::kLargestPooled / RoutineFramePool::kGranularity;

// A free frame holds the link to the next free frame of its size.
struct FreeFrame {
    FreeFrame* next;
};

struct FreeLists {
    FreeFrame* heads[kClasses] = {};
    size_t idle = 0;
};
thread_local FreeLists lists;

// Size class c holds frames of (c + 1) × granularity bytes.
size_t ClassOf(size_t bytes) { return (bytes + RoutineFramePool::kGranularity - 1) / RoutineFramePool::kGranularity - 1; }
}  // namespace

void* RoutineFramePool::Allocate(size_t bytes) {
    if (bytes == 0 || bytes > kLargestPooled) return ::operator new(bytes);
    size_t c = ClassOf(bytes);
    if (FreeFrame* f = lists.heads[c]) {
        lists.heads[c] = f->next;
        --lists.idle;
        return f;
    }
    return ::operator new((c + 1) * kGranularity);
}

void RoutineFramePool::Free(void* frame, size_t bytes) noexcept {
    if (!frame) return;
    if (bytes == 0 || bytes > kLargestPooled) {
        ::operator delete(frame);
        return;
    }
    size_t c = ClassOf(bytes);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = lists.heads[c];
    lists.heads[c] = f;
    ++lists.idle;
}

size_t RoutineFramePool::idleFrames() { return lists.idle; }
