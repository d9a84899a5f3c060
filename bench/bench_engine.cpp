// Frame cost of the engine layer on the deterministic clock.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

class Idle : public engine::Component {
public:
    void Update() override {}
};

// One world frame with 500 moves running (back and forth without end, so they never run out).
void BM_FrameWith500Tweens(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 500; ++i) {
        engine::GameObject& go = world.CreateObject("Mover");
        engine::tween::Move(go.transform(), engine::Vec3(static_cast<float>(i), 1.0f, 2.0f), 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.Step();  // every tween has started
    for (auto _ : state) world.Step();
    state.counters["tweens"] = static_cast<double>(world.tweens().ActiveCount());
}
BENCHMARK(BM_FrameWith500Tweens)->Unit(benchmark::kMicrosecond);

// One world frame with 2,000 objects, each with a component whose update does nothing.
void BM_FrameWith2000Components(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 2000; ++i) world.CreateObject("Idle").AddComponent<Idle>();
    world.Step();  // every component has started
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameWith2000Components)->Unit(benchmark::kMicrosecond);

}  // namespace

// main() comes from benchmark_main (bench/CMakeLists.txt).
