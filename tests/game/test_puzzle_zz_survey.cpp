/*
 * Prints win rates, frame costs and drive timings of the puzzle levels to standard output; nothing
 * here asserts, so the figures are for a person to read. The DISABLED_ prefix makes gtest skip
 * these tests unless it is told to run disabled ones. They open a level through the fixture and
 * advance the world, and the measuring ones take simulated seconds from Now() or real time from
 * steady_clock.
 */
#include <chrono>
#include "test_puzzle_support.h"
namespace puzzle_test {
class Survey : public PuzzleLevel {};
TEST_F(Survey, DISABLED_WinRates) {
    for (int n = 1; n <= 16; ++n) {
        int wins = 0, unfinished = 0; double t = 0;
        for (int seed = 1; seed <= 30; ++seed) {
            Open(n, seed, false); if (seed == 1) std::cout << "ads " << StickmanService::Instance->AdsToWatchBeforeFinish() << " diff " << VehicleService::Instance->Difficulty() << "\n";
            auto o = PlayGreedily(200.0);
            // Unfinished means neither won nor lost when PlayGreedily returned, so losses are 30
            // minus both counters.
            wins += o == LevelOutcome::Won; unfinished += (o != LevelOutcome::Won && o != LevelOutcome::Lost);
            t += Now();
        }
        std::cout << "level " << n << " wins " << wins << "/30 unfinished " << unfinished << " mean t " << t / 30 << "\n";
    }
}
}
namespace puzzle_test {
TEST_F(Survey, DISABLED_FrameTime) {
    Open(16, 1);
    auto t0 = std::chrono::steady_clock::now();
    world().Step(1500);
    auto t1 = std::chrono::steady_clock::now();
    std::cout << "idle frame us " << std::chrono::duration<double, std::micro>(t1 - t0).count() / 1500 << "\n";
    Open(16, 1);
    int frames = 0;
    t0 = std::chrono::steady_clock::now();
    auto o = PlayGreedily(200.0);
    t1 = std::chrono::steady_clock::now();
    // The frame count is derived from simulated time at 150 frames a second: 40 simulated seconds
    // give 6000 frames.
    frames = static_cast<int>(Now() * 150);
    std::cout << ToString(o) << " play frame us " << std::chrono::duration<double, std::micro>(t1 - t0).count() / frames << " sim s/s " << Now() / std::chrono::duration<double>(t1 - t0).count() << "\n";
}
}
namespace puzzle_test {
TEST_F(Survey, DISABLED_IdleOnly) {
    Open(16, 1);
    world().Step(30000);
}
}
namespace puzzle_test {
TEST_F(Survey, DISABLED_Timings) {
    struct C { int level, v; };
    for (C c : {C{1, 1}, C{2, 1}, C{3, 2}, C{2, 2}}) {
        Open(c.level);
        Vehicle* v = V(c.v);
        double t0 = Now();
        TapAndStep(v);
        RunUntil([&] { return v->State() == VehicleState::OnRoute; });
        double border = Now() - t0;
        RunUntil([&] { return ParkedNow(v); });
        std::cout << "level " << c.level << " vehicle " << c.v << " " << "" << " border " << border << " parked " << Now() - t0 << "\n";
    }
    Open(1);
    double t0 = Now();
    TapAndStep(V(7));
    RunUntil([&] { return V(2)->State() == VehicleState::Bouncing; });
    double contact = Now() - t0;
    // The flag is read through the class, so this waits on one value shared by the vehicles, not
    // on vehicle 7 alone.
    RunUntil([&] { return !Vehicle::IsMovingStraight; });
    std::cout << "lurch contact " << contact << " lock released " << Now() - t0 << "\n";
}
}
