// Events, the main-thread queue and transforms.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"

using namespace engine;

// Handlers here unsubscribe, subscribe and throw in the middle of a call, and the rest of the list
// must still run correctly.
TEST(Event, InvokesASnapshotAndContainsThrowingHandlers) {
    LogCapture log;
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead and captured by reference, because the first handler needs a token that
    // exists only after the next Subscribe.
    EventToken second = 0;
    ev.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.Unsubscribe(second);  // removed during the call: still skipped this time
        ev.Subscribe([&](int) { calls.push_back("late"); });
    });
    second = ev.Subscribe([&](int) { calls.push_back("second"); });
    ev.Subscribe([&](int) { throw std::runtime_error("handler failed"); });
    ev.Subscribe([&](int) { calls.push_back("after throw"); });
    ev.Invoke(7);
    // "second" is missing because it was removed, and "late" because it joined after the call had
    // begun.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "after throw"}));
    EXPECT_TRUE(log.Contains("handler failed"));
    calls.clear();
    ev.Invoke(8);
    EXPECT_EQ(calls.back(), "late");
}

TEST(Event, SubscriptionUnsubscribesAndSurvivesItsEvent) {
    int hits = 0;
    auto ev = std::make_unique<Event<>>();
    {
        Subscription s(*ev, [&] { ++hits; });
        ev->Invoke();
    }
    ev->Invoke();
    EXPECT_EQ(hits, 1);
    // Checks the opposite order of destruction: the event goes first and the subscription must
    // notice.
    Subscription outlives(*ev, [&] { ++hits; });
    ev.reset();
    outlives.Reset();  // the event is gone: nothing to do, no crash
    EXPECT_FALSE(outlives.Active());
}

TEST(MainThreadQueue, RunsPostedWorkInTheNextFrameAndDropsOrphans) {
    World world;
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) world.mainThread().Post([&order, i] { order.push_back(i); });
    });
    // Joining first means that the posts are finished and in order before the step.
    worker.join();
    auto owner = std::make_shared<Lifeline>();
    world.mainThread().Post(owner, [&] { order.push_back(99); });
    // The owner dies between posting and running, so 99 must not appear after the step.
    owner->alive = false;
    EXPECT_TRUE(order.empty());
    world.Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(Transform, ParentingKeepsWorldValuesAndEulerAnglesRoundTrip) {
    World world;
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    a.transform().SetPosition({1, 0, 0});
    a.transform().SetEulerAngles({0, 90, 0});
    a.transform().SetLocalScale({2, 2, 2});
    b.transform().SetPosition({1, 0, 2});
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(1, 0, 2)), 0.0f, 1e-5f);
    // The world offset is (0, 0, 2). Undoing the 90 degree turn gives (-2, 0, 0), and dividing by
    // the parent's scale of 2 gives x = -1.
    EXPECT_NEAR(b.transform().localPosition().x, -1.0f, 1e-5f);
    EXPECT_NEAR(b.transform().localScale().x, 0.5f, 1e-5f);

    for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 181, 5), Vec3(0, 270, 0), Vec3(45, 0, 0)}) {
        Vec3 back = QuatToEuler(EulerToQuat(e));
        // Different angles can describe one rotation, so the quaternions are compared; abs is
        // needed because q and -q are the same rotation.
        Quat q1 = EulerToQuat(e), q2 = EulerToQuat(back);
        EXPECT_GT(std::abs(glm::dot(q1, q2)), 0.99999f) << e.x << " " << e.y << " " << e.z;
    }
    EXPECT_NEAR(QuatToEuler(LookRotation({1, 0, 0})).y, 90.0f, 1e-3f);
    EXPECT_NEAR(QuatToEuler(LookRotation({0, 0, -1})).y, 180.0f, 1e-3f);
    EXPECT_NEAR(glm::length((EulerToQuat({0, 90, 0}) * kForward) - Vec3(1, 0, 0)), 0.0f, 1e-5f);
}
