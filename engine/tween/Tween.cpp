/*
 * Plays values over time and groups them on timelines. A handle such as Tween or Sequence checks
 * its arguments and changes a shared TweenCore record, which does the work: Step advances the
 * clock, Start captures the first value, Render turns the clock into a loop and an eased fraction,
 * and Apply writes the result. A SequenceCore is itself such a record whose Apply moves a play
 * head over its children, with Advance when callbacks should run and Seek when they should not.
 * Callbacks may kill the tween they belong to, so the code checks dead again after running them.
 * Timing, nesting and relative settings have to be made before the start, while eases, callbacks
 * and pausing can change later.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// --- Eases ----------------------------------------------------------------------------------------

float EvaluateEase(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN too
    // The ends are returned outright, so a curve lands on exactly 0 and 1 whatever its rounding.
    // In between, the Back curves leave that range: InBack at 0.5 gives about -0.088.
    if (t >= 1.0f) return 1.0f;
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // The two halves meet at t = 0.5, where both give 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((c2 + 1.0f) * u - c2) * 0.5f;
            }
            float u = 2.0f * t - 2.0f;
            return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) * 0.5f;
        }
    }
    // A value outside the enum runs as linear.
    return t;
}

namespace detail {

// --- The record -------------------------------------------------------------------------------------

TweenCore::TweenCore(std::shared_ptr<Lifeline> o, float d)
    : owner(std::move(o)), duration(std::isfinite(d) && d > 0.0f ? d : 0.0), durationArg(d) {}

// A nested tween is as active as its sequence, even when it has finished, because the sequence may
// play it again. Without a parent it is inactive.
bool TweenCore::IsActive() const {
    if (dead || !owner->alive) return false;
    if (nested) return parent && parent->IsActive();
    return !finished;
}

// An empty slot counts as success. Sequences use this overload for their callback items, which are
// not part of TweenCallbacks.
bool TweenCore::Fire(std::function<void()>& slot) {
    if (!slot) return true;
    return RunSlot(slot, [](std::function<void()>& fn) { fn(); });
}

bool TweenCore::Fire(Slot which) {
    if (!cb) return true;
    TweenCallbacks& c = *cb;  // lives until the tween is released, which no callback can cause
    std::function<void()>& slot = c.*which;
    if (!slot) return true;
    const bool ok = RunSlot(slot, [](std::function<void()>& fn) { fn(); });
    // A callback may have set or cleared onUpdate, so the flag that Advance and ReachEnd test is
    // brought up to date.
    hasOnUpdate = static_cast<bool>(c.onUpdate);
    return ok;
}

bool TweenCore::FireWaypoint(int index) {
    if (!cb || !cb->onWaypoint) return true;
    return RunSlot(cb->onWaypoint, [index](std::function<void(int)>& fn) { fn(index); });
}

// Runs one frame. While busy is set, a Complete made from a callback is just noted, and it is
// carried out here once the step is over. busy has to be cleared first, or CompleteNow would put
// it off again. A failed step drops the tween without onKill.
void TweenCore::Step(double dt) {
    busy = true;
    const bool ok = Guarded([&] { Advance(dt); });
    busy = false;
    if (!ok) {
        Drop();
        return;
    }
    if (pendingComplete) {
        pendingComplete = false;
        CompleteNow();
    }
}

void TweenCore::Advance(double dt) {
    if (dead || finished) return;
    // Negative and NaN steps count as zero, so this path does not run backwards; Seek does that.
    if (!(dt > 0.0)) dt = 0.0;
    // With 0.1 seconds of delay left and a step of 0.25, the tween starts in this frame and gets
    // the remaining 0.15.
    if (delayLeft > 0.0) {
        delayLeft -= dt;
        if (delayLeft > Time::kEpsilon) return;
        // What is left of this frame after the delay goes into the tween.
        dt = delayLeft < 0.0 ? -delayLeft : 0.0;
        delayLeft = 0.0;
    }
    if (!started) {
        Start(true);
        if (dead) return;
    }
    position += dt;
    // Being within the tolerance of the end counts as the end, so rounding in the summed steps
    // does not cost an extra frame.
    if (position + Time::kEpsilon >= Total()) {
        ReachEnd();
        return;
    }
    Render(true);
    if (dead) return;
    if (hasOnUpdate) Fire(&TweenCallbacks::onUpdate);
}

// The order matters: Capture supplies the values that Distance measures, and the duration must be
// final before its inverse is taken. started is set first, so an onStart callback can no longer
// change the timing. Seek passes false to start silently.
void TweenCore::Start(bool callbacks) {
    started = true;
    Capture();
    if (speedBased && !nested) {
        const double distance = Distance();
        if (distance >= 0.0) {
            // For a speed-based tween the duration argument is a speed: a distance of 10 at 4 per
            // second takes 2.5 seconds. A speed that is zero, negative or not finite makes the
            // tween instant, and a negative distance leaves the duration as it was.
            const double speed = durationArg;
            duration = (std::isfinite(speed) && speed > 0.0) ? distance / speed : 0.0;
            if (!std::isfinite(duration)) duration = 0.0;
        }
    }
    // Endless loops of nothing would never end.
    if (loops < 0 && duration <= 0.0) loops = 1;
    invDuration = duration > 0.0 ? 1.0 / duration : 0.0;
    cycle = 0;
    if (callbacks && (!Fire(&TweenCallbacks::onStart) || dead)) return;
    Started(callbacks);
}

// Splits position into a loop number and a time inside that loop. With duration 2 and position 5
// it is loop 2 at local time 1, so the fraction is 0.5; a yoyo runs forward there, as 2 is even.
void TweenCore::Render(bool callbacks) {
    long long c;
    double local;
    // Without a duration the last loop is shown at its end, so a yoyo of two instant loops
    // finishes back at its start value.
    if (duration <= 0.0) {
        c = loops > 0 ? loops - 1 : 0;
        local = 0.0;
    } else if (position >= Total()) {
        // A plain division would name the loop after the last one here, so the last loop is shown
        // at its full length instead.
        c = loops - 1;
        local = duration;
    } else {
        // A loop that is within the tolerance of its end has ended, as the last one does.
        const double into = position + Time::kEpsilon - static_cast<double>(cycle) * duration;
        if (into >= 0.0 && into < duration) {
            c = cycle;  // most frames: still in the same loop
        } else {
            c = static_cast<long long>(std::floor((position + Time::kEpsilon) * invDuration));
            if (loops >= 0) c = std::min<long long>(c, loops - 1);
        }
        // The tolerance can choose the next loop slightly before position gets there, which would
        // make the local time negative without the clamp.
        local = std::clamp(position - static_cast<double>(c) * duration, 0.0, duration);
    }
    if (c > cycle) {
        // Show the end of the loop being left (sequence callbacks, the last waypoint), then the new one.
        const bool wasForward = loopType == LoopType::Restart || cycle % 2 == 0;
        Apply(wasForward ? 1.0f : 0.0f, wasForward, callbacks);
        if (dead) return;
        // Jumps straight to the new loop. When one long frame spans several loops, the ones in
        // between are not shown.
        cycle = c;
        // A yoyo walks back by itself; a restarting loop has to be rewound before it plays again.
        if (loopType == LoopType::Restart) {
            LoopRestarted(callbacks);
            if (dead) return;
        }
    } else if (c < cycle) {
        cycle = c;  // a sequence going back
    }
    const bool forward = loopType == LoopType::Restart || cycle % 2 == 0;
    float frac = duration > 0.0 ? (local >= duration ? 1.0f : static_cast<float>(local * invDuration)) : 1.0f;
    // Reversed before the ease is applied, so the way back retraces the curve of the way out.
    if (!forward) frac = 1.0f - frac;
    Apply(EvaluateEase(ease, frac), forward, callbacks);
}

// Shows the final value, then runs onUpdate, onComplete and onKill in that order. finished is set
// before onComplete, so a callback that asks finds the tween inactive unless it is nested. If a
// callback kills the tween, Kill has already run onKill and the rest is skipped.
void TweenCore::ReachEnd() {
    position = Total();
    Render(true);
    if (dead) return;
    if (hasOnUpdate && (!Fire(&TweenCallbacks::onUpdate) || dead)) return;
    finished = true;
    if (!Fire(&TweenCallbacks::onComplete) || dead) return;
    if (nested) return;  // may play again with its sequence
    dead = true;
    Fire(&TweenCallbacks::onKill);
    KillChildren();
    if (manager) manager->MarkDirty();
}

// Puts the tween at an absolute time, counted from the start of its delay, forwards or backwards
// and without callbacks. The values captured at the first start are kept.
void TweenCore::Seek(double clock) {
    if (dead) return;
    if (!(clock > 0.0)) clock = 0.0;
    const double pos = clock - delay;
    if (!started) {
        if (pos < -Time::kEpsilon) return;  // not reached yet: nothing to show
        Start(false);
    }
    // Back inside the delay the start value is shown and the wait is restored: a delay of 0.5 at
    // clock 0.2 leaves 0.3 to go.
    if (pos < 0.0) {
        delayLeft = -pos;
        position = 0.0;
    } else {
        delayLeft = 0.0;
        position = std::min(pos, Total());
    }
    // Worked out anew on each seek, so going back makes a finished tween playable again.
    finished = loops >= 0 && delayLeft <= 0.0 && position + Time::kEpsilon >= Total();
    Render(false);
}

// Jumps to the end with the usual callbacks. A tween that has not started is started first, so its
// values are captured and onStart runs before onComplete.
void TweenCore::CompleteNow() {
    if (dead || finished) return;
    if (nested) {
        Log::Warning("a tween inside a sequence completes with its sequence: Complete ignored");
        return;
    }
    if (!owner->alive) {
        Drop();
        return;
    }
    if (busy) {  // from one of its own callbacks: once the step is over
        pendingComplete = true;
        return;
    }
    busy = true;
    const bool ok = Guarded([&] {
        delayLeft = 0.0;
        if (!started) {
            Start(true);
            if (dead) return;
        }
        // With duration 2 and position 5 the third loop is running, so loops becomes 3 and the
        // tween ends where that loop ends. The cap keeps the cast to int in range.
        if (loops < 0) {
            // An endless loop ends with the loop it is in.
            const double c = duration > 0.0 ? std::floor(position / duration) + 1.0 : 1.0;
            loops = static_cast<int>(std::min(c, static_cast<double>(INT_MAX)));
        }
        ReachEnd();
    });
    busy = false;
    if (!ok) Drop();
}

// Stops where the value stands and runs onKill but not onComplete. dead is set first, so a Kill
// made from within onKill returns at once.
void TweenCore::Kill() {
    if (dead) return;
    if (!owner->alive) {  // its owner went first: no callback
        Drop();
        return;
    }
    dead = true;
    Fire(&TweenCallbacks::onKill);
    KillChildren();
    if (manager) manager->MarkDirty();
}

// Ends the tween without any callback. The children are dropped even if this tween was already
// dead.
void TweenCore::Drop() {
    if (!dead) {
        dead = true;
        if (manager) manager->MarkDirty();
    }
    KillChildren();
}

// Frees the callbacks and whatever they captured. Overrides call this first and then free what
// they hold themselves.
void TweenCore::Release() {
    cb.reset();
    hasOnUpdate = false;
}

// --- Sequences --------------------------------------------------------------------------------------

SequenceCore::~SequenceCore() {
    // A handle can keep a child alive after its sequence is gone. The child is marked dead and
    // loses its raw parent pointer, which would otherwise dangle.
    for (Item& it : items)
        if (it.tween) {
            it.tween->dead = true;
            it.tween->parent = nullptr;
        }
}

// Dead and finished sequences refuse silently, started ones with a warning. Once running, the
// items are sorted and walked by index, so the list has to stay as it is.
bool SequenceCore::CanChange(const char* what) const {
    if (dead || finished) return false;
    if (started) {
        Log::Warning(std::string(what) + " on a sequence that has already started: ignored");
        return false;
    }
    return true;
}

// Makes its checks before changing anything, so a refused tween stays as it was and can still run
// alone.
bool SequenceCore::Add(const std::shared_ptr<TweenCore>& child, double at) {
    if (!CanChange("adding a tween")) return false;
    if (!child) {
        Log::Warning("an empty tween handle cannot join a sequence: ignored");
        return false;
    }
    if (child->dead || child->started || child->finished || child->nested) {
        Log::Warning("a tween that has started, ended or sits in a sequence cannot join another: ignored");
        return false;
    }
    // Walks up through the parents, which catches a sequence put into itself and also one put into
    // something it already contains.
    for (TweenCore* p = this; p; p = p->parent)
        if (p == child.get()) {
            Log::Warning("a sequence cannot contain itself: ignored");
            return false;
        }
    if (child->loops < 0) {
        Log::Warning("endless loops inside a sequence play once");
        child->loops = 1;
    }
    if (child->speedBased) {
        Log::Warning("a speed-based tween inside a sequence takes its speed as a duration");
        child->speedBased = false;
    }
    child->nested = true;
    child->parent = this;
    if (child->manager) child->manager->MarkDirty();  // out of the top-level list
    Item item;
    item.at = std::max(0.0, at);
    // The length is read once. Later delay and loop changes are refused on a nested tween, but a
    // nested sequence should be filled before it joins, since growth after that is not seen here.
    item.length = child->Length();
    item.tween = child;
    // Join starts at this time. The duration grows just when the item ends later: with 2 seconds
    // so far, a tween of 3 at time 0 makes it 3, and one of 0.5 at time 1 leaves it at 2.
    lastStart = item.at;
    duration = std::max(duration, item.at + item.length);
    items.push_back(std::move(item));
    return true;
}

// Does not touch lastStart, so a Join after a callback still starts with the last tween added.
bool SequenceCore::AddCallback(std::function<void()> fn, double at) {
    if (!CanChange("adding a callback")) return false;
    Item item;
    item.at = std::max(0.0, at);
    item.callback = std::move(fn);
    duration = std::max(duration, item.at);
    items.push_back(std::move(item));
    return true;
}

void SequenceCore::Capture() {
    // ForwardTo stops at the first item that is still ahead and so needs this order. The stable
    // sort keeps items at the same time in the order they were added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    time = 0.0;
}

// Maps eased progress to a time on the timeline, clamped so that an overshooting ease stays inside
// it. The direction follows from the old play head, not from the flag, so a yoyo or a Back ease
// can move the children back.
void SequenceCore::Apply(float eased, bool /*forward*/, bool callbacks) {
    double target = eased >= 1.0f ? duration : std::clamp(static_cast<double>(eased), 0.0, 1.0) * duration;
    if (target >= time) ForwardTo(target, callbacks);
    else BackwardTo(target);
    time = target;
}

