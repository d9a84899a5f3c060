// The tap, the drive out of the lot and into a slot, the lurch against a blocker, and the faults of the
// tap mended: one slot per tap, a lurch that meets nothing, the engine sound, the border without a side.
#include "test_puzzle_support.h"

namespace puzzle_test {
namespace {

using engine::Vec3;

struct ExitCase {
    int level;
    int vehicle;
    LotSide side;
    double seconds;  // tap to parked, with B = 3
    int legs;        // tweens in a row, each of which may end up to a frame late
};

class TapDrive : public PuzzleLevel, public ::testing::WithParamInterface<ExitCase> {};

// Top: 0.09 straight + 0.3 path. Sides: 0.09 + 0.21 to the road + 0.3. Bottom: 0.09 + the run along the
// bottom side to the nearer corner (0.09 x 1.65 / 10.8 for level 2's vehicle 2) + 0.21 + 0.3.
INSTANTIATE_TEST_SUITE_P(Exits, TapDrive,
                         ::testing::Values(ExitCase{1, 1, LotSide::Top, 0.39, 2},
                                           ExitCase{2, 1, LotSide::Right, 0.60, 3},
                                           ExitCase{3, 2, LotSide::Left, 0.60, 3},
                                           ExitCase{2, 2, LotSide::Bottom, 0.09 + 0.09 * 1.65 / 10.8 + 0.21 + 0.3, 4}));

TEST_P(TapDrive, ParksInTheFirstFreeSlotAfterTheTableTime) {
    const ExitCase c = GetParam();
    Open(c.level);
    Vehicle* v = V(c.vehicle);
    ASSERT_EQ(v->BorderAhead()->side, c.side);
    ASSERT_EQ(v->BlockerAhead(), nullptr);
    const size_t inLot = VehicleService::Instance->Vehicles().size();

    const double tapTime = Now();
    TapAndStep(v);
    EXPECT_EQ(v->State(), VehicleState::DrivingStraight);
    EXPECT_EQ(v->Slot(), Slot(1));
    EXPECT_TRUE(Slot(1)->IsOccupied);
    EXPECT_TRUE(Vehicle::IsMovingStraight);
    EXPECT_EQ(Plays("tap"), 1u);
    EXPECT_TRUE(v->GetComponent<engine::AudioSource>()->enabled());  // the engine runs while it drives

    ASSERT_TRUE(RunUntil([&] { return v->State() == VehicleState::OnRoute; }));
    EXPECT_FALSE(Vehicle::IsMovingStraight);  // taps work again while it drives on
    EXPECT_EQ(VehicleService::Instance->Vehicles().size(), inLot - 1);

    ASSERT_TRUE(RunUntil([&] { return ParkedNow(v); }));
    const double elapsed = Now() - tapTime;
    EXPECT_GE(elapsed, c.seconds - 1e-6);
    EXPECT_LE(elapsed, c.seconds + c.legs * kFrame + 1e-6);

    const Vec3 stop = Slot(1)->StopPoint()->position();
    EXPECT_NEAR(v->transform().position().x, stop.x, 1e-3);
    EXPECT_NEAR(v->transform().position().z, stop.z, 1e-3);
    EXPECT_EQ(&v->transform().parent()->gameObject(), &Slot(1)->gameObject());
    EXPECT_EQ(ParkingService::Instance->ParkedVehicles().size(), 1u);
    EXPECT_FALSE(v->GetComponent<engine::AudioSource>()->enabled());
    EXPECT_FALSE(v->CanTakeTap());
}

class Tap : public PuzzleLevel {};

TEST_F(Tap, LurchIntoABlockerBouncesBothBackWithOneHit) {
    Open(1);
    Vehicle* blocked = V(7);
    Vehicle* blocker = V(2);
    ASSERT_EQ(blocked->BlockerAhead(), blocker);
    const Vec3 start = blocked->transform().position();
    const Vec3 blockerStart = blocker->transform().position();

    TapAndStep(blocked);
    EXPECT_EQ(blocked->State(), VehicleState::Lurching);
    EXPECT_TRUE(Vehicle::IsMovingStraight);
    // The tap lock holds every other vehicle meanwhile.
    TapAndStep(V(1));
    EXPECT_EQ(V(1)->State(), VehicleState::Standing);

    ASSERT_TRUE(RunUntil([&] { return blocker->State() == VehicleState::Bouncing; }, 0.21));
    EXPECT_EQ(blocked->State(), VehicleState::Bouncing);
    EXPECT_NE(game->Find("HitEffect"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !Vehicle::IsMovingStraight; }, 0.5));
    world().RunFor(0.1);

