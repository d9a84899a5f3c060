// Colliders, rays, closest points, trigger contacts and taps, all through a real world and its frames.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kEps = 1e-4f;

#define EXPECT_VEC3_NEAR(actual, expected)                   \
    do {                                                     \
        Vec3 a_ = (actual), e_ = (expected);                 \
        EXPECT_NEAR(a_.x, e_.x, kEps) << "x of " #actual;   \
        EXPECT_NEAR(a_.y, e_.y, kEps) << "y of " #actual;   \
        EXPECT_NEAR(a_.z, e_.z, kEps) << "z of " #actual;   \
    } while (0)

// Writes down what reaches its object: "self<other" for a contact, "tap self" for a tap.
class Probe : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider&)> onEnter;
    int taps = 0;

    void OnTriggerEnter(Collider& other) override {
        if (log) log->push_back(gameObject().name() + "<" + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void OnTap() override {
        ++taps;
        if (log) log->push_back("tap " + gameObject().name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> log;

    BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f), bool trigger = false,
                     Transform* parent = nullptr) {
        GameObject& go = world.CreateObject(name, parent);
        go.transform().SetPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        go.AddComponent<Probe>().log = &log;
        return box;
    }
    Probe& ProbeOf(Collider& c) { return *c.GetComponent<Probe>(); }
    Physics& physics() { return world.physics(); }
    std::string HitName(const Ray& ray, float maxDistance = kInfinity, int mask = Physics::kAllLayers,
                        QueryTriggers q = QueryTriggers::Collide) {
        RaycastHit hit;
        if (!physics().Raycast(ray, maxDistance, mask, q, &hit)) return "(none)";
        return hit.collider->gameObject().name();
    }
};

const Ray kAlongZ{Vec3(0.0f), kForward};

// --- Rays -----------------------------------------------------------------------------------------

TEST_F(PhysicsTest, RayReportsTheNearestHitWithPointNormalAndDistance) {
    // Created out of distance order: the answer goes by distance, not by creation.
    Box("far", {0, 0, 10});
    Box("near", {0, 0, 5});
    Box("mid", {0, 0, 7.5f});

    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, kEps);
    EXPECT_VEC3_NEAR(hit.point, Vec3(0, 0, 4.5f));
    EXPECT_VEC3_NEAR(hit.normal, Vec3(0, 0, -1));

    // The distance limit is inclusive; a direction that is not unit length is measured in world units.
    EXPECT_EQ(HitName(kAlongZ, 4.4f), "(none)");
    EXPECT_EQ(HitName(kAlongZ, 4.5f), "near");
    ASSERT_TRUE(physics().Raycast(Ray{Vec3(0.0f), Vec3(0, 0, 3)}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, kEps);

    auto all = physics().RaycastAll(kAlongZ);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "near");
    EXPECT_EQ(all[1].collider->gameObject().name(), "mid");
    EXPECT_EQ(all[2].collider->gameObject().name(), "far");
    EXPECT_NEAR(all[2].distance, 9.5f, kEps);
    EXPECT_EQ(physics().RaycastAll(kAlongZ, 8.0f).size(), 2u);

    // From the side, away from everything, and without a direction.
    ASSERT_TRUE(physics().Raycast(Ray{Vec3(-5, 0, 5), kRight}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    EXPECT_VEC3_NEAR(hit.normal, Vec3(-1, 0, 0));
    EXPECT_NEAR(hit.distance, 4.5f, kEps);
    EXPECT_EQ(HitName(Ray{Vec3(0.0f), -kForward}), "(none)");
    EXPECT_EQ(HitName(Ray{Vec3(0.0f), Vec3(0.0f)}), "(none)");
    EXPECT_EQ(HitName(kAlongZ, -1.0f), "(none)");
    EXPECT_EQ(HitName(kAlongZ, std::nanf("")), "(none)");
}

TEST_F(PhysicsTest, RayStartingInsideAColliderSkipsIt) {
    // A vehicle looks ahead from its own position: its own box and trigger must not block the view.
    BoxCollider& self = Box("self", {0, 0, 0}, Vec3(1, 1, 2));
    auto& ownTrigger = self.gameObject().AddComponent<BoxCollider>();
    ownTrigger.isTrigger = true;
    ownTrigger.size = Vec3(1.2f, 1, 2.4f);
    Box("ahead", {0, 0, 6});

    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Ray{self.transform().position(), self.transform().forward()}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "ahead");
    EXPECT_NEAR(hit.distance, 5.5f, kEps);

    // The collider's own ray query follows the same rule.
    EXPECT_FALSE(self.Raycast(kAlongZ, kInfinity, hit));
    ASSERT_TRUE(self.Raycast(Ray{Vec3(0, 0, -5), kForward}, kInfinity, hit));
    EXPECT_NEAR(hit.distance, 4.0f, kEps);
    EXPECT_EQ(hit.collider, &self);
}

TEST(PhysicsSkips, ColliderThatDoesNotTakePartIsPassedThrough) {
    struct Case {
        const char* what;
        std::function<void(World&, BoxCollider& near)> setup;
        int mask;
        QueryTriggers triggers;
        const char* expected;
    };
    const int layer5 = 1 << 5;
    const std::vector<Case> cases = {
        {"plain", [](World&, BoxCollider&) {}, ~0, QueryTriggers::Collide, "near"},
        {"disabled", [](World&, BoxCollider& c) { c.SetEnabled(false); }, ~0, QueryTriggers::Collide, "far"},
        {"enabled again", [](World&, BoxCollider& c) { c.SetEnabled(false); c.SetEnabled(true); }, ~0,
         QueryTriggers::Collide, "near"},
        {"inactive object", [](World&, BoxCollider& c) { c.gameObject().SetActive(false); }, ~0,
         QueryTriggers::Collide, "far"},
        {"inactive parent",
         [](World& w, BoxCollider& c) {
             GameObject& parent = w.CreateObject("parent");
             c.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         },
         ~0, QueryTriggers::Collide, "far"},
        {"destroyed",
         [](World& w, BoxCollider& c) {
             w.Destroy(c.gameObject());
             w.Step();
         },
         ~0, QueryTriggers::Collide, "far"},
        {"component destroyed",
         [](World& w, BoxCollider& c) {
             w.Destroy(c);
             w.Step();
         },
         ~0, QueryTriggers::Collide, "far"},
        {"layer outside the mask", [](World&, BoxCollider& c) { c.gameObject().SetLayer(5); }, ~layer5,
         QueryTriggers::Collide, "far"},
        {"only its layer in the mask", [](World&, BoxCollider& c) { c.gameObject().SetLayer(5); }, layer5,
         QueryTriggers::Collide, "near"},
        {"mask without the default layer", [](World&, BoxCollider&) {}, layer5, QueryTriggers::Collide, "(none)"},
        {"trigger, triggers ignored", [](World&, BoxCollider& c) { c.isTrigger = true; }, ~0,
         QueryTriggers::Ignore, "far"},
        {"trigger, triggers collide", [](World&, BoxCollider& c) { c.isTrigger = true; }, ~0,
         QueryTriggers::Collide, "near"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        World world;
        auto make = [&](const char* name, float z) -> BoxCollider& {
            GameObject& go = world.CreateObject(name);
            go.transform().SetPosition({0, 0, z});
            return go.AddComponent<BoxCollider>();
        };
        BoxCollider& near = make("near", 5);
        make("far", 10);
        tc.setup(world, near);
        RaycastHit hit;
        std::string got = world.physics().Raycast(kAlongZ, kInfinity, tc.mask, tc.triggers, &hit)
                              ? hit.collider->gameObject().name()
                              : "(none)";
        EXPECT_EQ(got, tc.expected);
    }
}

TEST_F(PhysicsTest, RotatedAndScaledBoxesAreOriented) {
    // A long box turned a quarter about y lies along z.
    BoxCollider& turned = Box("turned", {0, 0, 10}, Vec3(4, 1, 1));
    turned.transform().SetEulerAngles({0, 90, 0});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(kAlongZ, hit));
    EXPECT_NEAR(hit.distance, 8.0f, kEps);
    EXPECT_VEC3_NEAR(hit.normal, Vec3(0, 0, -1));
    EXPECT_VEC3_NEAR(turned.worldBounds().extents, Vec3(0.5f, 0.5f, 2.0f));

    // The centre is local: it turns and scales with the object.
    turned.center = Vec3(0, 0, 1);
    EXPECT_VEC3_NEAR(turned.worldCenter(), Vec3(1, 0, 10));
    turned.transform().SetLocalScale(Vec3(2.0f));
    EXPECT_VEC3_NEAR(turned.worldCenter(), Vec3(2, 0, 10));
    EXPECT_VEC3_NEAR(turned.worldBounds().extents, Vec3(1, 1, 4));

    // A parent's scale reaches the child's box.
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetPosition({0, 0, -10});
    parent.transform().SetLocalScale(Vec3(2.0f));
    Box("scaled", {0, 0, -10}, Vec3(1.0f), false, &parent.transform());
    ASSERT_TRUE(physics().Raycast(Ray{Vec3(0.0f), -kForward}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "scaled");
    EXPECT_NEAR(hit.distance, 9.0f, kEps);

    // A cube turned by 30 degrees: the ray enters through its turned face.
    BoxCollider& cube = Box("cube", {0, 20, 0}, Vec3(2.0f));
    cube.transform().SetEulerAngles({0, 30, 0});
    const float c30 = std::cos(glm::radians(30.0f)), s30 = std::sin(glm::radians(30.0f));
    ASSERT_TRUE(physics().Raycast(Ray{Vec3(-10, 20, 0), kRight}, hit));
    EXPECT_EQ(hit.collider, &cube);
    EXPECT_NEAR(hit.distance, 10.0f - 1.0f / c30, kEps);
    EXPECT_VEC3_NEAR(hit.normal, Vec3(-c30, 0, s30));

    // A diagonal box's bounds cover its corners.
    BoxCollider& diagonal = Box("diagonal", {0, -20, 0}, Vec3(2, 1, 2));
    diagonal.transform().SetEulerAngles({0, 45, 0});
    EXPECT_VEC3_NEAR(diagonal.worldBounds().extents, Vec3(std::sqrt(2.0f), 0.5f, std::sqrt(2.0f)));
    // A ray across the bounds' corner, beside the box's edge, misses; one a little further in hits.
    const Vec3 across = glm::normalize(Vec3(-1, 0, 1));
    EXPECT_EQ(HitName(Ray{Vec3(6.2f, -20, -3.8f), across}), "(none)");
    EXPECT_EQ(HitName(Ray{Vec3(5.5f, -20, -4.5f), across}), "diagonal");
}

TEST_F(PhysicsTest, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
    BoxCollider& box = Box("box", {0, 0, 0}, Vec3(2.0f));
    box.transform().SetEulerAngles({0, 45, 0});
    const Vec3 inside(0.2f, 0.1f, 0.3f);
    EXPECT_EQ(box.ClosestPoint(inside), inside);
    EXPECT_VEC3_NEAR(box.ClosestPoint({5, 0, 0}), Vec3(std::sqrt(2.0f), 0, 0));  // the turned corner
    EXPECT_VEC3_NEAR(box.ClosestPoint({0, 5, 0}), Vec3(0, 1, 0));
    EXPECT_VEC3_NEAR(box.ClosestPoint({0, 5, 5}), Vec3(0, 1, std::sqrt(2.0f)));

    // Moving the object moves the answer (the cached shape follows the transform).
    box.transform().SetPosition({10, 0, 0});
    EXPECT_VEC3_NEAR(box.ClosestPoint({10, 5, 0}), Vec3(10, 1, 0));
    box.size = Vec3(4.0f);
    EXPECT_VEC3_NEAR(box.ClosestPoint({10, 5, 0}), Vec3(10, 2, 0));

    GameObject& ball = world.CreateObject("ball");
    ball.transform().SetLocalScale(Vec3(1, 2, 1));
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.radius = 0.5f;
    EXPECT_VEC3_NEAR(sphere.ClosestPoint({3, 0, 0}), Vec3(1, 0, 0));
    EXPECT_EQ(sphere.ClosestPoint(Vec3(0.5f, 0, 0)), Vec3(0.5f, 0, 0));
}

TEST_F(PhysicsTest, SpheresAnswerRaysAndContactsLikeBoxes) {
    GameObject& ball = world.CreateObject("ball");
    ball.transform().SetPosition({0, 0, 10});
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.radius = 1.0f;
    sphere.isTrigger = true;
    ball.AddComponent<Probe>().log = &log;

    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(kAlongZ, hit));
    EXPECT_NEAR(hit.distance, 9.0f, kEps);
    EXPECT_VEC3_NEAR(hit.normal, Vec3(0, 0, -1));
    EXPECT_FALSE(physics().Raycast(Ray{Vec3(0, 0, 10), kForward}, hit));  // from inside
    EXPECT_FALSE(physics().Raycast(Ray{Vec3(0, 1.01f, 0), kForward}, hit));

    // A box beside the ball's bounds' corner touches only once it reaches the sphere itself.
    BoxCollider& box = Box("box", {1.4f, 0, 11.4f});  // corner (0.9, 0.9) from the centre
    world.Step();
    ASSERT_TRUE(sphere.worldBounds().Intersects(box.worldBounds()));
    EXPECT_TRUE(log.empty());
    box.transform().SetPosition({1.2f, 0, 11.2f});  // corner (0.7, 0.7) from the centre: inside
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"ball<box", "box<ball"}));
}

