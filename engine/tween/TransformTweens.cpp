// The transform shortcuts of Tween.h. A shortcut's owner is its target's object, so the raw transform
// pointer is only touched after the manager has seen that lifeline alive.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace detail {
namespace {

// Turns the radians of std::acos in QuatCore::Distance into degrees.
constexpr float kRad2Deg = 57.29577951308232f;

// A tween of a transform, owned by the transform's object.
class TransformCore : public TweenCore {
public:
    // Derived classes may pass their duration on unchecked: the TweenCore constructor turns a
    // non-finite, zero or negative one into 0 and keeps the raw argument for speed-based tweens.
    TransformCore(Transform& t, float duration) : TweenCore(t.lifeline(), duration), t_(&t) {}
    // Only asked while the owner, and so the object, is alive.
    std::string Label() const override { return "tween on \"" + t_->gameObject().name() + "\""; }

protected:
    Transform* t_;
};

// Names the value that VecCore and OffsetCore animate. Both reach the transform through Read and
// Write, so a new entry needs a case in both switches.
enum class VecProp : std::uint8_t { Position, LocalPosition, LocalScale };

Vec3 Read(const Transform& t, VecProp p) {
    switch (p) {
        case VecProp::Position: return t.position();
        case VecProp::LocalPosition: return t.localPosition();
        case VecProp::LocalScale: return t.localScale();
    }
    return {};
}

void Write(Transform& t, VecProp p, const Vec3& v) {
    switch (p) {
        case VecProp::Position: t.SetPosition(v); break;
        case VecProp::LocalPosition: t.SetLocalPosition(v); break;
        case VecProp::LocalScale: t.SetLocalScale(v); break;
    }
}

// Position or scale, all axes or one.
class VecCore final : public TransformCore {
public:
    // An axis of -1 means all three, 0 to 2 pick x, y or z. With a single axis the other
    // components of value must be zero, because a relative Capture adds the whole vector.
    VecCore(Transform& t, VecProp prop, int axis, const Vec3& value, float duration)
        : TransformCore(t, duration), prop_(prop), axis_(axis), value_(value) {}

    // Runs from TweenCore::Start, after any delay, so the start is where the transform is then and
    // not where it was when the tween was made. With x at 2, a MoveX of 5 ends at 5, or at 7 when
    // relative.
    void Capture() override {
        start_ = Read(*t_, prop_);
        if (relative) {
            end_ = start_ + value_;  // value_ is zero off the axis
        } else if (axis_ >= 0) {
            end_ = start_;
            end_[axis_] = value_[axis_];
        } else {
            end_ = value_;
        }
    }
    // Used by a speed-based Start, which divides it by the speed: one axis going from 2 to 5 at
    // speed 1.5 takes 2 seconds.
    double Distance() const override {
        return axis_ >= 0 ? std::abs(static_cast<double>(end_[axis_]) - start_[axis_]) : glm::length(end_ - start_);
    }
    // The eased e is not clamped here, so the Back eases carry the value past its ends for a
    // moment.
    void Apply(float e, bool, bool) override {
        Vec3 v = LerpExact(start_, end_, e);
        if (axis_ >= 0) {
            // Reads the value afresh and replaces one component, so that a MoveX and a MoveY can
            // run together on one transform. Writing all of v would pull the other axes back to
            // where they were at Capture.
            Vec3 current = Read(*t_, prop_);
            current[axis_] = v[axis_];
            v = current;
        }
        Write(*t_, prop_, v);
    }

private:
    VecProp prop_;
    int axis_;
    Vec3 value_, start_{0.0f}, end_{0.0f};
};

Quat ReadRotation(const Transform& t, bool local) { return local ? t.localRotation() : t.rotation(); }
void WriteRotation(Transform& t, bool local, const Quat& q) {
    if (local) t.SetLocalRotation(q);
    else t.SetRotation(q);
}

// Turns by interpolating Euler angles in one of three ways. Fast takes the short way round,
// FastBeyond360 interpolates the raw numbers so that whole turns are kept, and WorldAxisAdd puts a
// growing extra turn on top of the start rotation.
class EulerCore final : public TransformCore {
public:
    EulerCore(Transform& t, bool local, const Vec3& value, RotateMode mode, float duration)
        : TransformCore(t, duration), local_(local), mode_(mode), value_(value) {}

