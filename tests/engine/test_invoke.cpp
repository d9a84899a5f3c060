// A component's own delayed calls: on game time, in the tween phase, on through a disabled component or
// an inactive object, dropped with the component or by CancelInvoke.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Host : public Component {
public:
    int opened = 0;
    void Open() { ++opened; }
};

struct Invoke : ::testing::Test {
    LogCapture log;
    World world;
    GameObject& go = world.CreateObject("Host");
    Host& host = go.AddComponent<Host>();
    Invoke() { world.SetFrameSeconds(0.1f); }
};

TEST_F(Invoke, RunsOnceOnGameTimeInTheFrameTheDelayIsUp) {
    host.Invoke(&Host::Open, 0.3f);
    EXPECT_TRUE(host.IsInvoking());
    world.Step(2);
    EXPECT_EQ(host.opened, 0);
    world.Step();
    EXPECT_EQ(host.opened, 1);
    EXPECT_FALSE(host.IsInvoking());
    world.Step(5);
    EXPECT_EQ(host.opened, 1);

    // Game time: at half speed the same delay takes twice the frames; at 0 it never comes.
    world.time().timeScale = 0.5f;
    host.Invoke(&Host::Open, 0.3f);
    world.Step(5);
    EXPECT_EQ(host.opened, 1);
    world.Step();
    EXPECT_EQ(host.opened, 2);
    world.time().timeScale = 0.0f;
    host.Invoke(&Host::Open, 0.1f);
    world.Step(20);
    EXPECT_EQ(host.opened, 2);
    EXPECT_TRUE(host.IsInvoking());
}

TEST_F(Invoke, GoesOnWhileDisabledOrInactive) {
    host.Invoke(&Host::Open, 0.2f);
    host.Invoke([this] { host.opened += 10; }, 0.2f);
    host.SetEnabled(false);
    go.SetActive(false);
    world.Step(2);
    EXPECT_EQ(host.opened, 11);
}

TEST_F(Invoke, DroppedWithTheComponentOrByCancel) {
    host.Invoke(&Host::Open, 0.2f);
    host.Invoke(&Host::Open, 0.5f);
    world.Step();
    host.CancelInvoke();
    EXPECT_FALSE(host.IsInvoking());
    world.Step(10);
    EXPECT_EQ(host.opened, 0);
    host.Invoke(&Host::Open, 0.1f);  // a call after a cancel runs
    world.Step();
    EXPECT_EQ(host.opened, 1);

    // Destroying the component drops its calls, even with its object alive and another component's
    // call still due.
    auto& other = go.AddComponent<Host>();
    host.Invoke(&Host::Open, 0.2f);
    other.Invoke(&Host::Open, 0.2f);
    world.Destroy(host);
    world.Step(5);
    EXPECT_EQ(other.opened, 1);
}

TEST_F(Invoke, AThrowingCallIsLoggedAndEndsOnlyItself) {
    host.Invoke([] { throw std::runtime_error("help window broke"); }, 0.1f);
    host.Invoke(&Host::Open, 0.1f);
    world.Step();
    EXPECT_TRUE(log.Contains("help window broke"));
    EXPECT_EQ(host.opened, 1);
}

}  // namespace
