#pragma once
// Stand-in for the remote-configuration service: a JSON text per key, with in-app defaults, fetch
// (with a cache expiry), activate and the last fetch status. The "remote" documents come from the
// file named by the setting "remoteConfig.file" (an object of key to document, each document an object
// or a text); what was fetched and activated persists in the data directory ("remote_config.json")
// across runs. Every completion is delivered on the main thread in a later frame; the calls themselves
// may come from any thread.
//
// Settings (all optional):
//   remoteConfig.file            path of the remote documents; none: every fetch fails as offline
//   remoteConfig.fetch           "success" (default when a file is set), "failure" or "offline"
//   remoteConfig.latencySeconds  real seconds before a fetch completes (default 0.05)

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/SdkSupport.h"

namespace engine::sdk {

enum class LastFetchStatus { Success, Failure, Pending };
const char* ToString(LastFetchStatus status);

// What a completion tells: whether the operation ran to its end, and whether it failed.
struct TaskResult {
    bool isCompleted = true;
    bool isFaulted = false;
};

enum class FetchBehaviour { Success, Failure, Offline };

class RemoteConfigService : public StandIn {
public:
    explicit RemoteConfigService(World& world);
    ~RemoteConfigService();

    // The world's one instance.
    static RemoteConfigService& DefaultInstance(World& world);

    void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void(TaskResult)> done);
    // Fetches when the cached fetch is older than the minimum interval, then activates.
    void FetchAndActivateAsync(std::function<void(TaskResult, bool activated)> done);
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskResult)> done);
    void ActivateAsync(std::function<void(TaskResult, bool activated)> done);

    LastFetchStatus lastFetchStatus() const;
    // Seconds since the epoch of the last successful fetch; 0 when none.
    std::int64_t lastFetchTime() const;
    // Every key the service knows (defaults and active values), with its active text.
    std::vector<std::pair<std::string, std::string>> AllValues() const;
    // The active value's text, else the default's, else empty.
    std::string GetValue(const std::string& key) const;

    static constexpr std::chrono::seconds kDefaultCacheExpiration{12 * 60 * 60};
    std::chrono::seconds minimumFetchInterval() const { return kDefaultCacheExpiration; }

    // Test controls.
    void SetFetchBehaviour(FetchBehaviour behaviour);
    void SetLatency(double realSeconds);
    void SetRemoteDocuments(std::map<std::string, std::string> documents);

private:
    double Latency() const;
    TaskResult DoFetch(std::chrono::seconds cacheExpiration);
    bool DoActivate();
    void Load();
    void Save() const;

    mutable std::mutex mutex_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> fetched_;
    bool fetchedPending_ = false;  // fetched but not yet activated
    std::optional<std::map<std::string, std::string>> remote_;
    FetchBehaviour behaviour_ = FetchBehaviour::Offline;
    double latency_ = 0.05;
    LastFetchStatus status_ = LastFetchStatus::Pending;
    std::int64_t lastFetchTime_ = 0;
};

}  // namespace engine::sdk