// --- Contacts -------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ContactEntersOncePerOverlapOnBothSides) {
    Box("gate", {0, 0, 0}, Vec3(1.0f), /*trigger=*/true);
    BoxCollider& car = Box("car", {-3, 0, 0});
    world.Step();
    EXPECT_TRUE(log.empty());

    // Drive through the gate a quarter unit per frame, and back.
    std::vector<float> enteredAt;
    auto drive = [&](float from, float to) {
        const float step = from < to ? 0.25f : -0.25f;
        for (float x = from; step > 0 ? x <= to : x >= to; x += step) {
            car.transform().SetPosition({x, 0, 0});
            size_t before = log.size();
            world.Step();
            if (log.size() != before) enteredAt.push_back(x);
        }
    };
    drive(-3, 3);
    // Touching counts: the faces meet at x = -1.
    EXPECT_EQ(log, (std::vector<std::string>{"gate<car", "car<gate"}));
    EXPECT_EQ(enteredAt, std::vector<float>{-1.0f});

    drive(3, -3);
    EXPECT_EQ(log, (std::vector<std::string>{"gate<car", "car<gate", "gate<car", "car<gate"}));
    EXPECT_EQ(enteredAt, (std::vector<float>{-1.0f, 1.0f}));

    // Two plain boxes never raise a contact; two triggers do.
    log.clear();
    Box("wall", {-3, 0, 0});
    world.Step(3);
    EXPECT_TRUE(log.empty());
    car.isTrigger = true;
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"car<wall", "wall<car"}));
    log.clear();
    car.transform().SetPosition({0, 0, 0});
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"gate<car", "car<gate"}));
}

