/*
 * Loads the remote tuning over two asynchronous chains that InitializeRemoteConfig starts one
 * after the other. One sets the built-in defaults, then fetches and activates; the other fetches
 * with a chosen cache time, checks the outcome and activates. Neither waits for the other, and
 * both end in ApplyAndDump, so the holder may be refilled twice in one start.
 */
#include "game/Project/Pelm/Scripts/Analytics/Services/RemoteConfig.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/sdk/RemoteConfigService.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"

namespace Project::Pelm::Scripts::Analytics::Services {
namespace {

using Project::Vosk::Scripts::AllRemoteConfigs;
namespace InApp = Project::Vosk::Scripts::InAppConfigs;

// The result is in UTC: 0 gives "1970-01-01 00:00:00". That is 19 characters and a terminator, so
// 32 bytes are enough for four-digit years.
std::string FormatTime(std::int64_t secondsSinceEpoch) {
    std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

void RemoteConfig::Describe(engine::TypeBuilder<RemoteConfig>& t) { t.Field("_allRemoteConfigs", &RemoteConfig::_allRemoteConfigs); }

// Has to come before InitializeRemoteConfig, or it would overwrite the zero set for developer
// mode.
void RemoteConfig::Awake() { _remoteConfigRefreshTime = engine::sdk::RemoteConfigService::kDefaultCacheExpiration; }

void RemoteConfig::InitializeRemoteConfig(bool isDeveloperMode) {
    // Affects only FetchDataAsync; the fetch started in SetDefaultConfig passes no cache time.
    if (isDeveloperMode) _remoteConfigRefreshTime = std::chrono::seconds{0};
    SetDefaultConfig();
    FetchDataAsync();
}

void RemoteConfig::SetDefaultConfig() {
    auto& service = engine::sdk::RemoteConfigService::DefaultInstance(world());
    std::map<std::string, std::string> defaults = {
        {AllRemoteConfigs::InterConfigKey, InApp::Inter},       {AllRemoteConfigs::LevelConfigKey, InApp::Levels},
        {AllRemoteConfigs::PowerUpsConfigKey, InApp::PowerUps}, {AllRemoteConfigs::SpeedConfigKey, InApp::Speed},
        {AllRemoteConfigs::CurrencyConfigKey, InApp::Currency},
    };
    auto self = engine::RefTo(this);
    // The fetch is started from the completion so that the defaults are set first. The result of
    // setting them is not looked at.
    service.SetDefaultsAsync(std::move(defaults), [self, &service](engine::sdk::TaskResult) {
        if (!self) return;
        // Whatever the fetch's outcome, the holder takes what the service now holds.
        service.FetchAndActivateAsync([self](engine::sdk::TaskResult, bool) {
            if (self) self->ApplyAndDump();
        });
    });
}

void RemoteConfig::FetchDataAsync() {
    auto& service = engine::sdk::RemoteConfigService::DefaultInstance(world());
    auto self = engine::RefTo(this);
    service.FetchAsync(_remoteConfigRefreshTime, [self](engine::sdk::TaskResult r) {
        if (self) self->FetchComplete(r.isCompleted);
    });
}

void RemoteConfig::FetchComplete(bool isCompleted) {
    auto& service = engine::sdk::RemoteConfigService::DefaultInstance(world());
    // A fetch can complete and still be unsuccessful, hence the second check on the service's
    // status. Either early return leaves the holder as it was.
    if (!isCompleted) {
        engine::Log::Error("Retrieval hasn't finished.");
        return;
    }
    if (service.lastFetchStatus() != engine::sdk::LastFetchStatus::Success) {
        engine::Log::Error(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") +
                           engine::sdk::ToString(service.lastFetchStatus()));
        return;
    }
    auto self = engine::RefTo(this);
    // Fetched values come into use only through activation, so the holder is refilled in this
    // callback; any earlier it would read the old ones.
    service.ActivateAsync([self, &service](engine::sdk::TaskResult, bool) {
        if (!self) return;
        engine::Log::Info(std::string("Remote data loaded and ready ") + "for use. Last fetch time " +
                          FormatTime(service.lastFetchTime()) + ".");
        self->ApplyAndDump();
    });
}

void RemoteConfig::ApplyAndDump() {
    // The holder is optional; the values are logged with or without it.
    if (auto holder = _allRemoteConfigs.get()) holder->Initialize();
    auto& service = engine::sdk::RemoteConfigService::DefaultInstance(world());
    engine::Log::Info("All values:");
    for (const auto& [key, value] : service.AllValues()) engine::Log::Info(key + ": " + value);
}

std::string RemoteConfig::GetValue(const std::string& key) const {
    // Asks the service on each call, so the answer for a key can change after an activation.
    return engine::sdk::RemoteConfigService::DefaultInstance(world()).GetValue(key);
}

}  // namespace Project::Pelm::Scripts::Analytics::Services

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::Services::RemoteConfig, RemoteConfig);
