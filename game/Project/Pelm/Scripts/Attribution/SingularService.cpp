/*
 * Reports advert revenue to the world's Singular SDK. Awake fetches the SDK pointer, so it must
 * run before Initialize, which uses the pointer unchecked.
 */
#include "game/Project/Pelm/Scripts/Attribution/SingularService.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace Project::Pelm::Scripts::Attribution {

void SingularService::Awake() { _sdk = &engine::sdk::SingularSdk::Of(world()); }

void SingularService::Initialize() { _sdk->Initialize(); }

void SingularService::SendAdImpression(const Analytics::AdImpressionData& impressionData) {
    // An impression without a revenue value is skipped, while a value of 0 that is present is
    // still reported.
    if (!_sdk || !impressionData.revenue) return;
    _sdk->AdRevenue(engine::sdk::SingularAdData{"IronSource", "USD", *impressionData.revenue});
}

}  // namespace Project::Pelm::Scripts::Attribution

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Attribution::SingularService, SingularService);