TEST_F(PhysicsTest, ContactFollowsTheOrientedBoxesNotTheirBounds) {
    // A diamond (a square turned 45 degrees) beside a box: the bounds overlap long before the shapes do.
    BoxCollider& diamond = Box("diamond", {0, 0, 0}, Vec3(2, 1, 2), true);
    diamond.transform().SetEulerAngles({0, 45, 0});
    BoxCollider& box = Box("box", {2.3f, 0, 2.3f}, Vec3(2, 1, 2));
    world.Step();
    ASSERT_TRUE(diamond.worldBounds().Intersects(box.worldBounds()));
    EXPECT_TRUE(log.empty());
    // Straight towards the diamond's edge: the box's corner is at distance 1.3·√2 from the centre, the
    // diamond's edge at 1, so they meet at 1.3 - 1/√2 ≈ 0.59 units on.
    int metAt = 0;
    for (int i = 1; i <= 10 && log.empty(); ++i) {
        box.transform().SetPosition(Vec3(2.3f, 0, 2.3f) - Vec3(0.1f * i, 0, 0.1f * i));
        world.Step();
        metAt = i;
    }
    EXPECT_EQ(metAt, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"diamond<box", "box<diamond"}));
}

TEST_F(PhysicsTest, CollidersOfOneObjectOrItsChildrenNeverContact) {
    BoxCollider& body = Box("car", {0, 0, 0}, Vec3(1, 1, 2));
    auto& trigger = body.gameObject().AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = Vec3(1.2f, 1, 2.2f);
    BoxCollider& roof = Box("roof", {0, 0.5f, 0}, Vec3(1), true, &body.transform());
    Box("aerial", {0, 0.5f, 0}, Vec3(0.2f), true, &roof.transform());
    world.Step(3);
    EXPECT_TRUE(log.empty());

    // Set free, the roof touches the car's two colliders (and its own child still does not count).
    roof.transform().SetParent(nullptr);
    world.Step();
    // Pairs go in registration order: the car's box, then its trigger, each with the roof and the aerial.
    EXPECT_EQ(log, (std::vector<std::string>{"car<roof", "roof<car", "car<aerial", "aerial<car", "car<roof", "roof<car",
                                             "car<aerial", "aerial<car"}));
}

