#pragma once
// Inside the tween facility: the record every Tween handle points at, and the kinds of tweens.
// Not for use outside engine/tween/.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class TweenManager;
class Transform;
}  // namespace engine

namespace engine::detail {

class SequenceCore;

// Callbacks live apart from the record: most tweens have few or none, and the per-frame work then stays
// in one or two cache lines.
struct TweenCallbacks {
    std::function<void()> onStart, onUpdate, onComplete, onKill;
    std::function<void(int)> onWaypoint;
    // The slot whose callback runs now, and whether it was set meanwhile (a callback that replaced or
    // cleared itself stays so).
    const void* firing = nullptr;
    bool replaced = false;

    void Set(std::function<void()>& slot, std::function<void()> fn) {
        slot = std::move(fn);
        if (firing == &slot) replaced = true;
    }
    void SetWaypoint(std::function<void(int)> fn) {
        onWaypoint = std::move(fn);
        if (firing == &onWaypoint) replaced = true;
    }
};

class TweenCore {
public:
    TweenCore(std::shared_ptr<Lifeline> owner, float duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- Driving ------------------------------------------------------------------------------
    // One frame of a top-level tween: guard, pending completion.
    void Step(double dt);
    // Delay, start, play head and end; callbacks run. Used for top-level tweens and by sequences.
    void Advance(double dt);
    // Sequences: puts the play head at `clock` (delay included) without any callback.
    void Seek(double clock);
    void CompleteNow();
    void Kill();
    // Gone without a word: the owner died or a callback threw.
    void Drop();
    // Lets go of every captured function (the tween is gone for good).
    virtual void Release();

    bool IsActive() const;
    double Total() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * static_cast<double>(loops);
    }
    // Time consumed on its own timeline, delay included (for sequences).
    double Clock() const { return (delay - delayLeft) + position; }
    // How long it lasts inside a sequence.
    double Length() const { return delay + duration * static_cast<double>(loops < 0 ? 1 : loops); }

    // Names the tween in the log when something throws.
    virtual std::string Label() const { return "tween"; }
    // Runs f; whatever escapes it is logged through Guard, under Label(), and false is returned. The
    // label is only made when needed.
    template <class F>
    bool Guarded(F&& f) {
        return Guard([this] { return Label(); }, std::forward<F>(f));
    }

    using Slot = std::function<void()> TweenCallbacks::*;
    TweenCallbacks& callbacks() {
        if (!cb) cb = std::make_unique<TweenCallbacks>();
        return *cb;
    }
    // Runs a callback guarded; on a throw the tween is dropped and false is returned.
    bool Fire(Slot slot);
    bool Fire(std::function<void()>& fn);  // a sequence's own callback
    bool FireWaypoint(int index);

    // --- Kinds --------------------------------------------------------------------------------
    // Reads the start values (first update).
    virtual void Capture() {}
    // Distance covered, for speed-based tweens; negative: cannot be speed-based.
    virtual double Distance() const { return -1.0; }
    // Sets the value at the eased fraction; forward tells the direction of travel.
    virtual void Apply(float eased, bool forward, bool callbacks) = 0;
    // After Capture and OnStart (paths report waypoint 0).
    virtual void Started(bool /*callbacks*/) {}
    // A Restart loop begins again.
    virtual void LoopRestarted(bool /*callbacks*/) {}
    virtual void KillChildren() {}

    // --- State, the per-frame part first ---------------------------------------------------------
    std::shared_ptr<Lifeline> owner;
    double delayLeft = 0.0;
    double position = 0.0;     // played, delay excluded, all loops
    double duration = 0.0;     // one loop
    double invDuration = 0.0;  // set when it starts
    long long cycle = 0;       // the loop last shown
    int loops = 1;
    float durationArg = 0.0f;  // as given (a speed when speed-based)
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool started = false;
    bool finished = false;  // reached its end (inside a sequence it may play again)
    bool dead = false;
    bool paused = false;
    bool nested = false;
    bool busy = false;
    bool pendingComplete = false;
    bool hasOnUpdate = false;
    bool relative = false;
    bool speedBased = false;
    double delay = 0.0;
    SequenceCore* parent = nullptr;
    TweenManager* manager = nullptr;
    std::unique_ptr<TweenCallbacks> cb;

private:
    // Runs `slot`'s function moved out, so that a callback replacing itself does not destroy the one
    // running; puts it back unless it was replaced, cleared or the tween went.
    template <class Fn, class Call>
    bool RunSlot(Fn& slot, Call&& call) {
        Fn fn = std::move(slot);
        slot = nullptr;
        const void* outerFiring = nullptr;
        bool outerReplaced = false;
        if (cb) {
            outerFiring = std::exchange(cb->firing, &slot);
            outerReplaced = std::exchange(cb->replaced, false);
        }
        const bool ok = Guarded([&] { call(fn); });
        bool replaced = static_cast<bool>(slot);
        if (cb) {
            replaced = replaced || cb->replaced;
            cb->firing = outerFiring;
            cb->replaced = outerReplaced;
        }
        if (!dead && !replaced) slot = std::move(fn);
        if (!ok) Drop();
        return ok;
    }

    void Start(bool callbacks);
    void Render(bool callbacks);
    void ReachEnd();
};

// A timeline of tweens and callbacks.
class SequenceCore final : public TweenCore {
public:
    using TweenCore::TweenCore;
    ~SequenceCore() override;

    struct Item {
        double at = 0.0;
        double length = 0.0;
        std::shared_ptr<TweenCore> tween;  // empty: a callback
        std::function<void()> callback;
        bool fired = false;
    };

    bool Add(const std::shared_ptr<TweenCore>& child, double at);
    bool AddCallback(std::function<void()> fn, double at);
    bool CanChange(const char* what) const;

    std::string Label() const override { return "sequence"; }
    void Capture() override;
    void Apply(float eased, bool forward, bool callbacks) override;
    void LoopRestarted(bool callbacks) override;
    void KillChildren() override;
    void Release() override;

    std::vector<Item> items;
    double lastStart = 0.0;  // where Join puts the next tween
    double time = 0.0;       // the play head on the timeline

private:
    void ForwardTo(double target, bool callbacks);
    void BackwardTo(double target);
};

// Lerp that lands exactly on `b` at 1.
template <class T>
T LerpExact(const T& a, const T& b, float t) {
    if (t == 1.0f) return b;
    if (t == 0.0f) return a;
    return a + (b - a) * t;
}

}  // namespace engine::detail
