// Whole levels through the simulator: how many simulated seconds a wall second plays, and what one
// frame of the busiest level costs while the solver plays it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "game/Project/Pelm/Scripts/UI/AnimatedEmojiComponent.h"
#include "game/Project/Vosk/Scripts/GameScripts/Stickman.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"
#include "tools/sim/Simulator.h"

namespace {

// The most vehicles (21) and passengers (124) of all levels.
constexpr int kBusiestLevel = 14;

// Boot, load and play a whole level with the search solver, seed after seed. Args: level, frames per
// simulated second. "sim_s_per_wall_s" counts everything; "frames_sim_s_per_wall_s" the world's frames only
// (no boot, scene load or search).
void BM_FullLevel(benchmark::State& state) {
    sim::RunOptions o;
    o.level = static_cast<int>(state.range(0));
    o.frameSeconds = 1.0f / static_cast<float>(state.range(1));
    o.afterEndSeconds = 0.0;
    std::uint64_t seed = 1;
    double simulated = 0.0, frames = 0.0, won = 0.0, frameSeconds = 0.0;
    for (auto _ : state) {
        o.seed = seed++;
        const sim::RunReport r = sim::PlayLevel(o);
        simulated += r.simSeconds;
        frames += static_cast<double>(r.frames);
        won += r.outcome == sim::Outcome::Win;
        frameSeconds += r.frameTotalSeconds;
    }
    state.counters["frames_sim_s_per_wall_s"] = frameSeconds > 0 ? simulated / frameSeconds : 0.0;
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullLevel)
    ->Args({kBusiestLevel, 150})
    ->Args({kBusiestLevel, 60})
    ->Args({kBusiestLevel, 30})
    ->Args({1, 150})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One world frame of the busiest level, averaged over a whole played level (its set-up and the player's
// decisions left out): the reported time is that mean, "max_us" the slowest frame seen and "over_50us" the
// share of frames slower than 50 us.
void BM_BusiestLevelFrame(benchmark::State& state) {
    sim::RunOptions o;
    o.level = kBusiestLevel;
    o.afterEndSeconds = 0.0;
    std::uint64_t seed = 1;
    double worst = 0.0, frames = 0.0, slow = 0.0;
    for (auto _ : state) {
        o.seed = seed++;
        const sim::RunReport r = sim::PlayLevel(o);
        state.SetIterationTime(r.frameMeanSeconds);
        worst = std::max(worst, r.frameMaxSeconds);
        frames += static_cast<double>(r.frames);
        slow += static_cast<double>(r.framesOver50us);
    }
    state.counters["max_us"] = worst * 1e6;
    state.counters["over_50us"] = frames > 0 ? slow / frames : 0.0;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BusiestLevelFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

namespace {

// Loading the busiest level's scene into a booted world: what every level change costs.
void BM_LoadBusiestLevel(benchmark::State& state) {
    sim::LevelSession session(kBusiestLevel, 1, 1.0f / 30.0f, true);
    for (auto _ : state) {
        std::string error;
        if (!session.world().LoadSceneNow(kBusiestLevel, &error)) state.SkipWithError(error.c_str());
        session.world().Step();
    }
}
BENCHMARK(BM_LoadBusiestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One world frame of the busiest level while two passengers' emojis play, their rendering included:
// each emoji starts again as soon as it ends, so two always play. Compare with BM_BusiestLevelFrame and
// with the frame of the deterministic clock (1/150 s). "max_us" is the slowest frame, which carries an
// emoji's first frame (drawn when it loads).
void BM_BusiestLevelFrameWithTwoEmojis(benchmark::State& state) {
    sim::LevelSession session(kBusiestLevel, 1, 1.0f / 150.0f, true);
    if (!session.ok()) {
        state.SkipWithError(session.error().c_str());
        return;
    }
    session.RunFor(2.6);  // the queue stands on its line
    const auto& queue = Project::Vosk::Scripts::StickmanService::Instance->ActivePlayerList();
    const engine::TextAsset* moods[] = {session.world().assets().FindText("EmojiAngry"),
                                        session.world().assets().FindText("EmojiImpatient")};
    std::vector<Project::Pelm::Scripts::UI::AnimatedEmojiComponent*> emojis = {queue.at(3)->AnimatedEmoji.get(),
                                                                             queue.at(9)->AnimatedEmoji.get()};
    double worst = 0.0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (size_t i = 0; i < emojis.size(); ++i)
            if (!emojis[i]->IsShowingAnimation) emojis[i]->PlayAnimation(moods[i]);
        session.world().Step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["max_us"] = worst * 1e6;
    state.counters["budget_us"] = 1e6 / 150.0;
}
BENCHMARK(BM_BusiestLevelFrameWithTwoEmojis)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