void SequenceCore::ForwardTo(double target, bool callbacks) {
    // Items in timeline order; no item can be added once the sequence runs.
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.at > target + Time::kEpsilon) break;
        if (!it.tween) {
            if (it.fired) continue;
            // Marked even when callbacks are off, so a callback that was sought past does not run
            // later.
            it.fired = true;
            if (callbacks && (!Fire(it.callback) || dead)) return;
            continue;
        }
        TweenCore* c = it.tween.get();
        if (c->dead) continue;
        // A child whose owner has gone is dropped, and the rest of the sequence plays on.
        if (!c->owner->alive) {
            c->Drop();
            continue;
        }
        // Capped at the child's length, so a step past its end still brings it exactly to its end.
        const double local = std::min(target - it.at, it.length);
        bool ok;
        if (callbacks) {
            if (c->finished) continue;
            // Advances the child by the gap between its own clock and the play head: a child at
            // 1.0 that should be at 1.25 gets 0.25.
            const double dt = local - c->Clock();
            c->busy = true;
            ok = c->Guarded([&] { c->Advance(dt); });
            c->busy = false;
        } else {
            ok = c->Guarded([&] { c->Seek(local); });
        }
        if (!ok) c->Drop();
        // A child's callback may have killed this sequence, and its remaining items must then stay
        // untouched.
        if (dead) return;
    }
}