    EXPECT_EQ(Plays("hit"), 1u);  // both sides hear the contact, one of them plays it
    EXPECT_EQ(Plays("tap"), 0u);
    EXPECT_EQ(Vehicle::Counter, 0);
    EXPECT_EQ(OccupiedSlots(), 0);
    for (Vehicle* v : {blocked, blocker}) EXPECT_EQ(v->State(), VehicleState::Standing);
    EXPECT_NEAR(glm::distance(blocked->transform().position(), start), 0.0f, 1e-4);
    EXPECT_NEAR(glm::distance(blocker->transform().position(), blockerStart), 0.0f, 1e-4);

    // And the next tap goes through.
    TapAndStep(V(1));
    EXPECT_EQ(V(1)->State(), VehicleState::DrivingStraight);
}

TEST_F(Tap, WithEveryActiveSlotTakenATapOnlyLogs) {
    Open(1);
    for (int k : {1, 3, 4, 6}) {
        TapAndStep(V(k));
        ASSERT_TRUE(RunUntil([&] { return !Vehicle::IsMovingStraight; }, 0.2));
    }
    EXPECT_EQ(OccupiedSlots(), 4);
    engine::Log::Clear();
    TapAndStep(V(5));
    EXPECT_TRUE(engine::Log::Contains("<color=yellow>Всі слоти заповнені</color>"));
    EXPECT_EQ(V(5)->State(), VehicleState::Standing);
    EXPECT_EQ(V(5)->Slot(), nullptr);
    EXPECT_FALSE(Slot(5)->IsOccupied);  // the locked slot is never given
    EXPECT_EQ(Plays("tap"), 4u);
}

// Mended: whatever clears the tap lock, a vehicle under way takes no second tap, so it can never hold
// two slots.
TEST_F(Tap, AVehicleUnderWayIgnoresTapsWhateverClearedTheLock) {
    Open(1);
    Vehicle* v = V(1);
    TapAndStep(v);
    ASSERT_EQ(v->State(), VehicleState::DrivingStraight);
    Vehicle::IsMovingStraight = false;  // as when another vehicle starts or finishes parking
    TapAndStep(v);
    EXPECT_EQ(OccupiedSlots(), 1);
    ASSERT_TRUE(RunUntil([&] { return v->State() == VehicleState::OnRoute; }));
    TapAndStep(v);
    EXPECT_EQ(OccupiedSlots(), 1);
    EXPECT_EQ(v->Slot(), Slot(1));
    EXPECT_EQ(Plays("tap"), 1u);
    ASSERT_TRUE(RunUntil([&] { return ParkedNow(v); }));
    EXPECT_FALSE(Slot(2)->IsOccupied);
}

// Mended: a vehicle takes a tap only while it stands in the lot. With the tap lock cleared, a tap on a
// lurching, bouncing or leaving vehicle changes nothing. A leaving vehicle's tap collider is off, so no
// tap reaches it through the camera; it is called directly.
TEST_F(Tap, ALurchingBouncingOrLeavingVehicleIgnoresTapsWithTheLockCleared) {
    struct Case {
        const char* what;
        VehicleState state;
    };
    for (const Case& c : {Case{"lurching", VehicleState::Lurching}, Case{"bouncing", VehicleState::Bouncing},
                          Case{"leaving", VehicleState::Departing}}) {
        SCOPED_TRACE(c.what);
        Open(1);
        if (c.state == VehicleState::Departing) {
            PaintVehicles(ColorEnum::Red);
            PaintQueue({ColorEnum::Red});
        }
        Vehicle* v = c.state == VehicleState::Departing ? V(1) : V(7);  // vehicle 7 is blocked by vehicle 2
        const Vec3 start = v->transform().position();
        TapAndStep(v);
        ASSERT_TRUE(RunUntil([&] { return v->State() == c.state; }, 10.0));
        const size_t taps = Plays("tap");
        const int occupied = OccupiedSlots();
        Vehicle::IsMovingStraight = false;
        if (world().input().TapObject(v->gameObject())) world().Step();
        else v->OnTap();
        EXPECT_EQ(v->State(), c.state);
        EXPECT_EQ(Plays("tap"), taps);
        EXPECT_EQ(OccupiedSlots(), occupied);
        EXPECT_FALSE(Vehicle::IsMovingStraight);
        if (c.state != VehicleState::Departing) {
            ASSERT_TRUE(RunUntil([&] { return v->State() == VehicleState::Standing; }, 1.0));
            EXPECT_EQ(v->Slot(), nullptr);
            EXPECT_NEAR(glm::distance(v->transform().position(), start), 0.0f, 1e-4);
        }
    }
}

// Mended: the blocker drove off before the lurch reached it; the lurch still bounces back and the tap
// lock is released.
TEST_F(Tap, ALurchThatMeetsNothingStillBouncesBack) {
    Open(1);
    Vehicle* blocked = V(7);
    Vehicle* blocker = V(2);
    const Vec3 start = blocked->transform().position();
    TapAndStep(blocked);
    ASSERT_EQ(blocked->State(), VehicleState::Lurching);
    Vehicle::IsMovingStraight = false;
    TapAndStep(blocker);
    ASSERT_EQ(blocker->State(), VehicleState::DrivingStraight);

    ASSERT_TRUE(RunUntil([&] { return blocked->State() == VehicleState::Standing; }, 1.0));
    EXPECT_EQ(Plays("hit"), 0u);
    EXPECT_NEAR(glm::distance(blocked->transform().position(), start), 0.0f, 1e-4);
    ASSERT_TRUE(RunUntil([&] { return ParkedNow(blocker); }));
    EXPECT_FALSE(Vehicle::IsMovingStraight);
    EXPECT_TRUE(blocked->CanTakeTap());
}

// Mended: the engine stops when the drive ends even if sounds were switched off on the way.
TEST_F(Tap, TheEngineStopsAtTheEndOfADriveWhateverTheSoundSetting) {
    Open(1);
    Vehicle* v = V(1);
    TapAndStep(v);
    auto* engineSound = v->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(engineSound->enabled());
    SoundService::Instance->SetIsSoundsOn(false);
    ASSERT_TRUE(RunUntil([&] { return ParkedNow(v); }));
    EXPECT_FALSE(engineSound->enabled());
}

// Mended: a border point at the world origin is a border point; "no side" is its own answer.
TEST(BorderPoint, TheOriginIsAHitAndNoSideIsNothing) {
    const Vec3 corners[4] = {{-1, 0, 0}, {1, 0, 0}, {1, 0, -2}, {-1, 0, -2}};
    auto top = Vehicle::FindBorderPoint(Vec3(0, 0, -1), Vec3(0, 0, 1), corners);
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->side, LotSide::Top);
    EXPECT_LT(glm::length(top->point), 1e-6f);

