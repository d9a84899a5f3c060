#pragma once
// The Singular attribution adapter: starts Singular and reports the revenue of shown adverts.

#include "engine/core/Component.h"
#include "engine/sdk/AnalyticsSdks.h"
#include "game/Project/Pelm/Scripts/Attribution/ISingularService.h"

namespace Project::Pelm::Scripts::Attribution {

class SingularService : public engine::Component, public ISingularService {
public:
    void Initialize() override;
    // May run on the mediation SDK's thread.
    void SendAdImpression(const Analytics::AdImpressionData& impressionData) override;

    void Awake() override;
    static void Describe(engine::TypeBuilder<SingularService>&) {}

private:
    engine::sdk::SingularSdk* _sdk = nullptr;  // the world's stand-in, which outlives this component
};

}  // namespace Project::Pelm::Scripts::Attribution
