#pragma once
// The Amplitude adapter: starts the SDK with the API key and ingestion endpoint from the settings and
// sends events in Amplitude's shape.

#include <string>

#include "engine/core/Component.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAmplitudeService.h"

namespace Project::Pelm::Scripts::Analytics::Services {

class AmplitudeService : public engine::Component, public IAmplitudeService {
public:
    // Secrets: read from the settings, never logged.
    static constexpr const char* ApiKeySetting = "amplitude.apiKey";
    static constexpr const char* ServerUrlSetting = "amplitude.serverUrl";

    std::string ApiKey;  // from the settings at start-up

    void Initialize() override;
    void LogSingleEvent(const std::string& eventName) override;
    void LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                              const std::string& parameterValue) override;
    void LogParametrisedEvent(const std::string& eventName, const std::string* parameterName,
                              const std::string* parameterValue) override;
    void LogMultipleParametrisedEvent(const std::string& eventName, const EventProps& eventProps) override;

    // The start-up both Amplitude starters share; returns the SDK's default instance.
    static engine::sdk::AmplitudeSdk& StartAmplitude(engine::World& world, std::string& apiKey);

    static void Describe(engine::TypeBuilder<AmplitudeService>&) {}

private:
    // Events before Initialize have no SDK instance and are dropped with a warning.
    bool Ready(const std::string& eventName) const;

    engine::sdk::AmplitudeSdk* _amplitude = nullptr;
};

}  // namespace Project::Pelm::Scripts::Analytics::Services
