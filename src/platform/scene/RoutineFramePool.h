#pragma once
// RoutineFramePool is where routine frames (the memory a started coroutine keeps its locals and
// where it waits in) come from: freed frames are kept in lists by size and handed out again, so a
// fight that starts hundreds of short routines a second allocates nothing once the first of each
// size has been made. Routine's promise type allocates through it; nothing else needs to.
// Frames are kept for the life of the thread that freed them (a few kilobytes at the cap); frames
// larger than the biggest size class go straight to the heap.

#include <cstddef>

class RoutineFramePool {
public:
    static void* Allocate(size_t bytes);
    static void Free(void* frame, size_t bytes) noexcept;
    // Frames of the calling thread waiting to be reused (tests read it).
    static size_t idleFrames();

    static constexpr size_t kGranularity = 32;
    static constexpr size_t kLargestPooled = 2048;
};
