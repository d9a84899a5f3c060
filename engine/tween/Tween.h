#pragma once
// Tweens: values, transforms and delayed calls animated over time, driven by the World in the tween
// phase of every frame (after routines, see World.h).
//
//   engine::tween::Move(car.transform(), dock, 0.3f).SetEase(engine::Ease::Linear).OnComplete([] { ... });
//   engine::DelayedCall(lifeline(), 0.2f, [] { ... });            // real time by default
//   auto seq = engine::NewSequence(window.lifeline());
//   seq.Append(engine::tween::Scale(content, 1.0f, 0.15f)).Join(fade).OnComplete(done);
//
// Timing, which the game's timings rely on:
//   - A tween created before the tween phase of a frame advances in that frame by that frame's delta; one
//     created during the tween phase (in another tween's callback) first advances in the next frame.
//   - Game-time tweens advance by time().deltaTime, real-time ones (SetUpdate(true)) by unscaledDeltaTime.
//   - Tweens advance in creation order, so of two tweens writing one value the younger one wins.
//   - The start value is read at the first update after the delay (what is left of that frame's delta
//     after the delay goes into the tween).
//   - When the play head reaches the end the end value is set exactly, then OnUpdate runs, then
//     OnComplete, then OnKill, and the tween is gone. Time left over in that frame is dropped: a follow-up
//     tween created in OnComplete starts from zero in the next frame. A zero duration completes at the
//     first update.
//   - Ends are reached within a microsecond (the same tolerance as routine waits), so 45 frames of 1/150 s
//     complete a 0.3 s tween.
//
// Ownership: every tween has an owner lifeline (a shortcut uses its target's object). When the owner is
// destroyed the tween is dropped at once, with no further callback, OnComplete and OnKill included. A
// callback, getter or setter that throws is logged and ends that tween alone, without further callbacks.
// Tweens keep running on inactive objects. A paused tween stays until it is killed, completed or its
// owner goes.
//
// Configure a tween in the statement that creates it: delay, loops, relative and speed-based are read
// when the tween starts (its first update) and when it is added to a sequence. Ease and callbacks can
// change at any time. Each callback slot holds one function; setting it again replaces it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

// The standard easing curves; Back overshoots by 1.70158.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// The eased fraction for t in [0, 1]; exactly 0 at 0 and exactly 1 at 1.
float EvaluateEase(Ease ease, float t);

enum class LoopType : std::uint8_t {
    Restart,  // every loop plays from the start value
    Yoyo,     // every other loop plays backwards
};

enum class RotateMode : std::uint8_t {
    Fast,           // each Euler angle turns the shortest way to its target
    FastBeyond360,  // the raw Euler values are interpolated: 0 to 720 spins twice
    WorldAxisAdd,   // the value is a turn added about the world (or, for local rotation, the parent) axes
};

enum class PathType : std::uint8_t { Linear, CatmullRom };
enum class PathMode : std::uint8_t { Full3D };  // moves only; the object's rotation is left alone

// A handle to a tween. Cheap to copy; an empty or finished handle reads as inactive and ignores every
// call. Keeping a handle keeps nothing alive in the scene.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);  // OutQuad unless set (a sequence's own timeline: Linear)
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool realTime);  // true: ignores the time scale
    // loops: how many times it plays (-1 without end). Endless loops inside a sequence play once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetRelative(bool relative = true);  // end = start + value
    // The duration argument becomes a speed (units, or degrees for turns, per second); the duration is
    // worked out from the distance when the tween starts. A non-positive speed completes at once.
    // Not available inside sequences (the value then stays a duration) nor for shakes, punches and calls.
    Tween& SetSpeedBased(bool speedBased = true);

    Tween& OnStart(std::function<void()> fn);   // first update, after the start value was read
    Tween& OnUpdate(std::function<void()> fn);  // every step, after the value was set
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);  // once, when it ends by completion or a kill
    // Paths: waypoint i reached (0, the start, as the path starts).
    Tween& OnWaypointChange(std::function<void(int)> fn);

    // Freezes it where it is / lets it go on. Tweens inside a sequence follow their sequence.
    void Pause();
    void Play();
    bool IsPlaying() const;  // active and not paused
    bool IsActive() const;   // not killed, not completed, owner alive

    // complete: jump to the end first (as Complete()).
    void Kill(bool complete = false);
    // Jumps to the end at once (an endless loop: the end of its current loop) with OnUpdate, OnComplete
    // and OnKill, firing callbacks passed on the way (sequence callbacks, waypoints).
    void Complete();

    float Duration() const;  // one loop, in seconds (a speed-based tween: known once it has started)
    float Elapsed() const;   // seconds played in the current loop, delay excluded
    int CompletedLoops() const;

    bool operator==(const Tween& other) const { return core_ == other.core_; }

