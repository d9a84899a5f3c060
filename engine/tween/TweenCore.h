#pragma once
// Inside the tween facility: the record every Tween handle points at, and the kinds of tweens.
// Not for use outside engine/tween/.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class TweenManager;
class Transform;
}  // namespace engine

namespace engine::detail {

// Ends are reached within this much, like routine waits, so that 45 frames of 1/150 s make 0.3 s.
constexpr double kTimeEpsilon = 1e-6;

class SequenceCore;

class TweenCore {
public:
    TweenCore(std::shared_ptr<Lifeline> owner, float duration, std::string label);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- Driving ------------------------------------------------------------------------------
    // One frame of a top-level tween: owner check, guard, pending completion.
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

    bool Alive() const { return !dead && owner->alive; }
    bool IsActive() const;
    double Total() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * static_cast<double>(loops);
    }
    // Time consumed on its own timeline, delay included (for sequences).
    double Clock() const { return (delay - delayLeft) + position; }
    // How long it lasts inside a sequence.
    double Length() const { return delay + duration * static_cast<double>(loops < 0 ? 1 : loops); }

    // Runs a callback guarded; on a throw the tween is dropped and false is returned.
    bool Fire(std::function<void()>& fn);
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

    // --- Hot state ----------------------------------------------------------------------------
    std::shared_ptr<Lifeline> owner;
    double delayLeft = 0.0;
    double position = 0.0;  // played, delay excluded, all loops
    double duration = 0.0;  // one loop
    double delay = 0.0;
    long long cycle = 0;    // the loop last shown
    int loops = 1;
    float durationArg = 0.0f;  // as given (a speed when speed-based)
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool relative = false;
    bool speedBased = false;
    bool started = false;
    bool finished = false;  // reached its end (inside a sequence it may play again)
    bool dead = false;
    bool paused = false;
    bool nested = false;
    bool busy = false;
    bool pendingComplete = false;
    SequenceCore* parent = nullptr;
    TweenManager* manager = nullptr;
    std::string label;

    std::function<void()> onStart, onUpdate, onComplete, onKill;
    std::function<void(int)> onWaypoint;

private:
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