void SequenceCore::BackwardTo(double target) {
    // Only what the play head sweeps over, latest first, so that of two tweens on one value the earlier
    // one shows as the head reaches it.
    const double from = time;
    for (size_t i = items.size(); i-- > 0;) {
        Item& it = items[i];
        if (!it.tween) {
            // Going back re-arms a callback without running it, so it runs again on the next way
            // forward. The tolerance includes one that sits exactly at the target.
            if (it.at > target - Time::kEpsilon) it.fired = false;
            continue;
        }
        // Skips items that begin after the old play head or end before the new one, as the sweep
        // does not touch them.
        if (it.at > from + Time::kEpsilon || it.at + it.length < target - Time::kEpsilon) continue;
        TweenCore* c = it.tween.get();
        if (c->dead || !c->started) continue;
        if (!c->owner->alive) {
            c->Drop();
            continue;
        }
        const double local = std::clamp(target - it.at, 0.0, it.length);
        if (!c->Guarded([&] { c->Seek(local); })) c->Drop();
        if (dead) return;
    }
}

// Rewinds the children silently before the next loop. Seek does not capture again, so later loops
// repeat the values of the first.
void SequenceCore::LoopRestarted(bool /*callbacks*/) {
    BackwardTo(0.0);
    time = 0.0;
}