    void Capture() override {
        startQ_ = ReadRotation(*t_, local_);
        startEuler_ = QuatToEuler(startQ_);
        // WorldAxisAdd is additive by itself and uses value_ directly, so relative changes nothing
        // there. In the other modes a start of 30 and a relative value of 90 end at 120.
        endEuler_ = (relative && mode_ != RotateMode::WorldAxisAdd) ? startEuler_ + value_ : value_;
    }
    // The axis that turns furthest sets the distance, so a speed is that axis's speed: a change of
    // (0, 90, 30) at speed 45 takes 2 seconds. WorldAxisAdd measures the added angles themselves.
    double Distance() const override {
        Vec3 d;
        if (mode_ == RotateMode::Fast)
            d = {DeltaAngle(startEuler_.x, endEuler_.x), DeltaAngle(startEuler_.y, endEuler_.y),
                 DeltaAngle(startEuler_.z, endEuler_.z)};
        else if (mode_ == RotateMode::FastBeyond360) d = endEuler_ - startEuler_;
        else d = value_;
        return std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)});
    }
    void Apply(float e, bool, bool) override {
        Quat q;
        switch (mode_) {
            case RotateMode::Fast:
                // At exactly 1 the end angles are converted directly, with no interpolation in
                // between.
                q = e == 1.0f ? EulerToQuat(endEuler_) : EulerToQuat(LerpAnglesShortest(startEuler_, endEuler_, e));
                break;
            case RotateMode::FastBeyond360: q = EulerToQuat(LerpExact(startEuler_, endEuler_, e)); break;
            // Multiplying on the left applies the extra turn about the axes of the space the
            // rotation is read in, not about the object's own turned axes. At e = 0 it adds
            // nothing and the start rotation remains.
            case RotateMode::WorldAxisAdd: q = EulerToQuat(value_ * e) * startQ_; break;
        }
        WriteRotation(*t_, local_, q);
    }

private:
    bool local_;
    RotateMode mode_;
    Vec3 value_, startEuler_{0.0f}, endEuler_{0.0f};
    Quat startQ_{kIdentityRotation};
};

// Turns between two quaternions. Both constructors share the same playback; they differ in how
// Capture finds the end rotation.
class QuatCore final : public TransformCore {
public:
    // A plain turn to `value`.
    QuatCore(Transform& t, bool local, const Quat& value, float duration)
        : TransformCore(t, duration), local_(local), value_(value) {}
    // A turn to look at `point`.
    QuatCore(Transform& t, const Vec3& point, const Vec3& up, float duration)
        : TransformCore(t, duration), local_(false), lookAt_(true), point_(point), up_(up) {}

    // For a look-at the direction is worked out once, here. If the object moves during the tween,
    // the end rotation does not follow.
    void Capture() override {
        start_ = ReadRotation(*t_, local_);
        if (lookAt_) {
            const Vec3 d = point_ - t_->position();
            // Looking at its own position keeps the rotation rather than snapping to identity.
            end_ = glm::dot(d, d) < 1e-12f ? start_ : LookRotation(d, up_);
        } else {
            // Multiplying on the right applies a relative turn about the object's own axes, unlike
            // WorldAxisAdd in EulerCore.
            end_ = relative ? start_ * value_ : value_;
        }
    }
    // Gives the angle between the two rotations in degrees. The absolute value is needed because q
    // and -q are the same rotation, and the cap at 1 keeps rounding from handing acos a value
    // outside its range. A dot product of 0.7071 is a half angle of 45, so a turn of 90.
    double Distance() const override {
        const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(start_), glm::normalize(end_))));
        return 2.0 * std::acos(dot) * kRad2Deg;
    }
    void Apply(float e, bool, bool) override {
        // The exact ends bypass slerp, so the tween finishes on end_ itself. Eased values beyond
        // the ends still go through slerp.
        WriteRotation(*t_, local_, e == 1.0f ? end_ : e == 0.0f ? start_ : glm::slerp(start_, end_, e));
    }

private:
    bool local_;
    bool lookAt_ = false;
    Quat value_{kIdentityRotation};
    Vec3 point_{0.0f}, up_{kUp};
    Quat start_{kIdentityRotation}, end_{kIdentityRotation};
};

