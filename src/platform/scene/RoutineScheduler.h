#pragma once
// RoutineScheduler keeps the running routines of one World and resumes each when its wait is over.
// The World calls RunFixedStep after every physics step, RunFrame after Update and RunEndOfFrame after
// rendering. Routines are kept in start order and resumed in that order. A routine that is stopped
// while it is itself running (say it deactivates its own object) is freed at its next wait.

#include <coroutine>
#include <vector>

#include "platform/scene/Routine.h"

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() { entries_.reserve(256); }
    ~RoutineScheduler();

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
    struct Entry {
        RoutineId id = 0;
        Behaviour* owner = nullptr;
        Routine::Handle root;             // outermost frame; owned
        std::coroutine_handle<> resume;   // innermost suspended frame
        WaitKind kind = WaitKind::None;
        double wake = 0;
        std::function<bool()> predicate;
        long frame = 0;                   // frame in which the wait began
        uint64_t phase = 0;               // phase counter when the wait began
        bool done = false;
        bool running = false;
        bool stopped = false;
    };

    void Resume(size_t index);
    void RunPhase(bool (*eligible)(const Entry&, const RoutineScheduler&));
    void Compact();
    void Free(Entry& e);

    std::vector<Entry> entries_;
    RoutineId next_id_ = 1;
    long frame_ = 0;
    double scaled_time_ = 0;
    double real_time_ = 0;
    uint64_t phase_ = 0;
    bool needs_compact_ = false;
    int running_depth_ = 0;
    long current_index_ = -1;
    static inline RoutineScheduler* current_ = nullptr;
};
