// A scene file loaded into a booted game: any bytes are built and played for a few frames, or refused with
// a message naming the file; never a crash, a hang or a leak.
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/MonoInstaller.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

// The game's assets with one more scene, index 1, that each input replaces.
fs::path FuzzAssets() {
    const fs::path root = fuzz::ScratchDir() / "assets";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "scenes");
    const fs::path real(VOSK_ASSET_DIR);
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_symlink(real / "scenes" / "loading.json", root / "scenes" / "loading.json");
    std::ofstream(root / "scenes" / "build.json") << R"({"scenes": ["scenes/loading.json", "scenes/fuzz.json"]})";
    return root;
}

struct BootedGame {
    fs::path assets = FuzzAssets();
    std::unique_ptr<engine::Container> container = std::make_unique<engine::Container>();
    std::unique_ptr<engine::World> world;
    BootedGame() {
        engine::WorldOptions wo;
        wo.assetRoot = assets;
        world = std::make_unique<engine::World>(wo);
        std::string error;
        if (!engine::ProjectContext::Start(*world, *container, "ProjectContext", 0, &error)) __builtin_trap();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static BootedGame game;
    static int generation = 0;
    const fs::path scene = game.assets / "scenes" / "fuzz.json";
    std::ofstream(scene, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    static_cast<std::streamsize>(size));
    // Parsed files are kept while their size and time stay the same: give every input its own time.
    fs::last_write_time(scene, fs::file_time_type::clock::now() + std::chrono::seconds(++generation));
    std::string error;
    if (game.world->LoadSceneNow(1, &error)) {
        for (int i = 0; i < 30; ++i) game.world->Step();
    } else if (error.empty()) {
        __builtin_trap();
    }
    fuzz::ForgetLog();
    return 0;
}
