#pragma once
// The ByteBrew adapter: starts ByteBrew with its push notifications, sends events as ByteBrew custom
// events and reports the revenue of shown adverts.

#include "engine/core/Component.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "game/Project/Pelm/Scripts/Attribution/IByteBrewService.h"

namespace Project::Pelm::Scripts::Attribution {

class ByteBrewService : public engine::Component, public IByteBrewService {
public:
    void Initialize() override;
    void LogSingleEvent(const std::string& eventName) override;
    void LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                              const std::string& parameterValue) override;
    void LogParametrisedEvent(const std::string& eventName, const std::string* parameterName,
                              const std::string* parameterValue) override;
    void LogMultipleParametrisedEvent(const std::string& eventName, const Analytics::EventProps& eventProps) override;
    // May run on the mediation SDK's thread.
    void SendAdImpression(const Analytics::AdImpressionData& impressionData) override;

    static engine::sdk::ByteBrewAdType GetByteBrewAdType(const std::string& ironSourceAdUnit);

    void Awake() override;
    static void Describe(engine::TypeBuilder<ByteBrewService>&) {}

private:
    void SendByteBrewAdImpression(const Analytics::AdImpressionData& impressionData);
    void SendCustomAdImpression(const Analytics::AdImpressionData& impressionData);

    engine::sdk::ByteBrewSdk* _sdk = nullptr;  // the world's stand-in, which outlives this component
};

}  // namespace Project::Pelm::Scripts::Attribution