// Moves along waypoints at constant speed. Capture builds a table of arc lengths, Apply turns
// progress into a distance along the path, PointAt looks that distance up to find the place on the
// curve, and reached_ remembers which waypoints have been passed.
class PathCore final : public TransformCore {
public:
    // A straight segment needs a single subdivision, since its length is exact. For curves the
    // lower bound of 1 keeps the divisions by resolution_ valid and the upper bound limits the
    // size of the table.
    PathCore(Transform& t, bool local, std::vector<Vec3> waypoints, float duration, PathType type, int resolution)
        : TransformCore(t, duration),
          local_(local),
          type_(type),
          resolution_(type == PathType::Linear ? 1 : std::clamp(resolution, 1, 1000)),
          given_(std::move(waypoints)) {}

    void Capture() override {
        const Vec3 start = local_ ? t_->localPosition() : t_->position();
        points_.clear();
        points_.reserve(given_.size() + 1);
        // The start becomes point 0, so waypoint indices are one higher than positions in given_:
        // two waypoints make three points and two segments.
        points_.push_back(start);
        // Relative waypoints are offsets from the start, not from the waypoint before. A start at
        // x = 1 with offsets 1 and 2 gives points at 1, 2 and 3.
        for (const Vec3& w : given_) points_.push_back(relative ? start + w : w);
        // Arc length at every subdivision, for constant speed.
        const size_t segments = points_.size() - 1;
        // Entry s * resolution_ + k holds the path length up to subdivision k of segment s. Two
        // segments at resolution 10 make 21 entries, with waypoint 1 at entry 10. With no
        // waypoints the lone entry is 0.
        lengths_.assign(segments * resolution_ + 1, 0.0f);
        size_t n = 1;
        for (size_t s = 0; s < segments; ++s)
            for (int k = 0; k < resolution_; ++k, ++n)
                lengths_[n] = lengths_[n - 1] + Arc(s, static_cast<float>(k) / resolution_,
                                                    static_cast<float>(k + 1) / resolution_);
        total_ = lengths_.back();
        // The slack for comparing waypoint distances grows with the path, as float rounding does:
        // a length of 200 gives 0.002.
        tolerance_ = 1e-5f * std::max(1.0f, total_);
    }
    double Distance() const override { return total_; }
    // Begins a run by reporting the start as waypoint 0. Render calls LoopRestarted for Restart
    // loops, so those report it again, while a yoyo comes back to it through the backward branch
    // of Apply.
    void Started(bool callbacks) override {
        reached_ = 0;
        if (callbacks) FireWaypoint(0);
    }
    void LoopRestarted(bool callbacks) override { Started(callbacks); }

    void Apply(float e, bool forward, bool callbacks) override {
        // Progress outside 0 to 1 is pinned to the end points, so a path does not overshoot with
        // the Back eases.
        const Vec3 p = e >= 1.0f ? points_.back() : e <= 0.0f ? points_.front() : PointAt(e * total_);
        // The transform is moved before any waypoint callback runs, so a callback finds it at its
        // new place.
        if (local_) t_->SetLocalPosition(p);
        else t_->SetPosition(p);
        const float d = std::clamp(e, 0.0f, 1.0f) * total_;
        const int last = static_cast<int>(points_.size()) - 1;
        // A silent move, as made by Seek, recounts reached_ from the start without reporting, so
        // that later playback does not report waypoints that were skipped over.
        if (!callbacks) {
            reached_ = 0;
            while (reached_ < last && (e >= 1.0f || WaypointAt(reached_ + 1) <= d + tolerance_)) ++reached_;
            return;
        }
        if (forward) {
            // One long frame can pass several waypoints, and they are reported in order. At the
            // end the distance test is skipped, so rounding cannot leave the last one out.
            while (reached_ < last && (e >= 1.0f || WaypointAt(reached_ + 1) <= d + tolerance_)) {
                ++reached_;
                // A callback may kill this tween, in which case the waypoints still ahead must not
                // be reported.
                if (!FireWaypoint(reached_) || dead) return;
            }
        } else {
            // Going back, the waypoint below is reported once the distance has fallen to it: with
            // reached_ at 3, waypoint 2 is next.
            while (reached_ > 0 && (e <= 0.0f || WaypointAt(reached_ - 1) >= d - tolerance_)) {
                --reached_;
                if (!FireWaypoint(reached_) || dead) return;
            }
        }
    }

private:
    // The first table entry of segment i is the distance of waypoint i; for the last waypoint it
    // is the closing entry.
    float WaypointAt(int i) const { return lengths_[static_cast<size_t>(i) * resolution_]; }

    // Uniform Catmull-Rom; the ends repeat their point. A segment between two equal points stays on
    // that point (the curve would otherwise loop out and back).
    bool Still(size_t s) const { return type_ == PathType::Linear || points_[s] == points_[s + 1]; }

