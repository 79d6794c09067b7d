#pragma once
// RoutineScheduler keeps the running routines of one World and resumes each when its wait is over.
// The World calls RunFixedStep after every physics step, RunFrame after Update and RunEndOfFrame after
// rendering. Routines are kept in start order and resumed in that order. A routine that is stopped
// while it is itself running (say it deactivates its own object) is freed at its next wait.
//
// Routines live in reusable slots; a RoutineId names a slot and the generation it was started in, so
// an id of a routine that ended never matches a later one. Each behaviour's routines are linked
// together, so stopping them (its object deactivated) costs as much as it has routines, and starting,
// stopping or ending one allocates nothing once the slots have grown to the fight's size.

#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/scene/Routine.h"

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() {
        slots_.reserve(256);
        order_.reserve(256);
        free_.reserve(256);
    }
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Behaviour* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Behaviour* owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    // Clock values the waits compare against; set by the World each frame.
    void SetClock(long frame, double scaled_time, double real_time) {
        frame_ = frame;
        scaled_time_ = scaled_time;
        real_time_ = real_time;
    }

    void RunFixedStep();
    void RunFrame();
    void RunEndOfFrame();

    // Called by the awaitables from inside a resumed routine.
    static RoutineScheduler* Current() { return current_; }
    void Suspend(std::coroutine_handle<> resume_at, const WaitAwaitable& wait);
    void MarkCurrentDone();

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Entry {
        uint32_t generation = 1;          // moves on when the slot is freed
        Behaviour* owner = nullptr;       // null once unlinked from its behaviour
        uint32_t owner_prev = kNone;      // the owner's other routines
        uint32_t owner_next = kNone;
        Routine::Handle root;             // outermost frame; owned
        std::coroutine_handle<> resume;   // innermost suspended frame
        WaitKind kind = WaitKind::None;
        double wake = 0;
        std::function<bool()> predicate;
        long frame = 0;                   // frame in which the wait began
        uint64_t phase = 0;               // phase counter when the wait began
        bool finished = false;            // ran to its end
        bool running = false;
        bool stopped = false;             // stop asked for while running
        bool freed = true;                // frame destroyed; the slot waits to leave the order
    };

    static RoutineId IdOf(uint32_t slot, uint32_t generation) {
        return (static_cast<RoutineId>(generation) << 32) | (static_cast<RoutineId>(slot) + 1);
    }
    // The live entry an id names, or null.
    const Entry* Lookup(RoutineId id, uint32_t* slot_out) const;
    void Resume(uint32_t slot);
    void Free(uint32_t slot);
    void StopSlot(uint32_t slot);
    void Unlink(Entry& e);
    void Compact();
    bool Waiting(const Entry& e) const { return !e.freed && !e.stopped && !e.running; }
    void SetWait(Entry& e, WaitKind kind) {
        --waiting_[static_cast<int>(e.kind)];
        e.kind = kind;
        ++waiting_[static_cast<int>(kind)];
    }

    std::vector<Entry> slots_;
    std::vector<uint32_t> order_;  // slots in start order; freed ones leave at the next compaction
    std::vector<uint32_t> free_;   // slots out of the order, ready for new routines
    long frame_ = 0;
    double scaled_time_ = 0;
    double real_time_ = 0;
    uint64_t phase_ = 0;
    bool needs_compact_ = false;
    // Routines waiting, by what they wait for: the fixed-step and end-of-frame passes are skipped
    // when nobody waits for them.
    int waiting_[static_cast<int>(WaitKind::Until) + 1] = {};
    int busy_ = 0;  // inside a routine or walking the order: compaction waits
    uint32_t current_slot_ = kNone;
    static inline RoutineScheduler* current_ = nullptr;
};
