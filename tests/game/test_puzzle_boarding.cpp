// The passenger queue: deployment onto the queue line, boarding chains in arrival order with the counter
// and the queue advance, the mixing blocks, and the boarding faults mended.
#include "test_puzzle_support.h"

namespace puzzle_test {
namespace {

class Boarding : public PuzzleLevel {
protected:
    bool Sitting(Stickman* s) { return s->Anim()->GetBool(Stickman::Sit); }
    bool Walking(Stickman* s) { return s->Anim()->GetBool(Stickman::Walk); }
    // At the end of the walk the passenger takes the seat pose (the "Sit" flag may come earlier, when
    // the queue's move-up ends after it set off).
    bool Seated(Stickman* s) { return std::abs(s->transform().localScale().x - 0.8f) < 1e-6f; }
};

TEST_F(Boarding, ThirtyFourPassengersDeployTwentyFourOntoTheLineOneEveryNinetyMilliseconds) {
    Open(1);  // 34 seats
    auto* queue = StickmanService::Instance.get();
    world().Step();  // the deployment starts a frame after spawning
    ASSERT_EQ(queue->ActivePlayerList().size(), 24u);
    EXPECT_EQ(queue->ReservePlayerList().size(), 10u);
    for (auto& s : queue->ReservePlayerList()) EXPECT_FALSE(s->gameObject().activeSelf());

    // Passenger i sets off i x 0.09 s after the first and walks two legs of 0.21 s.
    const double start = Now();
    Stickman* last = queue->ActivePlayerList()[23].get();
    const engine::Vec3 spawn = last->transform().position();
    world().RunFor(23 * 0.09 - 0.02);
    EXPECT_NEAR(glm::distance(last->transform().position(), spawn), 0.0f, 1e-4);
    ASSERT_TRUE(RunUntil([&] { return !Walking(last); }, 1.0));
    EXPECT_NEAR(Now() - start, 23 * 0.09 + 0.42, 3 * kFrame);
    world().RunFor(0.1);
    for (size_t i = 0; i < 24; ++i) {
        Stickman* s = queue->ActivePlayerList()[i].get();
        EXPECT_NEAR(glm::distance(s->transform().position(), queue->AllPoints()[i]), 0.0f, 1e-3) << i;
        EXPECT_FALSE(Walking(s)) << i;
    }
    // The line: the pick point, 12 points to the corner, the corner, 9 points, the spawn point.
    const auto& p = queue->AllPoints();
    EXPECT_NEAR(glm::distance(p[13], Vec3(p[23].x, p[0].y, p[0].z)), 0.0f, 1e-4);
    EXPECT_NEAR(glm::distance(p[1], p[0] + (p[13] - p[0]) / 13.0f), 0.0f, 1e-4);
    EXPECT_NEAR(glm::distance(p[14], p[13] + (p[23] - p[13]) / 10.0f), 0.0f, 1e-4);
}

// S = 3: the four passengers of the parked vehicle's colour set off 0.09 s apart, the counter drops and
// the queue moves up after each, each walk lasts 0.6 s, and the chain stops at the fifth.
TEST_F(Boarding, AChainBoardsTheMatchingHeadsOneByOneAndStopsAtTheFirstMismatch) {
    Open(1);
    world().RunFor(2.6);  // everybody on the line
    PaintVehicles(ColorEnum::Blue);
    V(1)->ChangeColor(ColorEnum::Red);  // four seats
    PaintQueue({ColorEnum::Red, ColorEnum::Red, ColorEnum::Red, ColorEnum::Red, ColorEnum::Green});
    auto* queue = StickmanService::Instance.get();
    auto* lot = VehicleService::Instance.get();
    std::vector<Stickman*> first;
    for (int i = 0; i < 6; ++i) first.push_back(queue->ActivePlayerList()[static_cast<size_t>(i)].get());
    Stickman* newcomer = queue->ReservePlayerList().front().get();

    TapAndStep(V(1));
    ASSERT_TRUE(RunUntil([&] { return ParkedNow(V(1)); }));
    const double parked = Now();
    EXPECT_TRUE(queue->IsColorMatched());
    std::vector<double> setOff(4, -1), seated(4, -1);
    std::vector<int> countAtSetOff(4, -1);
    RunUntil([&] {
        for (int i = 0; i < 4; ++i) {
            if (setOff[i] < 0 && first[i]->isInVehicle) setOff[i] = Now() - parked;
            if (seated[i] < 0 && Seated(first[i])) seated[i] = Now() - parked;
        }
        return seated[3] >= 0;
    }, 2.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(setOff[i], 0.09 * i, 2 * kFrame + 1e-9) << i;
        EXPECT_NEAR(seated[i] - setOff[i], 0.6, 2 * kFrame) << i;
    }
    // The chain ended at the green passenger, who stands at the head.
    EXPECT_FALSE(queue->IsColorMatched());
    EXPECT_EQ(Head(), first[4]);
    EXPECT_FALSE(first[4]->isInVehicle);
    EXPECT_EQ(lot->PlayerCount(), 34 - 4);
    EXPECT_EQ(Plays("sort"), 4u);
    EXPECT_EQ(queue->ActivePlayerList().size(), 24u);
    EXPECT_EQ(queue->ReservePlayerList().size(), 6u);
    EXPECT_TRUE(newcomer->gameObject().activeSelf());
    EXPECT_EQ(queue->ActivePlayerList()[20].get(), newcomer);
    world().RunFor(0.1);
    EXPECT_NEAR(glm::distance(first[5]->transform().position(), queue->AllPoints()[1]), 0.0f, 1e-3);
    // Seated: on the seat, lowered and shrunk.
    EXPECT_TRUE(V(1)->IsFull());
    EXPECT_EQ(first[0]->transform().parent(), V(1)->Seats()[0].get());
    EXPECT_NEAR(glm::distance(first[0]->transform().localPosition(), Vec3(0, -0.34f, 0.2f)), 0.0f, 1e-5);
    EXPECT_NEAR(first[0]->transform().localScale().x, 0.8f, 1e-6);
}

TEST_F(Boarding, AFullVehicleLeavesSixTenthsOfASecondAfterItsLastSeatAndFreesItsSlot) {
    Open(1);
    world().RunFor(2.6);
    PaintVehicles(ColorEnum::Blue);
    V(1)->ChangeColor(ColorEnum::Red);
    PaintQueue({ColorEnum::Red, ColorEnum::Red, ColorEnum::Red, ColorEnum::Red, ColorEnum::Green});
    Stickman* fourth = StickmanService::Instance->ActivePlayerList()[3].get();
    TapAndStep(V(1));
    ASSERT_TRUE(RunUntil([&] { return fourth->isInVehicle; }));
    const double lastSeat = RealNow();
    EXPECT_TRUE(V(1)->IsFull());
    EXPECT_TRUE(StickmanService::Instance->AreStickmansGoing());
    ASSERT_TRUE(RunUntil([&] { return V(1)->State() == VehicleState::Departing; }));
    EXPECT_NEAR(RealNow() - lastSeat, 0.6, 2 * kFrame);
    EXPECT_FALSE(StickmanService::Instance->AreStickmansGoing());
    EXPECT_FALSE(Slot(1)->IsOccupied);
    EXPECT_TRUE(ParkingService::Instance->ParkedVehicles().empty());
    EXPECT_EQ(GameService::Instance->WinCount(), 1);
    EXPECT_EQ(Plays("full"), 1u);
    EXPECT_EQ(Plays("moving"), 1u);
    ASSERT_TRUE(RunUntil([&] { return V(1)->State() == VehicleState::Gone; }));
    EXPECT_FALSE(V(1)->gameObject().activeSelf());
    // Its passengers went with it.
    EXPECT_TRUE(StickmanService::Instance->SeatedPlayerList().empty());
}

// Two parked vehicles of the head's colour: the earlier-parked one fills first.
TEST_F(Boarding, PassengersTakeTheFirstParkedVehicleOfTheirColourInArrivalOrder) {
    Open(1);
    world().RunFor(2.6);
    PaintVehicles(ColorEnum::Blue);
    V(3)->ChangeColor(ColorEnum::Red);
    V(1)->ChangeColor(ColorEnum::Red);
    PaintQueue({ColorEnum::Green, ColorEnum::Red});  // a green head holds the chain back until both park
    TapAndStep(V(3));
    ASSERT_TRUE(RunUntil([&] { return !Vehicle::IsMovingStraight; }));
    TapAndStep(V(1));
    ASSERT_TRUE(RunUntil([&] { return ParkedNow(V(1)) && ParkedNow(V(3)); }));
    ASSERT_EQ(ParkingService::Instance->ParkedVehicles()[0].get(), V(3));
    EXPECT_FALSE(StickmanService::Instance->IsColorMatched());

    Head()->ChangeColor(ColorEnum::Red);
    EventService::OnNewVehicleArrived.Invoke();
    ASSERT_TRUE(RunUntil([&] { return V(3)->IsFull(); }));
    EXPECT_EQ(V(1)->PlayersInSeat(), 0);
    ASSERT_TRUE(RunUntil([&] { return V(1)->IsFull(); }));
}

// Mended: a passenger that starts boarding stops its walk onto the line, which would otherwise pull
// it back toward its queue point and stop its walking pose halfway to the seat.
TEST_F(Boarding, APassengerStillDeployingStopsItsDeploymentWhenItBoards) {
    Open(1);
    PaintVehicles(ColorEnum::Blue);
    V(1)->ChangeColor(ColorEnum::Red);
    PaintQueue({ColorEnum::Red, ColorEnum::Red, ColorEnum::Red, ColorEnum::Red, ColorEnum::Green});
    TapAndStep(V(1));  // it parks while the first passengers are still on their way to the line
    auto* queue = StickmanService::Instance.get();
    world().Step();
    std::vector<Stickman*> riders;
    for (int i = 0; i < 4; ++i) riders.push_back(queue->ActivePlayerList()[static_cast<size_t>(i)].get());
    ASSERT_TRUE(RunUntil([&] { return ParkedNow(V(1)); }));
    ASSERT_TRUE(riders[0]->isInVehicle);
    ASSERT_TRUE(riders[1]->IsDeploying());  // boards 0.09 s from now, still on its way to the line
    bool stoppedWalkingEarly = false, deploying = false;
    RunUntil([&] {
        for (Stickman* s : riders) {
            if (!s->isInVehicle) continue;
            deploying |= s->IsDeploying();
            stoppedWalkingEarly |= !Walking(s) && !Seated(s);
        }
        return Seated(riders[3]);
    }, 3.0);
    EXPECT_FALSE(deploying);
    EXPECT_FALSE(stoppedWalkingEarly);
    for (Stickman* s : riders) {
        EXPECT_TRUE(Seated(s));
        EXPECT_NEAR(glm::distance(s->transform().localPosition(), Vec3(0, -0.34f, 0.2f)), 0.0f, 1e-5);
    }
}

// Mended: a chain whose parked vehicle is gone by the next check ends, so the next parking starts a
// new one; the flag no longer sticks and the level no longer stalls.
TEST_F(Boarding, AnEmptyParkedListEndsTheChain) {
    Open(1);
    world().RunFor(2.6);
    PaintVehicles(ColorEnum::Blue);
    V(1)->ChangeColor(ColorEnum::Red);
    V(3)->ChangeColor(ColorEnum::Red);
    PaintQueue({ColorEnum::Red});
    TapAndStep(V(1));
    ASSERT_TRUE(RunUntil([&] { return ParkedNow(V(1)); }));
    ASSERT_TRUE(StickmanService::Instance->IsColorMatched());
    ParkingService::Instance->RemoveParkedVehicle(*V(1));  // gone before the queue moves up
    world().RunFor(0.1);
    EXPECT_FALSE(StickmanService::Instance->IsColorMatched());
    TapAndStep(V(3));
    ASSERT_TRUE(RunUntil([&] { return ParkedNow(V(3)); }));
    ASSERT_TRUE(RunUntil([&] { return V(3)->PlayersInSeat() > 0; }, 0.2));
}

// Mended: a vehicle whose seats are all taken counts as full even if its count says otherwise; the head
// does not set off toward a seat it cannot have.
TEST_F(Boarding, AVehicleWithoutAFreeSeatTakesNobody) {
    Open(1);
    world().RunFor(2.6);
    PaintVehicles(ColorEnum::Blue);
    V(1)->ChangeColor(ColorEnum::Red);
    PaintQueue({ColorEnum::Red});
    for (auto& seat : V(1)->Seats()) world().CreateObject("Parcel", seat.get());
    TapAndStep(V(1));
    ASSERT_TRUE(RunUntil([&] { return ParkedNow(V(1)); }));
    world().RunFor(0.3);
    EXPECT_FALSE(Head()->isInVehicle);
    EXPECT_FALSE(StickmanService::Instance->IsColorMatched());
    EXPECT_TRUE(StickmanService::Instance->IsGameOverCheckRunning());
    EXPECT_EQ(V(1)->PlayersInSeat(), 0);
}

// The mixing keeps every passenger within the stretch of its group: from the back of the queue, groups
// of 8 vehicles (one per reward, while 8 fit), then 2 to 4, then 2 once more than 4 remain, then the rest.
TEST(Mixing, GroupsStayWithinTheirStretchOfTheQueue) {
    struct Case {
        std::vector<int> seats;
        int ads;
        std::vector<int> firstVehicleOfGroup;  // known boundaries, vehicle indices
    };
    const std::vector<Case> cases = {
        {{4, 6, 4, 6, 4}, 1, {0, 3}},                              // 5 vehicles: the first 3, then the last 2
        {std::vector<int>(16, 4), 1, {0, 8}},                      // the last 8 first
        {std::vector<int>(16, 4), 2, {0, 8}},                      // two groups of 8
        {{10, 4, 6, 4, 10, 6, 4, 4, 6, 10, 4, 6, 4, 4}, 0, {0}},   // random groups only
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            engine::Rng::InstallSeed(seed);
            std::vector<int> owner;  // which vehicle each passenger was spawned for
            for (size_t v = 0; v < c.seats.size(); ++v) owner.insert(owner.end(), c.seats[v], static_cast<int>(v));
            std::vector<int> mixed = owner;
            StickmanService::StickManShuffle(mixed, c.seats, c.ads);
            std::vector<int> sorted = mixed;
            std::sort(sorted.begin(), sorted.end());
            ASSERT_EQ(sorted, owner);
            // Each known boundary holds: nobody crosses it.
            for (int boundary : c.firstVehicleOfGroup) {
                int start = 0;
                for (int v = 0; v < boundary; ++v) start += c.seats[static_cast<size_t>(v)];
                for (size_t i = 0; i < mixed.size(); ++i)
                    EXPECT_EQ(static_cast<int>(i) < start, mixed[i] < boundary) << "seed " << seed << " at " << i;
            }
        }
    }
    engine::Rng::ClearSeed();
    // And it does mix.
    std::vector<int> owner;
    for (int v = 0; v < 5; ++v) owner.insert(owner.end(), 4, v);
    int moved = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        engine::Rng::InstallSeed(seed);
        std::vector<int> mixed = owner;
        StickmanService::StickManShuffle(mixed, std::vector<int>(5, 4), 0);
        moved += mixed != owner;
    }
    engine::Rng::ClearSeed();
    EXPECT_GE(moved, 4);
}

}  // namespace
}  // namespace puzzle_test
