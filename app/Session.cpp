#include "app/Session.h"

#include <cstdio>

#include "app/KnownSettings.h"

#include "engine/assets/Assets.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/di/MonoInstaller.h"
#include "engine/storage/KeyValueStore.h"

namespace app {

Session::Session() = default;

Session::~Session() {
    // The world goes first because its objects hold services from the container. The journal
    // closes last, so it stays open while both are torn down.
    world_.reset();
    container_.reset();
    engine::Journal::Close();
}

bool Session::Open(const Options& options, std::string* error) {
    options_ = options;
    engine::Log::SetEcho(options.verbose);
    if (options.seed) engine::Rng::InstallSeed(*options.seed);

    engine::Settings settings;
    if (options.settings) {
        auto loaded = engine::Settings::Load(*options.settings, error);
        if (!loaded) return false;
        settings = *loaded;
        // Always said, --verbose or not: a misspelt setting would otherwise leave its service quietly off.
        for (const std::string& name : UnknownSettings(settings))
            std::fprintf(stderr, "vosk: warning: settings file %s: \"%s\" is not a setting the game knows; it is ignored\n",
                         options.settings->c_str(), name.c_str());
    }
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        if (error) *error = options.dataDir.string() + ": cannot create the data directory: " + ec.message();
        return false;
    }
    dataLock_ = engine::DirectoryLock::Acquire(options.dataDir, error);
    if (!dataLock_) return false;
    auto store = engine::KeyValueStore::Open(options.dataDir / kStoreFile, error);
    if (!store) return false;
    // Said once, whatever the flags: from here on the player's progress is not being kept.
    store->OnFirstWriteFailure([this, dir = options.dataDir](const std::string& why) {
        saveFailure_ = "Progress is not being saved: the data folder cannot be written";
        std::fprintf(stderr, "vosk: progress is not being saved (data directory %s): %s\n", dir.c_str(), why.c_str());
    });
    if (options.journal && !engine::Journal::Open(*options.journal, error)) return false;
    if (options.input) {
        input_ = InputScript::Load(*options.input, error);
        if (!input_) return false;
    }

    engine::WorldOptions wo;
    if (options.assets) wo.assetRoot = *options.assets;
    wo.screenWidth = options.width;
    wo.screenHeight = options.height;
    container_ = std::make_unique<engine::Container>();
    world_ = std::make_unique<engine::World>(wo);
    world_->SetSettings(std::move(settings));
    world_->SetDataDirectory(options.dataDir);
    world_->SetStore(std::move(store));
    sceneJournal_ =
        engine::Subscription(world_->sceneLoaded, [](int index) { engine::JournalEntry("scene").Set("index", index).Write(); });
    sceneFailureSubscription_ = engine::Subscription(world_->sceneLoadFailed, [this](int index, const std::string& error) {
        engine::JournalEntry("sceneLoadFailed").Set("index", index).Set("error", error).Write();
        if (sceneFailure_.empty()) sceneFailure_ = SceneFailureLine(index, error);
    });
    return true;
}

// One line whatever the loader said. Its message starts with the scene file, unless there was none to
// read (the build list names no scene at that index).
std::string Session::SceneFailureLine(int index, const std::string& error) const {
    const std::string root = world_->assets().root().string();
    std::string line = error.rfind(root, 0) == 0 ? "scene file " + error : "scene " + std::to_string(index) + ": " + error;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

bool Session::Start(std::string* error) {
    return engine::ProjectContext::Start(*world_, *container_, kProjectContext, 0, error);
}

void Session::FeedInput() {
    if (input_) input_->Play(*world_);
}

bool Session::TimeIsUp() const {
    if (!options_.seconds) return false;
    // With "--seconds 30" the run ends at game time 30, or at unscaled time 30 * 10 + 60 = 360 if
    // game time lags.
    const auto& t = world_->time();
    // With the time scale at 0 game time stands still: real time bounds the run as well.
    return t.time >= *options_.seconds - 1e-9 || t.unscaledTime >= *options_.seconds * 10.0 + 60.0;
}

}  // namespace app
