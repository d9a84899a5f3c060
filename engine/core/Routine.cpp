/*
 * Steps coroutines forward frame by frame. Start runs a routine up to its first wait; the wait
 * object's await_suspend writes what it waits for into the routine's record, and the two phase
 * functions later resume the records whose wait is over. Nested routines share their root's
 * record, whose stack tells Resume which coroutine is innermost. A routine stopped in the middle
 * of its own step is only marked, and Resume destroys it when the step returns.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Waits are set by the routine that is running; the scheduler knows which one that is.
thread_local const Time* tCurrentTime = nullptr;
thread_local bool tInEndOfFramePhase = false;

// The frame stamped here is what Ready counts from. Outside a scheduler's step there is no clock,
// and the record stays as it was.
void SetWait(Routine::Handle h, WaitKind kind) {
    RoutineRecord* r = h.promise().record;
    if (!r || !tCurrentTime) return;
    r->wait = kind;
    r->waitSetFrame = tCurrentTime->frameCount;
}

}  // namespace

// Leaves the record's stack and hands control straight to the awaiting routine. The root stays on
// the stack and has no continuation, so control falls back to Resume, which then sees it done.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    RoutineRecord* r = h.promise().record;
    if (r && r->stack.size() > 1 && r->stack.back() == h) r->stack.pop_back();
    if (h.promise().continuation) return h.promise().continuation;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (h_) h_.destroy();
        h_ = other.h_;
        other.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// The child takes over the parent's record, so its waits hold up the whole chain, and it goes on
// the stack so that Resume continues it rather than the parent. Returning its handle starts it at
// once.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineRecord* r = parent.promise().record;
    h_.promise().record = r;
    h_.promise().continuation = parent;
    if (r) r->stack.push_back(h_);
    return h_;
}

void Routine::await_resume() {
    // Carries a nested routine's exception into the one awaiting it; if nobody catches it on the
    // way up, Resume logs it at the root.
    if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
}

void WaitForFrames::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Frames);
    // Zero would be over in the same frame, so it counts as one. A wait of 3 begun in frame 10
    // ends in frame 13.
    if (auto* r = h.promise().record) r->framesToWait = frames == 0 ? 1 : frames;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::GameSeconds);
    if (auto* r = h.promise().record; r && tCurrentTime) r->wakeTime = tCurrentTime->time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::RealSeconds);
    if (auto* r = h.promise().record; r && tCurrentTime) r->wakeTime = tCurrentTime->unscaledTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Until);
    // Takes over the function the constructor allocated and frees it even without a record, so a
    // WaitUntil can be awaited only once.
    std::unique_ptr<std::function<bool()>> condition(condition_);
    if (auto* r = h.promise().record) r->until = std::move(*condition);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::EndOfFrame);
    // A wait begun inside the end-of-frame phase belongs to the next frame's.
    if (auto* r = h.promise().record; r && tInEndOfFramePhase) r->framesToWait = 1;
    else if (r) r->framesToWait = 0;
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, std::shared_ptr<Lifeline> owner, const void* ownerKey,
                                      std::string ownerName) {
    if (!routine.valid()) return {};
    if (owner && !owner->alive) return {};
    auto r = std::make_shared<RoutineRecord>();
    r->owner = std::move(owner);
    r->ownerKey = ownerKey;
    r->ownerName = std::move(ownerName);
    r->root = routine.Release();
    r->root.promise().record = r.get();
    if (r->ownerKey) {
        ++liveByOwner_[r->ownerKey];
        r->counted = true;
    }
    r->stack.push_back(r->root);
    // Listed and counted before its first step, so that StopAllOwnedBy called from within that
    // step finds it.
    records_.push_back(r);
    Resume(r);
    return RoutineHandle(r);
}

void RoutineScheduler::Forget(RoutineRecord& r) {
    if (!r.counted) return;
    // Cleared first, so a record destroyed twice lowers its owner's count once.
    r.counted = false;
    auto it = liveByOwner_.find(r.ownerKey);
    if (it != liveByOwner_.end() && --it->second <= 0) liveByOwner_.erase(it);
}

// The coroutine must be suspended. Destroying its frame runs the destructors of its locals, which
// may call back into the scheduler, so the record is marked stopped and its root cleared
// beforehand.
void RoutineScheduler::Destroy(RoutineRecord& r) {
    Forget(r);
    r.stopped = true;
    r.stack.clear();
    r.until = nullptr;
    if (r.root) {
        Routine::Handle root = r.root;
        r.root = nullptr;
        root.destroy();
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto r = handle.record();
    if (!r || r->finished || r->stopped) return;
    if (r->running) {
        r->stopped = true;  // destroyed once its current step returns
        return;
    }
    Destroy(*r);
}

void RoutineScheduler::StopAllOwnedBy(const void* ownerKey) {
    if (!liveByOwner_.count(ownerKey)) return;
    // By index over the routines there were: records leave the list only in Sweep, and one that a dying
    // coroutine frame starts meanwhile survives.
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *records_[i];
        if (r.ownerKey != ownerKey || r.finished || r.stopped) continue;
        if (r.running) r.stopped = true;
        else Destroy(r);
    }
}

void RoutineScheduler::StopAll() {
    // A copy, since destroying a coroutine frame may start routines and so grow the list.
    auto snapshot = records_;
    for (auto& r : snapshot)
        if (!r->running) Destroy(*r);
        else r->stopped = true;
    Sweep();
}

bool RoutineScheduler::Ready(const RoutineRecord& r) const {
    const std::uint64_t frame = time_.frameCount;
    switch (r.wait) {
        // Reached when a routine suspended on something other than the wait objects here; it goes
        // on in the next frame.
        case WaitKind::None: return frame > r.waitSetFrame;
        case WaitKind::Frames: return frame >= r.waitSetFrame + r.framesToWait;
        case WaitKind::GameSeconds: return frame > r.waitSetFrame && time_.time + Time::kEpsilon >= r.wakeTime;
        case WaitKind::RealSeconds:
            return frame > r.waitSetFrame && time_.unscaledTime + Time::kEpsilon >= r.wakeTime;
        case WaitKind::Until: {
            if (frame <= r.waitSetFrame) return false;
            bool ok = false;
            Guard([&r] { return "routine condition of " + r.ownerName; }, [&] { ok = r.until && r.until(); });
            return ok;
        }
        case WaitKind::EndOfFrame: return false;  // the end-of-frame phase's
    }
    return false;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineRecord>& r) {
    if (r->owner && !r->owner->alive) {
        Destroy(*r);
        return;
    }
    if (r->stack.empty()) return;
    // Restored afterwards, because a step may start another routine and so enter Resume again.
    const Time* previousTime = tCurrentTime;
    tCurrentTime = &time_;
    r->wait = WaitKind::None;
    r->waitSetFrame = time_.frameCount;
    r->running = true;
    r->stack.back().resume();
    r->running = false;
    tCurrentTime = previousTime;

    if (r->root && r->root.done()) {
        r->finished = true;
        if (auto e = r->root.promise().exception)
            Log::Error("exception in routine of " + r->ownerName + ": " + ExceptionMessage(e));
        Destroy(*r);
        // Destroy marks the record stopped; one that ran to its end is left as finished only.
        r->stopped = false;
    } else if (r->stopped) {
        Destroy(*r);
    }
}

void RoutineScheduler::RunRoutinePhase() {
    // By index over the routines there were at the start: new ones wait for the next frame, and records
    // leave the list only in Sweep.
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *records_[i];
        if (r.finished || r.stopped || r.running) continue;
        // Comes before Ready, so that no WaitUntil condition runs for an owner that is gone.
        if (r.owner && !r.owner->alive) {
            Destroy(r);
            continue;
        }
        if (Ready(r)) {
            // A copy, because the step may start routines and reallocate the list, which would
            // leave a reference to this element dangling.
            std::shared_ptr<RoutineRecord> keep = records_[i];
            Resume(keep);
        }
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFramePhase() {
    tInEndOfFramePhase = true;
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *records_[i];
        if (r.finished || r.stopped || r.running) continue;
        // A wait begun in frame 10 before this phase has framesToWait 0 and ends in frame 10; one
        // begun during the phase has 1 and ends in frame 11.
        if (r.wait == WaitKind::EndOfFrame && time_.frameCount >= r.waitSetFrame + r.framesToWait) {
            std::shared_ptr<RoutineRecord> keep = records_[i];
            Resume(keep);
        }
    }
    tInEndOfFramePhase = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (records_.empty()) return;
    std::erase_if(records_, [](const std::shared_ptr<RoutineRecord>& r) {
        // A stopped routine still in its step stays listed until Resume has destroyed it.
        return (r->finished || r->stopped) && !r->running;
    });
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& r : records_)
        if (!r->finished && !r->stopped) ++n;
    return n;
}

}  // namespace engine