TEST_F(PhysicsTest, ContactBeginsAgainAfterDisableDeactivationOrMoveWhileStillOverlapping) {
    BoxCollider& zone = Box("zone", {0, 0, 0}, Vec3(4.0f), true);
    BoxCollider& car = Box("car", {0, 0, 0});
    world.Step();  // created overlapping: the contact begins on the first frame
    EXPECT_EQ(log, (std::vector<std::string>{"zone<car", "car<zone"}));

    log.clear();
    for (int i = 0; i < 5; ++i) {
        car.transform().SetPosition({0.1f * i, 0, 0});  // moving inside raises nothing more
        world.Step();
    }
    EXPECT_TRUE(log.empty());

    car.SetEnabled(false);
    world.Step();
    car.SetEnabled(true);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zone<car", "car<zone"}));

    log.clear();
    zone.gameObject().SetActive(false);
    world.Step();
    EXPECT_TRUE(log.empty());
    zone.gameObject().SetActive(true);
    world.Step();
    // Back in physics after the car, so the car's side hears first now.
    EXPECT_EQ(log, (std::vector<std::string>{"car<zone", "zone<car"}));

    // Off and on within one frame is a new contact too.
    log.clear();
    car.SetEnabled(false);
    car.SetEnabled(true);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zone<car", "car<zone"}));

    // A disabled receiver component hears nothing; the other side still does.
    log.clear();
    ProbeOf(car).SetEnabled(false);
    car.SetEnabled(false);
    car.SetEnabled(true);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zone<car"}));
}

