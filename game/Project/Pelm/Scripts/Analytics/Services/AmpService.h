#pragma once
// A second Amplitude starter, for a scene that wants one of its own: it starts Amplitude when
// it is created and keeps its object across scenes. Nothing binds it or sends through it.

#include <string>

#include "engine/core/Component.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "game/Project/Pelm/Scripts/Analytics/EventProps.h"

class AmpService : public engine::Component {
public:
    static inline engine::Ref<AmpService> instance;

    std::string ApiKey;  // from the settings

    void LogSingleEvent(const std::string& eventName);
    void LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                              const std::string& parameterValue);
    void LogMultipleParametrisedEvent(const std::string& eventName, const Project::Pelm::Scripts::Analytics::EventProps& eventProps);

    void Awake() override;
    static void Describe(engine::TypeBuilder<AmpService>&) {}

private:
    engine::sdk::AmplitudeSdk* _amplitude = nullptr;
};