    // The curve passes through its points: u = 0 gives p1 and u = 1 gives p2. The neighbours p0
    // and p3 shape the bend in between.
    Vec3 Point(size_t s, float u) const {
        const Vec3& p1 = points_[s];
        const Vec3& p2 = points_[s + 1];
        if (Still(s)) return LerpExact(p1, p2, u);
        const Vec3& p0 = points_[s > 0 ? s - 1 : s];
        const Vec3& p3 = points_[s + 2 < points_.size() ? s + 2 : s + 1];
        const float u2 = u * u, u3 = u2 * u;
        return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                       (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
    }

    // The derivative of Point by u; its length is the speed along the curve. It has no branch for
    // still segments, so callers must check Still first, as Arc and PointAt do.
    Vec3 Tangent(size_t s, float u) const {
        const Vec3& p1 = points_[s];
        const Vec3& p2 = points_[s + 1];
        const Vec3& p0 = points_[s > 0 ? s - 1 : s];
        const Vec3& p3 = points_[s + 2 < points_.size() ? s + 2 : s + 1];
        return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u +
                       3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * u * u);
    }

    // Arc length of segment s between parameters a and b (five-point Gauss-Legendre on the speed).
    float Arc(size_t s, float a, float b) const {
        if (Still(s)) return glm::length(Point(s, b) - Point(s, a));
        static constexpr float kX[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
        static constexpr float kW[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};
        // The sample places are given for -1 to 1 and are moved into a to b here. The weights add
        // up to 2, which the final factor half makes good: at a constant speed of 4 from 0 to 0.1,
        // the sum is 8 and the result 8 * 0.05 = 0.4.
        const float half = 0.5f * (b - a), mid = 0.5f * (a + b);
        float sum = 0.0f;
        for (int i = 0; i < 5; ++i) sum += kW[i] * glm::length(Tangent(s, mid + half * kX[i]));
        return sum * half;
    }

    Vec3 PointAt(float d) const {
        // A path without waypoints has no segment to look up and stays at its start.
        if (lengths_.size() < 2) return points_.front();
        // Finds the last entry not above d, which steps over subdivisions of zero length. With
        // lengths 0, 2, 2, 5 and d = 2 the search stops at entry 3 and j becomes 2, the start of
        // the moving part.
        auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
        size_t j = it == lengths_.begin() ? 0 : static_cast<size_t>(it - lengths_.begin()) - 1;
        // At the full length j would be the last entry, which has no successor to measure a span
        // with.
        j = std::min(j, lengths_.size() - 2);
        const float span = lengths_[j + 1] - lengths_[j];
        const float want = std::clamp(d - lengths_[j], 0.0f, span);
        const size_t s = j / resolution_;
        const size_t k = j % resolution_;
        const float u0 = static_cast<float>(k) / resolution_;
        const float u1 = static_cast<float>(k + 1) / resolution_;
        // A proportional guess, already right on straight segments. A span of zero keeps u0 and
        // avoids dividing by it.
        float u = span > 0.0f ? u0 + (u1 - u0) * (want / span) : u0;
        if (!Still(s) && span > 0.0f && want > 0.0f && want < span) {
            // The curve's speed changes within a subdivision: solve for the parameter whose arc length
            // from the subdivision's start is the one wanted (Newton, falling back to halving the bracket).
            float lo = u0, hi = u1;
            for (int n = 0; n < 8; ++n) {
                const float miss = Arc(s, u0, u) - want;
                if (std::abs(miss) <= 1e-5f * span) break;
                if (miss > 0.0f) hi = u;
                else lo = u;
                const float rate = glm::length(Tangent(s, u));
                // Where the curve hardly moves a Newton step would blow up, so next is put below
                // the bracket on purpose and the line after it halves the bracket instead.
                float next = rate > 1e-7f ? u - miss / rate : lo - 1.0f;
                // Written as a negation so that a NaN also ends in halving.
                if (!(next > lo && next < hi)) next = 0.5f * (lo + hi);
                u = next;
            }
        }
        return Point(s, u);
    }

    bool local_;
    PathType type_;
    int resolution_;
    // Kept as passed in; points_ is built from these with the start in front and relative offsets
    // resolved.
    std::vector<Vec3> given_;
    std::vector<Vec3> points_;
    std::vector<float> lengths_;
    float total_ = 0.0f;
    float tolerance_ = 0.0f;
    // Index into points_ of the waypoint last passed; 0 is the start.
    int reached_ = 0;
};

// Shakes and punches: a row of offsets visited in equal steps, from nothing back to nothing.
class OffsetCore final : public TransformCore {
public:
    enum class Kind : std::uint8_t { Shake, Punch };

