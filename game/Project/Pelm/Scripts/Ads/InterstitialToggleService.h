/*
 * Turns a yes or no request into one of two calls on the ads service. It keeps no copy of the last
 * request, so a repeated request is forwarded again.
 */
#pragma once
// Opens or closes the interstitial gate on request.

#include "engine/di/Container.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Pelm/Scripts/Ads/IInterstitialToggleService.h"

namespace Project::Pelm::Scripts::Ads {

class InterstitialToggleService : public IInterstitialToggleService {
public:
    using Dependencies = engine::Deps<IAdsService>;
    explicit InterstitialToggleService(engine::Ref<IAdsService> adsService) : _adsService(std::move(adsService)) {}

    void Initialize() override {}
    // True ends in the service's EnableInterstitial, false in its DisableInterstitialShowing.
    void CheckInterstitial(bool shouldShowInterstitial) override {
        if (shouldShowInterstitial) EnableInterstitial();
        else DisableInterstitial();
    }
    // Both forwards use the service without a check, so the constructor must be given a bound
    // reference.
    void EnableInterstitial() override { _adsService->EnableInterstitial(); }
    void DisableInterstitial() override { _adsService->DisableInterstitialShowing(); }

private:
    engine::Ref<IAdsService> _adsService;
};

}  // namespace Project::Pelm::Scripts::Ads
