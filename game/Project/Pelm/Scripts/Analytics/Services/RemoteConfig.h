#pragma once
// Sets the in-app defaults of the remote tuning, fetches and activates, and has the holder refill its
// records when a chain completes. Started once per run by the Firebase adapter.

#include <chrono>
#include <string>

#include "engine/core/Component.h"

namespace Project::Vosk::Scripts {
class AllRemoteConfigs;
}

namespace Project::Pelm::Scripts::Analytics::Services {

class RemoteConfig : public engine::Component {
public:
    // May run on a worker thread: it only builds the defaults and starts the service's operations, whose
    // completions arrive on the main thread.
    void InitializeRemoteConfig(bool isDeveloperMode);
    std::string GetValue(const std::string& key) const;

    void Awake() override;
    static void Describe(engine::TypeBuilder<RemoteConfig>& t);

private:
    void SetDefaultConfig();
    void FetchDataAsync();
    void FetchComplete(bool isCompleted);
    void ApplyAndDump();

    engine::Ref<Project::Vosk::Scripts::AllRemoteConfigs> _allRemoteConfigs;
    std::chrono::seconds _remoteConfigRefreshTime{0};
};

}  // namespace Project::Pelm::Scripts::Analytics::Services