// Children go through Drop, so their onKill does not run when the sequence is killed or completes.
void SequenceCore::KillChildren() {
    for (size_t i = 0; i < items.size(); ++i)
        if (auto& t = items[i].tween; t && !t->dead) t->Drop();
}

void SequenceCore::Release() {
    TweenCore::Release();
    // The items are moved out first, so the sequence is already empty while its children let go of
    // their callbacks.
    auto gone = std::move(items);
    items.clear();
    for (Item& it : gone)
        if (it.tween) {
            it.tween->dead = true;
            it.tween->parent = nullptr;
            it.tween->Release();
        }
}

// --- Generic values and calls ---------------------------------------------------------------------

namespace {

double DistanceOf(float a, float b) { return std::abs(static_cast<double>(b) - a); }
template <class V>
double DistanceOf(const V& a, const V& b) {
    return glm::length(b - a);
}

template <class T>
class ValueCore final : public TweenCore {
public:
    ValueCore(std::shared_ptr<Lifeline> o, float d, std::function<T()> g, std::function<void(T)> s, T v)
        : TweenCore(std::move(o), d), get_(std::move(g)), set_(std::move(s)), value_(v) {}

    // The getter runs at the start and not when the tween is made, so a delay picks up the value
    // of that later moment.
    void Capture() override {
        start_ = get_();
        end_ = relative ? start_ + value_ : value_;
    }
    double Distance() const override { return DistanceOf(start_, end_); }
    void Apply(float eased, bool, bool) override { set_(LerpExact(start_, end_, eased)); }
    // The getter and setter may hold captured objects, which are let go here even if a handle
    // keeps the record alive.
    void Release() override {
        TweenCore::Release();
        get_ = nullptr;
        set_ = nullptr;
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T value_, start_{}, end_{};
};

// A tween that writes nothing: its duration is the wait and its onComplete is the call.
class CallCore final : public TweenCore {
public:
    using TweenCore::TweenCore;
    std::string Label() const override { return "delayed call"; }
    void Apply(float, bool, bool) override {}
};

TweenManager* CurrentTweens(const char* what) {
    World* w = World::Current();
    if (!w) {
        Log::Error(std::string(what) + " made with no world to run it: ignored");
        return nullptr;
    }
    return &w->tweens();
}

bool HasOwner(const std::shared_ptr<Lifeline>& owner, const char* what) {
    if (owner) return true;
    Log::Error(std::string(what) + " made without an owner: ignored");
    return false;
}

// Refuses with a logged error and an empty handle. The methods of Tween check for an empty handle,
// so a chain of settings after a refusal does nothing.
template <class T>
Tween MakeValue(std::shared_ptr<Lifeline> owner, std::function<T()> get, std::function<void(T)> set, T end,
                float duration) {
    if (!HasOwner(owner, "a tween")) return {};
    if (!get || !set) {
        Log::Error("a tween made without a getter or setter: ignored");
        return {};
    }
    TweenManager* m = CurrentTweens("a tween");
    if (!m) return {};
    return m->Add(std::make_shared<ValueCore<T>>(std::move(owner), duration, std::move(get), std::move(set), end));
}

}  // namespace
}  // namespace detail

