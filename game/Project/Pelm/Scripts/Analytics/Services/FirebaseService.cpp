/*
 * Brings Firebase up and sends events to it. Awake stores the SDK pointer that all the rest works
 * through; Initialize then checks the dependencies asynchronously, and only a good result leads on
 * to the default app, the remote configuration and the two token requests. The event methods do
 * not wait for that chain: they need only the pointer, and drop the event while it is null.
 */
#include "game/Project/Pelm/Scripts/Analytics/Services/FirebaseService.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/sdk/SdkSupport.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/RemoteConfig.h"

namespace Project::Pelm::Scripts::Analytics::Services {
namespace {

using engine::sdk::DependencyStatus;
using engine::sdk::FirebaseParameter;

// The messaging token is waited for on the worker thread, but never without end.
constexpr std::chrono::seconds kMessagingTokenWait{30};

}  // namespace

void FirebaseService::Describe(engine::TypeBuilder<FirebaseService>& t) {
    t.Field("_remoteConfig", &FirebaseService::_remoteConfig);
}

void FirebaseService::Awake() { _sdk = &engine::sdk::FirebaseSdk::Of(world()); }

// Call after Awake: the SDK pointer is used here without a null check.
void FirebaseService::Initialize() {
    // Set before the check is started, because InitRemoteConfig reads it later on the worker
    // thread.
    _isDeveloperMode = engine::sdk::BoolSetting(world().settings(), DeveloperModeSetting, false);
    // The callback keeps a Ref instead of a bare this, so that it can notice that the component is
    // gone. The SDK pointer is captured separately, as it stays valid without the component.
    auto self = engine::RefTo(this);
    engine::sdk::FirebaseSdk* sdk = _sdk;
    sdk->CheckAndFixDependenciesAsync([self, sdk](engine::sdk::Task<DependencyStatus> task) {
        // Two different failures are told apart: the task itself may not succeed, or it may
        // succeed and report a status other than Available. Result is read only in the second
        // case.
        if (!task.IsCompletedSuccessfully()) {
            engine::Log::Error(std::string("Could not resolve all Firebase dependencies ") + engine::sdk::ToString(task.Status()));
            return;
        }
        DependencyStatus status = task.Result();
        if (status != DependencyStatus::Available) {
            engine::Log::Error(std::string("Could not resolve all Firebase dependencies ") + engine::sdk::ToString(status));
            return;
        }
        FirebaseService* service = self.get();
        if (!service) return;
        sdk->DefaultInstance();  // the SDK's default app is made here; the adapter needs no handle to it
        service->InitRemoteConfig();
    });
}

void FirebaseService::InitRemoteConfig() {
    // A missing remote configuration is skipped, and the tokens are still requested.
    if (auto remote = _remoteConfig.get()) remote->InitializeRemoteConfig(_isDeveloperMode);
    LogInstanceKey();
    // Kept last because it can hold the worker thread for up to 30 seconds; placed first, it would
    // delay the remote configuration by as much.
    LogMessagingKey(*_sdk);
}

void FirebaseService::LogInstanceKey() {
    _sdk->GetInstallationsTokenAsync(true, [](engine::sdk::Task<std::string> task) {
        if (task.IsCompletedSuccessfully()) engine::Log::Info("Firebase installations auth token received");
    });
}

// Static, and touching nothing of the adapter after the wait: the game may be closing meanwhile.
void FirebaseService::LogMessagingKey(engine::sdk::FirebaseSdk& sdk) {
    auto task = sdk.GetMessagingTokenAsync();
    // A token that is late or failed leaves no log line, and the one that arrives is not written
    // out itself.
    if (task.Wait(kMessagingTokenWait) && task.IsCompletedSuccessfully())
        engine::Log::Info("Firebase messaging registration token received");
}

void FirebaseService::LogSingleEvent(const std::string& eventName) {
    if (_sdk) _sdk->LogEvent(eventName);
}

void FirebaseService::LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                                           const std::string& parameterValue) {
    // Both addresses are non-null, so no default is filled in on this path; an empty text stays
    // empty.
    LogParametrisedEvent(eventName, &parameterName, &parameterValue);
}

void FirebaseService::LogParametrisedEvent(const std::string& eventName, const std::string* parameterName,
                                           const std::string* parameterValue) {
    if (!_sdk) return;
    // With the event "Skills" and both pointers null, key and value both become "Skills"; with
    // only the name "screen" given, the pair is "screen", "screen". The two are references to the
    // caller's strings, not copies.
    auto [key, value] = ParameterOrDefaults(eventName, parameterName, parameterValue);
    _sdk->LogEvent(eventName, key, value);
}

void FirebaseService::LogMultipleParametrisedEvent(const std::string& eventName, const EventProps& eventParams) {
    if (!_sdk) return;
    std::vector<FirebaseParameter> parameters;
    for (const auto& [key, value] : eventParams) parameters.emplace_back(key, TextOrUnknown(value));
    _sdk->LogEvent(eventName, parameters);
}

void FirebaseService::SendAdImpression(const AdImpressionData& impressionData) {
    // Without a revenue nothing is sent, since the value is dereferenced below.
    if (!_sdk || !impressionData.revenue) return;
    _sdk->LogEvent("ad_impression", std::vector<FirebaseParameter>{
                                        {"ad_platform", "ironSource"},
                                        {"ad_source", impressionData.adNetwork},
                                        {"ad_unit_name", impressionData.adUnit},
                                        {"ad_format", impressionData.instanceName},
                                        {"currency", "USD"},
                                        {"value", *impressionData.revenue},
                                    });
}

}  // namespace Project::Pelm::Scripts::Analytics::Services

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::Services::FirebaseService, FirebaseService);
