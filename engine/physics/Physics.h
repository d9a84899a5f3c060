#pragma once
// Colliders and the queries the game makes of them: rays, closest points, trigger contacts and taps.
// There are no rigid bodies: colliders move because their transforms move (tweens, paths), so contacts
// are found again every frame from where the colliders stand.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;
class GameObject;
class Collider;

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    // Touching counts.
    bool Intersects(const Bounds& o) const {
        const Vec3 d = glm::abs(center - o.center), e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    bool Contains(const Vec3& p) const {
        const Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;  // valid for the current call only
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

// A collider's shape in world space, as the queries see it. Rebuilt when the transform or the shape's
// own values change.
struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    bool valid = false;     // false for non-finite values: such a shape touches and takes nothing
    Vec3 center{0.0f};
    Vec3 axis[3] = {kRight, kUp, kForward};  // unit axes of the box
    Vec3 half{0.0f};                          // half extents along the axes
    float radius = 0.0f;                      // spheres
    Bounds bounds;                            // world AABB
};

// Base of the shapes. Counts in physics while it is enabled on an active object.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0.0f};  // local, before the object's scale

    Bounds worldBounds() const;
    // The shape's centre in world space.
    Vec3 worldCenter() const;
    // The point of the shape nearest to `worldPoint`; the point itself when it is inside.
    Vec3 ClosestPoint(Vec3 worldPoint) const;
    // This collider alone; a ray that starts inside the shape does not hit it. False for a disabled
    // collider or one on an inactive object.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    // Whether physics holds the collider now (enabled, on an active object).
    bool isRegistered() const { return physicsId_ != 0; }

    const WorldShape& worldShape() const;

    // Registration follows the life cycle; shapes never need their own steps here.
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    Collider() = default;
    virtual void BuildShape(WorldShape& shape) const = 0;
    // The shape's own values besides `center` (a box's size, a sphere's radius), to tell when they change.
    virtual Vec3 shapeParams() const = 0;

private:
    friend class Physics;
    // Rebuilds the cached shape when stale; returns whether it did.
    bool RefreshShape() const;

    mutable WorldShape shape_;
    mutable unsigned shapeVersion_ = 0;
    mutable bool shapeCached_ = false;
    mutable Vec3 shapeCenter_{0.0f};
    mutable Vec3 shapeParams_{0.0f};
    // Set whenever the shape was rebuilt; contact detection takes it back.
    mutable bool movedSinceContacts_ = true;
    std::uint64_t physicsId_ = 0;  // 0: not registered
};

// An oriented box: `size` is scaled by the object's lossy scale and turns with the object.
class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};

protected:
    void BuildShape(WorldShape& shape) const override;
    Vec3 shapeParams() const override { return size; }
};

// A sphere whose radius is scaled by the largest axis of the object's lossy scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    void BuildShape(WorldShape& shape) const override;
    Vec3 shapeParams() const override { return Vec3(radius, 0.0f, 0.0f); }
};

class Physics {
public:
    // Objects on this layer take no taps.
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = ~0;
    // Every layer but the ignore-raycast one, for queries that should honour it.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The first collider the ray hits within maxDistance (kInfinity: unlimited), nearest first; ties go
    // to the collider registered first. Skipped: colliders the ray starts inside of, disabled ones, those
    // on inactive objects, objects whose layer is not in `layerMask`, and triggers when asked to.
    bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Collide, RaycastHit* out = nullptr) const;
    bool Raycast(const Ray& ray, RaycastHit& out, float maxDistance = kInfinity, int layerMask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Collide) const;
    // Every hit of the ray by the same rules, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;

    // Frame phase: raises trigger-enter notices for pairs that began to touch this frame. A pair (at least
    // one a trigger, not of one object or an object and its descendants) notifies once per overlap: the
    // enabled components of the object of the collider that joined physics first get the other collider,
    // then the other side's get the first (a collider enabled again joins at the back). Pairs go in that
    // order too. A pair whose collider was disabled, deactivated or destroyed by an earlier handler of the
    // same frame is dropped; the second side of a pair still hears when the first side's handler turned
    // a collider off, since the contact did begin. Leaving physics ends a collider's contacts.
    void DetectContacts();

    // A tap at a screen point (pixels, origin bottom-left): the nearest non-trigger collider under it
    // through the main camera (within its far clip distance), not on the ignore-raycast layer, gets OnTap
    // on every enabled component of its object. Returns whether something was hit.
    bool Tap(Vec2 screenPoint);
    // Where a test should tap to hit an object: the centre of its first enabled non-trigger collider,
    // else of any of its colliders, else its position.
    Vec3 TapPointOf(const GameObject& object) const;

    // Colliders taking part now.
    size_t colliderCount() const { return entries_.size(); }

    // Used by Collider.
    void Register(Collider& collider);
    void Unregister(Collider& collider);

private:
    struct Entry {
        // Copied from the collider when its shape changes, so that the pair loop reads one array.
        Vec3 min{0.0f}, max{0.0f};
        bool valid = false;
        bool trigger = false;
        Collider* collider = nullptr;
        std::uint64_t id = 0;
        std::shared_ptr<Lifeline> life;       // checked before the pointer is used
        std::vector<std::uint64_t> touching;  // ids of the colliders it overlaps now
    };
    struct Enter {
        size_t first, second;  // entry positions at detection, for the order only
        std::uint64_t firstId, secondId;
        Ref<Collider> a, b;
    };

    bool Eligible(const Entry& e, int layerMask, QueryTriggers triggers) const;
    void RemoveAt(size_t index);
    void Dispatch(std::vector<Enter>& enters);

    World& world_;
    std::vector<Entry> entries_;  // registration order
    std::uint64_t nextId_ = 0;
    // Scratch of DetectContacts, kept to spare allocations.
    std::vector<size_t> dirty_;
    std::vector<unsigned char> dirtyMark_;
};

}  // namespace engine