// --- Handles ----------------------------------------------------------------------------------------

namespace {
// Callbacks can be set at any time before death, also on a running or nested tween. The onUpdate
// flag has to follow, or a callback set later would not be run.
void SetSlot(const std::shared_ptr<detail::TweenCore>& core, detail::TweenCore::Slot slot, std::function<void()> fn) {
    if (!core || core->dead) return;
    auto& c = core->callbacks();
    c.Set(c.*slot, std::move(fn));
    core->hasOnUpdate = static_cast<bool>(c.onUpdate);
}

// Guards the settings that Start has already used or that a sequence has already measured. Empty,
// dead and finished tweens are refused without a warning.
bool Configurable(const std::shared_ptr<detail::TweenCore>& c, const char* what) {
    if (!c || c->dead || c->finished) return false;
    if (c->started || c->nested) {
        Log::Warning(std::string(what) + " on a tween that has started or sits in a sequence: ignored");
        return false;
    }
    return true;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    // Allowed while running: the next Render uses the new curve at the same progress, so the value
    // may jump.
    if (core_ && !core_->dead) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // delayLeft is counted down while delay keeps the full wait, which Seek needs. Negative and
    // non-finite waits become 0.
    if (Configurable(core_, "SetDelay")) core_->delay = core_->delayLeft = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (core_ && !core_->dead) core_->realTime = realTime;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Configurable(core_, "SetLoops")) {
        // Any negative count means endless and 0 means one loop.
        core_->loops = loops < 0 ? -1 : std::max(1, loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (Configurable(core_, "SetRelative")) core_->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (Configurable(core_, "SetSpeedBased")) core_->speedBased = speedBased;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    SetSlot(core_, &detail::TweenCallbacks::onStart, std::move(fn));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    SetSlot(core_, &detail::TweenCallbacks::onUpdate, std::move(fn));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    SetSlot(core_, &detail::TweenCallbacks::onComplete, std::move(fn));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    SetSlot(core_, &detail::TweenCallbacks::onKill, std::move(fn));
    return *this;
}

Tween& Tween::OnWaypointChange(std::function<void(int)> fn) {
    if (core_ && !core_->dead) core_->callbacks().SetWaypoint(std::move(fn));
    return *this;
}

void Tween::Pause() {
    if (core_ && !core_->dead) core_->paused = true;
}

void Tween::Play() {
    if (core_ && !core_->dead) core_->paused = false;
}

bool Tween::IsActive() const { return core_ && core_->IsActive(); }

// A nested tween plays when neither it nor the outermost sequence is paused.
bool Tween::IsPlaying() const {
    if (!IsActive()) return false;
    const detail::TweenCore* c = core_.get();
    while (c->nested && c->parent) c = c->parent;
    return !c->paused && !core_->paused;
}

void Tween::Kill(bool complete) {
    if (!core_) return;
    // CompleteNow ignores nested tweens, so one of those is killed where it stands even when
    // completion was asked for.
    if (complete && !core_->nested) core_->CompleteNow();
    else core_->Kill();
}

void Tween::Complete() {
    if (core_) core_->CompleteNow();
}

// The length of one loop. Before a speed-based tween starts this gives 0, because its distance has
// not been measured yet.
float Tween::Duration() const {
    if (!core_ || (core_->speedBased && !core_->started)) return 0.0f;
    return static_cast<float>(core_->duration);
}

float Tween::Elapsed() const {
    if (!core_) return 0.0f;
    const double d = core_->duration;
    if (d <= 0.0) return 0.0f;
    // At the end the remainder below would be 0, so the full duration is given instead. Midway,
    // position 5 with duration 2 gives 1.
    if (core_->loops >= 0 && core_->position >= core_->Total()) return static_cast<float>(d);
    return static_cast<float>(core_->position - std::floor(core_->position / d) * d);
}

int Tween::CompletedLoops() const {
    if (!core_) return 0;
    const double d = core_->duration;
    if (d <= 0.0) return core_->finished ? std::max(1, core_->loops) : 0;
    // The tolerance counts a loop as done when rounding leaves the position just short of its end.
    double n = std::floor(core_->position / d + Time::kEpsilon);
    if (core_->loops >= 0) n = std::min(n, static_cast<double>(core_->loops));
    return static_cast<int>(std::min(n, static_cast<double>(INT_MAX)));
}

// The cast is unchecked: a Sequence must hold a SequenceCore, as the one from NewSequence does, or
// nothing.
detail::SequenceCore* Sequence::seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }

// Starts the tween where the timeline ends so far. After appending tweens of 2 and 1 seconds they
// start at 0 and 2, and a Join then starts at 2 as well.
Sequence& Sequence::Append(Tween t) {
    if (auto* s = seq()) s->Add(t.core_, s->duration);
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    if (auto* s = seq()) s->Add(t.core_, s->lastStart);
    return *this;
}

// Also makes this the start that a following Join uses.
Sequence& Sequence::Insert(float at, Tween t) {
    if (auto* s = seq()) s->Add(t.core_, std::isfinite(at) ? at : 0.0f);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* s = seq();
    // Adds no item; the longer timeline makes the next Append start later, or leaves a pause at
    // the end.
    if (s && s->CanChange("AppendInterval") && std::isfinite(seconds) && seconds > 0.0f) s->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto* s = seq();
    if (s && s->CanChange("PrependInterval") && std::isfinite(seconds) && seconds > 0.0f) {
        // Everything moves by the same amount, lastStart included, so a later Join still lines up
        // with its tween.
        for (auto& it : s->items) it.at += seconds;
        s->lastStart += seconds;
        s->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = seq()) s->AddCallback(std::move(fn), s->duration);
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* s = seq()) s->AddCallback(std::move(fn), std::isfinite(at) ? at : 0.0f);
    return *this;
}