TEST_F(PhysicsTest, HandlersMayDisableMoveOrDestroyColliders) {
    BoxCollider& zone = Box("zone", {0, 0, 0}, Vec3(4.0f), true);
    Box("first", {0, 0, 0});
    Box("second", {1, 0, 0});
    bool once = true;
    ProbeOf(zone).onEnter = [&](Collider&) {
        if (once) zone.SetEnabled(false);
        once = false;
    };
    world.Step();
    // The contact with "first" began, so both sides hear it; the zone is off before "second" is reached.
    EXPECT_EQ(log, (std::vector<std::string>{"zone<first", "first<zone"}));
    EXPECT_FALSE(zone.isRegistered());
    world.Step(3);
    EXPECT_EQ(log.size(), 2u);

    log.clear();
    zone.SetEnabled(true);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first<zone", "zone<first", "second<zone", "zone<second"}));

    // A handler that destroys the other object, and one that moves its own object away.
    log.clear();
    BoxCollider& mine = Box("mine", {20, 0, 0}, Vec3(1.0f), true);
    BoxCollider& victim = Box("victim", {20, 0, 0});
    BoxCollider& mover = Box("mover", {20, 0, 0});
    ProbeOf(mine).onEnter = [&](Collider& other) {
        if (&other == &victim) world.Destroy(other.gameObject());
    };
    ProbeOf(mover).onEnter = [&](Collider&) { mover.transform().SetPosition({40, 0, 0}); };
    const size_t before = physics().colliderCount();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"mine<victim", "victim<mine", "mine<mover", "mover<mine"}));
    EXPECT_EQ(physics().colliderCount(), before - 1);
    log.clear();
    world.Step(2);
    EXPECT_TRUE(log.empty());
    mover.transform().SetPosition({20, 0, 0});
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"mine<mover", "mover<mine"}));
}