    OffsetCore(Transform& t, VecProp prop, Kind kind, float duration, const Vec3& strength, int vibrato, float shape,
               bool fadeOut)
        : TransformCore(t, duration),
          prop_(prop),
          kind_(kind),
          strength_(strength),
          vibrato_(vibrato),
          shape_(shape),
          fadeOut_(fadeOut) {}

    void Capture() override {
        original_ = Read(*t_, prop_);
        // vibrato_ counts offsets per second: 10 over 0.5 seconds makes 5. The product is clamped
        // as a double before the cast, so a huge value cannot overflow the int, and at least one
        // offset remains.
        const double wanted = std::round(static_cast<double>(std::max(0, vibrato_)) * duration);
        const int count = static_cast<int>(std::clamp(wanted, 1.0, 10000.0));
        // The two extra entries stay zero, one at each end, so the motion starts and finishes at
        // rest. Five offsets make seven entries and six equal steps.
        offsets_.assign(static_cast<size_t>(count) + 2, Vec3(0.0f));
        // The manager is used without a check, so the tween must have been given one before it
        // starts.
        Rng& rng = manager->random();
        auto unit = [&rng] { return static_cast<float>(rng.NextDouble()); };
        // shape_ has two meanings. It is clamped for both here, and the kind decides below which
        // result is used.
        const float randomness = std::clamp(shape_, 0.0f, 180.0f);
        const float elasticity = std::clamp(shape_, 0.0f, 1.0f);
        for (int k = 1; k <= count; ++k) {
            // Fading falls in equal steps and stays above zero: four offsets are scaled by 1,
            // 0.75, 0.5 and 0.25. A punch fades whatever fadeOut_ says.
            const float fade = fadeOut_ || kind_ == Kind::Punch ? static_cast<float>(count - k + 1) / count : 1.0f;
            const bool out = k % 2 == 1;
            Vec3 o;
            if (kind_ == Kind::Shake) {
                // Alternating sides of the strength's axis, each turned a random bit away from it.
                const float angle = unit() * randomness * kDeg2Rad;
                // A uniform height and a uniform angle around it give a direction spread evenly
                // over the sphere. The max below keeps rounding from sending a negative number to
                // sqrt.
                const float z = unit() * 2.0f - 1.0f;
                const float phi = unit() * (2.0f * kPi);
                const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                const Vec3 axis(r * std::cos(phi), r * std::sin(phi), z);
                o = glm::angleAxis(angle, axis) * (out ? strength_ : -strength_);
            } else {
                // A punch swings out at full strength and back by the elastic share; 0 brings it
                // just to rest. Strength 10, elasticity 0.5 and four offsets give 10, -3.75, 5 and
                // -1.25 after fading.
                o = out ? strength_ : -strength_ * elasticity;
            }
            offsets_[static_cast<size_t>(k)] = o * fade;
        }
    }
    void Apply(float e, bool, bool) override {
        // Both ends restore the captured value exactly, and so does eased progress beyond them.
        if (e >= 1.0f || e <= 0.0f) {
            Write(*t_, prop_, original_);
            return;
        }
        // With seven entries, e = 0.25 gives x = 1.5, halfway between offsets 1 and 2. The cap on
        // i keeps i + 1 inside the list.
        const float x = e * static_cast<float>(offsets_.size() - 1);
        const size_t i = std::min(static_cast<size_t>(x), offsets_.size() - 2);
        // Offsets are added to the captured value and not to the current one, so they do not pile
        // up. It also means that another tween of the same property is overwritten, or overwrites
        // this one, depending on which writes last.
        Write(*t_, prop_, original_ + LerpExact(offsets_[i], offsets_[i + 1], x - static_cast<float>(i)));
    }

private:
    VecProp prop_;
    Kind kind_;
    Vec3 strength_;
    int vibrato_;
    float shape_;  // randomness in degrees for a shake, elasticity for a punch
    bool fadeOut_;
    Vec3 original_{0.0f};
    std::vector<Vec3> offsets_;
};

// Uses the world the object belongs to, whereas the tweens made in Tween.cpp go to
// World::Current().
Tween Add(Transform& t, std::shared_ptr<TweenCore> core) { return t.gameObject().world().tweens().Add(std::move(core)); }

// Builds the vector that is zero off the axis, as VecCore needs for relative moves.
Tween Axis(Transform& t, VecProp prop, int axis, float end, float duration) {
    Vec3 v(0.0f);
    v[axis] = end;
    return Add(t, std::make_shared<VecCore>(t, prop, axis, v, duration));
}

}  // namespace
}  // namespace detail