// --- Free functions ---------------------------------------------------------------------------------

Tween To(std::shared_ptr<Lifeline> owner, std::function<float()> get, std::function<void(float)> set, float end,
         float duration) {
    return detail::MakeValue<float>(std::move(owner), std::move(get), std::move(set), end, duration);
}

Tween To(std::shared_ptr<Lifeline> owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float duration) {
    return detail::MakeValue<Vec2>(std::move(owner), std::move(get), std::move(set), end, duration);
}

Tween To(std::shared_ptr<Lifeline> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float duration) {
    return detail::MakeValue<Vec3>(std::move(owner), std::move(get), std::move(set), end, duration);
}

Tween To(std::shared_ptr<Lifeline> owner, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end,
         float duration) {
    return detail::MakeValue<Vec4>(std::move(owner), std::move(get), std::move(set), end, duration);
}

Sequence NewSequence(std::shared_ptr<Lifeline> owner) {
    if (!detail::HasOwner(owner, "a sequence")) return {};
    TweenManager* m = detail::CurrentTweens("a sequence");
    if (!m) return {};
    // Starts with no length; the timeline grows as items are added. The record is shared between
    // the manager and the returned handle.
    auto core = std::make_shared<detail::SequenceCore>(std::move(owner), 0.0f);
    core->ease = Ease::Linear;  // the timeline itself; its tweens keep their own eases
    m->Add(core);
    return Sequence(std::move(core));
}

// A wait of zero or less ends on the first step. Completing the tween early makes the call at
// once, and killing it cancels the call.
Tween DelayedCall(std::shared_ptr<Lifeline> owner, float delay, std::function<void()> fn, bool ignoreTimeScale) {
    if (!detail::HasOwner(owner, "a delayed call")) return {};
    TweenManager* m = detail::CurrentTweens("a delayed call");
    if (!m) return {};
    auto core = std::make_shared<detail::CallCore>(std::move(owner), delay);
    core->ease = Ease::Linear;
    core->realTime = ignoreTimeScale;
    core->callbacks().onComplete = std::move(fn);
    return m->Add(std::move(core));
}

int KillTweensOf(const std::shared_ptr<Lifeline>& owner, bool complete) {
    World* w = World::Current();
    // Gives 0 when there is no world or no owner.
    return (w && owner) ? w->tweens().KillTweensOf(owner, complete) : 0;
}

}  // namespace engine
