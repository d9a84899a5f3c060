// One frame of the game's scenes at 720 x 1280 with whatever OpenGL the machine has (Mesa's llvmpipe in
// CI), drawn headless and waited for: the busiest level, the first level and the loading screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/MonoInstaller.h"
#include "engine/render/Render.h"
#include "frontend/Offscreen.h"

namespace {

struct Game {
    std::unique_ptr<engine::Container> container = std::make_unique<engine::Container>();
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    Game() {
        std::string error;
        if (!engine::ProjectContext::Start(*world, *container, "ProjectContext", 0, &error))
            std::fprintf(stderr, "boot: %s\n", error.c_str());
    }
    // The world goes before the container it was started with. Declaration order alone would give
    // the same, world being the later member, so keep that order if this destructor goes.
    ~Game() {
        world.reset();
        container.reset();
    }
};

frontend::OffscreenRenderer& Gl() {
    static std::unique_ptr<frontend::OffscreenRenderer> gl = [] {
        std::string error;
        auto r = frontend::OffscreenRenderer::Create(engine::DefaultAssetRoot(), &error);
        // Without a renderer there is nothing to time, so the whole run ends here instead of
        // reporting empty results.
        if (!r) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        std::fprintf(stderr, "renderer: %s (%s)\n", r->renderer().glRenderer().c_str(), r->platform().c_str());
        return r;
    }();
    return *gl;
}

size_t Renderers(engine::World& world) { return world.FindObjectsOfType<engine::MeshRenderer>().size(); }

// The level with the most shapes to draw.
int BusiestLevel() {
    // Found once and kept: the benchmark library may call a benchmark function several times while
    // settling on an iteration count, and this search loads one level after another.
    static int busiest = [] {
        Game game;
        int best = 1;
        size_t most = 0;
        for (int i = 1; i < game.world->sceneCount(); ++i) {
            if (!game.world->LoadSceneNow(i)) continue;
            game.world->RunFor(0.5);
            // Strictly more, so a tie goes to the lower level: counts of 12, 30 and 30 give level
            // 2. If no level loads, 1 stands.
            if (size_t n = Renderers(*game.world); n > most) {
                most = n;
                best = i;
            }
        }
        return best;
    }();
    return busiest;
}

void Frame(benchmark::State& state, int scene) {
    auto& gl = Gl();
    Game game;
    if (scene > 0) game.world->LoadSceneNow(scene);
    game.world->RunFor(0.5);
    gl.Draw(*game.world);  // shaders, meshes and glyphs made on the first frame
    gl.Finish();
    // The world is not stepped here, so each pass draws the same state. Finish waits for the
    // drawing to complete; without it the time could cover little more than issuing the commands.
    for (auto _ : state) {
        gl.Draw(*game.world);
        gl.Finish();
    }
    // These are the counts of the last frame drawn, not a sum over the passes, and reading them is
    // outside the timed loop.
    const auto& s = gl.renderer().stats();
    state.counters["scene"] = scene;
    state.counters["meshes"] = s.meshes;
    state.counters["graphics"] = s.graphics;
    state.counters["glyphs"] = s.glyphs;
    state.counters["draws"] = s.drawCalls;
}

void BM_BusiestLevelFrame(benchmark::State& state) { Frame(state, BusiestLevel()); }
void BM_Level1Frame(benchmark::State& state) { Frame(state, 1); }
void BM_LoadingScreenFrame(benchmark::State& state) { Frame(state, 0); }

}  // namespace

BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadingScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_MAIN();