    struct Case {
        Vec3 origin, direction;
        std::optional<LotSide> side;
    };
    for (const Case& c : {Case{{0, 0, -1}, {1, 0, 0}, LotSide::Right}, Case{{0, 0, -1}, {0, 0, -1}, LotSide::Bottom},
                          Case{{0.5f, 0, -1}, {-1, 0, 0}, LotSide::Left}, Case{{0, 0, 3}, {0, 0, 1}, std::nullopt},
                          Case{{5, 0, -1}, {1, 0, 0}, std::nullopt}}) {
        auto hit = Vehicle::FindBorderPoint(c.origin, c.direction, corners);
        ASSERT_EQ(hit.has_value(), c.side.has_value());
        if (hit) {
            EXPECT_EQ(hit->side, *c.side);
        }
    }
}

// Mended: Counter goes back to 0 when a vehicle starts, like the tap lock: a garage vehicle appearing
// after a stale hit does not swallow the next collision's sound.
TEST_F(Tap, AVehicleThatStartsResetsTheHitCounter) {
    Open(3);  // its garage has nobody at the door, so it releases at once
    Garage* garage = world().FindObjectOfType<Garage>();
    ASSERT_FALSE(garage->CanMoveNext());
    Vehicle::Counter = 1;
    ASSERT_TRUE(RunUntil([&] { return garage->CanMoveNext(); }, 1.0));
    EXPECT_EQ(Vehicle::Counter, 0);
}

}  // namespace
}  // namespace puzzle_test
