// Routines wait on the engine's clocks, belong to an owner and contain their failures.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Adds nothing to Component: the tests only need an owner on which to start and stop routines.
class Host : public Component {};

struct Fixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse. The world must come before go and
    // host, which are made from it, and the log outlives the world, so it is still there during
    // teardown.
    LogCapture log;
    World world;
    GameObject& go = world.CreateObject("Host");
    Host& host = go.AddComponent<Host>();
    std::vector<std::string> trace;

    // The frame in which something happened.
    std::string At(const std::string& what) { return what + "@" + std::to_string(world.time().frameCount); }
};

TEST_F(Fixture, WaitsResumeInTheRightFrame) {
    world.SetFrameSeconds(0.1f);
    auto r = [](Fixture& f) -> Routine {
        f.trace.push_back(f.At("start"));
        co_await NextFrame();
        f.trace.push_back(f.At("next"));
        co_await WaitForFrames{3};
        f.trace.push_back(f.At("frames3"));
        // A wait of zero seconds still gives up the frame: begun in frame 4, it ends in frame 5.
        co_await WaitForSeconds{0.0f};
        f.trace.push_back(f.At("zero"));
        // Each frame adds 0.1 s, so from frame 5 the sum is 0.1, 0.2, then 0.3 in frame 8, the
        // first to reach 0.25.
        co_await WaitForSeconds{0.25f};
        f.trace.push_back(f.At("quarter"));
        co_await WaitForEndOfFrame{};
        f.trace.push_back(f.At("eof"));
    };
    // The body runs at once up to its first wait, hence start@0 before any step.
    host.StartRoutine(r(*this));
    world.Step(12);
    EXPECT_EQ(trace, (std::vector<std::string>{"start@0", "next@1", "frames3@4", "zero@5", "quarter@8", "eof@8"}));
}

// End-of-frame waits come after the frame's late update, once a frame: a wait begun in the end-of-frame
// step belongs to the next frame's, and one wait object can serve every step.
TEST_F(Fixture, EndOfFrameWaitsFollowTheLateUpdateOncePerFrame) {
    struct Late : Component {
        Fixture* f = nullptr;
        void LateUpdate() override { f->trace.push_back(f->At("late")); }
    };
    // Set before the first step, since LateUpdate uses f without a check.
    go.AddComponent<Late>().f = this;
    // The lambda is a temporary, gone after this statement. The fixture is therefore a parameter,
    // which the coroutine frame keeps, and not a capture, which would die with the lambda.
    host.StartRoutine([](Fixture& f) -> Routine {
        const WaitForEndOfFrame endOfFrame;
        for (int i = 0; i < 3; ++i) {
            co_await endOfFrame;
            f.trace.push_back(f.At("eof"));
        }
    }(*this));
    world.Step(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"late@1", "eof@1", "late@2", "eof@2", "late@3", "eof@3", "late@4"}));
}

TEST_F(Fixture, RealTimeWaitsIgnoreTheTimeScaleGameTimeWaitsDoNot) {
    world.SetFrameSeconds(0.1f);
    // Scaled time stands still, so 0.3 game seconds never pass, while five frames of 0.1 s carry
    // the real-time wait well past its end.
    world.time().timeScale = 0.0f;
    bool real = false, game = false;
    host.StartRoutine([](bool& done) -> Routine {
        co_await WaitForSecondsRealtime{0.3f};
        done = true;
    }(real));
    host.StartRoutine([](bool& done) -> Routine {
        co_await WaitForSeconds{0.3f};
        done = true;
    }(game));
    world.Step(5);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
}

TEST_F(Fixture, WaitUntilAndNestedRoutines) {
    bool flag = false;
    auto inner = [](Fixture& f) -> Routine {
        f.trace.push_back("inner-begin");
        co_await NextFrame();
        f.trace.push_back("inner-end");
    };
    // This lambda does capture, reaching inner by reference, so the named object has to outlive
    // the routine's run.
    auto outer = [&](Fixture& f, bool& gate) -> Routine {
        co_await WaitUntil([&gate] { return gate; });
        f.trace.push_back(f.At("gate"));
        co_await inner(f);
        f.trace.push_back("outer-end");
    };
    host.StartRoutine(outer(*this, flag));
    world.Step(2);
    EXPECT_TRUE(trace.empty());
    flag = true;
    world.Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"gate@3", "inner-begin", "inner-end", "outer-end"}));
}

// A condition that owns something, named before the wait as WaitUntil asks, is released exactly once.
TEST_F(Fixture, AConditionThatOwnsSomethingIsReleasedOnce) {
    auto count = std::make_shared<int>(0);
    host.StartRoutine([](std::shared_ptr<int> c) -> Routine {
        auto reached = [c] { return ++*c >= 3; };
        co_await WaitUntil(reached);
    }(count));
    world.Step(5);
    EXPECT_EQ(*count, 3);
    // The parameter, the copy inside reached and anything the wait held are gone once the routine
    // ends. A higher number would mean a copy left behind.
    EXPECT_EQ(count.use_count(), 1);
}

TEST_F(Fixture, StoppedOrOrphanedRoutinesNeverResume) {
    int a = 0, b = 0;
    auto counter = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    };
    RoutineHandle ha = host.StartRoutine(counter(a));
    world.Step(2);
    host.StopRoutine(ha);
    EXPECT_FALSE(ha.IsRunning());
    world.Step(2);
    EXPECT_EQ(a, 2);

    GameObject& other = world.CreateObject("Other");
    auto& h2 = other.AddComponent<Host>();
    h2.StartRoutine(counter(b));
    world.Step();
    // Called between steps, when b is 1: the next frame still resumes the routine and makes it 2,
    // the two after that do not.
    world.Destroy(other);
    world.Step(3);
    EXPECT_EQ(b, 2) << "runs in the frame of the destroy, then never again";
}

TEST_F(Fixture, AnExceptionEndsOnlyItsRoutine) {
    int survivor = 0;
    host.StartRoutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom in a routine");
    }());
    host.StartRoutine([](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    }(survivor));
    world.Step(3);
    // Both routines wake in frame 1, where one throws; the other still counts frames 1, 2 and 3.
    EXPECT_EQ(survivor, 3);
    EXPECT_TRUE(log.Contains("boom in a routine"));
    EXPECT_EQ(world.routines().Count(), 1u);
}

TEST_F(Fixture, ARoutineMayStopItselfAndOthersMidStep) {
    RoutineHandle self;
    int after = 0;
    // The handle is taken by reference because self is assigned only after StartRoutine returns.
    // The first wait lets that happen before me is read.
    self = host.StartRoutine([](Fixture& f, RoutineHandle& me, int& n) -> Routine {
        co_await NextFrame();
        f.host.StopRoutine(me);
        // A routine stopped from its own body runs on to its next wait and is not resumed from
        // there, so n stays 0.
        co_await NextFrame();
        ++n;
    }(*this, self, after));
    world.Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(self.IsRunning());
}

}  // namespace
