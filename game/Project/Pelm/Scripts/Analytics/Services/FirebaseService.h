#pragma once
// The Firebase adapter: starts Firebase (and with it the remote configuration), sends events to
// Firebase Analytics in its own shape, and reports the revenue of shown adverts.

#include "engine/core/Component.h"
#include "engine/sdk/Firebase.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IFirebaseService.h"

namespace Project::Pelm::Scripts::Analytics::Services {

class RemoteConfig;

class FirebaseService : public engine::Component, public IFirebaseService {
public:
    // Whether Firebase runs in developer mode (remote values without a cache); a setting, never logged.
    static constexpr const char* DeveloperModeSetting = "firebase.developerMode";

    void Initialize() override;
    void LogSingleEvent(const std::string& eventName) override;
    void LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                              const std::string& parameterValue) override;
    void LogParametrisedEvent(const std::string& eventName, const std::string* parameterName,
                              const std::string* parameterValue) override;
    void LogMultipleParametrisedEvent(const std::string& eventName, const EventProps& eventParams) override;
    // May run on the mediation SDK's thread.
    void SendAdImpression(const AdImpressionData& impressionData) override;

    void Awake() override;
    static void Describe(engine::TypeBuilder<FirebaseService>& t);

private:
    // These run on the dependency check's worker thread.
    void InitRemoteConfig();
    void LogInstanceKey();
    static void LogMessagingKey(engine::sdk::FirebaseSdk& sdk);

    bool _isDeveloperMode = false;
    engine::Ref<RemoteConfig> _remoteConfig;
    engine::sdk::FirebaseSdk* _sdk = nullptr;  // the world's stand-in, which outlives this component
};

}  // namespace Project::Pelm::Scripts::Analytics::Services
