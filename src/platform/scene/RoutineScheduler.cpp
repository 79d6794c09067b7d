/*
 * Drives coroutines from suspension to suspension. Start runs a routine at once; each wait lands
 * in Suspend, which files the innermost frame and its condition in the root's entry, and a later
 * pass hands that entry to Resume. Ended or stopped entries are freed at once when possible, but
 * their slots return for reuse only in Compact, which holds off while any routine or pass is
 * active. SetClock must come before the passes of a frame, since waits are measured against its
 * values.
 */
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/scene/Behaviour.h"

namespace {
// Absorbs rounding in summed time: ten steps of 0.1 add up to just under 1, yet should end a
// one-second wait.
constexpr double kTimeEpsilon = 1e-9;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // An awaited routine passes control straight back to its awaiter within the same Resume; only
    // the outermost one marks the entry finished.
    if (h.promise().continuation) return h.promise().continuation;
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->MarkCurrentDone();
    return std::noop_coroutine();
}

// An exception that escapes a routine ends the process; it is rethrown here only to print its
// message.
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
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Entry& e = slots_[slot];
    e.owner = owner;
    e.owner_prev = kNone;
    e.owner_next = kNone;
    if (owner) {
        e.owner_next = owner->first_routine_;
        if (e.owner_next != kNone) slots_[e.owner_next].owner_prev = slot;
        owner->first_routine_ = slot;
    }
    e.root = root;
    e.resume = root;
    SetWait(e, WaitKind::None);
    e.wake = 0;
    e.frame = frame_;
    e.phase = phase_;
    e.finished = e.running = e.stopped = e.freed = false;
    // Listed before the first run: a routine that never waits is freed inside Resume, and Compact
    // finds slots to recycle only through the order.
    order_.push_back(slot);
    // Taken before Resume, which may move the entry or raise its generation. The id of a routine
    // that ended at once then simply matches nothing.
    RoutineId id = IdOf(slot, e.generation);
    Resume(slot);
    return id;
}

// If an outer routine awaits an inner one that waits 2 s at scaled time 10, the outer's entry gets
// the inner frame as resume and 12 as wake.
void RoutineScheduler::Suspend(std::coroutine_handle<> resume_at, const WaitAwaitable& wait) {
    assert(current_slot_ != kNone);
    Entry& e = slots_[current_slot_];
    e.resume = resume_at;
    SetWait(e, wait.kind);
    e.frame = frame_;
    e.phase = phase_;
    e.predicate = wait.predicate;
    if (wait.kind == WaitKind::ScaledTime) e.wake = scaled_time_ + wait.seconds;
    if (wait.kind == WaitKind::RealTime) e.wake = real_time_ + wait.seconds;
}

void RoutineScheduler::MarkCurrentDone() {
    if (current_slot_ != kNone) slots_[current_slot_].finished = true;
}

void RoutineScheduler::Resume(uint32_t slot) {
    // Saved because a routine can start another, which runs nested here; afterwards the outer
    // one's waits must reach its own entry again.
    RoutineScheduler* prev_current = current_;
    uint32_t prev_slot = current_slot_;
    current_ = this;
    current_slot_ = slot;
    ++busy_;
    slots_[slot].running = true;
    SetWait(slots_[slot], WaitKind::None);
    std::coroutine_handle<> h = slots_[slot].resume;
    h.resume();  // may start routines: slots_ can grow, so the slot number, never a reference, survives
    --busy_;
    current_ = prev_current;
    current_slot_ = prev_slot;
    Entry& e = slots_[slot];
    e.running = false;
    if (e.finished || e.stopped) Free(slot);
}

void RoutineScheduler::Unlink(Entry& e) {
    Behaviour* owner = e.owner;
    if (!owner) return;
    if (e.owner_prev != kNone) slots_[e.owner_prev].owner_next = e.owner_next;
    else owner->first_routine_ = e.owner_next;
    if (e.owner_next != kNone) slots_[e.owner_next].owner_prev = e.owner_prev;
    e.owner = nullptr;
    e.owner_prev = e.owner_next = kNone;
}

void RoutineScheduler::Free(uint32_t slot) {
    Entry& e = slots_[slot];
    if (e.freed) return;
    Unlink(e);
    SetWait(e, WaitKind::None);
    // Marked freed, with the generation moved on, before the frame is destroyed, so a local's
    // destructor that stops this same routine finds nothing left to do.
    e.freed = true;
    ++e.generation;
    e.predicate = nullptr;
    e.resume = {};
    Routine::Handle root = e.root;
    e.root = {};
    needs_compact_ = true;
    // Last: the frame's locals go now and may start or stop routines (slots_ may move).
    if (root) root.destroy();
}

