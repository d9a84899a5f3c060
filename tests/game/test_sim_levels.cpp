// The simulator on the real level scenes: the solver wins, a seed repeats a run, every level ends, and the
// model sees the lot as the game does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"
#include "game/Project/Vosk/Scripts/GameScripts/Vehicle.h"
#include "tools/sim/Simulator.h"

namespace sim_test {
namespace {

using Project::Vosk::Scripts::ColorEnum;
using Project::Vosk::Scripts::StickmanService;
using Project::Vosk::Scripts::Vehicle;
using Project::Vosk::Scripts::VehicleState;

sim::RunReport Play(int level, std::uint64_t seed, sim::PlayerKind player = sim::PlayerKind::Solver) {
    sim::RunOptions o;
    o.level = level;
    o.seed = seed;
    o.player = player;
    return sim::PlayLevel(o);
}

// Runs a level's start until it settles, then takes the model of it and its state.
::testing::AssertionResult SettleAndSnapshot(sim::LevelSession& session, sim::State& state) {
    if (!session.ok()) return ::testing::AssertionFailure() << session.error();
    if (!session.world().RunUntil([&] { return session.Settled(); }, 5.0)) return ::testing::AssertionFailure() << "never settled";
    session.BuildPuzzle();
    if (!session.Snapshot(state, 0)) return ::testing::AssertionFailure() << "the live level does not fit the model";
    return ::testing::AssertionSuccess();
}

TEST(SimLevels, TheSolverWinsLevelOneAndTheLevelDoesWhatTheModelForetold) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const sim::RunReport r = Play(1, seed);
        EXPECT_EQ(r.outcome, sim::Outcome::Win) << r.note;
        EXPECT_TRUE(r.provedWinnable);
        EXPECT_EQ(r.taps, 7);  // one per vehicle
        EXPECT_EQ(r.lurches, 0);
        EXPECT_EQ(r.replans, 0) << "every step left the level where the model said it would";
        EXPECT_TRUE(r.invariantsHeld) << r.note;
    }
}

TEST(SimLevels, ASeedRepeatsARunExactly) {
    for (auto player : {sim::PlayerKind::Solver, sim::PlayerKind::Random}) {
        SCOPED_TRACE(player == sim::PlayerKind::Solver ? "solver" : "random taps");
        const sim::RunReport a = Play(3, 11, player);
        const sim::RunReport b = Play(3, 11, player);
        EXPECT_EQ(a.outcome, b.outcome);
        EXPECT_EQ(a.tapLog, b.tapLog);
        EXPECT_EQ(a.simSeconds, b.simSeconds);
        EXPECT_EQ(a.frames, b.frames);
        EXPECT_FALSE(a.tapLog.empty());
    }
    // The seed is what makes the colouring and the mixing: the same one repeats them, another does not.
    auto colours = [](std::uint64_t seed) {
        sim::LevelSession session(12, seed, 1.0f / 150.0f, true);
        EXPECT_TRUE(session.ok()) << session.error();
        std::vector<int> out;
        for (int i = 0; i < session.vehicleCount(); ++i) out.push_back(static_cast<int>(session.vehicle(i)->VehicleColor()));
        session.RunFor(0.1);
        for (ColorEnum c : StickmanService::Instance->QueueColors()) out.push_back(static_cast<int>(c));
        return out;
    };
    EXPECT_EQ(colours(5), colours(5));
    EXPECT_NE(colours(5), colours(6));
}

TEST(SimLevels, EveryLevelLoadsAndEndsWithinTheBound) {
    for (int level = 1; level <= 16; ++level) {
        for (auto [seed, player] : {std::pair{1u, sim::PlayerKind::Solver}, {2u, sim::PlayerKind::Solver}, {3u, sim::PlayerKind::Random}}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            const sim::RunReport r = Play(level, seed, player);
            EXPECT_NE(r.outcome, sim::Outcome::Stuck) << r.note << "\n" << r.levelAtEnd;
            EXPECT_TRUE(r.invariantsHeld) << r.note;
            EXPECT_GT(r.taps, 0);
            EXPECT_LT(r.simSeconds, 900.0);
        }
    }
}

// The model's blockers come from the vehicles' tap boxes; the game asks its physics. They must agree for
// every vehicle standing in the lot, and the model's state must be the live one.
TEST(SimLevels, TheModelSeesTheLotAsTheGameDoes) {
    for (int level = 1; level <= 16; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        sim::LevelSession session(level, 1, 1.0f / 150.0f, true);
        sim::State state;
        ASSERT_TRUE(SettleAndSnapshot(session, state));
        const sim::Model model(session.puzzle());
        EXPECT_EQ(state.head, 0);
        EXPECT_EQ(state.parkedCount, 0);
        int standing = 0;
        for (int i = 0; i < session.vehicleCount(); ++i) {
            Vehicle* v = session.vehicle(i);
            EXPECT_EQ(model.IsPresent(state, i), v->State() == VehicleState::Standing) << v->gameObject().name();
            if (v->State() != VehicleState::Standing) continue;
            ++standing;
            EXPECT_EQ(model.IsBlocked(state, i), v->BlockerAhead() != nullptr) << v->gameObject().name();
        }
        EXPECT_GT(standing, 0);
        EXPECT_EQ(static_cast<int>(session.puzzle().queue.size()), [&] {
            int seats = 0;
            for (int i = 0; i < session.vehicleCount(); ++i) seats += session.vehicle(i)->SeatCount();
            return seats;
        }());
    }
}

// The first levels teach the game: with the in-app tuning every colouring of the first hundred seeds has
// a winning tap order, found by the search from the lot as it stands at the start.
TEST(SimLevels, LevelsOneToFiveAreWinnableForEveryColouring) {
    for (int level = 1; level <= 5; ++level) {
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            sim::LevelSession session(level, seed, 1.0f / 150.0f, true);
            sim::State state;
            ASSERT_TRUE(SettleAndSnapshot(session, state));
            const sim::Model model(session.puzzle());
            sim::Solver solver(model, {});
            const sim::Plan plan = solver.Solve(state);
            EXPECT_TRUE(plan.wins) << (plan.complete ? "no tap order wins" : "the search ran out of budget");
        }
    }
}

}  // namespace
}  // namespace sim_test
