// Costs of the tween facility beyond the plain frame: making tweens, sequences and paths.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Vec3;

// The tween phase alone, 500 moves (what BM_FrameWith500Tweens spends beyond the rest of the frame).
void BM_TweenPhaseWith500Moves(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 500; ++i) {
        engine::GameObject& go = world.CreateObject("Mover");
        engine::tween::Move(go.transform(), Vec3(static_cast<float>(i), 1.0f, 2.0f), 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.Step();
    for (auto _ : state) world.tweens().Update();
}
BENCHMARK(BM_TweenPhaseWith500Moves)->Unit(benchmark::kMicrosecond);

// Making 100 moves and running them to their end (one frame each: zero duration).
void BM_MakeAndFinish100Moves(benchmark::State& state) {
    engine::World world;
    engine::GameObject& go = world.CreateObject("Mover");
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) engine::tween::Move(go.transform(), Vec3(1.0f), 0.0f);
        world.Step();
    }
}
BENCHMARK(BM_MakeAndFinish100Moves)->Unit(benchmark::kMicrosecond);

// A frame of 100 button punches (a sequence each: up, callback, down), looping.
void BM_FrameWith100PunchSequences(benchmark::State& state) {
    engine::World world;
    int peaks = 0;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& go = world.CreateObject("Button");
        engine::NewSequence(go.lifeline())
            .Append(engine::tween::Scale(go.transform(), Vec3(1.15f, 1.15f, 1.0f), 0.15f))
            .AppendCallback([&peaks] { ++peaks; })
            .Append(engine::tween::Scale(go.transform(), Vec3(1.0f), 0.15f))
            .SetLoops(-1);
    }
    world.Step();
    for (auto _ : state) world.Step();
    benchmark::DoNotOptimize(peaks);
}
BENCHMARK(BM_FrameWith100PunchSequences)->Unit(benchmark::kMicrosecond);

// A frame of 100 Catmull-Rom paths of four points, resolution 10, looping.
void BM_FrameWith100Paths(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& go = world.CreateObject("Walker");
        const float x = static_cast<float>(i);
        engine::tween::Path(go.transform(), {Vec3(x, 0.0f, -1.0f), Vec3(x + 2.0f, 0.0f, 3.0f), Vec3(x, 1.0f, 5.0f)},
                            1.0f, engine::PathType::CatmullRom)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.Step();
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameWith100Paths)->Unit(benchmark::kMicrosecond);

}  // namespace