TEST_F(PhysicsTest, HandlerThatThrowsEndsOnlyItself) {
    LogCapture capture;
    BoxCollider& zone = Box("zone", {0, 0, 0}, Vec3(2.0f), true);
    Box("car", {0, 0, 0});
    ProbeOf(zone).onEnter = [](Collider&) { throw std::runtime_error("bad handler"); };
    auto& second = zone.gameObject().AddComponent<Probe>();
    second.log = &log;
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zone<car", "zone<car", "car<zone"}));
    EXPECT_TRUE(capture.Contains("bad handler"));
}

// --- Taps -----------------------------------------------------------------------------------------

class TapTest : public PhysicsTest {
protected:
    Camera* camera = nullptr;
    void SetUp() override {
        GameObject& go = world.CreateObject("Camera");
        camera = &go.AddComponent<Camera>();
        go.transform().SetPosition({0, 10, 0});
        go.transform().LookAt(Vec3(0.0f), kForward);  // straight down, screen up along +z
    }
    Vec2 Centre() const { return {world.screenWidth() * 0.5f, world.screenHeight() * 0.5f}; }
};

TEST_F(TapTest, TapReachesTheNearestSolidColliderOnly) {
    BoxCollider& ground = Box("ground", {0, 0, 0}, Vec3(4, 1, 4));
    BoxCollider& crate = Box("crate", {0, 3, 0});
    Box("sensor", {0, 6, 0}, Vec3(1.0f), true);                  // triggers take no taps
    Box("ghost", {0, 4.5f, 0}).gameObject().SetLayer(Physics::kIgnoreRaycastLayer);  // nor that layer
    auto& asleep = crate.gameObject().AddComponent<Probe>();
    asleep.log = &log;
    asleep.SetEnabled(false);

    world.input().Tap(Centre());
    world.Step();
    EXPECT_EQ(log, std::vector<std::string>{"tap crate"});

    // Tapping an object through its tap point still lands on whatever covers it.
    log.clear();
    ASSERT_TRUE(world.input().TapObject(ground.gameObject()));
    world.Step();
    EXPECT_EQ(log, std::vector<std::string>{"tap crate"});

    log.clear();
    crate.transform().SetPosition({1.5f, 3, 3});
    ASSERT_TRUE(world.input().TapObject(ground.gameObject()));
    ASSERT_TRUE(world.input().TapObject(crate.gameObject()));
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"tap ground", "tap crate"}));

    // A tap on empty ground, and a disabled collider under the tap.
    log.clear();
    EXPECT_FALSE(physics().Tap({5, 5}));
    crate.SetEnabled(false);
    EXPECT_FALSE(physics().Tap(Vec2(camera->WorldToScreenPoint(Vec3(1.5f, 3, 3)))));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ProbeOf(crate).taps, 3);
    EXPECT_EQ(asleep.taps, 0);

    // Without a camera nothing can be tapped.
    camera->SetEnabled(false);
    EXPECT_FALSE(physics().Tap(Centre()));
}

