#pragma once
// One run of the game: the saved data, the settings, the journal, the world and the container.

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/storage/DirectoryLock.h"

namespace app {

class Session {
public:
    Session();
    ~Session();

    // Opens what the options name; false with a one-line message for bad input (exit status 2).
    bool Open(const Options& options, std::string* error);
    // Composes the services and loads the loading scene.
    bool Start(std::string* error);

    engine::World& world() { return *world_; }
    // Plays the input script, if any, for the coming frame.
    void FeedInput();
    // Whether the --seconds budget is used up.
    bool TimeIsUp() const;
    // Set once a write of saved data has failed: what the player is told (progress is not being kept).
    const std::string& SaveFailure() const { return saveFailure_; }
    // Set when a scene did not load, which ends the run: its one-line message (the scene file and the
    // fault).
    const std::string& SceneFailure() const { return sceneFailure_; }
    // Whether the run should stop now: the time is up or a scene failed.
    bool ShouldStop() const { return TimeIsUp() || !sceneFailure_.empty(); }

    static constexpr const char* kProjectContext = "ProjectContext";
    static constexpr const char* kStoreFile = "save.db";

private:
    std::string SceneFailureLine(int index, const std::string& error) const;

    Options options_;
    std::unique_ptr<engine::DirectoryLock> dataLock_;  // held for the whole run, released last
    std::unique_ptr<engine::Container> container_;  // outlives the world, whose objects hold its services
    std::unique_ptr<engine::World> world_;
    std::optional<InputScript> input_;
    engine::Subscription sceneJournal_;
    std::string saveFailure_;
    engine::Subscription sceneFailureSubscription_;
    std::string sceneFailure_;
};

}  // namespace app
