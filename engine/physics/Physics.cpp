/*
 * Keeps the enabled colliders in a list in registration order and answers rays, taps and trigger
 * contacts from it. Each collider caches its world shape and rebuilds it on demand when its
 * transform version, centre or size values differ, so queries see the current placement. A rebuild
 * also sets a flag that DetectContacts consumes to decide which pairs to test again. Contacts are
 * stored on both sides by id, and new ones are collected first and dispatched afterwards, because
 * handlers may add or remove colliders. The geometry helpers expect unit axes and unit rays, which
 * BuildShape and Normalized provide.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Layers outside 0 to 31 match no mask, which also keeps the shift defined. With the default
// raycast mask, bit 2 is clear, so layer 2 gives false and layer 3 gives true.
bool InMask(int layer, int mask) {
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u;
}

// Sums what each half axis contributes along the world axes. A box with halves of 1 turned 45
// degrees about y reaches 0.707 + 0.707 = 1.414 along x.
Vec3 BoxExtents(const WorldShape& s) {
    Vec3 e(0.0f);
    for (int i = 0; i < 3; ++i) e += glm::abs(s.axis[i]) * s.half[i];
    return e;
}

// A point inside comes back unchanged, which ShapesOverlap relies on to get distance zero for a
// sphere centred in a box. For a sphere, the division is reached only when the squared length
// exceeds the squared radius, so it is never zero.
Vec3 ClosestOnShape(const WorldShape& s, const Vec3& p) {
    Vec3 d = p - s.center;
    if (s.kind == WorldShape::Kind::Sphere) {
        float len2 = glm::dot(d, d);
        if (len2 <= s.radius * s.radius) return p;
        return s.center + d * (s.radius / std::sqrt(len2));
    }
    // Measures the offset along each box axis and clamps it to the half extent. With a half of 1,
    // an offset of 3 becomes 1 and marks the point as outside, while 0.5 stays.
    Vec3 q = s.center;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float t = glm::dot(d, s.axis[i]);
        if (t > s.half[i]) {
            t = s.half[i];
            inside = false;
        } else if (t < -s.half[i]) {
            t = -s.half[i];
            inside = false;
        }
        q += s.axis[i] * t;
    }
    return inside ? p : q;
}

// Separating-axis test of two oriented boxes: the three face axes of each, then the nine edge pairs.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    constexpr float kEpsilon = 1e-6f;  // keeps near-parallel edge axes from reading as separating
    float r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Expresses b's axes in a's frame, so the tests below need only dot products already
            // at hand. This holds only while both sets of axes are orthonormal.
            r[i][j] = glm::dot(a.axis[i], b.axis[j]);
            ar[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    Vec3 d = b.center - a.center;
    // The centre offset in a's frame. Two boxes are apart along an axis when this offset exceeds
    // the sum of their projected half sizes; equality counts as touching.
    float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
    const Vec3& ea = a.half;
    const Vec3& eb = b.half;
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j];
        // Projects the same offset onto b's axis j through the matrix instead of taking a new dot
        // product with it.
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            // The axis tested is the cross product of a's edge i and b's edge j, so only the other
            // two extents of each box contribute. For parallel edges that product vanishes and
            // both sides are near zero; the epsilon inside ra and rb then keeps rounding from
            // reporting a gap.
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tl) > ra + rb) return false;
        }
    }
    return true;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    // Touching counts as overlap in all the combinations. The mixed case compares the sphere's
    // radius with the distance from its centre to the nearest point of the box, squared to avoid a
    // root.
    if (a.kind == K::Box && b.kind == K::Box) return BoxesOverlap(a, b);
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        Vec3 d = b.center - a.center;
        float r = a.radius + b.radius;
        return glm::dot(d, d) <= r * r;
    }
    const WorldShape& box = a.kind == K::Box ? a : b;
    const WorldShape& sphere = a.kind == K::Box ? b : a;
    Vec3 d = ClosestOnShape(box, sphere.center) - sphere.center;
    return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

// Distance along a unit ray to where it enters the shape. A ray that starts inside does not hit.
bool RayShape(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, Vec3& normal) {
    if (!s.valid) return false;
    Vec3 m = ray.origin - s.center;
    if (s.kind == WorldShape::Kind::Sphere) {
        // Solves for the entry point with a unit direction, so the quadratic's leading factor is 1
        // and t is a world distance. From 5 units in front of a sphere of radius 1: b = -5, c =
        // 24, disc = 1, and t = 5 - 1 = 4.
        float b = glm::dot(m, ray.direction);
        float c = glm::dot(m, m) - s.radius * s.radius;
        if (c < 0.0f) return false;  // starts inside
        if (b > 0.0f) return false;  // outside and pointing away
        float disc = b * b - c;
        if (disc < 0.0f) return false;
        float t = std::max(0.0f, -b - std::sqrt(disc));
        if (t > maxDistance) return false;
        distance = t;
        Vec3 n = ray.GetPoint(t) - s.center;
        float len = glm::length(n);
        // A sphere of radius zero gives no direction from its centre, so the normal faces back
        // along the ray.
        normal = len > 0.0f ? n / len : -ray.direction;
        return true;
    }
    // Clips the ray against the three pairs of parallel faces and keeps the latest entry and the
    // earliest exit. With a half of 1, a local origin of -5 and a direction of 1, the pair gives 4
    // and 6, so the ray enters at 4 through the negative face.
    float tmin = -kInfinity, tmax = kInfinity;
    int enterAxis = -1;
    float enterSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        float o = glm::dot(m, s.axis[i]);
        float dir = glm::dot(ray.direction, s.axis[i]);
        // A ray parallel to these faces never crosses them: it misses when it runs outside them,
        // and otherwise this axis sets no limit. Skipping it also avoids dividing by almost zero.
        if (std::abs(dir) < 1e-12f) {
            if (std::abs(o) > s.half[i]) return false;
            continue;
        }
        float t1 = (-s.half[i] - o) / dir;
        float t2 = (s.half[i] - o) / dir;
        float sign = -1.0f;  // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // A negative entry also means a box lying wholly behind the origin. An origin on a face with
    // the ray pointing inward gives 0 and is a hit.
    if (enterAxis < 0 || tmin < 0.0f) return false;  // starts inside
    if (tmin > maxDistance) return false;
    distance = tmin;
    normal = s.axis[enterAxis] * enterSign;
    return true;
}

// The unit form of a ray, or false for a ray without a direction.
bool Normalized(const Ray& in, Ray& out) {
    float len2 = glm::dot(in.direction, in.direction);
    // The negated comparison rejects NaN as well as directions too short to normalize. The output
    // is written only on success.
    if (!(len2 > 1e-24f) || !std::isfinite(len2) || !Finite(in.origin)) return false;
    out.origin = in.origin;
    out.direction = std::abs(len2 - 1.0f) < 1e-6f ? in.direction : in.direction / std::sqrt(len2);
    return true;
}

// Asked in both directions because either collider may sit on the ancestor; such pairs raise no
// contact.
bool Related(const Collider& a, const Collider& b) {
    const Transform& ta = a.gameObject().transform();
    const Transform& tb = b.gameObject().transform();
    return ta.IsChildOf(tb) || tb.IsChildOf(ta);
}

// Takes a snapshot of references, so handlers may add or destroy components while the caller
// iterates. Callers must check each reference again before using it.
std::vector<Ref<Component>> ComponentsOf(const GameObject& go) {
    std::vector<Ref<Component>> out;
    out.reserve(go.components().size());
    for (const auto& c : go.components())
        if (!c->isDestroyed()) out.push_back(RefTo(c.get()));
    return out;
}

template <class T>
void DescribeColliderFields(TypeBuilder<T>& t) {
    // The members belong to Collider, so their pointers are cast to members of T, the type being
    // described.
    t.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .Field("center", static_cast<Vec3 T::*>(&Collider::center));
}

void DescribeBoxCollider(TypeBuilder<BoxCollider>& t) {
    DescribeColliderFields(t);
    t.Field("size", &BoxCollider::size);
}

void DescribeSphereCollider(TypeBuilder<SphereCollider>& t) {
    DescribeColliderFields(t);
    t.Field("radius", &SphereCollider::radius);
}

}  // namespace

ENGINE_REGISTER_COMPONENT_WITH(BoxCollider, BoxCollider, DescribeBoxCollider);
ENGINE_REGISTER_COMPONENT_WITH(SphereCollider, SphereCollider, DescribeSphereCollider);

// --- Colliders ------------------------------------------------------------------------------------

bool Collider::RefreshShape() const {
    const Transform& t = gameObject().transform();
    const unsigned version = t.version();
    const Vec3 params = shapeParams();
    // The shape parameters are compared by value because public fields can be written without the
    // transform's version changing.
    if (shapeCached_ && version == shapeVersion_ && center == shapeCenter_ && params == shapeParams_) return false;
    BuildShape(shape_);
    shape_.valid = Finite(shape_.center) && Finite(shape_.half) && std::isfinite(shape_.radius) &&
                   Finite(shape_.bounds.extents) && Finite(shape_.axis[0]) && Finite(shape_.axis[1]) &&
                   Finite(shape_.axis[2]);
    shapeCached_ = true;
    shapeVersion_ = version;
    shapeCenter_ = center;
    shapeParams_ = params;
    // A ray query may refresh the shape long before contacts are looked for. This flag outlasts
    // that refresh, so DetectContacts still learns of the move.
    movedSinceContacts_ = true;
    return true;
}

const WorldShape& Collider::worldShape() const {
    RefreshShape();
    return shape_;
}

Bounds Collider::worldBounds() const { return worldShape().bounds; }

Vec3 Collider::worldCenter() const { return worldShape().center; }

Vec3 Collider::ClosestPoint(Vec3 worldPoint) const { return ClosestOnShape(worldShape(), worldPoint); }

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // Written as a negation so that a NaN distance fails along with negative ones. The caller's
    // hit stays untouched on every miss.
    if (!isActiveAndEnabled() || !(maxDistance >= 0.0f)) return false;
    Ray r;
    if (!Normalized(ray, r)) return false;
    float distance = 0.0f;
    Vec3 normal(0.0f);
    if (!RayShape(worldShape(), r, maxDistance, distance, normal)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = r.GetPoint(distance);
    hit.normal = normal;
    return true;
}

void Collider::OnEnable() { world().physics().Register(*this); }
void Collider::OnDisable() { world().physics().Unregister(*this); }
// Harmless after OnDisable has already run, since Unregister returns at once when the id is 0.
void Collider::OnDestroy() { world().physics().Unregister(*this); }

void BoxCollider::BuildShape(WorldShape& s) const {
    const Transform& t = gameObject().transform();
    const glm::mat3 rot = glm::mat3_cast(t.rotation());
    s.kind = WorldShape::Kind::Box;
    s.center = t.TransformPoint(center);
    for (int i = 0; i < 3; ++i) s.axis[i] = rot[i];
    // The absolute value keeps the halves positive under mirrored scales: size 2 with scale -3
    // gives 3. The axes and halves must be set before BoxExtents reads them.
    s.half = glm::abs(size * t.lossyScale()) * 0.5f;
    s.radius = 0.0f;
    s.bounds = Bounds{s.center, BoxExtents(s)};
}

void SphereCollider::BuildShape(WorldShape& s) const {
    const Transform& t = gameObject().transform();
    const glm::mat3 rot = glm::mat3_cast(t.rotation());
    const Vec3 scale = glm::abs(t.lossyScale());
    s.kind = WorldShape::Kind::Sphere;
    s.center = t.TransformPoint(center);
    for (int i = 0; i < 3; ++i) s.axis[i] = rot[i];
    // The sphere stays round under uneven scale: radius 0.5 with scale (1, -2, 3) becomes 1.5.
    s.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    s.half = Vec3(s.radius);
    s.bounds = Bounds{s.center, Vec3(s.radius)};
}

// --- Physics --------------------------------------------------------------------------------------

Physics::Physics(World& world) : world_(world) {}
Physics::~Physics() = default;

void Physics::Register(Collider& c) {
    if (c.physicsId_ != 0) return;
    // Ids start at 1 and each registration takes a new one, so 0 can mean unregistered and an old
    // id never matches a collider that came back.
    c.physicsId_ = ++nextId_;
    // Makes the next DetectContacts test the newcomer even if its cached shape is still current;
    // that pass also fills the entry's bounds.
    c.movedSinceContacts_ = true;
    Entry e;
    e.collider = &c;
    e.id = c.physicsId_;
    e.life = c.lifeline();
    e.trigger = c.isTrigger;
    entries_.push_back(std::move(e));
}

void Physics::Unregister(Collider& c) {
    const std::uint64_t id = c.physicsId_;
    if (id == 0) return;
    // Cleared at once, so Dispatch drops pairs still waiting for this collider and a second call
    // does nothing.
    c.physicsId_ = 0;
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != entries_.end()) RemoveAt(static_cast<size_t>(it - entries_.begin()));
}

void Physics::RemoveAt(size_t index) {
    // Its contacts end with it, so that a later overlap raises again.
    const std::uint64_t id = entries_[index].id;
    for (std::uint64_t partner : entries_[index].touching)
        for (Entry& e : entries_)
            if (e.id == partner) std::erase(e.touching, id);
    // Erasing in place preserves registration order, which ray ties and notice order depend on.
    // Positions behind the index shift down, so no caller may hold them across this call.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Physics::Eligible(const Entry& e, int layerMask, QueryTriggers triggers) const {
    // The lifeline must be checked before the collider pointer is followed.
    if (!e.life->alive) return false;
    const Collider& c = *e.collider;
    if (triggers == QueryTriggers::Ignore && c.isTrigger) return false;
    return InMask(c.gameObject().layer(), layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers, RaycastHit* out) const {
    if (!(maxDistance >= 0.0f)) return false;
    Ray r;
    if (!Normalized(ray, r)) return false;
    const Entry* best = nullptr;
    float bestDistance = kInfinity;
    Vec3 bestNormal(0.0f);
    for (const Entry& e : entries_) {
        if (!Eligible(e, layerMask, triggers)) continue;
        float distance = 0.0f;
        Vec3 normal(0.0f);
        if (!RayShape(e.collider->worldShape(), r, maxDistance, distance, normal)) continue;
        // The strict comparison lets the earlier registered collider win a tie.
        if (!best || distance < bestDistance) {
            best = &e;
            bestDistance = distance;
            bestNormal = normal;
        }
    }
    if (!best) return false;
    // The point is measured along the unit ray, so distances are world units whatever length the
    // given direction had.
    if (out) *out = RaycastHit{best->collider, r.GetPoint(bestDistance), bestNormal, bestDistance};
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& out, float maxDistance, int layerMask, QueryTriggers triggers) const {
    return Raycast(ray, maxDistance, layerMask, triggers, &out);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) const {
    std::vector<RaycastHit> hits;
    if (!(maxDistance >= 0.0f)) return hits;
    Ray r;
    if (!Normalized(ray, r)) return hits;
    for (const Entry& e : entries_) {
        if (!Eligible(e, layerMask, triggers)) continue;
        float distance = 0.0f;
        Vec3 normal(0.0f);
        if (RayShape(e.collider->worldShape(), r, maxDistance, distance, normal))
            hits.push_back(RaycastHit{e.collider, r.GetPoint(distance), normal, distance});
    }
    // A stable sort leaves hits at equal distance in registration order, matching the tie rule of
    // Raycast.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Refreshes all shapes and marks the changed ones, tests those against every entry, and calls
// handlers only after the contact lists are settled. Handlers may register or unregister
// colliders, which would move the entries under these loops.
void Physics::DetectContacts() {
    // Colliders leave through their disable step; this only guards against one that went without it.
    for (size_t i = entries_.size(); i-- > 0;)
        if (!entries_[i].life->alive) RemoveAt(i);

    // Only colliders whose shape, trigger flag or registration changed are tested again; a pair of
    // still colliders keeps what it had.
    const size_t n = entries_.size();
    dirty_.clear();
    dirtyMark_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        const Collider& c = *e.collider;
        c.RefreshShape();
        // The trigger flag is not part of the cached shape, so a change to it is noticed by
        // comparing with the entry's copy.
        if (c.movedSinceContacts_ || e.trigger != c.isTrigger) {
            c.movedSinceContacts_ = false;
            e.trigger = c.isTrigger;
            e.valid = c.shape_.valid;
            e.min = c.shape_.bounds.min();
            e.max = c.shape_.bounds.max();
            dirty_.push_back(i);
            dirtyMark_[i] = 1;
        }
    }
    if (dirty_.empty()) return;

    std::vector<Enter> enters;
    for (size_t i : dirty_) {
        for (size_t j = 0; j < n; ++j) {
            // If entries 2 and 5 both moved, the pair is tested at i = 2 and skipped at i = 5. If
            // only 5 moved, it is tested at i = 5.
            if (j == i || (dirtyMark_[j] && j < i)) continue;  // a pair of two moved ones is tested once
            Entry& a = entries_[i];
            Entry& b = entries_[j];
            // Cheap checks come first: at least one trigger, valid shapes and overlapping world
            // bounds. Only then follow the hierarchy check and the exact shape test.
            const bool now = (a.trigger || b.trigger) && a.valid && b.valid && a.min.x <= b.max.x &&
                             b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
                             b.min.z <= a.max.z && !Related(*a.collider, *b.collider) &&
                             ShapesOverlap(a.collider->shape_, b.collider->shape_);
            // Without any recorded contact there is nothing to end, so the search is skipped.
            if (!now && a.touching.empty()) continue;
            auto it = std::find(a.touching.begin(), a.touching.end(), b.id);
            const bool was = it != a.touching.end();
            if (now && !was) {
                // Both lists must name each other, because RemoveAt finds the partners to clean up
                // through the leaving entry's own list.
                a.touching.push_back(b.id);
                b.touching.push_back(a.id);
                Entry& first = i < j ? a : b;
                Entry& second = i < j ? b : a;
                enters.push_back(Enter{std::min(i, j), std::max(i, j), first.id, second.id, RefTo(first.collider),
                                       RefTo(second.collider)});
            } else if (!now && was) {
                // The end of a contact raises no notice; forgetting it is what lets a later
                // overlap notify again.
                a.touching.erase(it);
                std::erase(b.touching, a.id);
            }
        }
    }
    if (enters.empty()) return;
    // Registration order, whichever of the two moved.
    std::sort(enters.begin(), enters.end(),
              [](const Enter& x, const Enter& y) { return x.first != y.first ? x.first < y.first : x.second < y.second; });
    Dispatch(enters);
}

void Physics::Dispatch(std::vector<Enter>& enters) {
    auto notify = [](const Ref<Collider>& self, const Ref<Collider>& other) {
        Collider* s = self.get();
        if (!s || !s->gameObject().activeInHierarchy()) return;
        for (const Ref<Component>& ref : ComponentsOf(s->gameObject())) {
            Component* c = ref.get();
            // Fetched again for each component, since the previous handler may have destroyed the
            // other collider.
            Collider* o = other.get();
            if (!o) return;
            if (!c || !c->isActiveAndEnabled()) continue;
            Guard([c] { return "OnTriggerEnter of " + c->typeName(); }, [c, o] { c->OnTriggerEnter(*o); });
        }
    };
    for (const Enter& e : enters) {
        // Comparing ids also catches a collider that was turned off and on again: it has a new id,
        // and its overlaps are found afresh in the next detection.
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // Handlers of earlier pairs may have turned these colliders off.
        if (!a || !b || a->physicsId_ != e.firstId || b->physicsId_ != e.secondId) continue;
        notify(e.a, e.b);
        notify(e.b, e.a);
    }
}

bool Physics::Tap(Vec2 screenPoint) {
    Camera* camera = Camera::Main(world_);
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    // A far clip that is not finite or not positive puts no limit on the ray.
    const float reach = std::isfinite(camera->farClip) && camera->farClip > 0.0f ? camera->farClip : kInfinity;
    RaycastHit hit;
    // Triggers are ignored, so a trigger volume in front does not swallow a tap meant for the
    // collider behind it.
    if (!Raycast(ray, hit, reach, kDefaultRaycastLayers, QueryTriggers::Ignore)) return false;
    for (const Ref<Component>& ref : ComponentsOf(hit.collider->gameObject())) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        Guard([c] { return "OnTap of " + c->typeName(); }, [c] { c->OnTap(); });
    }
    return true;
}

Vec3 Physics::TapPointOf(const GameObject& object) const {
    auto colliders = object.GetComponents<Collider>();
    for (Collider* c : colliders)
        if (c->enabled() && !c->isTrigger) return c->worldCenter();
    // Reached when each collider is disabled or a trigger; the first one's centre still serves as
    // a point.
    if (!colliders.empty()) return colliders.front()->worldCenter();
    return object.transform().position();
}

}  // namespace engine