namespace tween {
using detail::Add;
using detail::OffsetCore;
using detail::VecCore;
using detail::VecProp;

Tween Move(Transform& t, const Vec3& end, float duration) {
    return Add(t, std::make_shared<VecCore>(t, VecProp::Position, -1, end, duration));
}
Tween LocalMove(Transform& t, const Vec3& end, float duration) {
    return Add(t, std::make_shared<VecCore>(t, VecProp::LocalPosition, -1, end, duration));
}
Tween MoveX(Transform& t, float end, float duration) { return detail::Axis(t, VecProp::Position, 0, end, duration); }
Tween MoveY(Transform& t, float end, float duration) { return detail::Axis(t, VecProp::Position, 1, end, duration); }
Tween MoveZ(Transform& t, float end, float duration) { return detail::Axis(t, VecProp::Position, 2, end, duration); }
Tween LocalMoveX(Transform& t, float end, float duration) {
    return detail::Axis(t, VecProp::LocalPosition, 0, end, duration);
}
Tween LocalMoveY(Transform& t, float end, float duration) {
    return detail::Axis(t, VecProp::LocalPosition, 1, end, duration);
}
Tween LocalMoveZ(Transform& t, float end, float duration) {
    return detail::Axis(t, VecProp::LocalPosition, 2, end, duration);
}

// Works on the world rotation; LocalRotate differs just in passing true for the local flag.
Tween Rotate(Transform& t, const Vec3& euler, float duration, RotateMode mode) {
    return Add(t, std::make_shared<detail::EulerCore>(t, false, euler, mode, duration));
}
Tween LocalRotate(Transform& t, const Vec3& euler, float duration, RotateMode mode) {
    return Add(t, std::make_shared<detail::EulerCore>(t, true, euler, mode, duration));
}
Tween RotateQuaternion(Transform& t, const Quat& end, float duration) {
    return Add(t, std::make_shared<detail::QuatCore>(t, false, end, duration));
}
Tween LocalRotateQuaternion(Transform& t, const Quat& end, float duration) {
    return Add(t, std::make_shared<detail::QuatCore>(t, true, end, duration));
}
// Capture picks the end rotation when the tween starts, so a delay means the direction is taken
// from where the object is by then.
Tween LookAt(Transform& t, const Vec3& point, float duration, const Vec3& up) {
    return Add(t, std::make_shared<detail::QuatCore>(t, point, up, duration));
}

Tween Scale(Transform& t, const Vec3& end, float duration) {
    return Add(t, std::make_shared<VecCore>(t, VecProp::LocalScale, -1, end, duration));
}
Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vec3(end), duration); }

Tween Path(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type, PathMode, int resolution) {
    return Add(t, std::make_shared<detail::PathCore>(t, false, std::move(waypoints), duration, type, resolution));
}
Tween LocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type, PathMode, int resolution) {
    return Add(t, std::make_shared<detail::PathCore>(t, true, std::move(waypoints), duration, type, resolution));
}

// Shakes the local position, so the object still follows its parent while it shakes.
Tween ShakePosition(Transform& t, float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
    return Add(t, std::make_shared<OffsetCore>(t, VecProp::LocalPosition, OffsetCore::Kind::Shake, duration, strength,
                                               vibrato, randomness, fadeOut));
}
Tween ShakeScale(Transform& t, float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
    return Add(t, std::make_shared<OffsetCore>(t, VecProp::LocalScale, OffsetCore::Kind::Shake, duration, strength,
                                               vibrato, randomness, fadeOut));
}
// The punch vector goes in as the strength and the elasticity as the shape; the fade flag has no
// further effect on a punch.
Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Add(t, std::make_shared<OffsetCore>(t, VecProp::LocalScale, OffsetCore::Kind::Punch, duration, punch,
                                               vibrato, elasticity, true));
}
Tween PunchPosition(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return Add(t, std::make_shared<OffsetCore>(t, VecProp::LocalPosition, OffsetCore::Kind::Punch, duration, punch,
                                               vibrato, elasticity, true));
}

}  // namespace tween
}  // namespace engine
