#include "platform/scene/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace {
constexpr double kTimeEpsilon = 1e-9;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (h.promise().continuation) return h.promise().continuation;
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->MarkCurrentDone();
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "routine failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "routine failed\n");
    }
    std::terminate();
}

void WaitAwaitable::await_suspend(std::coroutine_handle<> h) {
    RoutineScheduler* s = RoutineScheduler::Current();
    assert(s && "a routine waited outside the scheduler");
    s->Suspend(h, *this);
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return 0;
    Entry e;
    e.id = next_id_++;
    e.owner = owner;
    e.root = root;
    e.resume = root;
    e.frame = frame_;
    e.phase = phase_;
    entries_.push_back(std::move(e));
    RoutineId id = entries_.back().id;
    Resume(entries_.size() - 1);
    return id;
}

void RoutineScheduler::Suspend(std::coroutine_handle<> resume_at, const WaitAwaitable& wait) {
    assert(current_index_ >= 0);
    Entry& e = entries_[static_cast<size_t>(current_index_)];
    e.resume = resume_at;
    e.kind = wait.kind;
    e.frame = frame_;
    e.phase = phase_;
    e.predicate = wait.predicate;
    if (wait.kind == WaitKind::ScaledTime) e.wake = scaled_time_ + wait.seconds;
    if (wait.kind == WaitKind::RealTime) e.wake = real_time_ + wait.seconds;
}

void RoutineScheduler::MarkCurrentDone() {
    if (current_index_ >= 0) entries_[static_cast<size_t>(current_index_)].done = true;
}

void RoutineScheduler::Resume(size_t index) {
    RoutineScheduler* prev_current = current_;
    long prev_index = current_index_;
    current_ = this;
    current_index_ = static_cast<long>(index);
    ++running_depth_;
    entries_[index].running = true;
    entries_[index].kind = WaitKind::None;
    std::coroutine_handle<> h = entries_[index].resume;
    h.resume();  // may start routines: entries_ can grow, so index, never a reference, survives this
    --running_depth_;
    current_ = prev_current;
    current_index_ = prev_index;
    Entry& e = entries_[index];
    e.running = false;
    if (e.done || e.stopped) Free(e);
}

void RoutineScheduler::Free(Entry& e) {
    if (e.root) e.root.destroy();
    e.root = {};
    e.resume = {};
    e.predicate = nullptr;
    e.done = true;
    needs_compact_ = true;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : entries_) {
        if (e.id != id || e.done) continue;
        if (e.running) e.stopped = true;
        else Free(e);
    }
    Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (Entry& e : entries_) {
        if (e.owner != owner || e.done) continue;
        if (e.running) e.stopped = true;
        else Free(e);
    }
    Compact();
}

void RoutineScheduler::StopEverything() {
    for (Entry& e : entries_) {
        if (e.done) continue;
        if (e.running) e.stopped = true;
        else Free(e);
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return !e.done && !e.stopped;
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += (!e.done && !e.stopped) ? 1 : 0;
    return n;
}

void RoutineScheduler::Compact() {
    if (!needs_compact_ || running_depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.done; });
    needs_compact_ = false;
}

void RoutineScheduler::RunFixedStep() {
    uint64_t p = ++phase_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.done || e.stopped || e.running || e.kind != WaitKind::FixedUpdate || e.phase >= p) continue;
        Resume(i);
    }
    Compact();
}

void RoutineScheduler::RunFrame() {
    ++phase_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.done || e.stopped || e.running || e.frame >= frame_) continue;
        bool ready = false;
        switch (e.kind) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledTime: ready = scaled_time_ + kTimeEpsilon >= e.wake; break;
            case WaitKind::RealTime: ready = real_time_ + kTimeEpsilon >= e.wake; break;
            case WaitKind::Until: ready = !e.predicate || e.predicate(); break;
            default: break;
        }
        if (ready) Resume(i);
    }
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    uint64_t p = ++phase_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.done || e.stopped || e.running || e.kind != WaitKind::EndOfFrame || e.phase >= p) continue;
        Resume(i);
    }
    Compact();
}