protected:
    friend class Sequence;
    friend class TweenManager;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens and callbacks played as one tween. Nested tweens are driven by the sequence and
// read their start values when the sequence reaches them; they must not have started yet. Fill a
// sequence before it starts (its first update) and before nesting it in another one.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween t);               // at the current end
    Sequence& Join(Tween t);                 // with the previously appended, joined or inserted tween
    Sequence& Insert(float at, Tween t);     // at a time of its own
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);  // moves everything later
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    // The Tween settings, chainable as a Sequence.
    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetUpdate(bool realTime) { return Self(Tween::SetUpdate(realTime)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Self(Tween::SetLoops(loops, type)); }
    Sequence& OnStart(std::function<void()> fn) { return Self(Tween::OnStart(std::move(fn))); }
    Sequence& OnUpdate(std::function<void()> fn) { return Self(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnComplete(std::function<void()> fn) { return Self(Tween::OnComplete(std::move(fn))); }
    Sequence& OnKill(std::function<void()> fn) { return Self(Tween::OnKill(std::move(fn))); }

private:
    friend Sequence NewSequence(std::shared_ptr<Lifeline> owner);
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    Sequence& Self(Tween&) { return *this; }
    detail::SequenceCore* seq() const;
};

// --- Tweens of the current world (World::Current()) ------------------------------------------------
// With no world or no owner they log an error and return an empty handle.

Tween To(std::shared_ptr<Lifeline> owner, std::function<float()> get, std::function<void(float)> set, float end,
         float duration);
Tween To(std::shared_ptr<Lifeline> owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float duration);
Tween To(std::shared_ptr<Lifeline> owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float duration);
Tween To(std::shared_ptr<Lifeline> owner, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end,
         float duration);

Sequence NewSequence(std::shared_ptr<Lifeline> owner);

// Runs fn after `delay` seconds: real time by default, game time when ignoreTimeScale is false.
Tween DelayedCall(std::shared_ptr<Lifeline> owner, float delay, std::function<void()> fn, bool ignoreTimeScale = true);

// Kills (with OnKill) every tween of this owner, those inside sequences included; returns how many.
int KillTweensOf(const std::shared_ptr<Lifeline>& owner, bool complete = false);

// --- Transform shortcuts ---------------------------------------------------------------------------
// Owned by the target's object and run by the target's world.
namespace tween {

Tween Move(Transform& target, const Vec3& end, float duration);       // world position
Tween LocalMove(Transform& target, const Vec3& end, float duration);  // position in the parent
// One world axis (X/Y/Z); the other axes follow whatever else moves them.
Tween MoveX(Transform& target, float end, float duration);
Tween MoveY(Transform& target, float end, float duration);
Tween MoveZ(Transform& target, float end, float duration);
Tween LocalMoveX(Transform& target, float end, float duration);
Tween LocalMoveY(Transform& target, float end, float duration);
Tween LocalMoveZ(Transform& target, float end, float duration);

// Euler angles in degrees (conventions of Math.h). Relative: end = current angles + value.
Tween Rotate(Transform& target, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& target, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
// Spherical interpolation the short way. Relative: end = current * value.
Tween RotateQuaternion(Transform& target, const Quat& end, float duration);
Tween LocalRotateQuaternion(Transform& target, const Quat& end, float duration);
// Turns to LookRotation(point - position, up), position and rotation read when it starts.
Tween LookAt(Transform& target, const Vec3& point, float duration, const Vec3& up = kUp);

Tween Scale(Transform& target, const Vec3& end, float duration);  // local scale
Tween Scale(Transform& target, float end, float duration);

// Follows the path from the current position (waypoint 0) through every waypoint (1, 2, ...) at a
// constant speed along the arc length, measured with `resolution` subdivisions per segment (at least 1).
// OnWaypointChange(i) fires once as waypoint i is reached, 0 as the path starts. Relative: the
// waypoints are offsets from the start. Speed-based: the speed is along the path.
Tween Path(Transform& target, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
           PathMode mode = PathMode::Full3D, int resolution = 10);
Tween LocalPath(Transform& target, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
                PathMode mode = PathMode::Full3D, int resolution = 10);

// Shakes of the local position or scale around the value they start from, ending exactly on it.
// strength: the largest offset per axis; vibrato: vibrations per second (at least one in all);
// randomness: how far, in degrees, each offset may turn away from the strength's axis; fadeOut: the
// offsets shrink to nothing by the end.
Tween ShakePosition(Transform& target, float duration, const Vec3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& target, float duration, const Vec3& strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true);
// Out to value + punch and back, swinging past the value by `elasticity` (0 to 1) of each swing, with
// `vibrato` swings per second, ending exactly on the value it started from.
Tween PunchScale(Transform& target, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchPosition(Transform& target, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

}  // namespace tween
}  // namespace engine
