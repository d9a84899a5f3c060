// The simulator's model of a level and its solver, on small hand-made puzzles.
#include <gtest/gtest.h>

#include <vector>

#include "tools/sim/Model.h"
#include "tools/sim/Solver.h"

namespace sim_test {
namespace {

using namespace sim;

constexpr int R = 0, G = 1, B = 2;

Puzzle::Car Car(int color, int seats, std::vector<int> blockers = {}, int garage = -1) {
    Puzzle::Car c;
    c.color = color;
    c.seats = seats;
    c.blockers = std::move(blockers);
    c.garage = garage;
    return c;
}

State Start(const Model& m, int slots, int locked = 0) {
    State s;
    for (int i = 0; i < m.carCount(); ++i)
        if (m.puzzle().cars[static_cast<size_t>(i)].garage < 0) s.present |= std::uint64_t{1} << i;
    // Garage doors: the first of each queue stands outside.
    for (size_t g = 0; g < m.puzzle().garageQueues.size(); ++g) {
        s.present |= std::uint64_t{1} << m.puzzle().garageQueues[g].front();
        s.garageNext[g] = 1;
    }
    s.slots = slots;
    s.locked = locked;
    return s;
}

TEST(SimModel, ATapBoardsTheHeadsRunAndAFullVehicleFreesItsSlot) {
    Model m(Puzzle{{Car(R, 2), Car(G, 2)}, {}, {R, R, G, G}});
    State s = Start(m, 1);
    EXPECT_EQ(m.Candidates(s), (std::vector<int>{0, 1}));
    EXPECT_EQ(m.Tap(s, 0), StepResult::Playing);
    EXPECT_EQ(s.head, 2);
    EXPECT_EQ(s.parkedCount, 0) << "full, it has left";
    EXPECT_EQ(m.Tap(s, 1), StepResult::Won);
}

TEST(SimModel, PassengersBoardTheEarliestParkedVehicleOfTheirColour) {
    Model m(Puzzle{{Car(R, 2), Car(R, 2), Car(G, 1)}, {}, {G, R, R, R, R}});
    State s = Start(m, 3);
    m.Tap(s, 0);
    m.Tap(s, 1);
    EXPECT_EQ(s.head, 0);  // the head is green: nobody boards yet
    ASSERT_EQ(s.parkedCount, 2);
    m.Tap(s, 2);
    EXPECT_TRUE(m.IsWon(s));
    // The order of arrival decides: two passengers fill the first, then the second.
    Model m2(Puzzle{{Car(R, 2), Car(R, 3)}, {}, {R, R, R, G}});
    State s2 = Start(m2, 3);
    m2.Tap(s2, 1);
    m2.Tap(s2, 0);
    EXPECT_EQ(s2.head, 3);
    ASSERT_EQ(s2.parkedCount, 1);
    EXPECT_EQ(s2.parked[0].car, 0);
    EXPECT_EQ(s2.parked[0].left, 2) << "vehicle 1 parked first and took all three";
}

TEST(SimModel, FullSlotsWithoutTheHeadsColourAreNearDefeatAndTheExtraSlotRescues) {
    Model m(Puzzle{{Car(G, 1), Car(B, 1), Car(R, 1)}, {}, {R, G, B}});
    State s = Start(m, 2, 1);
    EXPECT_EQ(m.Tap(s, 0), StepResult::Playing);
    EXPECT_EQ(m.Tap(s, 1), StepResult::NearDefeat);
    EXPECT_TRUE(m.Candidates(s).empty());
    EXPECT_EQ(m.Rescue(s), StepResult::Playing);
    EXPECT_EQ(s.slots, 3);
    EXPECT_EQ(s.locked, 0);
    EXPECT_EQ(s.rescues, 1);
    EXPECT_EQ(m.Tap(s, 2), StepResult::Won);
}

TEST(SimModel, ABlockedVehicleWaitsForEveryVehicleInItsWay) {
    Model m(Puzzle{{Car(R, 1), Car(R, 1), Car(R, 1, {0, 1})}, {}, {R, R, R}});
    State s = Start(m, 3);
    EXPECT_TRUE(m.IsBlocked(s, 2));
    EXPECT_EQ(m.BlocksCount(s, 0), 1);
    m.Tap(s, 0);
    EXPECT_TRUE(m.IsBlocked(s, 2));
    m.Tap(s, 1);
    EXPECT_FALSE(m.IsBlocked(s, 2));
    EXPECT_EQ(m.Candidates(s), (std::vector<int>{2}));
}

TEST(SimModel, AGarageSendsItsNextVehicleOnceItsDoorIsClear) {
    // Vehicles 1 to 3 come out of one garage in turn; vehicle 0 stands in the lot.
    Model m(Puzzle{{Car(R, 1), Car(G, 1, {}, 0), Car(G, 1, {}, 0), Car(B, 1, {}, 0)}, {{1, 2, 3}}, {G, G, B, R}});
    State s = Start(m, 4);
    EXPECT_EQ(m.Candidates(s), (std::vector<int>{0, 1}));
    m.Tap(s, 1);
    EXPECT_EQ(m.Candidates(s), (std::vector<int>{0, 2}));
    m.Tap(s, 2);
    m.Tap(s, 3);
    EXPECT_EQ(s.garageNext[0], 3);
    EXPECT_EQ(m.Tap(s, 0), StepResult::Won);
}

// The colour the queue asks for soonest is a trap here: the blue vehicle fills a slot for good, while the
// red one is the way to the green one the head needs.
TEST(SimSolver, TheSearchFindsAnOrderTheGreedyPlayerMisses) {
    Model m(Puzzle{{Car(R, 1), Car(B, 2), Car(G, 1, {0})}, {}, {G, B, R, B}});
    const State s = Start(m, 2);

    Solver greedy(m, {SolverKind::Greedy, 1000, 0});
    const Plan g = greedy.Solve(s);
    EXPECT_FALSE(g.wins);
    EXPECT_EQ(g.steps, (std::vector<int>{1, 0}));

    Solver search(m, {SolverKind::Search, 1000, 0});
    const Plan p = search.Solve(s);
    EXPECT_TRUE(p.wins);
    EXPECT_TRUE(p.complete);
    EXPECT_EQ(p.steps, (std::vector<int>{0, 2, 1}));
    // The plan really wins when played.
    State t = s;
    StepResult r = StepResult::Playing;
    for (int car : p.steps) r = m.Tap(t, car);
    EXPECT_EQ(r, StepResult::Won);
}

TEST(SimSolver, AHopelessLevelIsProvedLostAndTheExtraSlotIsPlannedOnlyWhenAllowed) {
    // One slot; the head wants green, which only the red vehicle's leaving frees, and red comes last.
    Model m(Puzzle{{Car(R, 1), Car(G, 1, {0})}, {}, {G, R}});
    const State s = Start(m, 1, 1);
    Solver strict(m, {SolverKind::Search, 1000, 0});
    const Plan p = strict.Solve(s);
    EXPECT_FALSE(p.wins);
    EXPECT_TRUE(p.complete) << "every order was tried";
    EXPECT_FALSE(p.steps.empty()) << "the player is still given a tap";

    Solver rescuing(m, {SolverKind::Search, 1000, 1});
    const Plan q = rescuing.Solve(s);
    EXPECT_TRUE(q.wins);
    EXPECT_EQ(q.rescues, 1);
    EXPECT_EQ(q.steps, (std::vector<int>{0, Plan::kRescue, 1}));
}

TEST(SimSolver, TheBudgetBoundsTheSearch) {
    // Twelve interchangeable vehicles and a queue no order can serve: without a budget the search would
    // go through every order.
    Puzzle p;
    for (int i = 0; i < 12; ++i) p.cars.push_back(Car(i % 2 ? G : B, 1));
    p.cars.push_back(Car(R, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    p.queue = {R};
    for (int i = 0; i < 12; ++i) p.queue.push_back(i % 2 ? G : B);
    Model m(p);
    Solver solver(m, {SolverKind::Search, 500, 0});
    const Plan plan = solver.Solve(Start(m, 12));
    EXPECT_LE(solver.nodes(), 501u);
    EXPECT_FALSE(plan.wins);
}

}  // namespace
}  // namespace sim_test