void RoutineScheduler::StopSlot(uint32_t slot) {
    Entry& e = slots_[slot];
    if (e.freed) return;
    // A frame that is executing cannot be destroyed, and that includes one that is busy starting
    // another routine.
    if (e.running) {
        // It ends at its next wait; it no longer belongs to its behaviour, which may be going.
        Unlink(e);
        e.stopped = true;
    } else {
        Free(slot);
    }
}

const RoutineScheduler::Entry* RoutineScheduler::Lookup(RoutineId id, uint32_t* slot_out) const {
    // The low half is the slot plus one, so 0 can mean no routine: slot 4 at generation 3 has 5
    // below and 3 above.
    uint64_t low = id & 0xFFFFFFFFu;
    if (low == 0 || low > slots_.size()) return nullptr;
    uint32_t slot = static_cast<uint32_t>(low - 1);
    const Entry& e = slots_[slot];
    if (e.freed || e.generation != static_cast<uint32_t>(id >> 32)) return nullptr;
    if (slot_out) *slot_out = slot;
    return &e;
}

void RoutineScheduler::Stop(RoutineId id) {
    uint32_t slot;
    if (!Lookup(id, &slot)) return;
    StopSlot(slot);
    Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    if (!owner) {
        // Routines started without a behaviour have no list of their own.
        for (size_t i = 0; i < order_.size(); ++i) {
            uint32_t slot = order_[i];
            if (!slots_[slot].freed && !slots_[slot].owner) StopSlot(slot);
        }
        Compact();
        return;
    }
    auto* b = const_cast<Behaviour*>(owner);
    // The head is read afresh each round, as destroying a frame can change the list.
    while (b->first_routine_ != kNone) {
        uint32_t slot = b->first_routine_;
        // Unlinks it from the list head first, whichever way it goes.
        StopSlot(slot);
        if (b->first_routine_ == slot) Unlink(slots_[slot]);  // never left: keep the walk finite
    }
    Compact();
}

void RoutineScheduler::StopEverything() {
    // The size is checked each round, so routines started by destructors during the sweep are
    // stopped too.
    for (size_t i = 0; i < order_.size(); ++i) StopSlot(order_[i]);
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* e = Lookup(id, nullptr);
    return e && !e->stopped;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (uint32_t slot : order_) n += (!slots_[slot].freed && !slots_[slot].stopped) ? 1 : 0;
    return n;
}

void RoutineScheduler::Compact() {
    // Removing entries during a walk would shift the indices and skip routines. As slots become
    // free only here, none is ever in the order twice.
    if (!needs_compact_ || busy_ > 0) return;
    std::erase_if(order_, [this](uint32_t slot) {
        if (!slots_[slot].freed) return false;
        free_.push_back(slot);
        return true;
    });
    needs_compact_ = false;
}

void RoutineScheduler::RunFixedStep() {
    uint64_t p = ++phase_;
    if (waiting_[static_cast<int>(WaitKind::FixedUpdate)] == 0) return;
    ++busy_;
    // Fixed before the walk: routines started during it are appended beyond n and are not visited
    // in this pass.
    size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t slot = order_[i];
        const Entry& e = slots_[slot];
        // A wait begun during this step carries phase p and is left for the next step, so a
        // looping routine runs once per step.
        if (!Waiting(e) || e.kind != WaitKind::FixedUpdate || e.phase >= p) continue;
        Resume(slot);
    }
    --busy_;
    Compact();
}

void RoutineScheduler::RunFrame() {
    ++phase_;
    ++busy_;
    size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t slot = order_[i];
        const Entry& e = slots_[slot];
        // A wait begun in frame 10 is first looked at in frame 11, even one of zero seconds.
        if (!Waiting(e) || e.frame >= frame_) continue;
        bool ready = false;
        switch (e.kind) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledTime: ready = scaled_time_ + kTimeEpsilon >= e.wake; break;
            case WaitKind::RealTime: ready = real_time_ + kTimeEpsilon >= e.wake; break;
            case WaitKind::Until: ready = !e.predicate || e.predicate(); break;
            // Fixed-step and end-of-frame waits are left to their own passes.
            default: break;
        }
        if (ready) Resume(slot);
    }
    --busy_;
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    uint64_t p = ++phase_;
    if (waiting_[static_cast<int>(WaitKind::EndOfFrame)] == 0) return;
    ++busy_;
    size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t slot = order_[i];
        const Entry& e = slots_[slot];
        // Phases are compared here, not frames: a wait begun in RunFrame at phase 6 is met at
        // phase 7 in the same frame, while one begun during this pass holds until the next.
        if (!Waiting(e) || e.kind != WaitKind::EndOfFrame || e.phase >= p) continue;
        Resume(slot);
    }
    --busy_;
    Compact();
}
