#include "game/Project/Pelm/Scripts/Ads/AdsService.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"

namespace Project::Pelm::Scripts::Ads {

void AdsService::SetInterstitialDelay(int seconds) {
    _interstitialDelay = seconds;
    engine::Log::Info("SetInterstitialDelay: " + std::to_string(seconds));
}

}  // namespace Project::Pelm::Scripts::Ads

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Ads::AdsService, AdsService);
