#pragma once
// Makes the per-format wrappers over an ad-mediation SDK; one concrete factory sits on the advertising
// template beside AdsService.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Project/Pelm/Scripts/Ads/IAdBanner.h"
#include "game/Project/Pelm/Scripts/Ads/IAdInterstitial.h"
#include "game/Project/Pelm/Scripts/Ads/IAdRewarded.h"

namespace Project::Pelm::Scripts::Ads {

class AdvertisementFactory : public engine::Component {
public:
    // Raised when the SDK reports that it has started.
    engine::Event<> InitializationCompleted;

    // Starts the SDK.
    virtual void Initialize() = 0;
    // Each returns the same wrapper at every call, made at the first.
    virtual std::shared_ptr<IAdInterstitial> GetInterstitial() = 0;
    virtual std::shared_ptr<IAdBanner> GetBanner() = 0;
    virtual std::shared_ptr<IAdRewarded> GetRewarded() = 0;
};

}  // namespace Project::Pelm::Scripts::Ads
