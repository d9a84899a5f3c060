// Tweens: the frame timing the game relies on, eases, loops, sequences, paths, turns, shakes and ownership.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// Runs what a test gives it in Update or LateUpdate.
class Hook : public Component {
public:
    // Either may be left empty. The checks below are needed because calling an empty std::function
    // throws.
    std::function<void()> update, late;
    void Update() override {
        if (update) update();
    }
    void LateUpdate() override {
        if (late) late();
    }
};

// The references bind to objects inside world, so world must be declared before them.
struct TweenTest : ::testing::Test {
    LogCapture log;
    World world;
    GameObject& go = world.CreateObject("Mover");
    Transform& tr = go.transform();
    std::vector<std::string> trace;
    float value = 0.0f;

    std::string At(const std::string& what) { return what + "@" + std::to_string(world.time().frameCount); }
    // The frame number is read when the returned callback runs, not when Mark is called. The text
    // is captured by value because the argument may be gone by then.
    std::function<void()> Mark(const std::string& what) {
        return [this, what] { trace.push_back(At(what)); };
    }
    // A linear float tween on `value`.
    Tween Value(float end, float duration) {
        // The tween reads and writes the fixture's member through these two functions, so several
        // tweens can work on the same value. The ease is set to linear here to make the expected
        // numbers plain fractions.
        return To(go.lifeline(), [this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

void ExpectVec(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// --- Timing -----------------------------------------------------------------------------------------

TEST_F(TweenTest, AdvancesInTheFrameItWasMadeBeforeAndEndsExactlyWithoutCarryingTime) {
    world.SetFrameSeconds(0.1f);
    Tween follow;
    int updates = 0;
    // The callback uses first by reference. That works because it runs during a later step, when
    // first has long been assigned.
    Tween first = Value(2.0f, 0.45f).OnUpdate([&] { ++updates; trace.push_back(At("update")); }).OnComplete([&] {
        trace.push_back(At("complete"));
        // The handle already reads inactive while its own OnComplete is running.
        EXPECT_FALSE(first.IsActive());
        // Made inside the tween phase: first moves next frame, from zero.
        follow = Value(4.0f, 0.5f).OnStart(Mark("follow-start"));
    });
    world.Step();
    EXPECT_FLOAT_EQ(value, 2.0f * 0.1f / 0.45f);
    // Five frames of 0.1 s are needed for 0.45 s: four reach 0.4, and the fifth would reach 0.5
    // and is cut to the end.
    world.Step(4);
    EXPECT_EQ(value, 2.0f) << "the end value is set exactly";
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(trace.back(), "complete@5");
    EXPECT_EQ(trace[trace.size() - 2], "update@5") << "OnUpdate runs before OnComplete";
    EXPECT_TRUE(follow.IsActive());
    world.Step();
    EXPECT_EQ(trace.back(), "follow-start@6");
    // The follow-up reads its start as 2 and has 2 to go, so one frame of 0.1 s out of 0.5 s
    // brings it to 2.4.
    EXPECT_FLOAT_EQ(value, 2.0f + 2.0f * 0.1f / 0.5f) << "the 0.05 s left in frame 5 is not carried over";
}

TEST_F(TweenTest, FramePhasesDecideTheFirstFrame) {
    world.SetFrameSeconds(0.1f);
    float a = 0.0f, b = 0.0f;
    bool madeA = false, madeB = false;
    auto& hook = go.AddComponent<Hook>();
    hook.update = [&] {
        // The hook runs in each frame. exchange returns the old flag, so the tween is made in the
        // first frame and not again.
        if (std::exchange(madeA, true)) return;  // Update runs before the tween phase: moves this frame
        To(go.lifeline(), [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    };
    hook.late = [&] {
        if (std::exchange(madeB, true)) return;  // LateUpdate runs after it: moves next frame
        To(go.lifeline(), [&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    };
    world.Step();
    // Frame 1 moves a, whose tween was made before the tween phase, but not b. From then on b
    // trails by one frame: 0.2 against 0.1 after frame 2.
    EXPECT_FLOAT_EQ(a, 0.1f);
    EXPECT_EQ(b, 0.0f);
    world.Step();
    EXPECT_FLOAT_EQ(a, 0.2f);
    EXPECT_FLOAT_EQ(b, 0.1f);
}

TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdateAfterTheDelay) {
    world.SetFrameSeconds(0.1f);
    Tween t = tween::Move(tr, Vec3(10.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear).SetDelay(0.3f).OnStart(Mark("start"));
    world.Step(2);
    EXPECT_TRUE(trace.empty());
    tr.SetPosition(Vec3(5.0f, 0.0f, 0.0f));  // during the delay
    // The third frame uses up the delay. The tween starts there with no time elapsed, so it reads
    // 5 as its start and leaves the position as it is.
    world.Step();
    EXPECT_EQ(trace, std::vector<std::string>{"start@3"});
    EXPECT_FLOAT_EQ(tr.position().x, 5.0f);
    world.Step();
    // From 5 to 10 in 1 s, one frame of 0.1 s adds 0.5. Had the start been read when the tween was
    // made, the result would be 1.
    EXPECT_NEAR(tr.position().x, 5.5f, 1e-5f);
    // The elapsed time leaves out the delay.
    EXPECT_NEAR(t.Elapsed(), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

TEST_F(TweenTest, DeterministicClockEndsOnTheFrameTheDurationNames) {
    // 0.3 s at 150 frames a second is 45 frames, despite single-precision frames.
    int frames = 0;
    bool done = false;
    tween::Move(tr, Vec3(1.0f), 0.3f).OnUpdate([&] { ++frames; }).OnComplete([&] { done = true; });
    // 44 frames come to about 0.293 s. Rounding in the summed frame times must neither end the
    // tween here nor push it on to a 46th frame.
    world.Step(44);
    EXPECT_FALSE(done);
    world.Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(frames, 45);
    EXPECT_EQ(tr.position(), Vec3(1.0f));
}

TEST_F(TweenTest, ZeroDurationCompletesAtItsFirstUpdate) {
    Tween t = Value(3.0f, 0.0f).OnComplete(Mark("complete"));
    // Even with no duration nothing happens when the tween is made. The value is set and
    // OnComplete runs in the next step.
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsActive());
    world.Step();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(trace, std::vector<std::string>{"complete@1"});
}

TEST_F(TweenTest, YoungerTweenWinsOnTheSameValue) {
    Value(10.0f, 1.0f);
    Value(-10.0f, 1.0f);
    world.Step();
    // Both tweens write in each frame, in the order they were made, so the later tween's write is
    // the one that stays.
    EXPECT_LT(value, 0.0f);
}

TEST_F(TweenTest, RealTimeIgnoresTheTimeScaleGameTimeFollowsIt) {
    world.SetFrameSeconds(0.1f);
    float game = 0.0f, real = 0.0f;
    To(go.lifeline(), [&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    To(go.lifeline(), [&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // With the scale at 0 the game clock stands still, while the tween with SetUpdate(true) gains
    // 0.1 in each frame.
    world.time().timeScale = 0.0f;
    world.Step(3);
    EXPECT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.3f);
    world.time().timeScale = 0.5f;
    world.Step(2);
    // Two frames at half scale give the game tween 2 x 0.05 = 0.1. The real-time one has seen five
    // full frames and stands at 0.5.
    EXPECT_FLOAT_EQ(game, 0.1f);
    EXPECT_FLOAT_EQ(real, 0.5f);
}

// --- Eases ------------------------------------------------------------------------------------------

TEST(TweenEase, StandardCurves) {
    // The points at 0.25 and 0.75 test both halves of the in-out curves, which 0.5 alone could not
    // tell apart. OutQuad at 0.25 is 1 - 0.75 x 0.75 = 0.4375. The Back curves leave the range 0
    // to 1 on purpose, so values below 0 or above 1 are expected.
    struct Case {
        Ease ease;
        float t, want;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},   {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InSine, 0.5f, 0.2928932f},  {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.want, 1e-5f) << static_cast<int>(c.ease);
    // The ends are compared exactly, since an ease that came out slightly off 1 would leave a
    // tween beside its end value.
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutSine, Ease::OutBack, Ease::InOutBack}) {
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    world.SetFrameSeconds(0.25f);
    // Built without the fixture's helper, because that one sets a linear ease and would hide the
    // default.
    To(go.lifeline(), [this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    world.Step();
    // A quarter of the way in, OutQuad gives 0.4375 where a linear ease would give 0.25.
    EXPECT_FLOAT_EQ(value, 0.4375f);
}

// --- Loops, relative, speed ------------------------------------------------------------------------

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    world.SetFrameSeconds(0.1f);
    // One loop is 0.5 s, or five frames of 0.2 each. A Yoyo loop shows 1 at the turn and then
    // walks back, so two loops end on 0 and three on 1. A Restart loop shows 0 in frame 5, and its
    // last loop ends on 1.
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> want;  // value after each frame
    } cases[] = {
        {LoopType::Yoyo, 2, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f}},
        // At the turn of a loop the next one has begun.
        {LoopType::Restart, 2, {0.2f, 0.4f, 0.6f, 0.8f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
        {LoopType::Yoyo, 3, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
    };
    for (const Case& c : cases) {
        // Each case must start from 0, because the tween reads its start from this member and the
        // case before may have left 1 in it.
        value = 0.0f;
        int completes = 0;
        Tween t = Value(1.0f, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        for (size_t i = 0; i < c.want.size(); ++i) {
            world.Step();
            EXPECT_NEAR(value, c.want[i], 1e-5f) << "frame " << i + 1 << " loops " << c.loops;
            // OnComplete belongs to the whole run and not to each loop, so the count stays 0 until
            // the last frame.
            EXPECT_EQ(completes, i + 1 == c.want.size() ? 1 : 0) << "frame " << i + 1;
        }
        EXPECT_EQ(value, c.want.back());
        EXPECT_EQ(t.CompletedLoops(), c.loops);
    }
}

TEST_F(TweenTest, EndlessYoyoRunsUntilCompletedAtTheEndOfItsLoop) {
    world.SetFrameSeconds(0.1f);
    bool done = false;
    Tween t = Value(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { done = true; });
    world.Step(100);
    EXPECT_TRUE(t.IsActive());
    // 100 frames of 0.1 s are 10 s, which makes 20 loops of 0.5 s.
    EXPECT_EQ(t.CompletedLoops(), 20);
    world.Step(3);  // going forward in loop 21
    // An endless tween has no final loop, so Complete goes to the end of the current one. Loop 21
    // runs forward, and its end is 1.
    t.Complete();
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeEndsAtStartPlusValue) {
    tr.SetPosition(Vec3(1.0f));
    // Relative adds to the start: (1, 1, 1) + (1, 2, 3) gives (2, 3, 4).
    tween::Move(tr, Vec3(1.0f, 2.0f, 3.0f), 0.1f).SetRelative();
    // The scale grows by 2 from 1 and ends at 3, not at 2.
    tween::Scale(tr, 2.0f, 0.1f).SetRelative();
    // One-axis moves leave the other axes to whoever moves them.
    Transform& other = world.CreateObject("Other").transform();
    other.SetPosition(Vec3(0.0f, 0.0f, 1.0f));
    // Both tweens run on one transform at the same time. Each writes its own axis, so x reaches 5,
    // z goes from 1 to 1 - 2 = -1, and y is left alone.
    tween::MoveX(other, 5.0f, 0.1f);
    tween::MoveZ(other, -2.0f, 0.1f).SetRelative();
    world.RunFor(0.2);
    EXPECT_EQ(tr.localScale(), Vec3(3.0f));
    EXPECT_EQ(tr.position(), Vec3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(other.position(), Vec3(5.0f, 0.0f, -1.0f));
}

TEST_F(TweenTest, SpeedBasedWorksOutTheDurationFromTheDistanceAtStart) {
    world.SetFrameSeconds(0.1f);
    // The last number is a speed in units per second here, not a duration.
    Tween t = tween::Move(tr, Vec3(3.0f, 4.0f, 0.0f), 10.0f).SetSpeedBased().SetEase(Ease::Linear);
    EXPECT_EQ(t.Duration(), 0.0f);  // unknown until it starts
    tr.SetPosition(Vec3(0.0f, 4.0f, 0.0f));  // moved before the start: 3 units to go
    world.Step();
    // 3 units at 10 a second take 0.3 s. Measured when the tween was made, the distance would have
    // been 5 and the duration 0.5 s.
    EXPECT_NEAR(t.Duration(), 0.3f, 1e-6f);
    EXPECT_NEAR(tr.position().x, 1.0f, 1e-5f);
    world.Step(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tr.position(), Vec3(3.0f, 4.0f, 0.0f));

    // A speed of zero cannot get anywhere: it completes at once rather than never.
    bool done = false;
    tween::Move(tr, Vec3(0.0f), 0.0f).SetSpeedBased().OnComplete([&] { done = true; });
    world.Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(tr.position(), Vec3(0.0f));
}

// --- Paths ------------------------------------------------------------------------------------------

TEST_F(TweenTest, LinearPathRunsAtConstantSpeedAndReportsWaypointsFromZero) {
    world.SetFrameSeconds(0.1f);
    std::vector<std::string> reached;
    tween::Path(tr, {Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f, 3.0f, 0.0f)}, 2.0f, PathType::Linear)
        .SetEase(Ease::Linear)
        .OnWaypointChange([&](int i) { reached.push_back(At(std::to_string(i))); });
    // The path is 1 + 3 = 4 units long and takes 2 s, so each frame covers 0.2 units and two
    // frames reach x = 0.4.
    world.Step(2);
    ExpectVec(tr.position(), Vec3(0.4f, 0.0f, 0.0f));
    world.Step(3);
    ExpectVec(tr.position(), Vec3(1.0f, 0.0f, 0.0f));  // a quarter of the length after a quarter of the time
    world.Step(5);
    // After 10 frames 2 units are done: 1 along x and 1 up the second leg.
    ExpectVec(tr.position(), Vec3(1.0f, 1.0f, 0.0f));
    world.Step(10);
    EXPECT_EQ(tr.position(), Vec3(1.0f, 3.0f, 0.0f));
    // Index 0 is the starting position, so the given points are 1 and 2. They lie 1 and 4 units
    // along, which takes 5 and 20 frames.
    EXPECT_EQ(reached, (std::vector<std::string>{"0@1", "1@5", "2@20"}));
}

TEST_F(TweenTest, CatmullRomPathPassesEveryWaypointAtEvenSpeed) {
    // Such short frames split the 1 s path into about 5000 steps, so the distance covered in one
    // step is close to the arc length it stands for.
    world.SetFrameSeconds(0.0002f);
    tr.SetPosition(Vec3(0.0f, 1.0f, 0.0f));
    const std::vector<Vec3> points{Vec3(2.0f, 1.0f, 3.0f), Vec3(4.0f, 1.5f, 1.0f), Vec3(7.0f, 1.0f, 2.0f)};
    std::vector<int> reached;
    std::vector<Vec3> where;
    bool done = false;
    tween::Path(tr, points, 1.0f, PathType::CatmullRom, PathMode::Full3D, 10)
        .SetEase(Ease::Linear)
        .OnWaypointChange([&](int i) {
            reached.push_back(i);
            where.push_back(tr.position());
        })
        .OnComplete([&] { done = true; });
    std::vector<float> steps;
    // Starts far above any distance on this path, so the first step replaces it.
    std::vector<float> nearest(points.size(), 1e9f);
    Vec3 last = tr.position();
    while (!done) {
        world.Step();
        steps.push_back(glm::length(tr.position() - last));
        last = tr.position();
        for (size_t i = 0; i < points.size(); ++i) nearest[i] = std::min(nearest[i], glm::length(last - points[i]));
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
    // The longest step serves as the measure for the checks below, so they need no fixed distance.
    const float stride = *std::max_element(steps.begin(), steps.end());
    for (size_t i = 0; i < points.size(); ++i) {
        // A waypoint is passed between two frames, so the nearer of the two is at most half a step
        // away. The small extra allows for rounding.
        EXPECT_LT(nearest[i], stride * 0.5f + 1e-4f) << "waypoint " << i + 1;
        // where has one entry more than points, because its first entry is the report for the
        // start; hence i + 1.
        EXPECT_LT(glm::length(where[i + 1] - points[i]), stride + 1e-4f) << "reported within a frame of it";
    }
    // Constant speed along the arc (the resolution's chords make it approximate).
    const float slowest = *std::min_element(steps.begin(), steps.end() - 1);
    // The last step is left out of slowest, since the end of the path may cut it short and make
    // the speed look uneven.
    EXPECT_GT(slowest / stride, 0.99f);
    EXPECT_EQ(tr.position(), points.back());
}

TEST_F(TweenTest, PathWhoseFirstWaypointIsTheStartReportsBothAtOnce) {
    tr.SetPosition(Vec3(1.0f, 0.0f, 0.0f));
    std::vector<int> reached;
    // The first waypoint equals the position, so the first leg has no length. Index 0 and index 1
    // are then both due in the first frame.
    tween::Path(tr, {Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, -1.0f), Vec3(3.0f, 0.0f, 0.0f)}, 0.5f,
                PathType::CatmullRom)
        .OnWaypointChange([&](int i) { reached.push_back(i); });
    world.Step();
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    const Vec3 p = tr.position();
    // Dividing by the length of the empty leg would give NaN, which would then show up in the
    // position.
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    world.RunFor(1.0);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(tr.position(), Vec3(3.0f, 0.0f, 0.0f));
}

// --- Turns ------------------------------------------------------------------------------------------

TEST_F(TweenTest, FastTurnsTheShortWayBeyond360SpinsTheRawAngles) {
    world.SetFrameSeconds(0.125f);
    // Fast: 350 to 10 degrees of yaw passes through 0, never near 180.
    tr.SetEulerAngles(Vec3(0.0f, 350.0f, 0.0f));
    tween::Rotate(tr, Vec3(0.0f, 10.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 8; ++i) {
        world.Step();
        // The way through 0 is 20 degrees long, 2.5 a frame. The long way round would soon leave
        // the band between 349 and 11.
        const float yaw = tr.eulerAngles().y;
        EXPECT_TRUE(yaw >= 349.0f || yaw <= 11.0f) << yaw;
    }
    EXPECT_NEAR(tr.eulerAngles().y, 10.0f, 1e-3f);

    // Beyond 360: 0 to 720 about z turns twice; Fast would not turn at all.
    GameObject& other = world.CreateObject("Fast");
    // The first turn left a yaw of 10 degrees, which would mix into the roll read below.
    tr.SetRotation(kIdentityRotation);
    tween::Rotate(tr, Vec3(0.0f, 0.0f, 720.0f), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    tween::Rotate(other.transform(), Vec3(0.0f, 0.0f, 720.0f), 1.0f, RotateMode::Fast).SetEase(Ease::Linear);
    // 720 degrees in eight frames are 90 a frame. The fourth and the eighth frame complete a full
    // turn, which reads as 0.
    const float want[] = {90.0f, 180.0f, 270.0f, 0.0f, 90.0f, 180.0f, 270.0f, 0.0f};
    for (float w : want) {
        world.Step();
        const float roll = tr.eulerAngles().z;
        // Compares by the angle between the two, so a reading of 359.999 counts as close to 0.
        EXPECT_NEAR(std::abs(DeltaAngle(roll, w)), 0.0f, 1e-2f) << roll << " wanted " << w;
        // 720 degrees is the same orientation as 0, so the short way has nothing to turn.
        EXPECT_NEAR(std::abs(DeltaAngle(other.transform().eulerAngles().z, 0.0f)), 0.0f, 1e-3f);
    }
}

TEST_F(TweenTest, LookAtAndQuaternionTurnsEndOnTheirRotation) {
    world.SetFrameSeconds(0.05f);
    tr.SetPosition(Vec3(1.0f, 0.0f, 1.0f));
    tween::LookAt(tr, Vec3(5.0f, 0.0f, 1.0f), 0.2f);
    world.RunFor(0.25);
    // The target lies 4 units along +x from the object, at the same height, so the forward
    // direction must end on kRight.
    ExpectVec(tr.forward(), kRight);

    GameObject& other = world.CreateObject("Turner");
    const Quat end = EulerToQuat(Vec3(0.0f, 90.0f, 0.0f));
    tween::RotateQuaternion(other.transform(), end, 1.0f).SetEase(Ease::Linear);
    // 10 frames of 0.05 s are half of the 1 s turn, so the yaw should be 45 of the 90 degrees.
    world.Step(10);  // halfway
    EXPECT_NEAR(other.transform().eulerAngles().y, 45.0f, 1e-3f);
    world.Step(10);
    // q and -q stand for the same rotation, so the absolute value of the dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(other.transform().rotation(), end)), 1.0f, 1e-6f);
}

// --- Shakes and punches -----------------------------------------------------------------------------

TEST_F(TweenTest, ShakesAndPunchesEndExactlyOnTheOriginalValue) {
    // A fixed seed makes the shakes repeat, so the limits checked further down give the same
    // answer in each run.
    world.tweens().SeedRandom(7);
    tr.SetLocalPosition(Vec3(1.0f, 2.0f, 3.0f));
    tr.SetLocalScale(Vec3(1.0f, 1.0f, 0.7f));
    GameObject& other = world.CreateObject("Punched");
    float moved = 0.0f, scaled = 0.0f, punched = 0.0f;
    // As the garage shakes a released vehicle: 0.3 s, along z, one vibration, 1 degree of randomness.
    tween::ShakeScale(tr, 0.3f, Vec3(0.0f, 0.0f, 0.2f), 1, 1.0f, true);
    // Runs alongside the scale shake on the same transform. The two change different properties,
    // so neither disturbs the other's original value.
    tween::ShakePosition(tr, 0.5f, Vec3(0.0f, 5.0f, 0.0f), 10, 0.0f, true);
    tween::PunchScale(other.transform(), Vec3(0.5f), 0.4f, 10, 1.0f);
    // Stops when the three tweens have ended, so the test needs no frame count. An unending tween
    // would keep it here.
    while (world.tweens().ActiveCount() > 0) {
        world.Step();
        const Vec3 off = tr.localPosition() - Vec3(1.0f, 2.0f, 3.0f);
        EXPECT_EQ(off.x, 0.0f);  // no randomness: straight along the strength's axis
        EXPECT_LE(std::abs(off.y), 5.0f + 1e-4f);
        moved = std::max(moved, std::abs(off.y));
        scaled = std::max(scaled, std::abs(tr.localScale().z - 0.7f));
        punched = std::max(punched, other.transform().localScale().x - 1.0f);
    }
    // The peaks show that something really moved. Without them the checks at the end would also
    // pass for tweens that do nothing.
    EXPECT_GT(moved, 1.0f);
    EXPECT_GT(scaled, 0.05f);
    EXPECT_LE(scaled, 0.2f + 1e-4f);
    EXPECT_GT(punched, 0.35f);
    // Compared exactly: the last update must put the original value back and not leave a small
    // offset behind.
    EXPECT_EQ(tr.localPosition(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(tr.localScale(), Vec3(1.0f, 1.0f, 0.7f));
    EXPECT_EQ(other.transform().localScale(), Vec3(1.0f));
}

TEST_F(TweenTest, EndlessYoyoShakeKeepsGoing) {
    // As a scattered coin shakes: 1 s, 2 vibrations, looped back and forth without end.
    Tween t = tween::ShakePosition(tr, 1.0f, Vec3(0.0f, 5.0f, 0.0f), 2, 0.0f, true).SetLoops(-1, LoopType::Yoyo);
    // Ten seconds are ten loops of the 1 s shake, so the tween has passed many loop ends and must
    // still be playing.
    world.RunFor(10.0);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(world.tweens().ActiveCount(), 1u);
}

// --- Sequences --------------------------------------------------------------------------------------

TEST_F(TweenTest, PunchSequenceRunsItsCallbackAtThePeakAndTheSecondHalfStartsFromIt) {
    // As a pressed button: up over 0.15 s, the action, back down over 0.15 s, on 1/150 s frames.
    Vec3 atPeak(0.0f);
    std::string peakFrame;
    NewSequence(go.lifeline())
        .Append(tween::Scale(tr, Vec3(1.15f, 1.15f, 1.0f), 0.15f))
        .AppendCallback([&] {
            // Read inside the callback, because the next tween starts in the same frame and the
            // peak is gone once the step returns.
            atPeak = tr.localScale();
            peakFrame = At("peak");
        })
        .Append(tween::Scale(tr, Vec3(1.0f), 0.15f))
        .OnComplete(Mark("done"));
    // Frame 23 finishes the first tween, runs the callback and spends the remaining half frame on
    // the second. Unlike tweens started from an OnComplete, the parts of a sequence pass leftover
    // time on.
    world.Step(23);
    EXPECT_EQ(peakFrame, "peak@23");  // 0.15 s is 22.5 frames
    EXPECT_EQ(atPeak, Vec3(1.15f, 1.15f, 1.0f));
    EXPECT_LT(tr.localScale().x, 1.15f) << "the way down started in the same frame";
    // Both halves together take 0.3 s, which is 45 frames. 23 + 21 = 44 is one short, so nothing
    // is reported yet.
    world.Step(21);
    EXPECT_TRUE(trace.empty());
    world.Step();
    EXPECT_EQ(trace, std::vector<std::string>{"done@45"});
    EXPECT_EQ(tr.localScale(), Vec3(1.0f));
}

TEST_F(TweenTest, SequenceTimelineWithJoinInsertIntervalsAndCallbacks) {
    world.SetFrameSeconds(0.1f);
    GameObject& other = world.CreateObject("Other");
    Sequence seq = NewSequence(go.lifeline());
    // Before the shift, the first two moves run from 0 to 0.2, the callback sits at 0.15, and the
    // inserted move runs from 0.5 to 0.6. The interval then ends at 0.8. PrependInterval moves all
    // of it 0.1 s later, giving 0.9 s in total.
    seq.AppendCallback(Mark("c0"))
        .Append(tween::MoveX(tr, 1.0f, 0.2f).OnStart(Mark("a-start")).OnComplete(Mark("a-end")))
        .Join(tween::MoveX(other.transform(), 1.0f, 0.2f).OnStart(Mark("j-start")).OnComplete(Mark("j-end")))
        .InsertCallback(0.15f, Mark("c15"))
        .Insert(0.5f, tween::MoveY(tr, 1.0f, 0.1f).OnStart(Mark("b-start")).OnComplete(Mark("b-end")))
        .AppendInterval(0.2f)
        .AppendCallback(Mark("c-end"))
        .PrependInterval(0.1f)
        .OnStart(Mark("seq-start"))
        .OnComplete(Mark("seq-end"));
    EXPECT_NEAR(seq.Duration(), 0.9f, 1e-6f);
    world.Step(10);
    // The shift puts "c0" at 0.1 s, so it falls in frame 1. The callback set at 0.15 is due at
    // 0.25 and lands in frame 3 together with the ends of the two moves. It is listed after them
    // although its time is earlier.
    EXPECT_EQ(trace, (std::vector<std::string>{"seq-start@1", "c0@1", "a-start@1", "j-start@1", "a-end@3", "j-end@3",
                                               "c15@3", "b-start@6", "b-end@7", "c-end@9", "seq-end@9"}));
    EXPECT_EQ(tr.position(), Vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(other.transform().position(), Vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, NestedTweensReadTheirStartWhenTheSequenceReachesThem) {
    world.SetFrameSeconds(0.1f);
    Sequence seq = NewSequence(go.lifeline())
                       .Append(tween::MoveX(tr, 1.0f, 0.2f))
                       .AppendInterval(0.2f)
                       .Append(tween::MoveY(tr, 1.0f, 0.2f).SetRelative().SetDelay(0.1f));
    // A nested tween's delay takes up room in the sequence: 0.2 + 0.2 + (0.1 + 0.2) = 0.7.
    EXPECT_NEAR(seq.Duration(), 0.7f, 1e-6f);
    world.Step(4);
    // The second tween has been reached but waits out its own delay: its start is read after it.
    tr.SetPosition(Vec3(1.0f, 5.0f, 0.0f));
    world.RunFor(0.3);
    // The relative move adds 1 to the 5 set by hand. A start read when the tween was made, or when
    // the sequence reached it, would have given 1.
    EXPECT_EQ(tr.position(), Vec3(1.0f, 6.0f, 0.0f));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayTheirTweensAndCallbacks) {
    world.SetFrameSeconds(0.1f);
    int calls = 0, completes = 0;
    NewSequence(go.lifeline())
        .AppendCallback([&] { ++calls; })
        .Append(Value(1.0f, 0.2f).OnComplete([&] { ++completes; }))
        .SetLoops(3)
        .OnComplete(Mark("done"));
    world.Step(3);
    // A loop is 0.2 s, so 0.3 s is halfway through the second. Reading 0.5 shows that the tween
    // went back to 0 and did not start again from 1.
    EXPECT_NEAR(value, 0.5f, 1e-5f);  // second loop, from the start again
    world.Step(3);
    // Six frames make three loops. The callback and the nested OnComplete run once per loop, while
    // the sequence's own OnComplete runs once at the end.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(trace, std::vector<std::string>{"done@6"});
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, EndlessYoyoBobGoesUpAndDownForever) {
    // As the win window's decoration bobs: up 1 over 1.5 s, down over 1.5 s, back and forth.
    world.SetFrameSeconds(0.1f);
    Sequence bob = NewSequence(go.lifeline())
                       .Append(tween::MoveY(tr, 1.0f, 1.5f).SetRelative().SetEase(Ease::InOutSine))
                       .Append(tween::MoveY(tr, -1.0f, 1.5f).SetRelative().SetEase(Ease::InOutSine))
                       .SetLoops(-1, LoopType::Yoyo);
    // Taken every 15 frames, which is 1.5 s or half a loop. The forward loop gives 1 and then 0.
    // Played backwards, the downward move comes first and lifts the object, so the next pair is 1
    // and 0 again.
    const float want[] = {1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    for (float w : want) {
        world.Step(15);
        EXPECT_NEAR(tr.position().y, w, 1e-4f) << world.time().time;
    }
    world.RunFor(60.0);
    EXPECT_TRUE(bob.IsPlaying());
    // After another 60 s, or 20 loops, the height must still lie between 0 and 1. If the relative
    // moves read a new start in each loop, small errors could add up.
    EXPECT_GE(tr.position().y, -1e-4f);
    EXPECT_LE(tr.position().y, 1.0f + 1e-4f);
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStartedAndTweensThatAlreadyRan) {
    Sequence seq = NewSequence(go.lifeline()).Append(Value(1.0f, 0.1f));
    Tween running = Value(2.0f, 1.0f);
    world.Step();
    // The step above has started the sequence, so this Append is refused with a log line. The
    // duration stays at 0.1 s.
    seq.Append(Value(3.0f, 0.1f));
    EXPECT_TRUE(log.Contains("on a sequence that has already started: ignored"));
    Sequence other = NewSequence(go.lifeline());
    // This tween has already been updated on its own, so the sequence does not take it. It goes on
    // playing by itself.
    other.Append(running);
    EXPECT_TRUE(log.Contains("cannot join another: ignored"));
    EXPECT_NEAR(seq.Duration(), 0.1f, 1e-6f);
    EXPECT_TRUE(running.IsPlaying());
}

// --- Pause, kill, owners ----------------------------------------------------------------------------

TEST_F(TweenTest, PauseFreezesAMoveUntilPlayOrKill) {
    world.SetFrameSeconds(0.1f);
    int completes = 0, kills = 0;
    Tween t = tween::Move(tr, Vec3(1.0f, 0.0f, 0.0f), 1.0f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    world.Step(3);
    t.Pause();
    const Vec3 frozen = tr.position();
    // 50 frames are 5 s, far more than the tween's 1 s, so a pause that let time through would
    // show.
    world.Step(50);
    EXPECT_EQ(tr.position(), frozen);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // A paused tween still counts as active; it is held, not dropped.
    EXPECT_EQ(world.tweens().ActiveCount(), 1u);
    t.Play();
    world.Step();
    // The move goes on from 0.3 to 0.4. The paused time is not made up.
    EXPECT_NEAR(tr.position().x, 0.4f, 1e-5f);
    t.Kill();
    world.Step();
    EXPECT_FALSE(t.IsActive());
    // Kill without an argument runs OnKill but not OnComplete, and leaves the object where it was.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(tr.position().x, 0.4f, 1e-5f);
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillWithCompleteAndCompleteJumpToTheEnd) {
    std::vector<int> reached;
    Tween path = tween::Path(tr, {Vec3(1.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 0.0f)}, 1.0f)
                     .OnWaypointChange([&](int i) { reached.push_back(i); })
                     .OnComplete(Mark("path"))
                     .OnKill(Mark("path-kill"));
    path.Kill(true);  // before its first update: it starts, passes its waypoints, ends
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tr.position(), Vec3(2.0f, 0.0f, 0.0f));
    // Both carry frame 0 because Kill(true) does all its work inside the call, before any step.
    // OnComplete comes before OnKill.
    EXPECT_EQ(trace, (std::vector<std::string>{"path@0", "path-kill@0"}));
    path.Complete();  // already over: nothing more
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(TweenTest, DestroyedOwnerDropsItsTweensWithoutCallbacks) {
    GameObject& doomed = world.CreateObject("Doomed");
    Tween move = tween::Move(doomed.transform(), Vec3(1.0f), 0.5f).OnComplete(Mark("complete")).OnKill(Mark("kill"));
    Tween call = DelayedCall(doomed.lifeline(), 0.1f, Mark("call"));
    Sequence seq = NewSequence(doomed.lifeline()).Append(Value(1.0f, 0.2f)).OnComplete(Mark("seq"));
    // In a sequence of a living owner, a tween of the dead one is skipped and the rest goes on.
    NewSequence(go.lifeline())
        .Append(tween::Scale(doomed.transform(), 2.0f, 0.2f).OnComplete(Mark("nested")))
        .Join(Value(5.0f, 0.2f))
        .OnComplete(Mark("survivor"));
    world.Step();
    // The destroy takes effect at the end of frame 2, long before the 0.1 s call is due in frame
    // 15, so none of the doomed object's callbacks has had its turn.
    world.Destroy(doomed);
    world.Step();  // destroyed at the end of this frame
    EXPECT_FALSE(move.IsActive());
    world.RunFor(1.0);
    // At 150 frames a second, 0.2 s is 30 frames. The surviving sequence therefore ends on time,
    // although one of its two tweens was dropped.
    EXPECT_EQ(trace, std::vector<std::string>{"survivor@30"});
    EXPECT_FALSE(call.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfAndKillAll) {
    GameObject& other = world.CreateObject("Other");
    int kills = 0;
    tween::Move(tr, Vec3(1.0f), 1.0f).OnKill([&] { ++kills; });
    DelayedCall(go.lifeline(), 1.0f, Mark("call")).OnKill([&] { ++kills; });
    Tween nested = tween::Scale(tr, 2.0f, 1.0f);
    Sequence seq = NewSequence(other.lifeline()).Append(nested).Join(tween::Scale(other.transform(), 2.0f, 1.0f));
    Tween kept = tween::Move(other.transform(), Vec3(1.0f), 1.0f).OnKill([&] { ++kills; });
    world.Step();
    // The three are the move, the delayed call and the scale nested in the other object's
    // sequence. Tweens are matched by their own owner, not by that of the sequence around them.
    EXPECT_EQ(KillTweensOf(go.lifeline()), 3);
    // Two and not three, because the nested scale has no OnKill.
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(nested.IsActive());
    // The sequence belongs to the other object and still holds that object's scale, so it plays
    // on.
    EXPECT_TRUE(seq.IsPlaying());
    EXPECT_TRUE(kept.IsPlaying());
    world.tweens().KillAll();
    EXPECT_EQ(kills, 2) << "KillAll runs no callbacks";
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
    // Runs past the 1 s at which the delayed call was due, to show that it does not come after
    // all.
    world.RunFor(1.5);
    EXPECT_TRUE(trace.empty());
}

TEST_F(TweenTest, ThrowingCallbackEndsOnlyItsTween) {
    bool otherDone = false, completed = false;
    // Throws in its first update, so the tween ends there and OnComplete is not reached.
    Tween bad = tween::Move(tr, Vec3(1.0f), 0.1f)
                    .OnUpdate([] { throw std::runtime_error("boom"); })
                    .OnComplete([&] { completed = true; });
    Value(1.0f, 0.1f).OnComplete([&] { otherDone = true; });
    // In a sequence, a failing nested tween goes and the sequence carries on.
    NewSequence(go.lifeline())
        .Append(To(go.lifeline(), [] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 0.1f))
        .Join(Value(1.0f, 0.1f))
        .OnComplete(Mark("seq"));
    world.RunFor(0.2);
    // The message for a tween running on its own names the owner. The one for a nested tween,
    // checked next, does not.
    EXPECT_TRUE(log.Contains("exception in tween on \"Mover\": boom"));
    EXPECT_TRUE(log.Contains("exception in tween: bad setter"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(otherDone);
    // The one entry is the sequence's own OnComplete, which ran although one of its tweens had
    // failed.
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(TweenTest, CallbacksMaySetCallbacksReplaceOrKillThemselves) {
    Tween t;
    int first = 0, second = 0, kills = 0;
    // t is declared empty beforehand, so the callbacks can hold it by reference and reach the
    // running tween.
    t = Value(1.0f, 1.0f).OnUpdate([&] {
        ++first;
        t.OnKill([&] { ++kills; });  // another slot: this one stays
        if (first < 2) return;
        // Replaces the callback that is running at this moment. The call in progress must finish
        // undisturbed, and the new one takes over from the next frame.
        t.OnUpdate([&] {  // itself: the new one takes over
            ++second;
            t.Kill();
        });
    });
    // Frames 1 and 2 run the first callback, and frame 3 runs the second, which kills the tween.
    // Frame 4 has nothing left to do.
    world.Step(4);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    // OnKill was set twice, and the second call replaced the first instead of adding to it.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());

    int runs = 0;
    Tween u = Value(2.0f, 1.0f);
    u.OnUpdate([&] {
        ++runs;
        u.OnUpdate(nullptr);  // clears itself for good
    });
    world.Step(3);
    EXPECT_EQ(runs, 1);
}

// --- Delayed calls ----------------------------------------------------------------------------------

TEST_F(TweenTest, DelayedCallsRunOnRealTimeByDefault) {
    world.SetFrameSeconds(0.1f);
    world.time().timeScale = 0.0f;
    DelayedCall(go.lifeline(), 0.2f, Mark("real"));
    // The last argument switches the call from real time to game time, which stands still while
    // the scale is 0.
    DelayedCall(go.lifeline(), 0.2f, Mark("game"), false);
    world.Step(5);
    EXPECT_EQ(trace, std::vector<std::string>{"real@2"});
    // At half scale each frame adds 0.05 s of game time, so 0.2 s takes four frames: 5 + 4 = 9.
    world.time().timeScale = 0.5f;
    world.Step(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"real@2", "game@9"}));
}

// --- Handles ----------------------------------------------------------------------------------------

TEST_F(TweenTest, HandlesReadInactiveAndLetGoOfCallbacksWhenTheTweenEnds) {
    Tween empty;
    // A handle with no tween behind it accepts the whole chain of setters and stays inactive.
    empty.SetEase(Ease::InQuad).SetDelay(1.0f).OnComplete([] {});
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0.0f);

    auto held = std::make_shared<int>(1);
    Tween t = Value(1.0f, 0.1f).OnComplete([held] {});
    // One count is the test's own pointer and the other is the copy captured by OnComplete.
    EXPECT_EQ(held.use_count(), 2);
    world.RunFor(0.2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(held.use_count(), 1) << "a finished tween keeps none of its captures";

    // Without an owner no tween is made. The caller gets an inactive handle and the log gets a
    // message.
    EXPECT_FALSE(To(nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).IsActive());
    EXPECT_TRUE(log.Contains("a tween made without an owner: ignored"));
}

// Builds its own world in a block instead of using the fixture, whose world lives as long as the
// test. The handles are declared outside the block so that they remain after the world is gone.
TEST(TweenWorld, HandlesOutliveTheirWorld) {
    Tween t;
    Sequence s;
    {
        World world;
        GameObject& go = world.CreateObject("Gone");
        t = tween::Move(go.transform(), Vec3(1.0f), 1.0f);
        s = NewSequence(go.lifeline()).Append(tween::Scale(go.transform(), 2.0f, 1.0f));
        world.Step();
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    // The calls from here on have no tween to act on and must return without touching the
    // destroyed world or its object.
    t.Kill(true);
    s.Complete();
    t.SetEase(Ease::Linear).OnComplete([] {});
}

}  // namespace
