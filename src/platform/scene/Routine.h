#pragma once
// Routine is the return type of a timed routine: a C++20 coroutine that waits with
//   co_await WaitForSeconds(s);          scaled game time (stops while the time scale is 0)
//   co_await WaitForSecondsRealtime(s);  real time (goes on while paused)
//   co_await NextFrame();                the next frame, after Update
//   co_await WaitForFixedUpdate();       the next physics step
//   co_await WaitForEndOfFrame();        the end of this frame, after rendering
//   co_await WaitUntil(predicate);       the first frame in which the predicate holds
//   co_await OtherRoutine();             another routine, run to its end inline
// A routine is started with Behaviour::StartRoutine, runs at once up to its first wait and belongs to
// that behaviour: it ends when the behaviour's object is deactivated or destroyed. The scheduler that
// resumes routines is RoutineScheduler, owned by the World. Routine frames come from
// RoutineFramePool.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/scene/RoutineFramePool.h"

using RoutineId = uint64_t;

enum class WaitKind : uint8_t { None, ScaledTime, RealTime, NextFrame, FixedUpdate, EndOfFrame, Until };

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        // Frames come from a pool: starting a routine allocates nothing once warm.
        static void* operator new(size_t bytes) { return RoutineFramePool::Allocate(bytes); }
        static void operator delete(void* frame, size_t bytes) noexcept { RoutineFramePool::Free(frame, bytes); }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inline; the awaiting routine goes on when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// The awaitables record what the current routine waits for in the scheduler.
struct WaitAwaitable {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

inline WaitAwaitable WaitForSeconds(double seconds) { return {WaitKind::ScaledTime, seconds, {}}; }
inline WaitAwaitable WaitForSecondsRealtime(double seconds) { return {WaitKind::RealTime, seconds, {}}; }
inline WaitAwaitable NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitAwaitable WaitForFixedUpdate() { return {WaitKind::FixedUpdate, 0, {}}; }
inline WaitAwaitable WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline WaitAwaitable WaitUntil(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, std::move(predicate)};
}