TEST_F(TapTest, TapPointPrefersTheFirstEnabledSolidCollider) {
    GameObject& car = world.CreateObject("car");
    car.transform().SetPosition({1, 0, 1});
    EXPECT_VEC3_NEAR(physics().TapPointOf(car), Vec3(1, 0, 1));  // no collider: the position

    auto& trigger = car.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = Vec3(0, 0, 1);
    EXPECT_VEC3_NEAR(physics().TapPointOf(car), Vec3(1, 0, 2));  // only a trigger

    auto& body = car.AddComponent<BoxCollider>();
    body.center = Vec3(0, 0.5f, 0);
    EXPECT_VEC3_NEAR(physics().TapPointOf(car), Vec3(1, 0.5f, 1));

    body.SetEnabled(false);
    EXPECT_VEC3_NEAR(physics().TapPointOf(car), Vec3(1, 0, 2));  // the first of any
}

// --- Scenes ---------------------------------------------------------------------------------------

class TempAssets {
public:
    TempAssets() {
        root_ = fs::temp_directory_path() / ("vosk-physics-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "scenes");
        Write("scenes/build.json", R"({"scenes": ["scenes/level.json", "scenes/bad.json"]})");
    }
    ~TempAssets() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
    WorldOptions Options() const {
        WorldOptions o;
        o.assetRoot = root_;
        return o;
    }

private:
    fs::path root_;
};

TEST(PhysicsScene, BoxColliderFieldsLoadFromTheScene) {
    TempAssets assets;
    assets.Write("scenes/level.json", R"({"objects": [
      {"id": "slot", "name": "Slot", "layer": 3, "position": [0, 0, 5],
       "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [2, 1, 3]},
                      {"type": "BoxCollider", "enabled": false}]}
    ]})");
    assets.Write("scenes/bad.json", R"({"objects": [
      {"id": "slot", "name": "Slot", "components": [{"type": "BoxCollider", "size": "big"}]}
    ]})");
    World world(assets.Options());
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(0, &error)) << error;
    GameObject* slot = world.Find("Slot");
    ASSERT_NE(slot, nullptr);
    auto boxes = slot->GetComponents<BoxCollider>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0]->isTrigger);
    EXPECT_EQ(boxes[0]->center, Vec3(0, 0.5f, 0));
    EXPECT_EQ(boxes[0]->size, Vec3(2, 1, 3));
    EXPECT_EQ(boxes[0]->typeName(), "BoxCollider");
    EXPECT_TRUE(boxes[0]->isRegistered());
    EXPECT_FALSE(boxes[1]->enabled());
    EXPECT_FALSE(boxes[1]->isRegistered());
    EXPECT_EQ(world.physics().colliderCount(), 1u);
    RaycastHit hit;
    ASSERT_TRUE(world.physics().Raycast(Ray{Vec3(0, 0.5f, 0), kForward}, hit, kInfinity, 1 << 3));
    EXPECT_NEAR(hit.distance, 3.5f, kEps);

    EXPECT_FALSE(world.LoadSceneNow(1, &error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    EXPECT_EQ(world.physics().colliderCount(), 1u);  // the old scene stays as it was
}

}  // namespace
