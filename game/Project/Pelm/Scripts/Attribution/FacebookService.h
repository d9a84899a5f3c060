#pragma once
// The Facebook app-events adapter. Events sent while the SDK is not initialised are dropped for
// Facebook alone, with an error line.

#include "engine/core/Component.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "game/Project/Pelm/Scripts/Attribution/IFacebookService.h"

class FacebookService : public engine::Component, public IFacebookService {
public:
    void Initialize() override;
    void LogSingleEvent(const std::string& eventName) override;
    void LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                              const std::string& parameterValue) override;
    void LogParametrisedEvent(const std::string& eventName, const std::string* parameterName,
                              const std::string* parameterValue) override;
    void LogMultipleParametrisedEvent(const std::string& eventName,
                                      const Project::Pelm::Scripts::Analytics::EventProps& eventProps) override;

    void InitCallback();
    bool IsFacebookInitialized() const;

    void Awake() override;
    static void Describe(engine::TypeBuilder<FacebookService>&) {}

private:
    bool PassesGuard() const;

    engine::sdk::FacebookSdk* _sdk = nullptr;  // the world's stand-in, which outlives this component
};
